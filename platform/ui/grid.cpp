/*
 * Keeps a grid's cursor, scroll start, selected rows and column widths, and turns keys and mouse
 * actions into events and changes of these. Key and mouse actions that move the cursor go through
 * select, which raises the before event, places the cursor, marks the old and new rows as changed
 * and raises the after events. Handlers may destroy the control, so steps that follow an event
 * often check a QPointer first. The functions at the end answer changes of the table: they bring
 * the outline, selection, open edit and scroll start into line with the new rows before they tell
 * the view.
 */
#include "platform/ui/grid.h"
#include "platform/rows/remove_at_sorted.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/cell_text.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/text_width_bounds.h"
#include "platform/ui/text_widths.h"

namespace gv::ui {

namespace {
// Added once to a column's widest text, in pixels, before fitColumns converts the sum to twips.
constexpr int kCellPaddingPx = 8;
}  // namespace

Grid::Grid(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container), RowTable(2, 2, 1, 1) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
    // outline_ holds one entry per row; the functions for inserted, removed and moved rows below
    // keep it that way.
    outline_.resize(Rows());
    keepScrollInTable();
}

Grid::~Grid() = default;

// --- the cursor -------------------------------------------------------------------------

bool Grid::select(int row, int col) {
    // Asking for the current cell succeeds at once: no events, no finishing of an open edit, and
    // no range check.
    if (row == Row() && col == Col()) {
        return true;
    }
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        return false;
    }
    if (editing_ && !FinishEditing()) {
        return false;
    }
    // The handler may destroy the control. The pointer then turns null, and nothing of the grid
    // may be touched after that.
    QPointer<Control> alive(this);
    Event before{
        .kind = Ev::BeforeRowColChange, .oldRow = Row(), .oldCol = Col(), .newRow = row, .newCol = col};
    raise(before);
    if (!alive || before.cancel) {
        return false;
    }
    // Read again after the event, because a BeforeRowColChange handler may itself have moved the
    // cursor; the after event then names the cell really left.
    const int oldRow = Row();
    const int oldCol = Col();
    placeCursor(row, col);
    viewRowsChanged(oldRow, oldRow);
    viewRowsChanged(row, row);
    Event after{
        .kind = Ev::AfterRowColChange, .oldRow = oldRow, .oldCol = oldCol, .newRow = row, .newCol = col};
    raise(after);
    if (alive) {
        raise(Ev::CellEntered);
    }
    // True says that the cursor was placed, not that the grid still exists: an after handler may
    // have destroyed it. A caller that goes on using the grid needs its own guard, as in
    // pressCellByPerson.
    return true;
}

void Grid::setTopRow(int row) {
    const int oldTop = topRow_;
    // With 10 rows and 1 fixed row the result lies in 1 to 9. The lower bound is itself held to
    // the last row, so a table of fixed rows only, or one without rows, still gives std::clamp a
    // valid range; with no rows the result is 0.
    topRow_ = std::clamp(row, std::min(FixedRows(), std::max(0, Rows() - 1)), std::max(0, Rows() - 1));
    viewScroll();  // on screen the view may stop short of the row asked for
    // Compared only after the clamp and viewScroll, so a request that ends at the old row raises
    // no AfterScroll.
    if (topRow_ != oldTop) {
        scrolled(oldTop, leftCol_);
    }
}

void Grid::setLeftCol(int col) {
    const int oldLeft = leftCol_;
    leftCol_ = std::clamp(col, std::min(FixedCols(), std::max(0, Cols() - 1)), std::max(0, Cols() - 1));
    viewScroll();
    if (leftCol_ != oldLeft) {
        scrolled(topRow_, oldLeft);
    }
}

// AfterScroll carries scroll starts in its row and column fields, not cursor cells. Each setter
// passes the current value for the direction it did not move, so old and new are equal there.
void Grid::scrolled(int oldTop, int oldLeft) {
    Event e{
        .kind = Ev::AfterScroll, .oldRow = oldTop, .oldCol = oldLeft, .newRow = topRow_, .newCol = leftCol_};
    raise(e);
}

// An estimate that divides the space below the fixed rows by the default height, whatever the real
// heights of the rows. A grid ten default rows high with one fixed row of default height gives 9.
// The result is at least 1, so paging moves even in a very low grid.
int Grid::visibleRows() const {
    Twips fixed = 0;
    for (int r = 0; r < FixedRows() && r < Rows(); ++r) {
        fixed += rowHeightOf(r);
    }
    return std::max(1, (Height() - fixed) / kDefaultRowHeight);
}

