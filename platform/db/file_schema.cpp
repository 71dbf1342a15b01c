#include "file_schema.h"

#include "ado_type.h"
#include "connection.h"
#include "recordset.h"
#include "sql_lexer.h"
#include "sql_literal.h"
#include "table_rebuild.h"

namespace gv::db::file_schema {

namespace {

bool hasIndex(Connection& connection, const QString& index) {
    Recordset rs;
    rs.open(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", connection,
            {index});
    return !rs.eof();
}

// A column kept only because the database has it: the program's statements never name it, so a
// NOT NULL without a default would refuse every row they insert. It becomes nullable.
QString keptColumn(const QString& item) {
    for (const sql::Token& token : sql::tokenize(item)) {
        if (token.isWord(QLatin1String("DEFAULT"))) {
            return item;
        }
    }
    return TableDefinition::nullableColumn(item);
}

// The table as declared, keeping the columns only the database has; empty when the database holds
// it as declared already.
QString upgradedDefinition(const TableDefinition& held, const QString& declared) {
    TableDefinition wanted = TableDefinition::parse(declared);
    if (!held.isValid() || !wanted.isValid()) {
        return {};
    }
    bool differs = false;
    for (const QString& item : wanted.items()) {
        const QString column = TableDefinition::columnName(item);
        if (column.isEmpty()) {
            continue;
        }
        const qsizetype at = held.columnItem(column);
        differs = differs || at < 0 ||
                  comparableDeclaration(TableDefinition::declaration(held.items()[at])) !=
                      comparableDeclaration(TableDefinition::declaration(item));
    }
    if (!differs) {
        return {};
    }
    for (const QString& item : held.items()) {
        const QString column = TableDefinition::columnName(item);
        if (!column.isEmpty() && wanted.columnItem(column) < 0) {
            wanted.appendColumn(keptColumn(item));
        }
    }
    return wanted.toSql();
}

// The declaration the file holds for a column; empty when it has no such column.
QString heldDeclaration(const TableDefinition& held, QStringView column) {
    const qsizetype at = held.isValid() ? held.columnItem(column) : -1;
    return at < 0 ? QString() : TableDefinition::declaration(held.items()[at]);
}

}  // namespace

int version(Connection& connection) {
    Recordset rs;
    rs.open(u"PRAGMA user_version", connection);
    return rs.eof() ? 0 : rs.value(0).toInt();
}

void recordVersion(Connection& connection, int version) {
    connection.executeNative(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void create(Connection& connection, const QList<DeclaredTable>& tables) {
    for (const DeclaredTable& table : tables) {
        QString ddl = table.create + QStringLiteral(";\n");
        for (const auto& index : table.indexes) {
            ddl += index.second + QStringLiteral(";\n");
        }
        connection.executeNative(ddl);
    }
}

QList<DeclaredColumn> upgrade(Connection& connection, const QList<DeclaredTable>& tables) {
    QList<DeclaredColumn> nowTexts;
    for (const DeclaredTable& table : tables) {
        const QString stored = storedTableDefinition(connection, table.name);
        if (stored.isEmpty()) {
            create(connection, {table});
            continue;
        }
        const TableDefinition held = TableDefinition::parse(stored);
        if (const QString upgraded = upgradedDefinition(held, table.create); !upgraded.isEmpty()) {
            QStringList nowDates;
            const TableDefinition declared = TableDefinition::parse(table.create);
            for (const QString& item : declared.items()) {
                const QString column = TableDefinition::columnName(item);
                const QString was = heldDeclaration(held, column);
                if (column.isEmpty() || was.isEmpty() ||
                    !isNumericType(columnTypeFromDeclaration(was).type)) {
                    continue;
                }
                if (isTextType(columnTypeFromDeclaration(TableDefinition::declaration(item)).type)) {
                    nowTexts.append({table.name, column});
                }
                if (table.numbersNowDates.contains(column, Qt::CaseInsensitive) &&
                    !comparableDeclaration(was).contains(u"DATE")) {
                    nowDates.append(column);
                }
            }
            rebuildTable(connection, table.name, upgraded);
            for (const QString& column : nowDates) {
                connection.executeNative(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = 0")
                                             .arg(sql::bracketName(table.name), sql::bracketName(column)));
            }
        }
        for (const auto& [index, statement] : table.indexes) {
            if (!index.isEmpty() && !hasIndex(connection, index)) {
                connection.executeNative(statement);
            }
        }
    }
    // Indexes an earlier build (or a tool with SQLite's own NOCASE) ordered by another rule would
    // make searches through them miss rows: they are ordered anew.
    connection.executeNative(u"REINDEX NOCASE");
    return nowTexts;
}

}  // namespace gv::db::file_schema
