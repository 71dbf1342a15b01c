// The reminder screen opened from the launcher: the view made for the context, the context
// handed over, the close reported; a database it cannot use named in the report area.
#include "host/reminder_launch.h"
#include "host/caller_context.h"
#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "host/tests/panel_driving.h"

#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/testing/test_env.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"
#include "schema/testing/workstation.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

TEST(ReminderLaunch, OpensTheScreenOnTheViewOfItsContextAndReportsItsClose) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    LauncherWindow window(launcherEntries());
    CallerContext context;
    context.bcode = 2;
    context.id = 7;
    context.pgName = QStringLiteral("QV2XDH63");
    openReminders(window, context);
    // The expected name joins the context's bcode, the workstation's name and the context's id:
    // with 2 and 7, a workstation called PC1 would give VReferVehi_2_PC1_7. Asking SysHelper for
    // the middle part keeps the test from being tied to one machine.
    const QString view = QStringLiteral("VReferVehi_2_%1_7").arg(gv::suite::SysHelper().WorkstationName());
    // SQLite lists its views in sqlite_master, so a count of 1 shows that the view was really
    // created in the database, not just named by the screen.
    EXPECT_EQ(ws.rows(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(view))[0][0],
              "1");
    // A null pointer has to end the test here, because the lines below dereference it.
    reminders::FQV2XDP11* screen = reminders::gfrmReminder;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Caption(), "Garavio 車検・定期点検案内 - ランチャー");
    EXPECT_FALSE(screen->xSCombo()->Enabled());
    EXPECT_EQ(screen->viewName(), u'[' + view + u']');
    env.click(screen->xCmdBtn(11));
    env.advance(500);
    EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("TerminateForm(0)")));
}

TEST(ReminderLaunch, ADatabaseTheScreenCannotUseIsNamedInTheReport) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    const QString missing = QStringLiteral("/nonexistent/garavio/suite.db");
    // The setting has to be in place before openReminders, which is expected to fail on this path
    // and name it in the report.
    ws.setLocalSetting(QStringLiteral("DataBasePath"), missing);
    LauncherWindow window(launcherEntries());
    openReminders(window, CallerContext{});
    EXPECT_TRUE(testing::reported(window).contains(missing)) << testing::reported(window).toStdString();
    // The screen exists even though its database failed, but its caption lacks the prefix and the
    // launcher suffix seen in the test above.
    ASSERT_NE(reminders::gfrmReminder, nullptr);
    EXPECT_EQ(reminders::gfrmReminder->Caption(), "車検・定期点検案内");
    // No button closes the screen in this test, so it is unloaded here.
    reminders::gfrmReminder->unload();
}

}  // namespace
}  // namespace garavio::host
