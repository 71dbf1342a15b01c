#pragma once

#include <QStringView>

#include <cmath>
#include <cstdint>

#include "estimate/mqv2vsestorder.h"
#include "platform/suite/cls_ccol.h"
#include "platform/values/vb.h"

// A column of one of the estimate's records read as the library's routines read it: Null and
// Empty as 0, a date as its serial number, any other text as 0.
namespace garavio::estimate {

inline gv::Value valueIn(const Record& record, QStringView column) {
    return gv::vb::nz(record->GetValue(column), 0);
}

inline double numberIn(const Record& record, QStringView column) {
    const gv::Value v = valueIn(record, column);
    return gv::vb::isNumeric(v) || gv::vb::isDate(v) ? gv::vb::cdbl(v) : 0;
}

inline std::int32_t longIn(const Record& record, QStringView column) {
    return gv::vb::clng(gv::Value(numberIn(record, column)));
}

// The number a control's value holds (Null and Empty as 0).
inline double numberOf(const gv::Value& value) {
    const gv::Value v = gv::vb::nz(value, 0);
    return gv::vb::isNumeric(v) ? gv::vb::cdbl(v) : 0;
}

// Fix: the fraction dropped towards 0.
inline double fix(double value) {
    return std::trunc(value);
}

}  // namespace garavio::estimate
