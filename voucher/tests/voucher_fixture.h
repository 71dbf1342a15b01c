#pragma once

#include <QString>

#include <cstdint>
#include <ostream>

#include "platform/db/dialect.h"
#include "schema/testing/editor_harness.h"
#include "voucher/cqv2xd122.h"

namespace garavio::voucher {
class FQV2XD122;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// The voucher editor on the sample workstation with the sample reference files (branch 1,
// store 1, operator 1).
class VoucherFixture : public gv::schema::testing::EditorHarness<CQV2XD122> {
  public:
    // On the sample database file, or on the test server's copy of it.
    explicit VoucherFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~VoucherFixture();

    void execute(const QString& sql) { workstation.execute(sql); }
    // Opens a voucher through the entry class.
    FQV2XD122* open(std::int32_t mode, double denNo, double vehiNo = 0, double userNo = 0);
};

}  // namespace garavio::voucher::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
