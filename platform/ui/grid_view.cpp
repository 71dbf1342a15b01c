#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/ui/cell_text.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_header.h"
#include "platform/ui/grid_model.h"
#include "platform/values/vb.h"

namespace gv::ui {

namespace {

// Draws the cells, and the focus rectangle round the current one.
class GridCellDelegate : public QStyledItemDelegate {
  public:
    GridCellDelegate(const Grid* grid, const GridModel* model, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (grid_ == nullptr) {
            return;
        }
        const int row = model_->tableRow(index);
        const int col = index.column();
        // A cell without a colour of its own shows the grid's BackColor; the viewport behind the
        // cells shows BackColorBkg.
        const QVariant back = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, back.isValid() ? back.value<QColor>() : toQColor(grid_->BackColor()));
        const int textLeft = grid_->cellTextLeftPx(row, col);
        if (textLeft > 0) {
            paintDecoration(painter, option, row, col);
        }
        paintText(painter, option, index, option.rect.adjusted(textLeft, 0, 0, 0));
        // A merged cell is drawn once for its whole run of rows.
        int lastRow = row;
        while (grid_->mergesWithBelow(lastRow, col)) {
            ++lastRow;
        }
        if (grid_->focusRect() == FocusRect::None || grid_->Row() < row || grid_->Row() > lastRow ||
            col != grid_->Col()) {
            return;
        }
        painter->save();
        const bool heavy = grid_->focusRect() == FocusRect::Heavy;
        QPen pen(option.palette.color(QPalette::Text), heavy ? 2 : 1, heavy ? Qt::SolidLine : Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(heavy ? option.rect.adjusted(1, 1, -1, -1) : option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

  private:
    static constexpr int kTextMarginPx = 3;

    // The text, cut at the cell's edges. Drawn directly: the item view's general item painting
    // lays each text out anew and elides it, which a repaint of a few hundred cells feels.
    void paintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QRect& rect) const {
        const QString text = drawnCellText(index.data(Qt::DisplayRole).toString());
        if (text.isEmpty()) {
            return;
        }
        const QVariant font = index.data(Qt::FontRole);
        const QVariant fore = index.data(Qt::ForegroundRole);
        painter->save();
        painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
        painter->setPen(fore.isValid() ? fore.value<QColor>() : option.palette.color(QPalette::Text));
        painter->drawText(rect.adjusted(kTextMarginPx, 0, -kTextMarginPx, 0),
                          index.data(Qt::TextAlignmentRole).toInt() | Qt::TextSingleLine, text);
        painter->restore();
    }

    // What a cell shows before its text: in column 0 of a node the indent of its level, with a
    // box showing + (collapsed) or - (open) when it has children; then the cell's picture.
    void paintDecoration(QPainter* painter, const QStyleOptionViewItem& option, int row, int col) const {
        int left = option.rect.left();
        if (col == 0 && grid_->RowOutlineLevel(row) > 0) {
            const QRect mark(left + grid_->outlineMarkLeftPx(row), option.rect.top(), Grid::kOutlineIndentPx,
                             option.rect.height());
            if (grid_->nodeChildren(row) > 0) {
                painter->save();
                painter->setPen(option.palette.color(QPalette::Text));
                const QRect box(mark.center().x() - 4, mark.center().y() - 4, 8, 8);
                painter->drawRect(box);
                painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
                if (grid_->IsCollapsed(row)) {
                    painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
                }
                painter->restore();
            }
            left = mark.right() + 1;
        }
        if (const QIcon picture = grid_->CellPicture(row, col); !picture.isNull()) {
            const bool open = col == 0 && grid_->nodeChildren(row) > 0 && !grid_->IsCollapsed(row);
            const int size = std::min(Grid::kPicturePx, option.rect.height());
            const QRect place(left + 1, option.rect.top() + (option.rect.height() - size) / 2, size, size);
            picture.paint(painter, place, Qt::AlignCenter, QIcon::Normal, open ? QIcon::On : QIcon::Off);
        }
    }

    QPointer<const Grid> grid_;
    const GridModel* model_;
};

// Hands the mouse events of a view's viewport to the grid, with their buttons and keys (the
// view's own signals carry neither, and give no moves or releases).
class ViewportMouse : public QObject {
  public:
    using Handler = std::function<void(QEvent::Type, const QMouseEvent&)>;
    ViewportMouse(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                handler_(event->type(), *static_cast<QMouseEvent*>(event));
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Handler handler_;
};

// Hands the events of a widget to a handler, which answers whether it took the event.
class EventHook : public QObject {
  public:
    using Handler = std::function<bool(QEvent*)>;
    EventHook(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        return handler_(event) || QObject::eventFilter(watched, event);
    }

