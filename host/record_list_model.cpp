#include "record_list_model.h"

#include "panel_support.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/cell_text.h"
#include "platform/values/vb.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace garavio::host {

namespace {

// Pages kept before the oldest are let go: a person who scrolls through a shop's whole history
// keeps some 16,000 rows' texts, not all of them.
constexpr std::size_t kPagesKept = 256;

// The numbers read by one statement where they are read one after another: the data layer holds a
// statement's rows whole until they are read, some 70 bytes a number.
constexpr std::size_t kNumbersReadAtOnce = 4096;

// The tighter of two bounds on the same side.
std::optional<NumberBound> tighter(const std::optional<NumberBound>& a, const std::optional<NumberBound>& b,
                                   bool low) {
    if (!a || !b) {
        return a ? a : b;
    }
    if (a->key != b->key) {
        return (a->key > b->key) == low ? a : b;
    }
    return a->inclusive ? b : a;
}

NumberRange within(const NumberRange& range, const NumberRange& outer) {
    return {tighter(range.low, outer.low, true), tighter(range.high, outer.high, false)};
}

}  // namespace

bool NumberRange::contains(double key) const {
    return (!low || key > low->key || (low->inclusive && key == low->key)) &&
           (!high || key < high->key || (high->inclusive && key == high->key));
}

TableNumbers::TableNumbers(QString table, QString column, std::function<Condition()> condition)
    : table_(std::move(table)), column_(std::move(column)), condition_(std::move(condition)) {}

