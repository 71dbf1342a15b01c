// The cost strip: the fees of the vehicle form's cost set with the consumption tax rounded by the
// customer who pays, the premium for the validity period, the weight tax with its special
// measure, and the total of the strip.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

class VehicleCosts : public ::testing::Test {
  protected:
    double number(int field) { return gv::vb::cdbl(gv::Value(form->xNVehi(field)->Value())); }
    double total() {
        double sum = 0;
        for (int i : {13, 14, 15, 16, 17, 20}) {
            sum += number(i);
        }
        return sum;
    }
    VehicleFixture fixture;
    FQV2XD112* form = nullptr;
};

// The rounding of the consumption tax comes from the billing customer named, else from the one
// the customer is billed to, else from the customer: statements run through `execute`.
void expectTaxRoundedByTheCustomerWhoPays(FQV2XD112* form,
                                          const std::function<void(const QString&)>& execute) {
    auto number = [form](int field) { return gv::vb::cdbl(gv::Value(form->xNVehi(field)->Value())); };
    // A base of 12,345 at 10 %: only the taxable other item 9 is charged.
    execute(QStringLiteral(
        "UPDATE THiyoCtlInfo SET [THiyoCtl-Etc1] = 9, [THiyoCtl-Etc2] = 0, [THiyoCtl-Insi] = 0, "
        "[THiyoCtl-DaikoRyo] = 0 WHERE [THiyoCtl-No] = 1;"
        "UPDATE THiyoPriceInfo SET [THiyoPrice-Value] = 12345 WHERE [THiyoPrice-Code] = 9;"
        "UPDATE TUserInfo SET [TUser-SyoHasu] = 3 WHERE [TUser-No] = 1002;"
        "UPDATE TUserInfo SET [TUser-SyoHasu] = 1 WHERE [TUser-No] = 1003"));
    struct Case {
        QString billingTag;
        int customerBilledTo;
        int customerRounding;
        double tax;
    };
    const Case cases[] = {
        {QStringLiteral("1002"), 0, 1, 1234},  // the billing customer's rounding: down
        {QStringLiteral("0"), 1003, 3, 1235},  // the customer is billed to 1003: half up
        {QString(), 0, 1, 1235},               // the customer pays: half up
        {QString(), 0, 0, 1234},               // no rounding set: whole yen cut off
        {QString(), 0, 4, 1234},               // no rounding code: the same
        {QString(), 4711, 3, 1234},            // billed to no customer: whole yen cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billingTag.toStdString() + " " + std::to_string(c.customerBilledTo));
        execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SeikyuNo] = %1, [TUser-SyoHasu] = %2 WHERE "
                               "[TUser-No] = 1001")
                    .arg(c.customerBilledTo)
                    .arg(c.customerRounding));
        form->xFVehi(61)->setTag(c.billingTag);
        form->xCVehi_Change(10);
        EXPECT_EQ(number(17), 12345);
        EXPECT_EQ(number(20), c.tax);
        EXPECT_EQ(number(15), 0);
        EXPECT_EQ(number(16), 0);
        double total = 0;
        for (int i : {13, 14, 15, 16, 17, 20}) {
            total += number(i);
        }
        EXPECT_EQ(number(21), total);
    }
}

TEST_F(VehicleCosts, TheConsumptionTaxIsRoundedByTheCustomerWhoPays) {
    form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    expectTaxRoundedByTheCustomerWhoPays(form, [this](const QString& sql) { fixture.execute(sql); });
}

TEST_F(VehicleCosts, TheConsumptionTaxIsRoundedByTheCustomerWhoPaysOnTheServer) {
    // A clone of the sample on the run's server: nothing here restarts it.
    gv::db::testing::TestServerDatabase server(gv::schema::testing::sampleServerTemplate());
    fixture.setLocal(QStringLiteral("DataBaseServer"), server.connectionText());
    fixture.setLocal(QStringLiteral("AltDataBaseServer"), server.connectionText());
    gv::db::Connection db;
    db.openServer(server.connectionText(), {});
    form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    expectTaxRoundedByTheCustomerWhoPays(form, [&db](const QString& sql) {
        for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts)) {
            db.execute(statement);
        }
    });
}

