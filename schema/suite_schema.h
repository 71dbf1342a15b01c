#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The suite database's schema: the DDL of every table, declared once in the .sql files of
// schema/suite/ (one file per family of tables) and used both to create databases and,
// through the database's own catalogue, to translate statements. To add a table, add its
// CREATE TABLE to the file of its family (or a new file there); nothing else changes.
// Text columns get the suite's collation (COLLATE NOCASE) when they are created.
namespace gv::schema {

// Every table of the suite database, in creation order.
QStringList suiteTables();
// The SQLite DDL that creates a table; empty for an unknown table.
QString suiteTableDdl(const QString& table);
// Creates the tables (all of them when `tables` is empty) on an open connection.
// Throws db::DbError naming a table it does not know.
void createSuiteTables(db::Connection& connection, const QStringList& tables = {});
// The version of the schema this build declares, recorded in a suite database with its tables:
// drawn from the declarations, so a change of any of them gives another number.
int suiteSchemaVersion();
// Brings an open suite database up to this build's schema when it carries another version:
// creates the tables and indexes it lacks, and remakes (rows kept) each table that lacks a
// column or declares one otherwise; columns only the database has stay (nullable, when they
// required a value and had no default: no statement of this build fills them). All or nothing:
// throws db::DbError and changes nothing when it fails.
void upgradeSuiteSchema(db::Connection& connection);
// Whether the suite database carries this build's schema version (read only: nothing is made).
bool suiteSchemaIsCurrent(db::Connection& connection);
// Opens a private in-memory suite database with the tables (all when empty): a fixture.
void openFixture(db::Connection& connection, const QStringList& tables = {});
// The same on a database server, in the (empty) schema the connection text works in.
void openServerFixture(db::Connection& connection, const QString& connectionText,
                       const QStringList& tables = {});

}  // namespace gv::schema
