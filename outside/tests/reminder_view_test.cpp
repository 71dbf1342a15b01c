// The reminder view over the sample database: one row per live vehicle with the columns the
// reminder list selects, due dates and previous works.
#include <gtest/gtest.h>

#include "outside/reminder_view.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/test_server.h"
#include "platform/testsupport/server_statement_recording.h"
#include "platform/values/vb.h"
#include "schema/generated_database.h"
#include "schema/sample_database.h"
#include "schema/server_database.h"
#include "schema/testing/workstation.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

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

    // The newest live intake or sale of each work class, by its completion date, names the
    // previous works; a sale taken back by a reversal is none.
    const QString live = QStringLiteral(
        "[TDenBase-DlDate] = 0 AND [TDenBase-No2] = 0 AND [TDenBase-Type] IN (3, 4) AND "
        "[TDenBase-JGrpClass] = 2 AND NOT EXISTS (SELECT 1 FROM TDenBaseInfo AS r WHERE "
        "r.[TDenBase-AkaDenNo] = TDenBaseInfo.[TDenBase-No] AND r.[TDenBase-Type] = 9 AND "
        "r.[TDenBase-DlDate] = 0 AND r.[TDenBase-No2] = 0)");
    const auto worked =
        ws.rows(QStringLiteral(
                    "SELECT DISTINCT [TDenBase-VehiNo] FROM TDenBaseInfo WHERE [TDenBase-VehiNo] > 0 AND ") +
                live);
    ASSERT_FALSE(worked.isEmpty());
    for (const QStringList& vehicle : worked) {
        SCOPED_TRACE(vehicle[0].toStdString());
        QString newest;
        db::Recordset works;
        works.open(
            QStringLiteral("SELECT [TDenBase-DeDT], [TDenBase-IriDT], [TDenBase-UriDT] FROM TDenBaseInfo "
                           "WHERE [TDenBase-VehiNo] = %1 AND ")
                    .arg(vehicle[0]) +
                live,
            ws.db());
        for (; !works.eof(); works.moveNext()) {
            Value when = works.value(0);
            for (int field = 1; field < 3 && vb::isNull(when); ++field) {
                when = works.value(field);
            }
            const QString day = vb::isNull(when) ? QString() : vb::cdate(when).date().toString(Qt::ISODate);
            newest = qMax(newest, day);
        }
        const QString view =
            QStringLiteral("FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = %1").arg(vehicle[0]);
        EXPECT_EQ(dateOf(QStringLiteral("SELECT [Zen02Bi] ") + view), newest);
        EXPECT_EQ(dateOf(QStringLiteral("SELECT [ZenIppanBi] ") + view), newest);
    }
}

