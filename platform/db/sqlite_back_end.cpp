#include "sqlite_back_end.h"

#include "catalogue.h"
#include "column_fit.h"
#include "connection_interrupt.h"
#include "db_error.h"
#include "file_lock_session.h"
#include "file_schema.h"
#include "recordset.h"
#include "row_store.h"
#include "sql_literal.h"
#include "sqlite_functions.h"
#include "table_rebuild.h"
#include "tsql_translator.h"
#include "value_codec.h"

#include "platform/values/vb.h"

#include <QDateTime>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

namespace gv::db {

namespace {

QByteArray utf8(QStringView text) {
    return text.toUtf8();
}

// The error SQLite reported for a call that answered `rc`, typed by its cause.
DbError sqliteError(int rc, QString message, QString sql) {
    const int primary = rc & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return DbError(busy ? DbError::Cause::Busy : DbError::Cause::Failure, std::move(message), std::move(sql));
}

QString declarationFor(const ColumnType& type) {
    return isTextType(type.type) ? declarationOf(type) + QStringLiteral(" COLLATE NOCASE")
                                 : declarationOf(type);
}

// The type a column without a declared type takes from a value of it (Empty from Null).
ColumnType typeOfValue(CellView::Storage storage) {
    switch (storage) {
        case CellView::Storage::Integer:
            return ColumnType{AdoType::Integer, 4, 0};
        case CellView::Storage::Float:
            return ColumnType{AdoType::Double, 8, 0};
        case CellView::Storage::Text:
            return ColumnType{AdoType::VarWChar, 4000, 0};
        default:
            return ColumnType{};
    }
}

// A query's rows kept as SQLite handed them over.
class SqliteRows final : public QueryRows {
  public:
    explicit SqliteRows(int columnCount) : store(columnCount) {}
    int rowCount() const override { return store.rowCount(); }
    Value value(int row, int column, const ColumnType& type) const override {
        return cellValue(store.cell(row, column), type);
    }
    void readCells(int row, const std::vector<int>& columns, const std::vector<ColumnType>& readAs,
                   StoredCells& out) const override {
        for (int column : columns) {
            const CellView cell = store.cell(row, column);
            switch (storedKindOf(cell, readAs[size_t(column)].type)) {
                case StoredKind::Null:
                    out.null(column);
                    break;
                case StoredKind::Text:
                    out.text(column, QUtf8StringView(cell.bytes.data, cell.bytes.length));
                    break;
                case StoredKind::Whole:
                    out.whole(column, qint32(cell.integer));
                    break;
                default:
                    if (cell.storage == CellView::Storage::Text && isDateType(readAs[size_t(column)].type)) {
                        const ColumnType& type = readAs[size_t(column)];
                        out.made(column, dates_.value(QByteArrayView(cell.bytes.data, cell.bytes.length),
                                                      [&] { return cellValue(cell, type); }));
                    } else {
                        out.other(column);
                    }
                    break;
            }
        }
    }
    RowStore store;

  private:
    mutable StoredDates dates_;
};

}  // namespace

int SqliteBackEnd::progressCheck(void* context) {
    const auto* self = static_cast<const SqliteBackEnd*>(context);
    if (self->connection_.interruption().interrupted()) {
        return 1;
    }
    return (self->deadlineMs_ > 0 && QDateTime::currentMSecsSinceEpoch() > self->deadlineMs_) ? 1 : 0;
}

int SqliteBackEnd::waitWhileBusy(void* context, int count) {
    auto* self = static_cast<SqliteBackEnd*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        self->busySince_ = now;
    }
    const auto left = std::chrono::milliseconds(self->busyTimeoutMs_) -
                      std::chrono::duration_cast<std::chrono::milliseconds>(now - self->busySince_);
    ConnectionInterrupt& interrupt = self->connection_.interruption();
    if (left.count() <= 0 || interrupt.interrupted()) {
        return 0;
    }
    // Short waits first, as SQLite's own busy wait: a lock held a moment costs a moment. The wait
    // ends at once when the connection is interrupted from another thread.
    static constexpr int kDelaysMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const std::chrono::milliseconds delay(
        kDelaysMs[std::min<std::size_t>(std::size_t(count), std::size(kDelaysMs) - 1)]);
    return interrupt.waitUnlessInterrupted(std::min(delay, left)) ? 0 : 1;
}

