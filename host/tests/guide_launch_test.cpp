// The inspection guide opened from the launcher: the voucher's customer and vehicle handed over,
// the launcher disabled while the guide is open, the close reported.
#include "host/guide_launch.h"
#include "host/caller_context.h"
#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "host/tests/panel_driving.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/testing/test_env.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_library.h"
#include "prints/guide/mqv2xd502003.h"
#include "prints/guide/mqv2xd502005.h"
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// Runs both editions through one loop over the sample data, then asks for a voucher that is not
// there. Each round opens voucher 105, reads what the launch put into that edition's own state,
// and closes the guide with its button, so the launcher is enabled again before the next round.
TEST(GuideLaunch, OpensEitherEditionForTheVoucherOverTheDisabledLauncher) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    // The layout database is prepared first and only then named in the settings, so the stored
    // path already leads to a usable file when a guide opens.
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    LauncherWindow window(launcherEntries());
    window.show();
    struct Case {
        QString library;
        // Held by reference: the launch fills the library's own object, and a copy taken here
        // would still show no open form.
        prints::GuideLibrary& state;
        QString caption;
    };
    for (const Case& c : {Case{QStringLiteral("QV2XD502005"), prints::qv2xd502005(),
                               QStringLiteral("Garavio Fenmor車検 - ランチャー")},
                          Case{QStringLiteral("QV2XD502003"), prints::qv2xd502003(),
                               QStringLiteral("Garavio Sunvale車検 - ランチャー")}}) {
        SCOPED_TRACE(c.library.toStdString());
        EXPECT_TRUE(openInspectionGuide(window, CallerContext{}, GuideLaunch{c.library, 105}));
        prints::GuideForm* form = c.state.gfrmGuide;
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->xHoFd(6)->Text(), QStringLiteral("山田 太郎"));
        EXPECT_EQ(c.state.glngBCODE, 1);
        ASSERT_NE(c.state.gclsCCOLTM, nullptr);  // the context's store 1
        EXPECT_FALSE(window.Enabled());
        env.click(form->xCmdBtn(11));
        // The test clock moves on after the click, so that timed work of the close is done before
        // the launcher and its report are read.
        env.advance(500);
        EXPECT_TRUE(window.Enabled());
        EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("TerminateForm(0)")))
            << testing::reported(window).toStdString();
    }
    // An unknown voucher gives false, and the report names the number asked for, here 9999.
    EXPECT_FALSE(
        openInspectionGuide(window, CallerContext{}, GuideLaunch{QStringLiteral("QV2XD502005"), 9999}));
    EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("伝票 9999 はありません")));
    window.unload();
}

}  // namespace
}  // namespace garavio::host
