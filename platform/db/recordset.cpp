/*
 * Runs a query, takes its result into one Data block and answers all reading, moving, searching
 * and filtering from that block. Opening gets a plan from the connection, hands it to the back end
 * and moves the columns, name index and rows of the answer into the block. The current position
 * counts shown rows, and rowAt turns it into a row of the result, so a filter changes what is
 * shown while the rows stay as they are. A read by name first finds the column's position, then
 * reads the cell by that position. Using a recordset that is not open raises DbError.
 */
#include "recordset.h"

#include "back_end.h"
#include "criteria.h"
#include "db_error.h"
#include "tsql_translator.h"

#include <array>
#include <vector>

namespace gv::db {

struct Recordset::Data {
    QString text;
    QList<Column> columns;
    NameIndex index;
    std::unique_ptr<QueryRows> rows;
    // The type each column's cells are read as: none (as the database holds them) for a column
    // without a declared type.
    std::vector<ColumnType> readAs;

    // Checks neither number: callers make sure that the row exists and that the column is one of
    // the result's.
    Value at(int row, int column) const { return rows->value(row, column, readAs[size_t(column)]); }
    int rowCount() const { return rows->rowCount(); }

    // Names asked for lately, by where their text lies: a loop reading each row's fields by
    // name asks with the same texts row after row, and a text met again at the same place is
    // compared with its column's name instead of being hashed and looked up anew.
    struct RecentName {
        // Compared as an address and never read through, since the caller's text may be gone by
        // the next look-up.
        const QChar* text = nullptr;
        QString name;
        int position = -1;
    };
    mutable std::array<RecentName, 32> recentNames;

    comparison::LikeSyntax likeSyntax = comparison::LikeSyntax::Filter;  // of Find and Filter
    std::vector<int> visible;                                            // rows shown under a filter
    bool filtered = false;
    // The rows of each number a column holds, in row order: made for a column the first time a
    // filter asks for a number in it, and kept while the rows stay.
    QHash<int, QHash<double, std::vector<int>>> numberIndex;
    long position = 0;  // index among the shown rows; -1 before the first, count after the last