void Grid::ShowCell(int row, int col) {
    if (row >= FixedRows()) {
        if (row < topRow_) {
            setTopRow(row);
        } else if (row >= topRow_ + visibleRows()) {
            // Puts the row last in view. With topRow_ 1 and 9 visible rows, rows 1 to 9 count as
            // shown; asking for row 12 gives a top row of 12 - 9 + 1 = 4. Hidden rows are counted
            // like the others.
            setTopRow(row - visibleRows() + 1);
        }
    }
    if (col >= FixedCols() && col < leftCol_) {
        setLeftCol(col);
    }
}

// The step counts shown rows only: from row 2 with step 2 and row 3 hidden, the result is row 5.
// If fewer rows remain, the last one found is taken, and if there is none, from comes back
// unchanged. The start may lie just outside the scrollable rows, which moveByKey uses for Home and
// End.
int Grid::nextRow(int from, int step) const {
    int best = from;
    const int dir = step > 0 ? 1 : -1;
    for (int r = from + dir, moved = 0; r >= FixedRows() && r < Rows(); r += dir) {
        if (!RowHidden(r)) {
            best = r;
            if (++moved == std::abs(step)) {
                break;
            }
        }
    }
    return best;
}

// Unlike nextRow, this advances by step itself at each try, so it looks at every column only with
// a step of 1 or -1. It returns from when no shown column is left in that direction.
int Grid::nextCol(int from, int step) const {
    for (int c = from + step; c >= FixedCols() && c < Cols(); c += step) {
        if (!ColHidden(c)) {
            return c;
        }
    }
    return from;
}

// A scroll start that has fallen outside goes back to the first scrollable row or column, not to
// the nearest valid one: with 1 fixed row, a top row of 15 in a table cut to 10 rows becomes 1. No
// AfterScroll is raised.
void Grid::keepScrollInTable() {
    if (topRow_ >= Rows() || topRow_ < FixedRows()) {
        topRow_ = std::min(FixedRows(), std::max(0, Rows() - 1));
    }
    if (leftCol_ >= Cols() || leftCol_ < FixedCols()) {
        leftCol_ = std::min(FixedCols(), std::max(0, Cols() - 1));
    }
}

// --- selection mode 3 -------------------------------------------------------------------

bool Grid::IsSelected(int row) const {
    // Needs selectedRows_ in ascending order without duplicates. Code that changes the list must
    // keep that order, or both this search and the insertion point in setIsSelected go wrong.
    return std::binary_search(selectedRows_.begin(), selectedRows_.end(), row);
}

void Grid::setIsSelected(int row, bool selected) {
    if (row < FixedRows() || row >= Rows() || IsSelected(row) == selected) {
        return;
    }
    const auto at = std::lower_bound(selectedRows_.begin(), selectedRows_.end(), row);
    if (selected) {
        selectedRows_.insert(at, row);
    } else {
        // The early return has ruled out a row that is not selected, so the lower bound points at
        // this very row.
        selectedRows_.erase(at);
    }
    viewRowsChanged(row, row);
}

int Grid::SelectedRow(int i) const {
    return i >= 0 && i < selectedRows_.size() ? selectedRows_[i] : -1;
}

// Ctrl toggles one row and makes it the anchor; it wins over Shift. Shift selects from the anchor
// to the row and leaves the anchor in place: with anchor 4, a press on row 2 selects 2 to 4, and a
// following one on row 6 selects 4 to 6. A plain press selects just the row and anchors there.
// Hidden rows inside a range are left out.
void Grid::selectRowsByPerson(int row, int shift) {
    if ((shift & CtrlKey) != 0) {
        setIsSelected(row, !IsSelected(row));
        anchorRow_ = row;
        return;
    }
    const int from = (shift & ShiftKey) != 0 && anchorRow_ >= 0 ? std::min(anchorRow_, row) : row;
    const int to = (shift & ShiftKey) != 0 && anchorRow_ >= 0 ? std::max(anchorRow_, row) : row;
    const QList<int> before = selectedRows_;
    selectedRows_.clear();
    for (int r = from; r <= to; ++r) {
        if (!RowHidden(r)) {
            selectedRows_.append(r);
        }
    }
    // Rows selected earlier may lie outside the new range and must lose their mark, so they are
    // reported as well as the range.
    for (int r : before) {
        viewRowsChanged(r, r);
    }
    viewRowsChanged(from, to);
    if ((shift & ShiftKey) == 0) {
        anchorRow_ = row;
    }
}

// --- looks ------------------------------------------------------------------------------

