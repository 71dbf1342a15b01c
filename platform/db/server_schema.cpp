/*
 * Turns table and index declarations written in the schema's own dialect into PostgreSQL
 * statements, and uses them to create or upgrade a database. Each DDL text is split into tokens,
 * its types go through serverType, and each column comes out as a definition plus a COMMENT that
 * keeps its declared name and type. Those comments matter later: upgrade compares the declared
 * types held in the catalogue with the wanted ones to find the columns to alter. The support
 * collations and functions have to be installed before any table, since text columns name the
 * collation gv_ci. Create and upgrade gather all their table statements first and run them as one
 * text, so a type that cannot be translated throws before any table is touched.
 */
#include "server_schema.h"

#include "ado_type.h"
#include "catalogue.h"
#include "connection.h"
#include "db_error.h"
#include "recordset.h"
#include "server_session.h"
#include "sql_lexer.h"
#include "sql_literal.h"
#include "table_rebuild.h"

#include <QRegularExpression>

namespace gv::db {

namespace {

using sql::Token;
using sql::TokenKind;

// Katakana and the hiragana they fold to for LIKE (ァ..ヶ to ぁ..ゖ), as the equality rule
// ignores the kana type.
QString kanaFolding() {
    QString katakana, hiragana;
    // The two strings grow in step because SQL translate pairs characters by position: カ (0x30AB)
    // stands where か (0x304B, 0x60 lower) does. They are returned as two quoted literals, the last
    // two arguments of translate in gv_fold.
    for (char16_t c = 0x30A1; c <= 0x30F6; ++c) {
        katakana += QChar(c);
        hiragana += QChar(char16_t(c - 0x60));
    }
    return QStringLiteral("'%1', '%2'").arg(katakana, hiragana);
}

// Tokens as the server reads them: bracketed names in its quoting, COLLATE clauses dropped
// (the type states the collation).
QString rendered(const QList<Token>& tokens, qsizetype from = 0) {
    QString out;
    for (qsizetype i = from; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // The keyword and the collation name after it are both skipped; left in, the name would
        // refer to a collation the server does not have, or clash with the one serverType adds.
        if (token.isWord(QLatin1String("COLLATE")) && i + 1 < tokens.size()) {
            ++i;
            continue;
        }
        // Blanks go between tokens except before a comma or closing parenthesis and after an
        // opening one. Upgrade's pattern for index statements relies on these single blanks.
        if (!out.isEmpty() && token.kind != TokenKind::CloseParen && !token.isOperator(QLatin1String(",")) &&
            !out.endsWith(u'(')) {
            out += u' ';
        }
        out += token.kind == TokenKind::QuotedName ? sql::serverName(sql::unquotedName(token)) : token.text;
    }
    return out;
}

// The server's definition of a column of the schema and the comment that keeps its declaration.
QString serverColumn(const QString& tableName, QStringView item, QString* comment) {
    const QString column = TableDefinition::columnName(item);
    const QList<Token> declaration = sql::significantTokens(TableDefinition::declaration(item));
    // typeEnd is the index just past the type: for NVARCHAR ( 20 ) NOT NULL it moves from 1 to 3,
    // the closing parenthesis, and then to 4. Without a closing parenthesis it ends beyond the
    // list, which is why the loop below also checks the size.
    qsizetype typeEnd = declaration.isEmpty() ? 0 : 1;
    if (typeEnd < declaration.size() && declaration[typeEnd].kind == TokenKind::OpenParen) {
        while (typeEnd < declaration.size() && declaration[typeEnd].kind != TokenKind::CloseParen) {
            ++typeEnd;
        }
        ++typeEnd;
    }
    QString declared;
    for (qsizetype i = 0; i < typeEnd && i < declaration.size(); ++i) {
        declared += declaration[i].text;
    }
    const QString columnName = sql::serverName(column);
    QString serverItem = columnName + u' ' + serverType(declared);
    // What follows the type, such as NOT NULL DEFAULT '', is carried over in its written order; a
    // column with a bare type adds nothing.
    if (const QString rest = rendered(declaration, typeEnd); !rest.isEmpty()) {
        serverItem += u' ' + rest;
    }
    *comment = QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                   .arg(tableName, columnName, sqlLiteral(sql::bracketName(column) + u' ' + declared));
    return serverItem;
}

}  // namespace

// Only a parenthesis directly after the first token belongs to the type, and the tokens are joined
// without blanks: "DECIMAL (10, 2) NOT NULL" gives "DECIMAL(10,2)". An empty declaration gives an
// empty text, which serverType refuses.
QString declaredTypeOf(QStringView declaration) {
    const QList<Token> tokens = sql::significantTokens(declaration);
    if (tokens.isEmpty()) {
        return {};
    }
    QString declared = tokens[0].text;
    if (tokens.size() > 1 && tokens[1].kind == TokenKind::OpenParen) {
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            declared += tokens[i].text;
            if (tokens[i].kind == TokenKind::CloseParen) {
                break;
            }
        }
    }
    return declared;
}

