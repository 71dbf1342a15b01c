#pragma once

// A Connection's work on a database file through SQLite (inside platform/db).

#include "back_end.h"
#include "column_fit.h"
#include "statement_cache.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace gv::db {

struct TranslatedStatement;

// The database file opened through SQLite, in WAL mode, waiting for another process's write
// lock instead of failing; statements interrupted once the connection's command timeout passes.
// Prepared statements are kept per text (the most recently used), each borrowed by one use at a
// time and reset when given back, so none holds a read snapshot open between uses.
class SqliteBackEnd final : public BackEnd {
  public:
    // Opens the file ("" or ":memory:" for a private in-memory database). Throws DbError when
    // it cannot be opened.
    SqliteBackEnd(Connection& connection, const QString& file, const Connection::Options& options);
    ~SqliteBackEnd() override;
    SqliteBackEnd(const SqliteBackEnd&) = delete;
    SqliteBackEnd& operator=(const SqliteBackEnd&) = delete;

    sql::Target target() const override { return sql::Target::Sqlite; }
    std::unique_ptr<Catalogue> makeCatalogue() override;
    void close() override;
    void begin() override;
    void commit() override;
    bool inTransaction() const override;
    bool inFailedTransaction() const override { return false; }
    void runNative(QStringView text) override;
    bool hasTable(QStringView name) override;
    bool hasColumn(QStringView table, QStringView column) override;
    bool schemaChangedElsewhere() override;
    void schemaChangedHere() override;
    bool holdQueryRead() override;
    void releaseQueryRead() override;
    void forgetPrepared() override;
    int cachedStatements() const override;
    bool holdsView(const StatementPlan& plan) override;
    long execute(const StatementPlan& plan, const Parameters& parameters) override;
    QueryResult query(const StatementPlan& plan, const Parameters& parameters) override;
    double takeNextNumber(Connection& connection, const QString& table, const QString& keyColumn) override;
    void lockSerial(Connection& connection, const QString& serial) override;
    QString holdRowsClause() const override;
    QString lockSessionToken(Connection& connection) override;
    bool lockSessionEnded(Connection& connection, const QString& token) override;
    void noteSessionLock(Connection& connection, const QString& table, double key, bool held) override;
    int declaredVersion(Connection& connection) override;
    void recordDeclaredVersion(Connection& connection, int version) override;
    void createDeclaredTables(Connection& connection, const QList<DeclaredTable>& tables) override;
    QList<DeclaredColumn> upgradeDeclaredTables(Connection& connection,
                                                const QList<DeclaredTable>& tables) override;

  private:
    struct Statement;
    struct CachedStatement;
    static void dropStatement(CachedStatement& cached);

    Statement prepare(const QString& sqliteSql, const QString& originalText);
    Statement prepare(const TranslatedStatement& statement, const QString& originalText);
    Statement prepare(const TextKey& sqliteSql, const QString& originalText);
    void releaseStatement(Statement& statement);
    // The cache's entry a statement was borrowed from; null when it was let go.
    CachedStatement* cachedEntry(const Statement& statement);
    // Binds a statement's parameters (from `firstParameter` on) and its lifted literals.
    void bind(sqlite3_stmt* stmt, const TranslatedStatement& statement, const Parameters& parameters,
              int firstParameter, const StatementPlan& plan);
    // The result columns of a prepared query, read once per prepared statement.
    std::shared_ptr<const ResultColumns> resultColumns(const Statement& statement,
                                                       const TranslatedStatement& query);
    // The changes of the schema's version a CREATE VIEW's translation makes (dropping the view
    // when the catalogue knows it is there, then making it); nullopt for any other translation,
    // or when the catalogue does not know.
    std::optional<int> viewMadeAgainSteps(const QList<TranslatedStatement>& statements) const;
    long executeStatements(const StatementPlan& plan, const Parameters& parameters,
                           bool forgetSchemaAfterEach);
    // Steps a prepared statement to its end; answers the rows it changed.
    long runToEnd(sqlite3_stmt* stmt, const QString& originalText);
    long executeSelectInto(const TranslatedStatement& statement, const Parameters& parameters,
                           int firstParameter, const StatementPlan& plan);
    // SQLite's progress handler: a statement past its deadline, or of a connection interrupted,
    // is stopped.
    static int progressCheck(void* context);
    // SQLite's busy handler: waits for another connection's lock up to the busy timeout, and not
    // at all once the connection is interrupted.
    static int waitWhileBusy(void* context, int count);
    [[noreturn]] void raise(const QString& originalText) const;
    void startDeadline();
    // The schema's version as the database file holds it: any change of tables or views, by this
    // connection or another, changes it.
    int schemaVersion();

    Connection& connection_;
    sqlite3* db_ = nullptr;
    QString file_;
    bool readOnly_ = false;
    int busyTimeoutMs_ = 0;
    // When the wait for the lock the statement now waits for began.
    std::chrono::steady_clock::time_point busySince_;
    sql::Dialect dialect_;
    qint64 deadlineMs_ = 0;  // read by SQLite's progress handler
    std::unique_ptr<LruCache<CachedStatement>> statements_;
    FittingLiterals fittingLiterals_;
    // The answer kept for the key (a folded table name, or table and column) while the schema
    // stays at the version it was looked up in; else the look-up's, then kept.
    bool knownOrLookedUp(const QString& key, const std::function<bool()>& lookUp);

    // Which tables, views and columns exist, as last looked up while the schema was at
    // knownSchemaVersion_: the editors and the fee look-ups ask for the same few at every load.
    QHash<QString, bool> knownNames_;
    int knownSchemaVersion_ = -1;
    // The schema's version the connection's translations and descriptions were last checked
    // against (-1: none yet), and whether it was read inside the open transaction (since the last
    // statement run as written, which may have begun or ended one).
    int seenSchemaVersion_ = -1;
    bool seenInTransaction_ = false;
    // The schema's version read by the statement that holds a query's read open (stepped to its
    // row and not yet reset), while it holds it: no other connection's change shows before the
    // read ends, and nothing run in it changes the schema.
    std::unique_ptr<Statement> queryRead_;
    int queryReadVersion_ = -1;
};

}  // namespace gv::db
