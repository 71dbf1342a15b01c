#pragma once

#include <QString>
#include <QStringList>

namespace gv::db {
class Connection;
}

namespace gv::db::testing {

// Counts the statements a connection runs (each execute, recordset open and commit, the
// database class's own included) and fails the n-th of them as the database would: the
// statement raises a DbError naming it and changes nothing. Removes itself when it ends.
class StatementFaults {
  public:
    explicit StatementFaults(Connection& connection);
    ~StatementFaults();
    StatementFaults(const StatementFaults&) = delete;
    StatementFaults& operator=(const StatementFaults&) = delete;

    // Fails the n-th statement counted from now (1 the next one); 0 fails none.
    void failAt(long n);
    // The statements counted since the last failAt, in order.
    const QStringList& texts() const { return texts_; }
    long count() const { return long(texts_.size()); }
    // Whether the statement chosen to fail was reached.
    bool failed() const { return failed_; }

  private:
    Connection& connection_;
    long failAt_ = 0;
    bool failed_ = false;
    QStringList texts_;
};

}  // namespace gv::db::testing
