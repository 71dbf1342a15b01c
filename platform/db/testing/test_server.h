#pragma once

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <QString>

#include <memory>
#include <string>

namespace gv::db::testing {

// The libpq connection text of the throw-away database server the tests run against:
// GARAVIO_TEST_PG (scripts/test sets it), else the one CTest's server fixture started.
// Empty when neither is there; a test needing the server then fails (it is never skipped).
QString testServerConnectionText();

// A schema of its own on the test server for one test, dropped with everything in it at the
// end: tests running side by side do not see each other's tables.
class TestServerSchema {
  public:
    TestServerSchema();  // throws DbError when the server cannot be reached
    ~TestServerSchema();
    TestServerSchema(const TestServerSchema&) = delete;
    TestServerSchema& operator=(const TestServerSchema&) = delete;

    // The connection text that opens sessions working in this schema.
    const QString& connectionText() const { return connectionText_; }
    const QString& name() const { return name_; }

  private:
    QString name_;
    QString connectionText_;
};

// A database on one target for tests that must answer alike on both: a private in-memory
// SQLite database, or a schema of its own on the test server with the suite's functions and
// collations (dropped with the object).
class TestTarget {
  public:
    explicit TestTarget(sql::Target target);
    ~TestTarget();
    TestTarget(const TestTarget&) = delete;
    TestTarget& operator=(const TestTarget&) = delete;

    Connection& db() { return db_; }
    sql::Target target() const { return target_; }
    bool isServer() const { return target_ == sql::Target::Server; }
    // Opens another connection to the same database: the server's schema; SQLite's in-memory
    // database has none (throws there).
    void openAnother(Connection& connection) const;
    // The connection text of the server's schema; empty on SQLite.
    QString connectionText() const;

  private:
    sql::Target target_;
    std::unique_ptr<TestServerSchema> server_;
    Connection db_;
};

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
