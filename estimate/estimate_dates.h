#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

#include "platform/values/oa_date.h"
#include "platform/values/value.h"

// Dates as the estimate's forms read, store and count them.
namespace garavio::estimate {

// A date as the era fields give it ("yyyy/mm/dd"); invalid for "" or a text that is no date.
inline QDate dateOf(const QString& text) {
    return text.isEmpty() ? QDate() : QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

// A date as a record stores it; 0 (no date) for an invalid one.
inline gv::Value dateValue(const QDate& date) {
    return date.isValid() ? gv::value(gv::OaDate::fromDate(date)) : gv::Value(0);
}

// The calendar months from one date's month to another's, the days left aside.
inline std::int32_t monthsBetween(const QDate& from, const QDate& to) {
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

// The months of automobile tax left from today's month to the tax year's end in March: to March
// of this year before March, else to March of the next.
inline std::int32_t taxMonthsFrom(const QDate& today) {
    if (today.month() < 3) {
        return 3 - today.month();
    }
    return monthsBetween(today, QDate(today.year() + 1, 3, 1));
}

}  // namespace garavio::estimate
