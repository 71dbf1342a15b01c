#pragma once

#include <QString>
#include <QStringList>

// The suite database on a PostgreSQL server: made ready at the host's start, and filled from a
// suite database file (the sample, or a garage's SQLite database moving to the server).
namespace gv::schema {

// Makes the suite database the connection text names ready, as prepareSuiteDatabase does a
// file: brought up to this build's schema (the tables made in an empty database), the edit locks
// that ended programs of `workstation` left removed. False, with one message for the operator
// naming the server, when it cannot be reached or brought up to date; `detail` then holds the
// server's own text (English) for the error log. False with a message naming the workstation
// when another machine of the same workstation name works on the database: the program is
// registered under the name there for as long as it runs.
bool prepareServerDatabase(const QString& connectionText, const QString& workstation, QString* message,
                           QString* detail = nullptr);

// Why a set-up program refuses the connection text on its command line, where the machine's
// other accounts can read it: it gives a secret (password=, sslpassword=, ...). Empty when it
// gives none; the text itself is never repeated.
QString commandLineSecretRefusal(const QString& connectionText);

// The administrator's step on the server, as the owner of the suite's tables (the database's
// owner): brings the schema up to this build's (made in an empty database) and gives the role
// the workstations log in under the rights their work needs and no more: to read and write the
// suite's rows (tables the owner makes later included) and to call its functions, and to make
// their own views and work tables in a schema named as the role (the workstations put the
// suite's schema alone on their search path and name their own with it). Nobody else may make
// tables beside the suite's, and the role only reads the schema's version. The defaults its
// sessions are given are settled (settleSessionDefaults) and `message` says how; the step fails
// while one stands that the sessions cannot set over. Run again after each new build. False with
// a message when the role is missing or misnamed, or the server refuses.
bool prepareServerSchema(const QString& ownerConnectionText, const QString& workstationRole,
                         QString* message);

// The rows of a suite database file that the copy would refuse (a number beyond its column's
// type, a text that is no number in a number column, a text longer than its column's size: an
// older build wrote them), each as "table.column: value"; the copy below starts only when there
// are none.
QStringList rowsTheServerRefuses(const QString& file);

// Copies the suite database file into the server's database, which must hold no suite tables
// yet: the schema made there, then every table's rows, in one transaction (nothing stays of a
// copy that fails). Edit locks are not copied: they belong to the programs that took them.
// False with a message naming the cause (and the refused rows) when it cannot. The copied tables
// are then vacuumed and analysed, so that the planner knows their sizes from the first list a
// workstation opens; LeftToAutovacuum leaves that to the server, as a database filled by other
// means a moment ago stands (the plan tests plan the sample so: no table taken for small).
enum class CopiedTables { Analysed, LeftToAutovacuum };
bool copySuiteDatabaseToServer(const QString& file, const QString& connectionText, QString* message,
                               CopiedTables copied = CopiedTables::Analysed);

}  // namespace gv::schema
