#include "suite_schema.h"

#include "platform/db/comparison.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/server_schema.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sql_literal.h"

#include <QCryptographicHash>
#include <QtEndian>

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

// Rows an earlier build wrote where they belong to nothing, removed once when a database is
// brought up to date: an estimate saved without one of its child rows wrote what was typed
// there under order number 0, and every new estimate read those rows back as its own. Each
// names its table and the column that is 0 in the rows removed.
struct StrayRows {
    QStringView table;
    QStringView column;
};
constexpr StrayRows kStrayRows[] = {
    {u"TVSEstOrderPayment", u"TVSE-OrderNo"},    {u"TVSEstOrderAgency", u"TVSE-OrderNo"},
    {u"TVSEstOrderLitigation", u"TVSE-OrderNo"}, {u"TVSEstOrderKeepDoc", u"TVSE-OrderNo"},
    {u"TVSEstOrderAttachItem", u"TVSE-OrderNo"},
};

QString strayRowsRemoval(const StrayRows& rows) {
    return QStringLiteral("DELETE FROM %1 WHERE %2 = 0")
        .arg(db::sql::bracketName(rows.table), db::sql::bracketName(rows.column));
}

// Dates an earlier build stored as the zero date (30 December 1899) where none was given: an
// order's 注文日 made without a date. No date is NULL; each is made so once when a database is
// brought up to date.
struct ZeroDates {
    QStringView table;
    QStringView column;
};
constexpr ZeroDates kZeroDates[] = {
    {u"TVSEstOrderInfo", u"TVSE-OrderDT"},
};

QString zeroDatesRemoval(const ZeroDates& dates) {
    return QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 < '1900-01-01 00:00:00'")
        .arg(db::sql::bracketName(dates.table), db::sql::bracketName(dates.column));
}

// Indexes a database server alone makes, for the reminder list. Its previous works: a vehicle's live
// intakes and sales of the work classes the list names are a sixth of its vouchers, searched by the
// vehicle's number and read from the index alone (the copy to a server leaves the visibility map
// set), where the search of every voucher of the vehicle read each from the table; a list of every
// vehicle's works is then one statement the planner never reads the voucher table for. Its due
// months: a month's list names the vehicles due in its months by the month of their current due
// dates (MONTH is the server's own immutable function), where the server worked out the due date
// of every vehicle.
struct ServerIndex {
    QStringView table;
    QStringView name;
    QStringView statement;
};
constexpr ServerIndex kServerIndexes[] = {
    {u"TDenBaseInfo", u"IX_TDenBaseInfo_Works",
     u"CREATE INDEX IX_TDenBaseInfo_Works ON TDenBaseInfo ([TDenBase-VehiNo], [TDenBase-JGrpClass]) INCLUDE "
     u"([TDenBase-DeDT], [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-No], [TDenBase-Type], "
     u"[TDenBase-JGrpNM], "
     u"[TDenBase-km]) WHERE [TDenBase-DlDate] = 0 AND [TDenBase-No2] = 0 AND [TDenBase-Type] BETWEEN 3 AND 4 "
     u"AND [TDenBase-JGrpClass] IN (1, 2, 4, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99)"},
    {u"TVehi3Info", u"IX_TVehi3Info_DueMonth",
     u"CREATE INDEX IX_TVehi3Info_DueMonth ON TVehi3Info ([TVehi3-FLG], MONTH([TVehi3-MankiBi]), "
     u"[TVehi3-No]) "
     u"WHERE [TVehi3-ActiveFLG] = 0"},
};