struct SqliteBackEnd::CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    std::shared_ptr<const ResultColumns> columns;
};

// A prepared statement borrowed from the cache; reset when released, so it holds no read
// snapshot open between uses.
struct SqliteBackEnd::Statement {
    sqlite3_stmt* stmt = nullptr;
    SqliteBackEnd* owner = nullptr;
    QString key;
    bool owned = false;  // a second concurrent use of the same text gets its own statement
    // The cache's entry it was borrowed from, which serves while the cache has let none go since
    // (removals): a query's statement is then described and given back without looking its
    // text up again.
    CachedStatement* cached = nullptr;
    quint64 removals = 0;

    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept { *this = std::move(other); }
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt, other.stmt);
        std::swap(owner, other.owner);
        std::swap(key, other.key);
        std::swap(owned, other.owned);
        std::swap(cached, other.cached);
        std::swap(removals, other.removals);
        return *this;
    }
    ~Statement() {
        if (stmt == nullptr) {
            return;
        }
        if (owned || owner == nullptr) {
            sqlite3_finalize(stmt);
            return;
        }
        owner->releaseStatement(*this);
    }
};

// A statement in use when it leaves the cache is finalised by its borrower on release.
void SqliteBackEnd::dropStatement(CachedStatement& cached) {
    if (!cached.inUse) {
        sqlite3_finalize(cached.stmt);
    }
    cached.stmt = nullptr;
}

SqliteBackEnd::SqliteBackEnd(Connection& connection, const QString& file, const Connection::Options& options)
    : connection_(connection),
      file_(file),
      readOnly_(options.readOnly),
      busyTimeoutMs_(options.busyTimeoutMs),
      dialect_(options.dialect),
      statements_(std::make_unique<LruCache<CachedStatement>>(Connection::kCachedShapes)) {
    // A connection is used by one thread: no locking inside SQLite.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (options.create && !options.readOnly) {
        // A file the suite makes is never made through a symbolic link put at its name.
        flags |= SQLITE_OPEN_CREATE | (file.isEmpty() ? 0 : SQLITE_OPEN_NOFOLLOW);
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(utf8(file).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(file, message));
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, waitWhileBusy, this);
    registerSqlFunctions(db_, options.dialect);
    sqlite3_progress_handler(db_, 10000, progressCheck, this);
    if (!options.readOnly && file != QLatin1String(":memory:")) {
        // Keep the write-ahead log file when the last connection closes: look-ups open and
        // close a connection each, and need not make and remove the file every time.
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        try {
            runNative(u"PRAGMA journal_mode=WAL");
        } catch (const DbError&) {
            close();
            throw;
        }
    }
}

SqliteBackEnd::~SqliteBackEnd() {
    close();
}

std::unique_ptr<Catalogue> SqliteBackEnd::makeCatalogue() {
    return std::make_unique<Catalogue>(db_, file_);
}

