// The cost statement opened from the launcher: the sample vehicle with its customers handed
// over, the caption made of the context's titles, the close reported.
#include "host/print_launch.h"
#include "host/caller_context.h"
#include "host/launcher_entry.h"
#include "host/launcher_window.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/testing/test_env.h"
#include "prints/cost_statement/mqv2xd681001.h"
#include "prints/template/print_form.h"
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

QString reported(LauncherWindow& window) {
    return window.window()->findChild<QPlainTextEdit*>()->toPlainText();
}

TEST(PrintLaunch, OpensTheCostStatementForTheSampleVehicleAndReportsItsClose) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    LauncherWindow window(launcherEntries());
    openCostStatement(window, CallerContext{});
    prints::PrintForm* form = prints::qv2xd681001().gfrmPrint;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Garavio 諸費用計算書 - ランチャー");
    EXPECT_EQ(prints::qv2xd681001().glngPrintID, 681001);
    env.click(form->xCmdBtn(11));
    env.advance(500);
    EXPECT_TRUE(reported(window).contains(QStringLiteral("TerminateForm(0)")))
        << reported(window).toStdString();
}

TEST(PrintLaunch, AVehicleThatIsNotThereIsReportedAndNothingOpens) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    LauncherWindow window(launcherEntries());
    prints::qv2xd681001().gfrmPrint = nullptr;
    CallerContext context;
    context.vehicleNo = 9999;
    openCostStatement(window, context);
    EXPECT_EQ(prints::qv2xd681001().gfrmPrint, nullptr);
    EXPECT_TRUE(reported(window).contains(QStringLiteral("車両 9999 はありません")));
}

}  // namespace
}  // namespace garavio::host
