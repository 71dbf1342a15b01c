#pragma once

#include "outside/stand_in_form.h"

namespace gv::ui {
class Label;
class Num;
}  // namespace gv::ui

namespace gv::outside {

// The window of the QV2VSExpend stand-in: a stock vehicle's number, its vehicle ID and the
// expense total booked on it (TVSE-TotalGkin of its TVSVehi2Info row). 登録 (F1) writes the
// total in one write and closes; 戻る (F12) closes without writing. A stock number without
// such a row cannot be saved.
class FQV2VSExpend : public StandInForm {
  public:
    FQV2VSExpend();

    // Reads the stock vehicle's expenses and shows them.
    void start(double stockNo);
    // Writes the total shown; False, with a message, when it cannot (nothing is written then).
    bool save();

    gv::ui::Label* xLStock(int index) const;
    gv::ui::Num* xNExpend() const;

  private:
    void message(const QString& text);

    double stockNo_ = 0;
    bool canSave_ = false;
};

}  // namespace gv::outside
