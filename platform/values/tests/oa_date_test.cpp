/*
 * Checks dates kept as a serial, a count of days from 30 December 1899 whose fraction is the time
 * of day, and the clock that supplies the current one. dateSerial composes a serial from year,
 * month and day, OaDate converts to and from Qt's dates, and daysBetween compares whole days. The
 * clock tests change state shared by the process, a pinned time and the TZ variable, and both are
 * put back before the test ends.
 */
#include "platform/values/oa_date.h"
#include "platform/values/clock.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

struct SerialCase {
    int y, m, d;
    QDate expected;
};

// The month is settled first and the day counted from there: month 25 of 2024 is January 2026, and
// its day 0 is 31 December 2025.
TEST(DateSerial, RollsMonthsAndDaysOverLikeTheSystemsComposition) {
    const SerialCase cases[] = {
        {2024, 5, 10, {2024, 5, 10}},  {2024, 13, 1, {2025, 1, 1}},  // month 13: January of the next year
        {2024, 0, 15, {2023, 12, 15}},                               // month 0: December of the previous year
        {2024, 3, 0, {2024, 2, 29}},  // day 0: last day of the previous month (leap)
        {2023, 3, 0, {2023, 2, 28}},   {2024, 13, 0, {2024, 12, 31}}, {2024, 1, 0, {2023, 12, 31}},
        {2024, 1, 32, {2024, 2, 1}},   {2023, 2, 29, {2023, 3, 1}},   {2024, -1, 1, {2023, 11, 1}},
        {2024, 25, 0, {2025, 12, 31}}, {2024, -12, 1, {2022, 12, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(dateSerial(c.y, c.m, c.d).date(), c.expected);
        EXPECT_EQ(dateSerial(c.y, c.m, c.d).time(), QTime(0, 0));
    }
}

TEST(DateSerial, RefusesDatesOutsideTheYears100To9999) {
    EXPECT_THROW(dateSerial(10000, 1, 1), VbError);
    // The parts look harmless, but the composed date is January 10000; the limit applies to the
    // result.
    EXPECT_THROW(dateSerial(9999, 13, 1), VbError);
    // A year below 100 is taken literally and refused, not read as a two-digit year of some
    // century.
    EXPECT_THROW(dateSerial(99, 12, 31), VbError);
    EXPECT_THROW(dateSerial(0, 1, 1), VbError);
    // kMaxSerial lies one day past the last valid date, whereas kMinSerial is itself the first
    // valid one.
    EXPECT_EQ(dateSerial(9999, 12, 31).serial, OaDate::kMaxSerial - 1);
    EXPECT_EQ(dateSerial(100, 1, 1).serial, OaDate::kMinSerial);
}

TEST(OaDate, SerialsCountDaysFromTheZeroPoint) {
    EXPECT_EQ(OaDate::fromDate({1899, 12, 30}).serial, 0);
    EXPECT_EQ(OaDate::fromDate({2024, 5, 10}).serial, 45422);
    EXPECT_EQ(OaDate::fromDate({1900, 1, 1}).serial, 2);
    EXPECT_TRUE(OaDate().isZero());
    const OaDate noon = OaDate::fromDateTime(QDateTime({2024, 5, 10}, {12, 0}));
    // Half a day is exact in binary, so comparing the doubles for equality is sound here.
    EXPECT_EQ(noon.serial, 45422.5);
    EXPECT_EQ(noon.datePart().serial, 45422);
    EXPECT_EQ(noon.time(), QTime(12, 0));
}

TEST(OaDate, BeforeTheZeroPointTheFractionStillAddsTime) {
    // The whole part gives the day, -1, and the size of the fraction gives 6:00 on it. Plain
    // addition would land on 28 December at 18:00.
    const OaDate d(-1.25);
    EXPECT_EQ(d.date(), QDate(1899, 12, 29));
    EXPECT_EQ(d.time(), QTime(6, 0));
    EXPECT_EQ(OaDate::fromDateTime(QDateTime({1899, 12, 29}, {6, 0})).serial, -1.25);
}

TEST(OaDate, TimeRoundsToTheNearestSecond) {
    // 86399.6 seconds round up to a full day, so date() must carry the rounding too, or it would
    // pair 10 May with midnight.
    const OaDate almostMidnight(45422.0 + 86399.6 / 86400.0);
    EXPECT_EQ(almostMidnight.date(), QDate(2024, 5, 11));
    EXPECT_EQ(almostMidnight.time(), QTime(0, 0));
    const OaDate d = OaDate::fromDateTime(QDateTime({2024, 5, 10}, {9, 5, 7}));
    EXPECT_EQ(d.time(), QTime(9, 5, 7));
}

TEST(OaDate, DaysBetweenIgnoresTheTimeOfDay) {
    const OaDate late = OaDate::fromDateTime(QDateTime({2024, 5, 10}, {23, 59}));
    const OaDate early = OaDate::fromDateTime(QDateTime({2024, 5, 11}, {0, 1}));
    // Two minutes apart, yet on different days, so the count is 1.
    EXPECT_EQ(daysBetween(late, early), 1);
    EXPECT_EQ(daysBetween(early, late), -1);
    EXPECT_EQ(daysBetween(late, late.datePart()), 0);
}

TEST(Clock, APinnedClockAnswersUntilReleased) {
    const QDateTime at({2024, 5, 10}, {9, 5});
    {
        // The pin lasts for this inner block; leaving it hands the clock back to the system.
        PinnedClock pin(at);
        EXPECT_EQ(Clock::now(), at);
        EXPECT_EQ(Clock::today().serial, 45422);
        EXPECT_EQ(Clock::nowDate().time(), QTime(9, 5));
        pin.set(at.addDays(1));
        EXPECT_EQ(Clock::today().serial, 45423);
    }
    EXPECT_GT(Clock::now().date().year(), 2020);
    // The pinned dates also lie after 2020, so this check is the one that shows the pin is gone.
    EXPECT_NE(Clock::now(), at.addDays(1));
}

// The system clock's date is the local one, and a TZ changed while the program runs is
// seen at the next reading. The two zones lie 25 hours apart, so their dates always differ.
TEST(Clock, TodayIsTheLocalDateOfTheZoneInForceNow) {
    const QByteArray savedZone = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset and for an empty variable, so the difference
    // is remembered separately.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto dateAt = [](int hoursEastOfUtc) {
        return OaDate::fromDate(QDateTime::currentDateTimeUtc().addSecs(hoursEastOfUtc * 3600).date());
    };
    // POSIX zone texts count hours west of UTC as positive, so "EAST-14" is 14 hours ahead and
    // "WEST+11" is 11 hours behind.
    for (const auto& [zone, east] : {std::pair{"EAST-14", 14}, std::pair{"WEST+11", -11}}) {
        qputenv("TZ", zone);
        // The expected date is read on both sides of the call because midnight may pass in
        // between.
        const OaDate before = dateAt(east);
        const OaDate today = Clock::today();
        const OaDate after = dateAt(east);
        EXPECT_TRUE(today == before || today == after) << zone << " " << today.serial;
    }
    // The checks above use EXPECT, which carries on after a failure, so this restoring step is
    // still reached.
    if (hadZone) {
        qputenv("TZ", savedZone);
    } else {
        qunsetenv("TZ");
    }
}

}  // namespace
}  // namespace gv
