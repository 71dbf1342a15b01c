#pragma once

#include "dialect.h"

#include "platform/values/value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace gv::db {

class BackEnd;
class ConnectionInterrupt;
struct DeclaredColumn;
struct DeclaredTable;
class Catalogue;
struct StatementPlan;

using Parameters = QList<Value>;

// An open database: the suite database (the server's dialect, read and written) or a
// local reference file (Jet dialect, usually read only). Statement texts are translated
// and prepared once per shape: texts that differ only in the values of their literals share
// one translation and one prepared statement, the values bound as parameters. The most
// recently used shapes and statements are kept (a bounded number), so a connection open all
// day costs the same memory after ten thousand saves as after ten. Several processes may
// work on one file: it runs in WAL mode and a busy database is waited for instead of failing.
// What runs the statements is the back-end the connection holds: SQLite's for a file
// (sqlite_back_end.h), the server's for a database server (server_back_end.h).
class Connection {
  public:
    // How long a statement waits for another process's write lock before it fails.
    static constexpr int kBusyTimeoutMs = 30000;

    struct Options {
        bool readOnly = false;
        bool create = false;  // create the file when missing (schema tools and tests only)
        sql::Dialect dialect = sql::Dialect::TSql;
        // Whether texts that differ only in their literals share a translation. Off, every
        // distinct text is translated with its literals written in (to compare the two).
        bool shareShapes = true;
        // How long a statement of a file's connection waits for another process's lock, opening
        // included: a start that must say within seconds that another program holds the file
        // waits less than a screen's statement.
        int busyTimeoutMs = kBusyTimeoutMs;
    };
    // Seconds a statement may run unless setCommandTimeout says otherwise.
    static constexpr int kDefaultCommandTimeout = 30;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file ("" or ":memory:" for a private in-memory database).
    // Throws DbError when it cannot be opened.
    void open(const QString& path, const Options& options);
    void open(const QString& path) { open(path, Options{}); }
    // Opens a database on a PostgreSQL server instead, by its libpq connection text (checked
    // with serverConnectionText). Statements are sent with their names quoted and their
    // parameters numbered, otherwise as written. Throws DbError when the server cannot be reached.
    void openServer(const QString& connectionText, const Options& options);
    bool isOpen() const { return backEnd_ != nullptr; }
    // What opens another connection to this connection's database as this one was opened: its file
    // or its server (whose every session makes the suite's settings), its options and its
    // statements' timeout. A value that may be taken to another thread, whose connection is then
    // used there alone; a closed connection's opens nothing (isOpen false), a private in-memory
    // database's another such database.
    struct Source {
        QString path;
        Options options;
        bool server = false;
        int commandTimeout = kDefaultCommandTimeout;
        bool isOpen() const { return !path.isEmpty(); }
    };
    Source source() const;
    // Opens the database a source names (closing this connection first); throws DbError as open
    // and openServer do, and for a source that names none.
    void open(const Source& source);
    // Whether the database is a server's (openServer) rather than a file.
    bool isServer() const;
    // Closes the connection, rolling back an open transaction. Closing a closed one is harmless.
    void close();
    const QString& path() const { return path_; }
    sql::Dialect dialect() const { return options_.dialect; }
    bool isReadOnly() const { return options_.readOnly; }

    // Stops the connection's work from another thread, the one call that may come from one while
    // the connection is used there (connection_interrupt.h): the statement waiting for another
    // program's lock (SQLite's busy wait, the server's lock wait) or running fails at once with
    // DbError, and until resume() none after it, its opening included, waits for a lock or runs
    // on. The connection is left as it was otherwise; close it or resume.
    void interrupt();
    // From the connection's own thread: its statements wait and run again.
    void resume();

    // Seconds a statement may run before it is interrupted; 0 = no limit.
    void setCommandTimeout(int seconds) { commandTimeout_ = seconds; }
    int commandTimeout() const { return commandTimeout_; }

    // One transaction at a time; it takes the write lock at once, so two workstations'
    // saves run one after the other. Rolling back with no transaction open does nothing.
    // Code of our own writes through a ScopedTransaction instead, which cannot be left open.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // Runs a statement text (one or several statements) with its ? parameters bound in
    // order; answers the number of rows changed. Throws DbError naming the statement.
    long execute(QStringView text, const Parameters& parameters = {});
    // The same for a text held already: a row written again and again with one statement text
    // is then found as the statement run last without copying or comparing its characters.
    long execute(const QString& text, const Parameters& parameters = {});

    // Whether running the text, a CREATE VIEW, would leave the database as it is: the view is
    // there, made as the text makes it. Running such a text changes nothing.
    bool holdsView(const QString& createViewText);

    // Runs statements in the database's own SQL (SQLite's, or the server's), as written,
    // without translation (schema creation).
    void executeNative(QStringView sqliteText);

    // The suite's numbering and edit locks, each kept the way this database needs
    // (back_end.h): a table's next number, taken and recorded (run inside a transaction); a
    // serial its writers take one after the other; the clause that holds the rows a query reads.
    double takeNextNumber(const QString& table, const QString& keyColumn);
    void lockSerial(const QString& serial);
    QString holdRowsClause() const;
    // The session under which this program holds its edit locks on this database (back_end.h):
    // its token, whether the holder of another token has ended, and the locks held under it.
    QString lockSessionToken();
    bool lockSessionEnded(const QString& token);
    void noteSessionLock(const QString& table, double key, bool held);

