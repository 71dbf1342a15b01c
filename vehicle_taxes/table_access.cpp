#include "vehicle_taxes/table_access.h"

#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio {

namespace {

gv::VbError subscriptOutOfRange(const QString& name) {
    return gv::VbError(9, QStringLiteral("インデックスが有効範囲にありません。(%1)").arg(name));
}

}  // namespace

const gv::RowTable& requireTable(const gv::RowTable* table) {
    if (table == nullptr) {
        throw gv::VbError(91,
                          QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    }
    return *table;
}

int requireColumn(const gv::RowTable& table, const QString& key) {
    const int column = table.ColIndex(key);
    if (column < 0) {
        throw subscriptOutOfRange(key);
    }
    return column;
}

gv::Value requireField(const gv::suite::clsCCOL& record, const QString& name) {
    if (!record.Exists(name)) {
        throw subscriptOutOfRange(name);
    }
    return record.GetValue(name);
}

}  // namespace garavio

namespace garavio {

bool valueIs(const gv::Value& value, std::int32_t number) {
    return gv::vb::compare(value, gv::Value(number)) == std::optional<int>(0);
}

}  // namespace garavio
