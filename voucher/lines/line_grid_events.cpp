#include "foundation/form_values.h"
#include "foundation/sys_input.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "voucher/entry_keys.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/voucher_colours.h"

// The line grid's keyboard, mouse and edit events, and its two toggles: the cost columns and
// the header panels. The selection mode tells the screen's state: free (0) is single-row
// editing, by row (1) reference, list box (3) multi-row edit mode.

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr gv::ui::OleColor kFixedColour = 0xA75E5E;
constexpr gv::ui::Twips kCostWidth = 1140;
constexpr gv::ui::Twips kCostWidthBesideMechanic = 600;

const QString kMoveTip = QStringLiteral("行移動ショートカットキー：『ALT』＋マウス移動で可能です。");
const QString kExpanded = QStringLiteral("▲");
const QString kCollapsed = QStringLiteral("▼");

// The characters the cell editor of a column takes; every other column takes all.
bool passes(int col, int keyAscii) {
    const bool editKey = keyAscii == gv::ui::VkBack || keyAscii == gv::ui::VkReturn;
    switch (col) {
        case colKind:
            return keyAscii == gv::ui::VkReturn;
        case colCode:
        case colClass:
        case colMechanic:
        case colMechanicIO:
            return editKey || isDigit(keyAscii);
        case colQuantity:
            return editKey || isDigit(keyAscii) || keyAscii == '-' || keyAscii == '.';
        case colUnitPrice:
        case colAmount:
        case colCostUnit:
        case colCost:
            return editKey || isDigit(keyAscii) || keyAscii == '-';
        default:
            return true;
    }
}

}  // namespace

void LineGrid::wireEvents() {
    gv::ui::Grid& lines = grid();
    lines.on(Ev::BeforeRowColChange, [this](Event& e) {
        vsDenpyo_BeforeRowColChange(e.oldRow, e.oldCol, e.newRow, e.newCol, e.cancel);
    });
    lines.on(Ev::AfterRowColChange, [this](Event& e) { vsDenpyo_AfterRowColChange(e.newRow, e.newCol); });
    lines.on(Ev::CellEntered, [this](Event&) { showNaviList(); });
    lines.on(Ev::AfterScroll, [this](Event&) { followNaviList(); });
    lines.on(Ev::AfterEdit, [this](Event& e) { vsDenpyo_AfterEdit(e.row, e.col); });
    lines.on(Ev::KeyDownEdit, [this](Event& e) { vsDenpyo_CellKeyDown(e.row, e.col, e.keyCode, e.shift); });
    lines.on(Ev::KeyPressEdit, [this](Event& e) { vsDenpyo_KeyPressEdit(e.col, e.keyAscii); });
    lines.on(Ev::KeyDown, [this](Event& e) { vsDenpyo_KeyDown(e.keyCode, e.shift); });
    lines.on(Ev::KeyUp, [this](Event& e) { vsDenpyo_KeyUp(e.keyCode, e.shift); });
    lines.on(Ev::Click, [this](Event&) { vsDenpyo_Click(); });
    lines.on(Ev::DblClick, [this](Event&) { vsDenpyo_DblClick(); });
    lines.on(Ev::BeforeMouseDown,
             [this](Event& e) { vsDenpyo_BeforeMouseDown(e.button, e.shift, e.row, e.col, e.cancel); });
    lines.on(Ev::MouseMove, [this](Event& e) { vsDenpyo_MouseMove(e.col); });
    lines.on(Ev::MouseUp, [this](Event& e) { vsDenpyo_MouseUp(e.button, e.x, e.y); });
    lines.on(Ev::BeforeMoveRow, [this](Event& e) { vsDenpyo_BeforeMoveRow(e.row, e.position); });
    lines.on(Ev::AfterMoveRow, [this](Event& e) { vsDenpyo_AfterMoveRow(e.position); });
    form_.xCGenVisible()->on(Ev::Click, [this](Event&) { xCGenVisible_Click(); });
    form_.xgCmdBtn()->on(Ev::Click, [this](Event&) { xgCmdBtn_Click(); });
    for (gv::ui::Grid* list : form_.vsNavi.all()) {
        list->on(Ev::DblClick, [this](Event& e) { vsNavi_Choose(e.index); });
        list->on(Ev::KeyDown, [this](Event& e) { vsNavi_KeyDown(e.index, e.keyCode); });
    }
}

