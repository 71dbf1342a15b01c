// A Connection's work on a database server (PostgreSQL through libpq).
#include "server_back_end.h"

#include "catalogue.h"
#include "column_fit.h"
#include "date_text.h"
#include "db_error.h"
#include "recordset.h"
#include "server_lock_session.h"
#include "server_schema.h"
#include "sql_lexer.h"
#include "sql_literal.h"
#include "tsql_translator.h"

#include "platform/values/vb.h"

#include <libpq-fe.h>

#include <QScopeGuard>

#include <atomic>
#include <cmath>
#include <utility>

namespace gv::db {

namespace {

// The text of a literal lifted out of a statement, as the server is sent it.
std::optional<QByteArray> literalText(QStringView text, const LiftedLiteral& literal, bool asDate) {
    // The offsets count in the statement as the caller wrote it, so `text` must be the plan's own
    // text and not the translated SQL.
    const QStringView token = text.sliced(literal.offset, literal.length);
    if (literal.kind == LiftedLiteral::Kind::Number) {
        return token.toUtf8();
    }
    // Takes off the quotes and undoes the doubled ones inside: 'it''s' is sent as it's. The value
    // travels as a parameter, so it needs no quoting of its own.
    QString value = token.sliced(1, token.size() - 2).toString();
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return serverParameterText(value, asDate);
}

// execute(), holdsView() and makeView() recognise view statements by these exact openings and cut
// the rest of the text at their length. The translator's output has to keep the same spelling and
// spacing.
const QLatin1String kDropView("DROP VIEW IF EXISTS ");
const QLatin1String kCreateView("CREATE VIEW ");

// A query's result as the server sent it; a cell's text is decoded when read.
class ServerRows final : public QueryRows {
  public:
    // Takes over the result. The bytes libpq points to last until the result is cleared, so a text
    // handed out by readCells() is good only while these rows exist.
    explicit ServerRows(ServerResult result) : result_(std::move(result)) {}
    int rowCount() const override { return ServerSession::rowCount(result_); }
    Value value(int row, int column, const ColumnType& type) const override {
        pg_result* result = result_.get();
        // A null has no bytes: only an empty cell is asked whether it is one.
        const int length = PQgetlength(result, row, column);
        if (length == 0 && PQgetisnull(result, row, column)) {
            return null();
        }
        return serverCellValue(PQgetvalue(result, row, column), length, type);
    }
    // `columns` lists the columns wanted, while `readAs` is indexed by the column's number in the
    // result, not by its place in that list.
    void readCells(int row, const std::vector<int>& columns, const std::vector<ColumnType>& readAs,
                   StoredCells& out) const override {
        pg_result* result = result_.get();
        for (int column : columns) {
            const int length = PQgetlength(result, row, column);
            if (length == 0 && PQgetisnull(result, row, column)) {
                out.null(column);
                continue;
            }
            const char* text = PQgetvalue(result, row, column);
            const AdoType type = readAs[size_t(column)].type;
            // A column of type Empty is handed over as text, the form the server sent it in.
            if (isTextType(type) || type == AdoType::Empty) {
                out.text(column, QUtf8StringView(text, length));  // read as it was sent
            } else if (isDateType(type)) {
                // The lambda runs only for a text not kept yet, so a day repeated over many rows
                // is parsed once.
                out.made(column, dates_.value(QByteArrayView(text, length), [&] {
                    return serverCellValue(text, length, readAs[size_t(column)]);
                }));
            } else if (type != AdoType::Integer && type != AdoType::BigInt) {
                // Kinds without a shortcut, such as Boolean or Currency, are left to the reader,
                // who fetches the cell's value on its own.
                out.other(column);
            } else if (const std::optional<qint64> number = plainInteger(text, length);
                       number && *number >= std::numeric_limits<qint32>::min() &&
                       *number <= std::numeric_limits<qint32>::max()) {
                // Integer and BigInt columns both come here when the number fits 32 bits.
                // 2147483647 is handed over whole; 2147483648, or a text plainInteger cannot read,
                // goes through other().
                out.whole(column, qint32(*number));
            } else {
                out.other(column);
            }
        }
    }

