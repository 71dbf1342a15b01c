#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "platform/ui/testing/test_env.h"

namespace garavio::vehicle_info {
class CQV2XD112;
class FQV2XD112;
}  // namespace garavio::vehicle_info

namespace garavio::vehicle_info::testing {

// The sample suite database, copied for the test and made the workstation's database (branch 1
// in the local settings); message boxes go to the test environment. Opens vehicles as the host
// would.
class VehicleFixture {
  public:
    VehicleFixture();
    ~VehicleFixture();

    void execute(const QString& sql);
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
};

}  // namespace garavio::vehicle_info::testing
