#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace garavio::voucher {
class CQV2XD122;
class FQV2XD122;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// The sample workstation: the sample suite database with the sample reference files; message
// boxes go to the test environment. Opens vouchers as the host would.
class VoucherFixture {
  public:
    // On the sample database file, or on the test server's copy of it.
    explicit VoucherFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~VoucherFixture();

    void execute(const QString& sql);
    // Opens a voucher through the entry class (branch 1, store 1, operator 1).
    FQV2XD122* open(std::int32_t mode, double denNo, double vehiNo = 0, double userNo = 0);

    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    std::unique_ptr<CQV2XD122> entry;
    QList<std::int32_t> terminated;
};

}  // namespace garavio::voucher::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
