#include "voucher/tests/voucher_fixture.h"

#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher::testing {

VoucherFixture::VoucherFixture(gv::db::sql::Target target) : EditorHarness(target) {
    workstation.addSampleReferenceFiles();
    // The alternative database stays the sample one when a test points the main one elsewhere.
    workstation.setLocalSetting(QStringLiteral("AltDataBasePath"), workstation.databasePath());
    glngNextProc = 0;
}

VoucherFixture::~VoucherFixture() = default;

FQV2XD122* VoucherFixture::open(std::int32_t mode, double denNo, double vehiNo, double userNo) {
    return EditorHarness::open(mode, [&](CQV2XD122& opened) {
        opened.setDenNo(denNo);
        opened.setVehiNo(vehiNo);
        opened.setUserNo(userNo);
    });
}

}  // namespace garavio::voucher::testing
