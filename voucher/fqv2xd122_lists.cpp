/*
 * Fills the form's pick lists from SQL that the controls carry themselves, in ListSql for combos
 * and in Tag for the navigation grids. LoadTagLists does the full load when start is 1 and
 * otherwise refills just the grids from that index on. LoadComboList and NaviList_Setup each fill
 * one combo, and ComboIndexOfBranch searches the code columns that LoadComboList writes.
 */
#include <QtGlobal>

#include "foundation/list_combos.h"
#include "foundation/sys_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/units.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

void FQV2XD122::LoadTagLists(int start) {
    gv::db::Recordset rs;
    if (start == 1) {
        gv::db::Recordset eraRs;
        for (int i = 0; i <= 9; ++i) {
            gv::ui::Combo& combo = *xCDen(i);
            styleListCombo(combo, 60, 2);
            if (combo.ListSql().isEmpty()) {
                continue;
            }
            gv::db::Recordset* list = &rs;
            // Combos 6 to 9 reuse the rows opened for combo 5, rewound each time, and their own
            // ListSql is merely tested for being empty. Combo 5 therefore has to be opened before
            // them, and eraRs must stay open between turns.
            if (i >= 6) {
                list = &eraRs;
                list->moveFirst();
            } else if (i == 5) {
                list = &eraRs;
                list->open(combo.ListSql(), *mCon);
            } else {
                rs.open(combo.ListSql(), *mCon);
            }
            fillListCombo(combo, *list);
            if (list == &rs) {
                rs.close();
            }
        }
    }
    for (int i = qMax(start, 0); i <= 4; ++i) {
        gv::ui::Grid& navi = *vsNavi(i);
        if (navi.Tag().isEmpty()) {
            continue;
        }
        rs.open(navi.Tag(), *mCon);
        const int records = int(rs.recordCount());
        navi.setRows(records);
        if (records <= 7) {
            navi.setHeight(268 * records);
        } else {
            // The extra width is added once per grid; without the flag each reload would widen it
            // by another 200.
            if (!naviWidened_[i]) {
                navi.setWidth(navi.Width() + 200);
                naviWidened_[i] = true;
            }
            // Row 0 drawn at the grid's default height reads as -1.
            const int rowHeight = navi.RowHeight(0) < 0 ? gv::ui::Grid::kDefaultRowHeight : navi.RowHeight(0);
            // Seven rows less 30 are shown: a row height of 268 gives 1846.
            navi.setHeight(7 * rowHeight - 30);
        }
        const int fields = rs.fieldCount();
        navi.setCols(fields);
        for (int c = 0; c < fields; ++c) {
            // With three to five fields, just the first two columns show and the rest stay
            // readable as hidden data. Other field counts hide nothing.
            navi.setColHidden(c, fields >= 3 && fields <= 5 && c >= 2);
        }
        int m = 0;
        for (int row = 0; !rs.eof(); rs.moveNext(), ++row) {
            for (int c = 0; c < fields; ++c) {
                const gv::Value v = rs.value(c);
                navi.setData(row, c, v);
                navi.setText(row, c, gv::vb::cstr(v));
            }
            // Limited to the full load, so that a later LoadTagLists(4) refills the grid without
            // appending the same mechanics to combo 3 again.
            if (start == 1 && i == 4) {
                gv::ui::Combo& mechanic = *xCDen(3);
                const int item =
                    mechanic.AddItem(gv::vb::cstr(rs.value(0)).trimmed(), gv::vb::clng(rs.value(1)));
                mechanic.AddSubItem(item, 1, listCodeText(rs.value(1)));
            }
            m = qMax(m, gv::sjis::byteLength(gv::vb::cstr(rs.value(0))));
        }
        rs.close();
        if (i == 4 && m > 0) {
            padListItems(*xCDen(3), m);
        }
    }
    if (start == 1) {
        TSelfInfo_Get(mlngBCODE);
        rs.open(xCDenK(0)->ListSql(), *mCon);
        LoadComboList(*xCDenK(0), rs);
    }
}