void SqliteBackEnd::close() {
    if (db_ == nullptr) {
        return;
    }
    queryRead_.reset();
    statements_->clear(dropStatement);
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!readOnly_) {
        // The last connection to the file folds the log back and truncates it: a log left
        // with frames would be replayed into a database later made anew at the same path.
        sqlite3_exec(db_, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteBackEnd::begin() {
    runNative(u"BEGIN IMMEDIATE");
}

void SqliteBackEnd::commit() {
    runNative(u"COMMIT");
}

bool SqliteBackEnd::inTransaction() const {
    return db_ != nullptr && !sqlite3_get_autocommit(db_);
}

void SqliteBackEnd::runNative(QStringView text) {
    releaseQueryRead();          // it may change the schema or write
    seenInTransaction_ = false;  // it may begin or end a transaction
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db_, utf8(text).constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw sqliteError(rc, message, text.toString());
    }
}

int SqliteBackEnd::schemaVersion() {
    if (queryRead_ != nullptr) {
        return queryReadVersion_;
    }
    const QString pragma = QStringLiteral("PRAGMA schema_version");
    Statement read = prepare(pragma, pragma);
    if (sqlite3_step(read.stmt) != SQLITE_ROW) {
        raise(pragma);
    }
    return sqlite3_column_int(read.stmt, 0);
}

bool SqliteBackEnd::schemaChangedElsewhere() {
    // A transaction holds the file's write lock from its start: once the version has been read
    // inside it, no other connection can change the schema until it ends.
    if (inTransaction()) {
        if (seenInTransaction_) {
            return false;
        }
        seenInTransaction_ = true;
    }
    const int version = schemaVersion();
    const bool changed = seenSchemaVersion_ >= 0 && version != seenSchemaVersion_;
    seenSchemaVersion_ = version;
    return changed;
}

bool SqliteBackEnd::holdQueryRead() {
    // A transaction reads under its own locks already.
    if (queryRead_ != nullptr || inTransaction()) {
        return false;
    }
    // Reading the version opens a read of the file; left at its row, the statement keeps it open
    // for the query's planning and rows, where each would otherwise take and drop the file's
    // locks again.
    const QString pragma = QStringLiteral("PRAGMA schema_version");
    auto read = std::make_unique<Statement>(prepare(pragma, pragma));
    if (sqlite3_step(read->stmt) != SQLITE_ROW) {
        raise(pragma);
    }
    queryReadVersion_ = sqlite3_column_int(read->stmt, 0);
    queryRead_ = std::move(read);
    return true;
}

void SqliteBackEnd::releaseQueryRead() {
    queryRead_.reset();
}

void SqliteBackEnd::schemaChangedHere() {
    // The other connections see the new version in the file.
    seenSchemaVersion_ = schemaVersion();
}

bool SqliteBackEnd::knownOrLookedUp(const QString& key, const std::function<bool()>& lookUp) {
    // Reading the version costs far less than searching the schema's rows by name.
    if (const int version = schemaVersion(); version != knownSchemaVersion_) {
        knownNames_.clear();
        knownSchemaVersion_ = version;
    }
    if (const auto known = knownNames_.constFind(key); known != knownNames_.cend()) {
        return *known;
    }
    const bool exists = lookUp();
    // What a transaction sees may be rolled back to the version it started from: only answers
    // of a committed schema are kept.
    if (sqlite3_get_autocommit(db_) != 0) {
        knownNames_.insert(key, exists);
    }
    return exists;
}

bool SqliteBackEnd::hasTable(QStringView name) {
    return knownOrLookedUp(foldName(name), [&] {
        Statement lookup =
            prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                   "name = ?1 COLLATE NOCASE"),
                    name.toString());
        bindValue(lookup.stmt, 1, QVariant::fromValue(name.toString()), false);
        return sqlite3_step(lookup.stmt) == SQLITE_ROW;
    });
}

bool SqliteBackEnd::hasColumn(QStringView table, QStringView column) {
    // The database's own tables, as hasTable sees them: the version read is theirs.
    return knownOrLookedUp(foldName(table) + u'\n' + foldName(column), [&] {
        Statement lookup = prepare(
            QStringLiteral("SELECT 1 FROM pragma_table_info(?1, 'main') WHERE name = ?2 COLLATE NOCASE"),
            table.toString());
        bindValue(lookup.stmt, 1, QVariant::fromValue(table.toString()), false);
        bindValue(lookup.stmt, 2, QVariant::fromValue(column.toString()), false);
        return sqlite3_step(lookup.stmt) == SQLITE_ROW;
    });
}