  private:
    ServerResult result_;
    // Mutable because reading is const; it fills as rows are read and lasts as long as the result.
    mutable StoredDates dates_;
};

}  // namespace

ServerBackEnd::ServerBackEnd(Connection& connection, const QString& connectionText,
                             const Connection::Options& options)
    : connection_(connection),
      connectionText_(connectionText),
      session_(ServerSession::take(connectionText)) {
    static std::atomic<quint64> connections{0};
    // Counting starts at 1, which leaves 0 for a connection that has been closed. The counter is
    // atomic because connections may be opened on several threads.
    saveOwner_ = ++connections;
    session_->setInterrupt(&connection.interruption());
    try {
        // The catalogue's reads that precede any statement are bounded as the statements are.
        session_->setStatementTimeout(connection.commandTimeout());
        if (options.readOnly) {
            session_->setReadOnly(true);
        }
    } catch (const DbError&) {
        // A destructor does not run for an object whose constructor throws, so the session has to
        // be handed back here.
        close();
        throw;
    }
}

ServerBackEnd::~ServerBackEnd() {
    close();
}

std::unique_ptr<Catalogue> ServerBackEnd::makeCatalogue() {
    // The catalogue borrows the session. It must not be read after close(), which moves the
    // session away.
    return std::make_unique<Catalogue>(session_.get());
}

void ServerBackEnd::close() {
    // Swapping in 0 and testing the session below let close() run more than once, as when the
    // destructor follows an explicit close.
    ServerSession::releaseSaves(std::exchange(saveOwner_, 0));
    if (session_ != nullptr) {
        // Kept for the next connection to the same database (a look-up connects and closes
        // each time); what it left open is rolled back.
        ServerSession::giveBack(connectionText_, std::move(session_));
    }
}

void ServerBackEnd::begin() {
    // Bounds the wait for the answer too: a link that brings none fails the statement.
    session_->setStatementTimeout(connection_.commandTimeout());
    session_->begin(saveOwner_);
}

void ServerBackEnd::commit() {
    // Tables the transaction changed: what the process's other connections read of them
    // meanwhile is old once it commits.
    const bool tablesChanged = session_->tablesChangedInTransaction();
    // A guard rather than a line after commit(), so the tables are forgotten even if it throws: an
    // error while waiting for the answer does not prove that the server kept the old rows.
    const auto forget = qScopeGuard([&] {
        if (tablesChanged) {
            Catalogue::forgetServerTables(connectionText_);
        }
    });
    session_->commit(saveOwner_);
}

bool ServerBackEnd::inTransaction() const {
    return session_->inTransaction();
}

bool ServerBackEnd::inFailedTransaction() const {
    return session_->inFailedTransaction();
}

void ServerBackEnd::runNative(QStringView text) {
    session_->runNative(text);
}

// Both look in the suite's schema and the workstation's own, as the catalogue does.
bool ServerBackEnd::hasTable(QStringView name) {
    // Kinds r, v and p are ordinary tables, views and partitioned tables, so a view's name is
    // found as well. Both sides are lowered, which makes the match ignore case.
    const QString sql = QStringLiteral(
        "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind IN ('r', 'v', 'p') AND n.nspname IN ($2, $3) AND lower(c.relname) = lower($1)");
    return ServerSession::rowCount(
               session_->run(sql, {name.toUtf8(), schemas().first, schemas().second}, sql)) > 0;
}

bool ServerBackEnd::hasColumn(QStringView table, QStringView column) {
    // The catalogue keeps system columns under numbers below 1 and leaves dropped columns in place
    // with a mark; the last two conditions keep both out of the answer.
    const QString sql = QStringLiteral(
        "SELECT 1 FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname IN ($3, $4) "
        "AND lower(c.relname) = lower($1) AND lower(a.attname) = lower($2) AND a.attnum > 0 AND NOT "
        "a.attisdropped");
    return ServerSession::rowCount(session_->run(
               sql, {table.toUtf8(), column.toUtf8(), schemas().first, schemas().second}, sql)) > 0;
}

std::pair<QByteArray, QByteArray> ServerBackEnd::schemas() const {
    const QByteArray suite = session_->suiteSchema().toUtf8();
    // Without a schema of the workstation's own the suite's is given twice, so the queries above
    // can always bind two names.
    return {suite, session_->workSchema().isEmpty() ? suite : session_->workSchema().toUtf8()};
}

void ServerBackEnd::forgetPrepared() {
    session_->forgetPrepared();
}

bool ServerBackEnd::schemaChangedElsewhere() {
    return session_->catalogueChangedElsewhere();
}

void ServerBackEnd::schemaChangedHere() {
    session_->tellCatalogueChanged();
}

QueryResult ServerBackEnd::query(const StatementPlan& plan, const Parameters& parameters) {
    QueryResult result = runQuery(plan, parameters);
    // A change another session committed just before the query reached the server is told
    // before its rows: they are then of the new schema, and are read again under its description.
    // A text of one statement only, so that nothing it changes is done twice.
    if (plan.translation->statements.size() == 1 && !session_->inTransaction() &&
        session_->catalogueChangedElsewhere()) {
        connection_.forgetSchema();
        return runQuery(connection_.plan(plan.text, parameters), parameters);
    }
    return result;
}

// Runs the statements in order and answers the rows of the last one; results of the earlier ones
// are dropped. The plan must hold at least one statement.
QueryResult ServerBackEnd::runQuery(const StatementPlan& plan, const Parameters& parameters) {
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    session_->setStatementTimeout(connection_.commandTimeout());
    int firstParameter = 0;
    for (qsizetype s = 0; s + 1 < statements.size(); ++s) {
        run(statements[s], parameters, firstParameter, plan);
        // The statements share one parameter list, each taking the next stretch of it. After a
        // statement with 2 parameters, the following one starts at parameters[2].
        firstParameter += statements[s].parameterCount;
    }
    const TranslatedStatement& query = statements.last();
    ServerResult rows = run(query, parameters, firstParameter, plan);
    // This status also covers a query that found no rows; a command that returns none by nature
    // has another status and is refused.
    if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK) {
        throw DbError(QStringLiteral("The statement answers no rows"), plan.text);
    }
    QueryResult result;
    result.likeSyntax = comparison::LikeSyntax::Filter;
    const int count = PQnfields(rows.get());
    // The server names columns in lower case and types them its own way: the names as the
    // text wrote them and the types the schema declares come from the translation.
    const bool described = query.resultNames.size() == count && query.resultTypes.size() == count;
    for (int i = 0; i < count; ++i) {
        Column column;
        // Even in a described result, a column the translation could not name takes the server's
        // name.
        column.name = described && !query.resultNames[i].isEmpty()
                          ? query.resultNames[i]
                          : QString::fromUtf8(PQfname(rows.get(), i));
        column.type = described ? query.resultTypes[i] : ColumnType{};
        if (!column.type.isKnown()) {
            // The server's type number and its modifier together give the type; the modifier
            // carries details such as a declared length or precision.
            column.type = columnTypeOfServerType(PQftype(rows.get(), i), PQfmod(rows.get(), i));
        }
        result.index.insert(column.name, i);
        result.columns.append(column);
        result.readAs.push_back(column.type);
    }
    // Moved only now, since the loop above still reads names and types from the result.
    result.rows = std::make_unique<ServerRows>(std::move(rows));
    return result;
}

