#pragma once

// The grid's table as the view's model reads it; used by the grid's view only.
#include <QAbstractTableModel>

#include "platform/ui/colour.h"
#include "platform/ui/font.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::ui {

// A cell's alignment as Qt aligns it, vertically centred.
inline Qt::Alignment qtAlign(Align align) {
    switch (align) {
        case Align::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Align::General:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Shows the grid's table: the first fixed row as the column header, the other rows below it.
// The model keeps its own count of the rows it has announced, so that an insertion or removal
// is announced before the view sees the new count, as Qt's models must.
class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(Grid* grid) : grid_(grid) {}

    int headerRows() const { return grid_->FixedRows() >= 1 ? 1 : 0; }
    int tableRow(const QModelIndex& index) const { return index.row() + headerRows(); }
    int modelRow(int tableRow) const { return tableRow - headerRows(); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownCols_; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || headerRows() == 0) {
            return {};
        }
        switch (role) {
            case Qt::DisplayRole:
                return grid_->text(0, section);
            case Qt::TextAlignmentRole:
                return int(qtAlign(grid_->cellAlignment(0, section)));
            case Qt::BackgroundRole:
                return backColour(0, section);
            case Qt::ForegroundRole:
                return foreColour(0, section);
            case Qt::FontRole:
                return font(0, section);
            default:
                return {};
        }
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = tableRow(index);
        const int c = index.column();
        switch (role) {
            case Qt::DisplayRole:
                return shownText(r, c);
            case Qt::TextAlignmentRole:
                return int(qtAlign(grid_->cellAlignment(r, c)));
            case Qt::FontRole:
                return font(r, c);
            case Qt::BackgroundRole:
                return backColour(r, c);
            case Qt::ForegroundRole:
                return foreColour(r, c);
            default:
                return {};
        }
    }

    // Everything anew: only for loads, clears, sorts, column changes and Redraw back on.
    void reload() {
        beginResetModel();
        shownRows_ = std::max(0, grid_->Rows() - headerRows());
        shownCols_ = grid_->Cols();
        endResetModel();
    }

    void rowsChanged(int first, int last) {
        if (first <= 0 && headerRows() > 0 && shownCols_ > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
        }
        const int from = std::max(0, modelRow(first));
        const int to = std::min(shownRows_ - 1, modelRow(last));
        if (from <= to && shownCols_ > 0) {
            emit dataChanged(index(from, 0), index(to, shownCols_ - 1));
        }
    }

    void colChanged(int col) {
        if (col >= 0 && col < shownCols_ && shownRows_ > 0) {
            emit dataChanged(index(0, col), index(shownRows_ - 1, col));
        }
        if (headerRows() > 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        }
    }

    // Answers false when the change cannot be told row by row (it touched the header row).
    bool rowsInserted(int at, int count) {
        const int first = modelRow(at);
        if (first < 0 || first > shownRows_) {
            return false;
        }
        beginInsertRows({}, first, first + count - 1);
        shownRows_ += count;
        endInsertRows();
        return true;
    }

    bool rowsRemoved(int at, int count) {
        const int first = modelRow(at);
        if (first < 0 || first + count > shownRows_) {
            return false;
        }
        beginRemoveRows({}, first, first + count - 1);
        shownRows_ -= count;
        endRemoveRows();
        return true;
    }

  private:
    QString shownText(int r, int c) const {
        const QString text = grid_->text(r, c);
        // A cell merged with the one above is drawn by the run's first cell, which the view
        // spans over the run.
        if (r > 0 && grid_->mergesWithBelow(r - 1, c)) {
            return QString();
        }
        // A number in a column with a format shows through it ("1848" as "1,848" under "#,###");
        // the cell's text stays as it was written, and any other text shows as it is. So does a
        // number that cannot be formatted (twenty digits overflow an amount): painting never fails.
        const QString& pattern = grid_->ColFormat(c);
        if (!pattern.isEmpty() && r >= grid_->FixedRows() && !text.isEmpty()) {
            try {
                const Value value = vb::textToValue(text);
                if (vb::isNumeric(value)) {
                    return vb::format(value, pattern);
                }
            } catch (...) {
                return text;
            }
        }
        return text;
    }

    QVariant font(int r, int c) const {
        if (!grid_->cellBold(r, c)) {
            return {};
        }
        return mapFont(grid_->FontName(), grid_->FontSize(), true);
    }

    QVariant foreColour(int r, int c) const {
        if (const OleColor fore = grid_->cellForeColor(r, c); fore != 0) {
            return toQColor(fore);
        }
        if (r < grid_->FixedRows() || c < grid_->FixedCols()) {
            return toQColor(grid_->ForeColorFixed());
        }
        return {};
    }

    QVariant backColour(int r, int c) const {
        const bool fixed = r < grid_->FixedRows() || c < grid_->FixedCols();
        // The selection covers the scrollable cells only: a fixed cell keeps its own colour. A
        // merged cell belongs to each of its rows, so it shows selected with any of them.
        if (!fixed && runSelected(r, c)) {
            return toQColor(grid_->BackColorSel());
        }
        if (const OleColor own = grid_->cellBackColor(r, c); own != 0) {
            return toQColor(own);
        }
        if (fixed) {
            return toQColor(grid_->BackColorFixed());
        }
        if (grid_->BackColorAlternate() != 0 && (r - grid_->FixedRows()) % 2 == 1) {
            return toQColor(grid_->BackColorAlternate());
        }
        return {};
    }

    bool runSelected(int r, int c) const {
        for (int row = r;; ++row) {
            if (grid_->cellSelected(row, c)) {
                return true;
            }
            if (!grid_->mergesWithBelow(row, c)) {
                return false;
            }
        }
    }

    Grid* grid_;
    int shownRows_ = 0;
    int shownCols_ = 0;
};

}  // namespace gv::ui
