#include "key_range_index.h"

#include "criteria.h"
#include "db_error.h"
#include "recordset.h"

namespace gv::db {

namespace {

int columnOf(const Recordset& rs, QStringView name) {
    const int index = rs.columnIndex(name);
    if (index < 0) {
        throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), QString());
    }
    return index;
}

}  // namespace

KeyRangeIndex::KeyRangeIndex(Recordset& rs, QStringView keyColumn, QStringView fromColumn,
                             QStringView toColumn) {
    const int key = columnOf(rs, keyColumn);
    const int from = columnOf(rs, fromColumn);
    const int to = columnOf(rs, toColumn);
    const long count = rs.recordCount();
    for (long position = 1; position <= count; ++position) {
        rs.setAbsolutePosition(position);
        // A row whose key or bounds meet no number is shown by no such filter.
        const auto k = Criteria::numberKey(rs.value(key));
        const auto f = Criteria::numberKey(rs.value(from));
        const auto t = Criteria::numberKey(rs.value(to));
        if (k && f && t) {
            byKey_[*k].push_back(Range{*f, *t, position});
        }
    }
    rs.moveFirst();
}

long KeyRangeIndex::firstMatch(double key, double value) const {
    const auto rows = byKey_.find(key == 0 ? 0.0 : key);  // -0 is the key 0
    if (rows == byKey_.end()) {
        return 0;
    }
    for (const Range& range : *rows) {
        // Written as the filter orders two numbers: neither greater counts as equal.
        if (!(range.from > value) && !(range.to < value)) {
            return range.position;
        }
    }
    return 0;
}

}  // namespace gv::db
