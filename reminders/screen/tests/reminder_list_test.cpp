// The list build on the sample database: the vehicles of the period's months by kind, interval,
// mail filters and theme; a period refused; no record; the abort; a failing list reported; a view
// gone made again, or told when it cannot be.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "outside/reminder_view.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "reminders/reports/reminder_reports.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"
#include "schema/generated_database.h"

namespace garavio::reminders {
namespace {

using namespace Qt::StringLiterals;
using testing::listedRows;
using testing::ReminderFixture;

// The list's data rows: those before the five spare rows that end a finished list.
// The list's rows under the heading, without the five blank rows it ends with.
int rowsBeforeBlankTail(FQV2XDP11& s) {
    return s.vsList()->Rows() - 1 - 5;
}

QSet<int> vehiclesListed(FQV2XDP11& s) {
    QSet<int> vehicles;
    const int col = s.vsList()->ColIndex(QStringLiteral("TVehi-No"));
    for (int row = 1; row <= rowsBeforeBlankTail(s); ++row) {
        vehicles.insert(s.vsList()->text(row, col).toInt());
    }
    return vehicles;
}

// The vehicles the sample database has due next month by the given list's due date, with the
// given mail condition, read from the tables themselves.
QSet<int> dueNextMonth(ReminderFixture& f, int flag, const QString& mail, const QString& extra = {}) {
    QSet<int> vehicles;
    const auto rows = f.ws.rows(
        QStringLiteral(
            "SELECT v.[TVehi-No] FROM TVehiInfo v JOIN TUserInfo u ON u.[TUser-No] = v.[TVehi-Tokuisaki] "
            "JOIN TVehi3Info d ON d.[TVehi3-No] = v.[TVehi-No] AND d.[TVehi3-FLG] = %1 "
            "AND d.[TVehi3-ActiveFLG] = 0 WHERE v.[TVehi-DlDate] = 0 AND u.[TUser-DlDate] = 0 "
            "AND strftime('%m', d.[TVehi3-MankiBi]) = strftime('%m', 'now', 'localtime', "
            "'start of month', '+1 months') %2 %3")
            .arg(flag)
            .arg(mail, extra));
    for (const QStringList& row : rows) {
        vehicles.insert(row[0].toInt());
    }
    return vehicles;
}

void extract(ReminderFixture& f, FQV2XDP11& s) {
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
}

TEST(ReminderList, ExtractsTheVehiclesDueInThePeriodsMonthsByKindIntervalAndMail) {
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    extract(f, s);
    EXPECT_TRUE(s.Enabled());
    const QString bothMails = QStringLiteral("AND u.[TUser-DM] = 1 AND v.[TVehi-DM] = 1");
    const QSet<int> inspection = vehiclesListed(s);
    EXPECT_EQ(inspection, dueNextMonth(f, 1, bothMails));
    // The sample's own due next month; not the vehicle that
    // takes no mail, the customer that takes none, or the vehicle without customer.
    EXPECT_TRUE(inspection.contains(51) && inspection.contains(52) && inspection.contains(53));
    EXPECT_FALSE(inspection.contains(55) || inspection.contains(56));
    EXPECT_EQ(s.vsList()->Cols(), 210);
    EXPECT_EQ(s.ProgressBar1()->Max(), inspection.size());
    EXPECT_EQ(s.ProgressBar1()->Value(), inspection.size());
    EXPECT_FALSE(s.ProgressBar1()->Visible());
    EXPECT_FALSE(s.InfoLabel()->Visible());

    f.env.click(s.xCDM(0));
    extract(f, s);
    EXPECT_EQ(vehiclesListed(s), dueNextMonth(f, 1, {}));
    EXPECT_TRUE(vehiclesListed(s).contains(55));

    // Periodic checks of six months: the six-month vehicles of the months of their cycle, but not
    // vehicle 51, whose check falls in its inspection's month and so is the yearly one.
    f.env.click(s.Sw1(1));
    s.xDrop()->setListIndex(2);
    extract(f, s);
    EXPECT_EQ(s.vsList()->Cols(), 156);
    const int interval = s.vsList()->ColIndex(QStringLiteral("TVehi-TenMonth"));
    ASSERT_GT(rowsBeforeBlankTail(s), 0);
    for (int row = 1; row <= rowsBeforeBlankTail(s); ++row) {
        EXPECT_EQ(s.vsList()->text(row, interval), "6");
    }
    EXPECT_TRUE(vehiclesListed(s).contains(54));
    EXPECT_FALSE(vehiclesListed(s).contains(51));
    // Columns are found by key whatever their case; a key of the other list finds none.
    EXPECT_EQ(s.vsList()->ColIndex(QStringLiteral("TUser-Rank")), 0);
    EXPECT_EQ(s.vsList()->ColIndex(QStringLiteral("HiyoTax")), -1);
}

TEST(ReminderList, AThemeNarrowsTheListAndItsEditorIsMadeOnce) {
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));
    s.xSCombo()->setListIndex(0);  // 品川ナンバー
    extract(f, s);
    const gv::ui::test::TestEnv& env = f.env;
    EXPECT_TRUE(env.messages().isEmpty());
    EXPECT_EQ(vehiclesListed(s), dueNextMonth(f, 1, {}, QStringLiteral("AND v.[TVehi-PlateRiku] = 301")));
    auto* editor = s.themeEditor();
    ASSERT_NE(editor, nullptr);
    extract(f, s);
    EXPECT_EQ(s.themeEditor(), editor);

