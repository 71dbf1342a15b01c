// The grid as an outline tree: rows with levels, collapsing and the node operations; the
// pictures of cells.
#include <algorithm>

#include "platform/ui/grid.h"

namespace gv::ui {

// Level 0 means the row is no node; a row out of range answers the same, so callers that test for
// 0 need no range check of their own.
int Grid::RowOutlineLevel(int row) const {
    return row >= 0 && row < outline_.size() ? outline_[row].level : 0;
}

void Grid::setRowOutlineLevel(int row, int level) {
    if (row < 0 || row >= outline_.size()) {
        return;
    }
    outline_[row].level = std::max(0, level);
    // A new level can change which node later rows hang from, so everything down to the last row
    // is worked out again.
    showOutline(row, Rows() - 1);
}

bool Grid::IsCollapsed(int row) const {
    return row >= 0 && row < outline_.size() && outline_[row].collapsed;
}

void Grid::setIsCollapsed(int row, bool collapsed) {
    if (RowOutlineLevel(row) == 0 || outline_[row].collapsed == collapsed) {
        return;
    }
    outline_[row].collapsed = collapsed;
    showOutline(row, nodeBranchEnd(row));
}

// The nearest row above with a smaller level, not counting rows of level 0: with levels 1, 3, 0, 2
// the last row's parent is the first. A level 1 row has none (-1).
int Grid::nodeParent(int row) const {
    const int level = RowOutlineLevel(row);
    for (int r = row - 1; level > 1 && r >= FixedRows(); --r) {
        const int above = RowOutlineLevel(r);
        if (above > 0 && above < level) {
            return r;
        }
    }
    return -1;
}

// The branch stops before the first row that is not deeper, and a level 0 row ends it too: with
// levels 1, 2, 3, 1 the first row's branch ends at index 2.
int Grid::nodeBranchEnd(int row) const {
    const int level = RowOutlineLevel(row);
    int end = row;
    while (level > 0 && end + 1 < Rows() && RowOutlineLevel(end + 1) > level) {
        ++end;
    }
    return end;
}

int Grid::nodeChildren(int row) const {
    const int level = RowOutlineLevel(row);
    int children = 0;
    for (int r = row + 1; r <= nodeBranchEnd(row); ++r) {
        // Only rows exactly one level deeper count, so a level 3 row directly under a level 1 node
        // is in its branch but is no child.
        children += RowOutlineLevel(r) == level + 1 ? 1 : 0;
    }
    return children;
}

int Grid::addChildNode(int row) {
    const int level = RowOutlineLevel(row);
    if (level == 0) {
        return -1;
    }
    const int at = addRow(row + 1);
    outline_[at].level = level + 1;
    showOutline(at, at);
    return at;
}

void Grid::moveNodeUnder(int row, int parent) {
    const int level = RowOutlineLevel(row);
    const int end = nodeBranchEnd(row);
    // A node cannot go under itself or a row of its own branch.
    if (level == 0 || RowOutlineLevel(parent) == 0 || (parent >= row && parent <= end)) {
        return;
    }
    const int count = end - row + 1;
    const int delta = RowOutlineLevel(parent) + 1 - level;
    const int parentEnd = nodeBranchEnd(parent);
    int first = 0;
    if (parentEnd > end) {
        // Forwards: each row of the branch in turn goes to the end of the parent's branch.
        for (int i = 0; i < count; ++i) {
            // The source index stays the same because each move pulls the next row of the branch
            // up into it. With row 1, end 2 and parentEnd 5, both moves are from 1 to 5 and the
            // branch lands on 4 and 5.
            moveRow(row, parentEnd);
        }
        first = parentEnd - count + 1;
    } else {
        for (int i = 0; i < count; ++i) {
            moveRow(row + i, parentEnd + 1 + i);
        }
        first = parentEnd + 1;
    }
    for (int r = first; r < first + count; ++r) {
        outline_[r].level += delta;
    }
    showOutline(std::min(row, first), std::max(end, first + count - 1));
}

void Grid::removeNode(int row) {
    if (RowOutlineLevel(row) == 0) {
        return;
    }
    // From the bottom up, so that a removal does not shift the rows still to be removed.
    for (int r = nodeBranchEnd(row); r >= row; --r) {
        removeRow(r);
    }
}

void Grid::collapseAll() {
    for (int r = FixedRows(); r < Rows(); ++r) {
        outline_[r].collapsed = RowOutlineLevel(r) > 0 && nodeChildren(r) > 0;
    }
    showOutline(FixedRows(), Rows() - 1);
}

// The row's own collapsed mark stays; only the nodes above it open, and the topmost one's whole
// branch is then shown anew.
void Grid::expandAncestors(int row) {
    int first = row;
    for (int p = nodeParent(row); p >= 0; p = nodeParent(p)) {
        outline_[p].collapsed = false;
        first = p;
    }
    showOutline(first, nodeBranchEnd(first));
}

// Hiding is derived from the ancestors alone: one collapsed ancestor at any height hides the row,
// and a row without one is shown even if it was hidden otherwise.
void Grid::showOutline(int first, int last) {
    for (int r = std::max(first, FixedRows()); r <= last && r < Rows(); ++r) {
        bool hidden = false;
        for (int p = nodeParent(r); p >= 0 && !hidden; p = nodeParent(p)) {
            hidden = outline_[p].collapsed;
        }
        if (RowHidden(r) != hidden) {
            setRowHidden(r, hidden);
        }
    }
    viewRowsChanged(first, last);  // the marks and indents of column 0
    if (rowUsable(FixedRows()) && Row() >= 0 && RowHidden(Row())) {
        // The current row went into a collapsed branch: the cursor goes to the node above it.
        int shown = Row();
        while (shown >= FixedRows() && RowHidden(shown)) {
            // Each step goes upwards, so the search ends at a visible row or above the first
            // scrollable one, where the selection is left alone.
            shown = nodeParent(shown) >= 0 ? nodeParent(shown) : shown - 1;
        }
        if (shown >= FixedRows()) {
            select(shown, Col());
        }
    }
}

int Grid::outlineMarkLeftPx(int row) const {
    // Level 1 starts at 0 and level 3 at two indents; level 0 would give a negative offset, so ask
    // only for nodes.
    return (RowOutlineLevel(row) - 1) * kOutlineIndentPx;
}

QIcon Grid::CellPicture(int row, int col) const {
    return row >= 0 && row < outline_.size() ? outline_[row].pictures.value(col) : QIcon();
}

void Grid::setCellPicture(int row, int col, const QIcon& picture) {
    if (row < 0 || row >= outline_.size() || col < 0 || col >= Cols()) {
        return;
    }
    if (picture.isNull()) {
        outline_[row].pictures.remove(col);
    } else {
        outline_[row].pictures.insert(col, picture);
    }
    viewRowsChanged(row, row);
}

int Grid::cellTextLeftPx(int row, int col) const {
    int left = 0;
    if (col == 0 && RowOutlineLevel(row) > 0) {
        left = outlineMarkLeftPx(row) + kOutlineIndentPx;
    }
    if (!CellPicture(row, col).isNull()) {
        // The 2 leaves a pixel on either side of the picture, which the delegate draws one pixel
        // in.
        left += kPicturePx + 2;
    }
    return left;
}

}  // namespace gv::ui
