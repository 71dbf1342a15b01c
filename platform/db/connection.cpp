#include "connection.h"

#include "catalogue.h"
#include "column_fit.h"
#include "db_error.h"
#include "result_columns.h"
#include "server_session.h"
#include "sqlite_functions.h"
#include "statement_cache.h"
#include "table_rebuild.h"
#include "tsql_translator.h"
#include "value_codec.h"

#include <QDateTime>

#include <sqlite3.h>

namespace gv::db {

namespace {

QByteArray utf8(QStringView text) {
    return text.toUtf8();
}

int progressCheck(void* context) {
    const auto* deadline = static_cast<const qint64*>(context);
    return (*deadline > 0 && QDateTime::currentMSecsSinceEpoch() > *deadline) ? 1 : 0;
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

// The positions of the parameters bound to numbers (not texts, dates or Booleans).
QList<int> numberParameters(const Parameters& parameters) {
    QList<int> numbers;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QMetaType type = parameters[i].metaType();
        switch (type.id()) {
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::UChar:
            case QMetaType::SChar:
            case QMetaType::Float:
            case QMetaType::Double:
                numbers.append(int(i));
                break;
            default:
                if (type == QMetaType::fromType<Currency>()) {
                    numbers.append(int(i));
                }
        }
    }
    return numbers;
}

}  // namespace

struct Connection::Caches {
    struct CachedTranslation {
        std::shared_ptr<const Translation> translation;
        int generation = 0;
    };
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        std::shared_ptr<const ResultColumns> columns;
    };
    LruCache<CachedTranslation> translations{kCachedShapes};
    // Shapes whose translation read a lifted literal's value: their texts are kept whole.
    LruCache<bool> exactShapes{kCachedShapes};
    LruCache<CachedStatement> statements{kCachedShapes};

    static void dropTranslation(CachedTranslation&) {}
    static void dropMarker(bool&) {}
    // A statement in use when it leaves the cache is finalised by its borrower on release.
    static void dropStatement(CachedStatement& cached) {
        if (!cached.inUse) {
            sqlite3_finalize(cached.stmt);
        }
        cached.stmt = nullptr;
    }
};

Connection::Statement& Connection::Statement::operator=(Statement&& other) noexcept {
    std::swap(stmt, other.stmt);
    std::swap(owner, other.owner);
    std::swap(key, other.key);
    std::swap(owned, other.owned);
    return *this;
}

Connection::Statement::~Statement() {
    if (stmt == nullptr) {
        return;
    }
    if (owned || owner == nullptr) {
        sqlite3_finalize(stmt);
        return;
    }
    owner->releaseStatement(*this);
}

void Connection::releaseStatement(Statement& statement) {
    Caches::CachedStatement* cached = caches_ ? caches_->statements.peek(statement.key) : nullptr;
    if (cached == nullptr || cached->stmt != statement.stmt) {
        sqlite3_finalize(statement.stmt);  // evicted while in use
        return;
    }
    sqlite3_reset(statement.stmt);
    sqlite3_clear_bindings(statement.stmt);
    cached->inUse = false;
}

Connection::Connection() : caches_(std::make_unique<Caches>()) {}

Connection::~Connection() {
    close();
}

int Connection::cachedTranslations() const {
    return int(caches_->translations.size());
}

int Connection::cachedStatements() const {
    return int(caches_->statements.size());
}

void Connection::open(const QString& path, const Options& options) {
    close();
    // A connection is used by one thread: no locking inside SQLite.
    int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (options.create && !options.readOnly) {
        flags |= SQLITE_OPEN_CREATE;
    }
    const QString file = path.isEmpty() ? QStringLiteral(":memory:") : path;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(utf8(file).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(file, message));
    }
    db_ = db;
    path_ = file;
    options_ = options;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    registerSqlFunctions(db_, options.dialect);
    sqlite3_progress_handler(db_, 10000, progressCheck, &deadlineMs_);
    catalogue_ = std::make_unique<Catalogue>(db_, file);
    if (!options.readOnly && file != QLatin1String(":memory:")) {
        // Keep the write-ahead log file when the last connection closes: look-ups open and
        // close a connection each, and need not make and remove the file every time.
        int persist = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        try {
            executeNative(u"PRAGMA journal_mode=WAL");
        } catch (const DbError&) {
            close();
            throw;
        }
    }
}

