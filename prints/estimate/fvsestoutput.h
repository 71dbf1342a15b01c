#pragma once

#include <QString>

#include "prints/estimate/estimate_sheet.h"
#include "prints/template/print_window.h"

namespace garavio::prints {

// The estimate print's window: what is about to be printed (estimate or order, customer,
// vehicle, lines), with the printer, preview box and command bar every print window has.
class FVSEstOutput : public PrintWindow {
  public:
    FVSEstOutput(EstimateSheet sheet, const QString& caption);
    ~FVSEstOutput() override;

    const EstimateSheet& sheet() const { return mSheet; }
    // The estimate as it stands now, in the window already open.
    void setSheet(EstimateSheet sheet);

  private:
    void showSummary() override;
    std::unique_ptr<gv::report::Report> makeReport(const QString& printer) const override;

    EstimateSheet mSheet;
};

}  // namespace garavio::prints
