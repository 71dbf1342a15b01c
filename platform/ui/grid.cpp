#include "platform/ui/grid.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <functional>

#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/keys.h"

namespace gv::ui {

namespace {

constexpr Twips kDefaultRowHeight = 255;
constexpr int kCellPaddingPx = 8;

Qt::Alignment qtAlign(Align align) {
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

}  // namespace

// Shows the grid's table: the first fixed row as the column header, the other rows below it.
class GridModel : public QAbstractTableModel {
  public:
    explicit GridModel(Grid* grid) : grid_(grid) {}

    int headerRows() const { return grid_->FixedRows() >= 1 ? 1 : 0; }
    int tableRow(const QModelIndex& index) const { return index.row() + headerRows(); }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->Rows() - headerRows());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_->Cols(); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || headerRows() == 0) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return grid_->text(0, section);
        }
        if (role == Qt::TextAlignmentRole) {
            return int(qtAlign(grid_->cellAlignment(0, section)));
        }
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = tableRow(index);
        const int c = index.column();
        switch (role) {
            case Qt::DisplayRole:
                return shownText(r, c);
            case Qt::TextAlignmentRole:
                return int(qtAlign(grid_->cellAlignment(r, c)));
            case Qt::FontRole: {
                if (!grid_->cellBold(r, c)) {
                    return {};
                }
                QFont font = mapFont(grid_->FontName(), grid_->FontSize(), true);
                return font;
            }
            case Qt::BackgroundRole:
                return backColour(r, c);
            case Qt::ForegroundRole: {
                const OleColor fore = grid_->cellForeColor(r, c);
                return fore != 0 ? QVariant(toQColor(fore)) : QVariant();
            }
            default:
                return {};
        }
    }

    void reset() {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int row, int col) {
        const int modelRow = row - headerRows();
        if (modelRow < 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
            return;
        }
        emit dataChanged(index(modelRow, col), index(modelRow, col));
    }

  private:
    QString shownText(int r, int c) const {
        const QString text = grid_->text(r, c);
        // Merging: equal neighbours below the fixed rows show as one cell.
        const bool merging = grid_->MergeCells() == MergeMode::Free ||
                             (grid_->MergeCells() == MergeMode::FixedOnly && c < grid_->FixedCols());
        if (merging && grid_->ColMerge(c) && r > grid_->FixedRows() && !text.isEmpty() &&
            grid_->text(r - 1, c) == text) {
            return QString();
        }
        return text;
    }

    QVariant backColour(int r, int c) const {
        const bool selected =
            r == grid_->Row() && (grid_->selectionMode() == SelectionMode::ByRow || c == grid_->Col());
        if (selected && grid_->selectionPainted()) {
            return toQColor(grid_->BackColorSel());
        }
        if (const OleColor own = grid_->cellBackColor(r, c); own != 0) {
            return toQColor(own);
        }
        if (r < grid_->FixedRows() || c < grid_->FixedCols()) {
            return toQColor(grid_->BackColorFixed());
        }
        return {};
    }

    Grid* grid_;
};

Grid::Grid(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container), RowTable(2, 2, 1, 1) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
    keepTopRowInTable();
}

Grid::~Grid() = default;

// --- the cursor -------------------------------------------------------------------------

bool Grid::select(int row, int col) {
    if (row == Row() && col == Col()) {
        return true;
    }
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        return false;
    }
    Event before{
        .kind = Ev::BeforeRowColChange, .oldRow = Row(), .oldCol = Col(), .newRow = row, .newCol = col};
    raise(before);
    if (before.cancel) {
        return false;
    }
    const int oldRow = Row();
    const int oldCol = Col();
    placeCursor(row, col);
    if (model_ != nullptr && redraw_) {
        model_->reset();
    }
    Event after{
        .kind = Ev::AfterRowColChange, .oldRow = oldRow, .oldCol = oldCol, .newRow = row, .newCol = col};
    raise(after);
    raise(Ev::CellEntered);
    return true;
}

