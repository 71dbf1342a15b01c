#include <QList>

#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"

// Multi-row edit mode: with xCMode ticked the row tools are off, several whole rows can be
// selected, and the sub-menu deletes them, cuts them to paste them elsewhere (the cut lines
// wait in the import grid, marked green, until the paste), or sets them aside as pending work.

namespace garavio::voucher {

namespace {

const QString kMovePrompt = QStringLiteral("移動先を指定してください。");

// The lines proper: the work-group line and the rows below the lines are never taken.
bool isLineProper(const gv::ui::Grid& lines, int row) {
    const QString number = lines.text(row, colSeq);
    return !number.isEmpty() && number != u"1";
}

}  // namespace

QList<int> selectedRows(const gv::ui::Grid& lines) {
    QList<int> rows;
    for (int i = 0; i < lines.SelectedRows(); ++i) {
        rows.append(lines.SelectedRow(i));
    }
    return rows;
}

void LineGrid::xCMode_Click() {
    gv::ui::Grid& lines = grid();
    if (form_.xCMode()->Value() == 1) {
        SetToolPanelState(false);
        lines.setRow(2);
        lines.setToolTipText(QString());
    } else {
        SetToolPanelState(true);
        lines.select(1, colName);
    }
    lines.SetFocus();
    showPrompt(QString());
}

void LineGrid::SetToolPanelState(bool enabled) {
    gv::ui::Grid& lines = grid();
    form_.xCmdBtn1(3)->setEnabled(enabled);
    for (int i = 1; i <= 3; ++i) {
        form_.xCmdBtn(i)->setEnabled(enabled);
    }
    if (enabled) {
        lines.setHighLight(gv::ui::HighLight::WithFocus);
        lines.setSelectionMode(gv::ui::SelectionMode::Free);
        setRowTools(true, true, true, false, true, false, false);
        form_.xSubToolBtn(0)->setEnabled(true);
        form_.xSubToolBtn(1)->setEnabled(true);
        form_.xSubToolBtn(2)->setEnabled(false);
        if (movePending_) {
            endMove();
        }
        emptyImportGrid();
        form_.PSubMenu()->setVisible(false);
        ClearLineMarks();
    } else {
        lines.setHighLight(gv::ui::HighLight::Always);
        lines.setSelectionMode(gv::ui::SelectionMode::ListBox);
        setRowTools(false, false, false, false, false, false, false);
        for (gv::ui::Grid* list : form_.vsNavi.all()) {
            list->setVisible(false);
        }
    }
}

void LineGrid::ClearLineMarks() {
    gv::ui::Grid& lines = grid();
    if (lines.Rows() > 1) {
        lines.setCellBackColor(gv::CellRange{1, colSeq, lines.Rows() - 1, colSeq}, 0);
    }
}

void LineGrid::xSubToolBtn_Click(int index) {
    if (toolsRefused()) {
        return;
    }
    switch (index) {
        case 0:
            deleteSelected();
            break;
        case 1:
            cutSelected();
            break;
        case 2:
            pasteCut();
            break;
        case 3:
        case 4:
        case 5:
            // The pending-work list works through the import grid, which holds the cut lines.
            if (refusesImport()) {
                return;
            }
            mlngMarkedRows = 0;
            if (SetAftInfo(index) == 0) {
                openPendingMarking(index - 3);
            }
            break;
        default:
            break;
    }
}

void LineGrid::deleteSelected() {
    gv::ui::Grid& lines = grid();
    // From the last selected row up, so the rows still to go keep their numbers.
    const QList<int> rows = selectedRows(lines);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (isLineProper(lines, *it)) {
            lines.removeRow(*it);
        }
    }
    if (lines.Rows() < kLineRowsAtStart) {
        lines.setRows(kLineRowsAtStart);
    }
    ResetLineCells(lines);
    lines.setRow(2);
    DenSum_Calc(0);
    form_.PSubMenu()->setVisible(false);
    lines.SetFocus();
}

