#include "recordset.h"

#include "criteria.h"
#include "db_error.h"
#include "statement_cache.h"
#include "tsql_translator.h"
#include "value_codec.h"

#include <sqlite3.h>

#include <vector>

namespace gv::db {

namespace {

// Rows are read into blocks; the blocks of closed recordsets are kept for the next ones on
// this thread, so reading a large result again touches no fresh memory.
struct Block {
    static constexpr size_t kRows = 64;
    std::vector<RawCell> cells;
    CellTexts text;

    size_t bytes() const { return cells.capacity() * sizeof(RawCell) + text.bytes.capacity(); }
};

constexpr size_t kSpareBytes = 16 * 1024 * 1024;

struct SpareBlocks {
    std::vector<std::unique_ptr<Block>> blocks;
    size_t bytes = 0;
};

SpareBlocks& spareBlocks() {
    thread_local SpareBlocks spare;
    return spare;
}

std::unique_ptr<Block> takeBlock(size_t cells) {
    SpareBlocks& spare = spareBlocks();
    std::unique_ptr<Block> block;
    if (!spare.blocks.empty()) {
        block = std::move(spare.blocks.back());
        spare.blocks.pop_back();
        spare.bytes -= block->bytes();
    } else {
        block = std::make_unique<Block>();
    }
    block->cells.reserve(cells);
    return block;
}

void giveBack(std::unique_ptr<Block> block) {
    SpareBlocks& spare = spareBlocks();
    block->cells.clear();
    block->text.clear();
    if (spare.bytes + block->bytes() <= kSpareBytes) {
        spare.bytes += block->bytes();
        spare.blocks.push_back(std::move(block));
    }
}

}  // namespace

struct Recordset::Data {
    QString text;
    QList<Column> columns;
    NameIndex index;
    std::vector<std::unique_ptr<Block>> blocks;  // Block::kRows rows each
    int rowCount = 0;
    std::vector<bool> dynamic;  // columns read as SQLite holds them (no declared type)

    Value at(size_t row, int column) const {
        const Block& block = *blocks[row / Block::kRows];
        const RawCell& cell = block.cells[(row % Block::kRows) * size_t(columns.size()) + size_t(column)];
        return cellValue(cell, block.text, dynamic[size_t(column)] ? ColumnType{} : columns[column].type);
    }

    ~Data() {
        for (auto& block : blocks) {
            giveBack(std::move(block));
        }
    }
    comparison::LikeSyntax likeSyntax = comparison::LikeSyntax::Filter;  // of Find and Filter
    std::vector<int> visible;                                            // rows shown under a filter
    bool filtered = false;
    long position = 0;  // index among the shown rows; -1 before the first, count after the last

