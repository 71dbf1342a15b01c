/*
 * Converts between Qt's calendar types and a day count held in a double. split() takes a serial
 * apart for both date() and time(), so the two agree on the rounding to the second, and
 * fromParts() puts one together. dateSerial() normalises the month itself and leaves the days to
 * QDate.
 */
#include "platform/values/oa_date.h"

#include "platform/values/vb_error.h"

#include <cmath>

namespace gv {

namespace {

const QDate kZeroDay(1899, 12, 30);
constexpr qint64 kSecondsPerDay = 86400;

struct Split {
    qint64 days;
    qint64 seconds;
};

// Whole days toward zero and the time of day in seconds, rounded to the second.
Split split(double serial) {
    double days = std::trunc(serial);
    qint64 seconds = std::llround(std::fabs(serial - days) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += serial < 0 ? -1 : 1;
    }
    return {static_cast<qint64>(days), seconds};
}

}  // namespace

OaDate OaDate::fromDate(QDate date) {
    return OaDate(static_cast<double>(kZeroDay.daysTo(date)));
}

OaDate OaDate::fromParts(QDate date, QTime time) {
    const double days = static_cast<double>(kZeroDay.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0) : 0.0;
    // The fraction points away from zero on both sides: 06:00 on the day before the zero day is -1
    // - 0.25 = -1.25.
    return OaDate(days < 0 ? days - fraction : days + fraction);
}

OaDate OaDate::fromDateTime(const QDateTime& dateTime) {
    return fromParts(dateTime.date(), dateTime.time());
}

QDate OaDate::date() const {
    return kZeroDay.addDays(split(serial).days);
}

QTime OaDate::time() const {
    return QTime(0, 0).addSecs(static_cast<int>(split(serial).seconds));
}

QDateTime OaDate::toDateTime() const {
    return QDateTime(date(), time());
}

OaDate dateSerial(int year, int month, int day) {
    // Months counted from January of year 0, so that month 0 and 13 roll over.
    const long long monthIndex = static_cast<long long>(year) * 12 + (month - 1);
    // Month 0 of 2024 is index 24287, which gives year 2023 and month 12. The negative branch
    // rounds down, which keeps m within 1 to 12.
    const long long y = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const int m = static_cast<int>(monthIndex - y * 12) + 1;
    if (y < 100 || y > 9999) {
        throw VbError::invalidCall();
    }
    const QDate result = QDate(static_cast<int>(y), m, 1).addDays(static_cast<qint64>(day) - 1);
    // The added days can leave the range although year and month were inside it, as day 32 of
    // December 9999 does.
    if (result.year() < 100 || result.year() > 9999) {
        throw VbError::invalidCall();
    }
    return OaDate::fromDate(result);
}

int daysBetween(OaDate from, OaDate to) {
    return static_cast<int>(from.date().daysTo(to.date()));
}

}  // namespace gv
