// A list reads the whole rows of its vehicles with their previous works apart, the works of many
// vehicles a statement (on a file their due dates from the first read too): every listed vehicle's
// cells hold what the view's columns give it, whichever read its vehicle falls in, on both
// databases.
#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <QStringList>

#include "foundation/cmankicalc.h"
#include "outside/reminder_view.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using gv::db::sql::Target;
using testing::ReminderFixture;

// Vehicles of the test's own, due for inspection next month, of customer 1051 (who takes mail):
// more than one read of works holds.
constexpr int kVehicles = 1300;
constexpr int kFirstVehicle = 800001;
constexpr int kWorkClasses[] = {1, 2, 4, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99};

// Runs the rows as INSERT statements of some hundred rows each.
void insertRows(ReminderFixture& f, const QString& into, const QStringList& rows) {
    for (qsizetype first = 0; first < rows.size(); first += 200) {
        f.ws.execute(into + QStringLiteral(" VALUES ") + rows.mid(first, 200).join(QStringLiteral(", ")));
    }
}

// A voucher's header row: its number, type, vehicle, class, name, mileage, intake and completion
// days and the number it takes back.
QString voucher(int number, int type, int vehicle, int workClass, const QString& name, int km,
                const QString& intake, const QString& done, int reverses = 0) {
    return QStringLiteral("(%1, 0, %2, %3, %4, '%5', %6, '%7', '%8', %9)")
        .arg(number)
        .arg(type)
        .arg(vehicle)
        .arg(workClass)
        .arg(name)
        .arg(km)
        .arg(intake, done)
        .arg(reverses);
}

// A cell as the digest of a list compares it: its text, its value's type and its value as text.
QString cell(const gv::ui::Grid& grid, int row, int col) {
    const QVariant data = grid.data(row, col);
    return grid.text(row, col) + u'|' + QString::fromLatin1(data.metaType().name()) + u'|' +
           gv::vb::cstr(data);
}

class ReminderPreviousWorks : public ::testing::TestWithParam<Target> {};

