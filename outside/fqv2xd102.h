#pragma once

#include "outside/stand_in_form.h"

namespace gv::ui {
class Field;
class Label;
}  // namespace gv::ui

namespace gv::outside {

// The customer card of the QV2XD102 stand-in: the customer's names, kana, postal code,
// address and telephones in the fields xFUser(0) to xFUser(7). 登録 (F1) writes them back
// in one transaction while the card is editable, a new customer as a new numbered row;
// 戻る (F12) closes.
class FQV2XD102 : public StandInForm {
  public:
    FQV2XD102();

    // Reads the customer (a number with no row leaves the card empty, with a message) and
    // makes the card editable or read only.
    void start(double userNo, bool editable);
    // An empty, editable card for a new customer, numbered for the branch when registered.
    void startNew(std::int32_t branch);
    // Writes the fields back; False when the card is read only, and, with a message, when a
    // text is too long, the customer is gone or the write fails (nothing is written then).
    bool registerCard();
    // The customer the card shows: 0 for a new one not registered yet.
    double registeredNumber() const { return userNo_; }

    gv::ui::Field* xFUser(int index) const;
    gv::ui::Label* xLUserNo() const;

  private:
    void message(const QString& text, bool information = false);
    // Writes the fields as a new customer row; the new number, or 0 after a message.
    double insertCustomer(const QStringList& texts);
    std::int16_t newCustomerRounding();

    double userNo_ = 0;
    bool canRegister_ = false;
    std::int32_t branch_ = 0;
};

}  // namespace gv::outside
