/*
 * Fills the lookup panel's named fields, presses its buttons and compares the text each press
 * gives, over a sample database. The fixture's members are built before SetUp runs, so the panel
 * already exists when the reference files are written and the library context is reset; no button
 * is pressed before that. Each line the panel reports lands in a list the tests can read.
 */
#include "host/vehicle_lookup_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/settings/install_root.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

using testing::fill;
using testing::press;

class VehicleLookupPanelTest : public ::testing::Test {
  protected:
    gv::schema::testing::Workstation workstation;
    void SetUp() override {
        ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
        // The context outlives a single test, so a fresh one keeps values from an earlier test out
        // of this one.
        vehicle::context() = vehicle::LibraryContext{};
    }
    gv::ui::test::TestEnv env;
    gv::PinnedClock clock{QDateTime({2018, 1, 15}, {10, 0})};
    // Declared before the panel, as is the list of reports: the panel holds pointers to both, and
    // members are destroyed in reverse order.
    CQV2CCMNVEHI library;
    QStringList reported;
    VehicleLookupPanel panel{&library, [this](const QString& line) { reported << line; }};
};

TEST_F(VehicleLookupPanelTest, ShowsTheSampleDatabasesAmounts) {
    struct Case {
        QStringList fields;  // name, text, name, text ...
        QString answer;
        QString shown;
    };
    // Fields are not cleared between cases, so the second jibai case still has category 1 from the
    // first. The doubled backslash puts a real backslash in the field: 3\001 comes out as 3丁目,
    // 5\003 as 5番 and 12\004 as 12号.
    const Case cases[] = {
        {{"jibaiCode", "1", "jibaiCategory", "1", "jibaiMonths", "24"}, "jibai", "17650"},
        {{"jibaiCode", "8", "jibaiMonths", "25"}, "jibai", "18040"},
        {{"hiyoCode", "6", "hiyoClass", "2"}, "hiyo", "1700"},
        {{"hiyoCode", "7", "hiyoClass", "0"}, "hiyoZeiFlg", "11000 (課税区分 1)"},
        {{"weightCode", "203", "weightYears", "1", "weightKubun", "1"}, "weight", "9900"},
        {{"banchi", "3\\001 5\\003 12\\004"}, "banchi", "\"3丁目 5番 12号\""},
    };
    for (const Case& c : cases) {
        for (int i = 0; i + 1 < c.fields.size(); i += 2) {
            fill(panel, c.fields[i], c.fields[i + 1]);
        }
        EXPECT_EQ(press(panel, c.answer), c.shown) << c.answer.toStdString();
    }
    EXPECT_TRUE(env.messages().isEmpty());
    // One report for each of the six presses.
    ASSERT_EQ(reported.size(), 6);
    EXPECT_EQ(reported.last(), QStringLiteral("展開: \"3丁目 5番 12号\""));
}

TEST_F(VehicleLookupPanelTest, WeightTaxByTheNewRulesShowsItsPrefix) {
    // An 18-year-old private passenger car of 1.0 t: the old-vehicle rate.
    fill(panel, QStringLiteral("h22Expiry"), QStringLiteral("2018/03/01"));
    EXPECT_EQ(press(panel, QStringLiteral("h22")), QStringLiteral("25200 (JyuRyoPrefix \"o\")"));
    fill(panel, QStringLiteral("TVehi-ShodoNen"), QStringLiteral("2005"));
    fill(panel, QStringLiteral("h22Expiry"), QStringLiteral("2018/02/01"));
    EXPECT_EQ(press(panel, QStringLiteral("h22")), QStringLiteral("16400 (JyuRyoPrefix \"\")"));
}

TEST_F(VehicleLookupPanelTest, AnExpiryThatIsNoDateIsShownAsAnError) {
    fill(panel, QStringLiteral("h22Expiry"), QStringLiteral("いつか"));
    EXPECT_TRUE(press(panel, QStringLiteral("h22")).startsWith(QStringLiteral("エラー: ")));
}

TEST_F(VehicleLookupPanelTest, OwnerLookUpShowsTheOwnerRecordArray) {
    EXPECT_EQ(
        press(panel, QStringLiteral("owner")),
        QStringLiteral(
            "[1, 100101, 0, 0, 0, 0, \"\", \"ガラビオリース株式会社\", \"東京都港区芝公園\", \"4-1\", \"\", "
            "\"2\"]"));
    fill(panel, QStringLiteral("ownerCode"), QStringLiteral("0"));
    EXPECT_EQ(press(panel, QStringLiteral("owner")),
              QStringLiteral("[0, 0, 0, 0, 0, 0, \"\", \"\", \"\", \"\", \"\", 0]"));
    fill(panel, QStringLiteral("ownerHead"), QStringLiteral("xxxxx"));
    // Queued before the press, because the message is answered while the press is still running.
    env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(press(panel, QStringLiteral("owner")), QStringLiteral("(Empty)"));
    EXPECT_EQ(env.messages().size(), 1);
}

}  // namespace
}  // namespace garavio::host
