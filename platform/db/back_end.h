#pragma once

// What a Connection runs its statements on (inside platform/db): a database file through
// SQLite (sqlite_back_end.h) or a database server through libpq (server_back_end.h). The
// connection translates the statement texts and keeps their shapes; running them, reading their
// rows, the transaction and the prepared statements are the back-end's, so a correction of how
// one database behaves lands in that back-end's file, and the other's tests show what it must match.

#include "ado_type.h"
#include "comparison.h"
#include "connection.h"
#include "declared_tables.h"
#include "name_index.h"
#include "result_columns.h"
#include "row_sink.h"
#include "statement_cache.h"

#include "platform/values/value.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace gv::db {

class Catalogue;

// The rows a query answered, as the back-end holds them; a cell becomes a value when read.
class QueryRows {
  public:
    virtual ~QueryRows() = default;
    virtual int rowCount() const = 0;
    // The cell's value read as `type` (a type not known: as the database holds it).
    virtual Value value(int row, int column, const ColumnType& type) const = 0;
    // Hands the row's cells `columns` (ascending) to `out`, each read as readAs[column]: a cell
    // whose value would be Null, a text or a Long as it is stored, a date read before as its
    // value, any other through out.other.
    virtual void readCells(int row, const std::vector<int>& columns, const std::vector<ColumnType>& readAs,
                           StoredCells& out) const = 0;
};

// A query's result: its columns, the type each is read as, its rows, and how Find and Filter
// compare texts with LIKE on it.
struct QueryResult {
    QList<Column> columns;
    NameIndex index;
    std::vector<ColumnType> readAs;
    std::unique_ptr<QueryRows> rows;
    comparison::LikeSyntax likeSyntax = comparison::LikeSyntax::Filter;
};

class BackEnd {
  public:
    virtual ~BackEnd() = default;

    virtual sql::Target target() const = 0;
    // The catalogue of the database's tables and views, read from it when asked.
    virtual std::unique_ptr<Catalogue> makeCatalogue() = 0;
    // Ends the work on the database, rolling back an open transaction.
    virtual void close() = 0;

    // Opens a transaction that holds the write lock (or the server's equivalent) at once.
    virtual void begin() = 0;
    // Commits the open transaction; returns only when it is stored. Throws DbError otherwise.
    virtual void commit() = 0;
    virtual bool inTransaction() const = 0;
    // Whether a statement of the open transaction failed, so that a commit would roll it back.
    virtual bool inFailedTransaction() const = 0;

    // Runs statements in the database's own SQL, as written. Throws DbError naming the text.
    virtual void runNative(QStringView text) = 0;
    // Whether the database has a table or view / a column of that name (ASCII case ignored).
    virtual bool hasTable(QStringView name) = 0;
    virtual bool hasColumn(QStringView table, QStringView column) = 0;

    // Whether another connection has changed the database's tables or views since this one
    // last looked: asked before a statement is planned, so that no translation or column
    // description made from the schema as it was serves after it changed.
    virtual bool schemaChangedElsewhere() = 0;
    // This connection has changed tables or views: the other connections are to see it, and
    // this one takes the schema as it now stands as seen.
    virtual void schemaChangedHere() = 0;
    // A query's look at the schema, its planning and the reading of its rows made one read of
    // the database where each read outside a transaction costs locks of its own (a file's):
    // held from before the query is planned until its rows are read. Answers whether this call
    // took the hold, which only it then releases.
    virtual bool holdQueryRead() { return false; }
    virtual void releaseQueryRead() {}

    // After a change of tables: prepared statements are made afresh.
    virtual void forgetPrepared() = 0;
    // Prepared statements the connection itself keeps.
    virtual int cachedStatements() const = 0;

    // Whether the database holds the view a translated CREATE VIEW makes, made as the text makes
    // it now: running the text would change nothing, and changes nothing (execute leaves such a
    // view as it stands, where making it again would have every connection to the database read
    // its views and prepare its statements anew).
    virtual bool holdsView(const StatementPlan& plan) = 0;

    // Runs every statement of a translated text; answers the rows its commands changed.
    virtual long execute(const StatementPlan& plan, const Parameters& parameters) = 0;
    // Runs a translated text whose last statement is a query; answers that query's rows.
    virtual QueryResult query(const StatementPlan& plan, const Parameters& parameters) = 0;

    // --- the suite's numbering and edit locks, which each database keeps in its own way ---
    // Takes a table's next number, one past the larger of the last number handed out (its row in
    // QVNumbering) and the largest key the table holds, and records it as handed out. Runs in
    // the caller's transaction.
    virtual double takeNextNumber(Connection& connection, const QString& table, const QString& keyColumn) = 0;
    // Has the writers of one serial wait for each other until the transaction ends.
    virtual void lockSerial(Connection& connection, const QString& serial) = 0;
    // What a query appends to hold the rows it reads until the transaction ends; "" where the
    // transaction holds the whole database already.
    virtual QString holdRowsClause() const = 0;

    // --- the session under which this program holds its edit locks ---
    // This program's token on the connection's database, the session made on first use; "" when
    // none can be held.
    virtual QString lockSessionToken(Connection& connection) = 0;
    // Whether the program that held the token has ended, its locks free to take over.
    virtual bool lockSessionEnded(Connection& connection, const QString& token) = 0;
    // That the program holds (or no longer holds) a record's edit lock under its session, for a
    // session that must look at its locks again when it is made anew.
    virtual void noteSessionLock(Connection& connection, const QString& table, double key, bool held) = 0;

    // --- a save whose answer was lost (a server's; a file's commit has no answer to lose) ---
    virtual void noteSaveSubject(const QString&, double) {}
    // Connection::LostSave as an int: 0 none, 1 stored, 2 not stored, 3 not known.
    virtual int lostSaveOutcome(QString*, double*) { return 0; }
    virtual void lostSaveShown() {}

    // --- a program's declared tables (declared_tables.h) and the version of them it recorded ---
    // The version recorded; 0 when none. Nothing is made.
    virtual int declaredVersion(Connection& connection) = 0;
    virtual void recordDeclaredVersion(Connection& connection, int version) = 0;
    // Makes the tables and their indexes, with whatever the database needs beside them.
    virtual void createDeclaredTables(Connection& connection, const QList<DeclaredTable>& tables) = 0;
    // Brings the tables the database holds up to their declarations, rows kept; runs in the
    // caller's transaction. Answers the columns held as numbers that are declared texts now.
    virtual QList<DeclaredColumn> upgradeDeclaredTables(Connection& connection,
                                                        const QList<DeclaredTable>& tables) = 0;
};

}  // namespace gv::db