QString TableNumbers::where(const NumberRange& range, QList<QVariant>& parameters) const {
    QStringList terms;
    if (condition_) {
        Condition condition = condition_();
        if (!condition.sql.isEmpty()) {
            terms << condition.sql;
            parameters << condition.parameters;
        }
    }
    if (range.low) {
        terms << column_ + (range.low->inclusive ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
        parameters << range.low->key;
    }
    if (range.high) {
        terms << column_ + (range.high->inclusive ? QStringLiteral(" <= ?") : QStringLiteral(" < ?"));
        parameters << range.high->key;
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

ListedNumbers::Extent TableNumbers::extent(gv::db::Connection& connection, const NumberRange& range) {
    // The first and last numbers each from an end of the index: as aggregates over the count's rows
    // they would cost as much again as the count.
    Extent extent;
    extent.count = count(connection, range);
    if (extent.count > 0) {
        const std::vector<double> first = numbers(connection, range, false, 1);
        const std::vector<double> last = numbers(connection, range, true, 1);
        if (first.empty() || last.empty()) {
            extent.count = 0;  // gone since the count
        } else {
            extent.first = first.front();
            extent.last = last.front();
        }
    }
    return extent;
}

std::size_t TableNumbers::count(gv::db::Connection& connection, const NumberRange& range) {
    return counter(range)(connection);
}

ListedNumbers::Counter TableNumbers::counter(const NumberRange& range) {
    QList<QVariant> parameters;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table_ + where(range, parameters);
    return [sql = std::move(sql), parameters = std::move(parameters)](gv::db::Connection& connection) {
        gv::db::Recordset rs;
        rs.open(sql, connection, parameters);
        return rs.eof() ? std::size_t(0) : std::size_t(gv::vb::cdbl(gv::vb::nz(rs.value(0), 0)));
    };
}

std::vector<double> TableNumbers::numbers(gv::db::Connection& connection, const NumberRange& range,
                                          bool fromHigh, std::size_t limit) {
    std::vector<double> numbers;
    if (limit == 0) {
        return numbers;
    }
    QList<QVariant> parameters;
    const QString sql = QStringLiteral("SELECT TOP %1 ").arg(limit) + column_ + QStringLiteral(" FROM ") +
                        table_ + where(range, parameters) + QStringLiteral(" ORDER BY ") + column_ +
                        (fromHigh ? QStringLiteral(" DESC") : QString());
    gv::db::Recordset rs;
    rs.open(sql, connection, parameters);
    for (; !rs.eof(); rs.moveNext()) {
        numbers.push_back(gv::vb::cdbl(rs.value(0)));
    }
    return numbers;
}

// A part of the list: rows whose numbers were read, or a gap of rows whose numbers lie in a range.
struct RecordListModel::Run {
    std::size_t rows = 0;
    bool known = false;
    RecordNumbers numbers;
    NumberRange range;
    // A gap found to hold another count of records than its rows: the list gains or loses the
    // difference once the reading is over, its rows showing nothing until then.
    bool miscounted = false;
    // A gap whose rows were guessed when the list opened: its rows are read from either end as any
    // gap's, and it is counted once the list has painted.
    bool uncounted = false;
};

// A gap's range cut where the row `offset` rows from one of its ends lies: `before` holds the
// numbers of those rows, `rest` the numbers from that row on.
struct RecordListModel::Split {
    NumberRange before;
    NumberRange rest;
};

RecordListModel::RecordListModel(const QStringList& headers, Opener open,
                                 std::unique_ptr<ListedNumbers> numbers, RowReader rows, QObject* parent)
    : QAbstractTableModel(parent),
      headers_(headers),
      open_(std::move(open)),
      numbers_(std::move(numbers)),
      readRows_(std::move(rows)) {}

void RecordListModel::stopCounting(const std::exception_ptr& error) const {
    for (Run& run : runs_) {
        run.uncounted = false;
    }
    report(error);
}

void RecordListModel::report(const std::exception_ptr& error) const {
    if (reportFailure_) {
        reportFailure_(errorText(error));
    }
}

void RecordListModel::countAgain(bool reopened) {
    letCountGo();
    beginResetModel();
    runs_.clear();
    pages_.clear();
    rows_ = 0;
    last_.reset();
    bool opened = !reopened;
    try {
        if (reopened) {
            ++opened_;
            connection_ = std::make_unique<gv::db::Connection>();
            opened = open_(*connection_);
        }
        if (opened) {
            readEnds();
            letGoOfPagesRead();
            if (hasUncounted()) {
                openCountingConnection();
            }
        }
    } catch (...) {
        report(std::current_exception());
        runs_.clear();
        rows_ = 0;
    }
    if (!opened) {
        connection_.reset();
    }
    endResetModel();
}

bool RecordListModel::reload() {
    countAgain(true);
    return connection_ != nullptr;
}

void RecordListModel::readAgain() {
    countAgain(connection_ == nullptr);
}

void RecordListModel::refresh() {
    if (connection_ == nullptr) {
        reload();
        return;
    }
    // The form may have saved or deleted records among those a count on its way counted.
    letCountGo();
    try {
        settle();
        NumberRange after;
        if (last_) {
            after.low = NumberBound{*last_, false};
        }
        const ListedNumbers::Extent added = numbers_->extent(*connection_, after);
        if (added.count > 0) {
            beginInsertRows({}, int(rows_), int(rows_ + added.count - 1));
            appendGap(added);
            endInsertRows();
        }
    } catch (...) {
        report(std::current_exception());
    }
    forgetPages();
    if (hasUncounted()) {
        settleLater();
    }
}

void RecordListModel::readEnds() {
    const std::size_t read = kPageRows + 1;
    const std::vector<double> high = numbers_->numbers(*connection_, {}, true, read);
    const std::vector<double> low =
        high.size() < read ? std::vector<double>{} : numbers_->numbers(*connection_, {}, false, read);
    const auto known = [this](auto begin, auto end) {
        Run run;
        run.known = true;
        for (auto it = begin; it != end; ++it) {
            if (run.numbers.empty() || *it > run.numbers.back()) {
                run.numbers.append(*it);
            }
        }
        run.rows = run.numbers.size();
        rows_ += run.rows;
        runs_.push_back(std::move(run));
    };
    if (high.empty()) {
        return;
    }
    last_ = high.front();
    if (low.empty() || low.back() >= high.back()) {
        // The two ends meet: every number is read (those of the low end the high end did not reach).
        std::vector<double> all(low.begin(), low.end());
        all.insert(all.end(), high.rbegin(), high.rend());
        std::sort(all.begin(), all.end());
        known(all.begin(), all.end());
        return;
    }
    // A page from each end, and between them a gap whose rows are guessed from the numbers: the
    // suite numbers its records one after another, so a list of every record holds about as many
    // as the numbers between its pages, less the stretches no record was given (a branch numbering
    // from its own start); a list narrowed to a customer as many as its pages' spacing says. The
    // count would read the index whole: it is read once the list has painted, and the list then
    // gains or loses the rows the guess missed (settle).
    known(low.begin(), low.end() - 1);
    const double from = low[kPageRows - 1];
    const double to = high[kPageRows - 1];
    // The closer of the two pages: a shop's first numbers may lie apart (a sample, a branch's
    // start) where its later ones follow one another.
    const double spanned = std::min(low[kPageRows - 1] - low[0], high[0] - high[kPageRows - 1]);
    const double perNumber = spanned > 0 ? std::min(1.0, (kPageRows - 1) / spanned) : 1.0;
    const double numbers = std::max(0.0, to - from - 1 - unusedBetween(from, to, 3));
    Run gap;
    gap.uncounted = true;
    gap.rows = std::size_t(std::max(2.0, std::round(perNumber < 0.5 ? numbers * perNumber : numbers)));
    gap.range = {NumberBound{from, false}, NumberBound{to, false}};
    rows_ += gap.rows;
    runs_.push_back(std::move(gap));
    known(high.rbegin() + 1, high.rend());
}

double RecordListModel::unusedBetween(double from, double to, int depth) const {
    if (depth == 0 || to - from < 4 * kPageRows) {
        return 0;
    }
    // The numbers either side of the middle, each one statement from the index.
    const double middle = std::floor((from + to) / 2);
    const std::vector<double> above =
        numbers_->numbers(*connection_, {NumberBound{middle, true}, NumberBound{to, false}}, false, 1);
    const std::vector<double> below =
        numbers_->numbers(*connection_, {NumberBound{from, false}, NumberBound{middle, false}}, true, 1);
    const double next = above.empty() ? to : above.front();
    const double previous = below.empty() ? from : below.front();
    const double unused = std::max(0.0, next - previous - 1);
    if (unused * 8 < to - from) {
        return unused;  // the numbers run on about the middle
    }
    return unused + unusedBetween(from, previous, depth - 1) + unusedBetween(next, to, depth - 1);
}

bool RecordListModel::hasUncounted() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const Run& run) { return run.uncounted; });
}

