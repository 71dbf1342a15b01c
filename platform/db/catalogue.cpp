#include "catalogue.h"

#include "db_error.h"
#include "server_session.h"
#include "sql_lexer.h"
#include "tsql_translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace gv::db {

namespace {

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

enum class Family { Text, Number, Date, Other };

Family familyOf(AdoType type) {
    if (isTextType(type)) {
        return Family::Text;
    }
    if (isDateType(type)) {
        return Family::Date;
    }
    if (isNumericType(type)) {
        return Family::Number;
    }
    return Family::Other;
}

}  // namespace

const CatalogueColumn* CatalogueTable::column(QStringView columnName) const {
    const int position = index.find(columnName);
    return position < 0 ? nullptr : &columns[position];
}

Catalogue::Catalogue(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

Catalogue::Catalogue(ServerSession* server) : db_(nullptr), server_(server) {}

Catalogue::~Catalogue() = default;

QString Catalogue::ownSchema() const {
    return server_ != nullptr ? server_->workSchema() : QString();
}

void Catalogue::invalidate() {
    // The tables read stay for the next look-up, which reuses them while their definitions
    // are unchanged; views and names found absent are asked for again.
    loaded_ = false;
    tables_.clear();
    views_.reset();
    ++generation_;
}

void Catalogue::tablesChanged() {
    invalidate();
    if (server_ != nullptr) {
        server_->noteTablesChanged();
        forgetServerTables(server_->connectionText());
    }
}

void Catalogue::refresh() {
    invalidate();
    refreshing_ = true;
}

void Catalogue::viewsChanged() {
    if (!loaded_ || db_ == nullptr) {
        invalidate();
        return;
    }
    // As invalidate() and a reading that finds the tables' definitions unchanged leave it,
    // without reading them.
    tables_ = readTables_;
    views_.reset();
    ++generation_;
}

std::optional<bool> Catalogue::knowsView(QStringView name) const {
    if (db_ == nullptr || !views_) {
        return std::nullopt;
    }
    return views_->contains(foldName(name));
}

QString Catalogue::viewStatement(QStringView name) const {
    return db_ != nullptr ? viewRow(name).definition : QString();
}

std::shared_ptr<CatalogueTable> Catalogue::readTable(QStringView name, bool isView) const {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT name, type, \"notnull\" FROM pragma_table_info(?1)";
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    auto table = std::make_shared<CatalogueTable>();
    table->name = name.toString();
    table->isView = isView;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        CatalogueColumn column{columnText(stmt, 0), columnText(stmt, 1), {}};
        column.type = columnTypeFromDeclaration(column.declared);
        column.notNull = sqlite3_column_int(stmt, 2) != 0;
        table->index.insert(column.name, int(table->columns.size()));
        table->columns.append(column);
    }
    sqlite3_finalize(stmt);
    if (table->columns.isEmpty()) {
        return nullptr;  // a view over a missing table, or no such object
    }
    return table;
}

namespace {

// The tables read from a database file, shared by its connections while the file's tables
// stay the same: a look-up that opens its own connection need not read them again.
struct SharedTables {
    QByteArray definitions;
    QHash<QString, std::shared_ptr<CatalogueTable>> tables;
    QHash<QString, QList<ColumnType>> columnsByName;
    QHash<QString, TypedView> views;  // typed over these tables
};

std::mutex sharedMutex;
QHash<QString, SharedTables>& sharedTables() {
    static QHash<QString, SharedTables> shared;
    return shared;
}

// The names and statements of the database's tables: their columns and declared types
// follow from these alone, so what was read of the tables holds while these stay the same,
// whatever views come and go (each view made changes the schema's version). Null when the
// schema cannot be read.
std::optional<QByteArray> tableDefinitionsOf(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name";
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    QByteArray definitions;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int column = 0; column < 2; ++column) {
            definitions.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                               sqlite3_column_bytes(stmt, column));
            definitions.append('\0');
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return definitions;
}

}  // namespace

