#pragma once

#include <QString>

#include "prints/template/print_window.h"
#include "prints/voucher/voucher_sheet.h"

namespace garavio::prints {

// The voucher print's window: what is about to be printed (voucher, customer, vehicle, lines
// and pages), with the printer, preview box and command bar every print window has.
class FQV2XD351 : public PrintWindow {
  public:
    // The sheet is gathered by the caller; the form prints it as often as asked.
    FQV2XD351(VoucherSheet sheet, const QString& caption);
    ~FQV2XD351() override;

    const VoucherSheet& sheet() const { return mSheet; }

  private:
    void showSummary() override;
    std::unique_ptr<gv::report::Report> makeReport(const QString& printer) const override;

    VoucherSheet mSheet;
};

}  // namespace garavio::prints
