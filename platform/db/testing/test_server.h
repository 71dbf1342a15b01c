#pragma once

#include <QString>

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

}  // namespace gv::db::testing
