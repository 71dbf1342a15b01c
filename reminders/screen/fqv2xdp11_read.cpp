#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "outside/reminder_view.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/row_sink.h"
#include "platform/db/sql_literal.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/values/value.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"

namespace garavio::reminders {

namespace {

// The vehicles whose previous works one statement reads on SQLite. A shorter last chunk is filled
// with Null, which matches no vehicle, so that every chunk is one statement the database prepares
// once. A server reads them as it reads the whole rows (rowsARead): its index of the classes' works
// serves a read of any length, and each statement costs it milliseconds to plan.
constexpr int kWorksARead = 500;

// The vehicles whose whole rows one statement reads: as many as are due, up to the most, each read
// filled with Null to the next of a few lengths (a power of two), so that a list prepares few
// statements. Each statement costs a server some milliseconds to plan (its view joins some twenty
// tables); a year's list read in chunks of 500 vehicles spent half a second on it.
constexpr int kFewestRowsARead = 512;
constexpr int kMostRowsARead = 16384;
// The whole rows come in statements of at most 4,096 vehicles on either database. SQLite takes a
// time to prepare a statement that grows with the square of its numbered parameters (16,384
// vehicles took some 0.7 s at a screen's first year's list, 4,096 some 0.06 s); on a server the
// window's thread loads the first while the server answers the others on a second connection, so
// the list waits for the first alone.
constexpr int kMostWholeRowsARead = 4096;
// The threads that read a list's later parts beside the window's thread, each on a connection of
// its own. A file's reads are this process's own work: one beside the window's thread keeps the
// two processors a list is given busy. A server's are mostly the server's: a thread waits for its
// answer while others load theirs.
constexpr int kServerReadThreads = 3;

int rowsARead(qsizetype left) {
    int length = kFewestRowsARead;
    while (length < left && length < kMostRowsARead) {
        length *= 2;
    }
    return length;
}

QString numberList(int length) {
    QStringList marks;
    marks.reserve(length);
    for (int i = 0; i < length; ++i) {
        marks.append(QStringLiteral("?"));
    }
    return marks.join(u',');
}

// The numbers from `first` on, `length` of them, filled with Null to that length.
gv::db::Parameters chunkOf(const gv::db::Parameters& numbers, qsizetype first, int length) {
    gv::db::Parameters chunk = numbers.mid(first, length);
    while (chunk.size() < length) {
        chunk.append(gv::null());
    }
    return chunk;
}

// The view's current due dates, which a vehicle's number alone decides.
const QStringList& dueDateKeys() {
    static const QStringList keys = {QStringLiteral("TenkenMankiBi"), QStringLiteral("ShakenMankiBi")};
    return keys;
}

// The item of the column `key`, if the items name it, read as Null under its name.
void readAsNull(QStringList& items, const QString& key) {
    const QString item = gv::db::sql::bracketName(key);
    const qsizetype at = items.indexOf(item);
    if (at >= 0) {
        items[at] = QStringLiteral("NULL AS ") + item;
    }
}

// The items of a list's whole rows: the view's previous-work columns as Null, so that the view
// leaves out its look-ups of them; fillPreviousWorks then writes them.
QStringList wholeRowItems(bool blnTenken) {
    QStringList items = reminderSelectItems(blnTenken);
    for (const gv::outside::ReminderWorkColumn& work : gv::outside::reminderWorkColumns()) {
        readAsNull(items, work.name);
    }
    return items;
}

// The items of a file's whole rows: those of wholeRowItems with the due dates as Null too, which
// fillDueDates writes from the first read: SQLite looks both up again for every row a statement
// over the view reads them in.
QStringList wholeRowItemsOnAFile(bool blnTenken) {
    QStringList items = wholeRowItems(blnTenken);
    for (const QString& key : dueDateKeys()) {
        readAsNull(items, key);
    }
    return items;
}

// The due dates of the vehicles as the first read loaded them, found by vehicle number (the view
// finds them by the number alone, so two vehicles of one number have the same). Made once, then
// only read, by either of a list's threads.
class DueDates {
  public:
    explicit DueDates(const gv::RowTable& dues) : dues_(dues) {
        for (const QString& key : dueDateKeys()) {
            const int dueCol = dues.ColIndex(key);
            if (dueCol >= 0) {
                columns_.push_back({key, dueCol});
            }
        }
        const int dueNumberCol = dues.ColIndex(QStringLiteral("TVehi-No"));
        rowOf_.reserve(dues.Rows());
        for (int row = dues.Rows() - 1; row >= 1; --row) {
            rowOf_.insert(gv::vb::cdbl(dues.data(row, dueNumberCol)), row);
        }
    }