    // A theme the editor refuses: the header row alone, and no box.
    f.ws.execute(QStringLiteral("UPDATE QVThemeLine SET [QVTheme-Compare] = 'OR' WHERE [QVTheme-No] = 1"));
    extract(f, s);
    EXPECT_EQ(s.vsList()->Rows(), 1);
    EXPECT_TRUE(env.messages().isEmpty());
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), 0);
}

// A period the screen cannot read (a day its era never had, a day 0) or one that ends before it
// starts is refused in a box that names the date; the list of the previous period goes with it,
// so that neither the screen nor the list report, the copy or the mail outputs give it under
// dates it does not cover. The screen comes back half a second later, as after any build.
TEST(ReminderList, APeriodThatIsNoPeriodIsRefusedNamingTheDateAndLeavesNoList) {
    struct EraDate {
        int era;
        int year;
        int month;
        int day;
    };
    struct Case {
        const char* name;
        EraDate from;
        EraDate to;
        QString named;
    };
    const Case cases[] = {
        {"a Heisei day after its end", {2, 31, 5, 1}, {3, 9, 12, 31}, u"平成31年5月1日"_s},
        {"day 0", {3, 9, 1, 1}, {3, 9, 12, 0}, u"令和9年12月0日"_s},
        {"the end before the start", {3, 9, 12, 1}, {3, 9, 1, 1}, u"令和9年1月1日"_s},
    };
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    const auto enter = [&s](int end, const EraDate& date) {
        s.xCDgg(end)->setListIndex(FindItemDataIndex(QString::number(date.era), *s.xCDgg(end)));
        s.xNNkin(end * 3)->setValue(date.year);
        s.xNNkin(end * 3 + 1)->setValue(date.month);
        s.xNNkin(end * 3 + 2)->setValue(date.day);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of a period that is one: 令和9年 (2027) from January to December.
        enter(0, {3, 9, 1, 1});
        enter(1, {3, 9, 12, 31});
        extract(f, s);
        ASSERT_GT(listedRows(s), 0);
        enter(0, c.from);
        enter(1, c.to);
        f.env.clearMessages();
        f.env.answer(gv::ui::Answer::Ok);
        f.env.click(s.xCmdBtn(0));
        EXPECT_FALSE(s.Enabled());
        f.env.advance(500);
        EXPECT_TRUE(s.Enabled());
        EXPECT_EQ(s.Timer1()->Interval(), 0);
        ASSERT_EQ(f.env.messages().size(), 1);
        EXPECT_TRUE(f.env.messages()[0].text.contains(c.named)) << f.env.messages()[0].text.toStdString();
        EXPECT_EQ(s.vsList()->Rows(), 1);
        EXPECT_EQ(s.xNSum(0)->Value().toInt(), 0);
        EXPECT_EQ(s.xNSum(1)->Value().toInt(), 0);
        // Nothing to print or to copy.
        gvsList = nullptr;
        f.env.clearClipboard();
        f.env.click(s.xCmdBtn(1));
        f.env.click(s.xCmdBtn(2));
        EXPECT_EQ(gvsList, nullptr);
        EXPECT_TRUE(f.env.clipboardText().isEmpty());
    }
    // One day is a period.
    enter(0, {3, 9, 1, 20});
    enter(1, {3, 9, 1, 20});
    f.env.clearMessages();
    extract(f, s);
    EXPECT_TRUE(f.env.messages().isEmpty());
    EXPECT_GT(s.vsList()->Rows(), 1);
}

