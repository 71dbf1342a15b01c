// The row steps of the list build on rows of their own: due dates and the period, the check
// list's interval rules, and the finished list's order and merging.
#include <gtest/gtest.h>

#include <QDate>

#include <optional>

#include "foundation/cmankicalc.h"
#include "foundation/form_values.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "reminders/screen/fqv2xdp11_rows.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::date;

// A one-row list with the columns the due date reads.
struct DueRow {
    // Row 0 is the heading, row 1 the row under test.
    gv::RowTable list{2, 0};
    DueRow() {
        const QStringList keys = {QStringLiteral("ShakenMankiBi"), QStringLiteral("TenkenMankiBi"),
                                  QStringLiteral("TVehi-YukoNen"), QStringLiteral("TVehi-1stYukoNen"),
                                  QStringLiteral("SHODO"),         QStringLiteral("TVehi-TenMonth"),
                                  QStringLiteral("SortManki")};
        list.setCols(int(keys.size()));
        for (int c = 0; c < keys.size(); ++c) {
            list.setColKey(c, keys[c]);
        }
    }
    // Both sides of the cell are filled, because a step may read either the text or the data.
    void set(const QString& key, const QVariant& value) {
        const int col = list.ColIndex(key);
        list.setData(1, col, value);
        list.setText(1, col, gv::vb::cstr(value));
    }
    QVariant data(const QString& key) const { return list.data(1, list.ColIndex(key)); }
    QString text(const QString& key) const { return list.text(1, list.ColIndex(key)); }
};

// One row and period with the outcome expected of them. The inspection cases stop at kept and
// leave the remaining fields at their defaults. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct DueCase {
    const char* name;
    bool checkList;
    QVariant expiry;
    int validity;
    QDate from, to;
    bool rollForward;
    QVariant due;  // the recomputed due date
    // Whether the row passes the period test at the end, which in the check list comes after the
    // interval rules.
    bool kept;
    // Check list only.
    int firstValidity = 0;
    int shodo = 0;
    int months = 0;
    // 999 takes every interval; 12 or 6 asks for checks of that many months.
    int chosen = 999;
    int monthsAfter = 0;  // TVehi-TenMonth after the interval rules
};

// In the check list an expiry of 15 March 2027 gives a yearly check on 15 March 2026 and, at six
// months, another on 15 September 2026. A period in March finds the first and changes the row's
// interval from 6 to 12; a period in September finds the second and leaves 6. For October 2026 no
// check is left before the expiry, so the September date comes back and falls outside the period.
class DueDates : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueDates, AreRecomputedFromThePeriodsStartAndKeptInsideThePeriod) {
    const DueCase& c = GetParam();
    DueRow row;
    row.set(QStringLiteral("ShakenMankiBi"), c.expiry);
    row.set(QStringLiteral("TVehi-YukoNen"), c.validity);
    row.set(QStringLiteral("TVehi-1stYukoNen"), c.firstValidity);
    row.set(QStringLiteral("SHODO"), c.shodo);
    row.set(QStringLiteral("TVehi-TenMonth"), c.months);
    row.set(QStringLiteral("TenkenMankiBi"), QVariant());
    gv::suite::SysHelper helper;
    CMankiCalc manki;
    // The chosen interval is passed as a function and the services in the order helper,
    // calculator. Both services are locals declared before the build, so they outlive it.
    ReminderListBuild build(row.list, c.checkList, c.from, c.to, c.rollForward, [&] { return c.chosen; },
                            {&helper, &manki});
    gv::OaDate due = build.CalcRowDueDate(1);
    // This is the date before the interval rules, so a case dropped by the rules still states a
    // due date inside its period.
    EXPECT_EQ(QVariant::fromValue(due), c.due);
    if (c.checkList) {
        // The rules have no separate answer for a dropped row: it shows in the date they return.
        // In YearlyCheckNotASixMonthOne the due date of 15 March 2026 lies within March, yet the
        // returned date fails InPeriod. The returned date must therefore replace the first one.
        due = build.ApplyIntervalRules(1, due);
        EXPECT_EQ(row.text(QStringLiteral("TVehi-TenMonth")), QString::number(c.monthsAfter));
        // The interval is written to both text and data, which must not drift apart.
        EXPECT_EQ(gv::vb::clng(row.data(QStringLiteral("TVehi-TenMonth"))), c.monthsAfter);
    }
    EXPECT_EQ(build.InPeriod(due), c.kept);
    if (c.kept) {
        // The sort date is set from the result of the rules and compared with the first due date,
        // so the rules must hand back a kept row's date unchanged.
        build.SetSortManki(1, due);
        EXPECT_EQ(row.data(QStringLiteral("SortManki")), c.due);
    }
}