void Grid::setTopRow(int row) {
    topRow_ = std::clamp(row, std::min(FixedRows(), std::max(0, Rows() - 1)), std::max(0, Rows() - 1));
    refresh();
}

int Grid::visibleRows() const {
    const Twips fixed = FixedRows() * kDefaultRowHeight;
    return std::max(1, (Height() - fixed) / kDefaultRowHeight);
}

void Grid::ShowCell(int row, int) {
    if (row < topRow_) {
        setTopRow(row);
    } else if (row >= topRow_ + visibleRows()) {
        setTopRow(row - visibleRows() + 1);
    }
}

int Grid::nextRow(int from, int step) const {
    int best = from;
    for (int r = from + (step > 0 ? 1 : -1), moved = 0; r >= FixedRows() && r<Rows(); r += step> 0 ? 1 : -1) {
        if (!RowHidden(r)) {
            best = r;
            if (++moved == std::abs(step)) {
                break;
            }
        }
    }
    return best;
}

int Grid::nextCol(int from, int step) const {
    for (int c = from + step; c >= FixedCols() && c < Cols(); c += step) {
        if (!ColHidden(c)) {
            return c;
        }
    }
    return from;
}

void Grid::keepTopRowInTable() {
    if (topRow_ >= Rows() || topRow_ < FixedRows()) {
        topRow_ = std::min(FixedRows(), std::max(0, Rows() - 1));
    }
}

// --- looks ------------------------------------------------------------------------------

void Grid::setSelectionMode(SelectionMode mode) {
    selectionMode_ = mode;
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

void Grid::setMergeCells(MergeMode mode) {
    mergeCells_ = mode;
    refresh();
}

void Grid::setRedraw(bool redraw) {
    redraw_ = redraw;
    if (redraw_) {
        refresh();
    }
}

bool Grid::selectionPainted() const {
    return Row() >= 0 &&
           (highLight_ == HighLight::Always || (highLight_ == HighLight::WithFocus && hasFocus()));
}

void Grid::AutoSize(int col1, int col2) {
    if (col2 < col1) {
        col2 = col1;
    }
    const QFontMetrics normal(mapFont(FontName(), FontSize(), false));
    const QFontMetrics heavy(mapFont(FontName(), FontSize(), true));
    for (int c = std::max(0, col1); c <= col2 && c < Cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < Rows(); ++r) {
            widest = std::max(widest, (cellBold(r, c) ? heavy : normal).horizontalAdvance(text(r, c)));
        }
        setColWidth(c, toTwips(widest + kCellPaddingPx));
    }
}

// --- keys and the person ----------------------------------------------------------------

bool Grid::defaultKeyDown(int vk, int shift) {
    int row = Row();
    int col = Col();
    const bool ctrl = (shift & CtrlKey) != 0;
    switch (vk) {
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
    if (row >= 0 && col >= 0 && rowUsable(row) && select(row, col)) {
        ShowCell(row, col);
    }
    return true;
}

bool Grid::defaultKeyPress(int keyAscii) {
    if (editable_ && keyAscii >= 32 && Row() >= FixedRows() && Col() >= FixedCols()) {
        Event start{.kind = Ev::StartEdit, .row = Row(), .col = Col()};
        raise(start);
    }
    return true;  // without an editor nothing else takes the key
}

void Grid::clickCellByPerson(int row, int col, int button, int shift) {
    if (!reachableByPerson()) {
        return;
    }
    QPointer<Control> alive(this);
    if (form() != nullptr) {
        SetFocus();
        if (!alive || form()->ActiveControl() != this) {
            return;
        }
    }
    Event down{.kind = Ev::MouseDown, .shift = shift, .button = button, .row = row, .col = col};
    raise(down);
    if (alive && button == 1 && rowUsable(row) && colUsable(col)) {
        select(row, col);
    }
    if (!alive) {
        return;
    }
    Event up{.kind = Ev::MouseUp, .shift = shift, .button = button, .row = row, .col = col};
    raise(up);
    if (alive && button == 1) {
        Event click{.kind = Ev::Click, .shift = shift, .button = 1, .row = row, .col = col};
        raise(click);
    }
}

void Grid::doubleClickCellByPerson(int row, int col, int shift) {
    QPointer<Control> alive(this);
    clickCellByPerson(row, col, 1, shift);
    if (alive && reachableByPerson()) {
        Event dbl{.kind = Ev::DblClick, .shift = shift, .button = 1, .row = row, .col = col};
        raise(dbl);
    }
}

namespace {

// Reports left-button double-clicks on a view's viewport and lets them through.
class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(QObject* parent, std::function<void(QPoint)> onDoubleClick)
        : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                onDoubleClick_(mouse->position().toPoint());
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(QPoint)> onDoubleClick_;
};

}  // namespace

