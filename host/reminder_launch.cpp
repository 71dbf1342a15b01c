/*
 * Prepares the database view for the reminder screen, then fills in the screen's entry object from
 * the caller's context and shows it. A failure in the database part is only reported: the screen
 * is opened all the same.
 */
#include "reminder_launch.h"

#include "caller_context.h"
#include "database_notice.h"
#include "launcher_window.h"
#include "outside/reminder_view.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "reminders/screen/cqv2xdp11.h"

namespace garavio::host {

void openReminders(LauncherWindow& launcher, const CallerContext& context) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) == 0) {
        if (!gv::outside::makeReminderView(connection, context.bcode,
                                           gv::suite::SysHelper().WorkstationName(), context.id)) {
            launcher.report(QStringLiteral("車検・点検案内のビューを作れません"));
        }
    } else if (const QString problem = suiteDatabaseProblem(); !problem.isEmpty()) {
        launcher.report(problem);
    }
    // The launcher is the parent, so it deletes an entry that never sends TerminateForm.
    auto* entry = new reminders::CQV2XDP11(&launcher);
    entry->setID(context.id);
    entry->setTCODE(context.tcode);
    entry->setBCODE(context.bcode);
    entry->setPGName(context.pgName);
    entry->setTitleName1(context.titleName1);
    entry->setTitleName3(context.titleName3);
    LauncherWindow* window = &launcher;
    QObject::connect(entry, &reminders::CQV2XDP11::TerminateForm, window, [window, entry](std::int32_t next) {
        window->report(QStringLiteral("TerminateForm(%1)").arg(next));
        // Deleted later from the event loop, because the entry is still in the middle of sending
        // this signal.
        entry->deleteLater();
    });
    // Comes last, once the context is set and TerminateForm is connected.
    entry->ShowForm();
}

}  // namespace garavio::host
