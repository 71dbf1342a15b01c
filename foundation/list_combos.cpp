/*
 * Gives list combos their look and fills them from query rows, with field 0 of a row as the item's
 * data and field 1 as its text. FillComboFromSql styles the combo first and then fills it, while
 * fillListCombo only fills and adds no columns itself. Both append to what the combo holds.
 */
#include "foundation/list_combos.h"

#include <QtGlobal>

#include "foundation/sys_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/units.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio {

namespace {

constexpr gv::ui::OleColor kItemBorderColour = 0xE0E0E0;
constexpr gv::ui::OleColor kSelectedColour = 0xC56B32;

// Null counts as 0 bytes, so a list whose names are all Null is not padded.
int byteLengthOf(const gv::Value& v) {
    return gv::vb::isNull(v) ? 0 : gv::sjis::byteLength(gv::vb::cstr(v));
}

}  // namespace

void styleListCombo(gv::ui::Combo& combo, int extraWidth, int codeColumns) {
    combo.setDefHeight(gv::ui::toPixels(combo.Height()) - 2);
    combo.setItemBorder(1);
    combo.setItemBorderColor(kItemBorderColour);
    combo.setItemVertBorder(1);
    combo.setItemVertBorderColor(kItemBorderColour);
    combo.setSelectedColor(kSelectedColour);
    const int widthPx = gv::ui::toPixels(combo.Width());
    // A box 200 pixels wide with a caption size of 50 and an extraWidth of 60 drops down 210 wide:
    // 150 for the names and 60 for one code column.
    combo.setDroppedWidth(widthPx - combo.CaptionSize() + extraWidth);
    combo.AddColumn(widthPx - combo.CaptionSize(), 0);
    for (int c = 1; c <= codeColumns; ++c) {
        combo.AddColumn(60, c);
    }
}

// The code 12 becomes three blanks and "12"; a code of five or more characters is not cut.
QString listCodeText(const gv::Value& code) {
    const QString text = gv::vb::cstr(code);
    return text.size() < 5 ? text.rightJustified(5, u' ') : text;
}

void padListItems(gv::ui::Combo& combo, int bytes) {
    const gv::ui::Combo::Batch batch(combo);
    for (int i = 0; i < combo.ListCount(); ++i) {
        // The added blanks make each text long enough to be cut at the width. The final 1 keeps
        // the text as it is; without it the trimming would take the blanks off again.
        combo.setList(i, gv::vb::cstr(SysFitCompanyName(gv::Value(combo.List(i) + QString(bytes, u' ')),
                                                        bytes, nullptr, 1)));
    }
}

void FillComboFromSql(gv::ui::Combo& combo, gv::db::Connection& connection) {
    constexpr int kCodeColumnWidth = 60;
    styleListCombo(combo, kCodeColumnWidth, 1);
    gv::db::Recordset rs;
    rs.open(combo.ListSql(), connection);
    const gv::ui::Combo::Batch batch(combo);
    for (; !rs.eof(); rs.moveNext()) {
        const int item = combo.AddItem(gv::vb::cstr(rs.value(1)).trimmed(), gv::vb::clng(rs.value(0)));
        combo.AddSubItem(item, 1, listCodeText(rs.value(0)));
    }
    rs.close();
}

void fillListCombo(gv::ui::Combo& combo, gv::db::Recordset& rs) {
    const gv::ui::Combo::Batch batch(combo);
    int longest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const gv::Value text = rs.value(1);
        const int item = combo.AddItem(gv::vb::cstr(text).trimmed(), gv::vb::clng(rs.value(0)));
        combo.AddSubItem(item, 1, listCodeText(rs.value(0)));
        // Only a three-field row writes subitem 2, so such a list needs a second code column.
        if (rs.fieldCount() == 3) {
            combo.AddSubItem(item, 2, listCodeText(rs.value(2)));
        }
        longest = qMax(longest, byteLengthOf(text));
    }
    if (longest > 0) {
        padListItems(combo, longest);
    }
}

std::vector<ExGasEntry> exGasEntriesOf(const gv::ui::Combo& exhaustGasList) {
    std::vector<ExGasEntry> entries;
    entries.reserve(std::size_t(exhaustGasList.ListCount()));
    for (int i = 0; i < exhaustGasList.ListCount(); ++i) {
        entries.push_back({exhaustGasList.List(i), exhaustGasList.ItemData(i)});
    }
    return entries;
}

}  // namespace garavio