// Rows must come sorted by code, since a code is compared with just the last one given a branch
// entry. That entry, with store 0, goes in before the first row of a code whose store is not 0:
// rows (1, "A/X", 10) and (1, "A/Y", 20) become "A" with 0, "A/X" with 10 and "A/Y" with 20.
void FQV2XD122::LoadComboList(gv::ui::Combo& combo, gv::db::Recordset& rs) {
    styleListCombo(combo, 120, 2);
    gv::Value previous = -9999;
    const bool threeFields = rs.fieldCount() >= 3;
    for (; !rs.eof(); rs.moveNext()) {
        const gv::Value code = rs.value(0);
        const gv::Value text = rs.value(1);
        const gv::Value store = threeFields ? rs.value(2) : gv::Value(0);
        if (gv::vb::compare(code, previous) != 0 && gv::vb::cdbl(gv::vb::nz(store, 0)) != 0) {
            const QString branchName = gv::vb::cstr(text).section(u'/', 0, 0).trimmed();
            const int item = combo.AddItem(branchName, gv::vb::clng(code));
            combo.AddSubItem(item, 1, listCodeText(code));
            combo.AddSubItem(item, 2, QStringLiteral("    0"));
            previous = code;
        }
        const int item = combo.AddItem(gv::vb::cstr(text).trimmed(), gv::vb::clng(code));
        combo.AddSubItem(item, 1, listCodeText(code));
        if (threeFields) {
            combo.AddSubItem(item, 2, listCodeText(store));
        }
    }
}

void FQV2XD122::NaviList_Setup(gv::ui::Combo& combo) {
    gv::db::Recordset rs;
    const int widthPx = gv::ui::toPixels(combo.Width()) - combo.CaptionSize();
    combo.setDroppedWidth(widthPx + 60);
    combo.AddColumn(widthPx, 0);
    combo.AddColumn(60, 1);
    rs.open(combo.ListSql(), *mCon);
    if (rs.fieldCount() == 3) {
        combo.AddColumn(60, 2);
        combo.setDroppedWidth(combo.DroppedWidth() + 60);
    }
    int longest = 0;
    for (int position = 1; !rs.eof(); rs.moveNext(), ++position) {
        const gv::Value name = rs.value(1);
        const int item = combo.AddItem(gv::vb::cstr(name).trimmed(), gv::vb::clng(rs.value(0)), position);
        const QString code = gv::vb::cstr(rs.value(0));
        // Codes of up to four characters are right-aligned in five, so "12" gets three leading
        // blanks; longer ones stay as they are.
        combo.AddSubItem(item, 1, code.size() > 4 ? code : code.rightJustified(5, u' '));
        if (rs.fieldCount() == 3) {
            combo.AddSubItem(item, 2, gv::vb::cstr(rs.value(2)) + QStringLiteral("％"));
        }
        longest = qMax(longest, gv::sjis::byteLength(gv::vb::cstr(name)));
    }
    if (longest > 0) {
        padListItems(combo, longest);
    }
    rs.close();
}

// Both columns must be numeric, so a blank one is not mistaken for 0. Returns the first match, or
// -1, for which showHeader selects the first entry.
int FQV2XD122::ComboIndexOfBranch(std::int32_t branch, std::int32_t store, const gv::ui::Combo& combo) const {
    for (int i = 0; i < combo.ListCount(); ++i) {
        const QString b = combo.SubItem(i, 1).trimmed();
        const QString s = combo.SubItem(i, 2).trimmed();
        if (gv::vb::isNumeric(b) && gv::vb::isNumeric(s) && gv::vb::cdbl(gv::Value(b)) == branch &&
            gv::vb::cdbl(gv::Value(s)) == store) {
            return i;
        }
    }
    return -1;
}

}  // namespace garavio::voucher