namespace {

// The declaration a server type stands for, for a column that carries none in its comment.
QString declarationOfServerType(const QString& type) {
    static const QList<QPair<QString, QString>> prefixes = {
        {QStringLiteral("integer"), QStringLiteral("INT")},
        {QStringLiteral("smallint"), QStringLiteral("SMALLINT")},
        {QStringLiteral("bigint"), QStringLiteral("BIGINT")},
        {QStringLiteral("double precision"), QStringLiteral("FLOAT")},
        {QStringLiteral("real"), QStringLiteral("REAL")},
        {QStringLiteral("numeric(19,4)"), QStringLiteral("MONEY")},
        {QStringLiteral("boolean"), QStringLiteral("BIT")},
        {QStringLiteral("timestamp"), QStringLiteral("DATETIME")},
        {QStringLiteral("date"), QStringLiteral("DATE")},
        {QStringLiteral("text"), QStringLiteral("NTEXT")},
        {QStringLiteral("bpchar"), QStringLiteral("NTEXT")},
    };
    for (const auto& [prefix, declaration] : prefixes) {
        if (type.startsWith(prefix)) {
            return declaration;
        }
    }
    if (type.startsWith(QLatin1String("numeric"))) {
        return type.mid(7).isEmpty() ? QStringLiteral("DECIMAL(19,4)")
                                     : QStringLiteral("DECIMAL") + type.mid(7);
    }
    if (type.startsWith(QLatin1String("character varying"))) {
        return QStringLiteral("NVARCHAR") + type.mid(17);
    }
    if (type.startsWith(QLatin1String("character"))) {
        return QStringLiteral("NCHAR") + type.mid(9);
    }
    return type;
}

}  // namespace

namespace {

// The relations of the suite's schema and the workstation's own that `which` chooses, with their
// columns in order, each with its comment, the suite's last (a name in both is the suite's). The
// columns and comments are looked up by index for each relation: a join would read every column
// and comment of the server's own catalogue tables too, and OFFSET 0 keeps the planner from
// making the look-up such a join.
QString serverRelationsSql(QLatin1String which) {
    return QStringLiteral(
               "SELECT c.relname, (SELECT d.description FROM pg_catalog.pg_description d WHERE d.objoid = "
               "c.oid AND d.classoid = 'pg_catalog.pg_class'::regclass AND d.objsubid = 0), a.attname, "
               "(SELECT d.description FROM pg_catalog.pg_description d WHERE d.objoid = c.oid AND "
               "d.classoid = 'pg_catalog.pg_class'::regclass AND d.objsubid = a.attnum), "
               "pg_catalog.format_type(a.atttypid, a.atttypmod), c.relkind, n.nspname = $2 AND n.nspname <> "
               "$1, a.attnotnull FROM pg_catalog.pg_namespace n JOIN pg_catalog.pg_class c ON c.relnamespace "
               "= "
               "n.oid CROSS JOIN LATERAL (SELECT a.attname, a.atttypid, a.atttypmod, a.attnum, a.attnotnull "
               "FROM "
               "pg_catalog.pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
               "OFFSET 0) a WHERE n.nspname IN ($1, $2) AND (%1) ORDER BY n.nspname = $1, c.oid, a.attnum")
        .arg(which);
}

// What the suite's tables on a server are read again for: the server's start and the schema's
// version as its owner recorded it (the row's own version too, rewritten by every upgrade, which
// changes the tables in the same transaction). Null when the schema records none: its tables are
// then read at each reading (""). Looked up so that it cannot fail, inside a transaction too.
const QString kSuiteStateSql = QStringLiteral(
    "SELECT coalesce(pg_catalog.pg_postmaster_start_time()::text || ' ' || CASE WHEN "
    "pg_catalog.has_table_privilege(pg_catalog.to_regclass(pg_catalog.format('%I.gv_schema_version', "
    "$1::text)), 'SELECT') THEN pg_catalog.to_regclass(pg_catalog.format('%I.gv_schema_version', "
    "$1::text))::oid::text || pg_catalog.query_to_xml(pg_catalog.format('SELECT xmin, version FROM "
    "%I.gv_schema_version', $1::text), false, false, '')::text END, '')");

std::mutex serverTablesMutex;

}  // namespace

struct ServerSuiteTables {
    QString state;
    QHash<QString, std::shared_ptr<CatalogueTable>> tables;
    QHash<QString, QList<ColumnType>> columnsByName;
};