void RecordListModel::appendGap(const ListedNumbers::Extent& extent) {
    Run gap;
    gap.rows = extent.count;
    gap.range = {NumberBound{extent.first, true}, NumberBound{extent.last, true}};
    runs_.push_back(std::move(gap));
    rows_ += extent.count;
    last_ = extent.last;
}

void RecordListModel::forgetPages() {
    pages_.clear();
    if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

std::size_t RecordListModel::runAt(std::size_t row, std::size_t& start) const {
    start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (row < start + runs_[i].rows) {
            return i;
        }
        start += runs_[i].rows;
    }
    return runs_.size();
}

std::optional<double> RecordListModel::numberAt(std::size_t row) const {
    std::size_t start = 0;
    const std::size_t index = runAt(row, start);
    if (index == runs_.size() || !runs_[index].known) {
        return std::nullopt;
    }
    return runs_[index].numbers.at(row - start);
}

std::optional<RecordListModel::Split> RecordListModel::split(const NumberRange& range, std::size_t offset,
                                                             bool fromHigh) const {
    // Walking from the low end up, or from the high end down: a key is named by its distance from
    // the first whole number the range may hold.
    const NumberBound& from = fromHigh ? *range.high : *range.low;
    double first = from.key;
    if (!from.inclusive || std::floor(first) != first) {
        first = fromHigh ? std::ceil(first) - 1 : std::floor(first) + 1;
    }
    const auto key = [&](double distance) { return fromHigh ? first - distance : first + distance; };
    // The numbers from `k` on, and those before it.
    const auto onFrom = [&](double k) {
        return within(fromHigh ? NumberRange{std::nullopt, NumberBound{k, true}}
                               : NumberRange{NumberBound{k, true}, std::nullopt},
                      range);
    };
    const auto before = [&](double k) {
        return within(fromHigh ? NumberRange{NumberBound{k, false}, std::nullopt}
                               : NumberRange{std::nullopt, NumberBound{k, false}},
                      range);
    };
    const auto at = [&](double k) { return Split{before(k), onFrom(k)}; };
    if (offset == 0) {
        return at(from.key);
    }
    // Whole numbers that differ, as the suite's are: at most n of them lie in the n steps from
    // `first`, so a count up to a guess falls short of the row by the numbers missing on the way.
    // The next guess goes on by as many, and by twice as far as the last each time it falls short
    // again (numbers far apart, a range of numbers no branch gave); once a guess passes the row,
    // the two last guesses are halved until one leaves the row's number first.
    double low = 0;  // a distance the row's number lies at or beyond, and the count before it
    // Nothing lies before a first bound that is itself a whole number it may hold.
    std::size_t countedLow = first == from.key ? 0 : numbers_->count(*connection_, before(key(0)));
    std::optional<double> high;  // a distance it lies before
    double jump = 0;
    double guess = double(offset - std::min(offset, countedLow));
    for (int tries = 0; countedLow <= offset && tries < 128; ++tries) {
        const std::size_t counted =
            countedLow + numbers_->count(*connection_, within(before(key(guess)), onFrom(key(low))));
        if (counted == offset) {
            return at(key(guess));
        }
        if (counted < offset) {
            if (!range.contains(key(guess))) {
                return std::nullopt;  // every number of the range counted: fewer than the gap's rows
            }
            low = guess;
            countedLow = counted;
            if (high) {
                guess = std::floor((low + *high) / 2);
            } else {
                jump = std::max(double(offset - counted), 2 * jump);
                guess = low + jump;
            }
        } else {
            high = guess;
            guess = std::floor((low + *high) / 2);
        }
        if (high && guess <= low) {
            break;  // numbers that are not whole between two whole keys
        }
    }
    // Read one after another from the last key that did not pass the row.
    NumberRange rest = countedLow > offset ? range : onFrom(key(low));
    std::size_t skip = countedLow > offset ? offset : offset - countedLow;
    for (;;) {
        const std::size_t wanted = std::min(kNumbersReadAtOnce, skip + 1);
        const std::vector<double> read = numbers_->numbers(*connection_, rest, fromHigh, wanted);
        if (read.size() < wanted) {
            return std::nullopt;
        }
        if (skip < read.size()) {
            return at(read[skip]);
        }
        skip -= read.size();
        rest = fromHigh ? NumberRange{rest.low, NumberBound{read.back(), false}}
                        : NumberRange{NumberBound{read.back(), false}, rest.high};
    }
}

