#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "record_numbers.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QLineEdit;
class QTableView;
class QWidget;

namespace gv::db {
class Connection;
}

namespace garavio::host {

// A list panel's records, in the order of their numbers, read a page at a time as the view shows
// them: the numbers of every record listed are read at once (from an index) and held in a few bytes
// (RecordNumbers), a page of rows when one of its rows is first shown. A shop's tenth year then opens,
// scrolls to its end and finds a number as its first year does, and a form that ends has the
// rows in view read again instead of every record.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // What a row shows: a text for each column, and a tip for the columns that have one.
    struct Row {
        QStringList cells;
        QStringList tips;
    };
    // The numbers of the records listed that are greater than `after`, in ascending order.
    using KeyReader = std::function<RecordNumbers(gv::db::Connection& connection, double after)>;
    // The rows of the records numbered `first` to `last`, each given to `add` with its number, in
    // ascending order of the numbers.
    using RowReader = std::function<void(gv::db::Connection& connection, double first, double last,
                                         const std::function<void(double key, Row row)>& add)>;
    // Opens the database the list reads; false when it cannot (the opener reports why).
    using Opener = std::function<bool(gv::db::Connection& connection)>;

    static constexpr int kPageRows = 64;

    RecordListModel(const QStringList& headers, Opener open, KeyReader keys, RowReader rows,
                    QObject* parent = nullptr);
    ~RecordListModel() override;

    // Columns whose texts are numbers, shown right-aligned.
    void setRightAligned(QList<int> columns) { rightAligned_ = std::move(columns); }
    // The widest texts a column may show (a day with its hour, every state at once): the column is
    // fitted to them as well as to the rows in view, which may not show them.
    void setWidestTexts(int column, const QStringList& texts) { widestTexts_[column] = texts; }
    QStringList widestTexts(int column) const { return widestTexts_.value(column); }
    // Where a failure to read a page goes (the list then shows the numbers alone).
    void setFailureReport(std::function<void(const QString& text)> report) {
        reportFailure_ = std::move(report);
    }

    // Opens the database afresh and reads every number again; false when it cannot be opened.
    bool reload();
    // Reads every number again through the open connection (the list narrowed or widened); opens
    // the database afresh when it is not open.
    void readAgain();
    // After a form ended: the records numbered after the last one listed are added, and the rows
    // already read are read again when next shown (the form may have changed any of them, a
    // reversal its source's state too).
    void refresh();

    // The connection the list reads through; null when the database could not be opened.
    gv::db::Connection* connection() const { return connection_.get(); }
    double keyAt(int row) const { return keys_.at(std::size_t(row)); }
    // The row of the record numbered `key`; -1 when it is not listed.
    int rowOf(double key) const;
    // The text the row shows in the column (the page read when it was not).
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const Row& rowAt(int row) const;
    void readPage(int page) const;
    void forgetPages();

    QStringList headers_;
    Opener open_;
    KeyReader readKeys_;
    RowReader readRows_;
    QList<int> rightAligned_;
    QHash<int, QStringList> widestTexts_;
    std::function<void(const QString&)> reportFailure_;
    std::unique_ptr<gv::db::Connection> connection_;
    RecordNumbers keys_;
    mutable std::unordered_map<int, std::vector<Row>> pages_;
};

// The numbers in `column` of the rows of `table` that `condition` keeps (every row when it is empty;
// its ? take `parameters`) greater than `after`, ascending: a list's KeyReader reads its records'
// numbers with it. They are read a range at a time, so that a shop's history is never held as rows
// whole while its numbers are taken.
RecordNumbers numbersOf(gv::db::Connection& connection, const QString& table, const QString& column,
                        const QString& condition, const QList<QVariant>& parameters, double after);

// A view of a list panel's records: whole rows selected one at a time, nothing edited in place,
// the last column taking the width left; objectName names it for tests.
QTableView* newRecordView(QWidget* panel, const QString& objectName, RecordListModel* model);

// The number of the record in the view's current row; 0 when no row is current.
double currentKey(const QTableView* view);

// Makes the record numbered `key` the current row, in view; false when it is not listed.
bool chooseKey(QTableView* view, double key);

// Goes to the record whose number is typed in `field` (its label `label`, as a message names it):
// the record's row is chosen and in view, the list takes the focus; a number not listed is
// reported as "`list`: `label` N は一覧にありません", a text that is no number as
// "`list`: `label`は数字で入れてください（text）", either repeating at most the text's beginning
// (typedForMessage). An empty field does nothing.
void findTypedNumber(QTableView* view, const QLineEdit* field,
                     const std::function<void(const QString&)>& report, const QString& list,
                     const QString& label);

// The record numbered `key` chosen again after the list was read again, else the newest (the last).
void chooseAgain(QTableView* view, double key);

// Widens a view's columns to their texts in the rows shown (reading no page that is not shown) and
// to their widest texts (RecordListModel::setWidestTexts); a view not yet shown is fitted once it is.
void fitColumnsToShownRows(QTableView* view);

}  // namespace garavio::host
