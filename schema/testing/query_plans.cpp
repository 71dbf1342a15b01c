#include "schema/testing/query_plans.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "platform/db/dialect.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sqlite_functions.h"
#include "schema/generated_database.h"

#include <gtest/gtest.h>

namespace gv::schema::testing {

using namespace Qt::StringLiterals;

namespace {

// The names a statement gives the tables of `tables` it reads (their own and their aliases),
// folded, each to its table. A subquery's alias names the first such table the subquery reads: a
// plan that makes the subquery's rows whole, to scan them or to build an automatic index over
// them, reads that table through all its rows.
QHash<QString, QString> namesOfTables(const QString& sql, const QStringList& tables) {
    static const QStringList notAliases = {
        u"WHERE"_s,     u"JOIN"_s,    u"INNER"_s,  u"LEFT"_s,  u"RIGHT"_s,   u"CROSS"_s,
        u"OUTER"_s,     u"ON"_s,      u"ORDER"_s,  u"GROUP"_s, u"SET"_s,     u"UNION"_s,
        u"VALUES"_s,    u"LIMIT"_s,   u"HAVING"_s, u"USING"_s, u"NATURAL"_s, u"EXCEPT"_s,
        u"INTERSECT"_s, u"DEFAULT"_s, u"SELECT"_s, u"FROM"_s,  u"AND"_s,     u"OR"_s,
        u"THEN"_s,      u"ELSE"_s,    u"END"_s,    u"WHEN"_s,  u"IS"_s,      u"IN"_s};
    QHash<QString, QString> names;
    const QList<db::sql::Token> tokens = db::sql::significantTokens(sql);
    // The alias after position `at`, if a name stands there (after AS or not).
    auto aliasAfter = [&tokens](qsizetype at) {
        qsizetype alias = at + 1;
        if (alias < tokens.size() && tokens[alias].isWord(QLatin1String("AS"))) {
            ++alias;
        }
        if (alias < tokens.size() && tokens[alias].isName()) {
            const QString word = db::sql::unquotedName(tokens[alias]);
            if (!notAliases.contains(word, Qt::CaseInsensitive)) {
                return word.toLower();
            }
        }
        return QString();
    };
    QStringList enclosing;  // for each parenthesis open, the first table of the list read within
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == db::sql::TokenKind::OpenParen) {
            enclosing.append(QString());
            continue;
        }
        if (tokens[i].kind == db::sql::TokenKind::CloseParen && !enclosing.isEmpty()) {
            const QString read = enclosing.takeLast();
            if (const QString alias = aliasAfter(i); !read.isEmpty() && !alias.isEmpty()) {
                names.insert(alias, names.value(alias, read));
            }
            continue;
        }
        if (!tokens[i].isName()) {
            continue;
        }
        const QString name = db::sql::unquotedName(tokens[i]);
        QString table;
        for (const QString& candidate : tables) {
            if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
                table = candidate;
            }
        }
        if (table.isEmpty() || (i + 1 < tokens.size() && tokens[i + 1].text == u".")) {
            continue;  // not a table of the list, or a column's table qualifier
        }
        for (QString& read : enclosing) {
            if (read.isEmpty()) {
                read = table;
            }
        }
        names.insert(table.toLower(), table);
        if (const QString alias = aliasAfter(i); !alias.isEmpty()) {
            names.insert(alias, table);
        }
    }
    return names;
}

// The table of `tables` a plan step reads through all its rows, or empty.
QString scannedTable(const QString& step, const QHash<QString, QString>& names) {
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    static const QRegularExpression automatic(QStringLiteral("^SEARCH (\\S+) USING AUTOMATIC"));
    for (const QRegularExpression* pattern : {&scan, &automatic}) {
        const QRegularExpressionMatch match = pattern->match(step);
        if (match.hasMatch()) {
            return names.value(match.captured(1).toLower());
        }
    }
    return {};
}

