#include "schema/testing/query_plans.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>

#include <cstring>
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
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString step =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (const QString table = scannedTable(step, names); !table.isEmpty()) {
                found.append(QStringLiteral("%1 [%2]: %3").arg(table, step, sql));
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
    PQclear(PQexec(connection.get(), "SET enable_seqscan = off"));
    QHash<QString, QString> serverNames;  // the server's name of each table -> the table
    for (const QString& table : tables) {
        serverNames.insert(db::sql::serverName(table).mid(1).chopped(1), table);
    }
    static const QRegularExpression scan(QStringLiteral("Seq Scan on (\\S+)"));
    for (const bench::ServerStatement& statement : statements) {
        if (statement.asWritten || isDefinition(statement.sql.toStdString())) {
            continue;  // transactions, settings and the views a workstation makes
        }
        const QByteArray explain = "EXPLAIN " + statement.sql;
        std::vector<const char*> values;
        for (const std::optional<QByteArray>& parameter : statement.parameters) {
            values.push_back(parameter ? parameter->constData() : nullptr);
        }
        std::vector<Oid> types(statement.types.begin(), statement.types.end());
        PGresult* plan =
            PQexecParams(connection.get(), explain.constData(), int(values.size()),
                         types.empty() ? nullptr : types.data(), values.data(), nullptr, nullptr, 0);
        const QString sql = QString::fromUtf8(statement.sql);
        if (PQresultStatus(plan) != PGRES_TUPLES_OK) {
            found.append(QStringLiteral("not planned (%1): %2")
                             .arg(QString::fromUtf8(PQresultErrorMessage(plan)).trimmed(), sql));
        } else {
            for (int row = 0; row < PQntuples(plan); ++row) {
                const QString step = QString::fromUtf8(PQgetvalue(plan, row, 0)).trimmed();
                const QRegularExpressionMatch match = scan.match(step);
                if (match.hasMatch() && serverNames.contains(match.captured(1))) {
                    found.append(
                        QStringLiteral("%1 [%2]: %3").arg(serverNames.value(match.captured(1)), step, sql));
                }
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
