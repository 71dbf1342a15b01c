#include "record_list_model.h"

#include "panel_support.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/cell_text.h"
#include "platform/values/vb.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace garavio::host {

namespace {

// Pages kept before the oldest are let go: a person who scrolls through a shop's whole history
// keeps some 16,000 rows' texts, not all of them.
constexpr std::size_t kPagesKept = 256;

// The numbers read by one statement: the data layer holds a statement's rows whole until they are
// read, some 70 bytes a number, where the list keeps a few bits of each.
constexpr int kNumbersReadAtOnce = 4096;

}  // namespace

RecordListModel::RecordListModel(const QStringList& headers, Opener open, KeyReader keys, RowReader rows,
                                 QObject* parent)
    : QAbstractTableModel(parent),
      headers_(headers),
      open_(std::move(open)),
      readKeys_(std::move(keys)),
      readRows_(std::move(rows)) {}

RecordListModel::~RecordListModel() = default;

bool RecordListModel::reload() {
    beginResetModel();
    keys_.clear();
    pages_.clear();
    connection_ = std::make_unique<gv::db::Connection>();
    bool opened = false;
    try {
        opened = open_(*connection_);
        if (opened) {
            keys_ = readKeys_(*connection_, -1);
            // The pages of the index the numbers came from are let go: the list is open for hours
            // and reads a page of rows at a time.
            if (connection_->isOpen() && !connection_->isServer()) {
                connection_->executeNative(u"PRAGMA shrink_memory");
            }
        }
    } catch (...) {
        if (reportFailure_) {
            reportFailure_(errorText(std::current_exception()));
        }
        keys_.clear();
    }
    if (!opened) {
        connection_.reset();
    }
    endResetModel();
    return opened;
}

void RecordListModel::readAgain() {
    if (connection_ == nullptr) {
        reload();
        return;
    }
    beginResetModel();
    pages_.clear();
    try {
        keys_ = readKeys_(*connection_, -1);
    } catch (...) {
        keys_.clear();
        if (reportFailure_) {
            reportFailure_(errorText(std::current_exception()));
        }
    }
    endResetModel();
}

void RecordListModel::refresh() {
    if (connection_ == nullptr) {
        reload();
        return;
    }
    RecordNumbers added;
    try {
        added = readKeys_(*connection_, keys_.empty() ? -1 : keys_.back());
    } catch (...) {
        if (reportFailure_) {
            reportFailure_(errorText(std::current_exception()));
        }
    }
    if (!added.empty()) {
        const int first = int(keys_.size());
        beginInsertRows({}, first, first + int(added.size()) - 1);
        for (std::size_t i = 0; i < added.size(); ++i) {
            keys_.append(added.at(i));
        }
        endInsertRows();
    }
    forgetPages();
}

void RecordListModel::forgetPages() {
    pages_.clear();
    if (!keys_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int RecordListModel::rowOf(double key) const {
    return int(keys_.rowOf(key));
}

QString RecordListModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return {};
    }
    return rowAt(row).cells.value(column);
}

const RecordListModel::Row& RecordListModel::rowAt(int row) const {
    const int page = row / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        readPage(page);
        found = pages_.find(page);
    }
    return found->second[std::size_t(row % kPageRows)];
}

