#pragma once

#include <QString>

#include "platform/outside/stand_in_form.h"

namespace gv::ui {
class Check;
class Field;
class Grid;
class Num;
}  // namespace gv::ui

namespace gv::outside {

// The window of the sheet-metal input: ten lines to fill (区分 "作業" or "部品", name, quantity,
// unit price, amount), the completion date (yyyy/mm/dd), the mileage, one cost item and whether
// the lines replace the voucher's. 取込 (F11) closes taking them, 戻る (F12) closes taking nothing.
class FQV2BKINPUT : public StandInForm {
  public:
    FQV2BKINPUT();

    gv::ui::Grid* vsLines() const;
    gv::ui::Field* xFDate() const;
    gv::ui::Num* xNKm() const;
    gv::ui::Num* xNCost() const;
    gv::ui::Check* xCReplace() const;
    // Whether the window closed with 取込.
    bool taken() const { return taken_; }

  private:
    bool taken_ = false;
};

}  // namespace gv::outside
