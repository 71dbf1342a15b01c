#pragma once

namespace gv::db::sql {

// Which SQL the text is written in: the suite database's (SQL Server) or the local
// reference files' (Jet, where "..." is a string and LIKE uses * and ?).
enum class Dialect { TSql, Jet };

// Which database a translation is written for: SQLite (files), or a PostgreSQL server, whose
// names are quoted in lower case (as it folds the names it reads unquoted, so that names
// keep comparing without regard to ASCII case) and whose parameters are numbered $n.
enum class Target { Sqlite, Server };

}  // namespace gv::db::sql
