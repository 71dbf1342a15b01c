// The connection's work on a database server (PostgreSQL through libpq).

#include "catalogue.h"
#include "connection.h"
#include "db_error.h"
#include "server_session.h"
#include "sql_lexer.h"
#include "statement_cache.h"

namespace gv::db {

namespace {

// Inner double quotes are doubled, so the name a"b becomes "a""b". A quoted name keeps its case on
// the server, where an unquoted one would be folded to lower case.
QString serverName(QStringView name) {
    QString quoted = name.toString();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

void Connection::openServer(const QString& connectionText, const Options& options) {
    close();
    server_ = std::make_unique<ServerSession>(connectionText);
    path_ = connectionText;
    options_ = options;
    catalogue_ = std::make_unique<Catalogue>();
    if (options.readOnly) {
        try {
            server_->runNative(u"SET default_transaction_read_only = on");
        } catch (const DbError&) {
            // A session that could not be made read-only is closed before the error goes on, so
            // the caller is not left with one that accepts writes.
            close();
            throw;
        }
    }
}

// Splits the text at its top-level semicolons and rewrites each piece for the server: quoted names
// in double quotes, parameters as $1, $2 and so on.
QList<Connection::ServerStatement> Connection::serverStatements(const QString& text,
                                                                const Parameters& parameters) const {
    QList<ServerStatement> statements;
    ServerStatement current;
    // Runs on through the whole text, while the $ numbers restart with each statement: with two
    // parameters in the first statement and one in the second, parameters[2] becomes $1 of the
    // second.
    int next = 0;
    int depth = 0;
    auto finish = [&] {
        // The blank piece after a closing semicolon makes no statement.
        if (!current.sql.trimmed().isEmpty()) {
            statements.append(std::move(current));
        }
        current = ServerStatement{};
    };
    for (const sql::Token& token : sql::tokenize(text, options_.dialect)) {
        switch (token.kind) {
            case sql::TokenKind::QuotedName:
                current.sql += serverName(sql::unquotedName(token));
                break;
            case sql::TokenKind::Parameter:
                if (next >= parameters.size()) {
                    throw DbError(QStringLiteral("The statement needs more than the %1 parameters given")
                                      .arg(parameters.size()),
                                  text);
                }
                try {
                    current.parameters.append(serverParameterText(parameters[next++], false));
                } catch (const DbError& error) {
                    // Thrown again with the whole text, which the conversion of a single value
                    // does not know.
                    throw DbError(error.description(), text);
                }
                // The value is already appended, so the count is its number, starting at $1.
                current.sql += u'$' + QString::number(current.parameters.size());
                break;
            case sql::TokenKind::OpenParen:
                ++depth;
                current.sql += token.text;
                break;
            case sql::TokenKind::CloseParen:
                --depth;
                current.sql += token.text;
                break;
            case sql::TokenKind::Operator:
                // A semicolon inside parentheses belongs to the statement, as in a rule with
                // several actions.
                if (depth == 0 && token.text == u';') {
                    finish();
                } else {
                    current.sql += token.text;
                }
                break;
            default:
                current.sql += token.text;
        }
    }
    finish();
    return statements;
}

}  // namespace gv::db