  private:
    Handler handler_;
};

// The grid on screen: a table view that knows the colours of its frame and its lines, and paints
// no cell while the grid's Redraw is off.
class GridView : public QTableView {
  public:
    GridView(const Grid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {}

    QColor frameColour() const { return frameColour_; }
    QColor lineColour() const { return lineColour_; }
    void setColours(const QColor& frame, const QColor& lines) {
        if (frame != frameColour_) {
            frameColour_ = frame;
            update();  // the frame is drawn on the view itself
        }
        if (lines != lineColour_) {
            lineColour_ = lines;
            viewport()->update();
        }
    }

  protected:
    // A paint asked for before Redraw went off (the cells a load is about to rewrite) is not
    // done meanwhile: the cells keep the picture they had, as the header does.
    bool viewportEvent(QEvent* event) override {
        return paintHeldBack(grid_, event) || QTableView::viewportEvent(event);
    }

  private:
    QPointer<const Grid> grid_;
    QColor frameColour_;
    QColor lineColour_;
};

// The application's style, but a grid's frame is drawn solid in FocusColor and its lines in
// GridColor. A style sheet drew the same, at the price of sending every painting and size question
// of the view and its scroll bars through the style sheet's rules: about a fifth of a load that
// repaints a grid went into drawing its border that way.
class GridStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Table_GridLineColor) {
            if (const auto* view = dynamic_cast<const GridView*>(widget)) {
                return int(view->lineColour().rgba());
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* view = dynamic_cast<const GridView*>(widget);
        if (element != CE_ShapedFrame || view == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        const int width = view->lineWidth();
        const QColor colour = view->frameColour();
        painter->fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
        painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
        painter->fillRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), colour);
        painter->fillRect(QRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width),
                          colour);
    }
};

// One style for every grid, made with the application's own style under it.
QStyle* gridStyle() {
    static QPointer<GridStyle> style;
    if (style == nullptr) {
        style = new GridStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

int mouseButtonsOf(Qt::MouseButtons buttons) {
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}

}  // namespace

QWidget* Grid::createWidget(QWidget* parent) {
    auto* view = new GridView(this, parent);
    view->setStyle(gridStyle());
    view->setHorizontalHeader(new GridHeader(this, view));
    model_ = new GridModel(this);
    model_->setParent(view);
    view->setModel(model_);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMouseTracking(true);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setDefaultSectionSize(toPixels(kDefaultRowHeight));
    view->horizontalHeader()->setDefaultSectionSize(toPixels(kDefaultColWidth));
    // The frame's width; GridStyle draws it in FocusColor.
    view->setFrameShape(QFrame::Box);
    view->setFrameShadow(QFrame::Plain);
    view->setLineWidth(toPixels(kGridFrame));
    view->setItemDelegate(new GridCellDelegate(this, model_, view));
    // A column border the person dragged gives the column its new width.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                     [this](int col, int, int newPx) {
                         if (!syncingView_ && col < Cols() && ColWidth(col) != newPx * kTwipsPerPixel) {
                             syncingView_ = true;
                             setColWidth(col, newPx * kTwipsPerPixel);
                             syncingView_ = false;
                         }
                     });
    // What the person's mouse does on a cell (row 0 of the header included).
    auto cellMouse = [this](QEvent::Type type, const QMouseEvent& event, int row, int col) {
        const int shift = shiftMaskOf(event.modifiers());
        const int button = mouseButtonsOf(event.button());
        byPerson([&] {
            switch (type) {
                case QEvent::MouseButtonPress:
                    pressRow_ = pressCellByPerson(row, col, button, shift) ? row : -1;
                    break;
                case QEvent::MouseButtonDblClick:
                    if (event.button() == Qt::LeftButton) {
                        Event dbl{.kind = Ev::DblClick, .shift = shift, .button = 1, .row = row, .col = col};
                        raise(dbl);
                    }
                    break;
                case QEvent::MouseMove:
                    mouseMoveByPerson(row, col, mouseButtonsOf(event.buttons()), shift);
                    break;
                case QEvent::MouseButtonRelease: {
                    const int from = pressRow_;
                    pressRow_ = -1;
                    if (from < 0) {
                        break;
                    }
                    QPointer<Control> alive(this);
                    if (from != row && button == 1) {
                        moveRowByPerson(from, row);
                    }
                    if (alive) {
                        releaseCellByPerson(row, col, button, shift);
                    }
                    break;
                }
                default:
                    break;
            }
        });
    };
    auto* mouse = new ViewportMouse(
        view->viewport(), [this, view, cellMouse](QEvent::Type type, const QMouseEvent& event) {
            if (resizingRow_ >= 0) {
                // The person drags a row's lower border: its height follows the mouse.
                if (type == QEvent::MouseMove) {
                    const int px = std::max(1, resizeStartPx_ + int(event.position().y()) - resizeStartY_);
                    setRowHeight(resizingRow_, px * kTwipsPerPixel);
                } else if (type == QEvent::MouseButtonRelease) {
                    resizingRow_ = -1;
                }
                return;
            }
            const QModelIndex index = view->indexAt(event.position().toPoint());
            if (model_ == nullptr || !reachableByPerson()) {
                return;
            }
            if (!index.isValid()) {
                if (type == QEvent::MouseMove) {
                    mouseRow_ = -1;  // over the empty area: no cell under the mouse
                    mouseCol_ = -1;
                }
                return;
            }
            // A merged cell spans several rows: the mouse is over the row under it, not the
            // run's first.
            const int modelRow = view->rowAt(int(event.position().y()));
            const int row = modelRow + model_->headerRows();
            const int col = index.column();
            const bool rows =
                allowUserResizing_ == UserResizing::Rows || allowUserResizing_ == UserResizing::Both;
            const int rowBottom = view->rowViewportPosition(modelRow) + view->rowHeight(modelRow) - 1;
            if (type == QEvent::MouseButtonPress && rows && event.button() == Qt::LeftButton &&
                rowBottom - int(event.position().y()) < 3) {
                resizingRow_ = row;
                resizeStartY_ = int(event.position().y());
                resizeStartPx_ = view->rowHeight(modelRow);
                return;
            }
            if (type == QEvent::MouseButtonPress && col == 0 && nodeChildren(row) > 0) {
                // A press on a node's box collapses or expands it.
                const int markLeft = view->visualRect(index).left() + outlineMarkLeftPx(row);
                const int x = int(event.position().x());
                if (x >= markLeft && x < markLeft + kOutlineIndentPx) {
                    byPerson([&] { setIsCollapsed(row, !IsCollapsed(row)); });
                    return;
                }
            }
            cellMouse(type, event, row, col);
        });
    view->viewport()->installEventFilter(mouse);
    // The header shows row 0: the mouse over it is over row 0 (a click there can sort a list).
    QHeaderView* header = view->horizontalHeader();
    auto* headerMouse = new ViewportMouse(
        header->viewport(), [this, header, cellMouse](QEvent::Type type, const QMouseEvent& event) {
            const int col = header->logicalIndexAt(event.position().toPoint());
            if (model_ != nullptr && col >= 0 && resizingRow_ < 0 && reachableByPerson()) {
                cellMouse(type, event, 0, col);
            }
        });
    header->viewport()->installEventFilter(headerMouse);
    auto scrolledByPerson = [this] {
        if (syncingView_ || model_ == nullptr) {
            return;
        }
        const int oldTop = topRow_;
        const int oldLeft = leftCol_;
        readScrollFromView();
        if (topRow_ != oldTop || leftCol_ != oldLeft) {
            viewEditor();
            byPerson([&] { scrolled(oldTop, oldLeft); });
        }
    };
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolledByPerson);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolledByPerson);

    editorWidget_ = new QLineEdit(view->viewport());
    editorWidget_->setFrame(false);
    editorWidget_->hide();
    // Text that arrives without key strokes (an input method's conversion) is taken as typed.
    QObject::connect(editorWidget_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (syncingView_ || !editing_) {
            return;
        }
        TextEditState edited;
        edited.setText(typed);
        edited.select(editorWidget_->cursorPosition(), 0);
        byPerson([&] { editByPerson(edited); });
    });
    // What the person selects in the editor with the mouse, or where the cursor is put, is the
    // editor's selection: the keys and the input method then both replace what shows selected.
    const auto selectedByPerson = [this] {
        if (syncingView_ || !editing_ || editorWidget_ == nullptr ||
            editorWidget_->text() != editor_.text()) {
            return;
        }
        if (editorWidget_->hasSelectedText()) {
            editor_.select(editorWidget_->selectionStart(), editorWidget_->selectionLength());
        } else {
            editor_.select(editorWidget_->cursorPosition(), 0);
        }
    };
    QObject::connect(editorWidget_, &QLineEdit::selectionChanged, this, selectedByPerson);
    QObject::connect(editorWidget_, &QLineEdit::cursorPositionChanged, this, selectedByPerson);
    // A number is no words: a double click in a number column's editor selects the whole number,
    // so what is typed next replaces it, with or without the input method.
    editorWidget_->installEventFilter(new EventHook(editorWidget_, [this](QEvent* event) {
        if (event->type() != QEvent::MouseButtonDblClick || !editing_ || !editDigits_.contains(editCol_) ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
            return false;
        }
        editor_.select(0, int(editor_.text().size()));
        viewEditor();
        return true;
    }));
    QObject::connect(view, &QObject::destroyed, this, [this] {
        model_ = nullptr;
        editorWidget_ = nullptr;
    });
    missedRedraw_ = true;
    missedReload_ = true;
    keptScrollUnshown_ = true;
    return view;
}