void Grid::setSelectionMode(SelectionMode mode) {
    selectionMode_ = mode;
    if (mode != SelectionMode::ListBox) {
        selectedRows_.clear();
    }
    refresh();
}

void Grid::setHighLight(HighLight mode) {
    highLight_ = mode;
    refresh();
}

void Grid::setBackColorSel(OleColor colour) {
    backColorSel_ = colour;
    refresh();
}

void Grid::setFocusColor(OleColor colour) {
    focusColor_ = colour;
    refresh();
}

void Grid::setBackColorFixed(OleColor colour) {
    backColorFixed_ = colour;
    refresh();
}

void Grid::setForeColorFixed(OleColor colour) {
    foreColorFixed_ = colour;
    refresh();
}

void Grid::setGridColor(OleColor colour) {
    gridColor_ = colour;
    refresh();
}

void Grid::setBackColorBkg(OleColor colour) {
    backColorBkg_ = colour;
    refresh();
}

void Grid::setBackColorAlternate(OleColor colour) {
    backColorAlternate_ = colour;
    refresh();
}

void Grid::setExtendLastCol(bool on) {
    extendLastCol_ = on;
    refresh();
}

void Grid::setFocusRect(FocusRect rect) {
    focusRect_ = rect;
    refresh();
}

void Grid::setAllowUserResizing(UserResizing resizing) {
    allowUserResizing_ = resizing;
    refresh();
}

void Grid::setMergeCells(MergeMode mode) {
    mergeCells_ = mode;
    refresh();
}

bool Grid::mergingCol(int col) const {
    return ColMerge(col) &&
           (mergeCells_ == MergeMode::Free || (mergeCells_ == MergeMode::FixedOnly && col < FixedCols()));
}

// Equal texts join only below the fixed rows, and empty cells never join, so a stretch of blank
// rows keeps its separate cells.
bool Grid::mergesWithBelow(int row, int col) const {
    if (row < FixedRows() || row + 1 >= Rows() || !mergingCol(col)) {
        return false;
    }
    const QString shown = text(row, col);
    return !shown.isEmpty() && text(row + 1, col) == shown;
}

// Returns how many rows from this one share its text. Finding the end of a run means reading the
// next run's text, so that text is handed back in carried and saves a second read. For texts A, A,
// B from row 1, the first call returns 2 and carries B. The next call must then ask for row 3 of
// the same column. A null string means nothing was read ahead, and is what a walk starts with.
int Grid::mergedRunFrom(int row, int col, QString* carried) const {
    QString own;
    QString& shown = carried != nullptr ? *carried : own;
    if (row < FixedRows() || !mergingCol(col)) {
        shown = QString();
        return 1;
    }
    if (shown.isNull()) {
        shown = text(row, col);
    }
    int rows = 1;
    if (shown.isEmpty()) {
        // An empty cell ends its run without a look at the row below, so nothing may be carried
        // on.
        shown = QString();
        return rows;
    }
    while (row + rows < Rows()) {
        QString next = text(row + rows, col);
        if (next != shown) {
            shown = std::move(next);
            return rows;
        }
        ++rows;
    }
    shown = QString();
    return rows;
}

void Grid::setRedraw(bool redraw) {
    if (redraw_ == redraw) {
        return;
    }
    redraw_ = redraw;
    // The view given every change it missed has its colours, spans and looks anew: the refresh
    // that shows it need not work them out again over every row of a long list.
    const bool caughtUp = redraw_ && missedRedraw_;
    if (caughtUp) {
        viewMissed();
    }
    // The flag holds only during this one refresh. Left set, it would make later refreshes skip
    // work that they do need.
    viewCaughtUp_ = caughtUp;
    refresh();
    viewCaughtUp_ = false;
}

bool Grid::selectionPainted() const {
    return Row() >= 0 &&
           (highLight_ == HighLight::Always || (highLight_ == HighLight::WithFocus && hasFocus()));
}

// In ListBox mode the selected rows decide and the cursor does not count; in ByRow mode the
// cursor's whole row is selected; in the other modes just the cursor's cell.
bool Grid::cellSelected(int row, int col) const {
    if (!selectionPainted()) {
        return false;
    }
    if (selectionMode_ == SelectionMode::ListBox) {
        return IsSelected(row);
    }
    return row == Row() && (selectionMode_ == SelectionMode::ByRow || col == Col());
}

// A col2 below col1 means col1 alone: AutoSize(3, -1) fits column 3.
void Grid::AutoSize(int col1, int col2) {
    if (col2 < col1) {
        col2 = col1;
    }
    QList<int> cols;
    for (int c = std::max(0, col1); c <= col2 && c < Cols(); ++c) {
        cols.append(c);
    }
    AutoSizeColumns(cols);
}

