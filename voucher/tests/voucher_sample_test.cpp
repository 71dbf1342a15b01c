// The sample vouchers a person opens from the launcher's voucher list, each in its state.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::closeUnasked;
using testing::number;
using testing::VoucherFixture;
using testing::yen;

class SampleVouchers : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

TEST_F(SampleVouchers, ReservationsShowTheirHour) {
    struct Case {
        double number;
        int branch;
        int hour;
        int minute;
        int daysAhead;
    };
    for (const Case c : {Case{105, 1, 10, 30, 1}, Case{202, 2, 14, 0, 2}}) {
        SCOPED_TRACE(c.number);
        FQV2XD122* form = fixture.open(3, c.number);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCDen(0)->ItemData(form->xCDen(0)->ListIndex()), 2);
        EXPECT_TRUE(form->DenSFrame(2)->Visible());
        // The sample dates its reservations from the day it was made, its vouchers' MiDT.
        const QString made = fixture.workstation
                                 .rows(QStringLiteral("SELECT [TDenBase-MiDT] FROM TDenBaseInfo "
                                                      "WHERE [TDenBase-No] = %1")
                                           .arg(c.number))
                                 .value(0)
                                 .value(0);
        const QDate day = QDate::fromString(made.left(10), Qt::ISODate).addDays(c.daysAhead);
        ASSERT_TRUE(day.isValid()) << made.toStdString();
        EXPECT_EQ(number(form->xNDate(4)), day.month());
        EXPECT_EQ(number(form->xNDate(5)), day.day());
        EXPECT_EQ(number(form->xNDate(6)), c.hour);
        EXPECT_EQ(number(form->xNDate(7)), c.minute);
        EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-BranchCD"), c.branch);
        closeUnasked(form);
    }
}

TEST_F(SampleVouchers, TheTransferShowsItsDestination) {
    FQV2XD122* form = fixture.open(3, 106);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->DenSFrame(3)->Visible());
    EXPECT_EQ(form->xCDen(4)->ItemData(form->xCDen(4)->ListIndex()), 2);
    EXPECT_EQ(form->xFDen(5)->Text(), QStringLiteral("5001"));
    EXPECT_FALSE(form->xFDen(0)->Enabled());
    EXPECT_EQ(gv::vb::ccur(gv::vb::nz(form->xNSum(7)->Value(), 0)), yen(45000));
}

TEST_F(SampleVouchers, TheInspectionIntakeUsesKeptOil) {
    FQV2XD122* form = fixture.open(1, 107);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xNSum(0)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(gv::vb::ccur(gv::vb::nz(form->xNSum(6)->Value(), 0)), yen(6600 + 17540 + 1700 + 11000 + 1100));
    EXPECT_EQ(number(form->xNDen(5)), 10);  // the customer's kept oil before this intake
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-MinusOil"), 4);
}

TEST_F(SampleVouchers, ClosedBillingAndItsReceipt) {
    FQV2XD122* form = fixture.open(1, 109);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuFLG"), 7);
    EXPECT_EQ(lngOf(gcolDepo, u"TDepo-SeikyuFLG"), 7);
    EXPECT_TRUE(form->Hikiate_Get(109, 601));
    EXPECT_EQ(gcurHikiate2, yen(12760));
    closeUnasked(form);
    form = fixture.open(1, 108);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuFLG"), 6);
}

TEST_F(SampleVouchers, ANewVoucherOfTheVehicleWithPendingWorkMarksIt) {
    FQV2XD122* form = fixture.open(2, 0, 2, 1001);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCmdBtn1(4)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(form->xCmdBtn1(4)->BackColor(), 0xC0C0FFu);
}

}  // namespace
}  // namespace garavio::voucher
