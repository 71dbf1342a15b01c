/*
 * Checks the date arithmetic of CMankiCalc: CalcShaken, which moves an expiry on by whole validity
 * periods, and CalcTenken, which finds a check date within the cycle that ends at the expiry. The
 * larger sets of cases are tables of named rows that one loop runs through the calculation, with
 * SCOPED_TRACE naming the row that fails. GoogleTest builds the fixture anew for each test, so a
 * clock set in one test does not reach the next.
 */
#include "foundation/cmankicalc.h"

#include "platform/values/clock.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using gv::OaDate;
using gv::Value;

Value dayValue(int y, int m, int d) {
    return gv::value(OaDate::fromDate(QDate(y, m, d)));
}
// Compares calendar days only; a time of day in the result would go unnoticed.
QDate dateOf(OaDate d) {
    return d.date();
}

class CMankiCalcDates : public ::testing::Test {
  protected:
    CMankiCalc calc;
    // Without a reference date the calculation reads the clock; pin it far from every case.
    gv::PinnedClock clock{QDateTime({2030, 1, 1}, {12, 0})};
};

// One CalcShaken row. The inputs are Values so that a row can also pass Null or text.
struct ShakenCase {
    const char* name;
    Value expiry;
    Value validityYears;
    bool rollForward;
    bool earlyWindow;
    Value reference;
    QDate expected;
};