void Grid::AutoSizeColumns(const QList<int>& cols) {
    std::vector<int> fitted;
    for (int c : cols) {
        if (c >= 0 && c < Cols()) {
            fitted.push_back(c);
        }
    }
    // Leaves distinct columns in ascending order, so each is measured once: 3, 1, 3, 99 in a table
    // of five columns becomes 1, 3.
    std::sort(fitted.begin(), fitted.end());
    fitted.erase(std::unique(fitted.begin(), fitted.end()), fitted.end());
    if (fitted.empty()) {
        return;
    }
    // The fit is made with the texts' width bounds, and made again without them should a text
    // measured come out wider than its bound (a font the bounds misjudge).
    if (!fitColumns(fitted, true)) {
        fitColumns(fitted, false);
    }
}

// Returns false, with no width changed, when a bound proved wrong; the widths are set only after
// every row has been measured. AutoSizeColumns then runs the fit again without bounds.
bool Grid::fitColumns(const std::vector<int>& fitted, bool bounded) {
    // The rows are walked once for every column, each row's cells read in one pass along it. A
    // text whose characters bound its width is shaped only if that bound passes the column's width
    // so far, the widest bounds first; the texts not bounded of a stretch of rows not measured
    // before are measured together.
    constexpr int kStretch = 1024;
    TextWidths widths(FontName(), FontSize());
    std::array<std::unique_ptr<TextWidthBounds>, 2> bounds;
    if (bounded) {
        for (int font = 0; font < 2; ++font) {
            bounds[std::size_t(font)] =
                std::make_unique<TextWidthBounds>(newFont(FontName(), FontSize(), font == 1));
        }
        // With no usable bounds for either the plain or the bold font, every text takes the
        // measured path below.
        bounded = bounds[0]->usable() || bounds[1]->usable();
    }
    struct Candidate {
        int bound;
        QString text;
        bool bold;
    };
    const std::size_t count = fitted.size();
    std::vector<int> widest(count, 0);
    std::vector<std::vector<Candidate>> candidates(count);
    std::vector<QString> texts(count);
    const auto bold = std::make_unique<bool[]>(count);
    // One slot per cell of a stretch, row after row: with 3 columns, the second column of the
    // stretch's third row is slot 2 * 3 + 1 = 7. The slots' addresses are handed to widths.ask, so
    // the vector must not be resized while a stretch is being measured.
    std::vector<int> stretch(count * kStretch);
    for (int first = 0; first < Rows(); first += kStretch) {
        const int last = std::min(Rows(), first + kStretch);
        for (int r = first; r < last; ++r) {
            readTexts(r, fitted, texts.data(), bold.get());
            for (std::size_t i = 0; i < count; ++i) {
                int& width = stretch[std::size_t(r - first) * count + i];
                QString shown = drawnCellText(texts[i]);
                const int bound = bounded ? bounds[bold[i] ? 1 : 0]->bound(shown) : -1;
                if (bound < 0) {
                    widths.ask(shown, bold[i], &width);
                    continue;
                }
                // Slots are used again for each stretch. Without the zero, the width left by an
                // earlier stretch would count for this row.
                width = 0;
                // A text whose bound does not pass the widest one so far cannot widen the column,
                // so it is not kept.
                if (bound > widest[i]) {
                    candidates[i].push_back({bound, std::move(shown), bold[i]});
                }
            }
        }
        widths.measure();
        for (int r = first; r < last; ++r) {
            for (std::size_t i = 0; i < count; ++i) {
                widest[i] = std::max(widest[i], stretch[std::size_t(r - first) * count + i]);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<Candidate>& column = candidates[i];
            // Widest bound first lets the loop below stop early. Ordering ties by weight and text
            // puts equal candidates next to each other, where the loop can skip the repeats.
            std::sort(column.begin(), column.end(), [](const Candidate& a, const Candidate& b) {
                return a.bound != b.bound ? a.bound > b.bound : a.bold != b.bold ? a.bold : a.text < b.text;
            });
            // With a widest of 40 and bounds of 90, 70 and 50, the first text is measured. If it
            // comes out at 72, the next bound of 70 cannot pass that and the loop ends with two
            // texts never shaped.
            for (std::size_t k = 0; k < column.size() && column[k].bound > widest[i]; ++k) {
                if (k > 0 && column[k].bold == column[k - 1].bold && column[k].text == column[k - 1].text) {
                    continue;
                }
                widest[i] = std::max(widest[i], bounds[column[k].bold ? 1 : 0]->width(column[k].text));
            }
            column.clear();
        }
    }
    // bounds is filled only in a bounded pass, so bounded has to be tested before the pointers are
    // followed.
    if (bounded && (bounds[0]->failed() || bounds[1]->failed())) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A table without rows leaves widest at 0, so its columns get the padding alone.
        setColWidth(fitted[i], toTwips(widest[i] + kCellPaddingPx));
    }
    return true;
}