bool LineGrid::editingState() const {
    return grid().selectionMode() == gv::ui::SelectionMode::Free;
}

void LineGrid::vsDenpyo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
    gv::ui::Grid& lines = grid();
    if (oldRow >= lines.Rows() || newRow < 0 || oldRow < 0) {
        return;
    }
    if (editingState()) {
        const std::int32_t firstEmpty = FindFirstEmptyLine(lines);
        if (newRow == firstEmpty && firstEmpty > 0) {
            // The cursor enters the first empty line: it becomes a line like the one above.
            const std::int32_t kindAbove = gv::vb::clng(gv::vb::nz(lines.data(firstEmpty - 1, colKind), 0));
            lines.setRowData(firstEmpty, QString());
            lines.setText(firstEmpty, colSeq, QString::number(firstEmpty));
            lines.setData(firstEmpty, colSeq, firstEmpty);
            std::int32_t unused = 0;
            NaviGetName(kindAbove, *form_.vsNavi(0), unused);
            bool keepMechanic = false;
            SetLineInitialize(firstEmpty, keepMechanic);
            if (lines.Rows() - newRow < kLineRowsGrowth) {
                lines.setRows(lines.Rows() + kLineRowsGrowth);
            }
            lines.setRowData(firstEmpty + 1, kFirstEmptyTag);
        } else if (newRow > firstEmpty) {
            cancel = true;
            return;
        }
    }

    // The current cell, its line number and its column caption are marked; a code cell that
    // marks a linked set keeps its colour. A number marked green (a copy or bracket source, a
    // cut line) stays green under the cursor and after it: the mark is what the person goes by,
    // and the paste of a cut finds the lines to move by it.
    const auto isMark = [](gv::ui::OleColor colour) {
        return colour == kMarkedLineColour || colour == kLinkedSetColour;
    };
    if (!isMark(lines.cellBackColor(oldRow, oldCol))) {
        lines.setCellBackColor(oldRow, oldCol, 0);
    }
    if (!isMark(lines.cellBackColor(newRow, newCol))) {
        lines.setCellBackColor(newRow, newCol, kCurrentColour);
    }
    if (!isMark(lines.cellBackColor(lines.Row(), colSeq)) && !isMark(lines.cellBackColor(oldRow, colSeq))) {
        lines.setCellBackColor(oldRow, colSeq, kFixedColour);
    }
    lines.setCellBackColor(0, oldCol, kFixedColour);
    if (!isMark(lines.cellBackColor(newRow, colSeq))) {
        lines.setCellBackColor(newRow, colSeq, kCurrentColour);
    }
    lines.setCellBackColor(0, newCol, kCurrentColour);
    for (auto [row, col] : {std::pair{oldRow, int(colSeq)}, std::pair{0, oldCol}}) {
        lines.setCellForeColor(row, col, kFixedTextColour);
        lines.setCellBold(row, col, false);
    }
    for (auto [row, col] : {std::pair{newRow, int(colSeq)}, std::pair{0, newCol}}) {
        lines.setCellForeColor(row, col, kFixedColour);
        lines.setCellBold(row, col, true);
    }

    lines.setColWidth(colCost, newCol == colMechanic ? kCostWidthBesideMechanic : kCostWidth);
    if (editingState()) {
        // The input method is open for names only.
        SysSetImeMode(&lines, newCol == colName ? 1 : 0);
    }
}

void LineGrid::vsDenpyo_AfterRowColChange(int newRow, int newCol) {
    if (editingState() && newRow > 1 && newCol > 0) {
        grid().EditCell();
    }
}