// The steps of a server's plan (EXPLAIN's JSON form) that read more of a table of `serverNames` than
// the statement answers: a sequential scan; an index read whole, no condition bounding it; a sort
// whose rows a limit cuts (it reads every row it chooses among, where an index in the order asked
// reads the rows answered alone); a sort of the rows of one key (a vehicle's vouchers, found by
// it), whose range bounds no column of the order, is no such sort. The look-ups a subquery makes for each row
// of its statement sort what they find by their key, and are not such a sort.
void readMoreThanAnswered(const QJsonObject& node, bool underLimit, bool perRow,
                          const QHash<QString, QString>& serverNames, QStringList& steps) {
    const QString type = node.value(u"Node Type"_s).toString();
    const QString relation = node.value(u"Relation Name"_s).toString();
    const QString table = serverNames.value(relation);
    if (!table.isEmpty() && type == u"Seq Scan"_s) {
        steps.append(u"%1 [Seq Scan on %2]"_s.arg(table, relation));
    }
    if (!table.isEmpty() && (type == u"Index Scan"_s || type == u"Index Only Scan"_s) &&
        !node.contains(u"Index Cond"_s)) {
        steps.append(u"%1 [%2 using %3 on %4, the whole index]"_s.arg(
            table, type, node.value(u"Index Name"_s).toString(), relation));
    }
    const QJsonArray children = node.value(u"Plans"_s).toArray();
    if (underLimit && !perRow && (type == u"Sort"_s || type == u"Incremental Sort"_s)) {
        // Whether the index's condition bounds a column the sort orders by with a range.
        QStringList keys;
        for (const QJsonValue& key : node.value(u"Sort Key"_s).toArray()) {
            static const QRegularExpression column(QStringLiteral("(\"[^\"]+\"|[\\w-]+)(?=\\s|$)"));
            if (const QRegularExpressionMatch match = column.match(key.toString()); match.hasMatch()) {
                keys.append(match.captured(1));
            }
        }
        const auto rangeOfSortKey = [&keys](const QString& condition) {
            return std::any_of(keys.cbegin(), keys.cend(), [&condition](const QString& key) {
                return QRegularExpression(QRegularExpression::escape(key) + QStringLiteral("\\s*[<>]"))
                    .match(condition)
                    .hasMatch();
            });
        };
        QStringList sorted;
        std::function<void(const QJsonObject&)> tablesUnder = [&](const QJsonObject& below) {
            const QString name = serverNames.value(below.value(u"Relation Name"_s).toString());
            const QString condition = below.value(u"Index Cond"_s).toString();
            if (!name.isEmpty() && (condition.isEmpty() || rangeOfSortKey(condition))) {
                sorted.append(name);
            }
            for (const QJsonValue& child : below.value(u"Plans"_s).toArray()) {
                if (child.toObject().value(u"Parent Relationship"_s).toString() != u"SubPlan"_s) {
                    tablesUnder(child.toObject());
                }
            }
        };
        tablesUnder(node);
        sorted.removeDuplicates();
        for (const QString& name : std::as_const(sorted)) {
            steps.append(u"%1 [%2 under a limit, keys %3]"_s.arg(
                name, type,
                QString::fromUtf8(
                    QJsonDocument(node.value(u"Sort Key"_s).toArray()).toJson(QJsonDocument::Compact))));
        }
    }
    for (const QJsonValue& child : children) {
        const QJsonObject below = child.toObject();
        const bool subPlan = below.value(u"Parent Relationship"_s).toString() == u"SubPlan"_s;
        readMoreThanAnswered(below, type == u"Limit"_s, perRow || subPlan, serverNames, steps);
    }
}

// Whether a statement makes or drops something (a workstation's views): not a look-up.
bool isDefinition(const std::string& sql) {
    const std::size_t start = sql.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return true;
    }
    for (const char* word : {"CREATE", "DROP", "ALTER", "create", "drop", "alter"}) {
        if (sql.compare(start, std::strlen(word), word) == 0) {
            return true;
        }
    }
    return false;
}