    // Names the record the open transaction saves ("伝票番号 974"): should the answer to its
    // commit be lost and the save later be found stored, the clerk is told which record it was.
    void noteSaveSubject(const QString& record, double number);
    // What became of this connection's saves whose answer was lost, asked now: none was lost, one
    // was stored (`record` names it), none was stored, or the server cannot tell yet.
    enum class LostSave { None, Stored, NotStored, Unknown };
    LostSave lostSaveOutcome(QString* record = nullptr, double* number = nullptr);
    // The form now shows the record its lost answer's save stored: its saves are refused no more.
    void lostSaveShown();
    // Whether a save of this connection whose answer was lost is now found stored as a new record:
    // its record and number are given and the connection's saves are refused for it no more, as
    // the form that made it is to show it (taking the number) instead of saving it again.
    bool takeStoredLostSave(QString* record, double* number);

    // A program's declared tables (declared_tables.h), made and upgraded in this database's own
    // way, and the version of the declarations recorded with them (0 when none; reading it makes
    // nothing). The upgrade runs in the caller's transaction and answers the columns held as
    // numbers that are declared texts now.
    int declaredVersion();
    void recordDeclaredVersion(int version);
    void createDeclaredTables(const QList<DeclaredTable>& tables);
    QList<DeclaredColumn> upgradeDeclaredTables(const QList<DeclaredTable>& tables);

    // Whether the database has a table or view of that name / that column, read afresh
    // (another workstation may have made it); names compare without regard to ASCII case.
    bool hasTable(QStringView name);
    bool hasColumn(QStringView table, QStringView column);

    const Catalogue& catalogue() const;

    // For tests: called with each statement's text and the values bound to it before it runs
    // (an execute, a recordset's open, a commit); it may throw the error the database would
    // raise for it.
    using StatementProbe = std::function<void(const QString& text, const Parameters& parameters)>;
    void setStatementProbe(StatementProbe probe) { probe_ = std::move(probe); }

    // Statement shapes translated so far (a repeated shape is not translated again).
    long translationCount() const { return translationCount_; }

    // How many statement shapes and prepared statements the connection keeps at most, and
    // how many it keeps now: the shapes of texts run more than once, their translations and
    // their prepared statements.
    static constexpr int kCachedShapes = 256;
    int cachedShapes() const;
    int cachedTranslations() const;
    int cachedStatements() const;

  private:
    friend class ReadHold;
    friend class Recordset;
    friend class ScopedTransaction;
    friend class ServerBackEnd;
    friend class SqliteBackEnd;

    // The translation of a text's shape for the kinds of its parameters, with the literals to
    // bind from the text.
    StatementPlan plan(const QString& text, const Parameters& parameters);
    void requireOpen(const QString& originalText) const;
    // After a change of tables: the catalogue is read again, prepared statements made afresh.
    void forgetSchema();
    // After this connection changed tables or views: forgets the schema and has the other
    // connections to the database see the change.
    void changedSchema();
    // The same after it made or dropped views alone, the tables' definitions kept.
    void changedViews();
    // Takes a newly opened back-end and the database's catalogue from it.
    void start(std::unique_ptr<BackEnd> backEnd, const QString& path, const Options& options);
    // What the back-ends look at while they wait or run (interrupt()).
    ConnectionInterrupt& interruption() const { return *interrupt_; }

    // Made with the connection and kept over its openings: a stop asked while it opens holds.
    std::unique_ptr<ConnectionInterrupt> interrupt_;
    std::unique_ptr<BackEnd> backEnd_;
    QString path_;
    Options options_;
    int commandTimeout_ = kDefaultCommandTimeout;
    long translationCount_ = 0;
    std::unique_ptr<Catalogue> catalogue_;
    struct Caches;
    std::unique_ptr<Caches> caches_;
    StatementProbe probe_;
};

// A unit of work that writes: it holds the database's write lock from construction, as a
// transaction of its own or, when the connection already has one open, as a savepoint
// inside it. Unless commit() is called, the destructor rolls the work back, so a failure
// anywhere inside leaves nothing half written and no transaction open.
class ScopedTransaction {
  public:
    explicit ScopedTransaction(Connection& connection);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Makes the work permanent (or part of the enclosing transaction). Throws DbError
    // when the database refuses; the work is then rolled back by the destructor.
    void commit();

  private:
    Connection& connection_;
    bool nested_;
    bool done_ = false;
};

// Several queries on a file made one read of it: from construction to destruction they see the
// database as it stood at the first of them, and neither look at the schema's version again nor
// take and drop the file's locks each. A write, a transaction or a change of tables on the
// connection ends the hold first (a write under an old read would fail once another connection
// wrote); a hold taken while another is open leaves it to that one. On a server it does nothing.
class ReadHold {
  public:
    explicit ReadHold(Connection& connection);
    ~ReadHold();
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;

  private:
    Connection& connection_;
    bool took_ = false;
};

}  // namespace gv::db
