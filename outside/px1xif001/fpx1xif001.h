#pragma once

#include <QStringList>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Label;
}

namespace gv::outside {

// The window of the diagnosis-report program PX1XIF001: the vehicle number it was started with
// and the vehicle's plate read from the suite database. An argument that is not one number is
// shown as it came, with a note. 戻る (F12) closes.
class FPX1XIF001 : public StandInForm {
  public:
    FPX1XIF001();

    // Shows the argument; answers False when it is not one number.
    bool start(const QStringList& arguments);

    // xLValue(0) and (1): vehicle number and plate.
    gv::ui::Label* xLValue(int index) const;
    gv::ui::Label* xLNote() const;
};

}  // namespace gv::outside
