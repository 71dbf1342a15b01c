/*
 * Checks the weight-tax look-ups: which rate column GetJyuryoZeiValueH22 chooses from the expiry
 * date, first registration, exhaust and fuel-economy values, and what the plain look-up answers.
 * The chosen column's suffix stays readable through JyuRyoPrefix until the next call, so tests
 * read it straight after the amount. The clock is pinned because both an absent expiry and a
 * passed one are worked out from today. Attributes come from the caller or, without them, from the
 * shared vehicle record.
 */
#include <gtest/gtest.h>

#include "platform/values/clock.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/tests/suite_fixture.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::WeightTaxAttributes;
using vehicle::testing::SuiteFixture;

gv::OaDate day(int y, int m, int d) {
    return gv::OaDate::fromDate(QDate(y, m, d));
}

// A kind-2 private passenger car of 1.0 t (weight-tax code 102) with a 2-year inspection.
WeightTaxAttributes passengerCar(int shodoNen, int shodoTuki) {
    // The defaults leave exhaust, fuel economy and hybrid at 0, so that age alone decides the rate
    // unless a test changes them.
    WeightTaxAttributes a;
    a.TVehi_JuryoZeiCD = 102;
    a.TVehi_ShodoNen = shodoNen;
    a.TVehi_ShodoTuki = shodoTuki;
    a.TVehi_Shubetu = 2;
    a.TVehi_Youto = 1;
    a.TVehi_JikaKubun = 1;
    a.TVehi_SouJuryo1 = 1275;
    a.TVehi_SouJuryo2 = 0;
    a.TVehi_SouJuryo3 = 0;
    a.TVehi_Nenryo = 1;
    a.TVehi_YukoNen = 2;
    a.TVehi_ExGas = 0;
    a.TVehi_FuelCost = 0;
    a.TVehi_Hybrid = 0;
    return a;
}

class WeightTaxLookupTest : public ::testing::Test {
  protected:
    WeightTaxLookupTest() : clock(QDateTime(QDate(2018, 1, 15), QTime(10, 0))) {
        // The record lives in the library's shared context and could remain from an earlier test,
        // so it is cleared before each one.
        vehicle::context().vehicleRecord.reset();
    }
    SuiteFixture db;
    gv::PinnedClock clock;
    CQV2CCMNVEHI library;
};

// One rate choice: the label shown on failure, the expiry date and attributes passed in, and the
// amount and column suffix expected.
struct H22Case {
    const char* what;
    gv::OaDate mankibi;
    WeightTaxAttributes attributes;
    std::int32_t amount;
    const char* prefix;
};

TEST_F(WeightTaxLookupTest, ChoosesTheRateColumnOnTheBoundaries) {
    // First registered in April 1998, the car is 239 months old in March 2018 and would pay the
    // 18-year rate, but exhaust value 10 takes precedence.
    WeightTaxAttributes eco = passengerCar(1998, 4);
    eco.TVehi_ExGas = 10;
    WeightTaxAttributes fuelEconomy = passengerCar(2015, 4);
    fuelEconomy.TVehi_ExGas = 330;
    fuelEconomy.TVehi_FuelCost = 400;
    WeightTaxAttributes options = passengerCar(2015, 4);
    options.vntOption1 = 99;
    options.vntOption8 = QStringLiteral("o");
    // Age is counted in whole months from first registration to expiry, ignoring the day. April
    // 2000 to March 2018 is 18 * 12 - 1 = 215, which already counts as 18 years; February gives
    // 214 and the 13-year rate. Likewise April 2005 gives 155 in March 2018 and 154 in February,
    // one month short of the 13-year rate. An expiry of 0 uses the pinned January 2018: from March
    // 2000 that is 18 * 12 - 2 = 214.
    for (const H22Case& c : {
             H22Case{"month 215 from April 2000: 18 years", day(2018, 3, 1), passengerCar(2000, 4), 25200,
                     "o"},
             H22Case{"month 214: 13 years", day(2018, 2, 28), passengerCar(2000, 4), 22800, "o13"},
             H22Case{"month 154: base rate", day(2018, 2, 1), passengerCar(2005, 4), 16400, ""},
             H22Case{"month 155: 13 years", day(2018, 3, 1), passengerCar(2005, 4), 22800, "o13"},
             H22Case{"no month, 18 years", day(2018, 1, 20), passengerCar(2000, 0), 25200, "o"},
             H22Case{"exhaust 10 beats age", day(2018, 3, 1), eco, 10000, "n"},
             H22Case{"fuel economy before May 2018", day(2018, 4, 30), fuelEconomy, 10000, "n"},
             H22Case{"fuel economy from May 2018", day(2018, 5, 1), fuelEconomy, 16400, ""},
             H22Case{"expiry 0 counts from today", gv::OaDate(), passengerCar(2000, 3), 22800, "o13"},
             H22Case{"options change nothing", day(2018, 3, 1), options, 16400, ""},
         }) {
        EXPECT_EQ(library.GetJyuryoZeiValueH22(c.mankibi, c.attributes), c.amount) << c.what;
        // Read after the amount, since the look-up above sets the suffix: "o" for 18 years, "o13"
        // for 13, "n" for the reduced rate and empty for the base rate.
        EXPECT_EQ(library.JyuRyoPrefix(), c.prefix) << c.what;
    }
}