    int shownCount() const { return filtered ? int(visible.size()) : rowCount(); }
    // With visible holding {0, 2}, shown position 1 is row 2 of the result; without a filter the
    // two numbers are the same.
    int rowAt(long shown) const { return filtered ? visible[size_t(shown)] : int(shown); }
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::open(QStringView text, Connection& connection, const Parameters& parameters) {
    open(text.toString(), connection, parameters);
}

void Recordset::open(const QString& text, Connection& connection, const Parameters& parameters) {
    // Closing first means that a failure further down leaves the recordset closed, not showing the
    // rows of the previous query.
    close();
    if (connection.probe_) {
        connection.probe_(text, parameters);
    }
    // The look at the schema, the plan and the rows in one read of the database.
    const ReadHold held(connection);
    const StatementPlan plan = connection.plan(text, parameters);
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    // Earlier statements of the text may be of other kinds; the last one has to be the query, and
    // this is checked before anything is run.
    if (statements.isEmpty() || statements.last().kind != TranslatedStatement::Kind::Query) {
        throw DbError(QStringLiteral("The statement answers no rows"), plan.text);
    }
    QueryResult result = connection.backEnd_->query(plan, parameters);
    auto data = std::make_shared<Data>();
    data->text = plan.text;
    data->likeSyntax = result.likeSyntax;
    data->columns = std::move(result.columns);
    data->index = std::move(result.index);
    data->readAs = std::move(result.readAs);
    data->rows = std::move(result.rows);
    data_ = std::move(data);
    open_ = true;
    // Points into the list that data_ owns, so it has to be set again whenever data_ is replaced,
    // and cleared with it in close().
    columns_ = data_->columns.constData();
    columnCount_ = int(data_->columns.size());
    lastIndex_ = -1;
}

void Recordset::close() {
    data_.reset();
    open_ = false;
    columns_ = nullptr;
    columnCount_ = 0;
    lastIndex_ = -1;
}

void Recordset::requireOpen() const {
    if (!open_) {
        throw DbError(QStringLiteral("The recordset is not open"));
    }
}

void Recordset::requireRow() const {
    requireOpen();
    if (bof() || eof()) {
        throw DbError(QStringLiteral("Either BOF or EOF is true: there is no current row"), data_->text);
    }
}

bool Recordset::eof() const {
    requireOpen();
    // With no rows shown, the starting position 0 already equals the count, so both eof() and
    // bof() are true right after opening.
    return data_->position >= data_->shownCount();
}

bool Recordset::bof() const {
    requireOpen();
    return data_->position < 0 || data_->shownCount() == 0;
}

long Recordset::recordCount() const {
    requireOpen();
    return data_->shownCount();
}

long Recordset::absolutePosition() const {
    requireOpen();
    return (bof() || eof()) ? 0 : data_->position + 1;
}

void Recordset::setAbsolutePosition(long position) {
    requireOpen();
    // The range is that of the shown rows: under a filter showing 2 of 10 rows, position 3 raises
    // an error.
    if (position < 1 || position > data_->shownCount()) {
        throw DbError(QStringLiteral("No row at position %1").arg(position), data_->text);
    }
    data_->position = position - 1;
}

void Recordset::moveFirst() {
    requireOpen();
    data_->position = 0;
}

void Recordset::moveLast() {
    requireOpen();
    // With no rows shown this gives 0, not -1, the same place moveFirst() leaves.
    data_->position = std::max(0, data_->shownCount() - 1);
}

void Recordset::moveNext() {
    requireOpen();
    // Stepping off the last row is allowed and makes eof() true; the step after that raises the
    // error. From before the first row, -1 becomes 0, the first row.
    if (eof()) {
        throw DbError(QStringLiteral("MoveNext past the last row"), data_->text);
    }
    ++data_->position;
}

void Recordset::movePrevious() {
    requireOpen();
    if (data_->position < 0) {
        throw DbError(QStringLiteral("MovePrevious before the first row"), data_->text);
    }
    --data_->position;
}

int Recordset::fieldCount() const {
    requireOpen();
    return int(data_->columns.size());
}

const Column& Recordset::column(int index) const {
    requireOpen();
    if (index < 0 || index >= data_->columns.size()) {
        throw DbError(QStringLiteral("No field at position %1").arg(index), data_->text);
    }
    return data_->columns.at(index);
}

const NameIndex& Recordset::nameIndex() const {
    requireOpen();
    return data_->index;
}

int Recordset::columnIndex(QStringView name) const {
    requireOpen();
    // The text's address picks one of the 32 entries, and a later text falling on the same entry
    // replaces it.
    Data::RecentName& recent =
        data_->recentNames[(quintptr(name.data()) / sizeof(QChar)) % data_->recentNames.size()];
    // The address alone proves nothing, as other text may lie there by now, so the characters are
    // compared too. The comparison is exact: a name written in another case than the column's goes
    // through the index each time. An unused entry has position -1 and never matches.
    if (recent.position >= 0 && recent.text == name.data() && QStringView(recent.name) == name) {
        lastIndex_ = recent.position;
        return recent.position;
    }
    const int found = data_->index.find(name);
    if (found >= 0) {
        lastIndex_ = found;
        recent = {name.data(), data_->columns.at(found).name, found};
    }
    return found;
}

Value Recordset::value(int index) const {
    const Data* data = data_.get();
    // The tests are written out here so that the usual read makes no further calls; open_ comes
    // first because data is null in a closed recordset.
    if (!open_ || data->position < 0 || data->position >= data->shownCount()) {
        requireRow();  // raises the error that fits
    }
    if (index < 0 || index >= columnCount_) {
        column(index);  // raises
    }
    return data->at(data->rowAt(data->position), index);
}

void Recordset::readCells(const std::vector<int>& columns, StoredCells& out) const {
    const Data* data = data_.get();
    if (!open_ || data->position < 0 || data->position >= data->shownCount()) {
        requireRow();
    }
    // The columns come in ascending order, so checking the first and the last covers those
    // between.
    if (!columns.empty() && (columns.front() < 0 || columns.back() >= columnCount_)) {
        column(columns.front() < 0 ? columns.front() : columns.back());  // raises
    }
    data->rows->readCells(data->rowAt(data->position), columns, data->readAs, out);
}

const QList<Column>& Recordset::columns() const {
    requireOpen();
    return data_->columns;
}

Recordset::Row Recordset::soleRow() const {
    requireOpen();
    Row row;
    // Counts the rows of the whole result, not the shown ones: a filter that leaves one row of
    // many still gives a null Row.
    if (data_->rowCount() == 1 && data_->position >= 0 && data_->position < data_->shownCount()) {
        row.data_ = data_;
        row.row_ = data_->rowAt(data_->position);
    }
    return row;
}

// Must not be called on a null Row, and the index is not checked. row_ is a row of the result, so
// a filter set later on the recordset does not change what is read.
Value Recordset::Row::value(int index) const {
    return data_->at(row_, index);
}

int Recordset::indexOf(QStringView name) const {
    const int index = columnIndex(name);
    if (index < 0) {
        throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
    }
    return index;
}

Field Recordset::field(QStringView name) const {
    const int index = indexOf(name);
    // The Field keeps a pointer to the column inside data_, so it must not be used after the
    // recordset is closed or opened again, though its value is its own.
    return Field(data_->columns.at(index), value(index));
}

bool Recordset::find(QStringView criteria) {
    requireOpen();
    const Criteria parsed(criteria, data_->likeSyntax);
    // The current row is tested as well, so a search for the next hit needs a moveNext() first.
    // Before the first row, -1 is raised to 0.
    long position = std::max<long>(0, data_->position);
    for (; position < data_->shownCount(); ++position) {
        const int row = data_->rowAt(position);
        const bool hit = parsed.matches([&](const QString& name) {
            const int index = data_->index.find(name);
            if (index < 0) {
                throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
            }
            return data_->at(row, index);
        });
        if (hit) {
            data_->position = position;
            return true;
        }
    }
    data_->position = data_->shownCount();
    return false;
}

void Recordset::setFilter(QStringView criteria) {
    requireOpen();
    // The old filter is dropped before the new text is parsed, so an error from here on leaves
    // every row shown, with the position on the first.
    data_->visible.clear();
    data_->filtered = false;
    data_->position = 0;
    const Criteria parsed(criteria, data_->likeSyntax);
    if (parsed.isEmpty()) {
        return;
    }
    auto columnOf = [&](const QString& name) {
        const int index = data_->index.find(name);
        if (index < 0) {
            throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
        }
        return index;
    };
    auto test = [&](int row) {
        // Rows must be tested in ascending order, since visible keeps them in the order they are
        // added and that becomes the order shown.
        if (parsed.matches([&](const QString& name) { return data_->at(row, columnOf(name)); })) {
            data_->visible.push_back(row);
        }
    };
    // The number narrows down the candidates, and each one still has to meet the whole criteria in
    // test().
    if (const auto equality = parsed.numberEquality()) {
        // A filter run once per row of another table looks only at the rows holding its number.
        const int column = columnOf(equality->column);
        // Built from all rows, whatever filter was set before, so it serves later filters too. A
        // column holding 5, 7, 5 gives 5 the rows {0, 2} and 7 the row {1}; a filter for 5 then
        // tests two rows instead of three. Cells without a number key are left out.
        auto index = data_->numberIndex.find(column);
        if (index == data_->numberIndex.end()) {
            index = data_->numberIndex.insert(column, {});
            for (int row = 0; row < data_->rowCount(); ++row) {
                if (const auto key = Criteria::numberKey(data_->at(row, column))) {
                    (*index)[*key].push_back(row);
                }
            }
        }
        // Minus zero equals zero here, so a filter for either looks under the key 0.
        const double key = equality->value == 0 ? 0.0 : equality->value;
        if (const auto rows = index->find(key); rows != index->end()) {
            for (int row : *rows) {
                test(row);
            }
        }
    } else {
        for (int row = 0; row < data_->rowCount(); ++row) {
            test(row);
        }
    }
    // Set last: until then rowAt and shownCount ignore the partly filled list. When no row passed,
    // the list is empty and the recordset shows no rows.
    data_->filtered = true;
}

}  // namespace gv::db