void SqliteBackEnd::forgetPrepared() {
    // A prepared statement reports the column types it was prepared with until it next
    // runs: after a change of tables the idle ones are prepared afresh.
    statements_->removeIf([](const CachedStatement& cached) { return !cached.inUse; }, dropStatement);
}

int SqliteBackEnd::cachedStatements() const {
    return int(statements_->size());
}

void SqliteBackEnd::raise(const QString& originalText) const {
    if (db_ == nullptr) {
        throw DbError(QStringLiteral("not open"), originalText);
    }
    throw sqliteError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)), originalText);
}

void SqliteBackEnd::startDeadline() {
    const int seconds = connection_.commandTimeout();
    deadlineMs_ = seconds > 0 ? QDateTime::currentMSecsSinceEpoch() + qint64(seconds) * 1000 : 0;
}

SqliteBackEnd::Statement SqliteBackEnd::prepare(const QString& sqliteSql, const QString& originalText) {
    return prepare(TextKey(sqliteSql), originalText);
}

SqliteBackEnd::Statement SqliteBackEnd::prepare(const TranslatedStatement& statement,
                                                const QString& originalText) {
    const std::optional<TextKey>& key = statement.sqlKey;
    // The key holds the very text (the same shared characters) only while `sql` was not changed.
    if (key && key->text().constData() == statement.sql.constData() &&
        key->text().size() == statement.sql.size()) {
        return prepare(*key, originalText);
    }
    return prepare(statement.sql, originalText);
}

SqliteBackEnd::Statement SqliteBackEnd::prepare(const TextKey& key, const QString& originalText) {
    const QString& sqliteSql = key.text();
    Statement statement;
    statement.owner = this;
    statement.key = sqliteSql;
    CachedStatement* cached = statements_->find(key);
    if (cached != nullptr && !cached->inUse) {
        statement.stmt = cached->stmt;
        cached->inUse = true;
        statement.cached = cached;
        statement.removals = statements_->removals();
        return statement;
    }
    const QByteArray bytes = utf8(sqliteSql);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, bytes.constData(), int(bytes.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raise(originalText);
    }
    if (stmt == nullptr) {
        throw DbError(QStringLiteral("The statement is empty"), originalText);
    }
    statement.stmt = stmt;
    if (cached == nullptr) {
        statement.cached = &statements_->insert(key, CachedStatement{stmt, true, {}}, dropStatement);
        statement.removals = statements_->removals();
    } else {
        statement.owned = true;
    }
    return statement;
}

SqliteBackEnd::CachedStatement* SqliteBackEnd::cachedEntry(const Statement& statement) {
    if (statement.cached != nullptr && statement.removals == statements_->removals()) {
        return statement.cached;
    }
    return statements_->peek(statement.key);
}

void SqliteBackEnd::releaseStatement(Statement& statement) {
    CachedStatement* cached = cachedEntry(statement);
    if (cached == nullptr || cached->stmt != statement.stmt) {
        sqlite3_finalize(statement.stmt);  // evicted while in use
        return;
    }
    // Its values stay bound until the next run binds every placeholder again (bind()).
    sqlite3_reset(statement.stmt);
    cached->inUse = false;
}