void LineGrid::vsDenpyo_CellKeyDown(int row, int col, int& keyCode, int shift) {
    gv::ui::Grid& lines = grid();
    if (keyCode == gv::ui::VkReturn && shift != 0) {
        keyCode = 0;
        return;
    }
    if (keyCode == gv::ui::VkReturn) {
        if (editingState()) {
            const bool nextIsFirstEmpty = row + 1 == FindFirstEmptyLine(lines);
            if (col == colMechanic && nextIsFirstEmpty) {
                ++enterCount_;
            } else if (col != colMechanic && !nextIsFirstEmpty) {
                enterCount_ = 0;
            }
            // Enter ends the edit; the Tab queued behind it moves on, except that the second
            // Enter in the mechanic column of the last line stays there.
            if (enterCount_ >= 2) {
                enterCount_ = 0;
            } else {
                SysSendKey(gv::ui::VkTab, 0);
            }
        }
        return;
    }
    if (keyCode == gv::ui::VkDelete && col == colKind) {
        keyCode = 0;  // the kind changes through its list only
        return;
    }
    if (keyCode == gv::ui::VkDown || keyCode == gv::ui::VkUp) {
        int index = -1;
        switch (col) {
            case colKind:
                index = 0;
                break;
            case colClass:
                index = form_.vsNavi(1)->Visible() ? 1 : 2;
                break;
            case colAmount:
                index = 3;
                break;
            case colMechanic:
                index = 4;
                break;
            default:
                break;
        }
        if (index >= 0 && form_.vsNavi(index)->Visible()) {
            // The same arrow again, now in the list, moves its current entry.
            const int arrow = keyCode;
            form_.vsNavi(index)->SetFocus();
            keyCode = 0;
            SysSendKey(arrow, 0);
        }
        return;
    }
    if (keyCode == 'Z' && shift == gv::ui::AltKey) {
        linkedSetRequest(row);
    }
}

void LineGrid::vsDenpyo_KeyPressEdit(int col, int& keyAscii) {
    if (col == colKind && isDigit(keyAscii) && editingState()) {
        // A digit in the kind cell is the code typed right after the kind was chosen, before
        // the cursor moved on: it goes to the code cell instead of being lost.
        gv::ui::Grid& lines = grid();
        const int row = lines.Row();
        const QString digit{QChar(char16_t(keyAscii))};
        keyAscii = 0;
        if (lines.FinishEditing() && lines.select(row, colCode)) {
            lines.EditCell();
            if (lines.Editing()) {
                lines.setEditText(digit);
            }
        }
        return;
    }
    if (!passes(col, keyAscii)) {
        keyAscii = 0;
    }
}

void LineGrid::vsDenpyo_KeyDown(int keyCode, int shift) {
    if (grid().Row() == 1 && keyCode == gv::ui::VkReturn && shift == 0) {
        SysSendKey(gv::ui::VkTab, 0);
    }
}

void LineGrid::vsDenpyo_KeyUp(int keyCode, int shift) {
    if (keyCode == gv::ui::VkReturn && shift == 0) {
        SysSendKey(gv::ui::VkTab, 0);
    }
    const int col = grid().Col();
    if (col == colKind && keyCode == gv::ui::VkLeft) {
        SysSendKey(gv::ui::VkTab, gv::ui::ShiftKey);
    } else if (col == colMechanic && keyCode == gv::ui::VkRight) {
        SysSendKey(gv::ui::VkTab, 0);
    }
}

void LineGrid::vsDenpyo_Click() {
    gv::ui::Grid& lines = grid();
    if (editingState() || !lines.text(lines.Row(), colSeq).isEmpty()) {
        return;
    }
    // A click below the lines takes the last line.
    lines.setRow(FindFirstEmptyLine(lines) - 1);
}

void LineGrid::vsDenpyo_DblClick() {
    int keyCode = 'Z';
    vsDenpyo_CellKeyDown(grid().Row(), grid().Col(), keyCode, gv::ui::AltKey);
}

void LineGrid::linkedSetRequest(int row) {
    gv::ui::Grid& lines = grid();
    if (!editingState()) {
        return;
    }
    lines.SetFocus();
    if (lines.cellBackColor(row, colCode) != kLinkedSetColour) {
        if (lines.Row() >= 2) {
            lines.EditCell();
        }
        return;
    }
    // The library answers with the set's item for the code of the current line.
    const int current = lines.Row();
    codeLookUp(current, gv::vb::clng(gv::vb::nz(TextToValue(lines.text(current, colCode)), 0)));
}

