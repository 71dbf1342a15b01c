#pragma once

namespace gv::outside {

// A form that shows a voucher it can print (the voucher editor): the print menus it opens offer
// that voucher among their documents and hand the inspection guide that voucher.
class VoucherPrintSource {
  public:
    virtual ~VoucherPrintSource() = default;
    // The number of the voucher shown; 0 for a new one not yet saved.
    virtual double shownVoucherNo() const = 0;
    // Prints the voucher as the form's own print command does.
    virtual void printShownVoucher() = 0;
};

}  // namespace gv::outside
