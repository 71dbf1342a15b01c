#pragma once

#include "declared_tables.h"

namespace gv::db {

class Connection;

// A program's declared tables in a database file: the version of the declarations it carries is
// the file's user_version; an upgrade rebuilds each table that differs from its declaration.
namespace file_schema {

int version(Connection& connection);
void recordVersion(Connection& connection, int version);
void create(Connection& connection, const QList<DeclaredTable>& tables);
// Inside the caller's transaction, which holds the file's write lock. Answers the columns held as
// numbers that are declared texts now.
QList<DeclaredColumn> upgrade(Connection& connection, const QList<DeclaredTable>& tables);

}  // namespace file_schema

}  // namespace gv::db
