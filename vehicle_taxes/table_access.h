#pragma once

#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/values/value.h"

#include <QString>

#include <cstdint>

// Reads of the estimate's tables and records that raise a run-time error (gv::VbError) when
// what is read is not there, instead of answering an empty value that would price a vehicle
// at 0 without a word.
namespace garavio {

// The table a module reference points to; raises 91 when the reference is not set.
const gv::RowTable& requireTable(const gv::RowTable* table);
// The column keyed by the name (ASCII case ignored); raises 9 naming it when there is none.
int requireColumn(const gv::RowTable& table, const QString& key);
// The record's value of the field; raises 9 naming it when the record has no such field.
gv::Value requireField(const gv::suite::clsCCOL& record, const QString& name);

}  // namespace garavio

namespace garavio {

// Whether the number lies in the band from low to high, both included.
inline bool between(double value, double low, double high) {
    return value >= low && value <= high;
}

// Whether a record or cell value equals the number; Null equals nothing.
bool valueIs(const gv::Value& value, std::int32_t number);

}  // namespace garavio