// --- geometry ---------------------------------------------------------------------------

Twips Grid::rowHeightOf(int row) const {
    // Hidden rows take no space whatever their stored height. A negative RowHeight stands for the
    // default, while 0 is a real height.
    if (RowHidden(row)) {
        return 0;
    }
    return RowHeight(row) >= 0 ? RowHeight(row) : kDefaultRowHeight;
}

Twips Grid::colWidthOf(int col) const {
    if (ColHidden(col)) {
        return 0;
    }
    return ColWidth(col) >= 0 ? ColWidth(col) : kDefaultColWidth;
}

// Fixed rows stay on top and fixed columns on the left; the others start at TopRow / LeftCol.
// Only the first fixed row is a header on screen, so further fixed rows scroll like the rest.
Rect Grid::cellRect(int row, int col) const {
    // Hidden cells, cells outside the table and cells scrolled off above or to the left get an
    // empty rectangle. Cells beyond the bottom or right edge still get their position, so a filled
    // rectangle does not prove that the cell is in view.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || RowHidden(row) || ColHidden(col)) {
        return {};
    }
    const int headerRows = FixedRows() >= 1 ? 1 : 0;
    Twips top = 0;
    if (row < headerRows) {
        top = 0;
    } else {
        if (row < topRow_) {
            return {};
        }
        for (int r = 0; r < headerRows; ++r) {
            top += rowHeightOf(r);
        }
        // With one header row and topRow_ 5, row 7 starts below the heights of rows 0, 5 and 6.
        // The larger of the two starts keeps the header from being added twice.
        for (int r = std::max(topRow_, headerRows); r < row; ++r) {
            top += rowHeightOf(r);
        }
    }
    Twips left = 0;
    if (col >= FixedCols()) {
        if (col < leftCol_) {
            return {};
        }
        for (int c = 0; c < FixedCols(); ++c) {
            left += colWidthOf(c);
        }
        for (int c = std::max(leftCol_, FixedCols()); c < col; ++c) {
            left += colWidthOf(c);
        }
    } else {
        for (int c = 0; c < col; ++c) {
            left += colWidthOf(c);
        }
    }
    return {left + kGridFrame, top + kGridFrame, colWidthOf(col), rowHeightOf(row)};
}

int Grid::rowAt(Twips y) const {
    for (int r = 0; r < Rows(); ++r) {
        // Probes column 0 when there are fixed columns, since those do not scroll away, and
        // otherwise the first scrolled column. Rows above the top row have empty rectangles and
        // are passed over.
        const Rect cell = cellRect(r, std::max(0, FixedCols() > 0 ? 0 : leftCol_));
        if (cell.height > 0 && y >= cell.top && y < cell.top + cell.height) {
            return r;
        }
    }
    return -1;
}

int Grid::colAt(Twips x) const {
    const int probeRow = Rows() > 0 ? 0 : -1;
    for (int c = 0; c < Cols() && probeRow >= 0; ++c) {
        Rect cell = cellRect(probeRow, c);
        if (RowHidden(probeRow)) {
            cell.width = colWidthOf(c);
        }
        if (cell.width > 0 && x >= cell.left && x < cell.left + cell.width) {
            return c;
        }
    }
    return -1;
}

// --- keys -------------------------------------------------------------------------------

void Grid::raiseKeyEvent(Event& event) {
    // The release of a key pressed in the editor belongs to the editor, even when that key
    // closed it (Enter), unless the grid hears the releases of the keys that end an edit.
    if (event.kind == Ev::KeyUp && event.keyCode == editorKeyDown_) {
        // One release uses up the remembered key, so a later press and release of the same key
        // outside the editor belong to the grid again.
        editorKeyDown_ = 0;
        if (keyUpAfterEdit_ && !editing_) {
            raise(event);
        }
        return;
    }
    if (!editing_) {
        if (event.kind == Ev::KeyDown) {
            // The release of an earlier editor key may never have arrived. Forgetting it here lets
            // this key's own release be reported.
            editorKeyDown_ = 0;
        }
        raise(event);
        return;
    }
    // The editor has the keys: its events carry the cell; key releases are not reported.
    if (event.kind == Ev::KeyUp) {
        return;
    }
    if (event.kind == Ev::KeyDown) {
        editorKeyDown_ = event.keyCode;
    }
    Event edit = event;
    edit.kind = event.kind == Ev::KeyDown ? Ev::KeyDownEdit : Ev::KeyPressEdit;
    edit.row = editRow_;
    edit.col = editCol_;
    raise(edit);
    // The handler worked on a copy of the event, so its changes to the key have to be copied back
    // for the caller to see them.
    event.keyCode = edit.keyCode;
    event.keyAscii = edit.keyAscii;
}

