// 予約済× (F4): the listed vehicles with a live reservation for the coming inspection are marked
// ×, once each, and a failing query keeps the marks made before it.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/db/testing/statement_faults.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::fKey;
using testing::listedRows;
using testing::ReminderFixture;

// The text is what the list shows for the mark, ○ or ×. The column is looked up by its key, so the
// tests do not depend on the column order; row 0 is the heading and vehicles start at row 1.
QString markText(FQV2XDP11& s, int row) {
    return s.vsList()->text(row, s.vsList()->ColIndex(QStringLiteral("TVehi-DM")));
}

QString vehicleOf(FQV2XDP11& s, int row) {
    return s.vsList()->text(row, s.vsList()->ColIndex(QStringLiteral("TVehi-No")));
}

// The inspection list with every vehicle, all marked ○, its period starting 1 May 2027 (令和9年),
// so that reservations count from 17 March 2027 on.
FQV2XDP11& openMarkedList(ReminderFixture& f) {
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));
    f.env.click(s.xCDM(1));
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    f.env.press(fKey(10));
    // The list is built before the period is typed, so these values move only the cut-off that F4
    // works from. 17 March is 45 days before 1 May: 30 days back to 1 April, then 15 more.
    s.xNNkin(0)->setValue(9);
    s.xNNkin(1)->setValue(5);
    s.xNNkin(2)->setValue(1);
    return s;
}

// The chained arg calls fill %1 to %6 in turn, so their order must follow the VALUES list and not
// the parameter list: type comes before vehicle there. The branch is fixed at 1, and a deleted
// value of 0 means a live reservation.
void reserve(ReminderFixture& f, int number, const QString& vehicle, int type, int groupClass, int deleted,
             const QString& when) {
    f.ws.execute(
        QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-VehiNo], "
                       "[TDenBase-BranchCD], [TDenBase-JGrpClass], [TDenBase-DlDate], [TDenBase-YoDT]) "
                       "VALUES (%1, %2, %3, 1, %4, %5, '%6');")
            .arg(number)
            .arg(type)
            .arg(vehicle)
            .arg(groupClass)
            .arg(deleted)
            .arg(when));
}

TEST(ReminderReserved, MarksTheVehiclesReservedForInspectionAfterTheCutOffOnce) {
    ReminderFixture f;
    FQV2XDP11& s = openMarkedList(f);
    const int listed = listedRows(s);
    // Seven cases follow, and each needs a listed row of its own.
    ASSERT_GE(listed, 7);
    // Row by row: the reservation its vehicle gets and whether it is marked × for it.
    const struct {
        // The second case is the plain one that counts; each later case changes one field of it.
        // The first and third fix the boundary: 10:00 on 17 March counts, while midnight at the
        // start of that day does not, so the comparison is strictly later than the cut-off.
        int type, groupClass, deleted;
        QString when;
        bool excluded;
    } cases[] = {
        {2, 1, 0, QStringLiteral("2027-03-17 10:00:00"), true},
        {2, 1, 0, QStringLiteral("2027-04-20 09:00:00"), true},
        {2, 1, 0, QStringLiteral("2027-03-17 00:00:00"), false},
        {2, 1, 0, QStringLiteral("2027-03-16 10:00:00"), false},
        {2, 3, 0, QStringLiteral("2027-04-20 09:00:00"), false},
        {2, 1, 20270301, QStringLiteral("2027-04-20 09:00:00"), false},
        {5, 1, 0, QStringLiteral("2027-04-20 09:00:00"), false},
    };
    // A vehicle listed on two rows would get two cases, and the expected mark of one row would
    // then depend on the reservation of the other.
    QSet<QString> vehicles;
    int number = 900001;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString vehicle = vehicleOf(s, i + 1);
        ASSERT_FALSE(vehicles.contains(vehicle))
            << "the sample lists vehicle " << vehicle.toStdString() << " twice";
        vehicles.insert(vehicle);
        reserve(f, number++, vehicle, cases[i].type, cases[i].groupClass, cases[i].deleted, cases[i].when);
    }
    // A second reservation of the first vehicle counts once.
    reserve(f, number++, vehicleOf(s, 1), 2, 1, 0, QStringLiteral("2027-04-25 09:00:00"));
    const int before = s.xNSum(1)->Value().toInt();

    f.env.press(fKey(4));

    int excluded = 0;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(markText(s, i + 1), cases[i].excluded ? QStringLiteral("×") : QStringLiteral("○")) << i;
        excluded += cases[i].excluded ? 1 : 0;
    }
    // Two vehicles qualify through three reservations, so the count must fall by 2; a count that
    // fell per reservation would fall by 3.
    EXPECT_EQ(s.xNSum(1)->Value().toInt(), before - excluded);
    EXPECT_TRUE(s.Enabled());
    EXPECT_TRUE(f.env.messages().isEmpty());
}

TEST(ReminderReserved, AFailingQueryIsReportedWithItsTextAndKeepsTheMarks) {
    ReminderFixture f;
    FQV2XDP11& s = openMarkedList(f);
    const int before = s.xNSum(1)->Value().toInt();
    // The faults are attached after the list is built, so that statement 1 is the F4 query and not
    // one of the list's own.
    gv::db::testing::StatementFaults faults(s.connection());
    faults.failAt(1);
    f.env.answer(gv::ui::Answer::Ok);
    f.env.press(fKey(4));
    ASSERT_TRUE(faults.failed());
    ASSERT_EQ(f.env.messages().size(), 1);
    EXPECT_TRUE(
        f.env.messages()[0].text.contains(QStringLiteral("SQL:SELECT [TDenBase-No],[TDenBase-VehiNo] ")))
        << f.env.messages()[0].text.toStdString();
    // The count is as it was before the key, and the screen must still take input after the error.
    EXPECT_EQ(s.xNSum(1)->Value().toInt(), before);
    EXPECT_TRUE(s.Enabled());
}

TEST(ReminderReserved, WithoutAListOrAStartDateNothingChanges) {
    ReminderFixture f;
    FQV2XDP11& s = openMarkedList(f);
    reserve(f, 900001, vehicleOf(s, 1), 2, 1, 0, QStringLiteral("2027-04-20 09:00:00"));
    // The reservation is one that would mark row 1 under the full date, so the unchanged ○ comes
    // from the day being 0.
    s.xNNkin(2)->setValue(0);
    f.env.press(fKey(4));
    EXPECT_EQ(markText(s, 1), QStringLiteral("○"));
    EXPECT_TRUE(s.Enabled());
}

}  // namespace
}  // namespace garavio::reminders