void Connection::close() {
    if (server_ != nullptr) {
        caches_->translations.clear(Caches::dropTranslation);
        caches_->exactShapes.clear(Caches::dropMarker);
        catalogue_.reset();
        // Kept for the next connection to the same database (a look-up connects and closes
        // each time); what it left open is rolled back.
        ServerSession::giveBack(path_, std::move(server_));
        return;
    }
    if (db_ == nullptr) {
        return;
    }
    caches_->statements.clear(Caches::dropStatement);
    caches_->translations.clear(Caches::dropTranslation);
    caches_->exactShapes.clear(Caches::dropMarker);
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (!options_.readOnly) {
        // The last connection to the file folds the log back and truncates it: a log left
        // with frames would be replayed into a database later made anew at the same path.
        sqlite3_exec(db_, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    catalogue_.reset();
}

void Connection::requireOpen(const QString& originalText) const {
    if (!isOpen()) {
        throw DbError(QStringLiteral("The connection is not open"), originalText);
    }
}

void Connection::raise(const QString& originalText) const {
    if (db_ == nullptr) {
        throw DbError(QStringLiteral("not open"), originalText);
    }
    throw sqliteError(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)), originalText);
}

const Catalogue& Connection::catalogue() const {
    requireOpen({});
    return *catalogue_;
}

bool Connection::hasTable(QStringView name) {
    if (server_ != nullptr) {
        const QString sql = QStringLiteral(
            "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relkind IN ('r', 'v', 'p') AND n.nspname = current_schema() AND lower(c.relname) = "
            "lower($1)");
        return ServerSession::rowCount(server_->run(sql, {name.toUtf8()}, sql)) > 0;
    }
    Statement lookup =
        prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                               "name = ?1 COLLATE NOCASE"),
                name.toString());
    bindValue(lookup.stmt, 1, QVariant::fromValue(name.toString()), false);
    return sqlite3_step(lookup.stmt) == SQLITE_ROW;
}

bool Connection::hasColumn(QStringView table, QStringView column) {
    if (server_ != nullptr) {
        const QString sql = QStringLiteral(
            "SELECT 1 FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
            "AND lower(c.relname) = lower($1) AND lower(a.attname) = lower($2) AND a.attnum > 0 AND NOT "
            "a.attisdropped");
        return ServerSession::rowCount(server_->run(sql, {table.toUtf8(), column.toUtf8()}, sql)) > 0;
    }
    Statement lookup =
        prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                table.toString());
    bindValue(lookup.stmt, 1, QVariant::fromValue(table.toString()), false);
    bindValue(lookup.stmt, 2, QVariant::fromValue(column.toString()), false);
    return sqlite3_step(lookup.stmt) == SQLITE_ROW;
}

void Connection::startDeadline() {
    deadlineMs_ =
        commandTimeout_ > 0 ? QDateTime::currentMSecsSinceEpoch() + qint64(commandTimeout_) * 1000 : 0;
}

void Connection::beginTrans() {
    requireOpen(QStringLiteral("BEGIN"));
    if (inTransaction()) {
        throw DbError(QStringLiteral("A transaction is already open on this connection"));
    }
    if (server_ != nullptr) {
        // Bounds the wait for the answer too: a link that brings none fails the statement.
        server_->setStatementTimeout(commandTimeout_);
    }
    executeNative(server_ ? u"BEGIN" : u"BEGIN IMMEDIATE");
}

void Connection::commitTrans() {
    requireOpen(QStringLiteral("COMMIT"));
    if (!inTransaction()) {
        throw DbError(QStringLiteral("No transaction is open on this connection"));
    }
    if (probe_) {
        probe_(QStringLiteral("COMMIT"));
    }
    if (server_ != nullptr && server_->inFailedTransaction()) {
        // The server would answer COMMIT by rolling back: say so instead of reporting success.
        rollbackTrans();
        throw DbError(QStringLiteral("The transaction was rolled back: one of its statements failed"),
                      QStringLiteral("COMMIT"));
    }
    executeNative(u"COMMIT");
}