bool Grid::wantsTab() const {
    return editing_ || tabBehavior_ == TabBehavior::Cells;
}

// Goes on to the next shown cell and wraps to the following row, or the preceding one when
// backwards. False means that no cell is left in that direction; true is returned even if select
// refused the cell found.
bool Grid::tabToNextCell(bool backwards) {
    int row = Row();
    int col = Col();
    for (;;) {
        const int next = nextCol(col, backwards ? -1 : 1);
        if (next != col) {
            col = next;
            break;
        }
        const int nextR = nextRow(row, backwards ? -1 : 1);
        if (nextR == row) {
            return false;
        }
        row = nextR;
        // Starts one place outside the scrollable columns, so the next nextCol lands on the first
        // or last shown one. With 1 fixed column of 4, Tab from column 3 sets col to 0 in the next
        // row, and the loop then finds column 1.
        col = backwards ? Cols() : FixedCols() - 1;
    }
    if (select(row, col)) {
        ShowCell(row, col);
    }
    return true;
}

// True means that the key is one the grid handles, not that the cursor moved.
bool Grid::moveByKey(int vk, int shift) {
    int row = Row();
    int col = Col();
    const bool ctrl = (shift & CtrlKey) != 0;
    switch (vk) {
        case VkTab:
            if (tabBehavior_ == TabBehavior::Cells) {
                tabToNextCell((shift & ShiftKey) != 0);
            } else if (form() != nullptr) {
                form()->focusNext((shift & ShiftKey) != 0);
            }
            return true;
        case VkUp:
            row = nextRow(Row(), -1);
            break;
        case VkDown:
            row = nextRow(Row(), 1);
            break;
        case VkPrior:
            row = nextRow(Row(), -visibleRows());
            break;
        case VkNext:
            row = nextRow(Row(), visibleRows());
            break;
        case VkLeft:
            col = nextCol(Col(), -1);
            break;
        case VkRight:
            col = nextCol(Col(), 1);
            break;
        case VkHome:
            if (ctrl) {
                // Starts just before the first scrollable row, so that row itself is considered
                // and hidden ones are skipped. End does the same from one past the last.
                row = nextRow(FixedRows() - 1, 1);
            } else {
                col = nextCol(FixedCols() - 1, 1);
            }
            break;
        case VkEnd:
            if (ctrl) {
                row = nextRow(Rows(), -1);
            } else {
                col = nextCol(Cols(), -1);
            }
            break;
        default:
            return false;
    }
    // A search that finds nothing returns its start, which can lie outside the table: Ctrl+End
    // gives Rows() when all scrollable rows are hidden. Such a result must not reach the cursor.
    if (row >= 0 && col >= 0 && rowUsable(row) && select(row, col)) {
        ShowCell(row, col);
    }
    return true;
}

bool Grid::defaultKeyDown(int vk, int shift) {
    if (editing_) {
        return editKeyDown(vk, shift);
    }
    return moveByKey(vk, shift);
}

bool Grid::defaultKeyPress(int keyAscii) {
    if (editing_) {
        return editKeyPress(keyAscii);
    }
    // Codes below 32 are control characters such as Enter (13) and Escape (27), which do not open
    // an editor. A printable character opens it and is passed on to startEdit.
    if (editable_ && keyAscii >= 32 && Row() >= FixedRows() && Col() >= FixedCols()) {
        startEdit(keyAscii);
    }
    return true;  // without an editor nothing else takes the key
}

void Grid::focusLeaving() {
    if (editing_) {
        FinishEditing();
    }
}

// --- the person's mouse -----------------------------------------------------------------

// The person's mouse is at the middle of the cell.
Event Grid::mouseEvent(Ev kind, int row, int col, int button, int shift) const {
    const Rect cell = cellRect(row, col);
    Event e{.kind = kind,
            .shift = shift,
            .button = button,
            .x = cell.left + cell.width / 2,
            .y = cell.top + cell.height / 2};
    e.row = row;
    e.col = col;
    return e;
}