void LineGrid::vsDenpyo_BeforeMouseDown(int button, int shift, int row, int col, bool& cancel) {
    if (!editingState() || col != colSeq || row <= 1 || button != 1) {
        return;
    }
    if (shift == 0) {
        // A press on a line number edits the line's name.
        grid().select(row, colName);
        grid().EditCell();
        cancel = true;
    } else if (shift != gv::ui::AltKey) {
        cancel = true;  // Alt alone lets the grid drag the line
    }
}

void LineGrid::vsDenpyo_MouseMove(int col) {
    if (editingState()) {
        grid().setToolTipText(col == colSeq ? kMoveTip : QString());
    }
}

void LineGrid::vsDenpyo_MouseUp(int button, gv::ui::Twips x, gv::ui::Twips y) {
    if (form_.xCMode()->Value() != 1) {
        return;
    }
    gv::ui::Grid& lines = grid();
    gv::ui::Frame& menu = *form_.PSubMenu();
    if (button == 1) {
        menu.setVisible(false);
    } else if (button == 2) {
        const int current = lines.Row();
        if (lines.cellBackColor(current, colSeq) == kMarkedLineColour ||
            lines.text(current, colSeq) == u"1") {
            return;
        }
        const gv::ui::Frame& panel = *form_.vsPanel(0);
        menu.setTop(lines.Top() + panel.Top() + y);
        menu.setLeft(lines.Left() + panel.Left() + x);
        menu.setVisible(true);
    }
}

void LineGrid::vsDenpyo_BeforeMoveRow(int row, int& position) {
    gv::ui::Grid& lines = grid();
    if (row == 1 || position == 1 || lines.text(position, colSeq).isEmpty() || row != lines.Row()) {
        position = row;
        return;
    }
    // The line leaves its group: its neighbour takes over a first or last mark.
    const QString mark = lines.text(row, colBracket);
    const auto handOn = [&](int to) {
        lines.setText(to, colBracket, mark);
        lines.setData(to, colBracket, mark);
    };
    if (mark == u"┐") {
        handOn(row + 1);
    } else if (mark == u"┘") {
        handOn(row - 1);
    }
}

void LineGrid::vsDenpyo_AfterMoveRow(int position) {
    gv::ui::Grid& lines = grid();
    ResetLineCells(lines);
    lines.setRow(position);
    // The moved line joins the group it was dropped into, or leaves every group.
    const QString above = lines.text(position - 1, colBracket);
    const QString mark = above == u"┐" || above == u"│" ? QStringLiteral("│") : QString();
    lines.setText(position, colBracket, mark);
    lines.setData(position, colBracket, mark);
}

void LineGrid::xCGenVisible_Click() {
    gv::ui::Grid& lines = grid();
    gv::ui::Check& box = *form_.xCGenVisible();
    const bool hide = box.Value() == 1;
    lines.setColHidden(colCostUnit, hide);
    lines.setColHidden(colCost, hide);
    box.setLeft(hide ? 14130 : 12840);
    box.setCaption(QStringLiteral("◆"));
    lines.SetFocus();
}

void LineGrid::xgCmdBtn_Click() {
    gv::ui::Grid& lines = grid();
    gv::ui::CmdBtn& button = *form_.xgCmdBtn();
    gv::ui::Frame& linesPanel = *form_.vsPanel(0);
    const int rowOne = lines.RowHeight(1) >= 0 ? lines.RowHeight(1) : gv::ui::Grid::kDefaultRowHeight;
    if (button.Caption() == kExpanded) {
        form_.vsPanel(1)->setHeight(525);
        form_.vsPanel(2)->setHeight(525);
        lines.setVisible(false);
        linesPanel.setTop(705);
        linesPanel.setHeight(7965 - rowOne);
        lines.setHeight(linesPanel.Height());
        button.setCaption(kCollapsed);
        lines.setVisible(true);
    } else if (button.Caption() == kCollapsed) {
        form_.vsPanel(1)->setHeight(2430);
        form_.vsPanel(2)->setHeight(2430);
        lines.setVisible(false);
        linesPanel.setTop(2595);
        linesPanel.setHeight(5935);
        lines.setHeight(5935);
        button.setCaption(kExpanded);
        lines.setVisible(true);
    }
    HideNaviLists();
    lines.SetFocus();
}

}  // namespace garavio::voucher
