#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace gv::db::testing {

// A PostgreSQL server of the test's own, which the test may stop and restart (the shared test
// server serves the other tests at the same time): made in a temporary folder, reached through
// its socket there only, stopped and removed with the object. Throws DbError when it cannot start.
class ThrowAwayServer {
  public:
    ThrowAwayServer();
    ~ThrowAwayServer();
    ThrowAwayServer(const ThrowAwayServer&) = delete;
    ThrowAwayServer& operator=(const ThrowAwayServer&) = delete;

    // The connection text of a database of the server ("postgres" is always there).
    QString connectionText(const QString& database = QStringLiteral("postgres")) const;
    // Makes an empty database.
    void createDatabase(const QString& name);
    // Restarts the server as `pg_ctl restart -m fast` does (or `-m immediate`: the server stops
    // without a word to its sessions and recovers at its start): every session is ended.
    void restart(bool immediate = false);

  private:
    void run(const QString& program, const QStringList& arguments) const;

    std::unique_ptr<QTemporaryDir> folder_;
    QString bin_;
};

}  // namespace gv::db::testing
