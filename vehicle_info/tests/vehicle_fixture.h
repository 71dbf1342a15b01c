#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/testing/test_env.h"

namespace garavio::vehicle_info {
class CQV2XD112;
class FQV2XD112;
}  // namespace garavio::vehicle_info

namespace garavio::vehicle_info::testing {

// The sample suite database, copied for the test and made the workstation's database (branch 1
// in the local settings); message boxes go to the test environment. Opens vehicles as the host
// would. On the server target the copy is a database of the test's own on the test server.
class VehicleFixture {
  public:
    explicit VehicleFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~VehicleFixture();

    // Runs statements on the database: SQLite's as they stand, the server's as the suite's own.
    void execute(const QString& sql);
    // Opens a connection of the test's own to the database, as another workstation would.
    void openDatabase(gv::db::Connection& connection) const;
    // Writes a key of the workstation's local settings (an empty value removes it).
    void setLocal(const QString& key, const QString& value);
    // Opens a vehicle through the entry class (branch 5 handed in, store 0, operator 1) and runs
    // its first activation.
    FQV2XD112* open(std::int32_t mode, double vehiNo, double userNo = 0, std::int32_t store = 0);
    // Closes the form opened last, as after a save: no question, TerminateForm as usual.
    void close();
    QString databasePath() const { return databasePath_; }

    gv::ui::test::TestEnv env;
    std::unique_ptr<CQV2XD112> entry;
    QList<std::int32_t> terminated;

  private:
    QTemporaryDir dir_;
    QString databasePath_;
    std::unique_ptr<gv::db::testing::TestServerDatabase> server_;
};

}  // namespace garavio::vehicle_info::testing