// A previous work is one voucher's: of two of a work class finished on one day, the one numbered
// last gives the date, the name and the mileage together; the date is the completion date; a sale
// a live reversal took back is none (the reversal neither), and one whose reversal was deleted
// counts again.
TEST_P(ReminderView, APreviousWorkIsOneVouchersDateNameAndMileage) {
    ws.execute(QStringLiteral(
        "DELETE FROM TDenBaseInfo WHERE [TDenBase-VehiNo] = 51 AND [TDenBase-JGrpClass] IN (2, 50)"));
    const auto voucher = [&](int number, int type, int workClass, const char* name, int km,
                             const char* intake, const char* done, double reverses = 0) {
        ws.execute(
            QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], "
                           "[TDenBase-VehiNo], [TDenBase-JGrpClass], [TDenBase-JGrpNM], [TDenBase-km], "
                           "[TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-AkaDenNo]) VALUES "
                           "(%1, 0, %2, 51, %3, '%4', %5, '%6', '%7', %8)")
                .arg(number)
                .arg(type)
                .arg(workClass)
                .arg(QString::fromUtf8(name))
                .arg(km)
                .arg(QString::fromLatin1(intake), QString::fromLatin1(done))
                .arg(reverses));
    };
    voucher(990001, 4, 50, "あ点検", 162000, "2026-03-09 09:00:00", "2026-03-10 00:00:00");
    voucher(990002, 3, 50, "ん点検", 161500, "2026-03-10 00:00:00", "2026-03-10 00:00:00");
    // Taken in later, finished earlier.
    voucher(990003, 3, 50, "い点検", 163000, "2026-03-11 00:00:00", "2026-03-01 00:00:00");
    // Sold later, and taken back.
    voucher(990004, 4, 50, "う点検", 170000, "2026-04-01 00:00:00", "2026-04-01 00:00:00");
    voucher(990005, 9, 50, "う点検", 170000, "2026-04-02 00:00:00", "2026-04-02 00:00:00", 990004);
    // Finished after taken in: its completion date is its date.
    voucher(990006, 3, 2, "一般整備", 45210, "2026-02-01 00:00:00", "2026-02-03 00:00:00");
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC-01"), 7));
    // The date, name and mileage of one previous work of vehicle 51, joined.
    const auto work = [&](const QString& prefix, const QString& km) {
        const QString view = QStringLiteral(" FROM [VReferVehi_1_PC-01_7] WHERE [TVehi-No] = 51");
        const QStringList read = QStringList{dateOf(QStringLiteral("SELECT [%1Bi]").arg(prefix) + view)} +
                                 ws.rows(QStringLiteral("SELECT [%1NM], [%1%2]").arg(prefix, km) + view)[0];
        return read.join(QStringLiteral(" / "));
    };
    EXPECT_EQ(work(QStringLiteral("Zen50"), QStringLiteral("KM")),
              QStringLiteral("2026-03-10 / ん点検 / 161500"));
    EXPECT_EQ(work(QStringLiteral("Zen02"), QStringLiteral("KM")),
              QStringLiteral("2026-02-03 / 一般整備 / 45210"));
    EXPECT_EQ(work(QStringLiteral("ZenIppan"), QStringLiteral("KM")),
              QStringLiteral("2026-02-03 / 一般整備 / 45210"));

    ws.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20260403 WHERE [TDenBase-No] = 990005"));
    EXPECT_EQ(work(QStringLiteral("Zen50"), QStringLiteral("KM")),
              QStringLiteral("2026-04-01 / う点検 / 170000"));
}