TEST_P(ReminderPreviousWorks, EveryListedVehicleHoldsTheViewsPreviousWorksWhicheverReadItFallsIn) {
    ReminderFixture f(GetParam());
    const QDate today = QDate::currentDate();
    const QDate from(today.addMonths(1).year(), today.addMonths(1).month(), 1);
    const QDate to = from.addMonths(1).addDays(-1);
    const QString due = from.addDays(14).toString(Qt::ISODate);
    QStringList vehicles;
    QStringList dues;
    QStringList works;
    for (int i = 0; i < kVehicles; ++i) {
        const int vehicle = kFirstVehicle + i;
        vehicles.append(QStringLiteral("(%1, 1051, 1, 0)").arg(vehicle));
        dues.append(QStringLiteral("(%1, 1, 0, '%2')").arg(vehicle).arg(due));
        const int workClass = kWorkClasses[i % std::size(kWorkClasses)];
        const QString day = QDate(2025, 1, 1).addDays(i % 300).toString(Qt::ISODate);
        works.append(voucher(5000000 + 10 * i, 3, vehicle, workClass, QStringLiteral("作業%1").arg(i),
                             1000 + i, day, day));
        if (i % 3 == 0) {
            // An older work of the class, and one of the next class.
            const QString older = QDate(2024, 6, 1).addDays(i % 100).toString(Qt::ISODate);
            works.append(voucher(5000000 + 10 * i + 1, 4, vehicle, workClass, QStringLiteral("旧%1").arg(i),
                                 i, older, older));
            works.append(voucher(5000000 + 10 * i + 2, 3, vehicle,
                                 kWorkClasses[(i + 1) % std::size(kWorkClasses)],
                                 QStringLiteral("次%1").arg(i), 2 * i, older, older));
        }
    }
    // In the last read of works: two checks of class 50 finished on one day, the one numbered last
    // the previous work; a sale of class 7 taken back by a reversal, neither of them one; a work
    // taken in later but finished earlier, not the newest.
    const int sameDay = kFirstVehicle + 1250;
    works.append(voucher(5990001, 4, sameDay, 50, QStringLiteral("あ点検"), 162000,
                         QStringLiteral("2026-03-09"), QStringLiteral("2026-03-10")));
    works.append(voucher(5990002, 3, sameDay, 50, QStringLiteral("ん点検"), 161500,
                         QStringLiteral("2026-03-10"), QStringLiteral("2026-03-10")));
    works.append(voucher(5990003, 3, sameDay, 50, QStringLiteral("い点検"), 163000,
                         QStringLiteral("2026-03-11"), QStringLiteral("2026-03-01")));
    const int reversed = kFirstVehicle + 1260;
    works.append(voucher(5990004, 4, reversed, 7, QStringLiteral("オイル交換"), 90000,
                         QStringLiteral("2026-04-01"), QStringLiteral("2026-04-01")));
    works.append(voucher(5990005, 9, reversed, 7, QStringLiteral("オイル交換"), 90000,
                         QStringLiteral("2026-04-02"), QStringLiteral("2026-04-02"), 5990004));
    insertRows(
        f,
        QStringLiteral("INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Tokuisaki], [TVehi-DM], [TVehi-DlDate])"),
        vehicles);
    insertRows(
        f,
        QStringLiteral(
            "INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], [TVehi3-MankiBi])"),
        dues);
    insertRows(f,
               QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], "
                              "[TDenBase-VehiNo], [TDenBase-JGrpClass], [TDenBase-JGrpNM], [TDenBase-km], "
                              "[TDenBase-IriDT], [TDenBase-DeDT], [TDenBase-AkaDenNo])"),
               works);
    f.makeView();
    FQV2XDP11& s = *f.open();

    // The inspection list's rows as the screen reads them.
    QString conditions = s.MailCondition();
    s.AddMonthFilter(conditions, false, from, to);
    testing::DueDateServices listServices;
    const ReminderListBuild::Services services = listServices.services();
    gv::ui::Grid read;
    QString statement;
    s.ReadDueRows(read, false, conditions, from, to, true, services, nullptr, statement);
    ASSERT_GE(read.Rows() - 1, kVehicles);

    // The same rows read whole from the view, in one statement.
    const int numberCol = read.ColIndex(QStringLiteral("TVehi-No"));
    QStringList numbers;
    for (int row = 1; row < read.Rows(); ++row) {
        numbers.append(read.text(row, numberCol));
    }
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT ") + reminderSelectItems(false).join(u',') + QStringLiteral(" FROM [") +
                gv::outside::reminderViewName(1, listServices.helper.WorkstationName(), 1) + u']' +
                conditions + QStringLiteral(" AND [TVehi-No] IN (") + numbers.join(u',') +
                QStringLiteral(")"),
            s.connection());
    gv::ui::Grid whole;
    gv::suite::clsCCOL().LoadRows(whole, rs);
    ASSERT_EQ(whole.Rows(), read.Rows());
    ASSERT_EQ(whole.Cols(), read.Cols());
    QHash<QString, int> rowOf;
    for (int row = 1; row < whole.Rows(); ++row) {
        rowOf.insert(whole.text(row, numberCol), row);
    }
    for (int col = 0; col < read.Cols(); ++col) {
        const QString key = read.ColKey(col);
        EXPECT_EQ(read.ColDataType(col), whole.ColDataType(col)) << key.toStdString();
        for (int row = 1; row < read.Rows(); ++row) {
            const QString vehicle = read.text(row, numberCol);
            ASSERT_EQ(cell(read, row, col), cell(whole, rowOf.value(vehicle), col))
                << "vehicle " << vehicle.toStdString() << ", " << key.toStdString();
        }
    }
    int worked = 0;
    for (const gv::outside::ReminderWorkColumn& work : gv::outside::reminderWorkColumns()) {
        const int col = read.ColIndex(work.name);
        ASSERT_GE(col, 0) << work.name.toStdString();
        EXPECT_EQ(read.ColDataType(col), whole.ColDataType(col)) << work.name.toStdString();
        for (int row = 1; row < read.Rows(); ++row) {
            const QString vehicle = read.text(row, numberCol);
            ASSERT_EQ(cell(read, row, col), cell(whole, rowOf.value(vehicle), col))
                << "vehicle " << vehicle.toStdString() << ", " << work.name.toStdString();
            worked += read.text(row, col).isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(worked, kVehicles);

    // The cases named above, as the rule names them.
    const auto rowRead = [&](int vehicle) {
        const int rows = read.Rows();
        for (int row = 1; row < rows; ++row) {
            if (read.text(row, numberCol) == QString::number(vehicle)) {
                return row;
            }
        }
        return 0;
    };
    const auto shown = [&](int vehicle, const char* column) {
        return read.text(rowRead(vehicle), read.ColIndex(QString::fromLatin1(column)));
    };
    EXPECT_EQ(shown(sameDay, "Zen50NM"), QStringLiteral("ん点検"));
    EXPECT_EQ(shown(sameDay, "Zen50KM"), QStringLiteral("161500"));
    const int sameDayRow = rowRead(sameDay);
    EXPECT_EQ(gv::vb::cdate(read.data(sameDayRow, read.ColIndex(QStringLiteral("Zen50Bi")))).date(),
              QDate(2026, 3, 10));
    EXPECT_NE(shown(reversed, "Zen07NM"), QStringLiteral("オイル交換"));
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderPreviousWorks, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::reminders