// Builds the values in the order of the server's numbered parameters, mixing the caller's values
// with literals lifted out of the text. Errors raised while building leave with the caller's
// original statement attached.
ServerParameters ServerBackEnd::parameterTexts(const TranslatedStatement& statement,
                                               const Parameters& parameters, int firstParameter,
                                               const StatementPlan& plan) const {
    // Checked before any value is read, so the indexing below stays within the list.
    if (firstParameter + statement.parameterCount > parameters.size()) {
        throw DbError(QStringLiteral("The statement needs %1 parameters, %2 were given")
                          .arg(firstParameter + statement.parameterCount)
                          .arg(parameters.size()),
                      plan.text);
    }
    requireValuesFit(statement, parameters, firstParameter, plan, &fittingLiterals_);
    ServerParameters texts;
    texts.reserve(statement.serverSlots.size());
    try {
        for (const int slot : statement.serverSlots) {
            // Slots count from 1, and those up to parameterCount are the caller's. With 2
            // parameters and firstParameter 3, slot 2 reads parameters[4], while slot 3 is looked
            // up among the lifted literals.
            if (slot <= statement.parameterCount) {
                const Value& value = parameters[firstParameter + slot - 1];
                const int type = typeIdOf(value);
                const bool isNumber =
                    type == QMetaType::Double || type == QMetaType::Float || type == qMetaTypeId<Currency>();
                // dateParameters counts from 0 where slots count from 1, hence the subtraction.
                texts.appendValue(value, statement.dateParameters.contains(slot - 1), isNumber);
                continue;
            }
            const auto literal =
                std::find_if(statement.literals.begin(), statement.literals.end(),
                             [slot](const TranslatedStatement::Literal& l) { return l.slot == slot; });
            if (literal == statement.literals.end()) {
                throw DbError(QStringLiteral("The statement names a parameter it has no value for"));
            }
            const LiftedLiteral& lifted = plan.shape.literals[size_t(literal->literal)];
            const std::optional<QByteArray> text = literalText(plan.text, lifted, literal->asDate);
            // A literal marked as a number is given the numeric type whatever its text looks like;
            // for the others the type follows from the text and from whether it was written as a
            // number.
            texts.append(text, literal->asNumber
                                   ? serverNumericType()
                                   : serverParameterType(text, lifted.kind == LiftedLiteral::Kind::Number));
        }
    } catch (const DbError& error) {
        throw DbError(error.description(), plan.text);
    }
    return texts;
}

