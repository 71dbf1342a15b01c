/*
 * Takes a CREATE TABLE text apart at its top-level commas and uses the pieces to make a table anew
 * under a changed definition while its rows stay. alterColumn rewrites one item of the stored text
 * and hands the joined text to rebuildTable. That renames the held table, runs the new CREATE
 * TABLE, copies the columns both share, drops the renamed table and runs the saved index and
 * trigger texts. The steps share one ScopedTransaction, committed only after the last of them.
 */
#include "table_rebuild.h"

#include "connection.h"
#include "db_error.h"
#include "recordset.h"
#include "sql_lexer.h"

#include "platform/values/vb.h"

namespace gv::db {

namespace {

using sql::Token;
using sql::TokenKind;

// A negative `to` means through the last token, and a `from` past the end gives an empty text.
// Blanks between tokens are tokens themselves and stay; only the outer ones are trimmed.
QString joined(const QList<Token>& tokens, qsizetype from = 0, qsizetype to = -1) {
    QString text;
    for (qsizetype i = from; i < (to < 0 ? tokens.size() : to); ++i) {
        text += tokens[i].text;
    }
    return text.trimmed();
}

// Asked only about the first token of an item, where a column's name would stand, so it needs
// fewer words than startsConstraint.
bool isConstraintWord(const Token& token) {
    static const char* const words[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    for (const char* word : words) {
        if (token.isWord(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// Whether a token ends the type of a column declaration and starts its constraints.
bool startsConstraint(const Token& token) {
    static const char* const words[] = {"CONSTRAINT", "PRIMARY", "UNIQUE",  "CHECK",      "FOREIGN",   "NOT",
                                        "NULL",       "DEFAULT", "COLLATE", "REFERENCES", "GENERATED", "AS"};
    for (const char* word : words) {
        if (token.isWord(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// A declaration split into its type ("NVARCHAR(20)") and its constraints, as token lists.
struct Declaration {
    QList<Token> type;
    QList<Token> constraints;
};

// "NVARCHAR(20) NOT NULL" splits before NOT. Words inside parentheses never end the type, and a
// declaration without constraints leaves the second list empty.
Declaration splitDeclaration(QStringView text) {
    Declaration out;
    const QList<Token> tokens = sql::tokenize(text);
    qsizetype i = 0;
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (depth == 0 && startsConstraint(token)) {
            break;
        }
        depth += token.kind == TokenKind::OpenParen ? 1 : token.kind == TokenKind::CloseParen ? -1 : 0;
        out.type.append(token);
    }
    out.constraints = tokens.mid(i);
    return out;
}

// The constraints without NULL / NOT NULL (the new declaration states the nullability).
QString withoutNullability(const QList<Token>& constraints) {
    QList<Token> kept;
    for (qsizetype i = 0; i < constraints.size(); ++i) {
        // NOT goes only together with a NULL that follows it, blanks between them allowed, so the
        // NOT of NOT IN stays. "NOT NULL DEFAULT 0" becomes "DEFAULT 0".
        if (constraints[i].isWord(QLatin1String("NOT"))) {
            qsizetype next = i + 1;
            while (next < constraints.size() && constraints[next].kind == TokenKind::Space) {
                ++next;
            }
            if (next < constraints.size() && constraints[next].isWord(QLatin1String("NULL"))) {
                i = next;
                continue;
            }
        }
        if (constraints[i].isWord(QLatin1String("NULL"))) {
            continue;
        }
        kept.append(constraints[i]);
    }
    return joined(kept).simplified();
}

bool hasWord(const QList<Token>& tokens, QLatin1String word) {
    return std::any_of(tokens.begin(), tokens.end(), [&](const Token& t) { return t.isWord(word); });
}

// Whether SQLite stores a column of this declared type as text (its type names CHAR, CLOB or
// TEXT and no INT).
bool storesText(QStringView item) {
    // Only the type is looked at, so a word in a default or a constraint cannot count. INT is
    // ruled out first because SQLite gives a type naming it integer affinity, even when it names
    // CHAR too.
    const QString type = joined(splitDeclaration(TableDefinition::declaration(item)).type).toUpper();
    return !type.contains(u"INT") &&
           (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"));
}

// The value of a column copied into a text column. A number column turned text keeps whole
// numbers as the digits a person typed ("123"), as a server database converts them; SQLite's
// own conversion of a floating-point 123 would give "123.0".
QString copiedInto(const QString& column, bool text) {
    if (!text) {
        return column;
    }
    // A real 123.0 equals its integer cast and becomes '123'; 12.5 does not and is copied as it
    // is, as are values that are not real. Below 1e15 a whole floating-point number is held
    // exactly and fits SQLite's 64-bit integer, so the cast loses no digit.
    return QStringLiteral(
               "CASE WHEN typeof(%1) = 'real' AND abs(%1) < 1e15 AND %1 = CAST(%1 AS INTEGER) "
               "THEN CAST(CAST(%1 AS INTEGER) AS TEXT) ELSE %1 END")
        .arg(column);
}

}  // namespace

// The first parenthesis opens the body, and commas split it only at depth 1: "CREATE TABLE t (a
// INT, UNIQUE (a, b))" gives the two items "a INT" and "UNIQUE (a, b)".
TableDefinition TableDefinition::parse(QStringView createSql) {
    TableDefinition out;
    const QList<Token> tokens = sql::tokenize(createSql);
    qsizetype open = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::OpenParen) {
            open = i;
            break;
        }
    }
    // TABLE may stand anywhere before the body, so CREATE TEMP TABLE passes as well. Three tokens
    // are the least that can hold CREATE, TABLE and a name.
    const QList<Token> lead = sql::significantTokens(joined(tokens, 0, open < 0 ? tokens.size() : open));
    if (open < 0 || lead.size() < 3 || !lead[0].isWord(QLatin1String("CREATE")) ||
        !hasWord(lead, QLatin1String("TABLE"))) {
        return out;
    }
    int depth = 0;
    QList<Token> item;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // The body's own parenthesis belongs to no item; deeper ones fall through and are kept in
        // theirs.
        if (token.kind == TokenKind::OpenParen && ++depth == 1) {
            continue;
        }
        if (token.kind == TokenKind::CloseParen && --depth == 0) {
            out.items_.append(joined(item));
            // The head is set only once the body has closed, which is what isValid() goes by. The
            // tail starts at the closing parenthesis, so options after it, such as WITHOUT ROWID,
            // survive toSql().
            out.head_ = joined(tokens, 0, open) + QStringLiteral(" (");
            out.tail_ = joined(tokens, i);
            return out;
        }
        if (depth == 1 && token.isOperator(QLatin1String(","))) {
            out.items_.append(joined(item));
            item.clear();
        } else {
            item.append(token);
        }
    }
    return TableDefinition();  // unbalanced parentheses
}

QString TableDefinition::columnName(QStringView item) {
    const QList<Token> tokens = sql::significantTokens(item);
    // The constraint words count only for a token of kind Word; other name tokens pass as column
    // names even when they spell one.
    if (tokens.isEmpty() || !tokens[0].isName() ||
        (tokens[0].kind == TokenKind::Word && isConstraintWord(tokens[0]))) {
        return {};
    }
    return sql::unquotedName(tokens[0]);
}

QString TableDefinition::declaration(QStringView item) {
    const QList<Token> tokens = sql::tokenize(item);
    qsizetype i = 0;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Space) {
        ++i;
    }
    // Steps past the name. An item of a name alone gives an empty declaration.
    return joined(tokens, i + 1);
}

QString TableDefinition::nullableColumn(QStringView item) {
    return withoutNullability(sql::tokenize(item));
}

qsizetype TableDefinition::columnItem(QStringView column) const {
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (columnName(items_[i]).compare(column, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QStringList TableDefinition::columns() const {
    QStringList names;
    for (const QString& item : items_) {
        if (const QString name = columnName(item); !name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

void TableDefinition::appendColumn(const QString& item) {
    // Ends one past the last column, because SQLite takes no column after a table constraint: with
    // a, b and PRIMARY KEY (a) the new item goes in at 2. Without columns it stays 0.
    qsizetype at = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (!columnName(items_[i]).isEmpty()) {
            at = i + 1;
        }
    }
    items_.insert(at, item);
}

QString TableDefinition::toSql() const {
    return head_ + QStringLiteral("\n    ") + items_.join(QStringLiteral(",\n    ")) + QStringLiteral("\n") +
           tail_;
}

QString comparableDeclaration(QStringView declaration) {
    QStringList words;
    for (const Token& token : sql::tokenize(declaration)) {
        if (token.kind != TokenKind::Space) {
            words.append(token.isName() ? sql::unquotedName(token).toUpper() : token.text.toUpper());
        }
    }
    return words.join(u' ');
}

QString storedTableDefinition(Connection& connection, QStringView table) {
    Recordset rs;
    rs.open(u"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", connection,
            {table.toString()});
    return rs.eof() ? QString() : vb::cstr(rs.value(0));
}

void rebuildTable(Connection& connection, const QString& table, const QString& createSql) {
    // Parsed before the transaction opens, so an unreadable text throws with the database
    // untouched.
    const TableDefinition wanted = TableDefinition::parse(createSql);
    if (!wanted.isValid()) {
        throw DbError(QStringLiteral("Cannot read the new definition of %1").arg(table), createSql);
    }
    ScopedTransaction transaction(connection);
    const TableDefinition held = TableDefinition::parse(storedTableDefinition(connection, table));
    if (!held.isValid()) {
        throw DbError(QStringLiteral("The database has no table %1").arg(table));
    }
    QStringList indexes;
    {
        // Read while the table still has its name, since the rename changes tbl_name and the drop
        // removes these entries. Indexes that SQLite makes for UNIQUE and PRIMARY KEY have no sql;
        // the new CREATE TABLE brings its own. The block ends the Recordset before the schema
        // changes.
        Recordset rs;
        rs.open(
            u"SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? COLLATE "
            u"NOCASE AND sql IS NOT NULL",
            connection, {table});
        for (; !rs.eof(); rs.moveNext()) {
            indexes.append(vb::cstr(rs.value(0)));
        }
    }
    QStringList common;
    QStringList copied;
    const QStringList heldColumns = held.columns();
    // Both lists grow in step, so each copied expression lands in its column. A column only the
    // new definition has takes its default, and one only the held table has is lost with the drop.
    for (const QString& column : wanted.columns()) {
        if (heldColumns.contains(column, Qt::CaseInsensitive)) {
            common.append(sql::sqliteName(column));
            copied.append(copiedInto(common.last(), storesText(wanted.items()[wanted.columnItem(column)])));
        }
    }
    const QString name = sql::sqliteName(table);
    const QString old = sql::sqliteName(QStringLiteral("gv_rebuild_") + table);
    // The old table steps aside under another name without views being rewritten to
    // follow it: they go on naming the table made under the old name.
    connection.executeNative(u"PRAGMA legacy_alter_table = ON");
    try {
        connection.executeNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(name, old));
    } catch (...) {
        connection.executeNative(u"PRAGMA legacy_alter_table = OFF");
        throw;
    }
    connection.executeNative(u"PRAGMA legacy_alter_table = OFF");
    connection.executeNative(createSql);
    // With no shared column the INSERT would have an empty column list, a syntax error; the new
    // table then starts empty.
    if (!common.isEmpty()) {
        connection.executeNative(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                     .arg(name, common.join(u','), copied.join(u','), old));
    }
    // The drop comes before the indexes are made, because index and trigger names are unique in a
    // database and the old ones hold theirs until then.
    connection.executeNative(QStringLiteral("DROP TABLE %1").arg(old));
    for (const QString& index : indexes) {
        connection.executeNative(index);
    }
    transaction.commit();
}

void alterColumn(Connection& connection, const QString& table, const QString& column,
                 const QString& declaration) {
    TableDefinition definition = TableDefinition::parse(storedTableDefinition(connection, table));
    // One check covers both a table that does not exist and a column it lacks.
    const qsizetype item = definition.isValid() ? definition.columnItem(column) : -1;
    if (item < 0) {
        throw DbError(QStringLiteral("The table %1 has no column %2").arg(table, column));
    }
    const Declaration held = splitDeclaration(TableDefinition::declaration(definition.items()[item]));
    const Declaration wanted = splitDeclaration(declaration);
    // The held nullability goes, so the new declaration alone decides it: "NVARCHAR(20) NOT NULL
    // DEFAULT 0" altered to "NVARCHAR(50) NULL" becomes "NVARCHAR(50) NULL DEFAULT 0".
    QString constraints = withoutNullability(held.constraints);
    if (hasWord(wanted.constraints, QLatin1String("COLLATE"))) {
        // The statement names its own collation: the held one gives way.
        const QList<Token> tokens = sql::tokenize(constraints);
        QList<Token> kept;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isWord(QLatin1String("COLLATE"))) {
                // Stops on the last blank before the name; the step below moves onto the name and
                // the loop's own step past it. "COLLATE NOCASE DEFAULT 0" leaves "DEFAULT 0".
                while (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Space) {
                    ++i;
                }
                ++i;  // the collation's name
                continue;
            }
            kept.append(tokens[i]);
        }
        constraints = joined(kept).simplified();
    }
    QString rebuilt =
        sql::sqliteName(TableDefinition::columnName(definition.items()[item])) + u' ' + joined(wanted.type);
    for (const QString& part : {joined(wanted.constraints), constraints}) {
        if (!part.isEmpty()) {
            rebuilt += u' ' + part;
        }
    }
    definition.setItem(item, rebuilt);
    rebuildTable(connection, table, definition.toSql());
}

}  // namespace gv::db