// Answers exactly two statements, the ALTER TABLE first and the COMMENT second; upgrade replaces
// the first one by position when numbers become dates, so the order must stay.
QStringList serverAlterColumn(QStringView table, QStringView column, QStringView declaration) {
    const QString declaredType = declaredTypeOf(declaration);
    const QString type = serverType(declaredType);
    const QString tableName = sql::serverName(table);
    const QString columnName = sql::serverName(column);
    // CAST takes a type without a COLLATE clause, so "bpchar COLLATE gv_ci" is cut to "bpchar"
    // here, while the TYPE action keeps the collation. A type such as numeric(19,4) passes
    // unchanged.
    QString baseType = type.section(QStringLiteral(" COLLATE"), 0, 0);
    if (baseType == QLatin1String("bpchar")) {
        baseType = QStringLiteral("text");  // a number keeps its digits
    }
    QStringList actions{
        QStringLiteral("ALTER COLUMN %1 TYPE %2 USING CAST(%1 AS %3)").arg(columnName, type, baseType)};
    const QList<Token> tokens = sql::significantTokens(declaration);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isWord(QLatin1String("DEFAULT")) && i + 1 < tokens.size()) {
            // The old default may not convert to the new type: it goes before, this one after.
            actions.prepend(QStringLiteral("ALTER COLUMN %1 DROP DEFAULT").arg(columnName));
            QString value = tokens[i + 1].text;
            // A negative default is two tokens, the minus and the number: DEFAULT -1 is put
            // together again as "-1".
            if (tokens[i + 1].isOperator(QLatin1String("-")) && i + 2 < tokens.size()) {
                value += tokens[i + 2].text;
            }
            actions.append(QStringLiteral("ALTER COLUMN %1 SET DEFAULT %2").arg(columnName, value));
        } else if (tokens[i].isWord(QLatin1String("NOT")) && i + 1 < tokens.size() &&
                   tokens[i + 1].isWord(QLatin1String("NULL"))) {
            actions.append(QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(columnName));
            // Steps over the NULL of NOT NULL; otherwise the next round would take it for a plain
            // NULL and append DROP NOT NULL after SET NOT NULL.
            ++i;
        } else if (tokens[i].isWord(QLatin1String("NULL"))) {
            actions.append(QStringLiteral("ALTER COLUMN %1 DROP NOT NULL").arg(columnName));
        }
    }
    // The actions share one ALTER TABLE. The comment must change with the type: it is the record
    // of the declared type, and a stale one would make the next upgrade convert the column again.
    return {QStringLiteral("ALTER TABLE %1 %2").arg(tableName, actions.join(QStringLiteral(", "))),
            QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                .arg(tableName, columnName, sqlLiteral(sql::bracketName(column) + u' ' + declaredType))};
}

// The column comes first, since a comment can only be put on a column that exists.
QStringList serverAddColumn(QStringView table, QStringView item) {
    const QString tableName = sql::serverName(table);
    QString comment;
    const QString column = serverColumn(tableName, item, &comment);
    return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tableName, column), comment};
}