std::shared_ptr<const ResultColumns> SqliteBackEnd::resultColumns(const Statement& statement,
                                                                  const TranslatedStatement& query) {
    const int generation = connection_.catalogue().generation();
    CachedStatement* cached = statement.owned ? nullptr : cachedEntry(statement);
    if (cached != nullptr && cached->stmt == statement.stmt && cached->columns &&
        cached->columns->generation == generation) {
        return cached->columns;
    }
    auto columns = std::make_shared<ResultColumns>();
    columns->generation = generation;
    const int count = sqlite3_column_count(statement.stmt);
    columns->dynamic.assign(size_t(count), false);
    for (int i = 0; i < count; ++i) {
        Column column;
        column.name = QString::fromUtf8(sqlite3_column_name(statement.stmt, i));
        if (const char* declared = sqlite3_column_decltype(statement.stmt, i)) {
            column.type = columnTypeFromDeclaration(QString::fromUtf8(declared));
        }
        if (!column.type.isKnown()) {
            column.type = query.columnHints.value(foldName(column.name));
        }
        columns->dynamic[size_t(i)] = !column.type.isKnown();
        columns->anyDynamic = columns->anyDynamic || !column.type.isKnown();
        columns->index.insert(column.name, i);
        columns->columns.append(column);
    }
    if (cached != nullptr && cached->stmt == statement.stmt) {
        cached->columns = columns;
    }
    return columns;
}

void SqliteBackEnd::bind(sqlite3_stmt* stmt, const TranslatedStatement& statement,
                         const Parameters& parameters, int firstParameter, const StatementPlan& plan) {
    if (firstParameter + statement.parameterCount > parameters.size()) {
        throw DbError(QStringLiteral("The statement needs %1 parameters, %2 were given")
                          .arg(firstParameter + statement.parameterCount)
                          .arg(parameters.size()),
                      plan.text);
    }
    requireValuesFit(statement, parameters, firstParameter, plan, &fittingLiterals_);
    if (statement.parameterCount + statement.literals.size() < sqlite3_bind_parameter_count(stmt)) {
        // A placeholder bound at an earlier run and not at this one reads as Null, not as the
        // value bound then.
        sqlite3_clear_bindings(stmt);
    }
    try {
        for (int i = 0; i < statement.parameterCount; ++i) {
            bindValue(stmt, i + 1, parameters[firstParameter + i], statement.dateParameters.contains(i));
        }
        for (const TranslatedStatement::Literal& literal : statement.literals) {
            bindLiteral(stmt, literal.slot, plan.text, plan.shape.literals[size_t(literal.literal)],
                        literal.asDate);
        }
    } catch (const DbError& error) {
        throw DbError(error.description(), plan.text);
    }
}

long SqliteBackEnd::runToEnd(sqlite3_stmt* stmt, const QString& originalText) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        raise(originalText);
    }
    return sqlite3_changes(db_);
}

namespace {

// CREATE VIEW as the translation writes it: the view dropped when it is there, then made.
bool makesViewAgain(const QList<TranslatedStatement>& statements) {
    return statements.size() == 2 && statements[0].kind == TranslatedStatement::Kind::Definition &&
           statements[1].kind == TranslatedStatement::Kind::Definition &&
           statements[0].sql.startsWith(QLatin1String("DROP VIEW IF EXISTS ")) &&
           statements[1].sql.startsWith(QLatin1String("CREATE VIEW ")) && !statements[1].intoTable.isEmpty();
}

}  // namespace

bool SqliteBackEnd::holdsView(const StatementPlan& plan) {
    // SQLite keeps a view as the statement that made it, and reads its tables anew at each use:
    // the same statement makes the same view. The catalogue's views are those of the schema's
    // version the plan was checked against.
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    return makesViewAgain(statements) &&
           connection_.catalogue().viewStatement(statements[1].intoTable) == statements[1].sql;
}

std::optional<int> SqliteBackEnd::viewMadeAgainSteps(const QList<TranslatedStatement>& statements) const {
    if (!makesViewAgain(statements) || seenSchemaVersion_ < 0) {
        return std::nullopt;
    }
    const std::optional<bool> there = connection_.catalogue().knowsView(statements[1].intoTable);
    if (!there) {
        return std::nullopt;
    }
    return *there ? 2 : 1;
}

