/*
 * Guards reads of tables and records: each require function checks for presence first and throws a
 * VbError, so callers can use the result without a test of their own.
 */
#include "vehicle_taxes/table_access.h"

#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio {

const gv::RowTable& requireTable(const gv::RowTable* table) {
    if (table == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    return *table;
}

int requireColumn(const gv::RowTable& table, const QString& key) {
    const int column = table.ColIndex(key);
    if (column < 0) {
        throw gv::VbError::subscriptOutOfRange(key);
    }
    return column;
}

gv::Value requireField(const gv::suite::clsCCOL& record, const QString& name) {
    if (!record.Exists(name)) {
        throw gv::VbError::subscriptOutOfRange(name);
    }
    return record.GetValue(name);
}

}  // namespace garavio

namespace garavio {

bool valueIs(const gv::Value& value, std::int32_t number) {
    // The comparison yields an optional; an empty one, as for Null, never equals 0.
    return gv::vb::compare(value, gv::Value(number)) == std::optional<int>(0);
}

}  // namespace garavio
