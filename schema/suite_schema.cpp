#include "suite_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_lexer.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace gv::schema {

namespace {

using db::sql::Token;
using db::sql::TokenKind;

bool isTextTypeWord(const Token& token) {
    static const QStringList words = {QStringLiteral("CHAR"),    QStringLiteral("NCHAR"),
                                      QStringLiteral("VARCHAR"), QStringLiteral("NVARCHAR"),
                                      QStringLiteral("TEXT"),    QStringLiteral("NTEXT")};
    return token.kind == TokenKind::Word && words.contains(token.text.toUpper());
}

// Appends "COLLATE NOCASE" to every text column of a CREATE TABLE that names no collation.
QString withTextCollation(const QList<Token>& tokens) {
    QString out;
    int depth = 0;
    QList<Token> definition;  // the current column definition inside the table's parentheses
    auto flush = [&] {
        qsizetype first = 0;
        while (first < definition.size() && definition[first].kind == TokenKind::Space) {
            ++first;
        }
        qsizetype type = first + 1;
        while (type < definition.size() && definition[type].kind == TokenKind::Space) {
            ++type;
        }
        bool collated = false;
        for (const Token& token : definition) {
            collated = collated || token.isWord(QLatin1String("COLLATE"));
        }
        qsizetype end = definition.size();
        while (end > 0 && definition[end - 1].kind == TokenKind::Space) {
            --end;
        }
        for (qsizetype i = 0; i < end; ++i) {
            out += definition[i].text;
        }
        if (type < definition.size() && definition[first].isName() && isTextTypeWord(definition[type]) &&
            !collated) {
            out += QStringLiteral(" COLLATE NOCASE");
        }
        for (qsizetype i = end; i < definition.size(); ++i) {
            out += definition[i].text;
        }
        definition.clear();
    };
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::OpenParen) {
            ++depth;
            if (depth == 1) {
                out += token.text;
                continue;
            }
        } else if (token.kind == TokenKind::CloseParen) {
            --depth;
            if (depth == 0) {
                flush();
                out += token.text;
                continue;
            }
        }
        if (depth == 0) {
            out += token.text;
        } else if (depth == 1 && token.isOperator(QLatin1String(","))) {
            flush();
            out += token.text;
        } else {
            definition.append(token);
        }
    }
    return out;
}

struct Schema {
    QStringList tables;
    QHash<QString, QString> ddl;  // folded table name -> statements
};

const Schema& schema() {
    static const Schema loaded = [] {
        Schema result;
        QDir dir(QStringLiteral(":/schema/suite"));
        const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            QList<Token> statement;
            auto finish = [&] {
                QList<Token> significant;
                for (const Token& token : statement) {
                    if (token.kind != TokenKind::Space) {
                        significant.append(token);
                    }
                }
                // CREATE TABLE name ( ... ) or CREATE INDEX ... ON name ( ... )
                QString table;
                if (significant.size() > 2 && significant[0].isWord(QLatin1String("CREATE")) &&
                    significant[1].isWord(QLatin1String("TABLE"))) {
                    table = db::sql::unquotedName(significant[2]);
                    const QString folded = table.toLower();
                    result.tables.append(table);
                    result.ddl[folded] += withTextCollation(statement).trimmed() + QStringLiteral(";\n");
                } else {
                    for (qsizetype i = 0; i + 1 < significant.size(); ++i) {
                        if (significant[i].isWord(QLatin1String("ON"))) {
                            table = db::sql::unquotedName(significant[i + 1]);
                            break;
                        }
                    }
                    if (!table.isEmpty()) {
                        QString body;
                        for (const Token& token : statement) {
                            body += token.text;
                        }
                        result.ddl[table.toLower()] += body.trimmed() + QStringLiteral(";\n");
                    }
                }
                statement.clear();
            };
            for (const Token& token : db::sql::tokenize(text)) {
                if (token.isOperator(QLatin1String(";"))) {
                    finish();
                } else {
                    statement.append(token);
                }
            }
            finish();
        }
        return result;
    }();
    return loaded;
}

}  // namespace

QStringList suiteTables() {
    return schema().tables;
}

QString suiteTableDdl(const QString& table) {
    return schema().ddl.value(table.toLower());
}

void createSuiteTables(db::Connection& connection, const QStringList& tables) {
    const QStringList names = tables.isEmpty() ? suiteTables() : tables;
    for (const QString& table : names) {
        const QString ddl = suiteTableDdl(table);
        if (ddl.isEmpty()) {
            throw db::DbError(QStringLiteral("The schema has no table %1").arg(table));
        }
        connection.executeNative(ddl);
    }
}

void openFixture(db::Connection& connection, const QStringList& tables) {
    connection.open(QString(), db::Connection::Options{false, true});
    createSuiteTables(connection, tables);
}

}  // namespace gv::schema
