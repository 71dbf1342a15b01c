// A list is chosen by the month of each vehicle's current due date. On a server the screen names
// the vehicles due in its months through the index of the due months first: the vehicles chosen
// are the ones the view's own due dates choose, for month ends, a leap day, no date, the date zero,
// a month of another year, two current dates and a superseded one, on both databases.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <QStringList>

#include "outside/reminder_view.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/tests/reminder_fixture.h"

#include "foundation/cmankicalc.h"

namespace garavio::reminders {
namespace {

using gv::db::sql::Target;
using testing::ReminderFixture;

constexpr int kInspectionKind = 1;
constexpr int kCheckKind = 3;

// The due rows of the test's vehicles: number, kind, current (0) or superseded (1), date (nullptr
// for none).
struct DueMonthRow {
    int vehicle;
    int kind;
    int active;
    const char* date;
};

// Each date stands for both kinds unless a row names its kind.
constexpr struct {
    int vehicle;
    const char* date;
} kBothKindsDue[] = {
    {880001, "2027-01-31 00:00:00"},  // a month's last day
    {880002, "2028-02-29 00:00:00"},  // a leap day
    {880003, nullptr},                // a due row without a date
    {880004, "1899-12-30 00:00:00"},  // the date zero
    {880005, "2031-01-15 00:00:00"},  // a month asked, of another year
    {880006, "2027-04-30 00:00:00"},
    {880010, "2027-12-31 23:59:59"},  // the year's last moment
};
constexpr DueMonthRow kOwnDueRows[] = {
    // Two current dates: the latest decides, and the other month is not the vehicle's.
    {880007, kInspectionKind, 0, "2026-11-15 00:00:00"},
    {880007, kInspectionKind, 0, "2027-01-10 00:00:00"},
    {880007, kCheckKind, 0, "2026-11-15 00:00:00"},
    {880007, kCheckKind, 0, "2027-01-10 00:00:00"},
    {880008, kInspectionKind, 0, "2027-01-10 00:00:00"},
    {880008, kInspectionKind, 0, "2027-03-01 00:00:00"},
    {880008, kCheckKind, 0, "2027-01-10 00:00:00"},
    {880008, kCheckKind, 0, "2027-03-01 00:00:00"},
    // A superseded date in January, the current one in May.
    {880009, kInspectionKind, 1, "2027-01-20 00:00:00"},
    {880009, kInspectionKind, 0, "2027-05-20 00:00:00"},
    {880009, kCheckKind, 1, "2027-01-20 00:00:00"},
    {880009, kCheckKind, 0, "2027-05-20 00:00:00"},
    // The inspection in January, the check in June.
    {880012, kInspectionKind, 0, "2027-01-05 00:00:00"},
    {880012, kCheckKind, 0, "2027-06-05 00:00:00"},
};
// 880011 has no due row at all.
constexpr int kDueMonthVehicles[] = {880001, 880002, 880003, 880004, 880005, 880006,
                                     880007, 880008, 880009, 880010, 880011, 880012};

void insertAwkwardDueDates(ReminderFixture& f) {
    QStringList vehicles;
    for (int vehicle : kDueMonthVehicles) {
        vehicles.append(QStringLiteral("(%1, 1051, 1, 0)").arg(vehicle));
    }
    f.ws.execute(
        QStringLiteral(
            "INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Tokuisaki], [TVehi-DM], [TVehi-DlDate]) VALUES ") +
        vehicles.join(u','));
    QStringList dues;
    const auto add = [&dues](int vehicle, int kind, int active, const char* date) {
        dues.append(QStringLiteral("(%1, %2, %3, %4)")
                        .arg(vehicle)
                        .arg(kind)
                        .arg(active)
                        .arg(date == nullptr ? QStringLiteral("NULL")
                                             : QStringLiteral("'%1'").arg(QLatin1String(date))));
    };
    for (const auto& row : kBothKindsDue) {
        add(row.vehicle, kInspectionKind, 0, row.date);
        add(row.vehicle, kCheckKind, 0, row.date);
    }
    for (const DueMonthRow& row : kOwnDueRows) {
        add(row.vehicle, row.kind, row.active, row.date);
    }
    f.ws.execute(QStringLiteral("INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], "
                                "[TVehi3-MankiBi]) VALUES ") +
                 dues.join(u','));
}

QSet<QString> vehicleNumbersOf(ReminderFixture& f, const QString& sql) {
    QSet<QString> vehicles;
    for (const QStringList& row : f.ws.rows(sql)) {
        vehicles.insert(row[0]);
    }
    return vehicles;
}

QSet<QString> testVehiclesOf(const QSet<QString>& vehicles) {
    QSet<QString> own;
    for (int vehicle : kDueMonthVehicles) {
        if (vehicles.contains(QString::number(vehicle))) {
            own.insert(QString::number(vehicle));
        }
    }
    return own;
}

QSet<QString> vehicleSet(std::initializer_list<int> vehicles) {
    QSet<QString> set;
    for (int vehicle : vehicles) {
        set.insert(QString::number(vehicle));
    }
    return set;
}

class ReminderDueMonths : public ::testing::TestWithParam<Target> {};

TEST_P(ReminderDueMonths, TheSearchOfTheDueMonthsChoosesTheVehiclesTheViewsDueDatesChoose) {
    ReminderFixture f(GetParam());
    insertAwkwardDueDates(f);
    f.makeView();
    const QString view = QStringLiteral(" FROM [") +
                         gv::outside::reminderViewName(1, gv::suite::SysHelper().WorkstationName(), 1) +
                         QStringLiteral("] WHERE ");
    const QList<QList<int>> monthSets = {{1}, {2}, {3}, {5}, {6}, {12}, {1, 4, 7, 10}, {2, 3}, {6, 12}};
    for (const bool checks : {false, true}) {
        const QString due = checks ? QStringLiteral("[TenkenMankiBi]") : QStringLiteral("[ShakenMankiBi]");
        for (const QList<int>& months : monthSets) {
            QStringList named;
            for (int month : months) {
                named.append(QString::number(month));
            }
            const QString condition =
                QStringLiteral("[TUser-No]>0 AND Month(%1) IN(%2)").arg(due, named.join(u','));
            const QString search = gv::outside::reminderDueMonthSearch(checks, months);
            ASSERT_FALSE(search.isEmpty());
            const QSet<QString> chosen =
                vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view + condition);
            const QSet<QString> searched =
                vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view + search +
                                        QStringLiteral(" AND (") + condition + u')');
            EXPECT_EQ(searched, chosen)
                << (checks ? "check " : "inspection ") << named.join(u',').toStdString();
        }
    }
    // The view's own choice, as the cases above name it.
    const auto own = [&](bool checks, const QList<int>& months) {
        return testVehiclesOf(vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view +
                                                      gv::outside::reminderDueMonthSearch(checks, months)));
    };
    // The search alone: every vehicle with a current date in the months, of its kind alone.
    EXPECT_EQ(own(false, {1}), vehicleSet({880001, 880005, 880007, 880008, 880012}));
    EXPECT_EQ(own(true, {1}), vehicleSet({880001, 880005, 880007, 880008}));
    EXPECT_EQ(testVehiclesOf(vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view +
                                                     QStringLiteral("Month([ShakenMankiBi]) IN(1)"))),
              vehicleSet({880001, 880005, 880007, 880012}));
    EXPECT_EQ(testVehiclesOf(vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view +
                                                     QStringLiteral("Month([TenkenMankiBi]) IN(2)"))),
              vehicleSet({880002}));
    EXPECT_EQ(testVehiclesOf(vehicleNumbersOf(f, QStringLiteral("SELECT [TVehi-No]") + view +
                                                     QStringLiteral("Month([TenkenMankiBi]) IN(12)"))),
              vehicleSet({880004, 880010}));
    // All twelve months or none: no search, which would choose nearly every vehicle.
    EXPECT_TRUE(gv::outside::reminderDueMonthSearch(true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).isEmpty());
    EXPECT_TRUE(gv::outside::reminderDueMonthSearch(false, {}).isEmpty());
}

