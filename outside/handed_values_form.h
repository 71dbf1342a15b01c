#pragma once

#include "outside/stand_in_form.h"

namespace gv::ui {
class Grid;
class Label;
}  // namespace gv::ui

namespace gv::outside {

struct HandedValue;

// The window of a stand-in that prints nothing yet (the print menus, the voucher print, the
// post-save program): it says so and lists what its caller handed it, in order. 戻る (F12)
// closes.
class HandedValuesForm : public StandInForm {
  public:
    HandedValuesForm(const QString& name, const QString& note, const QList<HandedValue>& handed);

    gv::ui::Label* xLNote() const;
    gv::ui::Grid* vsHanded() const;
};

}  // namespace gv::outside