QString serverType(QStringView declaredType) {
    const QList<Token> tokens = sql::significantTokens(declaredType);
    if (tokens.isEmpty() || tokens.front().kind != TokenKind::Word) {
        throw DbError(QStringLiteral("No type in the declaration '%1'").arg(declaredType.toString()));
    }
    const QString name = tokens.front().text.toUpper();
    // Only DECIMAL and NUMERIC use the arguments: DECIMAL(10,2) becomes numeric(10,2), whereas
    // NVARCHAR(20) loses its 20 and the server enforces no length.
    QString arguments;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        arguments += tokens[i].text;
    }
    if (name == QLatin1String("INT") || name == QLatin1String("INTEGER")) {
        return QStringLiteral("integer");
    }
    if (name == QLatin1String("SMALLINT") || name == QLatin1String("TINYINT") ||
        name == QLatin1String("BIT")) {
        return QStringLiteral("smallint");
    }
    if (name == QLatin1String("BIGINT")) {
        return QStringLiteral("bigint");
    }
    if (name == QLatin1String("FLOAT") || name == QLatin1String("DOUBLE")) {
        return QStringLiteral("double precision");
    }
    if (name == QLatin1String("REAL")) {
        return QStringLiteral("real");
    }
    if (name == QLatin1String("MONEY") || name == QLatin1String("SMALLMONEY")) {
        // Precision 19 with scale 4 is what columnTypeOfServerType reads back as Currency; another
        // declared precision would come back as Numeric.
        return QStringLiteral("numeric(19,4)");
    }
    if (name == QLatin1String("DECIMAL") || name == QLatin1String("NUMERIC")) {
        // A bare numeric has no fixed scale in PostgreSQL and would keep fractions, so the missing
        // arguments are written out as 18 digits and no decimals.
        return QStringLiteral("numeric") + (arguments.isEmpty() ? QStringLiteral("(18,0)") : arguments);
    }
    if (name == QLatin1String("DATETIME") || name == QLatin1String("SMALLDATETIME")) {
        return QStringLiteral("timestamp(3)");
    }
    if (name == QLatin1String("DATE")) {
        return QStringLiteral("date");
    }
    // Matching by ending covers CHAR, NCHAR, VARCHAR and NVARCHAR as well as TEXT and NTEXT in one
    // test; the binary types below are matched the same way.
    if (name.endsWith(QLatin1String("CHAR")) || name.endsWith(QLatin1String("TEXT"))) {
        // Unlimited bpchar keeps a text as written and compares it without its end blanks.
        return QStringLiteral("bpchar COLLATE gv_ci");
    }
    if (name == QLatin1String("IMAGE") || name.endsWith(QLatin1String("BINARY"))) {
        return QStringLiteral("bytea");
    }
    throw DbError(
        QStringLiteral("The type %1 has no form on the database server").arg(declaredType.toString()));
}

QStringList serverDdl(QStringView statement, QStringView schema) {
    const QList<Token> tokens = sql::significantTokens(statement);
    if (tokens.size() > 2 && tokens[0].isWord(QLatin1String("CREATE")) &&
        tokens[1].isWord(QLatin1String("TABLE"))) {
        const TableDefinition definition = TableDefinition::parse(statement);
        if (!definition.isValid()) {
            throw DbError(QStringLiteral("A CREATE TABLE without columns"), statement.toString());
        }
        const QString table = sql::unquotedName(tokens[2]);
        const QString tableName = schema.isEmpty() ? sql::serverName(table) : sql::serverName(schema, table);
        QStringList items, comments;
        // Server names are in lower case, so this comment is where the table's name keeps its
        // declared spelling.
        comments.append(QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(tableName, sqlLiteral(table)));
        for (const QString& item : definition.items()) {
            const QString column = TableDefinition::columnName(item);
            // An item without a column name is a table constraint, such as a PRIMARY KEY over
            // several columns. It has no type to translate and gets no comment.
            if (column.isEmpty()) {
                items.append(rendered(sql::significantTokens(item)));
                continue;
            }
            QString comment;
            items.append(serverColumn(tableName, item, &comment));
            comments.append(comment);
        }
        // The table has to exist before the comments on it and its columns can run.
        QStringList statements{
            QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, items.join(QStringLiteral(", ")))};
        statements.append(comments);
        return statements;
    }
    // Any other CREATE is passed on token by token, with names requoted and COLLATE dropped;
    // `schema` has no effect on this path.
    if (tokens.size() > 2 && tokens[0].isWord(QLatin1String("CREATE"))) {
        return {rendered(tokens)};  // CREATE [UNIQUE] INDEX ... ON table (columns)
    }
    throw DbError(QStringLiteral("Only CREATE TABLE and CREATE INDEX have a form on the database server"),
                  statement.toString());
}

