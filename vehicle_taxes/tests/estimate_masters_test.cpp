/*
 * Checks what LoadTaxMasters puts into a TaxMasters and what it publishes through the globals in
 * estimate. A fixture database is filled with rows, the loader runs for one branch, and the tests
 * read the result both from masters and through the global pointers. CJTax is given no table and
 * finds its rates through gvsTVSJidoushaZei, so the load has to come before any pricing.
 */
#include "vehicle_taxes/estimate_masters.h"

#include "platform/values/vb.h"
#include "schema/suite_schema.h"
#include "vehicle_taxes/cj_tax.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

using testing::Columns;

class EstimateMastersTest : public ::testing::Test {
  protected:
    // The globals outlive a test but masters is destroyed with its fixture, so they are reset
    // here. Otherwise gclsCCOLSL would still point at the destroyed selfInfo when the next test
    // starts.
    void TearDown() override {
        estimate::gvsTVSJidoushaZei = nullptr;
        estimate::gvsTVSShutokuZanka = nullptr;
        estimate::gclsCCOLSL = nullptr;
    }
    // The same amount goes into TVS-YearZei and TVS-Month3. A dlDate of 0 makes a live row and a
    // date makes a deleted one.
    void addTaxRow(int code, int annual, int dlDate = 0) {
        fixture.insert(QStringLiteral("TVSJidoushaZei"), Columns{{QStringLiteral("TVS-Code"), code},
                                                                 {QStringLiteral("TVS-YearZei"), annual},
                                                                 {QStringLiteral("TVS-Month3"), annual},
                                                                 {QStringLiteral("TVS-DlDate"), dlDate}});
    }

    testing::TaxFixture fixture;
    estimate::TaxMasters masters;
};

TEST_F(EstimateMastersTest, LoadsTheBranchRecordAndLiveRowsInCodeOrder) {
    fixture.insert(QStringLiteral("TVSSelfInfo"), Columns{{QStringLiteral("TSelfInfo-No"), 1},
                                                          {QStringLiteral("TSelfInfo-BranchCD"), 1},
                                                          {QStringLiteral("TSelfInfo-JSLowKin"), 500000}});
    fixture.insert(QStringLiteral("TVSSelfInfo"), Columns{{QStringLiteral("TSelfInfo-No"), 2},
                                                          {QStringLiteral("TSelfInfo-BranchCD"), 2},
                                                          {QStringLiteral("TSelfInfo-JSLowKin"), 400000}});
    // Inserted in descending code order, so the ascending order checked below must come from the
    // loader.
    addTaxRow(7201, 39500);
    addTaxRow(7151, 34500);
    addTaxRow(7101, 29500, 20190930);  // deleted
    for (int code : {2, 1}) {
        fixture.insert(
            QStringLiteral("TVSShutokuZanka_New"),
            Columns{{QStringLiteral("TVS-Code"), code}, {QStringLiteral("TVS-Aft010"), 0.5f * code}});
    }

    estimate::LoadTaxMasters(fixture.db, 2, masters);

    EXPECT_TRUE(masters.hasShutokuZankaNew);
    EXPECT_EQ(estimate::gclsCCOLSL, &masters.selfInfo);
    EXPECT_EQ(gv::vb::ccur(masters.selfInfo.GetValue(QStringLiteral("TSelfInfo-JSLowKin"))),
              gv::Currency::fromLong(400000));

    const gv::RowTable& zei = *estimate::gvsTVSJidoushaZei;
    // The heading row plus 7151 and 7201; the deleted 7101 is left out.
    ASSERT_EQ(zei.Rows(), 3);
    // The key is written in lower case on purpose: column keys are found whatever their case.
    const int code = zei.ColIndex(QStringLiteral("tvs-code"));
    EXPECT_EQ(zei.text(0, code), QString());  // the heading row is keyed, not captioned
    EXPECT_EQ(gv::vb::clng(zei.data(1, code)), 7151);
    EXPECT_EQ(gv::vb::clng(zei.data(2, code)), 7201);
    EXPECT_EQ(CJTax().GetJidoushaZei(7201, 12, 0, 2, 1, QStringLiteral("2017/06/01")),
              gv::Currency::fromLong(39500));

    const gv::RowTable& zanka = *estimate::gvsTVSShutokuZanka;
    ASSERT_EQ(zanka.Rows(), 3);
    EXPECT_EQ(gv::vb::clng(zanka.data(1, zanka.ColIndex(QStringLiteral("TVS-Code")))), 1);
    EXPECT_EQ(zanka.Row(), 0);  // no class computed yet
}

TEST_F(EstimateMastersTest, WithoutTheNewResidualTableTheOlderOneIsLoaded) {
    // The fixture's own database has TVSShutokuZanka_New, so this test opens a second one with
    // only the older table.
    gv::db::Connection db;
    gv::schema::openFixture(db, {QStringLiteral("TVSSelfInfo"), QStringLiteral("TVSJidoushaZei"),
                                 QStringLiteral("TVSShutokuZanka")});
    estimate::LoadTaxMasters(db, 1, masters);
    EXPECT_FALSE(masters.hasShutokuZankaNew);
    EXPECT_EQ(masters.vsTVSShutokuZanka.Cols(), 4);
    EXPECT_GE(masters.vsTVSShutokuZanka.ColIndex(QStringLiteral("TVS-ZankaPer")), 0);
}

}  // namespace
}  // namespace garavio
