#pragma once

namespace gv::db::sql {

// Which SQL the text is written in: the suite database's (SQL Server) or the local
// reference files' (Jet, where "..." is a string and LIKE uses * and ?).
enum class Dialect { TSql, Jet };

}  // namespace gv::db::sql
