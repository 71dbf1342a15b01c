#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>

#include <limits>
#include <vector>

#include "platform/rows/row_table.h"
#include "platform/ui/control.h"
#include "platform/ui/text_edit_state.h"

class QLineEdit;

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
// fixed rows and columns; Outline lets the text of a node's outline cell (column 0) run on over
// the empty cells to its right, so a deep node's name is not cut at its column's edge.
enum class MergeMode { Never = 0, Free = 1, FixedOnly = 2, Outline = 3 };
// What Tab does in the grid: leave it for the next control, or move to the next cell.
enum class TabBehavior { Controls = 0, Cells = 1 };
// What the person may drag: nothing, or rows to another place.
enum class ExplorerBar { None = 0, MoveRows = 8 };
// The rectangle drawn round the current cell: none, a thin one, a heavy one.
enum class FocusRect { None = 0, Light = 1, Heavy = 2 };
// What the person may resize: columns by dragging their borders in the header, rows by
// dragging the lower border of a row in the cells.
enum class UserResizing { None = 0, Columns = 1, Rows = 2, Both = 3 };

// The grid (the VSFlexGrid role): a RowTable with a first visible row and column, its looks,
// an in-cell editor and its events. The table is the only store; the view on screen is told
// which cells and rows changed and reloads only those (a cursor move repaints two rows).
//
// Cursor: BeforeRowColChange (cancel keeps the cursor), then AfterRowColChange and CellEntered
// whenever the current cell moves, by code or by the person; AfterScroll whenever the top row
// or left column changes. Keys the handlers leave alone move the cursor: arrows, Page Up/Down,
// Home/End (with Ctrl: first and last row); Tab too with TabBehavior Cells.
//
// Editing: EditCell, or a character typed into an Editable grid, asks BeforeEdit and StartEdit
// (either may cancel) and opens the editor on the current cell with its text selected; a
// character that started it then replaces that text. While the editor is open the keys go to
// KeyDownEdit / KeyPressEdit (KeyCode, KeyAscii := 0 swallows) instead of KeyDown / KeyPress;
// every change of its text raises ChangeEdit. Enter, Tab, Up, Down, a move of the cursor or
// the focus leaving the grid end the edit: ValidateEdit (cancel keeps the editor open), the
// editor's text becomes the cell's text, then AfterEdit. Escape closes the editor and keeps
// the cell as it was, without AfterEdit.
//
// Mouse (the person): BeforeMouseDown (cancel drops the press), MouseDown, the cursor moves,
// MouseUp, Click; MouseMove. Coordinates are twips inside the grid; MouseRow and MouseCol the
// cell under the mouse (row 0 over the header row, -1 over no cell). The header row hears the
// mouse too, without moving the cursor. With ExplorerBar MoveRows a press and drag on a row moves it:
// BeforeMoveRow (Position := Row refuses), the move, AfterMoveRow.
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
    // the cell is outside the table, an open edit could not end, or a BeforeRowColChange
    // handler cancelled the move.
    bool select(int row, int col) override;
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // Scrolls so that the cell is visible.
    void ShowCell(int row, int col);

    // --- the editor ---------------------------------------------------------------------
    // Opens the editor on the current cell (whether or not the grid is Editable).
    void EditCell();
    bool Editing() const { return editing_; }
    // The editor's text while it is open, else the current cell's text.
    QString EditText() const;
    void setEditText(const QString& text);
    // Ends an open edit: committed (ValidateEdit, then AfterEdit) or, with cancel, dropped.
    // Answers false when ValidateEdit kept the editor open.
    bool FinishEditing(bool cancel = false);
    // The digits the person may type into a column's cells, as a numeric field's MaxValue and
    // DecimalPlaces limit its own: at most integerDigits before the decimal point and decimals
    // after it. An edit of the person's that would give more is refused (code may set any text);
    // one that takes digits away is taken. Full-width digits, signs, point and comma typed there
    // come in as ASCII. 0 integer digits: no limit.
    void setColEditDigits(int col, int integerDigits, int decimals = 0);
    int ColEditDigits(int col) const { return editDigits_.value(col).integer; }
    int ColEditDecimals(int col) const { return editDigits_.value(col).decimals; }

    // --- selection mode 3 (list box) ----------------------------------------------------
    bool IsSelected(int row) const;
    void setIsSelected(int row, bool selected);
    // The selected rows, in ascending order.
    int SelectedRows() const { return int(selectedRows_.size()); }
    int SelectedRow(int i) const;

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
    // The text colour of the fixed rows and columns (a cell's own text colour comes first).
    OleColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(OleColor colour);
    // The colour of the lines between the cells.
    OleColor GridColor() const { return gridColor_; }
    void setGridColor(OleColor colour);
    // The colour of the grid's area that no cell covers: below the last row, right of the
    // last column.
    OleColor BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(OleColor colour);
    bool Editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    MergeMode MergeCells() const { return mergeCells_; }
    void setMergeCells(MergeMode mode);
    // Whether a cell shows as one with the cell below it: with MergeCells Free (FixedOnly: in the
    // fixed columns), in a column whose merge flag is set, below the fixed rows, two equal texts
    // that are not empty. A run of such cells is drawn as one cell over all its rows.
    bool mergesWithBelow(int row, int col) const;
    // The rows of the run that starts at `row` (1 when the cell merges with none below): each
    // cell's text read once, where asking mergesWithBelow row by row reads it twice. With
    // `carried`, a walk down the column reads each text once: a text not null there on entry is
    // taken as row's, and on return it holds the row's after the run when that was read (else null).
    int mergedRunFrom(int row, int col, QString* carried = nullptr) const;
    TabBehavior tabBehavior() const { return tabBehavior_; }
    void setTabBehavior(TabBehavior behavior) { tabBehavior_ = behavior; }
    // On: the release of a key that ended an edit (Enter, Up, Down in the editor) is the grid's
    // KeyUp, as forms that move on from a cell when a key is let go need. Off: the editor's.
    bool KeyUpAfterEdit() const { return keyUpAfterEdit_; }
    void setKeyUpAfterEdit(bool on) { keyUpAfterEdit_ = on; }
    ExplorerBar explorerBar() const { return explorerBar_; }
    void setExplorerBar(ExplorerBar bar) { explorerBar_ = bar; }
    // The back colour of every second scrollable row (the second, fourth, ... below the fixed
    // rows); 0 for none. A cell's own back colour and the selection colour come first.
    OleColor BackColorAlternate() const { return backColorAlternate_; }
    void setBackColorAlternate(OleColor colour);
    // The last column takes the width the others leave free in the grid.
    bool ExtendLastCol() const { return extendLastCol_; }
    void setExtendLastCol(bool on);
    FocusRect focusRect() const { return focusRect_; }
    void setFocusRect(FocusRect rect);
    // What the person may resize; the width or height dragged becomes the column's ColWidth or
    // the row's RowHeight.
    UserResizing AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(UserResizing resizing);
    // Off: changes are not painted until it is switched on again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool redraw);

    // --- outline tree (grid_outline.cpp) ------------------------------------------------
    // A row with an outline level (1 the top) is a node; its branch is the rows after it with
    // a deeper level, its children those one level deeper. A collapsed node hides its branch.
    // Column 0 shows the level by indentation, with a mark the person clicks to collapse or
    // expand a node that has children.
    int RowOutlineLevel(int row) const;  // 0: not a node
    void setRowOutlineLevel(int row, int level);
    bool IsCollapsed(int row) const;
    void setIsCollapsed(int row, bool collapsed);
    // The row of a node's parent, -1 at the top level or for a row that is no node.
    int nodeParent(int row) const;
    int nodeChildren(int row) const;
    // The last row of a node's branch (the node's own row when it has none).
    int nodeBranchEnd(int row) const;
    // Adds a node as the first child of a node, right under it, and answers its row.
    int addChildNode(int row);
    // Moves a node with its branch under another as its last child; a node cannot go into its
    // own branch (nothing happens).
    void moveNodeUnder(int row, int parent);
    // Removes a node with its whole branch.
    void removeNode(int row);
    // Collapses every node that has children; expands the nodes above a row so it shows.
    void collapseAll();
    void expandAncestors(int row);
    static constexpr int kOutlineIndentPx = 16;
    // Where column 0's outline mark of a node lies, in pixels from the cell's left edge.
    int outlineMarkLeftPx(int row) const;

    // A picture drawn at the left of a cell before its text (in a node's column 0 after the
    // outline mark); an empty icon for none. An icon with an On state (an open folder) shows it
    // on a node whose branch is open, its Off state otherwise.
    QIcon CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QIcon& picture);
    static constexpr int kPicturePx = 16;
    // Where a cell's text starts, in pixels from the cell's left edge: after the indent and
    // mark of a node and after the cell's picture. The editor opens there.
    int cellTextLeftPx(int row, int col) const;

    // Fits the widths of columns col1..col2 to their texts.
    void AutoSize(int col1, int col2 = -1);
    // The same for the columns named (any order; numbers outside the table left out), in one walk
    // over the rows.
    void AutoSizeColumns(const QList<int>& cols);

    // --- geometry (twips, inside the grid) ----------------------------------------------
    static constexpr Twips kDefaultRowHeight = 255;
    static constexpr Twips kDefaultColWidth = 960;
    // The frame drawn around the cells (it shows FocusColor).
    static constexpr Twips kGridFrame = 2 * kTwipsPerPixel;
    // Where a cell is drawn now, scrolling included (a list shown under a cell goes to
    // grid Top + cellRect.top + cellRect.height); empty for a hidden or scrolled-away cell.
    Rect cellRect(int row, int col) const;
    // The cell under a point; -1 outside the cells.
    int rowAt(Twips y) const;
    int colAt(Twips x) const;
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // --- the person ---------------------------------------------------------------------
    // A press and release on a cell: focus, BeforeMouseDown, MouseDown, the cursor moves
    // there (left button, not onto fixed cells; selection mode 3 with Ctrl toggles the row,
    // with Shift extends), MouseUp, Click.
    void clickCellByPerson(int row, int col, int button = 1, int shift = 0);
    // A double click on a cell: the click of its first press, then DblClick.
    void doubleClickCellByPerson(int row, int col, int shift = 0);
    // The mouse moves over a cell (button: the buttons held).
    void mouseMoveByPerson(int row, int col, int button = 0, int shift = 0);
    // A press on row `from` dragged to row `to` and released there (explorer bar row moves).
    void dragRowByPerson(int from, int to, int shift = 0);

    // Rows that fit into the grid's height below its fixed rows (at least 1).
    int visibleRows() const;

  protected:
    void cellsChanged(const CellRange& range) override;
    void rowsInserted(int at, int count) override;
    void rowsRemoved(int at, int count) override;
    void rowsRemovedTogether(const QList<int>& rows) override;
    void rowMoved(int from, int to) override;
    void rowLayoutChanged(int row) override;
    void colLayoutChanged(int col) override;
    void tableReset() override;

    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;
    bool defaultKeyDown(int vk, int shift) override;
    bool defaultKeyPress(int keyAscii) override;
    void raiseKeyEvent(Event& event) override;
    bool wantsTab() const override;
    void focusLeaving() override;

  private:
    friend class GridModel;

    bool rowUsable(int row) const { return row >= FixedRows() && row < Rows() && !RowHidden(row); }
    bool colUsable(int col) const { return col >= FixedCols() && col < Cols() && !ColHidden(col); }
    int nextRow(int from, int step) const;
    int nextCol(int from, int step) const;
    bool moveByKey(int vk, int shift);
    bool tabToNextCell(bool backwards);
    void keepScrollInTable();
    void scrolled(int oldTop, int oldLeft);
    bool selectionPainted() const;
    bool cellSelected(int row, int col) const;
    Twips rowHeightOf(int row) const;
    Twips colWidthOf(int col) const;
    Event mouseEvent(Ev kind, int row, int col, int button, int shift) const;
    bool pressByPerson(int row, int col, int button, int shift);
    bool pressCellByPerson(int row, int col, int button, int shift);
    void releaseCellByPerson(int row, int col, int button, int shift);
    void moveRowByPerson(int from, int to);
    void selectRowsByPerson(int row, int shift);

    // The outline and the pictures (grid_outline.cpp), row by row beside the table.
    struct RowExtras {
        int level = 0;
        bool collapsed = false;
        QMap<int, QIcon> pictures;  // by column
    };
    void showOutline(int first, int last);
    QList<RowExtras> outline_;

    // The editor (grid_edit.cpp).
    bool startEdit(int typed);
    bool editKeyDown(int vk, int shift);
    bool editKeyPress(int keyAscii);
    void applyEditorText(const TextEditState& edited);
    bool editByPerson(const TextEditState& typed);
    struct Digits {
        int integer = 0;
        int decimals = 0;
    };
    QMap<int, Digits> editDigits_;  // by column

    // The view (grid_view.cpp).
    void viewLooks();
    // `whole`: a change the view is reset for (columns, fixed rows, a sort), not told of.
    bool viewTakesChanges(bool whole = false);
    void viewRowsChanged(int first, int last);
    void viewRowsInserted(int at, int count);
    void viewRowsRemoved(int at, int count);
    void viewRowCount(int at, int count);
    void viewRowLayout(int row);
    void viewColLayout(int col);
    void viewScroll();
    void readScrollFromView();
    void viewEditor();
    void viewReload();
    // After Redraw was off: the view is reset when a change missed needed it, else told.
    void viewMissed();
    void viewCatchUp();
    void viewColours();
    void viewOutlineSpans(int first, int last);
    bool mergingCol(int col) const;
    bool mergesAny() const;
    void viewMergeSpans(int first, int last, int onlyCol = -1);
    void viewMergeSpansAnew();
    // Fits the columns, with the texts' width bounds or without; false when a bound failed.
    bool fitColumns(const std::vector<int>& fitted, bool bounded);

    int topRow_ = 1;
    int leftCol_ = 1;
    int scrolledFixedRows_ = 1;  // the fixed counts TopRow and LeftCol were kept below
    int scrolledFixedCols_ = 1;
    SelectionMode selectionMode_ = SelectionMode::Free;
    HighLight highLight_ = HighLight::Always;
    OleColor backColorSel_ = 0x8000000D;
    OleColor focusColor_ = 0xE0E0E0;
    OleColor backColorFixed_ = kSysButtonFace;
    OleColor foreColorFixed_ = kSysButtonText;
    OleColor gridColor_ = kSysButtonShadow;
    OleColor backColorBkg_ = kSysWindow;
    bool editable_ = false;
    MergeMode mergeCells_ = MergeMode::Never;
    TabBehavior tabBehavior_ = TabBehavior::Controls;
    ExplorerBar explorerBar_ = ExplorerBar::None;
    OleColor backColorAlternate_ = 0;
    bool extendLastCol_ = false;
    FocusRect focusRect_ = FocusRect::None;
    UserResizing allowUserResizing_ = UserResizing::None;
    bool redraw_ = true;
    bool missedRedraw_ = false;
    bool missedReload_ = false;  // of the changes missed, one the view is reset for
    bool viewCaughtUp_ = false;  // while setRedraw's refresh shows a view it has just caught up
    // The first row whose place, size or hiding the view may show otherwise now (rows came or
    // went above it), and whether a column's size or hiding changed, with Redraw off.
    int missedRowsFrom_ = std::numeric_limits<int>::max();
    bool missedCols_ = false;
    // The rows whose cells changed with Redraw off (none: first after last).
    int missedCellsFrom_ = std::numeric_limits<int>::max();
    int missedCellsTo_ = -1;
    QList<int> selectedRows_;  // ascending
    int anchorRow_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int pressRow_ = -1;     // the row of a press the person has not released yet
    int resizingRow_ = -1;  // the row whose lower border the person drags
    int resizeStartY_ = 0;
    int resizeStartPx_ = 0;

    bool editing_ = false;
    int editRow_ = -1;
    int editCol_ = -1;
    TextEditState editor_;
    bool finishing_ = false;
    int editorKeyDown_ = 0;  // the key last pressed in the editor, until it is let go
    bool keyUpAfterEdit_ = false;

    GridModel* model_ = nullptr;
    QLineEdit* editorWidget_ = nullptr;
    bool syncingView_ = false;
    bool keptScrollUnshown_ = false;  // the view is new: it has not yet shown TopRow and LeftCol
    bool spansShown_ = false;         // the view has outline spans to keep or take away
    // By column: the merged runs the view spans, their first row → their rows.
    QMap<int, QMap<int, int>> mergeSpans_;
};

}  // namespace gv::ui
