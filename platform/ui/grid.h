#pragma once

#include <QString>

#include "platform/rows/row_table.h"
#include "platform/ui/control.h"

namespace gv::ui {

using gv::Align;
using gv::CellRange;
using gv::ColType;
using gv::RowTable;

class GridModel;

enum class SelectionMode { Free = 0, ByRow = 1, ListBox = 3 };
// When the selection is painted in BackColorSel: never, always, or while the grid has the focus.
enum class HighLight { Never = 0, Always = 1, WithFocus = 2 };
// Free merges equal neighbours in every column whose merge flag is set; FixedOnly only in the
// fixed rows and columns.
enum class MergeMode { Never = 0, Free = 1, FixedOnly = 2 };

// The grid (the VSFlexGrid role): a RowTable with a current cell (Row, Col), a first visible
// row, its looks and its events. Typing never edits it unless Editable is set.
//
// Events: BeforeRowColChange (cancel keeps the cursor), AfterRowColChange and CellEntered
// whenever the current cell moves, by code or by the person; KeyDown/KeyPress; Click and
// DblClick; GotFocus/LostFocus; StartEdit (cancellable) when typing would start an edit.
// Keys the handlers leave alone move the cursor: arrows, Page Up/Down, Home/End (with Ctrl:
// first and last row).
class Grid : public Control, public RowTable {
  public:
    explicit Grid(Form* form = nullptr, const QString& name = {}, int index = -1,
                  Control* container = nullptr);
    ~Grid() override;

    QString kind() const override { return QStringLiteral("VSFlexGrid"); }

    const PropertyTable& properties() const override;
    bool takesFocus() const override { return true; }

    // --- the cursor ---------------------------------------------------------------------
    // Moves the current cell (Row, Col, setRow, setCol go through here); answers false when
    // the cell is outside the table or a BeforeRowColChange handler cancelled the move.
    bool select(int row, int col) override;
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    // Scrolls so that the cell is visible.
    void ShowCell(int row, int col);

    // --- looks and behaviour ------------------------------------------------------------
    SelectionMode selectionMode() const { return selectionMode_; }
    void setSelectionMode(SelectionMode mode);
    HighLight highLight() const { return highLight_; }
    void setHighLight(HighLight mode);
    OleColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(OleColor colour);
    // The colour the grid shows its focus state with (its frame).
    OleColor FocusColor() const { return focusColor_; }
    void setFocusColor(OleColor colour);
    OleColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(OleColor colour);
    bool Editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    MergeMode MergeCells() const { return mergeCells_; }
    void setMergeCells(MergeMode mode);
    // Off: changes are not painted until it is switched on again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool redraw);

    // Fits the widths of columns col1..col2 to their texts.
    void AutoSize(int col1, int col2 = -1);

    // --- the person ---------------------------------------------------------------------
    // A click on a cell: focus, MouseDown, the cursor moves there (not onto fixed cells),
    // MouseUp, Click.
    void clickCellByPerson(int row, int col, int button = 1, int shift = 0);
    // A double click on a cell: the click of its first press, then DblClick.
    void doubleClickCellByPerson(int row, int col, int shift = 0);

    // Rows that fit into the grid's height below its fixed rows (at least 1).
    int visibleRows() const;

  protected:
    void cellsChanged(const CellRange& range) override;
    void rowsInserted(int at, int count) override;
    void rowsRemoved(int at, int count) override;
    void rowLayoutChanged(int row) override;
    void colLayoutChanged(int col) override;
    void tableReset() override;
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;

  private:
    friend class GridModel;

    bool rowUsable(int row) const { return row >= FixedRows() && row < Rows() && !RowHidden(row); }
    bool colUsable(int col) const { return col >= FixedCols() && col < Cols() && !ColHidden(col); }
    int nextRow(int from, int step) const;
    int nextCol(int from, int step) const;
    void keepTopRowInTable();
    bool selectionPainted() const;

    int topRow_ = 1;
    SelectionMode selectionMode_ = SelectionMode::Free;
    HighLight highLight_ = HighLight::Always;
    OleColor backColorSel_ = 0x8000000D;
    OleColor focusColor_ = 0xE0E0E0;
    OleColor backColorFixed_ = kSysButtonFace;
    bool editable_ = false;
    MergeMode mergeCells_ = MergeMode::Never;
    bool redraw_ = true;
    GridModel* model_ = nullptr;
};

}  // namespace gv::ui
