// The reminder view over the sample database: one row per live vehicle with the columns the
// reminder list selects, due dates and previous works.
#include <gtest/gtest.h>

#include "platform/db/recordset.h"
#include "platform/outside/reminder_view.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

TEST(ReminderView, OneRowPerLiveVehicleWithItsDueDatesCustomerAndPreviousWorks) {
    schema::testing::Workstation ws;
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC-01"), 7));
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM [VReferVehi_1_PC-01_7] ORDER BY [TVehi-No]"), ws.db());
    // The 174 columns the reminder list selects, and the customer's mail flag.
    EXPECT_EQ(rs.fieldCount(), 175);
    const auto vehicles = ws.rows(QStringLiteral("SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-DlDate] = 0"));
    const auto listed =
        ws.rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT [TVehi-No]) FROM [VReferVehi_1_PC-01_7]"));
    EXPECT_EQ(listed[0][0], vehicles[0][0]);
    EXPECT_EQ(listed[0][1], vehicles[0][0]);

    const auto row = ws.rows(QStringLiteral(
        "SELECT [TUser-No], [UserNM], [TVehi-PlateRikuNM], [TVehi-DM], [TUser-DM], [TVehi-TenMonth], "
        "date([ShakenMankiBi]) = date('now', 'localtime', 'start of month', '+1 months', '+14 days'), "
        "date([TenkenMankiBi]) = date([ShakenMankiBi]), [SHODO], [TUser-KeyCD1NM], [TUser-Tanto1NM] "
        "FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0],
              (QStringList{"1051", "田中 一郎", "品川", "1", "1", "6", "1", "1", "201904", "個人",
                           ws.rows("SELECT [TEmplo-Name] FROM TEmployees WHERE [TEmplo-Code] = 1")[0][0]}));
    // A company's second name on a line of its own; a vehicle without customer has customer 0.
    EXPECT_EQ(ws.rows("SELECT [UserNM] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 53")[0][0],
              QStringLiteral("有限会社 大井モータース\r\n車両管理課"));
    EXPECT_EQ(ws.rows("SELECT [TUser-No] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 56")[0][0],
              QStringLiteral("0"));

    // The newest live intake or sale of each work class names the previous works.
    const auto newest =
        ws.rows(QStringLiteral("SELECT [TDenBase-VehiNo], [TDenBase-JGrpClass], "
                               "MAX(date(ifnull([TDenBase-IriDT], [TDenBase-UriDT]))) "
                               "FROM TDenBaseInfo WHERE [TDenBase-DlDate] = 0 AND [TDenBase-Type] IN (3, 4) "
                               "AND [TDenBase-VehiNo] > 0 "
                               "AND [TDenBase-JGrpClass] = 2 GROUP BY 1, 2"));
    ASSERT_FALSE(newest.isEmpty());
    for (const QStringList& work : newest) {
        EXPECT_EQ(ws.rows(QStringLiteral("SELECT date([Zen02Bi]), date([ZenIppanBi]) FROM "
                                         "[VReferVehi_1_PC-01_7] WHERE [TVehi-No] = %1")
                              .arg(work[0]))[0],
                  (QStringList{work[2], work[2]}));
    }
}

TEST(ReminderView, MadeAgainItReplacesItselfAndStandsForItsContextAlone) {
    schema::testing::Workstation ws;
    ASSERT_TRUE(makeReminderView(ws.db(), 2, QStringLiteral("garage.local"), 1));
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-DlDate] = 20240101 WHERE [TVehi-No] = 51"));
    ASSERT_TRUE(makeReminderView(ws.db(), 2, QStringLiteral("garage.local"), 1));
    EXPECT_EQ(ws.rows(QStringLiteral(
                  "SELECT COUNT(*) FROM [VReferVehi_2_garage.local_1] WHERE [TVehi-No] = 51"))[0][0],
              "0");
    EXPECT_EQ(
        ws.rows(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'VReferVehi%'"))[0][0],
        "1");
}

// A workstation name holding "]" names its view with the bracket doubled, and the view is
// read back under that name.
TEST(ReminderView, AWorkstationNameWithABracketNamesItsView) {
    schema::testing::Workstation ws;
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC]02"), 7));
    EXPECT_NE(ws.rows(QStringLiteral("SELECT COUNT(*) FROM [VReferVehi_1_PC]]02_7]"))[0][0], "0");
}

}  // namespace
}  // namespace gv::outside