ServerResult ServerBackEnd::run(const TranslatedStatement& statement, const Parameters& parameters,
                                int firstParameter, const StatementPlan& plan) {
    // The translated SQL is what the server runs; the caller's own text goes along with it.
    return session_->runWith(statement.sql, parameterTexts(statement, parameters, firstParameter, plan),
                             plan.text);
}

// Runs each statement of the plan in turn and adds up the rows that commands and SELECT INTO
// changed. Queries are run too but add nothing, and definitions count as no rows. Statements that
// already ran are not undone here when a later one fails.
long ServerBackEnd::execute(const StatementPlan& plan, const Parameters& parameters) {
    session_->setStatementTimeout(connection_.commandTimeout());
    long changed = 0;
    int firstParameter = 0;
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    for (qsizetype s = 0; s < statements.size(); ++s) {
        const TranslatedStatement& statement = statements[s];
        switch (statement.kind) {
            case TranslatedStatement::Kind::Query:
                run(statement, parameters, firstParameter, plan);
                break;
            case TranslatedStatement::Kind::Command:
                changed += ServerSession::changedRows(run(statement, parameters, firstParameter, plan));
                break;
            case TranslatedStatement::Kind::Definition:
                // A DROP directly followed by a CREATE of a view is treated as one replacement, so
                // views that read the old one can be kept or made again.
                if (statement.sql.startsWith(kDropView) && s + 1 < statements.size() &&
                    statements[s + 1].sql.startsWith(kCreateView)) {
                    // Steps over the CREATE so the loop does not run it again; `statement` still
                    // refers to the DROP.
                    ++s;
                    const QString name = statement.sql.mid(kDropView.size());
                    // The break below leaves the whole switch, so changedViews() is not called and
                    // what is known of the schema stays in use.
                    if (viewHeldAsMade(name, statements[s])) {
                        break;  // the schema stays as it is
                    }
                    replaceView(name, statements[s].sql, statements[s]);
                } else {
                    try {
                        session_->runNative(statement.sql);
                    } catch (const DbError& error) {
                        // Keeps the cause and the engine's message but names the caller's text in
                        // place of the translated statement.
                        throw DbError(error.cause(), error.description(), plan.text, error.engineText());
                    }
                }
                // A view made or dropped leaves the tables as they were.
                if (statement.sql.startsWith(kDropView) || statement.sql.startsWith(kCreateView)) {
                    // A replaced pair arrives here too, by way of its DROP.
                    connection_.changedViews();
                } else {
                    connection_.changedSchema();
                }
                break;
            case TranslatedStatement::Kind::SelectInto:
                changed += selectInto(statement, parameters, firstParameter, plan);
                connection_.changedSchema();
                break;
            case TranslatedStatement::Kind::AlterColumn:
                // For this kind of statement `sql` holds the column's new declaration, not a
                // statement that could be run.
                alterColumn(statement.intoTable, statement.alteredColumn, statement.sql, plan.text);
                connection_.changedSchema();
                break;
        }
        firstParameter += statement.parameterCount;
    }
    return changed;
}

