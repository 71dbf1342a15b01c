#pragma once

#include <QString>

#include <memory>

#include "platform/report/report.h"

namespace gv::suite {
class SysHelper;
}

namespace garavio::reminders {

// What sets the four list layouts apart in the frame they share.
struct ListTraits {
    bool inspection = false;    // the inspection lists: second due date, cost block, column swap
    bool detailed = false;      // free items from the branch settings
    bool zeroBlanking = false;  // detail boxes holding the number 0 print nothing
};

// A reminder list report: one of the four layouts run over the reminder screen's result grid
// (gvsList), reading the screen (gfrmReminder) as it starts. It reads; it writes nothing.
class ReminderListReport {
  public:
    // The column swap tool of the inspection lists.
    static inline const QString kSwapTool = QStringLiteral("【←自賠責】");

    ReminderListReport(const gv::report::Design& design, ListTraits traits);
    virtual ~ReminderListReport();
    ReminderListReport(const ReminderListReport&) = delete;
    ReminderListReport& operator=(const ReminderListReport&) = delete;

    gv::report::Report& report() { return *report_; }
    // Shows the preview modeless, without an owner; printing is the preview's.
    void Show();

  private:
    void ActiveReport_Initialize();
    void placeFreeItems(const QString& items);
    void ActiveReport_ReportStart();
    void ActiveReport_FetchData(gv::report::ReportEvent& event);
    void PageHeader_Format();
    void Detail_Format(gv::report::ReportEvent& event);
    void Detail_BeforePrint();
    void ActiveReport_ToolbarClick(const QString& caption);
    void ActiveReport_ReportEnd();

    gv::report::Control& pageHeader(const QString& name);
    gv::report::Control& detail(const QString& name);

    std::unique_ptr<gv::report::Report> report_;
    QString designCaption_;
    ListTraits traits_;
    int mlngRow = 0;           // the grid row fed next; 0 has not started
    bool mblnRestart = false;  // set by the column swap: the next fetch starts again
    int mintMarkFilter = 0;    // 1: rows marked × are left out
    std::unique_ptr<gv::suite::SysHelper> mobjSysHelper;
};

}  // namespace garavio::reminders