bool Grid::pressByPerson(int row, int col, int button, int shift) {
    QPointer<Control> alive(this);
    if (form() != nullptr) {
        SetFocus();
        // If the focus did not come to the grid, the press ends here, before any mouse event is
        // raised.
        if (!alive || form()->ActiveControl() != this) {
            return false;
        }
    }
    // Set before the events, so that their handlers already find the pressed cell here.
    mouseRow_ = row;
    mouseCol_ = col;
    Event before = mouseEvent(Ev::BeforeMouseDown, row, col, button, shift);
    raise(before);
    if (!alive || before.cancel) {
        return false;
    }
    Event down = mouseEvent(Ev::MouseDown, row, col, button, shift);
    raise(down);
    return alive;
}

// A press on a fixed column moves the cursor to the row (column kept), so a row can be
// taken by its number.
bool Grid::pressCellByPerson(int row, int col, int button, int shift) {
    QPointer<Control> alive(this);
    if (!pressByPerson(row, col, button, shift)) {
        return false;
    }
    if (button == 1 && rowUsable(row)) {
        // A press in fixed column 0 while the cursor is in column 3 gives target 3. A column that
        // is neither usable nor fixed gives -1, and the cursor stays.
        const int target = colUsable(col) ? col : col < FixedCols() ? Col() : -1;
        // Rows are selected only after the cursor has moved, so a cancelled BeforeRowColChange
        // also leaves the selection alone.
        if (target >= 0 && select(row, target) && alive && selectionMode_ == SelectionMode::ListBox) {
            selectRowsByPerson(row, shift);
        }
    }
    // Still true when select refused the cell: the press took place, so MouseUp and Click follow.
    return alive;
}

void Grid::releaseCellByPerson(int row, int col, int button, int shift) {
    QPointer<Control> alive(this);
    Event up = mouseEvent(Ev::MouseUp, row, col, button, shift);
    raise(up);
    // Click belongs to the left button only and comes after MouseUp, whose handler may have
    // destroyed the grid.
    if (alive && button == 1) {
        Event click{.kind = Ev::Click, .shift = shift, .button = 1, .row = row, .col = col};
        raise(click);
    }
}

void Grid::clickCellByPerson(int row, int col, int button, int shift) {
    if (refusedWhileFormWaits()) {
        return;
    }
    byPerson([&] {
        if (reachableByPerson() && pressCellByPerson(row, col, button, shift)) {
            releaseCellByPerson(row, col, button, shift);
        }
    });
}

void Grid::doubleClickCellByPerson(int row, int col, int shift) {
    if (refusedWhileFormWaits()) {
        return;  // once for both presses
    }
    QPointer<Control> alive(this);
    clickCellByPerson(row, col, 1, shift);
    // The handlers of the click may have destroyed the grid or put it out of reach, so both are
    // checked again before DblClick.
    if (alive && reachableByPerson()) {
        byPerson([&] {
            Event dbl{.kind = Ev::DblClick, .shift = shift, .button = 1, .row = row, .col = col};
            raise(dbl);
        });
    }
}

void Grid::mouseMoveByPerson(int row, int col, int button, int shift) {
    if (!reachableByPerson()) {
        return;
    }
    mouseRow_ = row;
    mouseCol_ = col;
    Event move = mouseEvent(Ev::MouseMove, row, col, button, shift);
    raise(move);
}

void Grid::moveRowByPerson(int from, int to) {
    if (explorerBar_ != ExplorerBar::MoveRows || !rowUsable(from) || to < FixedRows() || to >= Rows()) {
        return;
    }
    QPointer<Control> alive(this);
    Event before{.kind = Ev::BeforeMoveRow, .row = from, .position = to};
    raise(before);
    // The handler may choose another target, so the range is checked again. Setting position back
    // to the row's own number stops the move, which is also what happens when the row is dropped
    // where it started.
    if (!alive || before.position == from || before.position < FixedRows() || before.position >= Rows()) {
        return;
    }
    const int position = before.position;
    moveRow(from, position);
    Event after{.kind = Ev::AfterMoveRow, .row = from, .position = position};
    raise(after);
}

void Grid::dragRowByPerson(int from, int to, int shift) {
    if (!reachableByPerson()) {
        return;
    }
    byPerson([&] {
        QPointer<Control> alive(this);
        // Pressing in a fixed column keeps the cursor's column; without fixed columns the cursor's
        // own column serves the same end.
        const int col = FixedCols() > 0 ? 0 : Col();
        if (!pressCellByPerson(from, col, 1, shift)) {
            return;
        }
        moveRowByPerson(from, to);
        if (alive) {
            mouseMoveByPerson(to, col, 1, shift);
        }
        if (alive) {
            releaseCellByPerson(to, col, 1, shift);
        }
    });
}