// Creates the table from a description of the query's result and then fills it with the same
// query, answering the number of rows inserted.
long ServerBackEnd::selectInto(const TranslatedStatement& statement, const Parameters& parameters,
                               int firstParameter, const StatementPlan& plan) {
    // The new table's columns: the types the query's columns are known by, else the server's.
    QList<ColumnType> types = statement.resultTypes;
    // Made once and used for both runs of the query, whose parameters are numbered alike.
    const ServerParameters values = parameterTexts(statement, parameters, firstParameter, plan);
    // LIMIT 0 yields the column names and types without any rows.
    const ServerResult described = session_->runWith(
        QStringLiteral("SELECT * FROM (%1) AS gv_described LIMIT 0").arg(statement.sql), values, plan.text);
    const int count = PQnfields(described.get());
    QStringList columns;
    for (int i = 0; i < count; ++i) {
        // Unlike runQuery(), the fallback is decided column by column, so a list shorter than the
        // result still serves the columns it covers.
        const QString name = i < statement.resultNames.size() && !statement.resultNames[i].isEmpty()
                                 ? statement.resultNames[i]
                                 : QString::fromUtf8(PQfname(described.get(), i));
        ColumnType type = i < types.size() ? types[i] : ColumnType{};
        if (!type.isKnown()) {
            type = columnTypeOfServerType(PQftype(described.get(), i), PQfmod(described.get(), i));
        }
        const QString declaration = declarationOf(type);
        // The declaration is written in the application's dialect and turned into the server's by
        // serverDdl below. A type without a declaration becomes a text column.
        columns.append(sql::bracketName(name) + u' ' +
                       (declaration.isEmpty() ? QStringLiteral("NVARCHAR(4000)") : declaration));
    }
    // Covers both the CREATE and the INSERT: commit() is reached only when both have worked, so no
    // empty table is left behind by a failed query.
    ScopedTransaction transaction(connection_);
    const QString create =
        QStringLiteral("CREATE TABLE %1 (%2)")
            .arg(sql::bracketName(statement.intoTable), columns.join(QStringLiteral(", ")));
    // A table a workstation makes is its own, in its role's schema.
    const QString schema = session_->workSchema();
    session_->runNative(serverDdl(create, schema).join(QStringLiteral(";\n")));
    // The name must lead to the schema the table was just made in; unqualified, it could find a
    // table of the same name elsewhere.
    const QString into = schema.isEmpty() ? sql::serverName(statement.intoTable)
                                          : sql::serverName(schema, statement.intoTable);
    // No column list is needed: the table's columns were declared in the query's own order.
    const long rows = ServerSession::changedRows(
        session_->runWith(QStringLiteral("INSERT INTO %1 %2").arg(into, statement.sql), values, plan.text));
    transaction.commit();
    return rows;
}

