// The reminder view over the sample database: one row per live vehicle with the columns the
// reminder list selects, due dates and previous works.
#include <gtest/gtest.h>

#include "outside/reminder_view.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"

#include <QDate>

namespace gv::outside {
namespace {

// On both targets: the sample database as a file, and its copy on the test server.
class ReminderView : public ::testing::TestWithParam<db::sql::Target> {
  protected:
    // The date part of the first value a statement answers ("<null>" for Null).
    QString dateOf(const QString& sql) {
        db::Recordset rs;
        rs.open(sql, ws.db());
        if (rs.eof() || vb::isNull(rs.value(0))) {
            return QStringLiteral("<null>");
        }
        return vb::cdate(rs.value(0)).date().toString(Qt::ISODate);
    }

    schema::testing::Workstation ws{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderView, ::testing::ValuesIn(db::testing::kTargets),
                         db::testing::TargetCaseName());

TEST_P(ReminderView, OneRowPerLiveVehicleWithItsDueDatesCustomerAndPreviousWorks) {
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
        "[SHODO], [TUser-KeyCD1NM], [TUser-Tanto1NM] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0],
              (QStringList{"1051", "田中 一郎", "品川", "1", "1", "6", "201904", "個人",
                           ws.rows("SELECT [TEmplo-Name] FROM TEmployees WHERE [TEmplo-Code] = 1")[0][0]}));
    // The sample's inspection falls due on the 15th of next month, its check with it.
    const QDate today = QDate::currentDate();
    const QString inspection =
        QDate(today.year(), today.month(), 1).addMonths(1).addDays(14).toString(Qt::ISODate);
    EXPECT_EQ(
        dateOf(QStringLiteral("SELECT [ShakenMankiBi] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51")),
        inspection);
    EXPECT_EQ(
        dateOf(QStringLiteral("SELECT [TenkenMankiBi] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51")),
        inspection);
    // A company's second name on a line of its own; a vehicle without customer has customer 0.
    EXPECT_EQ(ws.rows("SELECT [UserNM] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 53")[0][0],
              QStringLiteral("有限会社 大井モータース\r\n車両管理課"));
    EXPECT_EQ(ws.rows("SELECT [TUser-No] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 56")[0][0],
              QStringLiteral("0"));

    // The newest live intake or sale of each work class names the previous works.
    const auto worked =
        ws.rows(QStringLiteral("SELECT DISTINCT [TDenBase-VehiNo] FROM TDenBaseInfo WHERE [TDenBase-DlDate] "
                               "= 0 AND [TDenBase-Type] IN "
                               "(3, 4) AND [TDenBase-VehiNo] > 0 AND [TDenBase-JGrpClass] = 2"));
    ASSERT_FALSE(worked.isEmpty());
    for (const QStringList& vehicle : worked) {
        SCOPED_TRACE(vehicle[0].toStdString());
        QString newest;
        db::Recordset works;
        works.open(
            QStringLiteral("SELECT [TDenBase-IriDT], [TDenBase-UriDT] FROM TDenBaseInfo WHERE "
                           "[TDenBase-DlDate] = 0 AND [TDenBase-Type] IN (3, 4) AND [TDenBase-JGrpClass] = 2 "
                           "AND [TDenBase-VehiNo] = %1")
                .arg(vehicle[0]),
            ws.db());
        for (; !works.eof(); works.moveNext()) {
            const Value when = vb::isNull(works.value(0)) ? works.value(1) : works.value(0);
            const QString day = vb::isNull(when) ? QString() : vb::cdate(when).date().toString(Qt::ISODate);
            newest = qMax(newest, day);
        }
        const QString view =
            QStringLiteral("FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = %1").arg(vehicle[0]);
        EXPECT_EQ(dateOf(QStringLiteral("SELECT [Zen02Bi] ") + view), newest);
        EXPECT_EQ(dateOf(QStringLiteral("SELECT [ZenIppanBi] ") + view), newest);
    }
}

// The address writes the chōme as "N丁目" and leaves out a chōme of 0 or none, as every print
// of the suite writes an address; a third line follows on a line of its own.
TEST_P(ReminderView, TheAddressWritesTheChomeAsEveryPrintDoes) {
    const struct {
        const char* adr1;
        const char* chome;  // nullptr: Null
        const char* adr2;
        const char* adr3;
        QString address;
    } cases[] = {
        {"東京都港区港南", "2", "16-1", nullptr, QStringLiteral("東京都港区港南2丁目16-1")},
        {"東京都品川区南品川", "0", "6-7-8", nullptr, QStringLiteral("東京都品川区南品川6-7-8")},
        {"東京都品川区南品川", nullptr, "6-7-8", nullptr, QStringLiteral("東京都品川区南品川6-7-8")},
        {"東京都品川区南品川", "", "6-7-8", nullptr, QStringLiteral("東京都品川区南品川6-7-8")},
        {"東京都港区港南", "12", "16-1", "港南ビル3F",
         QStringLiteral("東京都港区港南12丁目16-1\r\n港南ビル3F")},
    };
    for (const auto& c : cases) {
        auto quoted = [](const char* text) {
            return text == nullptr ? QStringLiteral("NULL")
                                   : QStringLiteral("'%1'").arg(QString::fromUtf8(text));
        };
        ws.execute(
            QStringLiteral("UPDATE TUserInfo SET [TUser-Adr1] = %1, [TUser-Tyome] = %2, [TUser-Adr2] = %3, "
                           "[TUser-Adr3] = %4 WHERE [TUser-No] = 1051")
                .arg(quoted(c.adr1), quoted(c.chome), quoted(c.adr2), quoted(c.adr3)));
        ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC-01"), 7));
        EXPECT_EQ(ws.rows(QStringLiteral(
                      "SELECT [UserJusho] FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51"))[0][0],
                  c.address)
            << c.chome;
    }
}

TEST_P(ReminderView, MadeAgainItReplacesItselfAndStandsForItsContextAlone) {
    ASSERT_TRUE(makeReminderView(ws.db(), 2, QStringLiteral("garage.local"), 1));
    ws.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-DlDate] = 20240101 WHERE [TVehi-No] = 51"));
    ASSERT_TRUE(makeReminderView(ws.db(), 2, QStringLiteral("garage.local"), 1));
    EXPECT_EQ(ws.rows(QStringLiteral(
                  "SELECT COUNT(*) FROM [VReferVehi_2_garage.local_1] WHERE [TVehi-No] = 51"))[0][0],
              "0");
    if (!ws.isServer()) {
        EXPECT_EQ(
            ws.rows(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'VReferVehi%'"))[0][0],
            "1");
    }
}

// A workstation name holding "]" names its view with the bracket doubled, and the view is
// read back under that name.
TEST_P(ReminderView, AWorkstationNameWithABracketNamesItsView) {
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC]02"), 7));
    EXPECT_NE(ws.rows(QStringLiteral("SELECT COUNT(*) FROM [VReferVehi_1_PC]]02_7]"))[0][0], "0");
}

}  // namespace
}  // namespace gv::outside
