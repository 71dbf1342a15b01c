#pragma once

#include <QString>
#include <QStringView>

// Texts written into SQL statements. Every statement the suite builds from a text (a name, a
// code, a search word) quotes it here, so an apostrophe in the text never ends the literal.
namespace gv::db {

// The text fit to stand between apostrophes in a statement: every apostrophe doubled.
QString sqlText(QStringView text);

// The text as a string literal: between apostrophes, every apostrophe inside doubled.
QString sqlLiteral(QStringView text);

// A number as it enters a statement: plain decimal text, no grouping, "." as the point.
QString sqlNumber(double number);

}  // namespace gv::db