// The text of each view of a file, by its folded name.
QHash<QString, QString> viewsOf(sqlite3* connection) {
    QHash<QString, QString> views;
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(connection, "SELECT name, sql FROM sqlite_master WHERE type = 'view'", -1, &read,
                       nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        views.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 0))).toLower(),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
    }
    sqlite3_finalize(read);
    return views;
}

// The names of `tables` a statement reads, and those of the views it reads: SQLite's plan of a
// statement over a view names the tables by the view's own aliases.
QHash<QString, QString> namesRead(const QString& sql, const QStringList& tables,
                                  const QHash<QString, QString>& views) {
    QHash<QString, QString> names = namesOfTables(sql, tables);
    for (const db::sql::Token& token : db::sql::significantTokens(sql)) {
        const auto view =
            token.isName() ? views.constFind(db::sql::unquotedName(token).toLower()) : views.cend();
        if (view == views.cend()) {
            continue;
        }
        const QHash<QString, QString> inView = namesOfTables(*view, tables);
        for (auto it = inView.cbegin(); it != inView.cend(); ++it) {
            names.insert(it.key(), names.value(it.key(), it.value()));
        }
    }
    return names;
}

}  // namespace

QStringList sqliteScans(const std::vector<bench::TracedStatement>& statements, const QStringList& tables) {
    QStringList found;
    std::map<std::string, sqlite3*> files;
    std::map<std::string, QHash<QString, QString>> views;
    for (const bench::TracedStatement& statement : statements) {
        sqlite3*& connection = files[statement.file];
        if (connection == nullptr) {
            sqlite3_open_v2(statement.file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
            db::registerSqlFunctions(connection, db::sql::Dialect::TSql);
            views[statement.file] = viewsOf(connection);
        }
        if (isDefinition(statement.sql)) {
            continue;
        }
        const std::string explain = "EXPLAIN QUERY PLAN " + statement.sql;
        sqlite3_stmt* plan = nullptr;
        if (sqlite3_prepare_v2(connection, explain.c_str(), int(explain.size()), &plan, nullptr) !=
            SQLITE_OK) {
            found.append(QStringLiteral("not planned (%1): %2")
                             .arg(QString::fromUtf8(sqlite3_errmsg(connection)),
                                  QString::fromStdString(statement.sql)));
            continue;
        }
        const QString sql = QString::fromStdString(statement.sql);
        const QHash<QString, QString> names = namesRead(sql, tables, views[statement.file]);
        // A sort at the statement's own level whose rows a limit cuts, over a range of such a
        // table: it reads the whole range to answer the first rows of it.
        static const QRegularExpression range(QStringLiteral("^SEARCH (\\S+) .*\\(.*[<>]"));
        static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList ranges;
        bool sorted = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString step =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (const QString table = scannedTable(step, names); !table.isEmpty()) {
                found.append(QStringLiteral("%1 [%2]: %3").arg(table, step, sql));
            }
            if (sqlite3_column_int(plan, 1) == 0) {
                sorted = sorted || (step.startsWith(QStringLiteral("USE TEMP B-TREE FOR")) &&
                                    step.contains(QStringLiteral("ORDER BY")));
                if (const QRegularExpressionMatch match = range.match(step); match.hasMatch()) {
                    if (const QString table = names.value(match.captured(1).toLower()); !table.isEmpty()) {
                        ranges.append(table);
                    }
                }
            }
        }
        if (sorted && limit.match(sql).hasMatch()) {
            for (const QString& table : std::as_const(ranges)) {
                found.append(QStringLiteral("%1 [a range sorted under a limit]: %2").arg(table, sql));
            }
        }
        sqlite3_finalize(plan);
    }
    for (auto& [file, connection] : files) {
        sqlite3_close(connection);
    }
    found.removeDuplicates();
    return found;
}

