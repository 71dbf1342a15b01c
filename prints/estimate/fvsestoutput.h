#pragma once

#include <QString>

#include <memory>

#include "platform/ui/form.h"
#include "prints/estimate/estimate_sheet.h"

namespace gv::report {
class Report;
}
namespace gv::ui {
class Check;
class CloseTimer;
class CmdBtn;
class Drop;
class Label;
class Timer;
}  // namespace gv::ui

namespace garavio::prints {

// The estimate print's window: what is about to be printed (estimate or order, customer,
// vehicle, lines), the printer, the preview box (ticked: the sheet is seen before paper is spent)
// and the command bar (印　刷 F1, 戻る F12, Shift on 戻る asks the caller to close as well).
class FVSEstOutput : public gv::ui::Form {
  public:
    // The sheet is gathered by the caller; the form prints it as often as asked.
    FVSEstOutput(EstimateSheet sheet, const QString& caption);
    ~FVSEstOutput() override;

    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Item<gv::ui::Drop> xDPRName{this, u"xDPRName"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> xCPR{this, u"xCPR"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    void xCmdBtn_Click(int index);
    // What TerminateForm carries: 1 when 戻る was pressed with Shift alone.
    std::int32_t nextProc() const { return mlngNextProc; }
    const EstimateSheet& sheet() const { return mSheet; }
    // The report of the last print while it lives (a preview keeps it until the form is active
    // again).
    gv::report::Report* report() const { return mReport.get(); }

  private:
    void formLoad();
    void PrintEstimate();

    EstimateSheet mSheet;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::report::Report> mReport;
    std::int32_t mlngNextProc = 0;
};

}  // namespace garavio::prints