// Over a shop's history (on SQLite; the sample on the server), each vehicle's previous work of
// every class is the voucher the rule names, worked out here from the vouchers themselves: of its
// live intakes and sales of the class not taken back by a live reversal, the latest by completion
// date (else intake, else sale date), then by number; its date, name and mileage.
TEST_P(ReminderView, EveryPreviousWorkIsTheVoucherTheRuleNames) {
    if (!ws.isServer()) {
        schema::generateHistoryRows(ws.db(), {3000, 1000, 300, 700});
    }
    // A reversed sale and two works of one day, among the history's.
    ws.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-VehiNo], [TDenBase-JGrpClass], "
        "[TDenBase-JGrpNM], [TDenBase-km], [TDenBase-DeDT], [TDenBase-AkaDenNo]) VALUES "
        "(990101, 4, 51, 7, 'オイル交換', 90000, '2099-01-01', 0), (990102, 9, 51, 7, 'オイル交換', 90000, "
        "'2099-01-02', 990101), (990103, 4, 52, 7, 'あ', 1, '2099-01-01', 0), (990104, 3, 52, 7, 'ん', 2, "
        "'2099-01-01', 0)"));
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC-01"), 7));
    struct Work {
        QString day;
        double number = -1;
        QString text;  // date / name / mileage
    };
    QHash<QString, Work> expected;  // "vehicle/class"
    QSet<double> reversed;
    for (const QStringList& r : ws.rows(QStringLiteral(
             "SELECT [TDenBase-AkaDenNo] FROM TDenBaseInfo WHERE [TDenBase-Type] = 9 AND [TDenBase-No2] = 0 "
             "AND [TDenBase-DlDate] = 0"))) {
        reversed.insert(r[0].toDouble());
    }
    db::Recordset works;
    works.open(
        QStringLiteral("SELECT [TDenBase-VehiNo], [TDenBase-JGrpClass], [TDenBase-No], [TDenBase-Type], "
                       "[TDenBase-DeDT], [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-JGrpNM], "
                       "[TDenBase-km] FROM TDenBaseInfo WHERE [TDenBase-DlDate] = 0 AND [TDenBase-No2] = 0 "
                       "AND [TDenBase-Type] IN (3, 4) AND [TDenBase-VehiNo] > 0"),
        ws.db());
    for (; !works.eof(); works.moveNext()) {
        const double number = vb::cdbl(works.value(2));
        if (vb::clng(works.value(3)) == 4 && reversed.contains(number)) {
            continue;
        }
        Value when = works.value(4);
        for (int field = 5; field < 7 && vb::isNull(when); ++field) {
            when = works.value(field);
        }
        if (vb::isNull(when)) {
            continue;
        }
        const QString day = vb::cdate(when).toDateTime().toString(Qt::ISODate);
        Work& best = expected[vb::cstr(works.value(0)) + u'/' + vb::cstr(works.value(1))];
        if (std::pair(day, number) > std::pair(best.day, best.number)) {
            best = {day, number,
                    vb::cdate(when).date().toString(Qt::ISODate) + QStringLiteral(" / ") +
                        vb::cstr(works.value(7)) + QStringLiteral(" / ") + vb::cstr(works.value(8))};
        }
    }
    ASSERT_EQ(expected.value(QStringLiteral("52/7")).text, QStringLiteral("2099-01-01 / ん / 2"));
    EXPECT_NE(expected.value(QStringLiteral("51/7")).number, 990101);
    QStringList columns{QStringLiteral("[TVehi-No]")};
    const QList<int> kinds{1, 2, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99};
    for (int kind : kinds) {
        columns << QStringLiteral("[Zen%1Bi], [Zen%1NM], [Zen%1KM]").arg(kind, 2, 10, QLatin1Char('0'));
    }
    columns << QStringLiteral("[ZenTenkenBi], [ZenTenkenkm]");
    db::Recordset view;
    view.open(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM [VReferVehi_1_PC-01_7] ORDER BY [TVehi-No]"),
              ws.db());
    int compared = 0;
    const auto shown = [](const Value& date, const Value& name, const Value& km) {
        return vb::isNull(date) ? QString()
                                : vb::cdate(date).date().toString(Qt::ISODate) + QStringLiteral(" / ") +
                                      vb::cstr(name) + QStringLiteral(" / ") + vb::cstr(km);
    };
    for (; !view.eof(); view.moveNext()) {
        const QString vehicle = vb::cstr(view.value(0));
        for (int k = 0; k < kinds.size(); ++k) {
            const QString key = vehicle + u'/' + QString::number(kinds[k]);
            ASSERT_EQ(shown(view.value(1 + 3 * k), view.value(2 + 3 * k), view.value(3 + 3 * k)),
                      expected.value(key).text)
                << key.toStdString();
            compared += expected.contains(key) ? 1 : 0;
        }
        const QString check = expected.value(vehicle + QStringLiteral("/4")).text;
        const int at = 1 + 3 * int(kinds.size());
        EXPECT_EQ(vb::isNull(view.value(at)) ? QString()
                                             : vb::cdate(view.value(at)).date().toString(Qt::ISODate) +
                                                   QStringLiteral(" / ") + vb::cstr(view.value(at + 1)),
                  check.isEmpty() ? QString()
                                  : check.section(QStringLiteral(" / "), 0, 0) + QStringLiteral(" / ") +
                                        check.section(QStringLiteral(" / "), 2, 2))
            << vehicle.toStdString();
    }
    EXPECT_GT(compared, 10);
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