void RecordListModel::fill(std::size_t index, bool fromHigh, std::size_t offset, const Split& where,
                           std::size_t wanted) const {
    const Run gap = runs_[index];
    if (countOnItsWay_ != 0 && gap.uncounted && gap.range == countedRange_) {
        letCountGo();  // its answer would be for a gap no longer there
    }
    const std::size_t remaining = gap.rows - offset;
    // A read reaching the gap's other end reads one number more: one found there is a record the
    // gap has no row for.
    const bool reachesEnd = wanted >= remaining;
    std::vector<double> read = numbers_->numbers(*connection_, where.rest, fromHigh,
                                                 std::min(wanted, remaining) + (reachesEnd ? 1 : 0));
    const bool more = read.size() > std::min(wanted, remaining);
    if (more) {
        read.pop_back();
    }
    const bool fewer = read.size() < std::min(wanted, remaining);

    Run before;
    before.rows = offset;
    before.range = where.before;
    Run found;
    found.known = true;
    if (fromHigh) {
        std::reverse(read.begin(), read.end());
    }
    for (const double number : read) {
        found.numbers.append(number);
    }
    found.rows = read.size();
    Run after;
    after.rows = remaining - read.size();
    after.range = where.rest;
    if (!read.empty()) {
        if (fromHigh) {
            after.range.high = NumberBound{read.front(), false};
        } else {
            after.range.low = NumberBound{read.back(), false};
        }
    }
    after.miscounted = more || fewer;
    after.uncounted = gap.uncounted && !after.miscounted;
    std::vector<Run> parts;
    parts.push_back(std::move(before));
    parts.push_back(std::move(found));
    parts.push_back(std::move(after));
    if (fromHigh) {
        std::reverse(parts.begin(), parts.end());
    }
    runs_.erase(runs_.begin() + std::ptrdiff_t(index));
    runs_.insert(runs_.begin() + std::ptrdiff_t(index), std::make_move_iterator(parts.begin()),
                 std::make_move_iterator(parts.end()));
    if (more || fewer) {
        settleLater();
    }
    tidy();
}

void RecordListModel::tidy() const {
    std::vector<Run> tidied;
    for (Run& run : runs_) {
        if (run.rows == 0 && !run.miscounted) {
            continue;
        }
        if (run.known && !tidied.empty() && tidied.back().known) {
            for (std::size_t i = 0; i < run.numbers.size(); ++i) {
                tidied.back().numbers.append(run.numbers.at(i));
            }
            tidied.back().rows += run.rows;
            continue;
        }
        tidied.push_back(std::move(run));
    }
    runs_ = std::move(tidied);
}

