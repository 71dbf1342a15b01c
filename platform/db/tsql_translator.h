#pragma once

#include "ado_type.h"
#include "sql_lexer.h"
#include "statement_shape.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/values/text_hash.h"

namespace gv::db {

class Catalogue;

// One SQLite statement made from the suite's text.
struct TranslatedStatement {
    enum class Kind {
        Query,        // answers rows
        Command,      // INSERT, UPDATE, DELETE and the like
        Definition,   // CREATE, DROP, ALTER: the catalogue must be read again afterwards
        SelectInto,   // SELECT ... INTO: make `intoTable` from the query's columns and rows
        AlterColumn,  // ALTER TABLE `intoTable` ALTER COLUMN `alteredColumn`, `sql` its new declaration
    };
    Kind kind = Kind::Command;
    QString sql;
    QString intoTable;
    QString alteredColumn;
    // Types of result columns that SQLite cannot report (expressions, CASTs), by folded name.
    QHash<QString, ColumnType> columnHints;
    int parameterCount = 0;
    // Parameters (positions within this statement) that meet a date column: a text bound
    // to them is written as a date.
    QList<int> dateParameters;
    // Literals lifted out of the text, bound after the parameters: the literal's index
    // among the text's lifted literals, its SQLite parameter number, and whether it meets
    // a date column (its text is then written as the date it names).
    struct Literal {
        int literal = 0;
        int slot = 0;
        bool asDate = false;
        // A number in a constant sum (-(5), 0-7): sent as a number, since the server cannot
        // choose an operator for an operand of no type.
        bool asNumber = false;
    };
    QList<Literal> literals;
    // Values the statement writes into columns whose size or range the database does not hold
    // them to (SQLite keeps any text and number, the server any text): checked before it runs
    // (requireValuesFit), so both targets refuse the same values. A value written as a sum of
    // numbers (Sum: -(5), 0-7, 2 * 2000000000, 7 / 2) is checked as its total; any other expression
    // is not checked.
    struct CheckedValue {
        enum class Source : quint8 { Parameter, Literal, Written, Sum };
        // A number of a Sum: a lifted literal's index (-1: written), its text as written, whether
        // it is subtracted (or, as a factor, negated), and how it joins the number before it: a
        // term of its own, or a factor multiplying or dividing the product the term before began.
        struct Term {
            enum class Joins : quint8 { Adds, Multiplies, Divides };
            int literal = -1;
            QString written;
            bool subtracted = false;
            Joins joins = Joins::Adds;
        };
        Source source = Source::Parameter;
        int index = 0;    // the parameter's position in the statement, or the lifted literal's index
        QString written;  // the value as the SQL writes it (Written)
        QString column;
        ColumnType type;
        bool negated = false;  // written after a minus sign: the value checked is its negation
        QList<Term> terms;     // Sum
    };
    QList<CheckedValue> checkedValues;
    // A query's result columns as the text names them (empty where it names none) and their
    // types where known: a server reports its own names and types, which these restore.
    QStringList resultNames;
    QList<ColumnType> resultTypes;
    // On a server: the parameters the SQL's $1, $2, ... stand for, as the numbers they have
    // in the SQLite form (a statement's own parameters first, then its lifted literals).
    QList<int> serverSlots;
    // `sql` hashed once when translated: a kept translation runs again and again, and its
    // prepared statement is found by this text. Serves only while it holds `sql` itself.
    std::optional<TextKey> sqlKey;
};

struct Translation {
    QList<TranslatedStatement> statements;
    // Tables the text names that the catalogue does not know (maybe made by another
    // workstation since the catalogue was read).
    QStringList unknownTables;
    // Whether every lifted literal is bound: the translation then serves every text of the
    // shape. A literal the translator had to read stays written into this text's SQL.
    bool servesShape = true;
};

// Turns a statement text of the suite (SQL Server dialect, or Jet for the local files,
// one or several statements) into SQLite statements of the same meaning, using the
// catalogue for the types of the columns it names. Throws DbError naming the statement
// when a construct cannot be translated.
//
// The `lifted` literals of the text (its StatementShape's) become parameters. The
// translation must not depend on their values, only on their kinds: where a rewrite reads a
// literal's value, it changes the token's text (or drops the token), and that literal is
// then written into the SQL as before and the translation serves this text alone.
//
// `numberParameters` are the positions of the ? parameters that are bound to numbers: a text
// column compared with one of them compares as a number, as with a number written in the text.
//
// For `target` Server the statements are written for PostgreSQL: names quoted in lower case,
// parameters numbered $n, and the suite's functions and collations (gv_ci, gv_ja) of the
// server's schema in place of SQLite's.
Translation translate(QStringView text, const Catalogue& catalogue, sql::Dialect dialect = sql::Dialect::TSql,
                      const std::vector<LiftedLiteral>& lifted = {}, const QList<int>& numberParameters = {},
                      sql::Target target = sql::Target::Sqlite);

}  // namespace gv::db