// The screen's read of a month's periodic checks and a month's inspections lists the vehicles the
// view's due dates give it, the server's search of the due months among the conditions.
TEST_P(ReminderDueMonths, AMonthsListHoldsTheVehiclesItsPeriodGivesThem) {
    ReminderFixture f(GetParam());
    insertAwkwardDueDates(f);
    f.makeView();
    FQV2XDP11& s = *f.open();
    testing::DueDateServices listServices;
    const ReminderListBuild::Services services = listServices.services();
    const QDate from(2027, 1, 1);
    const QDate to(2027, 1, 31);
    const auto listed = [&](bool checks) {
        QString conditions = s.MailCondition();
        s.AddMonthFilter(conditions, checks, from, to);
        gv::ui::Grid read;
        QString statement;
        s.ReadDueRows(read, checks, conditions, from, to, false, services, nullptr, statement);
        QSet<QString> vehicles;
        const int numberCol = read.ColIndex(QStringLiteral("TVehi-No"));
        for (int row = 1; row < read.Rows(); ++row) {
            vehicles.insert(read.text(row, numberCol));
        }
        return testVehiclesOf(vehicles);
    };
    EXPECT_EQ(listed(false), vehicleSet({880001, 880007, 880012}));
    // The check's cycle of three months from January reads April's date too; the period keeps
    // January's.
    EXPECT_EQ(listed(true), vehicleSet({880001, 880007}));
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderDueMonths, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::reminders
