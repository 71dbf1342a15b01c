#pragma once

#include "platform/values/currency.h"
#include "platform/values/oa_date.h"

#include <QMetaType>
#include <QVariant>

#include <cstring>
#include <type_traits>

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

// The type id of a value, 0 for Empty. Asked of nearly every value a load or save touches:
// read from the variant's own type record, where QVariant::typeId() first makes a QMetaType
// through a call into Qt.
inline int typeIdOf(const Value& v) {
    return v.data_ptr().typeId();
}

// A value of one of the system's own small types (an amount, a date serial, Null, an Integer):
// plain bytes, written straight into the variant's inline storage, where fromValue would store
// them too, without the generic copy through the type's interface that fromValue makes. Loads
// make hundreds of these.
template <typename T>
Value plainValue(const T& v) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    Value made;
    QVariant::Private& d = made.data_ptr();
    d = QVariant::Private(QMetaType::fromType<T>());
    // The type gets its id now, as fromValue would give it: type ids are compared everywhere.
    d.typeId();
    std::memcpy(&d.data.data, &v, sizeof v);
    return made;
}

inline Value null() {
    return plainValue(DbNull{});
}
inline Value value(Currency c) {
    return plainValue(c);
}
inline Value value(OaDate d) {
    return plainValue(d);
}
inline Value integer(qint16 i) {
    return plainValue(i);
}

}  // namespace gv

Q_DECLARE_METATYPE(gv::DbNull)