    // Writes each row's due dates into it, each cell as the load writes it; a column takes the type
    // the first read gave it, as the load of the view's column would have, where a row holds a
    // date. Answers the columns so typed.
    std::vector<std::pair<int, gv::ColType>> fill(gv::RowTable& list) const {
        struct Due {
            int col;
            int dueCol;
            bool dated;
        };
        std::vector<Due> columns;
        for (const auto& [key, dueCol] : columns_) {
            const int col = list.ColIndex(key);
            if (col >= 0) {
                columns.push_back({col, dueCol, false});
            }
        }
        std::vector<std::pair<int, gv::ColType>> typed;
        if (columns.empty()) {
            return typed;
        }
        const int numberCol = list.ColIndex(QStringLiteral("TVehi-No"));
        const gv::RowTable::HeldCellChanges held(list);
        for (int row = 1; row < list.Rows(); ++row) {
            const int due = rowOf_.value(gv::vb::cdbl(list.data(row, numberCol)), -1);
            if (due < 0) {
                continue;
            }
            for (Due& column : columns) {
                const QVariant value = dues_.data(due, column.dueCol);
                // A Null the row was loaded with stays as it is.
                if (!gv::vb::isNull(value)) {
                    column.dated = true;
                    list.setCell(row, column.col, dues_.text(due, column.dueCol), value);
                }
            }
        }
        for (const Due& column : columns) {
            if (column.dated) {
                typed.push_back({column.col, dues_.ColDataType(column.dueCol)});
                list.setColDataType(column.col, typed.back().second);
            }
        }
        return typed;
    }

