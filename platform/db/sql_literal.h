#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "platform/values/value.h"

// Texts and names written into SQL statements. Every statement the suite builds from a text (a
// name, a code, a search word) quotes it here, so an apostrophe in the text never ends the
// literal; every table or column name it writes is quoted here too, so a name with a hyphen, a
// blank or a closing bracket stays one name.
namespace gv::db {

// The text fit to stand between apostrophes in a statement: every apostrophe doubled.
QString sqlText(QStringView text);

// The text as a string literal: between apostrophes, every apostrophe inside doubled.
QString sqlLiteral(QStringView text);

// A number as it enters a statement: plain decimal text, no grouping, "." as the point.
QString sqlNumber(double number);

// A value read back (from a record, a list, a field that shows one) that a statement uses as a
// number, written as that number. A number column of a file database can hold any text, and a
// stored text must never become part of a statement: a value that is no number (Null, a date,
// a text such as "1 UNION SELECT ...") is refused with a DbError naming `what`, the column.
QString sqlNumber(const Value& value, QStringView what);

// The value to bind in place of a number written into a statement as that text (plain decimal,
// a leading minus allowed), so that the row stores what the written number stores on either
// database: a whole number a 64-bit integer; one with a fraction of at most four decimals a
// Currency, whose text the server is sent is the one written; any other a double.
Value numberValue(QStringView number);

// The value a literal written into a statement stands for, to bind in its place: NULL Null, a
// text between apostrophes the text (doubled apostrophes single), a number its numberValue.
// Empty when the text is none of these.
std::optional<Value> literalValue(QStringView literal);

}  // namespace gv::db

namespace gv::db::sql {

// A table or column name as a statement in the suite's dialect names it: [name], any ] doubled.
QString bracketName(QStringView name);

// A name as SQLite reads it: [name], or `name` (any ` doubled) when the name holds a ], which
// SQLite's brackets cannot hold.
QString sqliteName(QStringView name);

}  // namespace gv::db::sql
