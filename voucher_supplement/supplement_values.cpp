/*
 * Reads fields of the handed records as plain numbers and works out how long is left from a
 * reception date to an inspection expiry. The field readers all go through recordOf, so a null
 * record throws before any field is read. timeToInspection depends on nothing but its two dates.
 */
#include "voucher_supplement/supplement_values.h"

#include "platform/suite/clsccol.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio::voucher_supplement {

gv::suite::clsCCOL& recordOf(const Record& record) {
    if (record == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    return *record;
}

std::int32_t lngOf(const Record& record, QStringView field) {
    return gv::vb::clng(gv::vb::nz(recordOf(record).GetValue(field), 0));
}

double dblOf(const Record& record, QStringView field) {
    return gv::vb::cdbl(gv::vb::nz(recordOf(record).GetValue(field), 0));
}

double dateSerialOf(const Record& record, QStringView field) {
    const gv::Value value = recordOf(record).GetValue(field);
    if (gv::vb::isNull(value) || !value.isValid()) {
        return 0;
    }
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) {
        return 0;
    }
    return gv::vb::cdate(value).serial;
}

TimeToInspection timeToInspection(const QDate& reception, const QDate& expiry) {
    TimeToInspection result;
    std::int32_t months = (expiry.year() - reception.year()) * 12 + expiry.month() - reception.month();
    // Only a count of exactly one month can fall back to days: 20 April to 10 May gives 1, but 20
    // > 10 makes it 0, so -20 and code 8 come out.
    if (months == 1 && reception.day() > expiry.day()) {
        months = 0;
    }
    if (months != 0) {
        result.months = months;
        result.plannedMonth = months == 1 ? 10 : months == 2 ? 20 : 30;
        return result;
    }
    const auto days = std::int32_t(reception.daysTo(expiry));
    if (days > 0) {
        result.months = -days;
        result.inDays = true;
    }
    result.plannedMonth = days > 7 ? 8 : 7;
    return result;
}

}  // namespace garavio::voucher_supplement
