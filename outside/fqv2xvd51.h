#pragma once

#include "outside/stand_in_form.h"

namespace gv::ui {
class Label;
}

namespace gv::outside {

// The delivery window of the QV2XVD51 stand-in: the order's number, customer, car, contract and
// delivery dates. 納車 (F1) marks the order delivered today in one write and closes; 戻る (F12)
// closes. An order already delivered, deleted or missing cannot be delivered.
class FQV2XVD51 : public StandInForm {
  public:
    FQV2XVD51();

    // Reads the order and shows it.
    void start(double orderNo);
    // Marks the order delivered and closes the window; False, with a message, when it cannot.
    bool deliver();
    bool delivered() const { return delivered_; }

    gv::ui::Label* xLOrder(int index) const;

  private:
    void message(const QString& text);

    double orderNo_ = 0;
    bool canDeliver_ = false;
    bool delivered_ = false;
};

}  // namespace gv::outside