TEST_F(WeightTaxLookupTest, APassedExpiryIsRolledForwardToTheNextInspection) {
    clock.set(QDateTime(QDate(2018, 6, 10), QTime(9, 0)));
    // 2016-03-01 rolls to 2020-03-01: 18 years after April 2002; today it would be 16.
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2016, 3, 1), passengerCar(2002, 4)), 25200);
    EXPECT_EQ(library.JyuRyoPrefix(), "o");
}

TEST_F(WeightTaxLookupTest, ABatchReadsEachRateColumnOfTheCodesRowAndTheNextBatchReadsTheRowAnew) {
    {
        // The batch lasts as long as this object, so the braces end it before the update below.
        // Within it, three different columns of code 102 are asked for, and each must give its own
        // amount and not the first one read.
        const vehicle::LookupBatch batch;
        EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), passengerCar(2000, 4)), 25200);
        EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 2, 28), passengerCar(2000, 4)), 22800);
        EXPECT_EQ(library.JyuRyoPrefix(), "o13");
        EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 2, 1), passengerCar(2005, 4)), 16400);
        EXPECT_EQ(library.JyuRyoPrefix(), "");
    }
    // The column name holds the years, class and suffix: 2 years, class 1, suffix o. This is the
    // rate that the next two look-ups choose.
    db.execute("UPDATE TJyuryoZei01 SET [TJyuryo2Y1o] = 30000 WHERE [TJyuryoZeiCode] = 102");
    {
        const vehicle::LookupBatch batch;
        EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), passengerCar(2000, 4)), 30000);
    }
    // Outside a batch the look-up works by itself and reads the changed rate as well.
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), passengerCar(2000, 4)), 30000);
}

TEST_F(WeightTaxLookupTest, WithoutSuffixedColumnsTheBaseRateIsReadAndTheSuffixStillReported) {
    // Dropping the three-year column alone makes the two-year look-up fall back to its base rate
    // of 16400 too. The suffix still reports the age rate that was chosen, so it does not prove
    // which column was read.
    db.execute("ALTER TABLE TJyuryoZei01 DROP COLUMN TJyuryo3Y1o");
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), passengerCar(2000, 4)), 16400);
    EXPECT_EQ(library.JyuRyoPrefix(), "o");
}