TEST_F(VehicleCosts, StampDutyAgencyFeeAndOtherItemsFollowTheCostSet) {
    struct Case {
        int stampCharged;
        int agencyCharged;
        int agencyTaxable;
        double stamp;
        double agency;
        double tax;
    };
    // Stamp duty 1,700 (typed 1,800 on vehicle 9), agency fee 11,000, other items 8 (no price,
    // not taxable) and 9 (5,500, taxable).
    const Case cases[] = {
        {6, 7, 1, 1800, 11000, 1650},
        {0, 7, 1, 0, 11000, 1650},  // not charged: 0 even when typed
        {6, 7, 0, 1800, 11000, 550},
        {6, 0, 1, 1800, 0, 550},
    };
    form = fixture.open(1, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tax);
        fixture.execute(
            QStringLiteral("UPDATE THiyoCtlInfo SET [THiyoCtl-Insi] = %1, [THiyoCtl-DaikoRyo] = %2 WHERE "
                           "[THiyoCtl-No] = 1;"
                           "UPDATE THiyoInfo SET [THiyo-Zei] = %3 WHERE [THiyo-Code] = 7")
                .arg(c.stampCharged)
                .arg(c.agencyCharged)
                .arg(c.agencyTaxable));
        form->xCVehi_Change(10);
        EXPECT_EQ(number(15), c.stamp);
        EXPECT_EQ(number(16), c.agency);
        EXPECT_EQ(number(17), 5500);
        EXPECT_EQ(number(20), c.tax);
        EXPECT_EQ(number(21), total());
    }
    // Without a customer the fees are not looked at.
    form->xFVehi(60)->setTag(QString());
    form->xNVehi(15)->setValue(3);
    form->xCVehi_Change(10);
    EXPECT_EQ(number(15), 3);
}

TEST_F(VehicleCosts, ThePremiumIsForTheValidityPeriodAndClearingACodeChangesNothing) {
    form = fixture.open(1, 1);
    EXPECT_EQ(number(14), 17650);  // 自家用乗用, 本土, 24 months
    EXPECT_EQ(form->xNVehi(14)->BackColor(), 0xFAE4D2u);
    const double before = number(21);
    for (int combo : {2, 4, 11, 12, 13, 19}) {
        form->xNVehi(21)->setValue(-1);
        form->xCVehi(combo)->setListIndex(-1);
        EXPECT_EQ(number(21), -1) << combo;  // not even the total
    }
    form->VehiInfo_Display(1, 0);
    EXPECT_EQ(number(21), before);
    form->xNVehi(14)->setValue(5);
    form->xNVehi(9)->setValue(0);
    form->xCVehi_Change(12);
    EXPECT_EQ(number(14), 5);
}

TEST_F(VehicleCosts, TheWeightTaxTakesTheSpecialMeasureAtTheFirstInspection) {
    const gv::PinnedClock clock(QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    // The electric car without an inspection date: computed at today's date, no measure.
    form = fixture.open(1, 10);
    const double computed = number(13);
    EXPECT_GT(computed, 0);
    EXPECT_EQ(form->xNVehi(13)->Caption(), QStringLiteral("重量税"));
    EXPECT_EQ(form->xNVehi(13)->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(number(21), total());

    // Its first inspection: exempt.
    fixture.execute(
        QStringLiteral("INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-ActiveFLG], "
                       "[TVehi3-MankiBi]) VALUES (10, 1, 0, '2022-03-04 00:00:00')"));
    form->VehiInfo_Display(10, 0);
    EXPECT_EQ(number(13), 0);
    EXPECT_EQ(form->xNVehi(13)->Caption(), QStringLiteral("免税"));
    EXPECT_EQ(form->xNVehi(13)->ToolTipText(), QStringLiteral("免税"));
    EXPECT_EQ(form->xNVehi(13)->BackColor(), 0xD2D2FFu);
    EXPECT_EQ(number(21), total());

    // The hybrid, exhaust-gas and fuel-economy codes work the weight tax out again.
    form->xNVehi(13)->setValue(1);
    form->xCVehi(20)->setListIndex(1);
    EXPECT_EQ(number(13), 0);

    // No validity period: the caption comes back, the amount stays.
    form->xNVehi(9)->setValue(0);
    form->xCVehi_Change(11);
    EXPECT_EQ(form->xNVehi(13)->Caption(), QStringLiteral("重量税"));
    EXPECT_TRUE(form->xNVehi(13)->ToolTipText().isEmpty());
    EXPECT_EQ(number(13), 0);
}

}  // namespace
}  // namespace garavio::vehicle_info
