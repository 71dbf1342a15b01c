#include "host/vehicle_list_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/settings/install_root.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "schema/price_reference_files.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

class VehicleListPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::createSamplePriceFiles(gv::InstallRoot::dataBaseDir());
        ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
    }

    int rowOf(const QString& number) const { return testing::rowWith(*panel.list(), number); }

    // Opens the vehicle of the list's row for correction and answers the editor it opened, if any.
    vehicle_info::FQV2XD112* openVehicle(const QString& number) {
        const auto before = owner.findChildren<vehicle_info::CQV2XD112*>().size();
        panel.list()->selectRow(rowOf(number));
        panel.openVehicle(1);
        const auto entries = owner.findChildren<vehicle_info::CQV2XD112*>();
        return entries.size() > before ? entries.back()->form() : nullptr;
    }

    gv::schema::testing::Workstation workstation;  // the sample database, before the panel reads it
    gv::ui::test::TestEnv env;
    QObject owner;
    QStringList reported;
    VehicleListPanel panel{&owner, VehicleListPanel::Context{},
                           [this](const QString& line) { reported << line; }};
};

// The customer a new vehicle is made for is chosen among the live customers, read when the person
// opens the choice, not with the list; 一覧の更新 lets them go, the one chosen staying chosen unless
// he was deleted since.
TEST_F(VehicleListPanelTest, TheCustomerChoiceIsReadWhenAPersonOpensIt) {
    CustomerChoice& choice = *panel.customers();
    EXPECT_EQ(choice.count(), 1) << "no customer held with the list";
    EXPECT_EQ(choice.currentData().toDouble(), 0.0);
    const auto live =
        workstation.rows(QStringLiteral("SELECT COUNT(*) FROM TUserInfo WHERE [TUser-DlDate] = 0"));
    choice.showPopup();
    choice.hidePopup();
    EXPECT_EQ(choice.count(), live[0][0].toInt() + 1);
    const int item = choice.findData(1051.0);
    ASSERT_GT(item, 0);
    choice.setCurrentIndex(item);
    const QString shown = choice.currentText();

    panel.reload();
    EXPECT_EQ(choice.count(), 2) << "the chosen customer alone is kept";
    EXPECT_EQ(choice.currentData().toDouble(), 1051.0);
    EXPECT_EQ(choice.currentText(), shown);
    choice.showPopup();
    choice.hidePopup();
    EXPECT_EQ(choice.count(), live[0][0].toInt() + 1);
    EXPECT_EQ(choice.currentData().toDouble(), 1051.0);

    workstation.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-DlDate] = 20260101 WHERE [TUser-No] = 1051"));
    panel.reload();
    EXPECT_EQ(choice.currentData().toDouble(), 0.0) << "a customer deleted since is chosen no more";
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&choice, &down);
    EXPECT_EQ(choice.count(), live[0][0].toInt()) << "a key opens the choice too";
    EXPECT_EQ(choice.currentIndex(), 1);
}

// A second 開く of a vehicle already open brings its editor forward instead of a second window
// correcting the same record; another vehicle opens a window of its own.
TEST_F(VehicleListPanelTest, ASecondOpeningOfAnOpenVehicleBringsItsEditorForward) {
    ASSERT_GE(rowOf(QStringLiteral("1")), 0);
    ASSERT_GE(rowOf(QStringLiteral("2")), 0);
    QPointer<vehicle_info::FQV2XD112> first = openVehicle(QStringLiteral("1"));
    ASSERT_NE(first.data(), nullptr);
    reported.clear();
    EXPECT_EQ(openVehicle(QStringLiteral("1")), nullptr);
    EXPECT_EQ(owner.findChildren<vehicle_info::CQV2XD112*>().size(), 1);
    EXPECT_EQ(gv::ui::Form::active(), first.data());
    EXPECT_EQ(reported, QStringList{QStringLiteral("車両一覧: 車両 1 はもう開いています")});

    vehicle_info::FQV2XD112* other = openVehicle(QStringLiteral("2"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first.data());
    EXPECT_EQ(other->vehiNo(), 2);
    EXPECT_TRUE(other->unload());
    EXPECT_TRUE(first->unload());
}

// The list shows what a vehicle's form saved once the form has ended (its TerminateForm), with
// the vehicle the person chose still chosen; no 一覧の更新 is needed.
TEST_F(VehicleListPanelTest, TheListShowsWhatTheFormSavedOnceItEnds) {
    const int row = rowOf(QStringLiteral("2"));
    ASSERT_GE(row, 0);
    QPointer<vehicle_info::FQV2XD112> form = openVehicle(QStringLiteral("2"));
    ASSERT_NE(form.data(), nullptr);
    // What the form saved, written as its save writes it.
    workstation.execute(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-Tokuisaki] = '佐藤 一郎' WHERE [TVehi-No] = 2"));
    EXPECT_NE(testing::cellText(*panel.list(), row, 2), QStringLiteral("佐藤 一郎"));
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(testing::cellText(*panel.list(), rowOf(QStringLiteral("2")), 2), QStringLiteral("佐藤 一郎"));
    EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("2")));
}

// A vehicle's number typed into 管理番号 and Enter go to its row; a number not listed is reported.
TEST_F(VehicleListPanelTest, ANumberTypedGoesToItsVehicle) {
    auto* search = panel.findChild<QLineEdit*>(QStringLiteral("searchNo"));
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("2"));
    testing::pressEnter(search);
    EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("2")));
    search->setText(QStringLiteral("99999"));
    testing::pressEnter(search);
    EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("2")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("車両一覧: 管理番号 99999 は一覧にありません")});
}

}  // namespace
}  // namespace garavio::host
