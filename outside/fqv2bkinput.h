#pragma once

#include <QDate>
#include <QString>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Check;
class Field;
class Grid;
class Num;
}  // namespace gv::ui

namespace gv::outside {

// The window of the sheet-metal input: ten lines to fill (区分 "作業" or "部品", name, quantity,
// unit price, amount), the completion date (year/month/day), the mileage, one cost item and
// whether the lines replace the voucher's. 取込 (F11) closes taking them, once the date and the
// numbers of the named lines read as such (else a message, and the window stays); 戻る (F12)
// closes taking nothing.
class FQV2BKINPUT : public StandInForm {
  public:
    FQV2BKINPUT();

    gv::ui::Grid* vsLines() const;
    gv::ui::Field* xFDate() const;
    gv::ui::Num* xNKm() const;
    gv::ui::Num* xNCost() const;
    gv::ui::Check* xCReplace() const;
    // The completion date typed; a null date when none was or it is no date.
    QDate completionDate() const;
    // Whether the window closed with 取込.
    bool taken() const { return taken_; }

  private:
    // Whether what was typed can be taken; a message and the focus on the first fault if not.
    bool entryStands();
    void refuse(const QString& message);

    bool taken_ = false;
};

}  // namespace gv::outside
