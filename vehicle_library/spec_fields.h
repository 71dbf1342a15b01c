#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include <QString>

#include "platform/values/value.h"

namespace garavio::vehicle {

// A record field read the way the specification rules compare it: a field that holds no value
// (Null) satisfies no comparison at all, an empty field counts as 0, a number compares by value.
// A text that is no number satisfies no comparison either.
class FieldNumber {
  public:
    explicit FieldNumber(const gv::Value& value);

    bool is(double n) const { return value_ && *value_ == n; }
    bool greater(double n) const { return value_ && *value_ > n; }
    bool atMost(double n) const { return value_ && *value_ <= n; }
    // Inclusive at both ends.
    bool within(double low, double high) const { return value_ && *value_ >= low && *value_ <= high; }
    bool isAnyOf(std::initializer_list<double> values) const;

  private:
    std::optional<double> value_;
};

// The fields of the library's current vehicle record, read afresh on every call so that rules run
// in sequence see what was written in between. Without a current record every read fails.
class VehicleFields {
  public:
    gv::Value value(const QString& column) const;
    FieldNumber number(const QString& column) const { return FieldNumber(value(column)); }
    // The field as text; a field without a value cannot be read as text and fails.
    QString text(const QString& column) const;
    // The field as text, "" when it holds no value.
    QString textOrEmpty(const QString& column) const;
    // The largest of "<base>1" to "<base>3" (gross weights, loads, seats) as a whole number: field 1,
    // replaced by field 2 when smaller, then by field 3 when smaller, then converted like CLng (half
    // to even). A value taken that is Null, no number or out of range fails.
    std::int32_t largestOfThree(const QString& base) const;
};

}  // namespace garavio::vehicle
