#pragma once

#include "foundation/ex_gas_entry.h"
#include "platform/values/value.h"

#include <QString>

#include <vector>

namespace gv::db {
class Connection;
class Recordset;
}  // namespace gv::db
namespace gv::ui {
class Combo;
}

namespace garavio {

// The look of the editors' list combos: row height, light grey item borders, the selection
// colour, a name column as wide as the box and `codeColumns` code columns of 60 pixels, the
// drop-down `extraWidth` pixels wider than the box.
void styleListCombo(gv::ui::Combo& combo, int extraWidth, int codeColumns);

// A code for a list's code column: right-aligned in 5 characters when shorter.
QString listCodeText(const gv::Value& code);

// The rows of a list query from the recordset's current row on (code, name and an optional
// second code): the name as item with the code as its data, the codes right-aligned in their
// columns, every name padded to the longest one's width in bytes so the code columns line up.
void fillListCombo(gv::ui::Combo& combo, gv::db::Recordset& rs);

// Appends the rows of the combo's list statement (code, name) in the statement's order: the
// name, trimmed, as the item's text and the code as its data, the code right-aligned in five
// characters in the second column. The combo gets the list look with one code column first and
// is not cleared, so each call appends. A failing statement throws to the caller.
void FillComboFromSql(gv::ui::Combo& combo, gv::db::Connection& connection);

// Pads every item text of the combo with blanks and cuts it to exactly `bytes` bytes of the
// Japanese code page.
void padListItems(gv::ui::Combo& combo, int bytes);

// The entries of an exhaust-gas list as the screens fill it: each item's text and item data,
// for the tax engines, which read no combo.
std::vector<ExGasEntry> exGasEntriesOf(const gv::ui::Combo& exhaustGasList);

}  // namespace garavio