QStringList serverScans(const QString& connectionText, const std::vector<bench::ServerStatement>& statements,
                        const QStringList& tables) {
    QStringList found;
    const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(
        PQconnectdb(connectionText.toUtf8().constData()), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        return {QStringLiteral("no connection: ") + QString::fromUtf8(PQerrorMessage(connection.get()))};
    }
    // Bitmap scans too, which a small table's plan prefers and which give no order: a sort left
    // above an index's range stands where the index does not give the order asked.
    PQclear(PQexec(connection.get(), "SET enable_seqscan = off"));
    PQclear(PQexec(connection.get(), "SET enable_bitmapscan = off"));
    QHash<QString, QString> serverNames;  // the server's name of each table -> the table
    for (const QString& table : tables) {
        serverNames.insert(db::sql::serverName(table).mid(1).chopped(1), table);
    }
    for (const bench::ServerStatement& statement : statements) {
        if (statement.asWritten || isDefinition(statement.sql.toStdString())) {
            continue;  // transactions, settings and the views a workstation makes
        }
        const QByteArray explain = "EXPLAIN (FORMAT JSON) " + statement.sql;
        std::vector<const char*> values;
        for (const std::optional<QByteArray>& parameter : statement.parameters) {
            values.push_back(parameter ? parameter->constData() : nullptr);
        }
        std::vector<Oid> types(statement.types.begin(), statement.types.end());
        PGresult* plan =
            PQexecParams(connection.get(), explain.constData(), int(values.size()),
                         types.empty() ? nullptr : types.data(), values.data(), nullptr, nullptr, 0);
        const QString sql = QString::fromUtf8(statement.sql);
        if (PQresultStatus(plan) != PGRES_TUPLES_OK || PQntuples(plan) < 1) {
            found.append(QStringLiteral("not planned (%1): %2")
                             .arg(QString::fromUtf8(PQresultErrorMessage(plan)).trimmed(), sql));
        } else {
            QStringList steps;
            const QJsonArray plans = QJsonDocument::fromJson(QByteArray(PQgetvalue(plan, 0, 0))).array();
            for (const QJsonValue& top : plans) {
                readMoreThanAnswered(top.toObject().value(u"Plan"_s).toObject(), false, false, serverNames,
                                     steps);
            }
            for (const QString& step : std::as_const(steps)) {
                found.append(step + QStringLiteral(": ") + sql);
            }
        }
        PQclear(plan);
    }
    found.removeDuplicates();
    return found;
}

RecordedStatements::RecordedStatements(db::sql::Target target) : target_(target) {
    if (target_ == db::sql::Target::Server) {
        bench::ServerStatementTrace::clear();
        bench::ServerStatementTrace::install();
        bench::ServerStatementTrace::setRecording(true);
    } else {
        bench::StatementTrace::clear();
        bench::StatementTrace::install();
        bench::StatementTrace::setRecording(true);
    }
}

RecordedStatements::~RecordedStatements() {
    stop();
}

void RecordedStatements::stop() {
    if (!recording_) {
        return;
    }
    recording_ = false;
    if (target_ == db::sql::Target::Server) {
        bench::ServerStatementTrace::setRecording(false);
        bench::ServerStatementTrace::uninstall();
    } else {
        bench::StatementTrace::setRecording(false);
        bench::StatementTrace::uninstall();
    }
}

QStringList RecordedStatements::historyScans(const QString& serverConnectionText,
                                             const QStringList& alsoSearched) {
    stop();
    const QStringList tables = historyTables() + alsoSearched;
    if (target_ == db::sql::Target::Server) {
        EXPECT_FALSE(bench::ServerStatementTrace::statements().empty());
        return serverScans(serverConnectionText, bench::ServerStatementTrace::statements(), tables);
    }
    EXPECT_FALSE(bench::StatementTrace::statements().empty());
    return sqliteScans(bench::StatementTrace::statements(), tables);
}

}  // namespace gv::schema::testing
