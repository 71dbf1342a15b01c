/*
 * Moves the user between the allocation grid and the list of mechanics, and carries the result
 * back to the voucher. A mechanic chosen from the list goes through placeMechanic, the same step a
 * typed code takes, and the after-move handling is then repeated by hand. Deleting frees the
 * mechanic in the list, removes the row and runs Anbun_Calc before ColSum_Calc, so the sums follow
 * shares already recomputed. The edits stay in the dialog's own grid until command 0 runs
 * SaveRows; command 11 arms the close timer without writing anything back.
 */
#include "foundation/sys_input.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/mechanic_keys.h"
#include "voucher/mqv2xd122.h"

// The mechanic allocation's list of mechanics, the cursor's moves by keyboard with the marked
// cell and sum fields, the commands (confirm, delete a mechanic, back) and the write-back into
// the voucher's mechanic rows.

namespace garavio::voucher {

using namespace mechanic_key;
using gv::ui::Grid;

void FQV2XD122_2::vsNavi_Choose() {
    Grid& list = *vsNavi(0);
    Grid& grid = *vsTDenEmploInfo();
    const int chosen = list.Row();
    // A hidden list row is a mechanic already placed, and a negative row means none is current.
    // Either way the grid just gets its focus and editor back, and the row stays as it was.
    const bool free = chosen >= 0 && !list.RowHidden(chosen);
    if (free) {
        placeMechanic(grid.Row(), gv::vb::clng(TextToValue(list.text(chosen, 1))), list.text(chosen, 0));
    }
    grid.SetFocus();
    grid.EditCell();
    if (free) {
        // As after a move: a mechanic chosen in the last row opens a new input row.
        vsTDenEmploInfo_AfterRowColChange(grid.Row(), grid.Col());
    }
    list.setVisible(false);
}

void FQV2XD122_2::vsNavi_KeyUp(int keyCode) {
    // Up on the list's top row leads back into the name cell above it.
    if (vsNavi(0)->Row() == 0 && keyCode == gv::ui::VkUp) {
        vsTDenEmploInfo()->SetFocus();
        startEdit();
    }
}

void FQV2XD122_2::vsTDenEmploInfo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol) {
    Grid& grid = *vsTDenEmploInfo();
    KeyedCells cells(grid);
    if (oldRow >= 0 && oldCol >= 0) {
        grid.setCellBackColor(oldRow, oldCol, 0);
    }
    grid.setCellBackColor(newRow, newCol, kCurrentColour);
    // Clears the marks of the previous column first. The xNColSum fields are all reset, but of
    // xNSum only 0 to 3, the voucher totals that can be marked below.
    for (gv::ui::Num* field : xNSum.all() + xNColSum.all()) {
        if (field->name() == u"xNColSum" || field->index() <= 3) {
            field->setBackColor(kWhite);
        }
    }
    const std::pair<QStringView, std::initializer_list<int>> kMarked[] = {
        {SaRT, {}}, {SaKin, {0}}, {SaGen, {1}}, {BuRT, {}}, {BuKin, {2}}, {BuGen, {3}}};
    // The index counts on for each entry of kMarked, matching or not, so the table's order must
    // follow the xNColSum fields from 4 up. Entering BuKin, the fifth entry, marks xNColSum(8) and
    // the voucher total xNSum(2).
    int colSum = 4;
    for (const auto& [key, sums] : kMarked) {
        if (newCol == cells.col(key)) {
            xNColSum(colSum)->setBackColor(kCurrentColour);
            for (int sum : sums) {
                xNSum(sum)->setBackColor(kCurrentColour);
            }
        }
        ++colSum;
    }
}

void FQV2XD122_2::vsTDenEmploInfo_AfterRowColChange(int newRow, int newCol) {
    Grid& grid = *vsTDenEmploInfo();
    if (newRow <= 0 || newCol <= 0) {
        return;
    }
    // The last row gains a successor only once it has a name, so moving about in an empty input
    // row doesn't pile up blank ones.
    if (newRow == lastRow() && !KeyedCells(grid).text(newRow, MechaNM).isEmpty()) {
        grid.addRow();
    }
    startEdit();
}

