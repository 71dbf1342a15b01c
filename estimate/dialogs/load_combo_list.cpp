/*
 * Turns the result of a list query into combo items: text first, code beside it, then the extra
 * columns the calling dialog shows. The query's field count, read once before the first row,
 * decides which extra columns are made, and the same two values steer what each row puts into
 * them, so columns and cells stay in step. Padding waits until the fill has found the widest name.
 */
#include "estimate/dialogs/load_combo_list.h"

#include <QtGlobal>

#include "estimate/mqv2vsestorder.h"
#include "foundation/list_combos.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

constexpr int kColumnWidth = 60;

// The display column a four-column query's third column goes to; 0 where such queries show
// nothing more.
int firstFurtherColumn(DialogLists lists) {
    // There is no default label, so a compiler can warn when a new DialogLists value is not
    // handled here.
    switch (lists) {
        case DialogLists::Charges:
            return 2;
        case DialogLists::Purchaser:
            return 3;
        case DialogLists::TradeIn:
            break;
    }
    return 0;
}

}  // namespace

QString guideList(QStringView table, int titleNo) {
    return QStringLiteral(
               "SELECT [TGuide-Code],[TGuide-Title] FROM %1 WHERE [TGuide-TitleNo]=%2 AND "
               "[TGuide-DlDate] = 0 ORDER BY  [TGuide-Sort],[TGuide-Code]")
        .arg(table)
        .arg(titleNo);
}

void LoadComboList(gv::ui::Combo& combo, DialogLists lists, bool narrow, gv::db::Connection* connection) {
    styleListCombo(combo, kColumnWidth, 1);
    if (narrow) {
        combo.setDroppedWidth(combo.DroppedWidth() - kColumnWidth);
    }
    // The rows are shown once, when the fill ends, not rebuilt at every row added.
    const gv::ui::Combo::Batch batch(combo);
    gv::db::Recordset rs;
    rs.open(combo.DataMember(), connection != nullptr ? *connection : *gcnEstOrder);
    const bool rateColumn = lists == DialogLists::TradeIn && rs.fieldCount() == 3;
    const int further = rs.fieldCount() == 4 ? firstFurtherColumn(lists) : 0;
    if (rateColumn) {
        combo.AddColumn(kColumnWidth, 2);
        combo.setDroppedWidth(combo.DroppedWidth() + kColumnWidth);
    }
    if (further > 0) {
        combo.AddColumn(kColumnWidth, further);
        combo.AddColumn(kColumnWidth, further + 1);
        combo.setDroppedWidth(combo.DroppedWidth() - kColumnWidth);
    }
    const bool pad = lists != DialogLists::Purchaser;
    int widest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // The raw value is kept because the width below is measured before trimming, while the
        // item's text is trimmed.
        const gv::Value name = rs.value(1);
        const int item = combo.AddItem(gv::vb::cstr(name).trimmed(), gv::vb::clng(rs.value(0)));
        combo.AddSubItem(item, 1, listCodeText(rs.value(0)));
        if (rateColumn) {
            combo.AddSubItem(item, 2, gv::vb::cstr(rs.value(2)) + QStringLiteral("％"));
        }
        if (further > 0) {
            combo.AddSubItem(item, further, gv::vb::cstr(rs.value(2)));
            combo.AddSubItem(item, further + 1, gv::vb::cstr(rs.value(3)));
        }
        // Null names are left out of the measuring. A full-width character counts two bytes, so a
        // name of three kanji gives 6 where "ABC" gives 3.
        if (!gv::vb::isNull(name)) {
            widest = qMax(widest, gv::sjis::byteLength(gv::vb::cstr(name)));
        }
    }
    rs.close();
    // No rows, or names that are all Null or empty, leave widest at 0, and nothing is padded.
    if (pad && widest > 0) {
        padListItems(combo, widest);
    }
}

}  // namespace garavio::estimate