// The list report heads its pages with the period in the fields: a period changed after the
// rows were extracted is not printed over them, and the rows and their marks stay.
TEST(ReminderList, AListIsNotPrintedUnderAPeriodItWasNotExtractedFor) {
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    const auto enterEnd = [&s](int year, int month, int day) {
        s.xNNkin(3)->setValue(year);
        s.xNNkin(4)->setValue(month);
        s.xNNkin(5)->setValue(day);
    };
    s.xCDgg(0)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *s.xCDgg(0)));
    s.xCDgg(1)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *s.xCDgg(1)));
    s.xNNkin(0)->setValue(9);
    s.xNNkin(1)->setValue(1);
    s.xNNkin(2)->setValue(1);
    enterEnd(9, 12, 31);
    extract(f, s);
    const int rows = listedRows(s);
    ASSERT_GT(rows, 0);

    enterEnd(9, 1, 31);
    f.env.clearMessages();
    f.env.answer(gv::ui::Answer::Ok);
    gvsList = nullptr;
    f.env.click(s.xCmdBtn(1));
    EXPECT_EQ(gvsList, nullptr);
    ASSERT_EQ(f.env.messages().size(), 1);
    EXPECT_TRUE(f.env.messages()[0].text.contains(u"抽出し直して"_s))
        << f.env.messages()[0].text.toStdString();
    EXPECT_EQ(listedRows(s), rows);

    // The period it was extracted for prints.
    enterEnd(9, 12, 31);
    f.env.clearMessages();
    f.env.click(s.xCmdBtn(1));
    EXPECT_TRUE(f.env.messages().isEmpty());
    EXPECT_EQ(gvsList, s.vsList());
}

TEST(ReminderList, NoRecordLeavesTheHeaderAloneAndTheCountsAt0) {
    ReminderFixture f;
    f.makeView();
    f.ws.execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-MankiBi] = NULL"));
    FQV2XDP11& s = *f.open();
    s.xNSum(0)->setValue(4);
    extract(f, s);
    EXPECT_EQ(s.vsList()->Rows(), 1 + 5);
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), 0);
    EXPECT_EQ(s.xNSum(1)->Value().toInt(), 0);
    EXPECT_EQ(s.ProgressBar1()->Value(), 0);
    EXPECT_TRUE(f.env.messages().isEmpty());
}

// Each move of the bar repaints it at once and each change of the counts at the next events: a
// long build moves them at a pace a person can see, not for every row, and leaves them full.
TEST(ReminderList, TheBarFollowsTheRowsAtAPersonsPace) {
    ReminderFixture f;
    f.makeView();
    f.ws.execute(
        QStringLiteral("UPDATE TVehi3Info SET [TVehi3-MankiBi] = date('now', 'localtime', "
                       "'start of month', '+1 months') WHERE [TVehi3-FLG] = 1"));
    FQV2XDP11& s = *f.open();
    // Every row takes 20 ms (its weight tax decided in that time); the bar's value is read at
    // each.
    int rows = 0;
    QList<double> values;
    QList<int> counts;
    s.setSpecialMeasure([&](const JyuryozeiTokureiInput&, gv::db::Connection*) {
        ++rows;
        if (values.isEmpty() || values.last() != s.ProgressBar1()->Value()) {
            values.append(s.ProgressBar1()->Value());
        }
        if (counts.isEmpty() || counts.last() != s.xNSum(0)->Value().toInt()) {
            counts.append(s.xNSum(0)->Value().toInt());
        }
        f.env.advance(20);
        return std::array<std::int32_t, 2>{0, 0};
    });
    extract(f, s);
    ASSERT_GE(rows, 12);
    EXPECT_EQ(s.ProgressBar1()->Value(), s.ProgressBar1()->Max());
    // About once every other row, from 0, never back.
    EXPECT_LE(values.size(), rows / 2 + 2);
    EXPECT_GE(values.size(), rows / 2 - 1);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // The count of rows listed follows with it and ends at the rows listed.
    EXPECT_LE(counts.size(), rows / 2 + 2);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), listedRows(s));
}

