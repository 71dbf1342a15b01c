#pragma once

#include "dialect.h"

#include "platform/values/value.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace gv::db {

// A literal lifted out of a statement text: where it stands in the text and what it is.
struct LiftedLiteral {
    enum class Kind : quint8 { Text, Number };
    Kind kind = Kind::Text;
    qsizetype offset = 0;  // of the opening quote or the first digit
    qsizetype length = 0;  // through the closing quote or the last digit
    qsizetype prefix = 0;  // characters before it that the shape drops with it (the N of N'...')
};

// The shape of a statement text: the text with the literals whose values do not change
// its meaning replaced by markers. Texts that differ only in those values share a shape,
// and so one translation and one prepared statement, their values bound as parameters.
//
// A literal stays in the shape where its value decides what the statement is: a number
// after TOP or in ORDER BY / GROUP BY (a column position), the arguments of CAST, CONVERT
// and of sized types, a LIKE pattern (rewritten by the translator), a column alias, and
// every literal of the select list (SQLite names an unnamed column after its text). Texts
// that define the schema, PRAGMAs, and Jet texts keep every literal.
struct StatementShape {
    QString key;
    std::vector<LiftedLiteral> literals;
};

StatementShape shapeOf(QStringView text, sql::Dialect dialect);

// For each lifted literal of the text, the index of the first lifted number written the same
// way before it (the same digits), or -1. Binding both to one parameter tells SQLite they hold
// one value, as the number written twice does: `[Class] = 0 OR [Class] = 0` then makes the
// column one value for ORDER BY [Class], which is not sorted, where two parameters would need
// a sort of the rows. The shape marks these repeats (its key differs from a text whose numbers
// differ). Only a query's few numbers are compared (a SELECT of sixteen lifted literals at
// most); a write's are all -1.
std::vector<int> literalRepeats(QStringView text, const std::vector<LiftedLiteral>& literals);

// A number written plainly (an optional minus, digits, and a point with more digits or none;
// fifteen digits at most) read exactly as QString::toDouble reads it, without its general
// parse, which costs more than binding; nullopt for any other text. The digits make a whole
// number below 2^53 and the decimals a power of ten below 10^22, both held exactly, so their
// quotient is the correctly rounded value the general parse gives.
std::optional<double> plainDecimal(QStringView text);

// Binds a lifted literal's value, read from the text, to a statement parameter; a text
// meeting a date column is written as the date it names. Throws DbError for a text that
// is no date where one is needed.
void bindLiteral(sqlite3_stmt* stmt, int parameter, QStringView text, const LiftedLiteral& literal,
                 bool asDate);

}  // namespace gv::db