// --- changes of the table ----------------------------------------------------------------

void Grid::cellsChanged(const CellRange& range) {
    viewRowsChanged(range.row1, range.row2);
}

void Grid::rowsInserted(int at, int count) {
    // One insertion of all the rows: inserting them one by one at the same place moved every row
    // below once per new row, which made a long list's load quadratic.
    outline_.insert(std::min(at, int(outline_.size())), std::max(count, 0), RowExtras{});
    // Rows below an insertion move down, and their selection with them.
    for (int& r : selectedRows_) {
        // The row at the insertion point moves down too: with rows 2 and 5 selected, inserting 3
        // rows at 5 leaves 2 and 8 selected.
        if (r >= at) {
            r += count;
        }
    }
    keepScrollInTable();
    viewRowsInserted(at, count);
}

void Grid::rowsRemoved(int at, int count) {
    // Removes no more entries than outline_ has from at onwards: with 10 entries, at 8 and count
    // 5, only 2 go. An at beyond the end removes none.
    outline_.remove(std::min(at, int(outline_.size())), std::clamp(int(outline_.size()) - at, 0, count));
    QList<int> kept;
    // With rows 2, 5 and 9 selected, removing rows 4 to 6 drops 5 and moves 9 up to 6.
    for (int r : selectedRows_) {
        if (r < at) {
            kept.append(r);
        } else if (r >= at + count) {
            kept.append(r - count);
        }
    }
    selectedRows_ = kept;
    // The edit's row number is past the new end, so the edit is dropped by its flag and
    // FinishEditing is not called.
    if (editing_ && editRow_ >= Rows()) {
        editing_ = false;
    }
    keepScrollInTable();
    viewRowsRemoved(at, count);
}

void Grid::rowsRemovedTogether(const QList<int>& rows) {
    // The outline and the selection close up in one pass each, as the table did.
    removeAtSorted(outline_, rows);
    QList<int> selected;
    // Counts the removed rows above r, which is how far r moves up; both lists must be ascending.
    // Removing 2 and 5 from a selection of 1, 5 and 7 keeps 1, drops 5 and turns 7 into 5.
    qsizetype next = 0;
    for (int r : std::as_const(selectedRows_)) {
        while (next < rows.size() && rows[next] < r) {
            ++next;
        }
        if (next == rows.size() || rows[next] != r) {
            selected.append(r - int(next));
        }
    }
    selectedRows_ = selected;
    if (editing_ && editRow_ >= Rows()) {
        editing_ = false;
    }
    keepScrollInTable();
    // For distinct ascending rows this holds exactly when they form one block: 4, 5, 6 gives 6 - 4
    // + 1 = 3. Scattered rows reload the whole view. The list must not be empty, because first and
    // last need an element.
    if (rows.size() == rows.last() - rows.first() + 1) {
        viewRowsRemoved(rows.first(), int(rows.size()));
    } else {
        viewReload();
    }
}

void Grid::rowMoved(int from, int to) {
    if (from < outline_.size() && to < outline_.size()) {
        outline_.move(from, to);
    }
    selectedRows_.clear();
    viewRowsChanged(std::min(from, to), std::max(from, to));
    // Every row between the two places has shifted by one, so each needs its layout given to the
    // view again, not just the moved row.
    for (int r = std::min(from, to); r <= std::max(from, to); ++r) {
        viewRowLayout(r);
    }
}

void Grid::rowLayoutChanged(int row) {
    viewRowLayout(row);
}

void Grid::colLayoutChanged(int col) {
    viewColLayout(col);
}

void Grid::tableReset() {
    outline_.resize(Rows());
    selectedRows_.clear();
    // While the fixed counts stay the same, a reset keeps the scroll position as far as the new
    // table allows.
    if (FixedRows() != scrolledFixedRows_ || FixedCols() != scrolledFixedCols_) {
        // New fixed rows or columns: scrolling starts again below and right of them.
        scrolledFixedRows_ = FixedRows();
        scrolledFixedCols_ = FixedCols();
        topRow_ = FixedRows();
        leftCol_ = FixedCols();
    }
    if (editing_ && (editRow_ >= Rows() || editCol_ >= Cols())) {
        editing_ = false;
    }
    // Needed after the assignments above too: when all rows are fixed, topRow_ equals Rows() and
    // is brought back to the last row. The view reloads last, from settled values.
    keepScrollInTable();
    viewReload();
}

}  // namespace gv::ui
