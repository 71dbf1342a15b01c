/*
 * Routes a finished cell edit to the commit of its column and holds the commits for kind, code,
 * name, class and bracket mark. An unusable code or mark is replaced by the committed one, and an
 * unusable class number falls back step by step to a class that exists. The class commit also
 * keeps the line's sum code in step and refreshes the totals, while a new code is stored and
 * handed to codeLookUp. Text and data are written as a pair where an entry is accepted, since the
 * next commit compares them.
 */
#include "foundation/sys_text.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/line_values.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// The commit of a cell, and of a line's kind, code, name, class and bracket mark. A commit
// reads the cell's text (what was typed) against its data value (what was last committed),
// puts the committed value back where the entry is unusable and never shows a message.

namespace garavio::voucher {

namespace {

// Eight digits, at most 99,999,999, fit the 32-bit integer that the look-up takes.
constexpr int kMaxCodeLength = 8;

const QString kGroupFirst = QStringLiteral("┐");
const QString kGroupInner = QStringLiteral("│");
const QString kGroupLast = QStringLiteral("┘");

void clearMark(gv::ui::Grid& lines, int row) {
    lines.setText(row, colBracket, QString());
    lines.setData(row, colBracket, QString());
}

// A removed bracket mark dissolves its group: the marks below down to the group's last line
// and, for an inner or last line, the marks above up to the group's first line.
void dissolveGroup(gv::ui::Grid& lines, int row, const QString& removed) {
    if (removed == kGroupFirst || removed == kGroupInner) {
        // The removed cell must already be empty in the grid, or its own mark could end a search
        // at once. With ┐ │ ┘ in rows 3 to 5, clearing row 4 removes ┘ from row 5 going down and ┐
        // from row 3 going up.
        for (int r = row; r < lines.Rows(); ++r) {
            const QString mark = lines.text(r, colBracket);
            // A first mark met on the way down opens the next group, which must stay whole.
            if (mark == kGroupFirst) {
                break;
            }
            if (mark == kGroupInner || mark == kGroupLast) {
                clearMark(lines, r);
            }
            if (mark == kGroupLast) {
                break;
            }
        }
    }
    if (removed == kGroupInner || removed == kGroupLast) {
        for (int r = row; r >= 2; --r) {
            const QString mark = lines.text(r, colBracket);
            // A last mark met on the way up closes the group above, so the search stops without
            // touching it.
            if (mark == kGroupLast) {
                break;
            }
            if (mark == kGroupInner || mark == kGroupFirst) {
                clearMark(lines, r);
            }
            if (mark == kGroupFirst) {
                break;
            }
        }
    }
}

}  // namespace

void LineGrid::vsDenpyo_AfterEdit(std::int32_t row, std::int32_t col) {
    switch (col) {
        case colKind:
            commitKind(row);
            break;
        case colCode:
            commitCode(row);
            break;
        case colName:
            commitName(row);
            break;
        case colClass:
            commitClass(row);
            break;
        case colBracket:
            commitBracket(row);
            break;
        case colQuantity:
            commitQuantity(row);
            break;
        case colUnitPrice:
            commitUnitPrice(row);
            break;
        case colAmount:
            commitAmount(row);
            break;
        case colCostUnit:
            commitCostUnit(row);
            break;
        case colCost:
            commitCost(row);
            break;
        case colMechanic:
            commitMechanic(row);
            break;
        default:
            break;
    }
}

void LineGrid::commitKind(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    // The kind is read from the data, not the text: whatever the cell shows is put back to the
    // name of the stored kind. Other kinds keep their text.
    const std::int32_t kind = gv::vb::clng(gv::vb::nz(lines.data(row, colKind), 0));
    if (kind != kindWork && kind != kindParts) {
        return;
    }
    if (lines.text(row, colKind) != kindText(kind)) {
        lines.setText(row, colKind, kindText(kind));
    }
}

void LineGrid::commitCode(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    QString typed = lines.text(row, colCode);
    // A refused entry is replaced by the committed code, which then compares as equal below and
    // ends the commit without a look-up.
    if ((!typed.isEmpty() && !gv::vb::isNumeric(typed)) || typed.size() > kMaxCodeLength) {
        typed = gv::vb::cstr(lines.data(row, colCode));
        lines.setText(row, colCode, typed);
    }
    if (wholeNumber(TextToValue(typed)) == wholeNumber(TextToValue(gv::vb::cstr(lines.data(row, colCode))))) {
        return;  // leading zeros or a restored entry change nothing
    }
    if (typed.isEmpty()) {
        // An emptied code cell clears all three code columns, the row's data and the cell's
        // colour, so no trace of the former item stays on the line.
        for (int col : {colCode, colCode2, colCode3}) {
            lines.setData(row, col, 0);
            lines.setText(row, col, QString());
        }
        lines.setRowData(row, QString());
        lines.setCellBackColor(row, colCode, 0);
        return;
    }
    lines.setData(row, colCode, typed);
    lines.SetFocus();
    codeLookUp(row, gv::vb::clng(TextToValue(typed)));
}

void LineGrid::commitName(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    // The column's own data holds the name's length limit in bytes; null is read as 0.
    const int fieldBytes = gv::vb::clng(gv::vb::nz(lines.ColData(colName), 0));
    lines.setText(row, colName,
                  gv::vb::cstr(SysFitCompanyName(lines.text(row, colName), fieldBytes, nullptr, 1)));
}

void LineGrid::commitClass(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid* classes = nullptr;
    if (lines.text(row, colKind) == kindText(kindWork)) {
        classes = form_.vsNavi(1);
    } else if (lines.text(row, colKind) == kindText(kindParts)) {
        classes = form_.vsNavi(2);
    }
    if (classes != nullptr) {
        gv::ui::Grid& list = *classes;
        std::int32_t sumCode = 0;
        const QString text = lines.text(row, colClass);
        if (!gv::vb::isNumeric(text)) {
            // A name (or nothing) left in the cell is the line's own class: a row the person
            // moved to in the list without choosing it does not rename the class.
            const QString stored =
                NaviGetName(gv::vb::clng(gv::vb::nz(lines.data(row, colClass), 0)), list, sumCode);
            if (!stored.isEmpty() && text != stored) {
                lines.setText(row, colClass, stored);
            }
        } else {
            // A number is taken as a class code. If the list has it, the class and its sum code
            // are stored together; if not, the cell is emptied so that the fallbacks below run.
            const QString name = NaviGetName(gv::vb::clng(gv::vb::textToValue(text)), list, sumCode);
            if (!name.isEmpty()) {
                lines.setData(row, colClass, text);
                lines.setText(row, colClass, name);
                lines.setData(row, colSumCode, sumCode);
                lines.setText(row, colSumCode, QString::number(sumCode));
            } else {
                lines.setText(row, colClass, QString());
            }
        }
        if (lines.text(row, colClass).isEmpty()) {
            // The sum code found here is dropped on purpose of the fallback: the class is the
            // committed one, so the line keeps the sum code it has.
            std::int32_t unused = 0;
            lines.setText(row, colClass,
                          NaviGetName(gv::vb::clng(gv::vb::nz(lines.data(row, colClass), 0)), list, unused));
        }
        if (lines.text(row, colClass).isEmpty()) {
            // As a last resort the line takes the list's first entry, with the name in column 0,
            // the code in column 1 and the sum code in column 2.
            lines.setData(row, colClass, list.text(0, 1));
            lines.setText(row, colClass, list.text(0, 0));
            lines.setData(row, colSumCode, list.text(0, 2));
            lines.setText(row, colSumCode, list.text(0, 2));
        }
    }
    ApplyOutsourcingSumCode(row);
    DenSum_Calc(0);
}

void LineGrid::commitBracket(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    const QString mark = lines.text(row, colBracket);
    if (!mark.isEmpty() && mark != kGroupFirst && mark != kGroupInner && mark != kGroupLast) {
        lines.setText(row, colBracket, gv::vb::cstr(lines.data(row, colBracket)));
    }
    // The data still holds the mark from before the edit, which tells dissolveGroup in which
    // directions to search.
    const QString removed = gv::vb::cstr(lines.data(row, colBracket));
    if (lines.text(row, colBracket).isEmpty() && !removed.isEmpty()) {
        dissolveGroup(lines, row, removed);
    }
}

}  // namespace garavio::voucher