long SqliteBackEnd::execute(const StatementPlan& plan, const Parameters& parameters) {
    // A write under a read begun earlier fails when another connection wrote since.
    releaseQueryRead();
    if (holdsView(plan)) {
        return 0;
    }
    // A view made again leaves the tables as they were: when the schema's version then moved by
    // exactly this statement's own steps (each change of the schema, by any connection, adds
    // one), no other connection changed it meanwhile and the tables need not be read again.
    const std::optional<int> viewSteps = viewMadeAgainSteps(plan.translation->statements);
    const int versionBefore = seenSchemaVersion_;
    long changed = 0;
    try {
        changed = executeStatements(plan, parameters, !viewSteps);
    } catch (...) {
        if (viewSteps) {
            // Whatever it changed before it failed, the schema is read again.
            try {
                connection_.changedSchema();
            } catch (...) {
            }
        }
        throw;
    }
    if (viewSteps) {
        if (schemaVersion() == versionBefore + *viewSteps) {
            connection_.changedViews();
        } else {
            connection_.changedSchema();
        }
    }
    return changed;
}

long SqliteBackEnd::executeStatements(const StatementPlan& plan, const Parameters& parameters,
                                      bool forgetSchemaAfterEach) {
    long changed = 0;
    int firstParameter = 0;
    startDeadline();
    for (const TranslatedStatement& statement : plan.translation->statements) {
        if (statement.kind == TranslatedStatement::Kind::SelectInto) {
            changed += executeSelectInto(statement, parameters, firstParameter, plan);
        } else if (statement.kind == TranslatedStatement::Kind::AlterColumn) {
            alterColumn(connection_, statement.intoTable, statement.alteredColumn, statement.sql);
        } else {
            Statement prepared = prepare(statement, plan.text);
            bind(prepared.stmt, statement, parameters, firstParameter, plan);
            const long rows = runToEnd(prepared.stmt, plan.text);
            if (statement.kind == TranslatedStatement::Kind::Command) {
                changed += rows;
            }
        }
        if (forgetSchemaAfterEach && (statement.kind == TranslatedStatement::Kind::Definition ||
                                      statement.kind == TranslatedStatement::Kind::AlterColumn)) {
            connection_.changedSchema();
        }
        firstParameter += statement.parameterCount;
    }
    return changed;
}

long SqliteBackEnd::executeSelectInto(const TranslatedStatement& statement, const Parameters& parameters,
                                      int firstParameter, const StatementPlan& plan) {
    QStringList columns;
    {
        Statement query = prepare(statement, plan.text);
        const int count = sqlite3_column_count(query.stmt);
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(query.stmt, i));
            const char* declared = sqlite3_column_decltype(query.stmt, i);
            ColumnType type =
                declared ? columnTypeFromDeclaration(QString::fromUtf8(declared)) : ColumnType{};
            if (!type.isKnown()) {
                type = statement.columnHints.value(foldName(name));
            }
            columns.append(sql::sqliteName(name) + u' ' + declarationFor(type));
        }
    }
    const QString table = sql::sqliteName(statement.intoTable);
    connection_.executeNative(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    Statement insert = prepare(QStringLiteral("INSERT INTO %1 %2").arg(table, statement.sql), plan.text);
    bind(insert.stmt, statement, parameters, firstParameter, plan);
    return runToEnd(insert.stmt, plan.text);
}