  private:
    const gv::RowTable& dues_;
    std::vector<std::pair<QString, int>> columns_;
    QHash<double, int> rowOf_;
};

struct WorkCell {
    int col;
    int field;
};

// The list's previous-work cells: every one, and those of each work class.
struct WorkCells {
    QHash<int, QList<WorkCell>> byClass;
    QList<WorkCell> cells;
};

WorkCells workCellsOf(gv::RowTable& list) {
    WorkCells work;
    for (const gv::outside::ReminderWorkColumn& column : gv::outside::reminderWorkColumns()) {
        const int col = list.ColIndex(column.name);
        if (col >= 0) {
            work.byClass[column.workClass].append({col, column.field});
            work.cells.append({col, column.field});
        }
    }
    return work;
}

// One statement of a list with the values bound to it.
struct ListRead {
    QString text;
    gv::db::Parameters parameters;
};

// The reads of the previous works of these vehicles (each once): at least one, which gives the
// columns their types when no vehicle is listed.
std::vector<ListRead> worksReads(const gv::db::Parameters& numbers, bool onServer) {
    std::vector<ListRead> reads;
    QString works;
    for (qsizetype first = 0, length = 0; first == 0 || first < numbers.size(); first += length) {
        const qsizetype before = length;
        length = onServer ? rowsARead(numbers.size() - first) : kWorksARead;
        if (length != before) {
            works = gv::outside::reminderPreviousWorksSelect(int(length), onServer);
        }
        reads.push_back({works, chunkOf(numbers, first, int(length))});
    }
    return reads;
}

// The numbers of the vehicles, each once, in the order first met.
gv::db::Parameters eachNumberOnce(const gv::db::Parameters& numbers) {
    QSet<double> met;
    gv::db::Parameters once;
    for (const gv::Value& number : numbers) {
        if (!met.contains(gv::vb::cdbl(number))) {
            met.insert(gv::vb::cdbl(number));
            once.append(number);
        }
    }
    return once;
}

// Writes the listed vehicles' previous works into their rows' previous-work cells, each as the
// load writes a cell of the view (a vehicle without a work of a class keeps the Null it was
// read with), from the reads of the works of the listed vehicles (`read` answers the i-th of
// `count`); the columns take the works' types, as they had them from the view. A work's field
// beyond its type is told as the load tells one.
void fillPreviousWorks(gv::RowTable& list, const WorkCells& work, std::size_t count,
                       const std::function<gv::db::Recordset(std::size_t)>& read,
                       std::vector<gv::suite::UnreadableField>* unreadable) {
    // The rows of each vehicle number (two live vehicles may share one, as the view lists both).
    const int numberCol = list.ColIndex(QStringLiteral("TVehi-No"));
    QHash<double, QList<int>> rowsOf;
    for (int row = 1; row < list.Rows(); ++row) {
        rowsOf[gv::vb::cdbl(list.data(row, numberCol))].append(row);
    }
    const gv::RowTable::HeldCellChanges held(list);
    for (std::size_t i = 0; i < count; ++i) {
        gv::db::Recordset rs = read(i);
        if (i == 0) {
            for (const WorkCell& cell : work.cells) {
                list.setColDataType(
                    cell.col,
                    static_cast<gv::ColType>(gv::db::variantTypeOf(rs.columns().at(cell.field).type.type)));
            }
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QList<int>& rows = rowsOf.value(gv::vb::cdbl(rs.value(0)));
            for (const WorkCell& cell : work.byClass.value(gv::vb::clng(rs.value(1)))) {
                try {
                    const gv::Value& value = rs.value(cell.field);
                    const QString text = gv::suite::displayText(value);
                    for (int row : rows) {
                        list.setCell(row, cell.col, text, value);
                    }
                } catch (const gv::RunTimeError& error) {
                    if (unreadable == nullptr || error.number() != gv::VbError::overflow().number()) {
                        throw;
                    }
                    for (int row : rows) {
                        unreadable->push_back({row, list.ColKey(cell.col)});
                    }
                }
            }
        }
        rs.close();
    }
}

// Whether a list's rows hold previous-work columns.
bool hasWorkColumns(bool blnTenken) {
    const QStringList items = reminderSelectItems(blnTenken);
    for (const gv::outside::ReminderWorkColumn& work : gv::outside::reminderWorkColumns()) {
        if (items.contains(gv::db::sql::bracketName(work.name))) {
            return true;
        }
    }
    return false;
}

// A list's statements on a server read under one snapshot: the screen's connection holds a
// read-only transaction that exports it, and the reads of another connection take it up, so
// that every statement of the list sees the same rows whatever a save commits meanwhile.
class SharedSnapshot {
  public:
    explicit SharedSnapshot(gv::db::Connection& connection) : connection_(connection) {
        connection_.executeNative(u"BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        open_ = true;
        try {
            gv::db::Recordset rs;
            rs.open(u"SELECT pg_export_snapshot() AS Snapshot", connection_);
            snapshot_ = gv::vb::cstr(rs.value(0));
        } catch (...) {
            // No destructor runs for a snapshot that was never made: its transaction ends here.
            rollBack();
            throw;
        }
    }
    ~SharedSnapshot() { rollBack(); }
    SharedSnapshot(const SharedSnapshot&) = delete;
    SharedSnapshot& operator=(const SharedSnapshot&) = delete;

    const QString& name() const { return snapshot_; }
    void end() {
        if (open_) {
            open_ = false;
            connection_.executeNative(u"COMMIT");
        }
    }

  private:
    void rollBack() {
        if (open_ && connection_.isOpen()) {
            open_ = false;
            try {
                connection_.executeNative(u"ROLLBACK");
            } catch (const gv::db::DbError&) {
                // The connection is gone: so is its transaction.
            }
        }
    }

    gv::db::Connection& connection_;
    QString snapshot_;
    bool open_ = false;
};

// One part of a list: the whole rows of some of its vehicles and the reads of their previous works.
struct ListPart {
    ListRead rows;
    std::vector<ListRead> works;
};

// What a part's read made besides its rows: the fields it could not read, told by their rows in
// the part (of the whole rows, then of the works), and the columns its due dates typed.
struct PartRead {
    std::vector<gv::suite::UnreadableField> unreadable;
    std::vector<gv::suite::UnreadableField> unreadableWorks;
    std::vector<std::pair<int, gv::ColType>> typed;
};

// Reads a part's rows into `table` on `connection` and completes them: the due dates of a file's
// rows (`dues`), the previous works. `statement` names each statement as it runs.
void readPart(const ListPart& part, gv::db::Connection& connection, gv::RowTable& table, const DueDates* dues,
              bool tellUnreadable, PartRead& read, QString& statement) {
    gv::db::Recordset rs;
    statement = part.rows.text;
    rs.open(statement, connection, part.rows.parameters);
    gv::suite::clsCCOL().LoadRows(table, rs, tellUnreadable ? &read.unreadable : nullptr);
    rs.close();
    if (dues != nullptr) {
        read.typed = dues->fill(table);
    }
    const WorkCells work = workCellsOf(table);
    if (part.works.empty() || work.cells.isEmpty()) {
        return;
    }
    fillPreviousWorks(
        table, work, part.works.size(),
        [&](std::size_t i) {
            gv::db::Recordset works;
            statement = part.works[i].text;
            works.open(statement, connection, part.works[i].parameters);
            return works;
        },
        tellUnreadable ? &read.unreadableWorks : nullptr);
}

// A later part of a list, read into a table of its own.
struct LoadedPart {
    std::unique_ptr<gv::RowTable> rows;
    PartRead read;
};

// Whether another connection opened from the source reads the same database (a file's memory
// database would be a new one).
bool othersShare(const gv::db::Connection::Source& source) {
    return source.server || (!source.path.isEmpty() && source.path != QLatin1String(":memory:"));
}

// A list's later parts, each read, loaded into a table of its own and completed. Threads of their
// own work through them, each on a connection of its own (on a server under the list's snapshot),
// while the window's thread reads the first part, and the window's thread takes a share of what is
// left (share) rather than wait; each part is begun by one of them. Each part is taken in order; a
// part that failed throws its error when taken, and the parts not begun by then are not read.
// Letting go stops after the parts being read and waits for the threads.
class LaterReads {
  public:
    // The first thread opens its connection now, while the window's thread reads the due dates,
    // runs the statements it will most likely be given with no vehicle (`preparations`), which a
    // connection prepares once, and waits for its reads (begin); the others, up to `threads`,
    // start when the parts are known, as many as there are parts.
    LaterReads(int threads, gv::db::Connection::Source source, QString snapshot,
               std::vector<ListRead> preparations)
        : threads_(threads),
          source_(std::move(source)),
          snapshot_(std::move(snapshot)),
          preparations_(std::move(preparations)),
          given_(giving_.get_future().share()) {
        startThread();
    }
    ~LaterReads() {
        stop_ = true;
        if (!gaveReads_) {
            giving_.set_value();
        }
        for (std::thread& thread : running_) {
            thread.join();
        }
    }
    LaterReads(const LaterReads&) = delete;
    LaterReads& operator=(const LaterReads&) = delete;

