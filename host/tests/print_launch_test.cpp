// The cost statement opened from the launcher: the sample vehicle with its customers handed
// over, the caption made of the context's titles, the close reported.
#include "host/print_launch.h"
#include "host/caller_context.h"
#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "host/tests/panel_driving.h"

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/cost_statement/fqv2xd681001.h"
#include "prints/cost_statement/mqv2xd681001.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"
#include "prints/weight_tax/light/mqv2xd621001.h"
#include "prints/weight_tax/standard/mqv2xd601003.h"
#include "prints/weight_tax/weight_tax_form.h"
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

TEST(PrintLaunch, OpensTheCostStatementForTheSampleVehicleAndReportsItsClose) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    LauncherWindow window(launcherEntries());
    EXPECT_TRUE(openPrintDocument(window, CallerContext{}, PrintLaunch{}));
    prints::PrintForm* form = prints::qv2xd681001().gfrmPrint;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Garavio 諸費用計算書 - ランチャー");
    EXPECT_EQ(prints::qv2xd681001().glngPrintID, 681001);
    env.click(form->xCmdBtn(11));
    env.advance(500);
    EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("TerminateForm(0)")))
        << testing::reported(window).toStdString();
}

TEST(PrintLaunch, AVehicleThatIsNotThereIsReportedAndNothingOpens) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    LauncherWindow window(launcherEntries());
    prints::qv2xd681001().gfrmPrint = nullptr;
    CallerContext context;
    context.vehicleNo = 9999;
    EXPECT_FALSE(openPrintDocument(window, context, PrintLaunch{}));
    EXPECT_EQ(prints::qv2xd681001().gfrmPrint, nullptr);
    EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("車両 9999 はありません")));
}

// The store chosen in the panel is handed over with its code: the statement's issuer is the
// store, or the own company when none is chosen; a vehicle without a billing customer is billed
// as its customer is.
TEST(PrintLaunch, ThePanelHandsOverTheChosenStoreAndVehicle) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    LauncherWindow window(launcherEntries());
    struct Case {
        QString store;
        std::int32_t tcode;
        QString issuer;
    };
    const QString ownCompany =
        ws.rows(QStringLiteral("SELECT [TSelfInfo-Name2] FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1"))[0][0];
    for (const Case& c : {Case{QStringLiteral("0"), 0, ownCompany},
                          Case{QStringLiteral("2"), 2, QStringLiteral("大井サービス工場")}}) {
        std::unique_ptr<QDialog> panel(makePrintLaunchPanel(window, CallerContext{}, [](const QString&) {}));
        testing::fill(*panel, QStringLiteral("vehicleNo"), QStringLiteral("9"));
        testing::fill(*panel, QStringLiteral("store"), c.store);
        EXPECT_EQ(testing::press(*panel, QStringLiteral("open")), QStringLiteral("ShowForm: True"));
        prints::PrintLibrary& library = prints::qv2xd681001();
        prints::PrintForm* form = library.gfrmPrint;
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(library.glngTCODE, c.tcode);
        // No store chosen: an empty store record with TCODE 0 goes with the code 0.
        ASSERT_NE(library.gclsCCOLTM, nullptr);
        EXPECT_EQ(gv::vb::clng(library.gclsCCOLTM->GetValue(u"TCODE")), c.tcode);
        EXPECT_EQ(form->item<gv::ui::Field>(u"xVHField", 7)->Text(), c.issuer);
        // Vehicle 9 names no billing customer: its customer's (the lease company 1011) is handed over.
        EXPECT_EQ(gv::vb::clng(library.gclsCCOLZU->GetValue(u"TUser-No")), 1011);
        form->unload();
    }
    std::unique_ptr<QDialog> panel(makePrintLaunchPanel(window, CallerContext{}, [](const QString&) {}));
    testing::fill(*panel, QStringLiteral("vehicleNo"), QStringLiteral("abc"));
    EXPECT_EQ(testing::press(*panel, QStringLiteral("open")),
              QStringLiteral("エラー: 車両番号は整数で入力してください"));
}