QueryResult SqliteBackEnd::query(const StatementPlan& plan, const Parameters& parameters) {
    const QString& original = plan.text;
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    int firstParameter = 0;
    const qsizetype last = statements.size() - 1;
    if (last > 0) {
        releaseQueryRead();  // the statements before the query may write or make tables
    }
    startDeadline();
    for (qsizetype s = 0; s < last; ++s) {
        const TranslatedStatement& statement = statements[s];
        Statement prepared = prepare(statement, original);
        bind(prepared.stmt, statement, parameters, firstParameter, plan);
        runToEnd(prepared.stmt, original);
        firstParameter += statement.parameterCount;
    }
    const TranslatedStatement& query = statements[last];
    Statement prepared = prepare(query, original);
    bind(prepared.stmt, query, parameters, firstParameter, plan);
    sqlite3_stmt* stmt = prepared.stmt;

    QueryResult result;
    result.likeSyntax =
        dialect_ == sql::Dialect::Jet ? comparison::LikeSyntax::Jet : comparison::LikeSyntax::Filter;
    // Shared with the other recordsets of this statement until a column is typed by its values.
    const std::shared_ptr<const ResultColumns> described = resultColumns(prepared, query);
    result.columns = described->columns;
    result.index = described->index;
    const int count = int(described->columns.size());
    const std::vector<bool>& dynamic = described->dynamic;
    auto rows = std::make_unique<SqliteRows>(count);
    RowStore& store = rows->store;
    // Columns without a declared type take their type from their first value that is not Null.
    std::vector<int> untyped;
    if (described->anyDynamic) {
        for (int i = 0; i < count; ++i) {
            if (dynamic[size_t(i)] && described->columns.at(i).type.type == AdoType::Empty) {
                untyped.push_back(i);
            }
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        store.append(stmt);
        for (auto it = untyped.begin(); it != untyped.end();) {
            const ColumnType type = typeOfValue(store.cell(store.rowCount() - 1, *it).storage);
            if (type.type == AdoType::Empty) {
                ++it;
            } else {
                result.columns[*it].type = type;
                it = untyped.erase(it);
            }
        }
    }
    if (rc != SQLITE_DONE) {
        raise(original);
    }
    result.readAs.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        result.readAs.push_back(dynamic[size_t(i)] ? ColumnType{} : result.columns.at(i).type);
    }
    result.rows = std::move(rows);
    return result;
}

double SqliteBackEnd::takeNextNumber(Connection& connection, const QString& table, const QString& keyColumn) {
    // The caller's transaction holds the file's write lock: no other writer reads between the
    // look and the record.
    Recordset rs;
    rs.open(QStringLiteral("SELECT (SELECT MAX(LastNo) FROM QVNumbering WHERE TableName = ?), "
                           "(SELECT MAX(%1) FROM %2)")
                .arg(sql::bracketName(keyColumn), sql::bracketName(table)),
            connection, {table});
    const double last = vb::isNull(rs.value(0)) ? 0 : vb::cdbl(rs.value(0));
    const double held = vb::isNull(rs.value(1)) ? 0 : vb::cdbl(rs.value(1));
    const double next = std::floor(std::max(last, held)) + 1;
    connection.execute(
        u"INSERT INTO QVNumbering (TableName, LastNo) VALUES (?, ?) "
        u"ON CONFLICT (TableName) DO UPDATE SET LastNo = excluded.LastNo",
        {table, next});
    return next;
}

void SqliteBackEnd::lockSerial(Connection&, const QString&) {
    // A file's writers are one after the other already.
}

QString SqliteBackEnd::holdRowsClause() const {
    return {};  // the transaction holds the whole file
}

QString SqliteBackEnd::lockSessionToken(Connection& connection) {
    return file_lock_session::token(connection.path());
}

bool SqliteBackEnd::lockSessionEnded(Connection& connection, const QString& token) {
    return file_lock_session::hasEnded(connection.path(), token);
}

void SqliteBackEnd::noteSessionLock(Connection&, const QString&, double, bool) {
    // A file's session is never made anew while the program runs: nothing to look at again.
}

int SqliteBackEnd::declaredVersion(Connection& connection) {
    return file_schema::version(connection);
}

void SqliteBackEnd::recordDeclaredVersion(Connection& connection, int version) {
    file_schema::recordVersion(connection, version);
}

void SqliteBackEnd::createDeclaredTables(Connection& connection, const QList<DeclaredTable>& tables) {
    file_schema::create(connection, tables);
}

QList<DeclaredColumn> SqliteBackEnd::upgradeDeclaredTables(Connection& connection,
                                                           const QList<DeclaredTable>& tables) {
    return file_schema::upgrade(connection, tables);
}

}  // namespace gv::db
