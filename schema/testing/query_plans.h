// How the database runs what an editor sends: the plan tests record a path through a form
// (statement_recording.h, server_statement_recording.h) and ask SQLite or the server for the plan
// of every statement, to find each one that reads a table of a shop's history through all its
// rows (a missing index that costs nothing on the sample and grows with every voucher saved).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/db/dialect.h"
#include "platform/testsupport/server_statement_recording.h"
#include "platform/testsupport/statement_recording.h"

namespace gv::schema::testing {

// Each statement whose SQLite plan reads a table of `tables` through all its rows (a scan of the
// table or of an index, or an automatic index made by one), with the plan's step: empty when
// every one searches by key. Asked on a bare connection of the statement's file.
QStringList sqliteScans(const std::vector<bench::TracedStatement>& statements, const QStringList& tables);

// The same on a database server (statements sent through `connectionText`'s database), asked with
// sequential scans discouraged, so that a small database plans as a large one would wherever an
// index serves: a "Seq Scan" left names a table no index serves, an index scan without a condition
// reads one whole. On both, a sort a limit cuts over such a table (the first rows of a range in an
// order no index gives) reads the whole range: it is reported too.
QStringList serverScans(const QString& connectionText, const std::vector<bench::ServerStatement>& statements,
                        const QStringList& tables);

// What the suite sends to the target's database from its making on, for a plan test.
class RecordedStatements {
  public:
    explicit RecordedStatements(db::sql::Target target);
    ~RecordedStatements();
    RecordedStatements(const RecordedStatements&) = delete;
    RecordedStatements& operator=(const RecordedStatements&) = delete;

    // Stops recording and answers the statements recorded that read a table of a shop's history
    // (historyTables), or one of `alsoSearched`, through all its rows, with their plans' steps; on
    // the server those sent to the database of `serverConnectionText`. Fails the test when nothing
    // was recorded.
    QStringList historyScans(const QString& serverConnectionText = QString(),
                             const QStringList& alsoSearched = {});

  private:
    void stop();
    db::sql::Target target_;
    bool recording_ = true;
};

}  // namespace gv::schema::testing
