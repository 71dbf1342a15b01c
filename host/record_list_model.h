#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "record_numbers.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QLineEdit;
class QTableView;
class QWidget;

namespace gv::db {
class Connection;
}

namespace garavio::host {

// A bound of a range of record numbers.
struct NumberBound {
    double key = 0;
    bool inclusive = true;

    bool operator==(const NumberBound&) const = default;
};

// The record numbers between two bounds; a range without a bound on a side runs on without end.
struct NumberRange {
    std::optional<NumberBound> low;
    std::optional<NumberBound> high;

    bool contains(double key) const;
    bool operator==(const NumberRange&) const = default;
};

// The numbers of the records a list shows, as the list asks for them: how many lie in a range, and
// the first of them from either end of it.
class ListedNumbers {
  public:
    struct Extent {
        std::size_t count = 0;
        double first = 0;
        double last = 0;
    };

    virtual ~ListedNumbers() = default;
    // How many numbers the range holds, its lowest and its highest.
    virtual Extent extent(gv::db::Connection& connection, const NumberRange& range) = 0;
    virtual std::size_t count(gv::db::Connection& connection, const NumberRange& range) = 0;
    // The same count, to be run later on another thread through a connection of its own: what it
    // depends on (a list's condition and its parameters) is taken now, on the caller's thread.
    using Counter = std::function<std::size_t(gv::db::Connection& connection)>;
    virtual Counter counter(const NumberRange& range) = 0;
    // The first `limit` numbers of the range from its low end, ascending, or from its high end,
    // descending.
    virtual std::vector<double> numbers(gv::db::Connection& connection, const NumberRange& range,
                                        bool fromHigh, std::size_t limit) = 0;
};

// The numbers in `column` of the rows of `table` that a condition keeps (every row when its text is
// empty; its ? take its parameters), the condition asked for at each statement: a list narrowed to a
// customer reads his numbers from then on. Each statement reads a range of an index.
class TableNumbers : public ListedNumbers {
  public:
    struct Condition {
        QString sql;
        QList<QVariant> parameters;
    };

    TableNumbers(QString table, QString column, std::function<Condition()> condition = {});

    Extent extent(gv::db::Connection& connection, const NumberRange& range) override;
    std::size_t count(gv::db::Connection& connection, const NumberRange& range) override;
    Counter counter(const NumberRange& range) override;
    std::vector<double> numbers(gv::db::Connection& connection, const NumberRange& range, bool fromHigh,
                                std::size_t limit) override;

  private:
    QString where(const NumberRange& range, QList<QVariant>& parameters) const;

    QString table_;
    QString column_;
    std::function<Condition()> condition_;
};

// A list panel's records, in the order of their numbers, read as the view shows them: the list
// opens with the numbers of a page at each of its ends and between them as many rows as the
// numbers' spacing suggests, and counts those rows once it has painted (its rows in view staying
// where they are when the count differs: newRecordView), so that no statement of its opening reads
// the whole index. That count runs on another thread through a connection of its own, the window
// answering meanwhile; a count the list no longer waits for (the list read again: 更新, narrowed or
// widened, a form ended; or closed) is stopped where it stands and let go. It reads the numbers and
// rows of a page when one of its rows is first shown, from the nearest numbers it knows (a jump
// into the middle of a shop's history counts its way there by index). A shop's tenth year then
// opens, scrolls to its end and finds a number as its first year does, and a form that ends has the
// rows in view read again instead of every record. The numbers read are kept in a few bytes
// (RecordNumbers) until the list is read again, so that a row keeps its record whatever the
// database does; a range read after records were added or deleted among the unread rows shows the
// records it finds, and the list gains or loses the rows the difference makes as soon as the
// reading is over.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // What a row shows: a text for each column, and a tip for the columns that have one.
    struct Row {
        QStringList cells;
        QStringList tips;
    };
    // The rows of the records numbered `first` to `last`, each given to `add` with its number, in
    // ascending order of the numbers.
    using RowReader = std::function<void(gv::db::Connection& connection, double first, double last,
                                         const std::function<void(double key, Row row)>& add)>;
    // Opens the database the list reads; false when it cannot (the opener reports why).
    using Opener = std::function<bool(gv::db::Connection& connection)>;

    static constexpr int kPageRows = 64;

    RecordListModel(const QStringList& headers, Opener open, std::unique_ptr<ListedNumbers> numbers,
                    RowReader rows, QObject* parent = nullptr);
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