void RecordListModel::readPage(int page) const {
    if (pages_.size() >= kPagesKept) {
        pages_.clear();
    }
    const std::size_t first = std::size_t(page) * kPageRows;
    const std::size_t end = std::min(keys_.size(), first + kPageRows);
    std::vector<Row> rows(end - first);
    // A record gone since the numbers were read shows its number alone.
    for (std::size_t i = first; i < end; ++i) {
        rows[i - first].cells = QStringList{QString::number(keys_.at(i), 'f', 0)};
    }
    if (connection_ != nullptr && end > first) {
        std::size_t next = first;
        try {
            readRows_(*connection_, keys_.at(first), keys_.at(end - 1), [&](double key, Row row) {
                while (next < end && keys_.at(next) < key) {
                    ++next;
                }
                if (next < end && keys_.at(next) == key) {
                    rows[next - first] = std::move(row);
                    ++next;
                }
            });
        } catch (...) {
            if (reportFailure_) {
                reportFailure_(errorText(std::current_exception()));
            }
        }
    }
    pages_[page] = std::move(rows);
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(keys_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return rowAt(index.row()).cells.value(index.column());
        case Qt::ToolTipRole: {
            const QString tip = rowAt(index.row()).tips.value(index.column());
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case Qt::TextAlignmentRole:
            if (rightAligned_.contains(index.column())) {
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            }
            return {};
        default:
            return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return headers_.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

RecordNumbers numbersOf(gv::db::Connection& connection, const QString& table, const QString& column,
                        const QString& condition, const QList<QVariant>& parameters, double after) {
    const QString sql = QStringLiteral("SELECT TOP %1 ").arg(kNumbersReadAtOnce) + column +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                        (condition.isEmpty() ? QString() : condition + QStringLiteral(" AND ")) + column +
                        QStringLiteral(" > ? ORDER BY ") + column;
    QList<QVariant> bound = parameters;
    bound.append(after);
    RecordNumbers numbers;
    for (;;) {
        gv::db::Recordset rs;
        rs.open(sql, connection, bound);
        int read = 0;
        for (; !rs.eof(); rs.moveNext(), ++read) {
            numbers.append(gv::vb::cdbl(rs.value(0)));
        }
        if (read < kNumbersReadAtOnce) {
            break;
        }
        bound.last() = numbers.back();
    }
    numbers.shrinkToFit();
    return numbers;
}

namespace {

// Brings the current row into view when the view is shown: a row chosen before the window was laid
// out could not be scrolled to then.
class CurrentRowInViewWhenShown : public QObject {
  public:
    explicit CurrentRowInViewWhenShown(QTableView* view) : QObject(view), view_(view) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            QTimer::singleShot(0, view_, [view = view_] {
                if (view->currentIndex().isValid()) {
                    view->scrollTo(view->currentIndex());
                }
            });
        }
        return false;
    }

  private:
    QTableView* view_;
};

}  // namespace

QTableView* newRecordView(QWidget* panel, const QString& objectName, RecordListModel* model) {
    auto* view = new QTableView(panel);
    new CurrentRowInViewWhenShown(view);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setItemDelegate(new gv::ui::BoundedTextDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    // Every row is a line high: the view works out no row's height from its texts, which would
    // read every page.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Columns fitted to their texts look at the rows in view only, never at every record.
    view->horizontalHeader()->setResizeContentsPrecision(0);
    view->verticalHeader()->setResizeContentsPrecision(0);
    return view;
}

double currentKey(const QTableView* view) {
    const auto* model = qobject_cast<const RecordListModel*>(view->model());
    const int row = view->currentIndex().row();
    return model != nullptr && row >= 0 && row < model->rowCount() ? model->keyAt(row) : 0;
}

bool chooseKey(QTableView* view, double key) {
    const auto* model = qobject_cast<const RecordListModel*>(view->model());
    const int row = model != nullptr ? model->rowOf(key) : -1;
    if (row < 0) {
        return false;
    }
    view->selectRow(row);
    view->scrollTo(model->index(row, 0));
    return true;
}

void findTypedNumber(QTableView* view, const QLineEdit* field,
                     const std::function<void(const QString&)>& report, const QString& list,
                     const QString& label) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        return;
    }
    bool ok = false;
    // Digits typed full-width through the input method read as the number they show.
    const double number = text.normalized(QString::NormalizationForm_KC).toDouble(&ok);
    if (!ok) {
        report(QStringLiteral("%1: %2は数字で入れてください（%3）").arg(list, label, typedForMessage(text)));
        return;
    }
    if (!chooseKey(view, number)) {
        report(QStringLiteral("%1: %2 %3 は一覧にありません").arg(list, label, typedForMessage(text)));
        return;
    }
    view->setFocus();
}

void chooseAgain(QTableView* view, double key) {
    const int rows = view->model()->rowCount();
    if ((key == 0 || !chooseKey(view, key)) && rows > 0) {
        // The newest record, the one a clerk most often looks for, in view.
        view->selectRow(rows - 1);
        view->scrollToBottom();
    }
}

namespace {

constexpr const char* kFitWhenShown = "gvFitWhenShown";

// Fits a view's columns once it is first shown: a view not shown counts every row as in view.
class FitWhenShown : public QObject {
  public:
    explicit FitWhenShown(QTableView* view) : QObject(view), view_(view) { view->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            view_->removeEventFilter(this);
            view_->setProperty(kFitWhenShown, false);
            QTimer::singleShot(0, view_, [view = view_] { fitColumnsToShownRows(view); });
            deleteLater();
        }
        return false;
    }

  private:
    QTableView* view_;
};

}  // namespace

void fitColumnsToShownRows(QTableView* view) {
    if (!view->isVisible()) {
        if (!view->property(kFitWhenShown).toBool()) {
            view->setProperty(kFitWhenShown, true);
            new FitWhenShown(view);
        }
        return;
    }
    view->resizeColumnsToContents();
    const auto* model = qobject_cast<const RecordListModel*>(view->model());
    if (model == nullptr) {
        return;
    }
    // The item's text margins on either side, as the view's delegate draws them, the grid line, and a
    // character's room: digits of a proportional font are not all as wide as the zeros measured.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                        1 + view->fontMetrics().averageCharWidth();
    for (int column = 0; column < model->columnCount(); ++column) {
        int wanted = 0;
        for (const QString& text : model->widestTexts(column)) {
            wanted = std::max(wanted, view->fontMetrics().horizontalAdvance(text) + margins);
        }
        if (wanted > view->horizontalHeader()->sectionSize(column)) {
            view->horizontalHeader()->resizeSection(column, wanted);
        }
    }
}

}  // namespace garavio::host