namespace {

// The suite's tables read by the connections of this process, by connection text, suite schema
// and workstation schema: every new connection (a look-up opens its own) would otherwise read
// some 2,500 columns again, the server's work as much as its own.
QHash<QString, ServerSuiteTables>& sharedServerTables() {
    static QHash<QString, ServerSuiteTables> shared;
    return shared;
}

// The tables and views of a server's catalogue rows, in the rows' order.
QList<std::shared_ptr<CatalogueTable>> serverRelations(const ServerResult& result) {
    QList<std::shared_ptr<CatalogueTable>> relations;
    std::shared_ptr<CatalogueTable> current;
    QString currentRelation;
    for (int row = 0; row < ServerSession::rowCount(result); ++row) {
        const QString relation = ServerSession::text(result, row, 0);
        if (!current || relation != currentRelation) {
            currentRelation = relation;
            current = std::make_shared<CatalogueTable>();
            const QString spelled = ServerSession::text(result, row, 1);
            current->name = spelled.isEmpty() ? relation : spelled;
            current->isView = ServerSession::text(result, row, 5) == QLatin1String("v");
            current->own = ServerSession::text(result, row, 6) == QLatin1String("t");
            relations.append(current);
        }
        CatalogueColumn column;
        const QString comment = ServerSession::text(result, row, 3);
        const QList<sql::Token> tokens = sql::tokenize(comment);
        if (!tokens.isEmpty() && tokens.front().isName()) {
            column.name = sql::unquotedName(tokens.front());
            column.declared = comment.mid(tokens.front().text.size()).trimmed();
        } else {
            column.name = ServerSession::text(result, row, 2);
            column.declared = declarationOfServerType(ServerSession::text(result, row, 4));
        }
        column.type = columnTypeFromDeclaration(column.declared);
        column.notNull = ServerSession::text(result, row, 7) == QLatin1String("t");
        current->index.insert(column.name, int(current->columns.size()));
        current->columns.append(column);
    }
    return relations;
}

void appendColumnTypes(QHash<QString, QList<ColumnType>>& byName, const CatalogueTable& table) {
    for (const CatalogueColumn& column : table.columns) {
        byName[foldName(column.name)].append(column.type);
    }
}

}  // namespace

void Catalogue::forgetServerTables(const QString& connectionText) {
    const QString prefix = connectionText + u'\n';
    std::lock_guard lock(serverTablesMutex);
    sharedServerTables().removeIf([&](const auto& entry) { return entry.key().startsWith(prefix); });
}

ServerSuiteTables Catalogue::suiteServerTables(const QString& suite, const QString& own) const {
    const QByteArray suiteName = suite.toUtf8();
    const QByteArray ownName = own.toUtf8();
    // Nothing is shared while this session's open transaction has changed tables: it sees them
    // changed and the others do not.
    QString state;
    if (!server_->tablesChangedInTransaction()) {
        state = ServerSession::text(server_->run(kSuiteStateSql, {suiteName}, kSuiteStateSql), 0, 0);
    }
    const QString key = server_->connectionText() + u'\n' + suite + u'\n' + own;
    if (!std::exchange(refreshing_, false) && !state.isEmpty()) {
        std::lock_guard lock(serverTablesMutex);
        const auto it = sharedServerTables().constFind(key);
        if (it != sharedServerTables().cend() && it->state == state) {
            return *it;
        }
    }
    // Read after the state: tables changed meanwhile are newer than the state they are kept
    // with, and the next reading of a newer state reads them again.
    static const QString sql =
        serverRelationsSql(QLatin1String("c.relkind IN ('r', 'p') AND n.nspname = $1"));
    ServerSuiteTables read;
    read.state = state;
    for (const auto& table : serverRelations(server_->run(sql, {suiteName, ownName}, sql))) {
        read.tables.insert(foldName(table->name), table);
        appendColumnTypes(read.columnsByName, *table);
    }
    if (!state.isEmpty()) {
        std::lock_guard lock(serverTablesMutex);
        sharedServerTables().insert(key, read);
    }
    return read;
}

void Catalogue::loadServerTables() const {
    loaded_ = true;
    tables_.clear();
    columnsByName_.clear();
    anywhere_.clear();
    // The suite's schema and the workstation's own (off the search path), where its views lie. A
    // name in both is the suite's. The suite's tables change only with the schema; the views and
    // the workstation's own tables come and go, and are read at each reading.
    const QString suite = server_->suiteSchema();
    const QString own = server_->workSchema().isEmpty() ? suite : server_->workSchema();
    const ServerSuiteTables suiteTables = suiteServerTables(suite, own);
    static const QString othersSql =
        serverRelationsSql(QLatin1String("c.relkind = 'v' OR (c.relkind IN ('r', 'p') AND n.nspname <> $1)"));
    const ServerResult others = server_->run(othersSql, {suite.toUtf8(), own.toUtf8()}, othersSql);
    tables_ = suiteTables.tables;
    QHash<QString, QList<ColumnType>> ownColumns;
    for (const auto& relation : serverRelations(others)) {
        const QString key = foldName(relation->name);
        if (!relation->own) {
            tables_.insert(key, relation);  // the suite's view
        } else if (!tables_.contains(key)) {
            tables_.insert(key, relation);
            if (!relation->isView) {
                appendColumnTypes(ownColumns, *relation);
            }
        }
    }
    columnsByName_ = suiteTables.columnsByName;
    if (!ownColumns.isEmpty()) {
        for (auto it = suiteTables.columnsByName.cbegin(); it != suiteTables.columnsByName.cend(); ++it) {
            ownColumns[it.key()].append(it.value());
        }
        columnsByName_ = std::move(ownColumns);
    }
}

