#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <compare>

namespace gv {

// The system's date type: days since 1899-12-30 with the time of day as the fraction.
// The serial 0 (1899-12-30 00:00:00, "date zero") stands for "no date" wherever the system
// stores a date of 0. Before the zero point the day counts down while the fraction still adds
// the time (-1.25 is 1899-12-29 06:00), as the system stored it.
struct OaDate {
    // The serials of 0100-01-01 and 9999-12-31: the range of the date type.
    static constexpr double kMinSerial = -657434;
    static constexpr double kMaxSerial = 2958466;  // exclusive

    double serial = 0;

    constexpr OaDate() = default;
    constexpr explicit OaDate(double s) : serial(s) {}

    static OaDate fromDate(QDate date);
    static OaDate fromDateTime(const QDateTime& dateTime);  // local wall time, no zone shifts
    static OaDate fromParts(QDate date, QTime time);

    bool isZero() const { return serial == 0; }
    // Calendar parts; the time is rounded to the nearest second as the system showed it.
    QDate date() const;
    QTime time() const;
    QDateTime toDateTime() const;
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }
    // The same day at midnight.
    OaDate datePart() const { return fromDate(date()); }

    friend constexpr auto operator<=>(OaDate a, OaDate b) { return a.serial <=> b.serial; }
    friend constexpr bool operator==(OaDate a, OaDate b) { return a.serial == b.serial; }
};

// Builds a date the way the system's date composition did: a month outside 1..12 moves into
// the neighbouring years (month 0 is December of the previous year, 13 January of the next),
// and a day outside the month counts on from the month's first day (day 0 is the last day
// of the previous month, day 32 of January is 1 February). A result outside the years
// 100 to 9999 raises VbError::invalidCall(), as the composition refused it.
OaDate dateSerial(int year, int month, int day);

// Calendar days from `from` to `to`, ignoring the time of day (positive when `to` is later).
int daysBetween(OaDate from, OaDate to);

}  // namespace gv

Q_DECLARE_METATYPE(gv::OaDate)