void RecordListModel::readNumbers(std::size_t first, std::size_t end) const {
    std::size_t row = first;
    while (row < end) {
        std::size_t start = 0;
        const std::size_t index = runAt(row, start);
        if (index == runs_.size()) {
            return;
        }
        const Run& run = runs_[index];
        const std::size_t runEnd = start + run.rows;
        const std::size_t readEnd = std::min(end, runEnd);
        if (!run.known && !run.miscounted) {
            // From the gap's nearer end: its numbers up to there are counted, not read.
            const std::size_t fromLow = row - start;
            const std::size_t fromHigh = runEnd - readEnd;
            const bool down = fromHigh < fromLow;
            const std::size_t offset = down ? fromHigh : fromLow;
            if (const std::optional<Split> where = split(run.range, offset, down)) {
                fill(index, down, offset, *where, readEnd - row);
            } else {
                runs_[index].miscounted = true;
                settleLater();
            }
        }
        row = readEnd;
    }
}

void RecordListModel::letGoOfPagesRead() {
    // The list is open for hours and reads a page of rows at a time: SQLite's cache of the pages a
    // count went through is let go.
    if (connection_ != nullptr && connection_->isOpen() && !connection_->isServer()) {
        connection_->executeNative(u"PRAGMA shrink_memory");
    }
}

void RecordListModel::settleLater() const {
    if (settleAsked_) {
        return;
    }
    settleAsked_ = true;
    // Rows are added or taken away only once the view has done painting.
    QTimer::singleShot(0, const_cast<RecordListModel*>(this), [this] {
        settleAsked_ = false;
        auto* model = const_cast<RecordListModel*>(this);
        try {
            model->settle();
        } catch (...) {
            stopCounting(std::current_exception());
        }
        model->countElsewhere();
    });
}

void RecordListModel::settle() {
    bool changed = false;
    // One gap at a time, found afresh: a view may read rows as the list grows or shrinks.
    for (;;) {
        const auto found =
            std::find_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.miscounted; });
        if (found == runs_.end() || connection_ == nullptr) {
            break;
        }
        const auto index = std::size_t(found - runs_.begin());
        recount(index, numbers_->count(*connection_, runs_[index].range), changed);
    }
    if (changed) {
        forgetPages();
    }
}

void RecordListModel::recount(std::size_t index, std::size_t records, bool& changed) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start += runs_[i].rows;
    }
    const std::size_t rows = runs_[index].rows;
    // A miscounted gap's rows showed nothing; a gap guessed right keeps its rows as they are.
    changed = changed || runs_[index].miscounted || records != rows;
    runs_[index].miscounted = false;
    runs_[index].uncounted = false;
    if (records > rows) {
        beginInsertRows({}, int(start + rows), int(start + records - 1));
    } else if (records < rows) {
        beginRemoveRows({}, int(start + records), int(start + rows - 1));
    }
    if (changed) {
        pages_.clear();  // the pages read hold their rows by place, which moves
    }
    runs_[index].rows = records;
    rows_ = rows_ - rows + records;
    tidy();
    if (records > rows) {
        endInsertRows();
    } else if (records < rows) {
        endRemoveRows();
    }
}

std::optional<double> RecordListModel::recordAt(int row) const {
    if (row < 0 || std::size_t(row) >= rows_) {
        return std::nullopt;
    }
    if (connection_ != nullptr) {
        try {
            const std::size_t first = std::size_t(row) / kPageRows * kPageRows;
            readNumbers(first, std::min(rows_, first + kPageRows));
        } catch (...) {
            report(std::current_exception());
        }
    }
    return numberAt(std::size_t(row));
}

double RecordListModel::keyAt(int row) const {
    return recordAt(row).value_or(0);
}