// A passed expiry takes as many periods as it needs: 2019/04/15 with 2 years goes through 2021 and
// 2023 to 2025/04/15 for the reference 2024/06/01. An expiry on the last day of its month stays on
// the last day, so 2023/02/28 plus 1 year is 2024/02/29.
TEST_F(CMankiCalcDates, CalcShakenRollsAPassedExpiryByWholePeriods) {
    // The early window rows share the reference 2024/05/10. An expiry of 2024/06/20, 41 days
    // later, already moves, while 2024/06/24, 45 days later, stays, which fixes the bound to the
    // day. Without rollForward, or with a validity of 0 or Null, even an expiry passed years ago
    // comes back unchanged.
    const ShakenCase cases[] = {
        {"month end keeps month end",
         dayValue(2024, 4, 30),
         2,
         true,
         false,
         dayValue(2024, 6, 1),
         {2026, 4, 30}},
        {"February end to leap day",
         dayValue(2023, 2, 28),
         1,
         true,
         false,
         dayValue(2023, 3, 1),
         {2024, 2, 29}},
        {"leap day to February end",
         dayValue(2024, 2, 29),
         1,
         true,
         false,
         dayValue(2024, 3, 1),
         {2025, 2, 28}},
        {"several periods", dayValue(2019, 4, 15), 2, true, false, dayValue(2024, 6, 1), {2025, 4, 15}},
        {"within the early window moves",
         dayValue(2024, 6, 20),
         2,
         true,
         true,
         dayValue(2024, 5, 10),
         {2026, 6, 20}},
        {"window threshold itself stays",
         dayValue(2024, 6, 24),
         2,
         true,
         true,
         dayValue(2024, 5, 10),
         {2024, 6, 24}},
        {"after the window stays",
         dayValue(2024, 7, 10),
         2,
         true,
         true,
         dayValue(2024, 5, 10),
         {2024, 7, 10}},
        {"passed with window uses the reference",
         dayValue(2024, 5, 9),
         2,
         true,
         true,
         dayValue(2024, 5, 10),
         {2026, 5, 9}},
        {"no roll keeps a passed expiry",
         dayValue(2020, 3, 1),
         2,
         false,
         false,
         dayValue(2024, 6, 1),
         {2020, 3, 1}},
        {"validity below 1 keeps it",
         dayValue(2020, 3, 1),
         0,
         true,
         false,
         dayValue(2024, 6, 1),
         {2020, 3, 1}},
        {"null validity keeps it",
         dayValue(2020, 3, 1),
         gv::null(),
         true,
         false,
         dayValue(2024, 6, 1),
         {2020, 3, 1}},
        {"text inputs read as the runtime did",
         QStringLiteral("2024/04/30"),
         QStringLiteral("2"),
         true,
         false,
         QStringLiteral("2024/06/01"),
         {2026, 4, 30}},
        {"future expiry unchanged",
         dayValue(2025, 1, 31),
         2,
         true,
         false,
         dayValue(2024, 6, 1),
         {2025, 1, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument is 2019 for every row, so this table shows nothing about its effect.
        EXPECT_EQ(dateOf(calc.CalcShaken(c.expiry, c.validityYears, 2019, c.rollForward, c.earlyWindow,
                                         c.reference)),
                  c.expected);
    }
}

// Empty, Null, the number 0 and a zero date all count as no expiry; rolling and the window are
// switched on to show that neither makes a date out of them.
TEST_F(CMankiCalcDates, CalcShakenWithoutExpiryGivesZero) {
    for (const Value& none : {Value(), gv::null(), Value(0), gv::value(OaDate())}) {
        EXPECT_TRUE(calc.CalcShaken(none, 2, 2019, true, true, dayValue(2024, 5, 10)).isZero());
    }
}

// An OLE date keeps the time as a fraction of the day: 9:30 is about 0.396, which puts now past
// the expiry's midnight. Cutting now to a whole day would break the first expectation, and
// treating an equal date as passed would break the second.
TEST_F(CMankiCalcDates, WithoutReferenceTheClockTimeOfDayCounts) {
    // With the fixture's 2030/01/01 the same expiry would roll on to 2030/05/10.
    clock.set(QDateTime({2024, 5, 10}, {9, 30}));
    // On the expiry day after midnight the expiry has passed ...
    EXPECT_EQ(dateOf(calc.CalcShaken(dayValue(2024, 5, 10), 2, 0, true, false)), QDate(2026, 5, 10));
    // ... but not against the same day passed as a reference at midnight.
    EXPECT_EQ(dateOf(calc.CalcShaken(dayValue(2024, 5, 10), 2, 0, true, false, dayValue(2024, 5, 10))),
              QDate(2024, 5, 10));
    // A reference of 0 or Null also means now.
    EXPECT_EQ(dateOf(calc.CalcShaken(dayValue(2024, 5, 10), 2, 0, true, false, 0)), QDate(2026, 5, 10));
    EXPECT_EQ(dateOf(calc.CalcShaken(dayValue(2024, 5, 10), 2, 0, true, false, gv::null())),
              QDate(2026, 5, 10));
}

// One CalcTenken row. The first registration is given as a year, as year and month (202204) or as
// Null, and currentCheck is the date that comes back when the cycle has no check to give.
struct TenkenCase {
    const char* name;
    Value expiry;
    Value currentCheck;
    Value validityYears;
    Value firstValidityYears;
    Value firstRegistration;
    Value checkMonths;
    bool rollForward;
    bool earlyWindow;
    Value reference;
    QDate expected;
};

// An expiry of 2025/03/15 with 2 years and 12 months has its checks on 2024/03/15 and on the
// inspection day. With the window the first has passed by 2024/05/10 and the second is skipped,
// which leaves 2026/03/15; without it the answer is 2024/03/15, though that has passed.
// Registration 2022 plus 3 years is 2025, the year of the expiry, so those rows are in the first
// cycle; 2019 plus 3 is not.
TEST_F(CMankiCalcDates, CalcTenkenWalksTheChecksOfTheCycle) {
    // Empty, for rows that have no current check.
    const Value none;
    // The six-month rows step from one check to the next: 2023/08/30 leads to 2024/02/29, and from
    // there to 2024/08/29, not back to the 30th. A month-end expiry keeps to month ends instead,
    // as 2023/10/31 leads to 2024/04/30. The last row first rolls 2024/03/15 to 2026/03/15 and
    // then finds the check halfway, 2025/03/15.
    const TenkenCase cases[] = {
        {"later cycle, window: skips the check on the inspection",
         dayValue(2025, 3, 15),
         none,
         2,
         3,
         2019,
         12,
         false,
         true,
         dayValue(2024, 5, 10),
         {2026, 3, 15}},
        {"later cycle without window: last check before the inspection",
         dayValue(2025, 3, 15),
         none,
         2,
         3,
         2019,
         12,
         false,
         false,
         dayValue(2024, 5, 10),
         {2024, 3, 15}},
        {"first cycle uses the first validity",
         dayValue(2025, 4, 10),
         none,
         2,
         3,
         2022,
         12,
         false,
         true,
         dayValue(2024, 5, 10),
         {2026, 4, 10}},
        // With validity 1 and no window a later cycle has no check to give; the first cycle (3 years) has.
        {"first cycle decides the count",
         dayValue(2025, 4, 10),
         dayValue(2023, 1, 1),
         1,
         3,
         2022,
         12,
         false,
         false,
         dayValue(2024, 5, 10),
         {2024, 4, 10}},
        {"first registration read by its first four digits",
         dayValue(2025, 4, 10),
         dayValue(2023, 1, 1),
         1,
         3,
         202204,
         12,
         false,
         false,
         dayValue(2024, 5, 10),
         {2024, 4, 10}},
        {"first registration shorter than four digits is none",
         dayValue(2025, 4, 10),
         dayValue(2023, 1, 1),
         1,
         3,
         202,
         12,
         false,
         false,
         dayValue(2024, 5, 10),
         {2023, 1, 1}},
        {"null first registration is none",
         dayValue(2025, 4, 10),
         dayValue(2023, 1, 1),
         1,
         3,
         gv::null(),
         12,
         false,
         false,
         dayValue(2024, 5, 10),
         {2023, 1, 1}},
        {"six-month checks",
         dayValue(2025, 3, 15),
         none,
         1,
         0,
         0,
         6,
         false,
         true,
         dayValue(2024, 5, 10),
         {2024, 9, 15}},
        {"step into February shortens to its end",
         dayValue(2025, 8, 30),
         none,
         2,
         0,
         0,
         6,
         false,
         true,
         dayValue(2024, 1, 10),
         {2024, 2, 29}},
        {"the shortened day stays",
         dayValue(2025, 8, 30),
         none,
         2,
         0,
         0,
         6,
         false,
         true,
         dayValue(2024, 6, 1),
         {2024, 8, 29}},
        {"month-end expiry keeps month ends",
         dayValue(2025, 4, 30),
         none,
         2,
         0,
         0,
         6,
         false,
         true,
         dayValue(2024, 1, 10),
         {2024, 4, 30}},
        {"month-end expiry through February",
         dayValue(2025, 8, 31),
         none,
         2,
         0,
         0,
         6,
         false,
         true,
         dayValue(2024, 1, 10),
         {2024, 2, 29}},
        {"passed expiry rolled, then checked",
         dayValue(2024, 3, 15),
         none,
         2,
         3,
         2019,
         12,
         true,
         true,
         dayValue(2024, 5, 10),
         {2025, 3, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateOf(calc.CalcTenken(c.expiry, c.currentCheck, c.validityYears, c.firstValidityYears,
                                         c.firstRegistration, c.checkMonths, c.rollForward, c.earlyWindow,
                                         c.reference)),
                  c.expected);
    }
}

// The current check differs from any date the cycles here could give, so getting it back shows
// that nothing was computed.
TEST_F(CMankiCalcDates, CalcTenkenGivesBackTheCurrentCheckWhenItCannotCompute) {
    const Value current = dayValue(2023, 9, 1);
    const Value reference = dayValue(2024, 5, 10);
    // Holds only what varies; the current check, the reference and the zeros for the first cycle
    // are the same for each row.
    struct Case {
        const char* name;
        Value expiry;
        Value validityYears;
        Value checkMonths;
        bool earlyWindow;
    };
    // Of the last two rows, 12 months in a 1-year cycle gives a single check, which falls on the
    // inspection itself, and 24 months does not fit into the cycle even once.
    const Case cases[] = {
        {"no expiry", 0, 2, 12, true},
        {"null expiry", gv::null(), 2, 12, true},
        {"check months 0", dayValue(2025, 3, 15), 2, 0, true},
        {"null check months", dayValue(2025, 3, 15), 2, gv::null(), true},
        {"negative check months", dayValue(2025, 3, 15), 2, -6, true},
        {"one check a cycle without window is none", dayValue(2025, 3, 15), 1, 12, false},
        {"interval longer than the cycle", dayValue(2025, 3, 15), 1, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The current check goes in as a Value and comes back as a date, so the expected side is
        // converted too.
        EXPECT_EQ(calc.CalcTenken(c.expiry, current, c.validityYears, 0, 0, c.checkMonths, false,
                                  c.earlyWindow, reference),
                  gv::vb::cdate(current));
    }
    // A Null current check leaves nothing to give back, and the result is the zero date.
    EXPECT_TRUE(calc.CalcTenken(0, gv::null(), 2, 0, 0, 12, false, true, reference).isZero());
}

// Error 13 is the runtime's type mismatch, raised here for text that is no date or number. Error
// 5, invalid procedure call, stands for a result out of range: 2020 plus 9000 years is 11020, past
// the last year, 9999.
TEST_F(CMankiCalcDates, InputsThatAreNoNumbersOrDatesRaiseConversionErrors) {
    // Runs a call and answers the number of its VbError. A call that throws nothing gives 0, which
    // matches no expected number and so fails the test.
    const auto errorNumber = [](auto f) {
        try {
            f();
        } catch (const gv::VbError& e) {
            return e.number();
        }
        return 0;
    };
    const Value reference = dayValue(2024, 5, 10);
    EXPECT_EQ(errorNumber([&] { calc.CalcShaken(QStringLiteral("soon"), 2, 0, true, false, reference); }),
              13);
    EXPECT_EQ(errorNumber([&] {
                  calc.CalcShaken(dayValue(2024, 4, 30), QStringLiteral("two"), 0, true, false, reference);
              }),
              13);
    // The registration is the only bad input here; the current check of 0 is not what raises the
    // error, as the next call passes it too with a valid registration and a bad reference.
    EXPECT_EQ(errorNumber([&] {
                  calc.CalcTenken(dayValue(2025, 3, 15), 0, 2, 3, QStringLiteral("Heisei"), 12, false, true,
                                  reference);
              }),
              13);
    EXPECT_EQ(
        errorNumber([&] { calc.CalcTenken(dayValue(2025, 3, 15), 0, 2, 3, 2019, 12, false, true, u"x"_qs); }),
        13);
    // A validity so long that the next expiry leaves the date range.
    EXPECT_EQ(errorNumber([&] { calc.CalcShaken(dayValue(2020, 1, 1), 9000, 0, true, false, reference); }),
              5);
}

}  // namespace
}  // namespace garavio