const QDate kMar1(2026, 3, 1), kMar31(2026, 3, 31);
// Rolling adds whole validity periods until the date is no longer before the period's start: 20
// March 2024 plus 2 years is 20 March 2026, inside March 2026, while 20 March 2025 becomes 20
// March 2027 and is past it. The last day of a month stays the last day, so 28 February 2026 rolls
// to 29 February 2028. Without rolling, the expiry is tested as it stands. Both ends of the period
// belong to it: 1 and 31 March are kept, 28 February and 1 April are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DueDates,
    ::testing::Values(
        DueCase{"RolledOnByTwoYears", false, date(2024, 3, 20), 2, kMar1, kMar31, true, date(2026, 3, 20),
                true},
        DueCase{"NotRolledWhenTicked", false, date(2024, 3, 20), 2, kMar1, kMar31, false, date(2024, 3, 20),
                false},
        DueCase{"RolledPastThePeriod", false, date(2025, 3, 20), 2, kMar1, kMar31, true, date(2027, 3, 20),
                false},
        DueCase{"MonthEndStaysMonthEnd", false, date(2026, 2, 28), 2, QDate(2028, 2, 1), QDate(2028, 2, 29),
                true, date(2028, 2, 29), true},
        DueCase{"OnTheFirstDay", false, date(2026, 3, 1), 2, kMar1, kMar31, false, date(2026, 3, 1), true},
        DueCase{"OnTheLastDay", false, date(2026, 3, 31), 2, kMar1, kMar31, false, date(2026, 3, 31), true},
        DueCase{"TheDayBefore", false, date(2026, 2, 28), 2, kMar1, kMar31, false, date(2026, 2, 28), false},
        DueCase{"TheDayAfter", false, date(2026, 4, 1), 2, kMar1, kMar31, false, date(2026, 4, 1), false},
        DueCase{"NoExpiry", false, QVariant(), 2, kMar1, kMar31, true, QVariant::fromValue(gv::OaDate()),
                false},
        // Check list: expiry 15 Mar 2027, cycles of 2 years (3 the first), registered 2019.
        DueCase{"YearlyCheckInTheExpirysMonth", true, date(2027, 3, 15), 2, kMar1, kMar31, true,
                date(2026, 3, 15), true, 3, 201904, 6, 12, 12},
        DueCase{"YearlyCheckAllIntervals", true, date(2027, 3, 15), 2, kMar1, kMar31, true, date(2026, 3, 15),
                true, 3, 201904, 6, 999, 12},
        DueCase{"YearlyCheckNotASixMonthOne", true, date(2027, 3, 15), 2, kMar1, kMar31, true,
                date(2026, 3, 15), false, 3, 201904, 6, 6, 12},
        DueCase{"SixMonthCheck", true, date(2027, 3, 15), 2, QDate(2026, 9, 1), QDate(2026, 9, 30), true,
                date(2026, 9, 15), true, 3, 201904, 6, 6, 6},
        DueCase{"SixMonthCheckAllIntervals", true, date(2027, 3, 15), 2, QDate(2026, 9, 1),
                QDate(2026, 9, 30), true, date(2026, 9, 15), true, 3, 201904, 6, 999, 6},
        DueCase{"SixMonthCheckNotAYearlyOne", true, date(2027, 3, 15), 2, QDate(2026, 9, 1),
                QDate(2026, 9, 30), true, date(2026, 9, 15), false, 3, 201904, 6, 12, 6},
        DueCase{"NoCheckLeftInTheCycle", true, date(2027, 3, 15), 2, QDate(2026, 10, 1), QDate(2026, 10, 31),
                true, date(2026, 9, 15), false, 3, 201904, 6, 999, 6},
        DueCase{"FirstCycle", true, date(2027, 5, 10), 2, QDate(2026, 5, 1), QDate(2026, 5, 31), true,
                date(2026, 5, 10), true, 3, 202404, 12, 12, 12}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The interval rules by themselves: whether the due check falls in the inspection's month, the
// row's interval and the chosen one decide whether the row goes on to the period test.
// A cell's text reads as 0 exactly when the general conversion reads it as the number 0: dates
// (half- and full-width), codes of plain digits, and the forms only the conversion knows.
TEST(ReadsAsZero, AnswersAsTheGeneralConversionDoes) {
    // The list mixes plain digit runs with texts that only look close to them: signs before, after
    // and doubled, full-width digits, brackets, currency signs, hexadecimal and exponent forms.
    // The long runs of zeros and nines differ by a single digit, to test both sides of a length
    // limit.
    const QStringList texts = {
        "",
        "0",
        "00",
        "-0",
        "000000000000000",
        "0000000000000000",
        "1",
        "-12",
        "010",
        "2027/01/05",
        "２０２７／０１／０５",
        "0/0",
        "0／",
        "０",
        "１",
        " 0 ",
        "0.0",
        "&H0",
        "(0)",
        "\\0",
        "¥0",
        "0e5",
        "abc",
        "-",
        "--0",
        "0-",
        "1,000",
        "0,0",
        "99999999999999",
        "999999999999999",
        "-999999999999999",
        "-000",
    };
    for (const QString& text : texts) {
        // The general conversion, which overflows on a number beyond its amounts.
        std::optional<bool> general;
        // The optional stays empty only when the conversion throws. A text that is not a number
        // gives false, because isNumeric is asked first and cdbl is then not called.
        try {
            const gv::Value value = TextToValue(text);
            general = gv::vb::isNumeric(value) && gv::vb::cdbl(value) == 0;
        } catch (const gv::VbError&) {
        }
        if (general) {
            EXPECT_EQ(readsAsZero(text), *general) << text.toStdString();
        } else {
            // Where the general conversion fails, readsAsZero must fail the same way and not
            // answer false.
            EXPECT_THROW(readsAsZero(text), gv::VbError) << text.toStdString();
        }
    }
}

TEST(IntervalRules, KeepOrDropAsTheChosenIntervalAsks) {
    struct Case {
        bool inExpiryMonth;
        int months;
        int chosen;
        bool kept;
    };
    // A check in the expiry's month counts as a yearly one whatever the row's interval: it stays
    // for 999 and 12 and goes for 6 or 3. In other months a row of 3 or 6 months goes when 12 is
    // chosen, and stays for 999 or its own interval. An interval of 12 or 0 outside the expiry's
    // month is kept even when 6 or 12 is chosen.
    const QList<Case> cases = {
        {true, 6, 999, true},  {true, 6, 12, true},   {true, 3, 6, false},   {true, 12, 3, false},
        {false, 3, 999, true}, {false, 6, 12, false}, {false, 3, 12, false}, {false, 6, 6, true},
        {false, 3, 3, true},   {false, 12, 12, true}, {false, 12, 6, true},  {false, 0, 12, true},
    };
    gv::suite::SysHelper helper;
    CMankiCalc manki;
    for (const Case& c : cases) {
        DueRow row;
        row.set(QStringLiteral("ShakenMankiBi"), date(2027, 3, 15));
        row.set(QStringLiteral("TVehi-TenMonth"), c.months);
        // The expiry is in March 2027, so 15 March 2026 shares its month and 15 September 2026
        // does not.
        const gv::OaDate due = gv::vb::cdate(c.inExpiryMonth ? date(2026, 3, 15) : date(2026, 9, 15));
        // The period is the whole of 2026 and holds both due dates, so a row that fails InPeriod
        // was dropped by the rules and not by the period.
        ReminderListBuild build(row.list, true, QDate(2026, 1, 1), QDate(2026, 12, 31), true,
                                [&] { return c.chosen; }, {&helper, &manki});
        const gv::OaDate after = build.ApplyIntervalRules(1, due);
        EXPECT_EQ(build.InPeriod(after), c.kept) << c.inExpiryMonth << " " << c.months << " " << c.chosen;
        // In the expiry's month the interval is rewritten to 12, even for a row that is then
        // dropped; otherwise it stays as it was.
        EXPECT_EQ(row.text(QStringLiteral("TVehi-TenMonth")),
                  QString::number(c.inExpiryMonth ? 12 : c.months));
    }
}

// --- order and merging ---------------------------------------------------------------------

struct SortRow {
    QString vehicle, customer, kana, due, months;
};

// A list of the sort keys and the name columns, in the given row order.
std::unique_ptr<gv::ui::Grid> sortList(const QList<SortRow>& rows) {
    auto list = std::make_unique<gv::ui::Grid>();
    const QStringList keys = {
        QStringLiteral("TUser-RANK"), QStringLiteral("TVehi-No"),      QStringLiteral("TUser-No"),
        QStringLiteral("TUser-Kana"), QStringLiteral("SortManki"),     QStringLiteral("TVehi-TenMonth"),
        QStringLiteral("UserNM"),     QStringLiteral("ShakenMankiBi"), QStringLiteral("TenkenMankiBi")};
    // One row more than the data, for the heading.
    list->setRows(int(rows.size()) + 1);
    list->setCols(int(keys.size()));
    for (int c = 0; c < keys.size(); ++c) {
        list->setColKey(c, keys[c]);
    }
    for (int r = 0; r < rows.size(); ++r) {
        const SortRow& row = rows[r];
        // The rank, name and two date columns stay empty; the last three are there to have their
        // merge flags checked.
        for (const auto& [key, text] :
             QList<std::pair<QString, QString>>{{QStringLiteral("TVehi-No"), row.vehicle},
                                                {QStringLiteral("TUser-No"), row.customer},
                                                {QStringLiteral("TUser-Kana"), row.kana},
                                                {QStringLiteral("SortManki"), row.due},
                                                {QStringLiteral("TVehi-TenMonth"), row.months}}) {
            list->setText(r + 1, list->ColIndex(key), text);
        }
    }
    return list;
}

// Every row below the heading is read, so spare rows appear as empty strings at the end.
QStringList vehicleOrder(const gv::ui::Grid& list) {
    QStringList order;
    for (int r = 1; r < list.Rows(); ++r) {
        order.append(list.text(r, list.ColIndex(QStringLiteral("TVehi-No"))));
    }
    return order;
}

TEST(SortAndMerge, OrdersByTheThemesKeysThenTheDefaultsAndAddsFiveSpareRows) {
    // The rows start out of order on purpose: 10 stands before 9 with all other keys equal, so
    // only the vehicle pass can put them right. Vehicles 4, 6 and 5 share kana and due date and
    // are told apart by customers 1, 9 and 10, which also need comparing as numbers.
    const QList<SortRow> rows = {
        {"10", "2", "ｲ", "2026/03/20", "6"}, {"9", "2", "ｲ", "2026/03/20", "6"},
        {"3", "1", "ｱ", "2026/03/25", "6"},  {"4", "1", "ｱ", "2026/03/05", "12"},
        {"5", "10", "ｱ", "2026/03/05", "3"}, {"6", "9", "ｱ", "2026/03/05", "3"},
    };
    struct Case {
        const char* theme;
        bool checkList;
        QStringList order;
    };
    // In the first case 5 March comes first with vehicles 4, 6, 5, then 20 March with 9, 10, then
    // 25 March with 3. In the check list the intervals lead: 3 months gives 6, 5, then 6 months
    // gives 9, 10, 3, and 12 months gives 4. The five empty entries are the spare rows, which must
    // stay below the sorted ones.
    const QList<Case> cases = {
        // Due date, kana, customer, vehicle; numbers by value ("9" before "10").
        {"", false, {"4", "6", "5", "9", "10", "3", "", "", "", "", ""}},
        // The interval first in the check list.
        {"", true, {"6", "5", "9", "10", "3", "4", "", "", "", "", ""}},
        // Kana, then due date, then customer, then vehicle.
        {"[TUser-Kana],[SortManki]", false, {"4", "6", "5", "3", "9", "10", "", "", "", "", ""}},
        // A blank before a key, or a direction after it, names no column.
        {"[TUser-Kana], [SortManki],SortManki DESC",
         false,
         {"4", "6", "5", "3", "9", "10", "", "", "", "", ""}},
        // "TUser-NoX" anywhere in the list drops the customer pass: vehicle breaks the tie.
        {"[TUser-NoX]", false, {"4", "5", "6", "9", "10", "3", "", "", "", "", ""}},
        // A theme key that outranks the due date.
        {"[TVehi-No]", false, {"3", "4", "5", "6", "9", "10", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        auto list = sortList(rows);
        SortAndMergeRows(*list, c.checkList, QString::fromUtf8(c.theme));
        EXPECT_EQ(vehicleOrder(*list), c.order) << c.theme << " " << c.checkList;
        EXPECT_EQ(list->Row(), 1);
        EXPECT_EQ(list->MergeCells(), gv::ui::MergeMode::Free);
        QStringList merged;
        // Flags are collected in column order, so the expected names follow the order of the keys
        // in sortList. The two kinds of list differ in their date column, and only the check list
        // merges the interval.
        for (int col = 0; col < list->Cols(); ++col) {
            if (list->ColMerge(col)) {
                merged.append(list->ColKey(col));
            }
        }
        EXPECT_EQ(merged, c.checkList
                              ? QStringList({"TUser-Kana", "TVehi-TenMonth", "UserNM", "TenkenMankiBi"})
                              : QStringList({"TUser-Kana", "UserNM", "ShakenMankiBi"}));
    }
}

TEST(SortAndMerge, AnEmptyListGetsItsMergingAndFiveSpareRowsWithoutAPass) {
    auto list = sortList({});
    // Column 1 is TVehi-No, the column the theme names, and it is not among those merged in a
    // finished list. Setting its flag by hand leaves a trace that a sort pass would remove.
    list->setColMerge(1, true);
    SortAndMergeRows(*list, false, QStringLiteral("[TVehi-No]"));
    // The heading row plus five spare rows.
    EXPECT_EQ(list->Rows(), 6);
    // No pass ran, so no flag was turned off.
    EXPECT_TRUE(list->ColMerge(1));
    EXPECT_EQ(list->MergeCells(), gv::ui::MergeMode::Free);
}

}  // namespace
}  // namespace garavio::reminders