// The order of the statements counts, because the server checks the body of an SQL function when
// it is made: str(text) calls gv_number and the other str, so both come before it. In gv_fold,
// NFKC runs before translate, since half-width ｶ must first become カ to be found and folded to か.
// STR of 123.456 with length 5 and 2 decimals tries 123.46, too long by one, and settles on 123.5.
QString serverSupportStatements() {
    const QString support = QStringLiteral(R"(
CREATE COLLATION IF NOT EXISTS gv_ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
CREATE COLLATION IF NOT EXISTS gv_ja (provider = icu, locale = 'ja-u-ks-level2');
CREATE OR REPLACE FUNCTION gv_cat(bpchar, bpchar) RETURNS text LANGUAGE sql IMMUTABLE STRICT
    AS 'SELECT concat($1, $2)';
CREATE OR REPLACE FUNCTION gv_number(text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
    AS $$SELECT CASE WHEN $1 COLLATE "C" ~ '^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$' THEN CAST(trim($1) AS numeric) END$$;
CREATE OR REPLACE FUNCTION gv_date(timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS 'SELECT $1';
CREATE OR REPLACE FUNCTION gv_date(text) RETURNS timestamp LANGUAGE sql STABLE STRICT
    AS $$SELECT CASE WHEN trim($1) IN ('', '0') THEN NULL
        WHEN $1 COLLATE "C" ~ '^\s*\d{1,2}/\d{1,2}/\d{4}' THEN to_timestamp(trim($1), 'MM/DD/YYYY HH24:MI:SS')::timestamp
        ELSE CAST(trim($1) AS timestamp) END$$;
CREATE OR REPLACE FUNCTION gv_fixchar(text, integer) RETURNS text LANGUAGE sql IMMUTABLE STRICT
    AS 'SELECT rpad($1, $2)';
CREATE OR REPLACE FUNCTION gv_fold(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT
    AS $$SELECT translate(lower(normalize(rtrim($1, ' 　'), NFKC)), %1)$$;
CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT
    AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)';
CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT
    AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)';
CREATE OR REPLACE FUNCTION day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE STRICT
    AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)';
-- As SQL Server's STR: decimals are given up, one at a time, until the number fits its length;
-- stars only when its whole part cannot fit.
CREATE OR REPLACE FUNCTION str(double precision, integer DEFAULT 10, integer DEFAULT 0) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$SELECT CASE WHEN $2 <= 0 THEN NULL ELSE coalesce(
        (SELECT lpad(v, $2) FROM (SELECT p, CAST(round(CAST($1 AS numeric), p) AS text) AS v
            FROM generate_series(least(greatest($3, 0), 16), 0, -1) AS p) AS s
         WHERE length(v) <= $2 ORDER BY p DESC LIMIT 1),
        repeat('*', $2)) END$$;
-- A text given to STR (a plate number kept as text) is read as SQLite reads it: its number, else 0.
CREATE OR REPLACE FUNCTION str(text, integer DEFAULT 10, integer DEFAULT 0) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$SELECT str(CAST(COALESCE(gv_number($1), 0) AS double precision), $2, $3)$$;
)");
    // The %1 in gv_fold is the text's one place marker. A percent sign followed by a digit written
    // elsewhere in it would be taken for a marker too.
    return support.arg(kanaFolding());
}

void installServerSupport(Connection& connection) {
    connection.executeNative(serverSupportStatements());
}