TEST(ReminderList, CtrlSWhileTheListIsBuiltStopsItAndEmptiesItsCells) {
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    // The person presses Ctrl+S once the build lets events run in its row loop.
    int runs = 0;
    std::function<void()> later = [&] {
        if (++runs < 5) {
            f.env.whenEventsRun(later);
        } else {
            f.env.press('S', gv::ui::CtrlKey);
        }
    };
    f.env.whenEventsRun(later);
    extract(f, s);
    const int rows = s.vsList()->Rows();
    EXPECT_GT(rows, 2);
    EXPECT_LT(s.ProgressBar1()->Value(), s.ProgressBar1()->Max());
    EXPECT_EQ(s.Tag(), "");
    for (int row = 1; row < rows; ++row) {
        for (int col = 1; col < s.vsList()->Cols(); ++col) {
            ASSERT_EQ(s.vsList()->text(row, col), "") << row << "," << col;
        }
    }
    // The rank cells of the loaded rows keep what they hold.
    EXPECT_NE(s.vsList()->text(1, 0), "");
    // The next list runs whole.
    extract(f, s);
    EXPECT_EQ(s.ProgressBar1()->Value(), s.ProgressBar1()->Max());
}

// A list whose statement fails (a name list its view reads was taken away: the due dates are read
// without the name lists, the whole rows fail) is reported with the statement and the steps the
// build went through.
TEST(ReminderList, AFailingListIsReportedWithTheStatementAndTheSteps) {
    ReminderFixture f;
    f.makeView();
    f.ws.execute(u"DROP TABLE TRikuInfo"_s);
    FQV2XDP11& s = *f.open();
    const QString log = gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
    QFile::remove(log);
    f.env.answer(gv::ui::Answer::Ok);
    extract(f, s);
    ASSERT_EQ(f.env.messages().size(), 1);
    const QString text = f.env.messages()[0].text;
    // The box shows the statement's beginning; the log holds it whole.
    EXPECT_TRUE(text.contains(QStringLiteral("SQL:SELECT [TUser-RANK],[TUser-RANKNM]")))
        << text.toStdString();
    EXPECT_TRUE(s.InfoLabel()->Visible());
    EXPECT_EQ(s.vsList()->Rows(), 1);
    EXPECT_TRUE(s.Enabled());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = gv::sjis::decode(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("AND [TVehi-DM]=1 AND Month([ShakenMankiBi]) IN(")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("100→101→200→300→350→400→500→600→700")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("FQV2XDP11"))) << written.toStdString();
    // The build registers without parameters, so its call line shows none.
    EXPECT_TRUE(written.contains(QStringLiteral("GetList()"))) << written.toStdString();
}

// The screen's view is gone since it opened (an upgrade of the server's tables drops the views
// over a column it retypes): 抽出 makes it again and lists, on either database.
class ReminderViewGone : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(ReminderViewGone, ExtractionMakesTheViewAgainAndLists) {
    ReminderFixture f(GetParam());
    FQV2XDP11& s = f.openWithList();
    const int listed = listedRows(s);
    ASSERT_GT(listed, 0);
    const QString view = gv::outside::reminderViewName(1, gv::suite::SysHelper().WorkstationName(), 1);
    if (GetParam() == gv::db::sql::Target::Server) {
        f.ws.db().executeNative(u"DROP VIEW %1 CASCADE"_s.arg(gv::db::sql::serverName(view)));
    } else {
        f.ws.execute(u"DROP VIEW [%1]"_s.arg(view));
    }
    ASSERT_FALSE(f.ws.db().hasTable(view));
    extract(f, s);
    EXPECT_TRUE(f.env.messages().isEmpty()) << f.env.messages().value(0).text.toStdString();
    EXPECT_EQ(listedRows(s), listed);
    EXPECT_TRUE(f.ws.db().hasTable(view));
}

