#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/db/testing/throw_away_server.h"
#include "platform/suite/record.h"

#include <memory>

namespace gv::schema::testing {

// The sample files a CTest run prepares once (gv_prepare_sample_files) in the folder named by
// GARAVIO_SAMPLE_FILES: the suite database, the reference files under DataBase/, and a stamp
// (sampleFilesStamp). Without them, or with a stamp another build or day wrote, each test
// program makes its own.
inline constexpr QLatin1StringView kSampleDatabaseFile{"suite.db"};
inline constexpr QLatin1StringView kSampleFilesStamp{"made"};

// The stamp of sample files this build makes today: the day (the sample rows are dated from
// it) and a digest of the schema and sample statements the build carries, so that files an
// earlier build made from other statements are made again, never copied into a test.
QByteArray sampleFilesStamp();

// The workstation a test runs on: the test program's installation root, a local settings file
// of its own (section LocalSetting) and a suite database made afresh for the test at the
// workstation's default database path, so nothing one test writes reaches the next.
class Workstation {
  public:
    // The sample suite database: every table with the sample rows.
    Workstation();
    // The same on a target: on the test server a database of the test's own holding the sample
    // rows, which the local settings name (DataBaseServer, AltDataBaseServer).
    explicit Workstation(db::sql::Target target);
    // A suite database of only these tables, without rows; on the server target a database of
    // the test's own, which the local settings name.
    explicit Workstation(const QStringList& tables, db::sql::Target target = db::sql::Target::Sqlite);
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // The database file; on the server, the file the settings would name without it (absent).
    const QString& databasePath() const { return databasePath_; }
    bool isServer() const { return server_ != nullptr; }
    // The connection text of the server's database; empty on SQLite.
    QString serverConnectionText() const {
        return server_ != nullptr ? server_->connectionText() : QString();
    }
    // A connection to the suite database, open for the workstation's lifetime.
    db::Connection& db() { return db_; }
    // Runs statements on the suite database: SQLite's as they stand (no translation), the
    // server's translated as the suite's own.
    void execute(const QString& statements);
    // The rows a statement answers on the suite database.
    QList<QStringList> rows(const QString& sql) { return db::testing::rowsOf(db_, sql); }

    // What a statement answers on the suite database, loaded into a record as the libraries
    // load theirs (its first row, or its columns alone when it has none); the test fails when
    // it cannot be loaded.
    suite::Record record(QStringView sql);

    // Writes a key of section LocalSetting of the workstation's settings file; nullopt removes it.
    void setLocalSetting(const QString& key, const std::optional<QString>& value);
    // Puts the sample reference files (price, type-designation, owner and printer files) that the
    // installation's DataBase folder lacks there.
    void addSampleReferenceFiles();
    // Removes the files of a database (the file and its write-ahead files).
    static void removeDatabase(const QString& path);

  private:
    void prepare();

    QString databasePath_;
    std::unique_ptr<db::testing::TestServerDatabase> server_;
    db::Connection db_;
};

// The template of server databases holding the sample suite database (every table, the sample rows).
const db::testing::TestServerTemplate& sampleServerTemplate();

// The sample suite database on a server of the test's own, which the test may restart (the
// shared test server serves the other tests meanwhile). The workstation's settings are the
// caller's to point at it (DataBaseServer).
class RestartableSampleServer {
  public:
    RestartableSampleServer();
    const QString& connectionText() const { return connectionText_; }
    // As `pg_ctl restart -m fast`: every session of every program ends.
    void restart() { server_.restart(); }

  private:
    db::testing::ThrowAwayServer server_;
    QString connectionText_;
};

}  // namespace gv::schema::testing