    int shownCount() const { return filtered ? int(visible.size()) : rowCount; }
    int rowAt(long shown) const { return filtered ? visible[size_t(shown)] : int(shown); }
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::open(QStringView text, Connection& connection, const Parameters& parameters) {
    close();
    const StatementPlan plan = connection.plan(text.toString());
    const QString& original = plan.text;
    const Translation* translation = plan.translation.get();
    if (translation->statements.isEmpty() ||
        translation->statements.last().kind != TranslatedStatement::Kind::Query) {
        throw DbError(QStringLiteral("The statement answers no rows"), original);
    }
    int firstParameter = 0;
    const qsizetype last = translation->statements.size() - 1;
    connection.startDeadline();
    for (qsizetype s = 0; s < last; ++s) {
        const TranslatedStatement& statement = translation->statements[s];
        Connection::Statement prepared = connection.prepare(statement.sql, original);
        connection.bind(prepared.stmt, statement, parameters, firstParameter, plan);
        connection.runToEnd(prepared.stmt, original);
        firstParameter += statement.parameterCount;
    }
    const TranslatedStatement& query = translation->statements[last];
    Connection::Statement prepared = connection.prepare(query.sql, original);
    connection.bind(prepared.stmt, query, parameters, firstParameter, plan);
    sqlite3_stmt* stmt = prepared.stmt;

    auto data = std::make_unique<Data>();
    data->text = original;
    data->likeSyntax = connection.dialect() == sql::Dialect::Jet ? comparison::LikeSyntax::Jet
                                                                 : comparison::LikeSyntax::Filter;
    // Shared with the other recordsets of this statement until a column is typed by its values.
    const std::shared_ptr<const ResultColumns> described = connection.resultColumns(prepared, query);
    data->columns = described->columns;
    data->index = described->index;
    data->dynamic = described->dynamic;
    const int count = int(described->columns.size());
    const std::vector<bool>& dynamic = described->dynamic;
    const bool anyDynamic = described->anyDynamic;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (size_t(data->rowCount) % Block::kRows == 0) {
            data->blocks.push_back(takeBlock(Block::kRows * size_t(count)));
        }
        Block& block = *data->blocks.back();
        for (int i = 0; i < count; ++i) {
            const RawCell cell = takeCell(stmt, i, block.text);
            if (anyDynamic && dynamic[size_t(i)] && data->columns[i].type.type == AdoType::Empty) {
                // A column without a declared type takes its type from its first value.
                switch (cell.storage) {
                    case RawCell::Storage::Integer:
                        data->columns[i].type = ColumnType{AdoType::Integer, 4, 0};
                        break;
                    case RawCell::Storage::Float:
                        data->columns[i].type = ColumnType{AdoType::Double, 8, 0};
                        break;
                    case RawCell::Storage::Text:
                        data->columns[i].type = ColumnType{AdoType::VarWChar, 4000, 0};
                        break;
                    default:
                        break;
                }
            }
            block.cells.push_back(cell);
        }
        ++data->rowCount;
    }
    if (rc != SQLITE_DONE) {
        connection.raise(original);
    }
    data_ = std::move(data);
    open_ = true;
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
    data_->position = std::max(0, data_->shownCount() - 1);
}

void Recordset::moveNext() {
    requireOpen();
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

int Recordset::columnIndex(QStringView name) const {
    requireOpen();
    const int found = data_->index.find(name);
    if (found >= 0) {
        lastIndex_ = found;
    }
    return found;
}

int Recordset::rowIndex() const {
    return data_->rowAt(data_->position);
}

Value Recordset::value(int index) const {
    if (!open_ || data_->position < 0 || data_->position >= data_->shownCount()) {
        requireRow();  // raises the error that fits
    }
    if (index < 0 || index >= data_->columns.size()) {
        column(index);  // raises
    }
    return data_->at(size_t(rowIndex()), index);
}

int Recordset::indexOf(QStringView name) const {
    const int index = columnIndex(name);
    if (index < 0) {
        throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
    }
    return index;
}

Field Recordset::field(QStringView name) const {
    const int index = columnIndex(name);
    if (index < 0) {
        throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
    }
    return Field(data_->columns.at(index), value(index));
}

bool Recordset::find(QStringView criteria) {
    requireOpen();
    const Criteria parsed(criteria, data_->likeSyntax);
    long position = std::max<long>(0, data_->position);
    for (; position < data_->shownCount(); ++position) {
        const size_t row = size_t(data_->rowAt(position));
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
    data_->visible.clear();
    data_->filtered = false;
    data_->position = 0;
    const Criteria parsed(criteria, data_->likeSyntax);
    if (parsed.isEmpty()) {
        return;
    }
    for (int row = 0; row < data_->rowCount; ++row) {
        const bool hit = parsed.matches([&](const QString& name) {
            const int index = data_->index.find(name);
            if (index < 0) {
                throw DbError(QStringLiteral("The recordset has no field named %1").arg(name), data_->text);
            }
            return data_->at(size_t(row), index);
        });
        if (hit) {
            data_->visible.push_back(row);
        }
    }
    data_->filtered = true;
}

}  // namespace gv::db