// A vehicle another program wrote with an amount beyond the money type: 抽出 names it in a clear
// message and lists every other vehicle, on either database.
class ReminderAmountBeyondMoney : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(ReminderAmountBeyondMoney, TheVehicleIsNamedAndTheRestListed) {
    ReminderFixture f(GetParam());
    FQV2XDP11& s = f.openWithList();
    const int listed = listedRows(s);
    ASSERT_GT(listed, 1);
    const QSet<int> before = vehiclesListed(s);
    const int broken = s.vsList()->text(1, s.vsList()->ColIndex(u"TVehi-No"_s)).toInt();
    // Written past the suite's own check on amounts, as another program writes.
    if (GetParam() == gv::db::sql::Target::Server) {
        f.ws.db().executeNative(u"UPDATE %1 SET %2=999999999999999 WHERE %3=%4"_s.arg(
            gv::db::sql::serverName(u"TVehiInfo"_s), gv::db::sql::serverName(u"TVehi-Jibaiseki"_s),
            gv::db::sql::serverName(u"TVehi-No"_s), QString::number(broken)));
    } else {
        f.ws.execute(
            u"UPDATE TVehiInfo SET [TVehi-Jibaiseki]=999999999999999 WHERE [TVehi-No]=%1"_s.arg(broken));
    }
    f.env.clearMessages();
    f.env.answer(gv::ui::Answer::Ok);
    extract(f, s);
    ASSERT_EQ(f.env.messages().size(), 1);
    const QString told = f.env.messages()[0].text;
    EXPECT_TRUE(told.contains(u"車両 No.%1"_s.arg(broken))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"TVehi-Jibaiseki"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"SQL"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"実行時エラー"_s)) << told.toStdString();
    QSet<int> expected = before;
    expected.remove(broken);
    EXPECT_EQ(vehiclesListed(s), expected);
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderAmountBeyondMoney,
                         ::testing::ValuesIn(gv::db::testing::kTargets), gv::db::testing::TargetCaseName());

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderViewGone, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A view gone that cannot be made again (a table it reads is missing) is told in Japanese,
// naming the view; the database's words and the statement go to the error log alone.
TEST(ReminderList, AViewGoneThatCannotBeMadeAgainIsToldWithTheDetailInTheLog) {
    ReminderFixture f;
    f.ws.execute(u"DROP TABLE TRikuInfo"_s);
    FQV2XDP11& s = *f.open();
    const QString log = gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
    QFile::remove(log);
    f.env.answer(gv::ui::Answer::Ok);
    extract(f, s);
    ASSERT_EQ(f.env.messages().size(), 1);
    const QString text = f.env.messages()[0].text;
    const QString view = gv::outside::reminderViewName(1, gv::suite::SysHelper().WorkstationName(), 1);
    EXPECT_TRUE(text.contains(u"車検・点検案内のビュー "_s + view)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Error.log"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"SQL"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"TRikuInfo"_s, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(s.vsList()->Rows(), 1);
    EXPECT_TRUE(s.Enabled());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = gv::sjis::decode(file.readAll());
    EXPECT_TRUE(written.contains(view)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"TRikuInfo"_s, Qt::CaseInsensitive)) << written.toStdString();
    EXPECT_TRUE(written.contains(u"SQL:"_s)) << written.toStdString();
}

}  // namespace
}  // namespace garavio::reminders