void LineGrid::cutSelected() {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& import = *form_.vsDenIF();
    // An open marking holds its lines in the import grid, marked green as cut lines are, and an
    // open sheet-metal input writes the voucher's dates and costs before it answers: neither
    // could be given back if a cut made their answer wait.
    if (markingOpen_ || form_.mclsQV2BKINPUT != nullptr) {
        form_.PSubMenu()->setVisible(false);
        lines.SetFocus();
        return;
    }
    const QList<int> rows = selectedRows(lines);
    import.setRows(int(rows.size()) + 1);
    int k = import.Rows() - 1;
    mlngMarkedRows = 0;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        if (!isLineProper(lines, row)) {
            continue;
        }
        for (int col = 1; col < lines.Cols(); ++col) {
            import.setData(k, col, lines.data(row, col));
            import.setText(k, col, lines.text(row, col));
        }
        import.setData(k, colBracket, QString());
        import.setText(k, colBracket, QString());
        lines.setCellBackColor(row, colSeq, kMarkedLineColour);
        --k;
        ++mlngMarkedRows;
    }
    form_.PSubMenu()->setVisible(false);
    if (mlngMarkedRows == 0) {
        // Nothing but the work-group line or empty rows: there is nothing to move.
        emptyImportGrid();
        lines.SetFocus();
        return;
    }
    movePending_ = true;
    heldCut_.clear();
    for (int row = 1; row < import.Rows(); ++row) {
        QList<std::pair<QString, QVariant>>& cells = heldCut_.emplace_back();
        for (int col = 0; col < import.Cols(); ++col) {
            cells.append({import.text(row, col), import.data(row, col)});
        }
    }
    form_.xSubToolBtn(0)->setEnabled(false);
    form_.xSubToolBtn(1)->setEnabled(false);
    form_.xSubToolBtn(2)->setEnabled(true);
    for (int i = 0; i < 3; ++i) {
        gv::ui::CmdBtn& pending = *form_.xSubToolBtn(3 + i);
        pendingButtonsBefore_[i] = pending.Enabled();
        pending.setEnabled(false);
    }
    showPrompt(kMovePrompt);
    lines.SetFocus();
}

void LineGrid::pasteCut() {
    if (!movePending_) {
        return;
    }
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& import = *form_.vsDenIF();
    restoreHeldCut();
    // The target line by its number before the cut lines leave; a row without number (below
    // the lines) is the last line.
    const QString target = lines.text(lines.Row(), colSeq);
    const bool numbered = gv::vb::isNumeric(gv::vb::textToValue(target));
    const QString targetNumber =
        numbered ? QString::number(gv::vb::clng(gv::vb::textToValue(target))) : QString();
    for (int row = lines.Rows() - 1; row >= 2; --row) {
        if (lines.cellBackColor(row, colSeq) == kMarkedLineColour) {
            lines.removeRow(row);
        }
    }
    if (lines.Rows() < kLineRowsAtStart) {
        lines.setRows(kLineRowsAtStart);
    }
    int k = import.Rows() - 1;
    const std::int32_t firstEmpty = FindFirstEmptyLine(lines);
    int at = numbered ? lines.FindRow(targetNumber, 1, colSeq) : -1;
    if (at < 0 || at >= firstEmpty) {
        at = firstEmpty - 1;
    }
    lines.setRow(at);
    for (std::int32_t i = 0; i < mlngMarkedRows && k >= 1; ++i) {
        const int row = lines.Row();
        removeHighlight(row, lines.Col());
        lines.addRow(row);
        lines.setText(row, colSeq, QString::number(row));
        bool keepMechanic = false;
        SetLineInitialize(row, keepMechanic);
        for (int col = 1; col < lines.Cols(); ++col) {
            lines.setData(row, col, import.data(k, col));
            lines.setText(row, col, import.text(k, col));
        }
        const QString kind = lines.text(row, colKind);
        if (kind == kindText(kindWork)) {
            SetLineColor(lines, row, kWorkColour);
        } else if (kind == kindText(kindParts)) {
            SetLineColor(lines, row, kPartsColour);
        }
        --k;
        ResetLineCells(lines);
    }
    DenSum_Calc(0);
    emptyImportGrid();
    endMove();
    form_.xSubToolBtn(0)->setEnabled(true);
    form_.xSubToolBtn(1)->setEnabled(true);
    form_.xSubToolBtn(2)->setEnabled(false);
    form_.PSubMenu()->setVisible(false);
    showPrompt(QString());
    lines.SetFocus();
}

bool LineGrid::refusesImport() {
    if (!movePending_) {
        return false;
    }
    restoreHeldCut();
    return true;
}

void LineGrid::restoreHeldCut() {
    gv::ui::Grid& import = *form_.vsDenIF();
    emptyImportGrid();
    import.setRows(int(heldCut_.size()) + 1);
    for (int i = 0; i < heldCut_.size(); ++i) {
        for (int col = 0; col < heldCut_[i].size() && col < import.Cols(); ++col) {
            import.setData(i + 1, col, heldCut_[i][col].second);
            import.setText(i + 1, col, heldCut_[i][col].first);
        }
    }
}

void LineGrid::endMove() {
    movePending_ = false;
    heldCut_.clear();
    // The pending-work buttons go back to what the voucher's settings allowed before the cut.
    for (int i = 0; i < 3; ++i) {
        form_.xSubToolBtn(3 + i)->setEnabled(pendingButtonsBefore_[i]);
    }
}

}  // namespace garavio::voucher
