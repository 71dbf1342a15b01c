#pragma once

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace gv::db::testing {

// What a machine loaded by other work may add to a bound a test checks (a timeout and its
// grace): far less than the waits a bound left out would bring.
constexpr int kLoadedMachineSlackMs = 10000;

// The libpq connection text of the throw-away database server the tests run against:
// GARAVIO_TEST_PG (scripts/test sets it), else the one CTest's server fixture started.
// Empty when neither is there; a test needing the server then fails (it is never skipped).
QString testServerConnectionText();

// What a test's database on the test server starts with when making it costs more than a
// clone (every suite table, sample rows): made once per test run and cloned for each test. `key`
// names the content (letters, digits and _; a changed content needs a new key), `fill` makes it
// in the database its connection text opens. A server named by GARAVIO_TEST_PG outlives the
// run: CTest's server fixture drops the templates of earlier runs.
struct TestServerTemplate {
    QString key;
    std::function<void(const QString& connectionText)> fill;
};

// A key naming the suite's functions and collations (installServerSupport), for the keys of
// templates holding them.
QString serverSupportKey();

// Where an empty test database lies on the test server.
enum class EmptyDatabase {
    // A schema of its own in the database the tests share: quicker to make than a database.
    Schema,
    // A database of its own, for a test whose transaction makes the suite's collations and then
    // runs long (a copy of a suite's file): the server holds a database's catalogue of collations
    // from a collation's making to the end of its transaction, and every other test making or
    // dropping its schema's collations in the shared database would wait for it, to its lock
    // timeout.
    Database,
};

// A database of its own on the test server for one test, dropped with everything in it at the
// end: tests running side by side do not see each other's tables.
class TestServerDatabase {
  public:
    // An empty one. Throws DbError when the server cannot be reached.
    explicit TestServerDatabase(EmptyDatabase where = EmptyDatabase::Schema);
    // A database cloned from the template, made first when this test run has none yet.
    explicit TestServerDatabase(const TestServerTemplate& from);
    ~TestServerDatabase();
    TestServerDatabase(const TestServerDatabase&) = delete;
    TestServerDatabase& operator=(const TestServerDatabase&) = delete;

    // The connection text that opens sessions on this database.
    const QString& connectionText() const { return connectionText_; }
    const QString& name() const { return name_; }

  private:
    QString name_;
    QString connectionText_;
    bool ownDatabase_ = false;
};

// A database on one target for tests that must answer alike on both: a private in-memory
// SQLite database, or a database of its own on the test server with the suite's functions and
// collations (dropped with the object), or a clone of `from` when given.
class TestTarget {
  public:
    explicit TestTarget(sql::Target target, const TestServerTemplate* from = nullptr);
    ~TestTarget();
    TestTarget(const TestTarget&) = delete;
    TestTarget& operator=(const TestTarget&) = delete;

    Connection& db() { return db_; }
    sql::Target target() const { return target_; }
    bool isServer() const { return target_ == sql::Target::Server; }
    // Opens another connection to the same database: the server's; SQLite's in-memory
    // database has none (throws there).
    void openAnother(Connection& connection) const;
    // The connection text of the server's database; empty on SQLite.
    QString connectionText() const;

  private:
    sql::Target target_;
    std::unique_ptr<TestServerDatabase> server_;
    Connection db_;
};

// The server's process serving the connection's session.
qint64 serverSessionPid(Connection& connection);
// Ends sessions of the test server as its administrator would (pg_terminate_backend), as a
// server shutting down or restarting ends them, and waits until they are gone.
void endServerSessions(const QList<qint64>& pids);

// The targets a parameterised test runs on, and their names in the test's name
// (INSTANTIATE_TEST_SUITE_P(BothTargets, T, ValuesIn(kTargets), TargetCaseName())).
inline constexpr sql::Target kTargets[] = {sql::Target::Sqlite, sql::Target::Server};
struct TargetCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param == sql::Target::Server ? "Server" : "Sqlite";
    }
};

}  // namespace gv::db::testing
