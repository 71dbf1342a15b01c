#pragma once

#include <QProcess>
#include <QString>

namespace gv::db::testing {

// Makes a database file at `path` holding one table of its own and none of the suite's: what
// another program leaves, a database the suite must tell apart from its own.
void makeDatabaseOfAnotherProgram(const QString& path);

// Another program on a database file: SQLite's own shell, fed statements one batch at a time, so
// that a test holds a lock in another process (a write transaction, the exclusive locking mode)
// for as long as it wants.
class OtherProgram {
  public:
    explicit OtherProgram(const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs the statements and returns once the shell has run them; false when it did not
    // answer within ten seconds or said an error.
    bool run(const QString& statements);
    // Ends the shell, which releases whatever it held.
    void end();

  private:
    QProcess shell_;
};

}  // namespace gv::db::testing