void Connection::rollbackTrans() {
    if (inTransaction()) {
        executeNative(u"ROLLBACK");
        forgetSchema();  // the transaction may have changed tables
    }
}

void Connection::forgetSchema() {
    catalogue_->invalidate();
    if (server_ != nullptr) {
        server_->forgetPrepared();
        return;
    }
    // A prepared statement reports the column types it was prepared with until it next
    // runs: after a change of tables the idle ones are prepared afresh.
    caches_->statements.removeIf([](const Caches::CachedStatement& cached) { return !cached.inUse; },
                                 Caches::dropStatement);
}

bool Connection::inTransaction() const {
    if (server_ != nullptr) {
        return server_->inTransaction();
    }
    return db_ != nullptr && !sqlite3_get_autocommit(db_);
}

void Connection::executeNative(QStringView sqliteText) {
    requireOpen(sqliteText.toString());
    char* error = nullptr;
    if (server_ != nullptr) {
        server_->runNative(sqliteText);
    } else if (const int rc = sqlite3_exec(db_, utf8(sqliteText).constData(), nullptr, nullptr, &error);
               rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw sqliteError(rc, message, sqliteText.toString());
    }
    const QString head = sqliteText.trimmed().left(6).toString().toUpper();
    if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
        head.startsWith(QLatin1String("ALTER"))) {
        forgetSchema();
    }
}

StatementPlan Connection::plan(const QString& text, const Parameters& parameters) {
    requireOpen(text);
    StatementPlan plan{
        text, options_.shareShapes ? shapeOf(text, options_.dialect) : StatementShape{text, {}}, {}};
    if (!plan.shape.literals.empty() && caches_->exactShapes.find(plan.shape.key) != nullptr) {
        plan.shape.key = text;  // this shape's translation depends on its literals
    }
    // A parameter bound to a number translates otherwise than one bound to a text: the
    // translation is kept per set of number parameters.
    const QList<int> numbers = numberParameters(parameters);
    QString numbersKey;
    for (const int position : numbers) {
        numbersKey += u'\x1f' + QString::number(position);
    }
    if (const Caches::CachedTranslation* cached = caches_->translations.find(plan.shape.key + numbersKey);
        cached != nullptr && cached->generation == catalogue_->generation()) {
        plan.translation = cached->translation;
        return plan;
    }
    ++translationCount_;
    auto translateText = [&] {
        return std::make_shared<Translation>(
            db::translate(text, *catalogue_, options_.dialect, plan.shape.literals, numbers,
                          server_ ? sql::Target::Server : sql::Target::Sqlite));
    };
    auto translated = translateText();
    if (!translated->unknownTables.isEmpty()) {
        // Another workstation may have made the table since the catalogue was read.
        catalogue_->invalidate();
        translated = translateText();
    }
    if (!translated->servesShape && plan.shape.key != text) {
        caches_->exactShapes.insert(plan.shape.key, true, Caches::dropMarker);
        plan.shape.key = text;
    }
    caches_->translations.insert(plan.shape.key + numbersKey,
                                 Caches::CachedTranslation{translated, catalogue_->generation()},
                                 Caches::dropTranslation);
    plan.translation = std::move(translated);
    return plan;
}

Connection::Statement Connection::prepare(const QString& sqliteSql, const QString& originalText) {
    requireOpen(originalText);
    Statement statement;
    statement.owner = this;
    statement.key = sqliteSql;
    Caches::CachedStatement* cached = caches_->statements.find(sqliteSql);
    if (cached != nullptr && !cached->inUse) {
        statement.stmt = cached->stmt;
        cached->inUse = true;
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
        caches_->statements.insert(sqliteSql, Caches::CachedStatement{stmt, true, {}}, Caches::dropStatement);
    } else {
        statement.owned = true;
    }
    return statement;
}