struct Schema {
    QStringList tables;
    QHash<QString, QString> ddl;                             // folded table name -> statements
    QHash<QString, QString> create;                          // folded table name -> its CREATE TABLE
    QHash<QString, QList<QPair<QString, QString>>> indexes;  // folded table name -> (index, statement)
    int version = 0;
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
                    result.create[folded] = withTextCollation(statement).trimmed();
                    result.ddl[folded] += result.create[folded] + QStringLiteral(";\n");
                } else {
                    QString index;
                    for (qsizetype i = 0; i + 1 < significant.size(); ++i) {
                        if (significant[i].isWord(QLatin1String("INDEX")) && index.isEmpty()) {
                            index = db::sql::unquotedName(significant[i + 1]);
                        }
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
                        result.indexes[table.toLower()].append({index, body.trimmed()});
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
        // The version: drawn from every declaration and from the rule the text indexes are
        // ordered by, so any change gives another number.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(QByteArray::number(db::comparison::kEqualityRuleRevision));
        for (const QString& table : result.tables) {
            hash.addData(result.ddl.value(table.toLower()).toUtf8());
        }
        // The server's support functions too: a database server of the same tables gets a
        // function added or corrected by the next workstation that opens it.
        hash.addData(db::serverSupportStatements().toUtf8());
        for (const ServerIndex& index : kServerIndexes) {
            hash.addData(index.statement.toUtf8());
        }
        // A new removal gives a new version too, so that every database runs it once.
        for (const StrayRows& rows : kStrayRows) {
            hash.addData(strayRowsRemoval(rows).toUtf8());
        }
        for (const ZeroDates& dates : kZeroDates) {
            hash.addData(zeroDatesRemoval(dates).toUtf8());
        }
        const QByteArray digest = hash.result();
        result.version = int(qFromBigEndian<quint32>(digest.constData()) & 0x7fffffffu);
        result.version = result.version == 0 ? 1 : result.version;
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

namespace {

// Settings that were numbers and became texts: an upgraded row's stored 0 meant "none", and
// none is the empty text now (the conversion keeps it as "0").
struct NumberNowText {
    QStringView table;
    QStringView column;
};
constexpr NumberNowText kNumbersNowTexts[] = {
    {u"TSelfInfo", u"TSelfInfo-Env1047"},
    {u"TSelfInfo", u"TSelfInfo-Env1072"},
    {u"TVSSelfInfo", u"TSelfInfo-Env1050"},
    {u"TVSEstOrderInVehi", u"TVSE-SAteiHTen"},
};

bool isNumberNowText(const db::DeclaredColumn& column) {
    for (const NumberNowText& item : kNumbersNowTexts) {
        if (item.table.compare(column.table, Qt::CaseInsensitive) == 0 &&
            item.column.compare(column.column, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Columns that were numbers and became dates: a stored 0 meant "no date".
struct NumberNowDate {
    QStringView table;
    QStringView column;
};
constexpr NumberNowDate kNumbersNowDates[] = {
    {u"TVSEstOrderPayment", u"TVSE-GFreeDT1"}, {u"TVSEstOrderPayment", u"TVSE-GFreeDT2"},
    {u"TVSEstOrderPayment", u"TVSE-GFreeDT3"}, {u"TVSEstOrderGenka", u"TVSE-GFreeDT1"},
    {u"TVSEstOrderGenka", u"TVSE-GFreeDT2"},   {u"TVSEstOrderGenka", u"TVSE-GFreeDT3"},
};

// A table of the suite as the database is to make it or bring it up to.
db::DeclaredTable declaredTable(const QString& table) {
    const QString folded = table.toLower();
    if (!schema().create.contains(folded)) {
        throw db::DbError(QStringLiteral("The schema has no table %1").arg(table));
    }
    db::DeclaredTable declared{table, schema().create.value(folded), schema().indexes.value(folded), {}, {}};
    for (const ServerIndex& index : kServerIndexes) {
        if (index.table.compare(table, Qt::CaseInsensitive) == 0) {
            declared.serverIndexes.append({index.name.toString(), index.statement.toString()});
        }
    }
    for (const NumberNowDate& item : kNumbersNowDates) {
        if (item.table.compare(table, Qt::CaseInsensitive) == 0) {
            declared.numbersNowDates.append(item.column.toString());
        }
    }
    return declared;
}

QList<db::DeclaredTable> declaredTables(const QStringList& tables) {
    QList<db::DeclaredTable> declared;
    for (const QString& table : tables) {
        declared.append(declaredTable(table));
    }
    return declared;
}

}  // namespace

void createSuiteTables(db::Connection& connection, const QStringList& tables) {
    connection.createDeclaredTables(declaredTables(tables.isEmpty() ? suiteTables() : tables));
    if (tables.isEmpty()) {
        // Every table of this build: the database carries this build's schema.
        connection.recordDeclaredVersion(suiteSchemaVersion());
    }
}

int suiteSchemaVersion() {
    return schema().version;
}

bool suiteSchemaIsCurrent(db::Connection& connection) {
    return connection.declaredVersion() == suiteSchemaVersion();
}

void upgradeSuiteSchema(db::Connection& connection) {
    const int version = suiteSchemaVersion();
    // Read first without making anything: a workstation working under a role that may only read
    // and write the suite's rows starts on a database its administrator brought up to date.
    if (connection.declaredVersion() == version) {
        return;
    }
    db::ScopedTransaction transaction(connection);
    // Of programs starting at once one upgrades and the others find it done.
    connection.lockSerial(QStringLiteral("garavio suite schema"));
    if (connection.declaredVersion() != version) {
        for (const db::DeclaredColumn& column :
             connection.upgradeDeclaredTables(declaredTables(suiteTables()))) {
            if (isNumberNowText(column)) {
                connection.execute(
                    QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = '0'")
                        .arg(db::sql::bracketName(column.table), db::sql::bracketName(column.column)));
            }
        }
        for (const StrayRows& rows : kStrayRows) {
            connection.execute(strayRowsRemoval(rows));
        }
        for (const ZeroDates& dates : kZeroDates) {
            connection.execute(zeroDatesRemoval(dates));
        }
        connection.recordDeclaredVersion(version);
    }
    transaction.commit();
}

void openFixture(db::Connection& connection, const QStringList& tables) {
    connection.open(QString(), db::Connection::Options{false, true});
    createSuiteTables(connection, tables);
}

void openServerFixture(db::Connection& connection, const QString& connectionText, const QStringList& tables) {
    connection.openServer(connectionText, db::Connection::Options{});
    createSuiteTables(connection, tables);
}

}  // namespace gv::schema