TEST_F(WeightTaxLookupTest, ReadsTheVehicleRecordWhenNoAttributesArePassed) {
    auto record = vehicle::testing::useVehicle({{"TVehi-JuryoZeiCD", 102},
                                                {"TVehi-ShodoNen", 2000},
                                                {"TVehi-ShodoTuki", 4},
                                                {"TVehi-Shubetu", 2},
                                                {"TVehi-Youto", 1},
                                                {"TVehi-JikaKubun", 1},
                                                {"TVehi-YukoNen", 2},
                                                {"TVehi-Nenryo", 1}});
    // Same car and expiry as the 215-month case, now taken from the shared record, so amount and
    // suffix must match it.
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1)), 25200);
    EXPECT_EQ(library.JyuRyoPrefix(), "o");

    // Without a code the amount stored with the vehicle applies, and no suffix is left behind.
    record->SetValue(u"TVehi-JuryoZeiCD", 0);
    record->SetValue(u"TVehi-JuryoZei", 12300);
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1)), 12300);
    EXPECT_EQ(library.JyuRyoPrefix(), "");
}

TEST_F(WeightTaxLookupTest, NoCodeAndNoRecordAnswersZeroAndClearsTheSuffix) {
    // This look-up leaves "o" behind first; otherwise the empty suffix at the end would prove
    // nothing.
    library.GetJyuryoZeiValueH22(day(2018, 3, 1), passengerCar(2000, 4));
    ASSERT_EQ(library.JyuRyoPrefix(), "o");
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1)), 0);
    EXPECT_EQ(library.JyuRyoPrefix(), "");
}

TEST_F(WeightTaxLookupTest, AnAttributeWithoutValueRaisesAnError) {
    WeightTaxAttributes a = passengerCar(2000, 4);
    a.TVehi_ExGas = gv::null();
    // A Null attribute raises to the caller instead of showing a box, so callers of the H22
    // look-up must be ready for an exception.
    EXPECT_THROW(library.GetJyuryoZeiValueH22(day(2018, 3, 1), a), gv::VbError);
    EXPECT_TRUE(db.env.messages().isEmpty());
}

TEST_F(WeightTaxLookupTest, AYearsOrClassThatNamesNoColumnFindsNothing) {
    WeightTaxAttributes a = passengerCar(2000, 4);
    // Years and class become part of a column name, so text that is no number must be turned away
    // before a statement is built; the answer is 0 without a box. Class 3 below is a number but
    // names no rate column and ends the same way.
    a.TVehi_YukoNen = QStringLiteral("2] FROM x --");
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), a), 0);
    a = passengerCar(2000, 4);
    a.TVehi_JikaKubun = 3;
    EXPECT_EQ(library.GetJyuryoZeiValueH22(day(2018, 3, 1), a), 0);
    EXPECT_TRUE(db.env.messages().isEmpty());
}

TEST_F(WeightTaxLookupTest, PlainLookUpByCodeYearsAndClass) {
    EXPECT_EQ(library.GetJyuryoZeiValue(102, 2, 1), 16400);
    EXPECT_EQ(library.GetJyuryoZeiValue(401, 2, 2), 6600);
    // Zero years count as nothing to look up and answer 0 silently, unlike the two failures below.
    EXPECT_EQ(library.GetJyuryoZeiValue(102, 0, 1), 0);
    EXPECT_TRUE(db.env.messages().isEmpty());

    db.env.answer(gv::ui::Answer::Ok);
    // Code 999 has no row, which gives the not-found box.
    EXPECT_EQ(library.GetJyuryoZeiValue(999, 2, 1), 0);
    db.env.answer(gv::ui::Answer::Ok);
    // Code 102 exists but there is no four-year column, so the statement fails and the error box
    // appears instead.
    EXPECT_EQ(library.GetJyuryoZeiValue(102, 4, 1), 0);
    ASSERT_EQ(db.env.messages().size(), 2);
    EXPECT_EQ(db.env.messages()[0].title, "重量税料金取得 - ");
    // The message lists code, class and years, whereas the call passes code, years and class.
    EXPECT_EQ(db.env.messages()[0].text, "重量税料金の取得に失敗しました。\r\nJCD=999 JKB=1 NEN=2");
    EXPECT_TRUE(
        db.env.messages()[1].text.startsWith("重量税料金の取得において予期しないエラーが発生しました。"));
}

}  // namespace
}  // namespace garavio
