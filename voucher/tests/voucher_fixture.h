#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <ostream>

#include "platform/ui/testing/test_env.h"

namespace garavio::voucher {
class CQV2XD122;
class FQV2XD122;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// The sample suite database, copied for the test and made the workstation's database; message
// boxes go to the test environment. Opens vouchers as the host would.
class VoucherFixture {
  public:
    VoucherFixture();
    ~VoucherFixture();

    void execute(const QString& sql);
    // Opens a voucher through the entry class (branch 1, store 1, operator 1).
    FQV2XD122* open(std::int32_t mode, double denNo, double vehiNo = 0, double userNo = 0);

    gv::ui::test::TestEnv env;
    std::unique_ptr<CQV2XD122> entry;
    QList<std::int32_t> terminated;

  private:
    QTemporaryDir dir_;
    QString databasePath_;
};

}  // namespace garavio::voucher::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
