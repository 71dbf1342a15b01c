#pragma once

struct sqlite3;

namespace gv::db {

// Registers on a connection what the suite's statements expect of the database:
// - the collation NOCASE, which the schema declares on every text column, compares as the
//   suite database did: ASCII letters without regard to case and trailing blanks ignored
//   (the sqlite3 shell keeps its own NOCASE, which differs only in the trailing blanks);
// - MONTH, YEAR, DAY of a stored date, STR(number, length, decimals) of the server, and
//   gv_fixchar(text, length), the blank-padded CAST AS nchar.
void registerSqlFunctions(sqlite3* db);

}  // namespace gv::db