int RecordListModel::rowOf(double key) {
    for (int tries = 0; tries < 2; ++tries) {
        std::size_t start = 0;
        std::optional<std::size_t> gapAt;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const Run& run = runs_[i];
            if (run.known && run.numbers.size() > 0 && key >= run.numbers.at(0) &&
                key <= run.numbers.back()) {
                const std::ptrdiff_t place = run.numbers.rowOf(key);
                return place < 0 ? -1 : int(start + std::size_t(place));
            }
            if (!run.known && run.range.contains(key)) {
                gapAt = i;
            }
            start += run.rows;
        }
        if (!gapAt || connection_ == nullptr) {
            return -1;
        }
        try {
            if (runs_[*gapAt].miscounted) {
                settle();
                continue;
            }
            const Run& gap = runs_[*gapAt];
            if (numbers_->count(*connection_, {NumberBound{key, true}, NumberBound{key, true}}) == 0) {
                return -1;
            }
            // Counted from the gap's end nearer in numbers, the record's row is the first read.
            const bool down = gap.range.high->key - key < key - gap.range.low->key;
            const Split where = down ? Split{within({NumberBound{key, false}, std::nullopt}, gap.range),
                                             within({std::nullopt, NumberBound{key, true}}, gap.range)}
                                     : Split{within({std::nullopt, NumberBound{key, false}}, gap.range),
                                             within({NumberBound{key, true}, std::nullopt}, gap.range)};
            const std::size_t offset = numbers_->count(*connection_, where.before);
            if (offset >= gap.rows) {
                runs_[*gapAt].miscounted = true;
                settle();
                continue;
            }
            fill(*gapAt, down, offset, where, std::min<std::size_t>(kPageRows, gap.rows - offset));
        } catch (...) {
            report(std::current_exception());
            return -1;
        }
    }
    return -1;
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
    const std::size_t end = std::min(rows_, first + kPageRows);
    std::vector<Row> rows(end - first);
    if (connection_ != nullptr && end > first) {
        try {
            readNumbers(first, end);
        } catch (...) {
            report(std::current_exception());
        }
    }
    // A record gone since its number was read shows its number alone; a row the list is about to
    // lose shows nothing.
    std::vector<std::pair<double, std::size_t>> keys;
    for (std::size_t i = first; i < end; ++i) {
        if (const std::optional<double> number = numberAt(i)) {
            rows[i - first].cells = QStringList{QString::number(*number, 'f', 0)};
            keys.emplace_back(*number, i - first);
        }
    }
    if (connection_ != nullptr && !keys.empty()) {
        std::size_t next = 0;
        try {
            readRows_(*connection_, keys.front().first, keys.back().first, [&](double key, Row row) {
                while (next < keys.size() && keys[next].first < key) {
                    ++next;
                }
                if (next < keys.size() && keys[next].first == key) {
                    rows[keys[next].second] = std::move(row);
                    ++next;
                }
            });
        } catch (...) {
            report(std::current_exception());
        }
    }
    pages_[page] = std::move(rows);
    if (hasUncounted()) {
        settleLater();  // the count, once the rows asked for have painted
    }
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_);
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

// Keeps the rows in view where they stand when the list gains or loses rows above them (its count
// read once it has painted, a gap found to hold more or fewer records): the view scrolls by as many
// rows, where it would otherwise show other records under the pointer.
class RowsInViewStay : public QObject {
  public:
    RowsInViewStay(QTableView* view, QAbstractItemModel* model) : QObject(view), view_(view) {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowsInViewStay::noteTop);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowsInViewStay::noteTop);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    if (top_ >= 0 && first <= top_) {
                        scrollBy(last - first + 1);
                    }
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    if (top_ >= 0 && first < top_) {
                        scrollBy(-(std::min(last + 1, top_) - first));
                    }
                });
    }

  private:
    void noteTop() {
        top_ = view_->isVisible() ? view_->rowAt(0) : -1;
        scrolled_ = view_->verticalScrollBar()->value();
    }

    void scrollBy(int rows) {
        // The scroll bar's range follows the rows now, not at the next layout.
        view_->doItemsLayout();
        const int step = view_->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                             ? 1
                             : view_->verticalHeader()->defaultSectionSize();
        view_->verticalScrollBar()->setValue(scrolled_ + rows * step);
    }

    QTableView* view_;
    int top_ = -1;
    int scrolled_ = 0;
};

}  // namespace

QTableView* newRecordView(QWidget* panel, const QString& objectName, RecordListModel* model) {
    auto* view = new QTableView(panel);
    new CurrentRowInViewWhenShown(view);
    view->setObjectName(objectName);
    view->setModel(model);
    // After the view's own connections to the model: the rows are placed before they are scrolled.
    new RowsInViewStay(view, model);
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
    auto* model = qobject_cast<RecordListModel*>(view->model());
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
