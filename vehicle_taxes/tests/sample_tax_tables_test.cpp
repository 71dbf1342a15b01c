// The sample database's tax tables price real vehicles through the calculators.
#include "platform/db/recordset.h"
#include "platform/values/vb.h"
#include "schema/sample_database.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/cstax.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using testing::Columns;

// Loads the sample data once per test and hands it to the calculators in two ways: CJTax reads the
// automobile tax through a global pointer, while CSTax gets the residual table by a setter.
class SampleTaxTables : public ::testing::Test {
  protected:
    // The tables the estimate form loads for branch 1: its own-company row, the automobile tax
    // and the residual rates of the newer table.
    void SetUp() override {
        gv::schema::loadSampleData(fixture.db);
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=1"), fixture.db);
        selfInfo.LoadRecord(rs);
        // Closed so that the same recordset can be opened for the next query.
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 ORDER BY [TVS-Code]"),
                fixture.db);
        selfInfo.LoadRows(jidoushaZei, rs);
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TVSShutokuZanka_New ORDER BY [TVS-Code]"), fixture.db);
        selfInfo.LoadRows(shutokuZanka, rs);
        // Row 0 is the heading row, which stands for no class computed yet.
        shutokuZanka.setRow(0);
        estimate::gvsTVSJidoushaZei = &jidoushaZei;
    }
    // jidoushaZei is destroyed with the fixture, so the global must not keep its address.
    void TearDown() override { estimate::gvsTVSJidoushaZei = nullptr; }

    // The sample data needs the whole suite schema, not just the four tables a default fixture
    // creates.
    testing::TaxFixture fixture{true};
    gv::suite::clsCCOL selfInfo;
    gv::RowTable jidoushaZei;
    gv::RowTable shutokuZanka;
};

TEST_F(SampleTaxTables, EveryCodeTheRulesProduceHasARow) {
    const gv::RowTable& table = *estimate::gvsTVSJidoushaZei;
    const int code = table.ColIndex(QStringLiteral("TVS-Code"));
    QList<int> codes;
    // Starts at 1 because row 0 is the heading.
    for (int row = 1; row < table.Rows(); ++row) {
        codes << gv::vb::clng(table.data(row, code));
    }
    QList<int> expected{100, 101, 110, 111, 200, 201, 210, 211, 7800, 8073, 4801, 4802, 4803, 8099, 8105};
    // Addition binds tighter than <<, so each pass appends two codes: 7101 and 4501 first, 7151
    // and 4502 next, up to 7551 and 4510.
    for (int i = 0; i < 10; ++i) {
        expected << 7101 + 50 * i << 4501 + i;
    }
    expected << 8062 << 8063;
    for (int c = 8065; c <= 8072; ++c) {
        expected << c;
    }
    for (int i = 0; i < 13; ++i) {
        expected << 4011 + 10 * i << 8074 + i;
    }
    for (int c : {4094, 4151, 4161, 4100, 4251, 4261, 8094, 8095, 8096, 8100, 8101, 8102}) {
        expected << c;
    }
    for (int i = 0; i < 7; ++i) {
        expected << 2031 + 10 * i;
    }
    // Checks one direction only: the table may hold further codes. EXPECT rather than ASSERT lets
    // one run list every missing code.
    for (int c : expected) {
        EXPECT_TRUE(codes.contains(c)) << c;
    }
}

// Both results drop what is below 100 yen: 39,500 x 11 / 12 = 36,208 becomes 36,200, and 39,500 x
// 1.15 = 45,425 becomes 45,400.
TEST_F(SampleTaxTables, PriceAPassengerCar) {
    const CJTax tax;
    // A 1.8-litre private car registered in April owes 11 months: 39,500 x 11 / 12 -> 36,200.
    EXPECT_EQ(tax.GetJidoushaZei(7201, 11, 201804, 2, 1, QStringLiteral("2018/04/10")),
              gv::Currency::fromLong(36200));
    // The same car first registered in March 2004, sold in June 2017: 15 % surcharge.
    EXPECT_EQ(tax.GetJidoushaZei(7201, 12, 200403, 2, 1, QStringLiteral("2017/06/01")),
              gv::Currency::fromLong(45400));
}

TEST_F(SampleTaxTables, PriceAUsedCarsAcquisitionTax) {
    // Stops the test here if the class count differs, as the rate checked below depends on these
    // rows.
    ASSERT_EQ(shutokuZanka.Rows(), 18);  // the heading row and 17 classes
    gv::suite::clsCCOL self;
    gv::suite::clsCCOL vehicle;
    fixture.loadSelfInfo(self, Columns{{QStringLiteral("TSelfInfo-JSLowKin"), 500000},
                                       {QStringLiteral("TSelfInfo-JSZeiPer"), 3}});
    fixture.loadVehicle(vehicle, Columns{{QStringLiteral("TVehi-Shubetu"), 2},
                                         {QStringLiteral("TVehi-JikaKubun"), 1},
                                         {QStringLiteral("TVehi-Youto"), 1},
                                         {QStringLiteral("TVehi-ShodoNen"), 2016},
                                         {QStringLiteral("TVehi-ShodoTuki"), 4}});
    CSTax tax;
    // The calculator is given addresses, so the table and both records must stay alive until the
    // call below. The records are declared before tax and therefore outlive it.
    tax.setTVSShutokuZanka(&shutokuZanka);
    tax.setCOLLSL(&self);
    tax.setCOLLVH(&vehicle);
    // The call reports through these four variables besides its return value.
    std::int32_t status = 0;
    float rate = 0;
    std::int32_t category = 0;
    QString life;
    // 3,000,000 yen, from 2016 to July 2018 3 years: 2,700,000 x 0.316 = 853,200 at 3 % -> 25,500.
    const gv::Currency result =
        tax.GetShutokuzei(gv::OaDate::fromDate(QDate(2018, 7, 1)), 3000000, status, rate, category, life);
    EXPECT_EQ(status, CSTax::kComputed);
    EXPECT_FLOAT_EQ(rate, 0.316f);
    EXPECT_EQ(life, QStringLiteral("6年"));
    // 3 % of 853,200 is 25,596, and the part below 100 yen is dropped.
    EXPECT_EQ(result, gv::Currency::fromLong(25500));
}

}  // namespace
}  // namespace garavio