namespace garavio::reminders {
namespace {

// A period ending on January's 31st whose month is then made February ends on February's last
// day, and the list is built through it: 令和9/1/1～令和9/2/28, not a 2/31 that is no date.
TEST(ReminderList, APeriodsEndMovedToFebruaryIsCutToItsLastDayAndListed) {
    gv::PinnedClock today(QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
    ReminderFixture f;
    f.ws.execute(QStringLiteral(
        "UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2027-01-10 00:00:00' WHERE [TVehi3-No] = 52 AND "
        "[TVehi3-FLG] = 1;"
        "UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2027-02-28 00:00:00' WHERE [TVehi3-No] = 51 AND "
        "[TVehi3-FLG] = 1;"
        "UPDATE TVehi3Info SET [TVehi3-MankiBi] = '2027-03-01 00:00:00' WHERE [TVehi3-No] = 53 AND "
        "[TVehi3-FLG] = 1"));
    f.makeView();
    FQV2XDP11& s = *f.open();
    // The proposed period is December 2026; it is made January 2027, then its end's month February.
    s.xNNkin(0)->setValue(9);
    s.xNNkin(1)->setValue(1);
    s.xNNkin(2)->setValue(1);
    s.xNNkin(3)->setValue(9);
    s.xNNkin(4)->setValue(1);
    s.xNNkin(5)->setValue(31);
    ASSERT_EQ(s.xCDgg(1)->ItemData(s.xCDgg(1)->ListIndex()), 3);  // 令和
    s.xNNkin(4)->setValue(2);
    EXPECT_EQ(s.xNNkin(5)->Value().toInt(), 28);
    EXPECT_EQ(s.xNNkin(5)->MaxValue(), 28);
    extract(f, s);
    const QSet<int> listed = vehiclesListed(s);
    EXPECT_TRUE(listed.contains(52)) << "due in January";
    EXPECT_TRUE(listed.contains(51)) << "due on the period's last day";
    EXPECT_FALSE(listed.contains(53)) << "due after the period";
    const int sortCol = s.vsList()->ColIndex(QStringLiteral("SortManki"));
    for (int row = 1; row <= rowsBeforeBlankTail(s); ++row) {
        const QDate due = QDate::fromString(s.vsList()->text(row, sortCol), QStringLiteral("yyyy/MM/dd"));
        EXPECT_TRUE(due >= QDate(2027, 1, 1) && due <= QDate(2027, 2, 28)) << row;
    }
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), rowsBeforeBlankTail(s));
}

// The period's end typed as a person types it, part by part: its month selected (End, Shift+Home)
// and 0 2 typed moves on to the day, and 2 8 there give February's 28th with nothing refused. A full
// day selected whole, by Shift+Home or by Ctrl+A with the caret at its end, takes the digits typed
// over it.
TEST(ReminderList, ThePeriodIsTypedPartByPartAndAFullPartSelectedIsTypedOver) {
    gv::PinnedClock today(QDateTime(QDate(2026, 11, 20), QTime(9, 0)));
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    s.xNNkin(3)->setValue(9);
    s.xNNkin(4)->setValue(1);
    s.xNNkin(5)->setValue(31);
    f.env.clearMessages();
    s.xNNkin(4)->SetFocus();
    f.env.press(gv::ui::VkEnd);
    f.env.press(gv::ui::VkHome, gv::ui::ShiftKey);
    f.env.type(QStringLiteral("02"));
    EXPECT_EQ(s.ActiveControl(), s.xNNkin(5));
    f.env.type(QStringLiteral("28"));
    EXPECT_EQ(f.env.messageTexts(), QStringList());
    EXPECT_EQ(QStringLiteral("%1/%2").arg(s.xNNkin(4)->Value().toInt()).arg(s.xNNkin(5)->Value().toInt()),
              QStringLiteral("2/28"));
    for (const bool byCtrlA : {false, true}) {
        SCOPED_TRACE(byCtrlA ? "Ctrl+A" : "Shift+Home");
        s.xNNkin(5)->SetFocus();
        f.env.press(gv::ui::VkEnd);
        if (byCtrlA) {
            f.env.keyToWindow(s.xNNkin(5), Qt::Key_A, Qt::ControlModifier);
        } else {
            f.env.press(gv::ui::VkHome, gv::ui::ShiftKey);
        }
        f.env.type(byCtrlA ? QStringLiteral("14") : QStringLiteral("15"));
        EXPECT_EQ(s.xNNkin(5)->Value().toInt(), byCtrlA ? 14 : 15);
        EXPECT_EQ(f.env.messageTexts(), QStringList());
    }
}

// More rows than the 32,767 a 16-bit row index can reach, of the vehicles due in a year (of the
// sample's 22 vehicles and the generated ones): every row is loaded and visited, the last one
// included.
TEST(ReminderList, ALongListIsLoadedAndVisitedWhole) {
    gv::PinnedClock today(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    ReminderFixture f;
    gv::schema::generateSuiteRows(f.ws.db(), 41000, gv::schema::kGeneratedSeed);
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));
    f.env.click(s.xCDM(1));
    f.env.click(s.Sw1(1));
    // Twelve months from the proposed start: every month of the year.
    s.xNNkin(3)->setValue(s.xNNkin(0)->Value().toInt() + 1);
    s.xNNkin(4)->setValue(s.xNNkin(1)->Value().toInt());
    s.xNNkin(5)->setValue(1);
    s.xCDgg(1)->setListIndex(s.xCDgg(0)->ListIndex());
    extract(f, s);
    EXPECT_TRUE(f.env.messages().isEmpty());
    ASSERT_GT(s.ProgressBar1()->Max(), 32767);
    EXPECT_EQ(s.ProgressBar1()->Value(), s.ProgressBar1()->Max());

