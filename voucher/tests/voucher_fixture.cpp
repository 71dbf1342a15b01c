#include "voucher/tests/voucher_fixture.h"

#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher::testing {

VoucherFixture::VoucherFixture(gv::db::sql::Target target) : workstation(target) {
    workstation.addSampleReferenceFiles();
    // The alternative database stays the sample one when a test points the main one elsewhere.
    workstation.setLocalSetting(QStringLiteral("AltDataBasePath"), workstation.databasePath());
    glngNextProc = 0;
}

VoucherFixture::~VoucherFixture() {
    if (entry != nullptr && entry->form() != nullptr && entry->form()->isLoaded()) {
        // Close whatever is still open without questions left unanswered.
        entry->form()->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        entry->form()->unload();
    }
    entry.reset();
}

void VoucherFixture::execute(const QString& sql) {
    workstation.execute(sql);
}

FQV2XD122* VoucherFixture::open(std::int32_t mode, double denNo, double vehiNo, double userNo) {
    entry = std::make_unique<CQV2XD122>();
    QObject::connect(entry.get(), &CQV2XD122::TerminateForm,
                     [this](std::int32_t next) { terminated.append(next); });
    entry->setID(1);
    entry->setBCODE(1);
    entry->setTCODE(1);
    entry->setShowMode(mode);
    entry->setDenNo(denNo);
    entry->setVehiNo(vehiNo);
    entry->setUserNo(userNo);
    EXPECT_TRUE(entry->ShowForm());
    return entry->form();
}

}  // namespace garavio::voucher::testing