    // Opens the database afresh and counts the records again; false when it cannot be opened.
    bool reload();
    // Counts the records again through the open connection (the list narrowed or widened); opens
    // the database afresh when it is not open.
    void readAgain();
    // After a form ended: the records numbered after the last one listed are added, and the rows
    // already read are read again when next shown (the form may have changed any of them, a
    // reversal its source's state too).
    void refresh();

    // Whether the rows guessed between the pages read at the opening are still to be counted.
    bool counting() const { return hasUncounted(); }

    // The connection the list reads through; null when the database could not be opened.
    gv::db::Connection* connection() const { return connection_.get(); }
    // The number of the row's record (its page's numbers read when they were not); 0 for a row
    // out of the list or one the list is about to lose (its record gone before its range was read).
    double keyAt(int row) const;
    // The same number, none for a row out of the list or one it is about to lose.
    std::optional<double> recordAt(int row) const;
    // The row of the record numbered `key`, the numbers about it read when they were not; -1 when
    // it is not listed.
    int rowOf(double key);
    // The text the row shows in the column (the page read when it was not).
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    struct Run;
    struct Split;
    // What the list shares with its count running on another thread.
    struct Counting;

    void countAgain(bool reopened);
    const Row& rowAt(int row) const;
    void readPage(int page) const;
    void forgetPages();
    std::size_t runAt(std::size_t row, std::size_t& start) const;
    std::optional<double> numberAt(std::size_t row) const;
    void readNumbers(std::size_t first, std::size_t end) const;
    std::optional<Split> split(const NumberRange& range, std::size_t offset, bool fromHigh) const;
    void fill(std::size_t index, bool fromHigh, std::size_t offset, const Split& where,
              std::size_t wanted) const;
    void tidy() const;
    void letGoOfPagesRead();
    void settleLater() const;
    // Counts the gaps found to hold another count of records than their rows.
    void settle();
    // Gives the gap `index` as many rows as it holds records; `changed` once a gap's rows changed.
    void recount(std::size_t index, std::size_t records, bool& changed);
    // The count of the rows guessed at the opening, sent to the list's other thread unless one is
    // on its way; its answer, delivered on the window's thread (none with the error it met).
    void countElsewhere();
    // The count's connection opened meanwhile, while the window paints the rows it has read.
    void openCountingConnection();
    // What the list shares with its counts, made once.
    std::shared_ptr<Counting> sharedCounting();
    // The count on its way is no longer wanted (the list read again or closing, its gap cut): it is
    // stopped where it stands, a wait for another program's lock included, and its answer let go.
    void letCountGo() const;
    void countArrived(std::uint64_t task, const NumberRange& range, std::optional<std::size_t> records,
                      const std::exception_ptr& error);
    // The list as it opens: a page of numbers from each end and a gap between them of rows guessed.
    void readEnds();
    bool hasUncounted() const;
    // About how many whole numbers between two numbers of the list no record holds: the empty
    // stretches about the middle, and about the middles either side of a stretch found.
    double unusedBetween(double from, double to, int depth) const;
    // A gap of the extent's rows after the list's last.
    void appendGap(const ListedNumbers::Extent& extent);
    void report(const std::exception_ptr& error) const;
    // A count that failed: reported once, and the guesses stand (a read reaching the other end
    // still finds a difference), rather than a failure at every page painted.
    void stopCounting(const std::exception_ptr& error) const;

    QStringList headers_;
    Opener open_;
    std::unique_ptr<ListedNumbers> numbers_;
    RowReader readRows_;
    QList<int> rightAligned_;
    QHash<int, QStringList> widestTexts_;
    std::function<void(const QString&)> reportFailure_;
    std::unique_ptr<gv::db::Connection> connection_;
    // Which opening of the database connection_ is: the count's connection follows it.
    std::uint64_t opened_ = 0;
    // The work sent to the count's connection so far, each numbered; the count whose answer the
    // list waits for (0 when none: it was let go) and the range of the gap it counts.
    std::uint64_t tasks_ = 0;
    mutable std::uint64_t countOnItsWay_ = 0;
    mutable NumberRange countedRange_;
    // A count was sent and its answer, wanted or not, has not come back yet.
    bool countSent_ = false;
    std::shared_ptr<Counting> counting_;
    // The list's rows in order: runs whose numbers were read, and gaps between them whose numbers
    // were not, each knowing the range its numbers lie in.
    mutable std::vector<Run> runs_;
    std::size_t rows_ = 0;
    // The highest number listed; a refresh adds the records numbered after it.
    std::optional<double> last_;
    mutable bool settleAsked_ = false;
    mutable std::unordered_map<int, std::vector<Row>> pages_;
};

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