    // The parts, the due dates that complete them on a file, and whether a field beyond its type
    // is told rather than thrown.
    void begin(std::vector<ListPart> parts, const DueDates* dues, bool tellUnreadable) {
        parts_ = std::move(parts);
        dues_ = dues;
        tellUnreadable_ = tellUnreadable;
        results_.resize(parts_.size());
        statements_.resize(parts_.size());
        for (std::promise<LoadedPart>& result : results_) {
            answers_.push_back(result.get_future());
        }
        gaveReads_ = true;
        giving_.set_value();
        while (running_.size() < std::min(std::size_t(threads_), parts_.size())) {
            startThread();
        }
    }
    // Reads on `connection` what the thread has not begun, until nothing is left.
    void share(gv::db::Connection& connection) { work(connection); }

    // The i-th part; `statement` names the one that failed, when one did.
    LoadedPart take(std::size_t i, QString& statement) {
        try {
            return answers_.at(i).get();
        } catch (...) {
            if (!statements_[i].isEmpty()) {
                statement = statements_[i];
            }
            throw;
        }
    }
    // Returns once every thread's connection reads under the snapshot (throws what kept one from
    // it): the transaction that exported it may then end.
    void waitUntilBegun() {
        for (std::future<void>& begun : begun_) {
            begun.get();
        }
    }