void Catalogue::loadTables() const {
    if (loaded_) {
        return;
    }
    if (server_ != nullptr) {
        loadServerTables();
        return;
    }
    if (db_ == nullptr) {
        return;
    }
    loaded_ = true;
    const std::optional<QByteArray> definitions = tableDefinitionsOf(db_);
    if (definitions && readDefinitions_ && *definitions == *readDefinitions_) {
        tables_ = readTables_;
        return;
    }
    readTables_.clear();
    columnsByName_.clear();
    anywhere_.clear();
    readDefinitions_.reset();
    typedViews_.clear();
    ++tablesVersion_;
    const bool shareable = definitions && sharesWithOtherConnections();
    if (shareable) {
        std::lock_guard lock(sharedMutex);
        const auto it = sharedTables().constFind(path_);
        if (it != sharedTables().cend() && it->definitions == *definitions) {
            readTables_ = it->tables;
            columnsByName_ = it->columnsByName;
            readDefinitions_ = definitions;
            tables_ = readTables_;
            return;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql =
        "SELECT m.name, p.name, p.type, p.\"notnull\" FROM sqlite_master AS m JOIN pragma_table_info(m.name) "
        "AS p "
        "WHERE m.type = 'table' ORDER BY m.name, p.cid";
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    std::shared_ptr<CatalogueTable> current;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString tableName = columnText(stmt, 0);
        if (!current || current->name != tableName) {
            current = std::make_shared<CatalogueTable>();
            current->name = tableName;
            readTables_.insert(foldName(tableName), current);
        }
        CatalogueColumn column{columnText(stmt, 1), columnText(stmt, 2), {}};
        column.type = columnTypeFromDeclaration(column.declared);
        column.notNull = sqlite3_column_int(stmt, 3) != 0;
        current->index.insert(column.name, int(current->columns.size()));
        current->columns.append(column);
        columnsByName_[foldName(column.name)].append(column.type);
    }
    sqlite3_finalize(stmt);
    tables_ = readTables_;
    readDefinitions_ = definitions;
    if (shareable) {
        std::lock_guard lock(sharedMutex);
        sharedTables().insert(path_, SharedTables{*definitions, readTables_, columnsByName_, {}});
    }
}

const CatalogueTable* Catalogue::table(QStringView name) const {
    loadTables();
    const QString key = foldName(name);
    auto it = tables_.constFind(key);
    if (it == tables_.cend()) {
        // Views are read when first asked for: a workstation's views come and go.
        it = tables_.insert(key, db_ != nullptr ? readView(key, name) : nullptr);
    }
    noteUse(key, it->get());
    return it->get();
}

std::shared_ptr<CatalogueTable> Catalogue::readView(const QString& key, QStringView name) const {
    const auto [spelled, definition] = viewRow(name);
    if (spelled.isEmpty()) {
        return nullptr;
    }
    if (const auto typed = typedViews_.constFind(key);
        typed != typedViews_.cend() && typed->definition == definition && usesStand(typed->uses)) {
        return typed->table;
    }
    if (const std::optional<TypedView> shared = sharedView(key, definition);
        shared && usesStand(shared->uses)) {
        typedViews_.insert(key, *shared);
        return shared->table;
    }
    std::shared_ptr<CatalogueTable> view = readTable(spelled, true);
    if (!view) {
        return nullptr;
    }
    ViewUses uses;
    {
        const Recording typing(*this);
        typeViewColumns(*view, definition);
        uses = typing.reads().views;
    }
    const TypedView typed{definition, std::move(uses), view};
    typedViews_.insert(key, typed);
    shareView(key, typed);
    return view;
}

bool Catalogue::sharesWithOtherConnections() const {
    return !path_.isEmpty() && path_ != QLatin1String(":memory:");
}

std::optional<TypedView> Catalogue::sharedView(const QString& key, const QString& definition) const {
    if (!sharesWithOtherConnections() || !readDefinitions_) {
        return std::nullopt;
    }
    std::lock_guard lock(sharedMutex);
    const auto file = sharedTables().constFind(path_);
    if (file == sharedTables().cend() || file->definitions != *readDefinitions_) {
        return std::nullopt;
    }
    const auto typed = file->views.constFind(key);
    if (typed == file->views.cend() || typed->definition != definition) {
        return std::nullopt;
    }
    return *typed;
}

void Catalogue::shareView(const QString& key, const TypedView& typed) const {
    if (!sharesWithOtherConnections() || !readDefinitions_) {
        return;
    }
    std::lock_guard lock(sharedMutex);
    const auto file = sharedTables().find(path_);
    if (file != sharedTables().end() && file->definitions == *readDefinitions_) {
        file->views.insert(key, typed);
    }
}

Catalogue::ViewRow Catalogue::viewRow(QStringView name) const {
    // Every view is read in one pass and kept until the schema is next forgotten: a name is
    // found only by reading all of the schema's rows, and typing and checking the views a
    // statement reads asks for many.
    if (!views_) {
        views_.emplace();
        if (db_ == nullptr) {
            return {};
        }
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = "SELECT name, sql FROM sqlite_master WHERE type = 'view'";
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString spelled = columnText(stmt, 0);
                views_->insert(foldName(spelled), ViewRow{spelled, columnText(stmt, 1)});
            }
        }
        sqlite3_finalize(stmt);
    }
    return views_->value(foldName(name));
}

