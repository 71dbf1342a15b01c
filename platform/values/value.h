#pragma once

#include "platform/values/currency.h"
#include "platform/values/oa_date.h"

#include <QMetaType>
#include <QVariant>

namespace gv {

// Null: the database's "no value". It satisfies no comparison. An invalid QVariant is Empty
// (a variable never assigned), which counts as 0 and as "".
struct DbNull {
    friend constexpr bool operator==(DbNull, DbNull) { return true; }
};

// A loosely typed value as records, cells and the system's variants carry it. It holds bool,
// qint16 (Integer), qint32 (Long), float (Single), double, Currency, OaDate, QString, DbNull,
// or nothing (Empty).
using Value = QVariant;

inline Value null() {
    return QVariant::fromValue(DbNull{});
}
inline Value value(Currency c) {
    return QVariant::fromValue(c);
}
inline Value value(OaDate d) {
    return QVariant::fromValue(d);
}
inline Value integer(qint16 i) {
    return QVariant::fromValue(i);
}

}  // namespace gv

Q_DECLARE_METATYPE(gv::DbNull)