  private:
    void startThread() {
        std::promise<void>& beginning = beginnings_.emplace_back();
        begun_.push_back(beginning.get_future());
        running_.emplace_back([this, &beginning, first = running_.empty(), given = given_] {
            run(beginning, first ? preparations_ : std::vector<ListRead>{}, given);
        });
    }

    void run(std::promise<void>& beginning, const std::vector<ListRead>& preparations,
             const std::shared_future<void>& given) {
        const gv::db::Connection::Source& source = source_;
        const QString& snapshot = snapshot_;
        std::exception_ptr failed;
        gv::db::Connection connection;
        try {
            connection.open(source);
            if (!snapshot.isEmpty()) {
                connection.executeNative(
                    QStringLiteral(
                        "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY; SET TRANSACTION SNAPSHOT ") +
                    gv::db::sqlLiteral(snapshot));
            }
            beginning.set_value();
        } catch (...) {
            failed = std::current_exception();
            beginning.set_exception(failed);
        }
        try {
            for (std::size_t i = 0; !failed && i < preparations.size() && !stop_; ++i) {
                gv::db::Recordset rs;
                rs.open(preparations[i].text, connection, preparations[i].parameters);
            }
        } catch (...) {
            failed = std::current_exception();
        }
        given.wait();
        if (failed) {
            // The reads not begun fail as the connection did.
            stopFor(failed);
        }
        work(connection);
        if (!failed && !snapshot.isEmpty()) {
            try {
                connection.executeNative(u"COMMIT");
            } catch (const gv::db::DbError&) {
                // Its reads are answered: a transaction that ends otherwise ends with the connection.
            }
        }
    }

    // Begins the parts nobody has begun, one at a time, until none is left; once one failed or the
    // reads were stopped, those left are failed as stopped.
    void work(gv::db::Connection& connection) {
        for (std::size_t i = next_++; i < parts_.size(); i = next_++) {
            if (stop_) {
                fail(i, stopped());
                continue;
            }
            try {
                LoadedPart loaded{std::make_unique<gv::RowTable>(), {}};
                readPart(parts_[i], connection, *loaded.rows, dues_, tellUnreadable_, loaded.read,
                         statements_[i]);
                results_[i].set_value(std::move(loaded));
            } catch (...) {
                stopFor(std::current_exception());
                fail(i, std::current_exception());
            }
        }
    }

    // The reads not begun fail as the first that failed did.
    void stopFor(const std::exception_ptr& error) {
        {
            const std::lock_guard<std::mutex> lock(failureMutex_);
            if (!failure_) {
                failure_ = error;
            }
        }
        stop_ = true;
    }
    std::exception_ptr stopped() {
        const std::lock_guard<std::mutex> lock(failureMutex_);
        return failure_ ? failure_
                        : std::make_exception_ptr(
                              gv::db::DbError(QStringLiteral("The list's reads were stopped")));
    }

    void fail(std::size_t i, const std::exception_ptr& error) { results_[i].set_exception(error); }