void Grid::updateWidget() {
    Control::updateWidget();
    if (model_ == nullptr) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    view->setUpdatesEnabled(redraw_);
    // Nothing is filled in under the cells and captions either while their painting is held back.
    view->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !redraw_);
    view->horizontalHeader()->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !redraw_);
    if (!redraw_) {
        return;
    }
    if (missedRedraw_) {
        viewMissed();
        return;
    }
    if (!viewCaughtUp_) {
        viewColours();
        viewLooks();
        viewMergeSpans(model_->headerRows(), Rows() - 1);
        viewOutlineSpans(model_->headerRows(), Rows() - 1);
    }
    view->viewport()->update();
    view->horizontalHeader()->viewport()->update();
}

// Whether the view is there to be told of a change now; with Redraw off the change is
// remembered and the view catches up once Redraw is back on.
bool Grid::viewTakesChanges(bool whole) {
    if (model_ == nullptr) {
        return false;
    }
    if (!redraw_) {
        missedRedraw_ = true;
        missedReload_ = missedReload_ || whole;
        return false;
    }
    return true;
}

void Grid::viewRowsChanged(int first, int last) {
    if (first < 0) {
        return;
    }
    if (!viewTakesChanges()) {
        missedCellsFrom_ = std::min(missedCellsFrom_, first);
        missedCellsTo_ = std::max(missedCellsTo_, last);
        return;
    }
    model_->rowsChanged(first, last);
    viewMergeSpans(first, last);
    viewOutlineSpans(first, last);
}