// The vehicles' rows a file reads its due dates from are the view's, column for column, without the
// name lists and previous works: every vehicle (one without a customer, one with a customer that
// is deleted, one a second live customer of the same number doubles) and every other column a
// list's conditions or its due dates name.
TEST_P(ReminderView, TheFilesVehicleRowsAreTheViewsWithoutItsNamesAndWorks) {
    // A deleted customer leaves its vehicle without one; a second live customer of the same number
    // makes two rows of its vehicle, as in the view.
    ws.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-DlDate] = 20240101 WHERE [TUser-No] = 1052"));
    ws.execute(QStringLiteral(
        "INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-DM], [TUser-DlDate]) VALUES (1051, "
        "'二人目', 0, 0)"));
    ASSERT_TRUE(makeReminderView(ws.db(), 1, QStringLiteral("PC-01"), 7));
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM (") + reminderFileVehiclesSelect() + QStringLiteral(") AS vehicle"),
            ws.db());
    QStringList columns;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        columns.append(rs.column(i).name);
    }
    rs.close();
    QStringList expected = reminderViewColumns();
    for (const char* name :
         {"TVehi-PlateRikuNM", "TVehi-ShameiNM", "TVehi-AishouNM", "TUser-KeyCD1NM", "TUser-KeyCD2NM",
          "TUser-KeyCD3NM", "TUser-KeyCD4NM", "TUser-Tanto1NM", "TUser-Tanto2NM", "TVehi-RyokinCLNM",
          "TVehi-KeyCD1NM", "TVehi-KeyCD2NM", "TVehi-ExGasNM", "TVehi-HybridNM", "TVehi-FuelCostNM"}) {
        ASSERT_TRUE(expected.removeOne(QString::fromLatin1(name))) << name;
    }
    for (const ReminderWorkColumn& work : reminderWorkColumns()) {
        ASSERT_TRUE(expected.removeOne(work.name)) << work.name.toStdString();
    }
    EXPECT_EQ(columns, expected);

    QStringList items;
    for (const QString& column : columns) {
        items.append(QStringLiteral("[%1]").arg(column));
    }
    const QString order = QStringLiteral(" ORDER BY [TVehi-No], [UserNM]");
    const auto fromFile = ws.rows(QStringLiteral("SELECT ") + items.join(u',') + QStringLiteral(" FROM (") +
                                  reminderFileVehiclesSelect() + QStringLiteral(") AS vehicle") + order);
    const auto fromView = ws.rows(QStringLiteral("SELECT ") + items.join(u',') +
                                  QStringLiteral(" FROM [VReferVehi_1_PC-01_7]") + order);
    EXPECT_EQ(fromFile, fromView);
    // Each of the doubled customer's vehicles twice.
    const auto count = [&](const char* where) {
        return ws
            .rows(QStringLiteral("SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-DlDate] = 0") +
                  QString::fromLatin1(where))[0][0]
            .toInt();
    };
    EXPECT_EQ(fromFile.size(), count("") + count(" AND [TVehi-Tokuisaki] = 1051"));
    EXPECT_GT(count(" AND [TVehi-Tokuisaki] = 1051"), 0);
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

// The plan a server makes of a statement as the suite sends it (the statement's values bound).
QString serverPlanOf(db::Connection& db, const QString& connectionText, const QString& sql,
                     const db::Parameters& parameters, const char* sent) {
    bench::ServerStatementTrace::clear();
    bench::ServerStatementTrace::install();
    bench::ServerStatementTrace::setRecording(true);
    db::Recordset rs;
    rs.open(sql, db, parameters);
    bench::ServerStatementTrace::setRecording(false);
    bench::ServerStatementTrace::uninstall();
    EXPECT_FALSE(rs.eof()) << sql.toStdString();
    const std::vector<bench::ServerStatement>& statements = bench::ServerStatementTrace::statements();
    const auto read = std::find_if(statements.begin(), statements.end(),
                                   [sent](const bench::ServerStatement& s) { return s.sql.contains(sent); });
    if (read == statements.end()) {
        ADD_FAILURE() << "not sent: " << sql.toStdString();
        return {};
    }
    db::ServerSession session(connectionText);
    const QString explain = QStringLiteral("EXPLAIN ") + QString::fromUtf8(read->sql);
    const db::ServerResult result = session.run(explain, read->parameters, explain, read->types);
    QString plan;
    for (int row = 0; row < db::ServerSession::rowCount(result); ++row) {
        plan += db::ServerSession::text(result, row, 0) + u'\n';
    }
    return plan;
}

