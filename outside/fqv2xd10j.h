#pragma once

#include "outside/stand_in_form.h"

namespace gv::ui {
class Grid;
class Label;
}  // namespace gv::ui

namespace gv::outside {

// The intake status of the QV2XD10J stand-in: the vouchers not deleted of one customer or one
// vehicle (number, type, intake, completion and sales dates, billing customer, total), newest
// first, at most 500; read only. 戻る (F12) closes.
class FQV2XD10J : public StandInForm {
  public:
    FQV2XD10J();

    // Lists the vouchers of the vehicle (ofVehicle) or of the customer with that number.
    void start(bool ofVehicle, double number);

    gv::ui::Grid* vsDen() const;
    gv::ui::Label* xLWhose() const;
};

}  // namespace gv::outside
