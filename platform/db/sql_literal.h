#pragma once

#include <QString>
#include <QStringView>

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

}  // namespace gv::db

namespace gv::db::sql {

// A table or column name as a statement in the suite's dialect names it: [name], any ] doubled.
QString bracketName(QStringView name);

// A name as SQLite reads it: [name], or `name` (any ` doubled) when the name holds a ], which
// SQLite's brackets cannot hold.
QString sqliteName(QStringView name);

}  // namespace gv::db::sql
