#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/record_values.h"

// The pop-up lists under the line grid's current cell: vsNavi(0) kinds, (1) work classes,
// (2) parts classes, (3) special amount texts, (4) mechanics. At most one shows at a time.

namespace garavio::voucher {

namespace {

constexpr int kNoList = -1;
constexpr gv::ui::Twips kBelowCell = 30;
constexpr gv::ui::Twips kClassListShift = 50;
constexpr gv::ui::Twips kMechanicListLeft = 12435;

// The list that serves a cell of the line grid; the class column's by the line's kind.
int naviListOf(const gv::ui::Grid& lines, int row, int col) {
    switch (col) {
        case colKind:
            return 0;
        case colClass:
            switch (gv::vb::clng(gv::vb::nz(lines.data(row, colKind), 0))) {
                case kindWork:
                    return 1;
                case kindParts:
                    return 2;
                default:
                    return kNoList;
            }
        case colAmount:
            return 3;
        case colMechanic:
            return 4;
        default:
            return kNoList;
    }
}

// A list's top when it shows under the current cell of the line grid.
gv::ui::Twips topUnderCell(const gv::ui::Frame& panel, const gv::ui::Grid& lines) {
    const int rowOne = lines.RowHeight(1) >= 0 ? lines.RowHeight(1) : gv::ui::Grid::kDefaultRowHeight;
    return panel.Top() + lines.cellRect(lines.Row(), lines.Col()).top + rowOne + kBelowCell;
}

bool rowInView(const gv::ui::Grid& grid, int row) {
    return row >= grid.TopRow() && row < grid.TopRow() + grid.visibleRows();
}

}  // namespace

void NaviSelectByName(const QString& text, gv::ui::Grid& list) {
    int entry = list.Row();
    for (int i = 0; i < list.Rows(); ++i) {
        if (list.text(i, 0) == text) {
            entry = i;
        }
    }
    if (entry < 0) {
        return;
    }
    list.select(entry, qMax(list.Col(), 0));
    list.setTopRow(entry);
}

void LineGrid::showNaviList() {
    gv::ui::Grid& lines = grid();
    if (!editingState()) {
        return;
    }
    HideNaviLists();
    if (lines.Row() == 1) {
        return;
    }
    const int index = naviListOf(lines, lines.Row(), lines.Col());
    if (index == kNoList) {
        return;
    }
    gv::ui::Grid& list = *form_.vsNavi(index);
    const QString cellText = lines.text(lines.Row(), lines.Col());
    if (index == 4) {
        // What the mechanic's commit compares with to tell whether the mechanic changed.
        list.setTag(cellText);
    }
    const gv::ui::Frame& panel = *form_.vsPanel(0);
    const gv::ui::Twips cellLeft = panel.Left() + lines.cellRect(lines.Row(), lines.Col()).left;
    list.setTop(topUnderCell(panel, lines));
    switch (index) {
        case 1:
        case 2:
            list.setLeft(cellLeft + kClassListShift);
            break;
        case 4:
            list.setLeft(kMechanicListLeft);
            break;
        default:
            list.setLeft(cellLeft);
            break;
    }
    NaviSelectByName(cellText, list);
    list.setVisible(true);
}

void LineGrid::followNaviList() {
    gv::ui::Grid& lines = grid();
    if (!rowInView(lines, lines.Row())) {
        HideNaviLists();
        return;
    }
    for (gv::ui::Grid* list : form_.vsNavi.all()) {
        if (list->Visible()) {
            list->setTop(topUnderCell(*form_.vsPanel(0), lines));
            return;
        }
    }
}

void LineGrid::vsNavi_KeyDown(int index, int keyCode) {
    gv::ui::Grid& list = *form_.vsNavi(index);
    if (keyCode == gv::ui::VkReturn) {
        vsNavi_Choose(index);
    } else if ((keyCode == gv::ui::VkUp && list.Row() == 0) || keyCode == gv::ui::VkEscape) {
        // Back into the cell; the list stays shown.
        grid().SetFocus();
        grid().EditCell();
    }
}

void LineGrid::vsNavi_Choose(int index) {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& list = *form_.vsNavi(index);
    const int r = lines.Row();
    const int entry = list.Row();
    switch (index) {
        case 0:
            if (gv::vb::clng(gv::vb::nz(lines.data(r, colKind), 0)) !=
                gv::vb::clng(TextToValue(list.text(entry, 1)))) {
                bool keepMechanic = true;
                SetLineInitialize(r, keepMechanic);
            }
            break;
        case 1:
        case 2:
            lines.setText(r, colClass, list.text(entry, 0));
            lines.setData(r, colClass, list.text(entry, 1));
            lines.setText(r, colSumCode, list.text(entry, 2));
            lines.setData(r, colSumCode, list.text(entry, 2));
            break;
        case 3:
            lines.setText(r, colAmount, list.text(entry, 0));
            lines.setData(r, colSpecial, list.text(entry, 1));
            // The choice is committed at once, as its Enter would commit it: the editor opened
            // on it next may be left with Esc, and what the line shows must be what it counts.
            commitAmount(r);
            break;
        case 4:
            lines.setText(r, colMechanic, list.text(entry, 0));
            lines.setData(r, colMechanic, list.text(entry, 1));
            // The flag keeps its Boolean: the outsourcing rule knows an in-house mechanic by
            // the value True, which the text "True" is not.
            lines.setText(r, colMechanicIO, list.text(entry, 2));
            lines.setData(r, colMechanicIO, list.data(entry, 2));
            break;
        default:
            break;
    }
    list.setVisible(false);
    lines.SetFocus();
    lines.EditCell();
}

void LineGrid::HideNaviLists() {
    for (gv::ui::Grid* list : form_.vsNavi.all()) {
        list->setVisible(false);
    }
}

}  // namespace garavio::voucher
