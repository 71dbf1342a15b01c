#include "suite_schema.h"

#include "platform/db/catalogue.h"
#include "platform/db/comparison.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/table_rebuild.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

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

// The removal in the database's own SQL, its names written by the given rule.
QString strayRowsRemoval(const StrayRows& rows, QString (*name)(QStringView)) {
    return QStringLiteral("DELETE FROM %1 WHERE %2 = 0").arg(name(rows.table), name(rows.column));
}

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
        // A new removal gives a new version too, so that every database runs it once.
        for (const StrayRows& rows : kStrayRows) {
            hash.addData(strayRowsRemoval(rows, db::sql::bracketName).toUtf8());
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

void createSuiteTables(db::Connection& connection, const QStringList& tables) {
    const QStringList names = tables.isEmpty() ? suiteTables() : tables;
    if (connection.isServer()) {
        db::installServerSupport(connection);
        QStringList statements;
        for (const QString& table : names) {
            const QString folded = table.toLower();
            if (!schema().create.contains(folded)) {
                throw db::DbError(QStringLiteral("The schema has no table %1").arg(table));
            }
            statements += db::serverDdl(schema().create.value(folded));
            for (const auto& index : schema().indexes.value(folded)) {
                statements += db::serverDdl(index.second);
            }
        }
        if (tables.isEmpty()) {
            // Every table of this build: the schema's version is this build's, and the register
            // of the workstations working on it is there for them.
            statements += kWorkstationRegister.toString();
            statements +=
                QStringLiteral("CREATE TABLE IF NOT EXISTS gv_schema_version (version integer NOT NULL)");
            statements += QStringLiteral("DELETE FROM gv_schema_version");
            statements +=
                QStringLiteral("INSERT INTO gv_schema_version VALUES (%1)").arg(suiteSchemaVersion());
        }
        connection.executeNative(statements.join(QStringLiteral(";\n")));
        return;
    }
    for (const QString& table : names) {
        const QString ddl = suiteTableDdl(table);
        if (ddl.isEmpty()) {
            throw db::DbError(QStringLiteral("The schema has no table %1").arg(table));
        }
        connection.executeNative(ddl);
    }
}

int suiteSchemaVersion() {
    return schema().version;
}

namespace {

// A declaration compared without regard to blanks, comments and case.
QString comparable(QStringView declaration) {
    QStringList words;
    for (const Token& token : db::sql::tokenize(declaration)) {
        if (token.kind != TokenKind::Space) {
            words.append(token.isName() ? db::sql::unquotedName(token).toUpper() : token.text.toUpper());
        }
    }
    return words.join(u' ');
}

bool hasIndex(db::Connection& connection, const QString& index) {
    db::Recordset rs;
    rs.open(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", connection,
            {index});
    return !rs.eof();
}

int storedVersion(db::Connection& connection) {
    db::Recordset rs;
    rs.open(u"PRAGMA user_version", connection);
    return rs.eof() ? 0 : rs.value(0).toInt();
}

// A column kept only because the database has it: this build's statements never name it,
// so a NOT NULL without a default would refuse every row they insert. It becomes nullable.
QString keptColumn(const QString& item) {
    for (const Token& token : db::sql::tokenize(item)) {
        if (token.isWord(QLatin1String("DEFAULT"))) {
            return item;
        }
    }
    return db::TableDefinition::nullableColumn(item);
}

// The table as this build declares it, keeping the columns only the database has; empty
// when the database holds it as declared already.
QString upgradedDefinition(const QString& stored, const QString& declared) {
    const db::TableDefinition held = db::TableDefinition::parse(stored);
    db::TableDefinition wanted = db::TableDefinition::parse(declared);
    if (!held.isValid() || !wanted.isValid()) {
        return {};
    }
    bool differs = false;
    for (const QString& item : wanted.items()) {
        const QString column = db::TableDefinition::columnName(item);
        if (column.isEmpty()) {
            continue;
        }
        const qsizetype at = held.columnItem(column);
        differs = differs || at < 0 ||
                  comparable(db::TableDefinition::declaration(held.items()[at])) !=
                      comparable(db::TableDefinition::declaration(item));
    }
    if (!differs) {
        return {};
    }
    for (const QString& item : held.items()) {
        const QString column = db::TableDefinition::columnName(item);
        if (!column.isEmpty() && wanted.columnItem(column) < 0) {
            wanted.appendColumn(keptColumn(item));
        }
    }
    return wanted.toSql();
}

// Settings that were numbers and became texts: an upgraded row's stored 0 meant "none", and
// none is the empty text now (a rebuild keeps it as "0").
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

// The columns of the table, of those above, that the stored definition holds as no text.
QStringList numbersBecomingTexts(const QString& table, const QString& stored) {
    QStringList columns;
    const db::TableDefinition held = db::TableDefinition::parse(stored);
    for (const NumberNowText& item : kNumbersNowTexts) {
        if (item.table.compare(table, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const qsizetype at = held.isValid() ? held.columnItem(item.column) : -1;
        if (at >= 0 && !comparable(db::TableDefinition::declaration(held.items()[at])).contains(u"CHAR")) {
            columns.append(item.column.toString());
        }
    }
    return columns;
}

// Columns that were numbers and became dates. A stored 0 meant "no date" and becomes NULL; any
// other number is read as the date of that serial, as a number in a date column always is.
struct NumberNowDate {
    QStringView table;
    QStringView column;
};
constexpr NumberNowDate kNumbersNowDates[] = {
    {u"TVSEstOrderPayment", u"TVSE-GFreeDT1"}, {u"TVSEstOrderPayment", u"TVSE-GFreeDT2"},
    {u"TVSEstOrderPayment", u"TVSE-GFreeDT3"}, {u"TVSEstOrderGenka", u"TVSE-GFreeDT1"},
    {u"TVSEstOrderGenka", u"TVSE-GFreeDT2"},   {u"TVSEstOrderGenka", u"TVSE-GFreeDT3"},
};

bool becomesDate(QStringView table, QStringView column) {
    for (const NumberNowDate& item : kNumbersNowDates) {
        if (item.table.compare(table, Qt::CaseInsensitive) == 0 &&
            item.column.compare(column, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The columns of the table, of those above, that the stored definition holds as no date.
QStringList numbersBecomingDates(const QString& table, const QString& stored) {
    QStringList columns;
    const db::TableDefinition held = db::TableDefinition::parse(stored);
    for (const NumberNowDate& item : kNumbersNowDates) {
        if (item.table.compare(table, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const qsizetype at = held.isValid() ? held.columnItem(item.column) : -1;
        if (at >= 0 && !comparable(db::TableDefinition::declaration(held.items()[at])).contains(u"DATE")) {
            columns.append(item.column.toString());
        }
    }
    return columns;
}

}  // namespace

namespace {

// A declared type compared without regard to blanks and case.
QString comparableType(QStringView declared) {
    return comparable(db::declaredTypeOf(declared)).remove(u' ');
}

// The upgrade on a server: under a transaction-scoped advisory lock, so that of workstations
// starting at once one upgrades and the others find it done; tables made, columns added, a
// column whose declared type changed converted in place (ALTER ... TYPE ... USING CAST), rows kept.
void upgradeServerSchema(db::Connection& connection, int version) {
    // Read first without making anything: a workstation working under a role that may only
    // read and write the suite's rows starts on a database its administrator brought up to date.
    if (serverSchemaVersion(connection) == version) {
        return;
    }
    db::ScopedTransaction transaction(connection);
    connection.execute(u"SELECT pg_advisory_xact_lock(hashtext('garavio suite schema'))");
    connection.executeNative(u"CREATE TABLE IF NOT EXISTS gv_schema_version (version integer NOT NULL)");
    db::Recordset stored;
    stored.open(u"SELECT version FROM gv_schema_version", connection);
    if (!stored.eof() && stored.value(0).toInt() == version) {
        transaction.commit();
        return;
    }
    db::installServerSupport(connection);
    QStringList statements;
    QList<QPair<QString, QString>> becomingTexts;
    for (const QString& table : suiteTables()) {
        const QString folded = table.toLower();
        const QString declared = schema().create.value(folded);
        const db::CatalogueTable* held = connection.catalogue().table(table);
        if (held == nullptr) {
            statements += db::serverDdl(declared);
        } else {
            const db::TableDefinition wanted = db::TableDefinition::parse(declared);
            for (const QString& item : wanted.items()) {
                const QString column = db::TableDefinition::columnName(item);
                if (column.isEmpty()) {
                    continue;
                }
                const db::CatalogueColumn* heldColumn = held->column(column);
                const QString declaration = db::TableDefinition::declaration(item);
                if (heldColumn == nullptr) {
                    statements += db::serverAddColumn(table, item);
                } else if (comparableType(heldColumn->declared) != comparableType(declaration)) {
                    if (db::isNumericType(heldColumn->type.type) &&
                        db::isTextType(db::columnTypeFromDeclaration(declaration).type)) {
                        for (const NumberNowText& now : kNumbersNowTexts) {
                            if (now.table.compare(table, Qt::CaseInsensitive) == 0 &&
                                now.column.compare(column, Qt::CaseInsensitive) == 0) {
                                becomingTexts.append({table, column});
                            }
                        }
                    }
                    QStringList alter = db::serverAlterColumn(table, column, declaration);
                    if (db::isNumericType(heldColumn->type.type) && becomesDate(table, column)) {
                        // No cast turns a number into a timestamp: 0 is no date, another number
                        // the date of its serial; the number's NOT NULL and default go first.
                        const QString name = db::sql::serverName(column);
                        alter.first() =
                            QStringLiteral(
                                "ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT, ALTER COLUMN %2 DROP "
                                "NOT NULL, ALTER COLUMN %2 TYPE %3 USING CASE WHEN %2 = 0 THEN NULL "
                                "ELSE TIMESTAMP '1899-12-30' + CAST(%2 AS double precision) * "
                                "INTERVAL '1 day' END")
                                .arg(db::sql::serverName(table), name,
                                     db::serverType(db::declaredTypeOf(declaration)));
                    }
                    statements += alter;
                }
            }
        }
        for (const auto& [index, statement] : schema().indexes.value(folded)) {
            QString made = db::serverDdl(statement).join(QStringLiteral(";\n"));
            made.replace(QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX ")),
                         QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "));
            statements += made;
        }
    }
    for (const auto& [table, column] : becomingTexts) {
        statements += QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = '0'")
                          .arg(db::sql::serverName(table), db::sql::serverName(column));
    }
    for (const StrayRows& rows : kStrayRows) {
        statements += strayRowsRemoval(rows, db::sql::serverName);
    }
    statements += kWorkstationRegister.toString();
    statements += QStringLiteral("DELETE FROM gv_schema_version");
    statements += QStringLiteral("INSERT INTO gv_schema_version VALUES (%1)").arg(version);
    connection.executeNative(statements.join(QStringLiteral(";\n")));
    transaction.commit();
}

}  // namespace

int serverSchemaVersion(db::Connection& connection) {
    if (connection.catalogue().table(QStringLiteral("gv_schema_version")) == nullptr) {
        return 0;
    }
    db::Recordset stored;
    stored.open(u"SELECT version FROM gv_schema_version", connection);
    return stored.eof() ? 0 : stored.value(0).toInt();
}

bool suiteSchemaIsCurrent(db::Connection& connection) {
    return (connection.isServer() ? serverSchemaVersion(connection) : storedVersion(connection)) ==
           suiteSchemaVersion();
}

void upgradeSuiteSchema(db::Connection& connection) {
    const int version = suiteSchemaVersion();
    if (connection.isServer()) {
        upgradeServerSchema(connection, version);
        return;
    }
    if (storedVersion(connection) == version) {
        return;
    }
    db::ScopedTransaction transaction(connection);
    if (storedVersion(connection) != version) {  // another program may have done it meanwhile
        for (const QString& table : suiteTables()) {
            const QString folded = table.toLower();
            const QString stored = db::storedTableDefinition(connection, table);
            if (stored.isEmpty()) {
                connection.executeNative(suiteTableDdl(table));
                continue;
            }
            if (const QString upgraded = upgradedDefinition(stored, schema().create.value(folded));
                !upgraded.isEmpty()) {
                const QStringList becomingTexts = numbersBecomingTexts(table, stored);
                const QStringList becomingDates = numbersBecomingDates(table, stored);
                db::rebuildTable(connection, table, upgraded);
                for (const QString& column : becomingDates) {
                    const QString name = db::sql::bracketName(column);
                    connection.executeNative(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = 0")
                                                 .arg(db::sql::bracketName(table), name));
                }
                for (const QString& column : becomingTexts) {
                    const QString name = db::sql::bracketName(column);
                    connection.executeNative(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 = '0'")
                                                 .arg(db::sql::bracketName(table), name));
                }
            }
            for (const auto& [index, statement] : schema().indexes.value(folded)) {
                if (!index.isEmpty() && !hasIndex(connection, index)) {
                    connection.executeNative(statement);
                }
            }
        }
        for (const StrayRows& rows : kStrayRows) {
            connection.executeNative(strayRowsRemoval(rows, db::sql::sqliteName));
        }
        // Indexes an earlier build (or a tool with SQLite's own NOCASE) ordered by another
        // rule would make searches through them miss rows: they are ordered anew.
        connection.executeNative(u"REINDEX NOCASE");
        connection.executeNative(QStringLiteral("PRAGMA user_version = %1").arg(version));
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
