#pragma once

#include <QString>

#include <memory>

#include "platform/ui/form.h"
#include "prints/mail/mail_sheet.h"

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

// The window of the mail outputs: what is about to be printed (the kind, how many addressees
// and pages, the first and last of them), the printer, the preview box (ticked: the sheets are
// seen before postcards are spent) and the command bar (印　刷 F1, 戻る F12, Shift on 戻る asks
// the caller to close as well).
class FQV2XDPH51 : public gv::ui::Form {
  public:
    FQV2XDPH51(MailRun run, const QString& caption);
    ~FQV2XDPH51() override;

    gv::ui::Array<gv::ui::Label> xLabel{this, u"xLabel"};
    gv::ui::Item<gv::ui::Drop> xDPRName{this, u"xDPRName"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Check> xCPR{this, u"xCPR"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    void xCmdBtn_Click(int index);
    // What TerminateForm carries: 1 when 戻る was pressed with Shift alone.
    std::int32_t nextProc() const { return mlngNextProc; }
    const MailRun& run() const { return mRun; }
    // The report of the last print while it lives (a preview keeps it until the form is active
    // again).
    gv::report::Report* report() const { return mReport.get(); }

  private:
    void formLoad();
    void PrintMail();

    MailRun mRun;
    std::unique_ptr<gv::ui::CloseTimer> mCloseTimer;
    std::unique_ptr<gv::report::Report> mReport;
    std::int32_t mlngNextProc = 0;
};

}  // namespace garavio::prints
