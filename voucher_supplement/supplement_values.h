#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

#include "voucher_supplement/mqv2xd12k.h"

namespace garavio::voucher_supplement {

// Reading the handed records as the supplement does: a record that was never handed is an
// object not set (run-time error 91); Null and missing fields count as 0.
gv::suite::clsCCOL& recordOf(const Record& record);
std::int32_t lngOf(const Record& record, QStringView field);
double dblOf(const Record& record, QStringView field);
// A date field as a serial: 0 for none (Null, empty, the date zero).
double dateSerialOf(const Record& record, QStringView field);

// The months (from 1, or below 0 when the expiry lies earlier) or days (below 0) left from a
// reception date to an inspection expiry, and the planned-month code that goes with them: 10
// one month, 20 two, 30 any other count of months, 8 more than a week, 7 a week or less.
struct TimeToInspection {
    // The value the months field takes; none when it keeps its value (the expiry is not after
    // the reception although in the same month window).
    std::optional<std::int32_t> months;
    bool inDays = false;  // months holds minus the days
    std::int32_t plannedMonth = 0;
};
TimeToInspection timeToInspection(const QDate& reception, const QDate& expiry);

}  // namespace garavio::voucher_supplement