Catalogue::Recording::Recording(const Catalogue& catalogue) : catalogue_(catalogue) {
    catalogue_.typing_.append(&views_);
}

Catalogue::Recording::~Recording() {
    catalogue_.typing_.removeLast();
}

Catalogue::Reads Catalogue::Recording::reads() const {
    catalogue_.loadTables();
    return {views_, catalogue_.tablesVersion_};
}

bool Catalogue::stillStands(const Reads& reads) const {
    if (db_ == nullptr) {
        return false;
    }
    loadTables();
    return reads.tables == tablesVersion_ && usesStand(reads.views);
}

bool Catalogue::usesStand(const ViewUses& uses) const {
    return std::all_of(uses.begin(), uses.end(), [this](const auto& use) {
        // A name that was no view must be none still (a table made since changed the tables'
        // definitions, which drops every typed view).
        const QString now = viewRow(use.first).definition;
        return use.second.isNull() ? now.isEmpty() : now == use.second;
    });
}

void Catalogue::noteUse(const QString& key, const CatalogueTable* found) const {
    // A server's catalogue keeps no typed views and its translations are not kept over a
    // change of the schema: nothing to gather.
    if (db_ == nullptr || typing_.isEmpty() || (found != nullptr && !found->isView)) {
        return;
    }
    ViewUses& uses = *typing_.last();
    if (found == nullptr) {
        uses.append({key, QString()});
        return;
    }
    const auto typed = typedViews_.constFind(key);
    if (typed == typedViews_.cend()) {
        uses.append({key, viewRow(key).definition});
        return;
    }
    uses.append({key, typed->definition});
    uses.append(typed->uses);
}

void Catalogue::typeViewColumns(CatalogueTable& view, const QString& definition) const {
    // SQLite states no type for a view column made by an expression (CASE, MAX, ...): the
    // translator's reading of the view's query gives it, so that a date stays a date.
    const QList<sql::Token> tokens = sql::tokenize(definition);
    int depth = 0;
    qsizetype select = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        depth += tokens[i].kind == sql::TokenKind::OpenParen
                     ? 1
                     : (tokens[i].kind == sql::TokenKind::CloseParen ? -1 : 0);
        if (depth == 0 && tokens[i].isWord(QLatin1String("AS"))) {
            select = i + 1;
            break;
        }
    }
    if (select < 0) {
        return;
    }
    QString query;
    for (qsizetype i = select; i < tokens.size(); ++i) {
        query += tokens[i].text;
    }
    QHash<QString, ColumnType> hints;
    try {
        const Translation translation = translate(query, *this);
        if (translation.statements.isEmpty()) {
            return;
        }
        hints = translation.statements.last().columnHints;
    } catch (const DbError&) {
        return;  // a view the translator cannot read keeps what SQLite says of it
    }
    for (CatalogueColumn& column : view.columns) {
        const ColumnType hint = hints.value(foldName(column.name));
        if (hint.isKnown()) {
            column.type = hint;
        }
    }
}

std::optional<ColumnType> Catalogue::typeOfColumnAnywhere(QStringView columnName) const {
    loadTables();
    const QString key = foldName(columnName);
    if (auto it = anywhere_.constFind(key); it != anywhere_.cend()) {
        return *it;
    }
    std::optional<ColumnType> result;
    const auto types = columnsByName_.value(key);
    for (const ColumnType& type : types) {
        if (!result) {
            result = type;
        } else if (familyOf(result->type) != familyOf(type.type)) {
            result.reset();
            break;
        }
    }
    anywhere_.insert(key, result);
    return result;
}

}  // namespace gv::db
