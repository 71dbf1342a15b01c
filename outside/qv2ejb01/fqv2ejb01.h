#pragma once

#include <QStringList>

#include "outside/stand_in_form.h"

namespace gv::ui {
class Label;
}

namespace gv::outside {

// The window of the compulsory-insurance link program QV2EJB01: the customer number, vehicle
// number, branch code and store code it was started with, and the customer's name and the
// vehicle's plate read from the suite database. Arguments that are not four numbers are shown
// as they came, with a note. 戻る (F12) closes.
class FQV2EJB01 : public StandInForm {
  public:
    FQV2EJB01();

    // Shows the arguments; answers False when they are not four numbers.
    bool start(const QStringList& arguments);

    // xLValue(0) to (5): customer number, name, vehicle number, plate, branch, store.
    gv::ui::Label* xLValue(int index) const;
    gv::ui::Label* xLNote() const;
};

}  // namespace gv::outside
