#pragma once

#include "declared_tables.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace gv::db {

class Connection;

// The register of the programs working on a server's database, one row per session under its
// workstation name and machine: made with the tables (by their owner), written by every
// workstation at its start.
inline constexpr QStringView kWorkstationRegister =
    u"CREATE TABLE IF NOT EXISTS gv_workstation (name text NOT NULL, machine text NOT NULL, "
    u"session bigint PRIMARY KEY)";

// A program's declared tables on a server: the version of the declarations it carries is kept in
// a table of its own, gv_schema_version, made beside the register of the workstations; an upgrade
// alters each table in place (ALTER ... TYPE ... USING CAST), rows kept; the views that read a
// column whose type it changes (the workstations' own, whichever schema they lie in) are dropped
// first, and made again by their workstations when they next need them.
namespace server_schema {

// 0 when the database holds none yet. Nothing is made, so a role that may only read and write
// rows can ask.
int version(Connection& connection);
void recordVersion(Connection& connection, int version);
// The tables and their indexes, with the support their translated statements need.
void create(Connection& connection, const QList<DeclaredTable>& tables);
// Answers the columns held as numbers that are declared texts now.
QList<DeclaredColumn> upgrade(Connection& connection, const QList<DeclaredTable>& tables);

}  // namespace server_schema

// What a suite database on a PostgreSQL server needs beside its tables, made in the schema the
// connection works in (made again harmlessly):
// - the collations gv_ci (equality, LIKE and GROUP BY: case, width and kana type ignored,
//   voicing marks kept; with the text type bpchar, blanks at the end do not count either) and
//   gv_ja (the Japanese order of ORDER BY);
// - the functions the translated statements call: gv_cat (+ of texts, blanks kept), gv_number
//   (a text compared with a number), gv_date (a date an expression made), gv_fixchar (CAST AS
//   nchar), gv_fold (LIKE by the equality rule), MONTH, YEAR, DAY and STR.
void installServerSupport(Connection& connection);
// The statements installServerSupport runs.
QString serverSupportStatements();

// The server's statements for one statement of the schema's DDL (CREATE TABLE or CREATE
// INDEX, as schema/suite declares them): names quoted in lower case, the types the server's
// own (texts bpchar COLLATE gv_ci, MONEY numeric(19,4), FLOAT double precision, BIT smallint,
// DATETIME timestamp(3)), and each column's declaration kept as its comment, "[Name] TYPE", so
// the catalogue reads the schema's names and types back. A table is made in `schema` when one is
// given. Throws DbError for a type it does not know.
QStringList serverDdl(QStringView statement, QStringView schema = {});

// The server's statements adding a column to a table of the schema: ALTER TABLE ... ADD COLUMN
// with the column's definition item as the schema writes it ("[Name] NVARCHAR(20) NOT NULL DEFAULT
// ''"), and its comment.
QStringList serverAddColumn(QStringView table, QStringView item);

// The server's statements giving a column another declaration ("NVARCHAR(20) NOT NULL DEFAULT ''"):
// its values converted as CAST converts them (a whole number becoming a text keeps its digits),
// its default, nullability and comment those of the declaration.
QStringList serverAlterColumn(QStringView table, QStringView column, QStringView declaration);

// The type part of a column's declaration ("NVARCHAR(20)" of "NVARCHAR(20) NOT NULL DEFAULT ''").
QString declaredTypeOf(QStringView declaration);

// The server's type for a declared type ("NVARCHAR(20)" -> "bpchar COLLATE gv_ci").
QString serverType(QStringView declaredType);

}  // namespace gv::db