void Grid::viewRowsInserted(int at, int count) {
    viewRowCount(at, count);
}

void Grid::viewRowsRemoved(int at, int count) {
    viewRowCount(at, -count);
}

// Rows inserted (count > 0) or removed at `at`.
void Grid::viewRowCount(int at, int count) {
    if (!viewTakesChanges()) {
        missedRowsFrom_ = std::min(missedRowsFrom_, at);
        return;
    }
    if (!(count > 0 ? model_->rowsInserted(at, count) : model_->rowsRemoved(at, -count))) {
        viewReload();
        return;
    }
    viewMergeSpansAnew();
    viewScroll();
    viewEditor();
}

void Grid::viewRowLayout(int row) {
    if (!viewTakesChanges()) {
        missedRowsFrom_ = std::min(missedRowsFrom_, row);
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    const int modelRow = model_->modelRow(row);
    if (modelRow < 0) {
        view->horizontalHeader()->setVisible(model_->headerRows() > 0 && !RowHidden(0));
        if (RowHeight(0) >= 0) {
            view->horizontalHeader()->setFixedHeight(toPixels(RowHeight(0)));
        }
        return;
    }
    view->setRowHidden(modelRow, RowHidden(row));
    view->setRowHeight(modelRow, toPixels(RowHeight(row) >= 0 ? RowHeight(row) : kDefaultRowHeight));
    viewEditor();
}

void Grid::viewColLayout(int col) {
    if (!viewTakesChanges()) {
        missedCols_ = true;
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    // The header reports these as resizes (a hidden column as 0 wide): they are no width the
    // person gave the column.
    const bool syncing = std::exchange(syncingView_, true);
    view->setColumnHidden(col, ColHidden(col));
    view->setColumnWidth(col, toPixels(ColWidth(col) >= 0 ? ColWidth(col) : kDefaultColWidth));
    syncingView_ = syncing;
    model_->colChanged(col);
    viewMergeSpans(model_->headerRows(), Rows() - 1, col);
    viewEditor();
}

void Grid::viewScroll() {
    if (model_ == nullptr || !redraw_) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    syncingView_ = true;
    const int headerRows = model_->headerRows();
    // Scrolling per item: the scroll bar counts the visible rows (columns) above the top one.
    int rowsAbove = 0;
    for (int r = headerRows; r < topRow_ && r < Rows(); ++r) {
        rowsAbove += RowHidden(r) ? 0 : 1;
    }
    int colsLeft = 0;
    for (int c = 0; c < leftCol_ && c < Cols(); ++c) {
        colsLeft += (ColHidden(c) || c < FixedCols()) ? 0 : 1;
    }
    QScrollBar* vertical = view->verticalScrollBar();
    QScrollBar* horizontal = view->horizontalScrollBar();
    // At the top left the scroll bars stay where they are whatever their ranges become, so the
    // view's own later layout does: laying it out now (as every load and row change of a grid at
    // the top would) is needless work.
    const bool atOrigin =
        rowsAbove == 0 && colsLeft == 0 && vertical->value() == 0 && horizontal->value() == 0;
    if (!atOrigin) {
        // The scroll bars' ranges follow the rows only once the view lays itself out again.
        QMetaObject::invokeMethod(view, "updateGeometries");
        vertical->setValue(rowsAbove);
        horizontal->setValue(colsLeft);
    }
    // A view made as its grid first shows takes TopRow and LeftCol as they were kept without
    // one: read back at once, they would become where the view stops (a short list does not
    // scroll) or its first row not hidden, and the rows scrolled to while hidden were lost.
    if (!std::exchange(keptScrollUnshown_, false) && view->isVisible()) {
        readScrollFromView();
    }
    syncingView_ = false;
    viewEditor();
}

void Grid::readScrollFromView() {
    auto* view = static_cast<QTableView*>(widget());
    if (const int top = view->rowAt(0); top >= 0) {
        topRow_ = top + model_->headerRows();
    }
    if (const int left = view->columnAt(0); left >= 0) {
        leftCol_ = std::max(left, std::min(FixedCols(), Cols() - 1));
    }
}

void Grid::viewEditor() {
    if (editorWidget_ == nullptr) {
        return;
    }
    if (!editing_) {
        if (editorWidget_->isVisible()) {
            if (editorWidget_->hasFocus()) {
                // The window system's focus goes where the form's is: back to the grid, or on to
                // the control the form is moving it to (the edit ends because the focus
                // leaves). Handing it to the grid then would pull the form's focus back.
                const Control* holder = form() != nullptr ? form()->ActiveControl() : nullptr;
                QWidget* target = holder != nullptr && holder != this && holder->widget() != nullptr
                                      ? holder->widget()
                                      : widget();
                target->setFocus(Qt::OtherFocusReason);
            }
            editorWidget_->hide();
        }
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    const int modelRow = model_ != nullptr ? model_->modelRow(editRow_) : -1;
    const QRect cell = modelRow >= 0 ? view->visualRect(model_->index(modelRow, editCol_)) : QRect();
    if (!cell.isValid()) {
        editorWidget_->hide();
        return;
    }
    syncingView_ = true;
    // In a tree cell the editor sits after the indent, the outline mark and the picture.
    editorWidget_->setGeometry(
        cell.adjusted(std::min(cellTextLeftPx(editRow_, editCol_), cell.width() - 1), 0, 0, 0));
    editorWidget_->setFont(mapFont(FontName(), FontSize(), cellBold(editRow_, editCol_)));
    editorWidget_->setAlignment(qtAlign(cellAlignment(editRow_, editCol_)));
    if (editorWidget_->text() != editor_.text()) {
        editorWidget_->setText(editor_.text());
    }
    editorWidget_->setSelection(editor_.selStart(), editor_.selLength());
    if (editor_.selLength() == 0) {
        editorWidget_->setCursorPosition(editor_.selStart());
    }
    const bool wasVisible = editorWidget_->isVisible();
    editorWidget_->show();
    if (!wasVisible && widget()->hasFocus()) {
        editorWidget_->setFocus(Qt::OtherFocusReason);
    }
    syncingView_ = false;
}

void Grid::viewLooks() {
    QHeaderView* header = static_cast<QTableView*>(widget())->horizontalHeader();
    const bool columns =
        allowUserResizing_ == UserResizing::Columns || allowUserResizing_ == UserResizing::Both;
    header->setSectionResizeMode(columns ? QHeaderView::Interactive : QHeaderView::Fixed);
    header->setStretchLastSection(extendLastCol_);
}

void Grid::viewMissed() {
    missedRedraw_ = false;
    if (std::exchange(missedReload_, false)) {
        viewReload();
    } else {
        viewCatchUp();
    }
    missedRowsFrom_ = std::numeric_limits<int>::max();
    missedCols_ = false;
    missedCellsFrom_ = std::numeric_limits<int>::max();
    missedCellsTo_ = -1;
}

// What changed with Redraw off left the columns and the fixed rows as they were (a load's cells
// and rows, rows and columns hidden or sized): the view is told of the rows that came or went
// at the end, of the rows whose cells changed, and of the state of the rows from the first that
// changed or moved on and of the columns if one changed, where it differs from the view's,
// without a reset, after which every row's and column's state is given to the view anew.
void Grid::viewCatchUp() {
    auto* view = static_cast<QTableView*>(widget());
    const int headerRows = model_->headerRows();
    const int shown = model_->rowCount({});
    const int rows = std::max(0, Rows() - headerRows);
    if (rows > shown) {
        model_->rowsInserted(shown + headerRows, rows - shown);
    } else if (rows < shown) {
        model_->rowsRemoved(rows + headerRows, shown - rows);
    }
    // The rows from one that came or went on show other rows now.
    const int changedFrom = std::min(missedCellsFrom_, missedRowsFrom_);
    const int changedTo = missedRowsFrom_ < Rows() ? Rows() - 1 : std::min(missedCellsTo_, Rows() - 1);
    if (changedFrom <= changedTo) {
        model_->rowsChanged(changedFrom, changedTo);
    }
    const bool syncing = std::exchange(syncingView_, true);
    for (int c = 0; missedCols_ && c < Cols(); ++c) {
        if (view->isColumnHidden(c) != ColHidden(c)) {
            view->setColumnHidden(c, ColHidden(c));
        }
        // A hidden column's width is kept for its showing; the view does not tell it.
        const int width = toPixels(ColWidth(c) >= 0 ? ColWidth(c) : kDefaultColWidth);
        if (ColHidden(c) || view->columnWidth(c) != width) {
            view->setColumnWidth(c, width);
        }
    }
    syncingView_ = syncing;
    if (missedRowsFrom_ <= 0) {
        view->horizontalHeader()->setVisible(headerRows > 0 && !RowHidden(0));
        view->horizontalHeader()->setFixedHeight(
            toPixels(RowHeight(0) >= 0 ? RowHeight(0) : kDefaultRowHeight));
    }
    for (int r = std::max(headerRows, missedRowsFrom_); r < Rows(); ++r) {
        const int modelRow = r - headerRows;
        if (view->isRowHidden(modelRow) != RowHidden(r)) {
            view->setRowHidden(modelRow, RowHidden(r));
        }
        const int height = toPixels(RowHeight(r) >= 0 ? RowHeight(r) : kDefaultRowHeight);
        if (RowHidden(r) || view->rowHeight(modelRow) != height) {
            view->setRowHeight(modelRow, height);
        }
    }
    viewColours();
    viewLooks();
    viewMergeSpansAnew();
    viewOutlineSpans(headerRows, Rows() - 1);
    viewScroll();
}

void Grid::viewReload() {
    if (!viewTakesChanges(true)) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    model_->reload();
    const bool syncing = std::exchange(syncingView_, true);
    for (int c = 0; c < Cols(); ++c) {
        view->setColumnHidden(c, ColHidden(c));
        view->setColumnWidth(c, toPixels(ColWidth(c) >= 0 ? ColWidth(c) : kDefaultColWidth));
    }
    syncingView_ = syncing;
    view->horizontalHeader()->setVisible(model_->headerRows() > 0 && !RowHidden(0));
    view->horizontalHeader()->setFixedHeight(toPixels(RowHeight(0) >= 0 ? RowHeight(0) : kDefaultRowHeight));
    // Each row is given its state whatever it was: the reset leaves a row that a load before hid
    // hidden, and a row made tall before at its height.
    for (int r = model_->headerRows(); r < Rows(); ++r) {
        const int modelRow = r - model_->headerRows();
        view->setRowHidden(modelRow, RowHidden(r));
        view->setRowHeight(modelRow, toPixels(RowHeight(r) >= 0 ? RowHeight(r) : kDefaultRowHeight));
    }
    viewColours();
    viewLooks();
    viewMergeSpansAnew();
    viewOutlineSpans(model_->headerRows(), Rows() - 1);
    viewScroll();
}

// The frame in FocusColor, the lines in GridColor, and BackColorBkg where no cell is.
void Grid::viewColours() {
    auto* view = static_cast<GridView*>(widget());
    view->setColours(toQColor(focusColor_), toQColor(gridColor_));
    QWidget* viewport = view->viewport();
    if (viewport->palette().color(QPalette::Base) != toQColor(backColorBkg_)) {
        QPalette palette = viewport->palette();
        palette.setColor(QPalette::Base, toQColor(backColorBkg_));
        viewport->setPalette(palette);
    }
}

// With MergeCells Outline a node's column 0 spans the empty cells to its right.
void Grid::viewOutlineSpans(int first, int last) {
    auto* view = static_cast<QTableView*>(widget());
    const bool outline = mergeCells_ == MergeMode::Outline;
    if (!outline && !spansShown_) {
        return;
    }
    spansShown_ = outline;
    for (int r = std::max(first, model_->headerRows()); r <= last && r < Rows(); ++r) {
        int span = 1;
        if (outline && RowOutlineLevel(r) > 0) {
            while (span < Cols() && text(r, span).isEmpty()) {
                ++span;
            }
        }
        const int modelRow = model_->modelRow(r);
        if (view->columnSpan(modelRow, 0) != span) {
            view->setSpan(modelRow, 0, 1, span);
        }
    }
}

bool Grid::mergesAny() const {
    if (mergeCells_ != MergeMode::Free && mergeCells_ != MergeMode::FixedOnly) {
        return false;
    }
    for (int c = 0; c < Cols(); ++c) {
        if (mergingCol(c)) {
            return true;
        }
    }
    return false;
}

// A run of merged cells shows as one cell: the view spans it, so that its text stands once over
// all its rows (not in the first with empty cells under it). Only the runs that reach into rows
// first..last are made anew, since a changed row can join or part the runs beside it; the spans
// the view shows are kept by column, so that each can be taken away by its first cell.
void Grid::viewMergeSpans(int first, int last, int onlyCol) {
    if (mergeSpans_.isEmpty() && !mergesAny()) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    const int headerRows = model_->headerRows();
    const int fromCol = onlyCol < 0 ? 0 : onlyCol;
    const int toCol = onlyCol < 0 ? Cols() - 1 : onlyCol;
    for (int c = fromCol; c <= toCol; ++c) {
        const bool merging = mergingCol(c);
        if (!merging && !mergeSpans_.contains(c)) {
            continue;
        }
        QMap<int, int>& spans = mergeSpans_[c];
        const auto unspan = [&](QMap<int, int>::iterator it) {
            view->setSpan(it.key() - headerRows, c, 1, 1);
            return spans.erase(it);
        };
        // The rows beside the change, widened to the runs shown over them.
        int lo = std::max(first - 1, headerRows);
        int hi = std::min(last + 1, Rows() - 1);
        const auto runOver = [&spans](int row) {
            auto it = spans.upperBound(row);
            if (it == spans.begin()) {
                return spans.end();
            }
            --it;
            return it.key() + it.value() > row ? it : spans.end();
        };
        if (const auto it = runOver(lo); it != spans.end()) {
            lo = it.key();
        }
        if (const auto it = runOver(hi); it != spans.end()) {
            hi = it.key() + it.value() - 1;
        }
        for (auto it = spans.lowerBound(lo); it != spans.end() && it.key() <= hi;) {
            it = unspan(it);
        }
        QString carried;
        for (int r = lo; merging && r <= hi;) {
            const int rows = mergedRunFrom(r, c, &carried);
            if (rows > 1) {
                for (auto it = spans.upperBound(hi); it != spans.end() && it.key() < r + rows;) {
                    it = unspan(it);
                }
                view->setSpan(r - headerRows, c, rows, 1);
                spans.insert(r, rows);
            }
            r += rows;
        }
        if (spans.isEmpty()) {
            mergeSpans_.remove(c);
        }
    }
}

// After rows came or went the view has moved its spans with them: all are made anew.
void Grid::viewMergeSpansAnew() {
    if (mergeSpans_.isEmpty() && !mergesAny()) {
        return;
    }
    auto* view = static_cast<QTableView*>(widget());
    view->clearSpans();
    mergeSpans_.clear();
    viewMergeSpans(model_->headerRows(), Rows() - 1);
}

}  // namespace gv::ui
