/*
 * Reads fields of the library's current vehicle record in the forms the specification rules
 * compare. Each VehicleFields read goes through value(), which takes the record from the shared
 * context and fails when there is none. FieldNumber settles its number once, at construction, so
 * it does not follow later writes to the record.
 */
#include "vehicle_library/spec_fields.h"

#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle {

FieldNumber::FieldNumber(const gv::Value& value) {
    // Null and unsupported kinds leave value_ unset, which makes every comparison false: for Null,
    // is(0) and atMost(0) both fail. The default case covers empty fields too, which count as 0.
    switch (gv::vb::kindOf(value)) {
        case gv::vb::Kind::Null:
        case gv::vb::Kind::Other:
            break;
        case gv::vb::Kind::String:
            if (gv::vb::isNumeric(value)) {
                value_ = gv::vb::cdbl(value);
            }
            break;
        default:
            value_ = gv::vb::cdbl(value);
    }
}

bool FieldNumber::isAnyOf(std::initializer_list<double> values) const {
    for (double n : values) {
        if (is(n)) {
            return true;
        }
    }
    return false;
}

gv::Value VehicleFields::value(const QString& column) const {
    const auto& record = context().vehicleRecord;
    if (!record) {
        throw gv::VbError::objectNotSet();
    }
    return record->GetValue(column);
}

QString VehicleFields::text(const QString& column) const {
    const gv::Value v = value(column);
    if (gv::vb::isNull(v)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::cstr(v);
}

QString VehicleFields::textOrEmpty(const QString& column) const {
    const gv::Value v = value(column);
    return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v);
}

std::int32_t VehicleFields::largestOfThree(const QString& base) const {
    gv::Value taken = value(base + u'1');
    for (const QChar n : {u'2', u'3'}) {
        const gv::Value other = value(base + n);
        const std::optional<int> order = gv::vb::compare(taken, other);
        // A tie or a comparison without an order keeps the value taken so far: 5, 8, 8 ends with
        // field 2.
        if (order && *order < 0) {
            taken = other;
        }
    }
    if (gv::vb::isNull(taken)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::clng(taken);
}

}  // namespace garavio::vehicle