// A shop's history copied to a server, its tables analysed as the copy leaves them: its planner
// knows that nearly every voucher's reversal number is 0 and, planning by what it knows, would read
// the whole voucher table for the reversal of each work. A year's list still reads each vehicle's
// works by its number and each work's reversal by the work's number; nothing reads the voucher or
// due-date table through. The works of a list's vehicles are searched by their numbers in the
// index of the classes' works, and a month's list finds its vehicles by the month of their due
// dates in the index of the due months.
TEST(ReminderViewOnAServer, AnAnalysedHistoryIsReadByEachVehiclesWorksAndEachWorksNumber) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("suite.db"));
    QString message;
    ASSERT_TRUE(schema::createSampleDatabase(file, &message)) << message.toStdString();
    {
        db::Connection source;
        source.open(file);
        schema::generateHistoryRows(source, {3000, 1000, 300, 700});
        // The header rows of a longer history's intakes, none of them reversed.
        source.executeNative(
            uR"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
                INSERT INTO TDenBaseInfo ("TDenBase-No", "TDenBase-No2", "TDenBase-Type", "TDenBase-VehiNo",
                "TDenBase-JGrpClass", "TDenBase-DlDate", "TDenBase-AkaDenNo", "TDenBase-DeDT")
                SELECT 3000000 + i, 0, 3, 1 + i % 1000, 1 + i % 7, 0, 0, '2020-01-01' FROM n)");
    }
    // The copy's transaction holds the catalogue of collations of the database it copies into.
    db::testing::TestServerDatabase server(db::testing::EmptyDatabase::Database);
    ASSERT_TRUE(schema::copySuiteDatabaseToServer(file, server.connectionText(), &message))
        << message.toStdString();
    db::Connection db;
    db.openServer(server.connectionText(), {});
    ASSERT_TRUE(makeReminderView(db, 1, QStringLiteral("PC-01"), 7));
    const char* view = "vrefervehi_1_pc-01_7";
    const QString plan = serverPlanOf(
        db, server.connectionText(),
        QStringLiteral("SELECT [TVehi-No], [Zen01Bi], [ZenTenkenkm] FROM [VReferVehi_1_PC-01_7] WHERE "
                       "[TUser-No] > 0 AND Month([ShakenMankiBi]) IN (1,2,3,4,5,6,7,8,9,10,11,12)"),
        {}, view);
    EXPECT_TRUE(plan.contains(QLatin1String("Index Only Scan using ix_tdenbaseinfo_works")))
        << plan.toStdString();
    for (const char* table : {"tdenbaseinfo", "tvehi3info"}) {
        EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan on %1").arg(QLatin1String(table))))
            << plan.toStdString();
    }

    // The works of 512 vehicles, as a list reads them.
    db::Parameters vehicles;
    for (const QStringList& row :
         db::testing::rowsOf(db, QStringLiteral("SELECT [TVehi-No] FROM TVehiInfo ORDER BY [TVehi-No]"))) {
        if (vehicles.size() < 512) {
            vehicles.append(row[0].toDouble());
        }
    }
    ASSERT_EQ(vehicles.size(), 512);
    const QString works = serverPlanOf(db, server.connectionText(), reminderPreviousWorksSelect(512, true),
                                       vehicles, "AS Vehicle");
    // Searched by the vehicles' numbers, once: no other read of the voucher table.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Index Only Scan using ix_tdenbaseinfo_works on tdenbaseinfo "
                                          "w .*\\n *Index Cond: \\(+\"tdenbase-vehino\" = ANY"))
            .match(works)
            .hasMatch())
        << works.toStdString();
    EXPECT_EQ(works.count(QLatin1String("ix_tdenbaseinfo_works")), 1) << works.toStdString();
    EXPECT_FALSE(works.contains(QLatin1String("Seq Scan on tdenbaseinfo"))) << works.toStdString();

    // A month's inspections: the vehicles due in January found by the month of their due dates.
    const QString month =
        serverPlanOf(db, server.connectionText(),
                     QStringLiteral("SELECT [TVehi-No] FROM [VReferVehi_1_PC-01_7] WHERE ") +
                         reminderDueMonthSearch(false, {1}) +
                         QStringLiteral(" AND ([TUser-No] > 0 AND Month([ShakenMankiBi]) IN (1))"),
                     {}, view);
    EXPECT_TRUE(month.contains(QLatin1String("ix_tvehi3info_duemonth"))) << month.toStdString();
    EXPECT_FALSE(month.contains(QLatin1String("Seq Scan on tvehi3info"))) << month.toStdString();
}

}  // namespace
}  // namespace gv::outside