// --- the view ---------------------------------------------------------------------------

void Grid::cellsChanged(const CellRange& range) {
    if (model_ == nullptr || !redraw_) {
        return;
    }
    if (range.row1 == range.row2 && range.col1 == range.col2) {
        model_->cellChanged(range.row1, range.col1);
    } else {
        updateWidget();
    }
}

void Grid::rowsInserted(int, int) {
    tableReset();
}

void Grid::rowsRemoved(int, int) {
    tableReset();
}

void Grid::rowLayoutChanged(int) {
    tableReset();
}

void Grid::colLayoutChanged(int) {
    tableReset();
}

void Grid::tableReset() {
    keepTopRowInTable();
    if (model_ != nullptr && redraw_) {
        updateWidget();
    }
}

QWidget* Grid::createWidget(QWidget* parent) {
    auto* view = new QTableView(parent);
    model_ = new GridModel(this);
    model_->setParent(view);
    view->setModel(model_);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionsClickable(false);
    view->verticalHeader()->setDefaultSectionSize(toPixels(kDefaultRowHeight));
    QObject::connect(view, &QTableView::pressed, this, [this](const QModelIndex& index) {
        clickCellByPerson(model_->tableRow(index), index.column(), 1, shiftMaskNow());
    });
    // The view's own doubleClicked signal never comes: the first click moves the cursor,
    // which resets the model and with it the index the view pressed. The viewport's
    // double-click event is read directly instead.
    auto* doubleClicks = new DoubleClickFilter(view->viewport(), [this, view](QPoint position) {
        const QModelIndex index = view->indexAt(position);
        if (model_ != nullptr && index.isValid() && reachableByPerson()) {
            Event dbl{.kind = Ev::DblClick, .shift = shiftMaskNow(), .button = 1};
            dbl.row = model_->tableRow(index);
            dbl.col = index.column();
            raise(dbl);
        }
    });
    view->viewport()->installEventFilter(doubleClicks);
    QObject::connect(view, &QObject::destroyed, this, [this] { model_ = nullptr; });
    return view;
}

void Grid::updateWidget() {
    Control::updateWidget();
    if (!redraw_ || model_ == nullptr) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    model_->reset();
    view->horizontalHeader()->setVisible(model_->headerRows() > 0);
    for (int c = 0; c < Cols(); ++c) {
        view->setColumnHidden(c, ColHidden(c));
        if (ColWidth(c) >= 0) {
            view->setColumnWidth(c, toPixels(ColWidth(c)));
        }
    }
    for (int r = model_->headerRows(); r < Rows(); ++r) {
        const int modelRow = r - model_->headerRows();
        view->setRowHidden(modelRow, RowHidden(r));
        if (RowHeight(r) >= 0) {
            view->setRowHeight(modelRow, toPixels(RowHeight(r)));
        }
    }
    view->setStyleSheet(
        QStringLiteral("QTableView { border: 2px solid %1; }").arg(toQColor(focusColor_).name()));
    if (topRow_ >= model_->headerRows() && topRow_ < Rows()) {
        view->scrollTo(model_->index(topRow_ - model_->headerRows(), 0), QAbstractItemView::PositionAtTop);
    }
}

}  // namespace gv::ui
