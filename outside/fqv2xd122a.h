#pragma once

#include <QDate>
#include <QPointer>

#include <cstdint>

#include "outside/stand_in_form.h"
#include "platform/ui/grid.h"

namespace gv::ui {
class Field;
class Grid;
class Label;
}  // namespace gv::ui

namespace gv::outside {

// The window of the QV2XD122A stand-in. Marking: the lines handed in, the kind they are set
// aside as and the date the work is pending for (次回日付, today and a month by default);
// 確定 (F11) links them to the item. List: the open pending lines of the customer's vehicle
// (items of sales not deleted whose lines no later voucher took up), oldest item first; the
// person selects lines (click, Ctrl and Shift) and 確定 hands them over. 戻る (F12) cancels.
class FQV2XD122A : public StandInForm {
  public:
    FQV2XD122A();

    void startMarking(std::int32_t kind, double customer, double vehicle, gv::ui::Grid* items,
                      gv::ui::Grid* importGrid);
    void startList(double customer, double vehicle, gv::ui::Grid* importGrid);

    // 10 once confirmed, else 0.
    std::int32_t selProc() const { return selProc_; }

    gv::ui::Label* xLInfo() const;
    gv::ui::Field* xFNextDT() const;
    gv::ui::Grid* vsList() const;

  private:
    void confirm(int shift);
    bool markLines();
    void handChosenLines();

    bool marking_ = false;
    std::int32_t kind_ = 0;
    double customer_ = 0;
    double vehicle_ = 0;
    QPointer<gv::ui::Grid> items_;
    QPointer<gv::ui::Grid> import_;
    std::int32_t selProc_ = 0;
};

}  // namespace gv::outside