void ServerBackEnd::alterColumn(const QString& table, const QString& column, const QString& declaration,
                                const QString& originalText) {
    try {
        session_->runNative(serverAlterColumn(table, column, declaration).join(QStringLiteral(";\n")));
    } catch (const DbError& error) {
        // The caller sees the statement it wrote, not the ones generated from it.
        throw DbError(error.cause(), error.description(), originalText, error.engineText());
    }
}

// Tells whether running the plan would leave the schema as it is. Only a plan of exactly the DROP
// and CREATE pair qualifies, by the same test execute() uses.
bool ServerBackEnd::holdsView(const StatementPlan& plan) {
    const QList<TranslatedStatement>& statements = plan.translation->statements;
    return statements.size() == 2 && statements[0].sql.startsWith(kDropView) &&
           statements[1].sql.startsWith(kCreateView) &&
           viewHeldAsMade(statements[0].sql.mid(kDropView.size()), statements[1]);
}

// A view is held if this connection made it from the same text, the server's definition is still
// the one read back then, and its columns still match. The local checks come first, so the server
// is asked only when the text is unchanged.
bool ServerBackEnd::viewHeldAsMade(const QString& name, const TranslatedStatement& create) {
    const auto made = madeViews_.constFind(name);
    if (made == madeViews_.cend() || made->createSql != create.sql || made->definition.isEmpty() ||
        viewDefinition(name) != made->definition) {
        return false;
    }
    // A view's columns are fixed when it is made: a text that now reads other columns (a table's
    // columns named by *) makes it again.
    const CatalogueTable* held = connection_.catalogue().table(create.intoTable);
    // If a table read by * has gained a column, the text now names 6 columns where the view still
    // has 5, and the view is made again.
    if (held == nullptr || !held->isView || held->columns.size() != create.resultNames.size()) {
        return false;
    }
    for (qsizetype i = 0; i < held->columns.size(); ++i) {
        const QString& named = create.resultNames[i];
        // Names are compared folded, so a difference of case alone does not count. A column the
        // translation left unnamed cannot be compared and is passed over.
        if (!named.isEmpty() && foldName(named) != foldName(held->columns[i].name)) {
            return false;
        }
    }
    return true;
}

QString ServerBackEnd::viewDefinition(const QString& name) {
    // to_regclass answers null for a name that does not exist, where a cast to regclass would
    // raise an error and so fail an open transaction.
    const QString sql = QStringLiteral("SELECT pg_catalog.pg_get_viewdef(to_regclass($1))");
    const ServerResult result = session_->run(sql, {name.toUtf8()}, sql);
    return ServerSession::rowCount(result) > 0 ? ServerSession::text(result, 0, 0) : QString();
}

