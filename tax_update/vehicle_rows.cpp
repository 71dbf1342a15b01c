/*
 * Boils a wide query result down to a small table of texts. After reset sizes it, setColumn
 * decides column by column what is kept, and setCell files the texts that ColIndex and TextMatrix
 * later find. Columns have to be declared before the first cell, because each newly kept one
 * blanks the cells.
 */
#include "tax_update/vehicle_rows.h"

namespace garavio::tax_update {

namespace {

constexpr QStringView kReadColumns[] = {u"TVehi-No",        u"TVehi-ShataiNo", u"TVehi-Katasiki",
                                        u"TVehi-Katasiki2", u"TVehi-Ruibetu1", u"TVehi-Ruibetu2"};

bool isRead(QStringView key) {
    for (QStringView column : kReadColumns) {
        if (column.compare(key, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int VehicleRows::ColIndex(QStringView key) const {
    for (qsizetype i = 0; i < keys_.size(); ++i) {
        if (keys_[i].compare(key, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

QString VehicleRows::TextMatrix(int row, int col) const {
    if (row < 1 || row >= rows_ || col < 0 || col >= keys_.size()) {
        return {};
    }
    // The heading row has no cells, so row 1 starts at index 0: with six kept columns, row 2,
    // column 1 is 1 * 6 + 1 = 7.
    return cells_[size_t(row - 1) * size_t(keys_.size()) + size_t(col)];
}

void VehicleRows::clear() {
    reset(1, 0);
}

void VehicleRows::reset(int rows, int columns) {
    rows_ = rows < 1 ? 1 : rows;
    keys_.clear();
    keptAt_.assign(size_t(columns < 0 ? 0 : columns), -1);
    cells_.clear();
}

void VehicleRows::setColumn(int column, const QString& key, int /*variantType*/) {
    // When a key comes twice, the first column wins; the later one stays at -1 and setCell drops
    // its texts.
    if (column < 0 || size_t(column) >= keptAt_.size() || !isRead(key) || ColIndex(key) >= 0) {
        return;
    }
    keptAt_[size_t(column)] = int(keys_.size());
    keys_.append(key);
    cells_.assign(size_t(rows_ - 1) * size_t(keys_.size()), QString());
}

bool VehicleRows::keepsColumn(int column) const {
    return column >= 0 && size_t(column) < keptAt_.size() && keptAt_[size_t(column)] >= 0;
}

void VehicleRows::setCell(int row, int column, const QString& text, const gv::Value& /*data*/) {
    if (row < 1 || row >= rows_ || !keepsColumn(column)) {
        return;
    }
    cells_[size_t(row - 1) * size_t(keys_.size()) + size_t(keptAt_[size_t(column)])] = text;
}

}  // namespace garavio::tax_update