// Row 2 is the first row open to entry and BuGen the last column, so the moves that would leave
// this area are caught here. At an edge startEdit reopens the cell; elsewhere key strokes are sent
// on, such as Down and Home to reach the next row's name after BuGen.
void FQV2XD122_2::vsTDenEmploInfo_KeyUp(int keyCode, int shift) {
    Grid& grid = *vsTDenEmploInfo();
    KeyedCells cells(grid);
    const int row = grid.Row();
    const int col = grid.Col();
    const bool last = row == lastRow() && row != 2;
    const bool enter = keyCode == gv::ui::VkReturn;
    const bool shiftHeld = (shift & gv::ui::ShiftKey) != 0;
    auto nextRowsName = [] {
        SysSendKey(gv::ui::VkDown, 0);
        SysSendKey(gv::ui::VkHome, 0);
    };
    auto toList = [this] {
        if (vsNavi(0)->Visible()) {
            vsNavi(0)->SetFocus();
            return true;
        }
        return false;
    };
    if (col == cells.col(BuGen)) {
        if (row == 2 && keyCode == gv::ui::VkUp) {
            startEdit();
        } else if (row == 2 && enter) {
            nextRowsName();
        } else if (last && keyCode == gv::ui::VkDown) {
            startEdit();
        } else if (row != 2 && (keyCode == gv::ui::VkRight || enter)) {
            nextRowsName();
        }
    } else if (col == cells.col(MechaNM)) {
        if (row == 2 && (keyCode == gv::ui::VkLeft || keyCode == gv::ui::VkUp)) {
            startEdit();
        } else if (keyCode == gv::ui::VkDown) {
            // Down in a name cell prefers the list when it is showing; only without it does the
            // last row count as an edge.
            if (!toList() && last) {
                startEdit();
            }
        } else if (row != 2 && keyCode == gv::ui::VkLeft) {
            SysSendKey(gv::ui::VkUp, 0);
            SysSendKey(gv::ui::VkEnd, 0);
        } else if (enter && !shiftHeld) {
            SysSendKey(gv::ui::VkRight, 0);
        }
    } else {
        if (row == 2 && keyCode == gv::ui::VkUp) {
            startEdit();
        } else if (last && keyCode == gv::ui::VkDown) {
            startEdit();
        } else if (enter && !shiftHeld) {
            SysSendKey(gv::ui::VkRight, 0);
        }
    }
}

void FQV2XD122_2::runCommand(int index) {
    switch (index) {
        case 0:
            SaveRows();
            armCloseTimer();
            break;
        case 10:
            deleteRow();
            break;
        case 11:
            armCloseTimer();
            break;
        default:
            break;
    }
}

void FQV2XD122_2::deleteRow() {
    Grid& grid = *vsTDenEmploInfo();
    KeyedCells cells(grid);
    const int row = grid.Row();
    const QString name = cells.text(row, MechaNM);
    // Row 1, the main mechanic, can't be deleted, nor can the still nameless input row.
    if (row >= 2 && !name.isEmpty()) {
        if (confirmDelete(name)) {
            // The code has to be read before removeRow, since afterwards this index belongs to the
            // next row.
            MechaNavi_Hide(gv::vb::clng(TextToValue(cells.text(row, MechaCD))), false);
            grid.removeRow(row);
            // Keeps at least three rows: the heading, the main mechanic and one row for input.
            if (grid.Rows() < 3) {
                grid.setRows(3);
            }
            // Passing 0 says that no row was edited: the rows are renumbered and the deleted
            // shares fall back to row 1.
            Anbun_Calc(0);
            ColSum_Calc();
        }
    }
    enableCommandBar();
    grid.setCol(cells.col(MechaNM));
    startEdit();
    grid.SetFocus();
}

// Copies by column key, so the two grids may order their columns differently, and a column the
// voucher's grid lacks is skipped. The row count is matched first, and the heading row is left
// alone.
void FQV2XD122_2::SaveRows() {
    if (gvsTDenEmploInfo == nullptr) {
        return;
    }
    Grid& rows = *gvsTDenEmploInfo;
    const Grid& grid = *vsTDenEmploInfo();
    rows.setRows(grid.Rows());
    for (int i = 1; i < grid.Rows(); ++i) {
        for (int c = 0; c < grid.Cols(); ++c) {
            const int rc = rows.ColIndex(grid.ColKey(c));
            if (rc >= 0) {
                // Value and text are copied separately because they can differ: Anbun_Calc, for
                // one, refreshes row 1's shares as text only.
                rows.setData(i, rc, grid.data(i, c));
                rows.setText(i, rc, grid.text(i, c));
            }
        }
    }
}

}  // namespace garavio::voucher
