#pragma once

namespace gv::db {
class Recordset;
}
namespace gv::ui {
class Combo;
}

namespace garavio::voucher {

// The look of the voucher's and the totals dialog's list combos: row height, light grey item
// borders, the selection colour, a name column as wide as the box and two code columns, the
// drop-down `extraWidth` pixels wider than the box.
void styleListCombo(gv::ui::Combo& combo, int extraWidth);

// The rows of a list query from the recordset's current row on (code, name and an optional
// second code): the name as item with the code as its data, the codes right-aligned in their
// columns, every name padded to the longest one's width in bytes so the code columns line up.
void fillListCombo(gv::ui::Combo& combo, gv::db::Recordset& rs);

}  // namespace garavio::voucher