namespace server_schema {

namespace {

// A declared type compared without regard to blanks and case.
QString comparableType(QStringView declared) {
    // Only the type part is compared, so "nvarchar (20) NOT NULL" equals "NVARCHAR(20)". A
    // declaration that differs just in its default or nullability therefore counts as unchanged
    // and upgrade leaves the column alone.
    return comparableDeclaration(declaredTypeOf(declared)).remove(u' ');
}

// The server refuses to change the type of a column a view reads. The views on the suite's
// tables are the workstations' own (each in the schema of the role it works under, or beside the
// tables under the owner): they are dropped with the views that read them, and the schemas they
// were in are told, so that the workstations make them again when they next need them.
QString viewsOnColumnsDropped(const QList<DeclaredColumn>& columns) {
    QStringList pairs;
    for (const DeclaredColumn& column : columns) {
        // to_regclass answers NULL for a table that does not exist instead of failing, and such a
        // pair matches nothing. The column name loses its outer quotes because pg_attribute holds
        // names unquoted.
        pairs.append(QStringLiteral("(to_regclass(%1), %2)")
                         .arg(sqlLiteral(sql::serverName(column.table)),
                              sqlLiteral(sql::serverName(column.column).mid(1).chopped(1))));
    }
    // A view depends on columns through its rewrite rule, so the search goes from pg_depend over
    // pg_rewrite to the view; c.oid <> d.refobjid leaves out the rule's dependence on its own
    // view. IF EXISTS is needed because CASCADE may already have dropped a view the loop reaches
    // later. The last notice names the current schema, whose tables change, and is sent even when
    // no view was found.
    return QStringLiteral(
               "DO $gv$ DECLARE v record; BEGIN FOR v IN SELECT DISTINCT n.nspname, c.relname FROM "
               "pg_catalog.pg_depend d JOIN pg_catalog.pg_rewrite r ON r.oid = d.objid JOIN "
               "pg_catalog.pg_class c ON c.oid = r.ev_class JOIN pg_catalog.pg_namespace n ON n.oid = "
               "c.relnamespace JOIN pg_catalog.pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = "
               "d.refobjsubid WHERE d.classid = 'pg_catalog.pg_rewrite'::regclass AND c.oid <> d.refobjid "
               "AND (d.refobjid, a.attname::text) IN (%1) LOOP EXECUTE format('DROP VIEW IF EXISTS %I.%I "
               "CASCADE', v.nspname, v.relname); PERFORM pg_notify(%2, v.nspname); END LOOP; PERFORM "
               "pg_notify(%2, current_schema()); END $gv$")
        .arg(pairs.join(QStringLiteral(", ")), sqlLiteral(QString::fromLatin1(kCatalogueChannel)));
}

QStringList tableStatements(const DeclaredTable& table) {
    QStringList statements = serverDdl(table.create);
    for (const auto& index : table.indexes + table.serverIndexes) {
        statements += serverDdl(index.second);
    }
    return statements;
}

}  // namespace

int version(Connection& connection) {
    // Selecting from a missing table would be an error, so its presence is asked first. A table
    // without a row also counts as version 0.
    if (!connection.hasTable(u"gv_schema_version")) {
        return 0;
    }
    Recordset stored;
    stored.open(u"SELECT version FROM gv_schema_version", connection);
    return stored.eof() ? 0 : stored.value(0).toInt();
}

// Deleting before inserting keeps a single row, which version relies on as it reads just the
// first. Neither create nor upgrade calls this, so the caller records the version once they have
// succeeded. ServerSession::chooseSchemas also finds the suite's schema by this table.
void recordVersion(Connection& connection, int version) {
    const QStringList statements = {
        kWorkstationRegister.toString(),
        QStringLiteral("CREATE TABLE IF NOT EXISTS gv_schema_version (version integer NOT NULL)"),
        QStringLiteral("DELETE FROM gv_schema_version"),
        QStringLiteral("INSERT INTO gv_schema_version VALUES (%1)").arg(version),
    };
    connection.executeNative(statements.join(QStringLiteral(";\n")));
}

// Meant for a database without these tables: the CREATE statements carry no IF NOT EXISTS, so a
// table already there makes the run fail.
void create(Connection& connection, const QList<DeclaredTable>& tables) {
    installServerSupport(connection);
    QStringList statements;
    for (const DeclaredTable& table : tables) {
        statements += tableStatements(table);
    }
    if (!statements.isEmpty()) {
        connection.executeNative(statements.join(QStringLiteral(";\n")));
    }
}

QList<DeclaredColumn> upgrade(Connection& connection, const QList<DeclaredTable>& tables) {
    installServerSupport(connection);
    QStringList statements;
    QList<DeclaredColumn> nowTexts;
    QList<DeclaredColumn> retyped;
    for (const DeclaredTable& table : tables) {
        // A table the database lacks is made whole here; its indexes come from the loop below,
        // which serves new and existing tables alike.
        const CatalogueTable* held = connection.catalogue().table(table.name);
        if (held == nullptr) {
            statements += serverDdl(table.create);
        } else {
            const TableDefinition wanted = TableDefinition::parse(table.create);
            // The walk goes over the wanted columns, so a column that is held but no longer
            // declared stays as it is, and so do table constraints.
            for (const QString& item : wanted.items()) {
                const QString column = TableDefinition::columnName(item);
                if (column.isEmpty()) {
                    continue;
                }
                const CatalogueColumn* heldColumn = held->column(column);
                const QString declaration = TableDefinition::declaration(item);
                if (heldColumn == nullptr) {
                    statements += serverAddColumn(table.name, item);
                    continue;
                }
                if (comparableType(heldColumn->declared) == comparableType(declaration)) {
                    continue;
                }
                // Taken from the held type, before any statement has run. It decides both whether
                // the column is reported to the caller and whether the date conversion applies.
                const bool wasNumber = isNumericType(heldColumn->type.type);
                if (wasNumber && isTextType(columnTypeFromDeclaration(declaration).type)) {
                    nowTexts.append({table.name, column});
                }
                QStringList alter = serverAlterColumn(table.name, column, declaration);
                if (wasNumber && table.numbersNowDates.contains(column, Qt::CaseInsensitive)) {
                    // No cast turns a number into a timestamp: 0 is no date, another number the
                    // date of its serial; the number's NOT NULL and default go first.
                    const QString name = sql::serverName(column);
                    // Only the ALTER is replaced; the COMMENT after it still records the new type.
                    // With this base, 45000.5 becomes 2023-03-15 12:00, the fraction being the
                    // time of day.
                    alter.first() =
                        QStringLiteral(
                            "ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT, ALTER COLUMN %2 DROP "
                            "NOT NULL, ALTER COLUMN %2 TYPE %3 USING CASE WHEN %2 = 0 THEN NULL "
                            "ELSE TIMESTAMP '1899-12-30' + CAST(%2 AS double precision) * "
                            "INTERVAL '1 day' END")
                            .arg(sql::serverName(table.name), name, serverType(declaredTypeOf(declaration)));
                }
                statements += alter;
                retyped.append({table.name, column});
            }
        }
        for (const auto& index : table.indexes + table.serverIndexes) {
            QString made = serverDdl(index.second).join(QStringLiteral(";\n"));
            // "CREATE UNIQUE INDEX " becomes "CREATE UNIQUE INDEX IF NOT EXISTS ", the group
            // carrying UNIQUE with its blank, or nothing. The pattern heeds case, so index
            // declarations need these words in capitals. An index already held under the same name
            // is kept, even if its columns are declared differently now.
            made.replace(QRegularExpression(QStringLiteral("^CREATE (UNIQUE )?INDEX ")),
                         QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "));
            statements += made;
        }
    }
    if (!retyped.isEmpty()) {
        // Put before everything gathered so far, since each retyping ALTER would be refused while
        // a view still reads its column.
        statements.prepend(viewsOnColumnsDropped(retyped));
    }
    if (!statements.isEmpty()) {
        connection.executeNative(statements.join(QStringLiteral(";\n")));
    }
    return nowTexts;
}

}  // namespace server_schema

}  // namespace gv::db
