#pragma once

#include "sql_lexer.h"

struct sqlite3;

namespace gv::db {

// Registers on a connection what the suite's statements expect of the database:
// - the collation NOCASE, which the schema declares on every text column: the equality
//   rule of comparison.h (the sqlite3 shell's own NOCASE differs: a file written there
//   needs REINDEX NOCASE); GV_ORDER, the order of ORDER BY; LIKE in the dialect's pattern
//   language; gv_number(value), a text compared with a number read as a number;
//   gv_date(value), the stored form of a date an expression made;
// - MONTH, YEAR, DAY of a stored date, STR(number, length, decimals) of the server, and
//   gv_fixchar(text, length), the blank-padded CAST AS nchar.
void registerSqlFunctions(sqlite3* db, sql::Dialect dialect);

}  // namespace gv::db