    std::vector<ListPart> parts_;
    const DueDates* dues_ = nullptr;
    bool tellUnreadable_ = false;
    std::vector<std::promise<LoadedPart>> results_;
    std::vector<std::future<LoadedPart>> answers_;
    // The statement each part ran last, written by the thread that reads it.
    std::vector<QString> statements_;
    const int threads_;
    const gv::db::Connection::Source source_;
    const QString snapshot_;
    const std::vector<ListRead> preparations_;
    // A deque: a thread holds its own promise while others are added.
    std::deque<std::promise<void>> beginnings_;
    std::vector<std::future<void>> begun_;
    std::promise<void> giving_;
    std::shared_future<void> given_;
    bool gaveReads_ = false;
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    // The next read to begin, whichever thread begins it.
    std::atomic<std::size_t> next_ = 0;
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> running_;
};

}  // namespace

std::function<std::int32_t()> FQV2XDP11::CheckIntervalChoice() const {
    return [this] {
        const int chosen = xDrop()->ListIndex();
        return chosen >= 0 ? xDrop()->ItemData(chosen) : 0;
    };
}

void FQV2XDP11::ReadDueRows(gv::ui::Grid& list, bool blnTenken, const QString& conditions, QDate from,
                            QDate to, bool rollForward, const ReminderListBuild::Services& services,
                            std::vector<gv::suite::UnreadableField>* unreadable, QString& strSQL) {
    const QString source = QStringLiteral(" FROM ") + viewName();
    const bool onAFile = !mcnReminder.isServer();
    const gv::suite::clsCCOL loader;
    gv::db::Recordset rs;
    // On a file the due dates are read from the view's rows without its name lists, which SQLite
    // would make and join for every vehicle the conditions choose among. The screen's own
    // conditions name none of them; a theme's may name any column, and reads the view.
    const bool ownConditions = xSCombo()->ListIndex() < 0;
    const QString dueSource = onAFile && ownConditions
                                  ? QStringLiteral(" FROM (") + gv::outside::reminderFileVehiclesSelect() +
                                        QStringLiteral(") AS vehicle")
                                  : source;
    const QString dueRead = QStringLiteral("SELECT ") + reminderDueItems(blnTenken).join(u',') + dueSource;
    strSQL = dueRead + conditions;
    static const QString kWhere = QStringLiteral(" WHERE ");
    if (mcnReminder.isServer() && conditions.startsWith(kWhere)) {
        // A server works out the due date of every vehicle for the month condition, a month's
        // list as a year's, unless its index of the due months names the vehicles first. The
        // conditions stand whole beside it (a theme's may hold an OR).
        const QString search = gv::outside::reminderDueMonthSearch(
            blnTenken, reminderDueMonths(blnTenken, from, to, CheckIntervalChoice()()));
        if (!search.isEmpty()) {
            strSQL = dueRead + kWhere + search + QStringLiteral(" AND (") + conditions.mid(kWhere.size()) +
                     QStringLiteral(") ");
        }
    }
    // The later statements of a list run on a connection of their own too (below), on a server
    // under one snapshot, so that every statement of the list sees the same rows whatever a save
    // commits meanwhile; on a file each statement reads as it commits, as one after the other on
    // this connection would. A connection already inside a transaction reads in it, one statement
    // after the other.
    const bool parallel = !mcnReminder.inTransaction() && othersShare(mcnReminder.source());
    std::optional<SharedSnapshot> snapshot;
    if (parallel && mcnReminder.isServer()) {
        snapshot.emplace(mcnReminder);
    }
    // The same conditions again: a number two live vehicles share brings each of them only where
    // the conditions select it, as the one read of every row did.
    const QString rows = QStringLiteral("SELECT ") +
                         (onAFile ? wholeRowItemsOnAFile(blnTenken) : wholeRowItems(blnTenken)).join(u',') +
                         source + conditions + QStringLiteral("AND [TVehi-No] IN (");
    const bool withWorks = hasWorkColumns(blnTenken);
    std::optional<LaterReads> others;
    if (parallel) {
        // On a file a year's list reads its later rows in the longest statements and its works in
        // statements of one length, which SQLite takes a while to prepare on a new connection.
        std::vector<ListRead> preparations;
        if (onAFile) {
            preparations.push_back({rows + numberList(kMostWholeRowsARead) + QStringLiteral(") "),
                                    chunkOf({}, 0, kMostWholeRowsARead)});
            if (withWorks) {
                preparations.push_back(worksReads({}, false).front());
            }
        }
        others.emplace(mcnReminder.isServer() ? kServerReadThreads : 1, mcnReminder.source(),
                       snapshot.has_value() ? snapshot->name() : QString(), std::move(preparations));
    }
    rs.open(strSQL, mcnReminder);
    gv::RowTable dues;
    loader.LoadRows(dues, rs);
    rs.close();

    const int numberCol = dues.ColIndex(QStringLiteral("TVehi-No"));
    gv::db::Parameters numbers;
    {
        const ReminderListBuild test(dues, blnTenken, from, to, rollForward, CheckIntervalChoice(), services);
        for (int row = 1; row < dues.Rows(); ++row) {
            if (test.InPeriod(test.DueDate(row))) {
                numbers.append(dues.data(row, numberCol));
            }
        }
    }

    // At least one read, which gives the list its columns when no vehicle is due.
    std::vector<ListRead> rowReads;
    for (qsizetype first = 0, length = 0; first == 0 || first < numbers.size(); first += length) {
        length = std::min(rowsARead(numbers.size() - first), kMostWholeRowsARead);
        rowReads.push_back(
            {rows + numberList(int(length)) + QStringLiteral(") "), chunkOf(numbers, first, int(length))});
    }
    if (!parallel) {
        for (std::size_t i = 0; i < rowReads.size(); ++i) {
            strSQL = rowReads[i].text;
            rs.open(strSQL, mcnReminder, rowReads[i].parameters);
            if (i == 0) {
                loader.LoadRows(list, rs, unreadable);
            } else {
                loader.AppendRows(list, rs, unreadable);
            }
            rs.close();
        }
        if (onAFile) {
            DueDates(dues).fill(list);
        }
        const WorkCells work = workCellsOf(list);
        if (work.cells.isEmpty()) {
            return;
        }
        // The vehicles as the list holds them.
        gv::db::Parameters listed;
        const int listedCol = list.ColIndex(QStringLiteral("TVehi-No"));
        for (int row = 1; row < list.Rows(); ++row) {
            listed.append(list.data(row, listedCol));
        }
        const std::vector<ListRead> reads = worksReads(eachNumberOnce(listed), mcnReminder.isServer());
        fillPreviousWorks(
            list, work, reads.size(),
            [&](std::size_t i) {
                gv::db::Recordset works;
                strSQL = reads[i].text;
                works.open(strSQL, mcnReminder, reads[i].parameters);
                return works;
            },
            unreadable);
        return;
    }

    // The first part is read here while the other connection reads the others; then this thread
    // takes a share of what is left, and appends the parts read. Each part reads the works of its
    // own vehicles. A failed read leaves no half list.
    std::vector<ListPart> parts;
    for (std::size_t i = 0, first = 0; i < rowReads.size(); first += rowReads[i].parameters.size(), ++i) {
        parts.push_back({rowReads[i], withWorks ? worksReads(eachNumberOnce(numbers.mid(
                                                                 first, rowReads[i].parameters.size())),
                                                             mcnReminder.isServer())
                                                : std::vector<ListRead>{}});
    }
    auto emptied = qScopeGuard([&] {
        list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
        list.setRows(1);
    });
    const DueDates dueDates(dues);
    const DueDates* fileDues = onAFile ? &dueDates : nullptr;
    // The other thread reads the due dates as it completes its parts: it is let go before they go.
    auto letGo = qScopeGuard([&] { others.reset(); });
    others->begin({parts.begin() + 1, parts.end()}, fileDues, unreadable != nullptr);
    PartRead first;
    readPart(parts.front(), mcnReminder, list, fileDues, unreadable != nullptr, first, strSQL);
    others->share(mcnReminder);
    // The screen's transaction ends once its reads are done and the other connection holds the
    // snapshot: kept open while this thread waits for the other's reads, its read locks would
    // stand before a session waiting for a table of the view (an upgrade), and the other
    // connection's reads would queue behind that session.
    if (snapshot.has_value()) {
        others->waitUntilBegun();
        snapshot->end();
    }
    std::vector<gv::suite::UnreadableField> unreadableWorks = std::move(first.unreadableWorks);
    if (unreadable != nullptr) {
        unreadable->insert(unreadable->end(), first.unreadable.begin(), first.unreadable.end());
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        LoadedPart next = others->take(i - 1, strSQL);
        // The part's rows come below the list's.
        const int shift = list.Rows() - next.rows->FixedRows();
        for (auto [fields, into] : {std::pair{&next.read.unreadable, unreadable},
                                    std::pair{&next.read.unreadableWorks, &unreadableWorks}}) {
            for (gv::suite::UnreadableField& field : *fields) {
                field.row += shift;
                if (into != nullptr) {
                    into->push_back(std::move(field));
                }
            }
        }
        for (const auto& [col, type] : next.read.typed) {
            list.setColDataType(col, type);
        }
        list.appendRowsOf(*next.rows);
    }
    if (unreadable != nullptr) {
        unreadable->insert(unreadable->end(), unreadableWorks.begin(), unreadableWorks.end());
    }
    letGo.dismiss();
    others.reset();
    emptied.dismiss();
}

}  // namespace garavio::reminders