void ServerBackEnd::replaceView(const QString& name, const QString& createSql,
                                const TranslatedStatement& statement) {
    // Forgotten first, so a failure below cannot leave an entry claiming the view is still as it
    // was made.
    madeViews_.remove(name);
    try {
        makeView(name, createSql, statement);
        // The server keeps a view in its own wording, so its definition is read back for later
        // comparison rather than taken from createSql.
        madeViews_.insert(name, MadeView{createSql, viewDefinition(name)});
    } catch (const DbError&) {
        // As a view dropped before it is made: gone, unless other views read it.
        try {
            ScopedTransaction drop(connection_);
            // Without CASCADE, so the server refuses the drop while other views read this one.
            // That refusal is swallowed below, and the error that started it all is the one thrown
            // on.
            session_->runNative(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
            drop.commit();
        } catch (const DbError&) {
        }
        throw;
    }
}

// Tries to replace the view in place, which leaves the views reading it alone. If the server
// refuses, the view is dropped with its dependents and all are made again. Everything happens in
// one transaction, so a dependent that can no longer be made stops the commit.
void ServerBackEnd::makeView(const QString& name, const QString& createSql,
                             const TranslatedStatement& statement) {
    ScopedTransaction transaction(connection_);
    // Texts a view's definition and comments are written with.
    auto quoted = [](const QString& text) { return sqlLiteral(text); };
    QStringList comments;
    const QString spelled = statement.intoTable.isEmpty() ? name : statement.intoTable;
    // The server folds names to lower case, so the spelling used in the text is kept as the view's
    // comment.
    comments.append(QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(name, quoted(spelled)));
    for (qsizetype i = 0; i < statement.resultNames.size() && i < statement.resultTypes.size(); ++i) {
        const QString declaration = declarationOf(statement.resultTypes[i]);
        if (!statement.resultNames[i].isEmpty() && !declaration.isEmpty()) {
            // Each column's comment holds its bracketed name and declared type, which the server's
            // own description would lose. A column lacking either gets no comment.
            comments.append(
                QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                    .arg(name, sql::serverName(statement.resultNames[i]),
                         quoted(sql::bracketName(statement.resultNames[i]) + u' ' + declaration)));
        }
    }
    const QString& made = createSql;
    // Only the opening is exchanged; name and query stay as translated.
    const QString replace = QStringLiteral("CREATE OR REPLACE VIEW ") + made.mid(kCreateView.size());
    bool replaced = false;
    // In PostgreSQL a failed statement fails the whole transaction. The savepoint confines the
    // failure to the attempt, so the work can go on after it.
    session_->runNative(u"SAVEPOINT gv_view");
    try {
        session_->runNative(replace);
        session_->runNative(u"RELEASE gv_view");
        replaced = true;
    } catch (const DbError&) {
        // Its columns changed (names, types or order): the view is made anew below.
        session_->runNative(u"ROLLBACK TO gv_view; RELEASE gv_view");
    }
    if (!replaced) {
        // The views that read this one (and those that read them) are dropped with it and made
        // again from their kept definitions, in the order they were made.
        const QString dependents = QStringLiteral(
            "WITH RECURSIVE dependent(oid, depth) AS ("
            " SELECT DISTINCT r.ev_class, 1 FROM pg_catalog.pg_depend d JOIN pg_catalog.pg_rewrite r"
            " ON r.oid = d.objid WHERE d.refobjid = to_regclass($1) AND r.ev_class <> d.refobjid"
            " UNION SELECT r.ev_class, dependent.depth + 1 FROM dependent JOIN pg_catalog.pg_depend d"
            " ON d.refobjid = dependent.oid JOIN pg_catalog.pg_rewrite r ON r.oid = d.objid"
            " WHERE r.ev_class <> d.refobjid AND dependent.depth < 50)"
            " SELECT format('CREATE VIEW %I.%I AS %s', ns.nspname, c.relname, "
            "pg_catalog.pg_get_viewdef(c.oid)),"
            " coalesce(format('COMMENT ON VIEW %I.%I IS %L', ns.nspname, c.relname,"
            " obj_description(c.oid, 'pg_class')), ''),"
            " coalesce((SELECT string_agg(format('COMMENT ON COLUMN %I.%I.%I IS %L', ns.nspname, c.relname,"
            " a.attname, col_description(c.oid, a.attnum)), '; ') FROM pg_catalog.pg_attribute a WHERE"
            " a.attrelid = c.oid AND a.attnum > 0 AND col_description(c.oid, a.attnum) IS NOT NULL), '')"
            " FROM (SELECT oid, max(depth) AS depth FROM dependent GROUP BY oid) AS v"
            " JOIN pg_catalog.pg_class c ON c.oid = v.oid JOIN pg_catalog.pg_namespace ns ON ns.oid ="
            " c.relnamespace ORDER BY v.depth, c.oid");
        // Must be read before the drop, which takes the definitions and comments away with the
        // views.
        const ServerResult kept = session_->run(dependents, {name.toUtf8()}, dependents);
        session_->runNative(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(name));
        session_->runNative(made);
        for (const QString& comment : std::as_const(comments)) {
            session_->runNative(comment);
        }
        for (int row = 0; row < ServerSession::rowCount(kept); ++row) {
            // Column 0 holds the CREATE VIEW, 1 the view's comment and 2 its column comments
            // joined into one text. They have to run in this order, since a comment needs its
            // view; empty ones are skipped.
            for (int column = 0; column < 3; ++column) {
                const QString text = ServerSession::text(kept, row, column);
                if (!text.isEmpty()) {
                    session_->runNative(text);
                }
            }
        }
    } else {
        // Written again even after a replacement in place, because the spelling or the declared
        // types may differ while the server's own columns stay the same.
        for (const QString& comment : std::as_const(comments)) {
            session_->runNative(comment);
        }
    }
    transaction.commit();
}

int ServerBackEnd::lostSaveOutcome(QString* record, double* number) {
    // Looked up under this connection's own number, the one begin() and commit() passed to the
    // session.
    return int(session_->lostSaveOutcome(saveOwner_, record, number));
}

double ServerBackEnd::takeNextNumber(Connection& connection, const QString& table, const QString& keyColumn) {
    session_->newRecordAllowed();
    // One statement: concurrent callers wait on the numbering row, each then taking the number
    // after the last one handed out (or after the largest the table holds).
    Recordset rs;
    // With 41 as the table's largest key, a first call stores 42. Later, LastNo 50 gives
    // GREATEST(51, 42), so 51, while LastNo 40 beside a largest key of 60 gives 61. An empty table
    // starts at 1.
    rs.open(QStringLiteral("INSERT INTO QVNumbering (TableName, LastNo) VALUES (?, "
                           "COALESCE((SELECT MAX(%1) FROM %2), 0) + 1) ON CONFLICT (TableName) DO "
                           "UPDATE SET LastNo = GREATEST(FLOOR(QVNumbering.LastNo) + 1, "
                           "EXCLUDED.LastNo) RETURNING LastNo")
                .arg(sql::bracketName(keyColumn), sql::bracketName(table)),
            connection, {table});
    // Drops any fraction left in LastNo, as the statement does before it adds 1.
    return std::floor(vb::cdbl(rs.value(0)));
}

void ServerBackEnd::lockSerial(Connection& connection, const QString& serial) {
    // The lock lasts until the transaction ends and has no matching unlock, so it protects only
    // work done in the same transaction. Two serials with the same hash merely wait for each
    // other.
    connection.execute(u"SELECT pg_advisory_xact_lock(hashtext(?))", {serial});
}

QString ServerBackEnd::holdRowsClause() const {
    // A server has no lock on the whole database: the rows read are held.
    return QStringLiteral(" FOR UPDATE");
}

QString ServerBackEnd::lockSessionToken(Connection& connection) {
    // Lock sessions are found by the connection's path and not through session_, so a token and
    // later questions about it must come from connections with the same path.
    return server_lock_session::token(connection.path());
}

bool ServerBackEnd::lockSessionEnded(Connection& connection, const QString& token) {
    return server_lock_session::hasEnded(connection.path(), token);
}

void ServerBackEnd::noteSessionLock(Connection& connection, const QString& table, double key, bool held) {
    server_lock_session::noteLock(connection.path(), table, key, held);
}

int ServerBackEnd::declaredVersion(Connection& connection) {
    return server_schema::version(connection);
}

void ServerBackEnd::recordDeclaredVersion(Connection& connection, int version) {
    server_schema::recordVersion(connection, version);
}

void ServerBackEnd::createDeclaredTables(Connection& connection, const QList<DeclaredTable>& tables) {
    server_schema::create(connection, tables);
}

QList<DeclaredColumn> ServerBackEnd::upgradeDeclaredTables(Connection& connection,
                                                           const QList<DeclaredTable>& tables) {
    return server_schema::upgrade(connection, tables);
}

}  // namespace gv::db
