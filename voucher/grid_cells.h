#pragma once

#include <QString>

#include "platform/ui/grid.h"
#include "platform/values/vb.h"

// Writing the cells of the voucher's grids.
namespace garavio::voucher {

// A cell's text and its data, each as given, in one write: a row keeps its cells packed, and
// each write of a cell packs it anew.
inline void setCell(gv::ui::Grid& grid, int row, int col, const QString& text, const gv::Value& data) {
    grid.setCell(row, col, text, data);
}

// The cell of the column named key: the value as its data and, unless told otherwise, as its
// text; nothing when the grid has no such column.
inline void setKeyedCell(gv::ui::Grid& grid, int row, const QString& key, const gv::Value& value,
                         bool withText = true) {
    const int col = grid.ColIndex(key);
    if (col < 0) {
        return;
    }
    if (withText) {
        grid.setCell(row, col, gv::vb::cstr(value), value);
    } else {
        grid.setData(row, col, value);
    }
}

}  // namespace garavio::voucher