    // A visited row that stays in the period carries its sort date; one never visited has none.
    gv::ui::Grid& list = *s.vsList();
    const int spareRows = 5;
    const int listed = list.Rows() - 1 - spareRows;
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), listed);
    const int sortCol = list.ColIndex(QStringLiteral("SortManki"));
    for (int row = 1; row <= listed; ++row) {
        const QDate due = QDate::fromString(list.text(row, sortCol), QStringLiteral("yyyy/MM/dd"));
        ASSERT_TRUE(due >= QDate(2027, 1, 1) && due <= QDate(2028, 1, 1)) << row;
    }
    EXPECT_EQ(list.text(listed, sortCol), "2027/12/31");
    EXPECT_EQ(list.text(listed, list.ColIndex(QStringLiteral("TenkenMankiBi"))), "R09/12/31");
    EXPECT_EQ(list.text(listed, list.ColIndex(QStringLiteral("UserNM"))), "生成 顧客9253");
    EXPECT_EQ(list.text(listed, list.ColIndex(QStringLiteral("TVehi-PlateRikuNM"))), "練馬    349そ1133");
    EXPECT_EQ(list.text(listed + 1, sortCol), "");
}

}  // namespace
}  // namespace garavio::reminders

namespace garavio::reminders {
namespace {

// The inspection list's columns as loaded: found by key, the sort date typed as a date.
TEST(ReminderList, TheInspectionListsColumnsAreFoundByKey) {
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    extract(f, s);
    gv::ui::Grid& list = *s.vsList();
    ASSERT_GT(list.Rows(), 1);
    EXPECT_EQ(list.Cols(), 210);
    EXPECT_EQ(list.ColIndex(QStringLiteral("TenkenMankiBi")), -1);
    EXPECT_EQ(list.ColIndex(QStringLiteral("tuser-rank")), 0);
    EXPECT_EQ(list.ColDataType(list.ColIndex(QStringLiteral("SortManki"))), gv::ColType::Date);
    EXPECT_EQ(list.ColKey(list.Cols() - 1), "JryouKGNM");
}

}  // namespace
}  // namespace garavio::reminders