std::shared_ptr<const ResultColumns> Connection::resultColumns(const Statement& statement,
                                                               const TranslatedStatement& query) {
    Caches::CachedStatement* cached = statement.owned ? nullptr : caches_->statements.peek(statement.key);
    if (cached != nullptr && cached->stmt == statement.stmt && cached->columns &&
        cached->columns->generation == catalogue_->generation()) {
        return cached->columns;
    }
    auto columns = std::make_shared<ResultColumns>();
    columns->generation = catalogue_->generation();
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

void Connection::bind(sqlite3_stmt* stmt, const TranslatedStatement& statement, const Parameters& parameters,
                      int firstParameter, const StatementPlan& plan) {
    if (firstParameter + statement.parameterCount > parameters.size()) {
        throw DbError(QStringLiteral("The statement needs %1 parameters, %2 were given")
                          .arg(firstParameter + statement.parameterCount)
                          .arg(parameters.size()),
                      plan.text);
    }
    requireValuesFit(statement, parameters, firstParameter, plan);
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

long Connection::runToEnd(sqlite3_stmt* stmt, const QString& originalText) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        raise(originalText);
    }
    return sqlite3_changes(db_);
}

long Connection::execute(QStringView text, const Parameters& parameters) {
    if (probe_) {
        probe_(text.toString());
    }
    const StatementPlan plan = this->plan(text.toString(), parameters);
    if (server_ != nullptr) {
        return executeOnServer(plan, parameters);
    }
    long changed = 0;
    int firstParameter = 0;
    startDeadline();
    for (const TranslatedStatement& statement : plan.translation->statements) {
        if (statement.kind == TranslatedStatement::Kind::SelectInto) {
            changed += executeSelectInto(statement, parameters, firstParameter, plan);
        } else if (statement.kind == TranslatedStatement::Kind::AlterColumn) {
            alterColumn(*this, statement.intoTable, statement.alteredColumn, statement.sql);
        } else {
            Statement prepared = prepare(statement.sql, plan.text);
            bind(prepared.stmt, statement, parameters, firstParameter, plan);
            const long rows = runToEnd(prepared.stmt, plan.text);
            if (statement.kind == TranslatedStatement::Kind::Command) {
                changed += rows;
            }
        }
        if (statement.kind == TranslatedStatement::Kind::Definition ||
            statement.kind == TranslatedStatement::Kind::AlterColumn) {
            forgetSchema();
        }
        firstParameter += statement.parameterCount;
    }
    return changed;
}

long Connection::executeSelectInto(const TranslatedStatement& statement, const Parameters& parameters,
                                   int firstParameter, const StatementPlan& plan) {
    QStringList columns;
    {
        Statement query = prepare(statement.sql, plan.text);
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
    executeNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    Statement insert = prepare(QStringLiteral("INSERT INTO %1 %2").arg(table, statement.sql), plan.text);
    bind(insert.stmt, statement, parameters, firstParameter, plan);
    return runToEnd(insert.stmt, plan.text);
}

ScopedTransaction::ScopedTransaction(Connection& connection)
    : connection_(connection), nested_(connection.inTransaction()) {
    if (nested_) {
        // Savepoints of one name nest: a rollback reaches the most recent one.
        connection_.executeNative(u"SAVEPOINT gv_scope");
    } else {
        connection_.beginTrans();
    }
}

ScopedTransaction::~ScopedTransaction() {
    if (done_ || !connection_.inTransaction()) {
        return;  // committed, or the caller already rolled the whole transaction back
    }
    try {
        if (nested_) {
            connection_.executeNative(u"ROLLBACK TO gv_scope; RELEASE gv_scope");
            connection_.forgetSchema();  // the work may have changed tables
        } else {
            connection_.rollbackTrans();
        }
    } catch (...) {
        // A destructor must not throw; closing the connection rolls back what remains.
    }
}

void ScopedTransaction::commit() {
    if (done_) {
        throw DbError(QStringLiteral("The transaction is committed already"));
    }
    if (nested_) {
        connection_.executeNative(u"RELEASE gv_scope");
    } else {
        connection_.commitTrans();
    }
    done_ = true;
}

}  // namespace gv::db