// The weight-tax forms by their library names: the panel offers each document's sample vehicle,
// the 13-year one warns at opening, and without a store the own company issues.
TEST(PrintLaunch, OpensTheWeightTaxFormsWithTheirSampleVehicles) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    LauncherWindow window(launcherEntries());
    std::unique_ptr<QDialog> panel(makePrintLaunchPanel(window, CallerContext{}, [](const QString&) {}));
    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("601003"));
    testing::fill(*panel, QStringLiteral("store"), QStringLiteral("1"));
    env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(testing::press(*panel, QStringLiteral("open")), QStringLiteral("ShowForm: True"));
    auto* standard = static_cast<prints::WeightTaxForm*>(prints::qv2xd601003().gfrmPrint.data());
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->Caption(), "Garavio 自動車重量税納付書 - ランチャー");
    EXPECT_EQ(prints::qv2xd601003().glngPrintID, 601003);
    EXPECT_EQ(prints::qv2xd601003().glngTCODE, 1);
    EXPECT_TRUE(standard->JyuRyoPrefix_Panel()->Visible());
    EXPECT_EQ(standard->xVHField(4)->Text(), "NZE121-1301301");
    standard->unload();

    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("621001"));
    testing::fill(*panel, QStringLiteral("store"), QStringLiteral("0"));
    EXPECT_EQ(testing::press(*panel, QStringLiteral("open")), QStringLiteral("ShowForm: True"));
    prints::PrintForm* light = prints::qv2xd621001().gfrmPrint;
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(prints::qv2xd621001().glngPrintID, 621001);
    EXPECT_EQ(gv::vb::clng(prints::qv2xd621001().gclsCCOLVH->GetValue(u"TVehi-No")), 126);
    EXPECT_EQ(gv::vb::clng(prints::qv2xd621001().gclsCCOLTM->GetValue(u"TCODE")), 0);
    env.click(light->xCmdBtn(11));
    env.advance(500);
    EXPECT_TRUE(testing::reported(window).contains(QStringLiteral("TerminateForm(0)")));
}

// A vehicle number the person typed stays when a document is chosen; the number the panel
// offered itself gives way to the chosen document's sample vehicle.
TEST(PrintLaunch, ChoosingADocumentKeepsTheVehicleNumberThePersonTyped) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    LauncherWindow window(launcherEntries());
    std::unique_ptr<QDialog> panel(makePrintLaunchPanel(window, CallerContext{}, [](const QString&) {}));
    auto* vehicle = panel->findChild<QLineEdit*>(QStringLiteral("vehicleNo"));
    ASSERT_NE(vehicle, nullptr);
    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("601003"));
    EXPECT_EQ(vehicle->text(), QStringLiteral("121"));
    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("621001"));
    EXPECT_EQ(vehicle->text(), QStringLiteral("126"));
    testing::fill(*panel, QStringLiteral("vehicleNo"), QStringLiteral("127"));
    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("601003"));
    EXPECT_EQ(vehicle->text(), QStringLiteral("127"));
    testing::fill(*panel, QStringLiteral("document"), QStringLiteral("681001"));
    EXPECT_EQ(vehicle->text(), QStringLiteral("127"));
}

// The consumption tax of a vehicle's costs is one figure on the vehicle form's cost strip and on the
// cost statement printed for it, whatever the paying customer's rounding setting holds: a setting
// never made (0, or no rounding code) rounds on both as whole yen cut off, never as no tax.
class VehicleCostTax : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(VehicleCostTax, TheStripAndTheStatementShowOneTax) {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws(GetParam());
    QTemporaryDir dir;
    const QString layouts = dir.filePath(QStringLiteral("layout.db"));
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
    ws.setLocalSetting(QStringLiteral("LayoutDataBasePath"), layouts);
    // The vehicle form takes its branch, and so the tax rate, from the workstation's settings.
    ws.setLocalSetting(QStringLiteral("BranchCode"), QStringLiteral("1"));
    LauncherWindow window(launcherEntries());
    // Vehicle 21 is customer 1021's, who pays its costs.
    for (const int rounding : {0, 4, 1}) {
        SCOPED_TRACE(rounding);
        ws.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SyoHasu] = %1 WHERE [TUser-No] = 1021")
                       .arg(rounding));

        vehicle_info::CQV2XD112 entry;
        entry.setID(1);
        entry.setBCODE(1);
        entry.setTCODE(1);
        entry.setShowMode(1);
        entry.setVehiNo(21);
        ASSERT_TRUE(entry.ShowForm());
        env.advance(600);
        vehicle_info::FQV2XD112* vehicle = entry.form();
        ASSERT_NE(vehicle, nullptr);
        const long long stripTax = gv::vb::clng(vehicle->xNVehi(20)->Value());
        vehicle->unload();

        PrintLaunch launch;
        launch.vehicleNo = 21;
        ASSERT_TRUE(openPrintDocument(window, CallerContext{}, launch));
        auto* statement = dynamic_cast<prints::FQV2XD681001*>(prints::qv2xd681001().gfrmPrint.data());
        ASSERT_NE(statement, nullptr);
        const long long statementTax = gv::vb::clng(statement->xHYkin(11)->Value());
        statement->unload();

        EXPECT_GT(stripTax, 0);
        EXPECT_EQ(stripTax, statementTax);
    }
}

INSTANTIATE_TEST_SUITE_P(BothTargets, VehicleCostTax, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::host