namespace garavio::reminders {
namespace {

QStringList shownColumns(const gv::ui::Grid& list) {
    QStringList keys;
    for (int col = 0; col < list.Cols(); ++col) {
        if (!list.ColHidden(col)) {
            keys.append(list.ColKey(col));
        }
    }
    return keys;
}

QString title(const gv::ui::Grid& list, const QString& key) {
    return list.text(0, list.ColIndex(key));
}

// Only the layout's columns show; titles come from TGuide's list 0 (the sample's), the layout's
// captions and, for a column still untitled, QVClipLayout.ini of the list's section.
TEST(ReminderList, TheLayoutShowsItsColumnsUnderTitlesFromTheGuideTheLayoutAndTheFile) {
    ReminderFixture f;
    f.makeView();
    const QString iniPath = gv::InstallRoot::programsDir() + QStringLiteral("/QVClipLayout.ini");
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(gv::sjis::encode(
        QStringLiteral("[QV2XDP11_SLIST]\r\nTVehi-ShameiNM=メーカー\r\nTUser-TEL2=ファイル\r\n"
                       "[QV2XDP11_TLIST]\r\nTVehi-ShameiNM=点検メーカー\r\n")));
    ini.close();
    FQV2XDP11& s = *f.open();
    extract(f, s);
    ASSERT_TRUE(f.env.messages().isEmpty());
    const gv::ui::Grid& list = *s.vsList();
    EXPECT_EQ(shownColumns(list),
              QStringList({"TUser-RANK", "TVehi-DM", "ShakenMankiBi", "UserNM", "TUser-Kana",
                           "TVehi-PlateRikuNM", "TVehi-KatasikiNM", "TVehi-AishouNM", "SHODO", "TUser-TEL1",
                           "TUser-TEL2", "TUser-TEL3", "UserJusho"}));
    EXPECT_EQ(list.ColAlignment(0), gv::Align::Center);
    EXPECT_EQ(title(list, "TUser-RANK"), "ランク");
    EXPECT_EQ(title(list, "SHODO"), "初度年");
    EXPECT_EQ(title(list, "ShakenMankiBi"), "満期日");
    EXPECT_EQ(title(list, "TUser-TEL2"), "携帯電話");
    EXPECT_EQ(title(list, "TVehi-ShataiNo"), "車台番号");  // hidden, titled all the same
    EXPECT_EQ(title(list, "TVehi-ShameiNM"), "メーカー");  // of no length in TGuide: the file's
    EXPECT_EQ(title(list, "TUser-Post"), "郵便番号");      // deleted, titles all the same
    EXPECT_EQ(title(list, "TUser-Tanto1NM"), "担当者");    // twice: the first row
    EXPECT_EQ(title(list, "Zen50NM"), "鈑金塗装");
    EXPECT_EQ(title(list, "Zen01NM"), "車検");
    EXPECT_EQ(title(list, "Zen07NM"), "オイル交換");
    EXPECT_EQ(title(list, "Zen99NM"), "");  // a deleted kind
    EXPECT_EQ(title(list, "Zen03NM"), "");
    EXPECT_EQ(title(list, "Zen02Bi"), "");
    EXPECT_EQ(title(list, "TVehi-No"), "");

    f.env.click(s.Sw1(1));
    extract(f, s);
    EXPECT_EQ(shownColumns(list).size(), 14);
    EXPECT_EQ(title(list, "TVehi-TenMonth"), "点検");
    EXPECT_EQ(title(list, "TVehi-ShameiNM"), "点検メーカー");

    // Without the file nothing fills an untitled column.
    QFile::remove(iniPath);
    extract(f, s);
    EXPECT_EQ(title(list, "TVehi-ShameiNM"), "");
}

// A failing title statement is reported with that statement.
TEST(ReminderList, AFailingTitleStatementIsQuotedInTheReport) {
    ReminderFixture f;
    f.makeView();
    f.ws.execute(QStringLiteral("ALTER TABLE TGuide RENAME COLUMN [TGuide-DlUser] TO [TGuide-Other]"));
    FQV2XDP11& s = *f.open();
    f.env.answer(gv::ui::Answer::Ok);
    extract(f, s);
    ASSERT_EQ(f.env.messages().size(), 1);
    EXPECT_TRUE(f.env.messages()[0].text.contains(
        QStringLiteral("SQL:SELECT [TGuide-Code], [TGuide-Title], [TGuide-DlUser] From TGuide WHERE "
                       "[TGuide-TitleLen] <> 0 AND "
                       "[TGuide-TitleNo] = 0")))
        << f.env.messages()[0].text.toStdString();
    EXPECT_TRUE(s.Enabled());
}

}  // namespace
}  // namespace garavio::reminders
