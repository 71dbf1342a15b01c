// The wizard's statutory costs on a pinned clock: the displacement text, the automobile-tax
// months, the weight tax and insurance of a used vehicle, the acquisition tax with its lower
// limit, the cost class "AA", the consumption tax of price-list amounts and the period fields.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::at;
using testing::numberOf;

// Writes vehicle data and codes into the wizard's working records, has the wizard recalculate, and
// reads the costs back, mostly through cost(), which takes a column of gclsQCCOLEOL. SetUp opens
// the wizard and sets the tax and insurance codes to 0, so a test turns on only the cost it is
// about. The clock is pinned because the month counts and the inspection expiry are measured
// against today. StatutoryOrder has a fixture of its own without a wizard, since its test opens
// the wizard itself and follows it through to the confirmed estimate.
double cost(QStringView column) {
    return numberOf(gclsQCCOLEOL->GetValue(column));
}

class Statutory : public ::testing::Test {
  protected:
    void SetUp() override {
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        // No automobile-tax code, weight-tax code or insurance code unless a case sets one.
        gclsQCCOLEO->SetValue(u"TVSE-JidoushaZei", 0);
        gclsQCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 0);
        gclsQCCOLSVH->SetValue(u"TVehi-JibaisekiCD", 0);
        // The acquisition tax is worked out from this value; at 0, a figure in the sample estimate
        // cannot bring a tax into the other tests.
        gclsQCCOLEO->SetValue(u"TVSE-SHyoukaKin", 0);
    }
    void selectCarState(int code) {
        gv::ui::Combo& list = *wizard->xCVS(1);
        for (int i = 0; i < list.ListCount(); ++i) {
            // The code is compared with the entry's data, as the position in the list does not
            // equal the car state.
            if (list.ItemData(i) == code) {
                list.setListIndex(i);
            }
        }
    }

    testing::EstimateFixture fixture;
    QPointer<FQV2VSEO11> wizard;
    gv::PinnedClock clock{at(2026, 6, 10)};
};

// Only an empty text or "0" is replaced, so "1800" stays although the litres say 660.
TEST_F(Statutory, AnEmptyDisplacementIsWorkedOutFromTheLitres) {
    struct Case {
        QString text;
        double litres;
        int twice;
        QString expected;
    };
    // 0.599 litres fall back to 550, 0.658 go to 660, 1.496 to 1500 and 2.04 to 2000. With the
    // flag, 0.5 litres count twice and give 1000. Without any litres the text stays empty.
    const Case cases[] = {
        {"1800", 0.66, 0, "1800"}, {"", 0.55, 0, "550"},   {"", 0.599, 0, "550"},
        {"", 0.658, 0, "660"},     {"", 1.496, 0, "1500"}, {"", 2.04, 0, "2000"},
        {"", 0.5, 1, "1000"},      {"", 0, 0, ""},         {"0", 1.2, 0, "1200"},
    };
    for (const Case& c : cases) {
        gclsQCCOLEO->SetValue(u"TVSE-KHaikiryou", c.text);
        gclsQCCOLSVH->SetValue(u"TVehi-Haikiryo", c.litres);
        gclsQCCOLSVH->SetValue(u"TVehi-Haikiryo2", c.twice);
        wizard->RecalcStatutoryCosts(1);
        EXPECT_EQ(gv::vb::cstr(gclsQCCOLEO->GetValue(u"TVSE-KHaikiryou")), c.expected)
            << c.text.toStdString() << " " << c.litres;
    }
}

// The current month is not counted: January leaves February and March, which is 2, and December
// leaves 3. March itself gives 12, the whole next tax year, not 0. The day within the month has no
// influence, as the 28th, 30th and 31st show.
TEST_F(Statutory, TheAutomobileTaxMonthsRunToMarch) {
    for (const auto& [day, months] :
         {std::pair{at(2026, 1, 15), 2}, std::pair{at(2026, 2, 28), 1}, std::pair{at(2026, 3, 3), 12},
          std::pair{at(2026, 4, 30), 11}, std::pair{at(2026, 12, 31), 3}}) {
        // The clock is moved before the recalculation, which reads today's date from it.
        clock.set(day);
        wizard->RecalcStatutoryCosts(1);
        EXPECT_EQ(cost(u"TVSE-JidoTaxTuki"), months) << day.toString().toStdString();
    }
}

TEST_F(Statutory, InsuranceMonthsFollowTheInspectionExpiryAndValidity) {
    struct Case {
        double expiry;  // serial date, 0 for none
        int validity;
        int switch1057;
        double monthsBefore;
        double months;
    };
    const double today = gv::OaDate::fromDate(QDate(2026, 6, 10)).serial;
    const double nextYear = gv::OaDate::fromDate(QDate(2027, 9, 1)).serial;
    const double lastYear = gv::OaDate::fromDate(QDate(2025, 9, 1)).serial;
    // Without an expiry, or with one already past, the months are the validity times 12, plus 1
    // when the switch is 1: 2 years give 24 or 25, and 3 years give 36. A running inspection
    // counts the months to its end, 15 from June 2026 to September 2027 and 0 when it ends today.
    // A validity of 0 comes before all this and leaves the earlier 7, even with an expiry next
    // year.
    const Case cases[] = {
        {0, 2, 0, 7, 24},    {0, 2, 1, 7, 25},        {lastYear, 3, 0, 7, 36},
        {today, 2, 0, 7, 0}, {nextYear, 2, 0, 7, 15}, {nextYear, 0, 0, 7, 7},
    };
    selectCarState(2);
    for (const Case& c : cases) {
        gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", gv::value(gv::OaDate(c.expiry)));
        gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", c.validity);
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1057", c.switch1057);
        gclsQCCOLEOL->SetValue(u"TVSE-JibaiTuki", c.monthsBefore);
        wizard->RecalcStatutoryCosts(1);
        EXPECT_EQ(cost(u"TVSE-JibaiTuki"), c.months) << c.expiry << " " << c.validity << " " << c.switch1057;
        // The months are set even so; the premium needs a code, which SetUp has cleared.
        EXPECT_EQ(cost(u"TVSE-Jibaiseki"), 0) << "no insurance code";
        // The weight-tax period is kept in years as entered, not in months.
        EXPECT_EQ(cost(u"TVSE-JyuryouKikan"), c.validity);
    }
}

// An expiry on the pinned day itself still counts as inspected.
TEST_F(Statutory, AUsedVehicleStillInspectedPaysNoWeightTaxNorPremium) {
    selectCarState(2);
    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", gv::value(gv::OaDate::fromDate(QDate(2026, 6, 10))));
    gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
    // Both codes are set, so the zeros below cannot come from a missing code.
    gclsQCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-JibaisekiCD", 1);
    // Old amounts are put in first: the recalculation has to write 0 over them and not merely skip
    // the costs.
    gclsQCCOLEOL->SetValue(u"TVSE-JyuryouZei", 9999);
    gclsQCCOLEOL->SetValue(u"TVSE-Jibaiseki", 9999);
    wizard->RecalcStatutoryCosts(1);
    EXPECT_EQ(cost(u"TVSE-JyuryouZei"), 0);
    EXPECT_EQ(cost(u"TVSE-JibaiTuki"), 0);
    EXPECT_EQ(cost(u"TVSE-Jibaiseki"), 0);
}

// The weight tax is the vehicle sold's, whichever vehicle the library was asked about last: a
// new passenger car up to 1.5 t, private, three years pays 36,900; the trade-in has no code.
TEST_F(Statutory, TheWeightTaxIsTheVehicleSoldsAlsoAfterALookUpForTheTradeIn) {
    selectCarState(1);
    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", 0);
    for (const auto& [column, value] : {std::pair{u"TVehi-JuryoZeiCD", 103}, std::pair{u"TVehi-JikaKubun", 1},
                                        std::pair{u"TVehi-YukoNen", 3}, std::pair{u"TVehi-ShodoNen", 0},
                                        std::pair{u"TVehi-ShodoTuki", 0}}) {
        gclsQCCOLSVH->SetValue(column, value);
    }
    // With code 0 the trade-in's own weight tax is 0, so a result carried over from its look-up
    // would show at once against 36900.
    gclsQCCOLSVHI->SetValue(u"TVehi-JuryoZeiCD", 0);
    wizard->RecalcStatutoryCosts(1);
    EXPECT_EQ(cost(u"TVSE-JyuryouZei"), 36900) << "right after opening";
    // The look-up for the trade-in stands between two identical recalculations, and the second has
    // to give the same tax as the first.
    wizard->ApplyTradeInTaxes();
    EXPECT_EQ(numberOf(gclsQCCOLEOI->GetValue(u"TVSE-JyuuryouZei")), 0) << "the trade-in's own";
    wizard->RecalcStatutoryCosts(1);
    EXPECT_EQ(cost(u"TVSE-JyuryouZei"), 36900) << "after the trade-in's look-up";
}

// The validity typed before or after the trade-in's look-up: either way the weight tax is the
// vehicle sold's (a new passenger car up to 1.5 t, private, three years: 36,900), and 確定 carries
// it into the estimate.
class StatutoryOrder : public ::testing::TestWithParam<bool> {
  protected:
    testing::EstimateFixture fixture;
    gv::PinnedClock clock{at(2026, 6, 10)};
};

INSTANTIATE_TEST_SUITE_P(ValidityAndTradeIn, StatutoryOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives each run a readable name; the test framework accepts no
                             // blanks or punctuation here.
                             return std::string(info.param ? "ValidityFirst" : "TradeInFirst");
                         });

TEST_P(StatutoryOrder, TheWeightTaxIsTheVehicleSoldsWhicheverComesFirst) {
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    form->xCmdBtn_Click(9);
    QPointer<FQV2VSEO11> wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
    ASSERT_NE(wizard, nullptr);
    gv::ui::Combo& state = *wizard->xCVS(1);
    // The search takes the code as text, although the list keeps it as a number. The check below
    // stops the test if no entry was found.
    state.setListIndex(FindComboIndexByData(QStringLiteral("1"), state));  // new
    ASSERT_GE(state.ListIndex(), 0);
    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", 0);
    for (const auto& [column, value] : {std::pair{u"TVehi-JuryoZeiCD", 103}, std::pair{u"TVehi-JikaKubun", 1},
                                        std::pair{u"TVehi-YukoNen", 2}, std::pair{u"TVehi-ShodoNen", 0},
                                        std::pair{u"TVehi-ShodoTuki", 0}}) {
        gclsQCCOLSVH->SetValue(column, value);
    }
    gclsQCCOLSVHI->SetValue(u"TVehi-JuryoZeiCD", 0);
    // Plays the user's typing. The value found on entering the field is remembered, and leaving it
    // recalculates only if the value differs, so 2 is set before GotFocus and 3 after it.
    const auto typeValidity = [&] {
        gv::ui::Num& validity = *wizard->xNZSpan(1);
        validity.setValue(2);
        wizard->xNZSpan_GotFocus(1);
        validity.setValue(3);
        wizard->xNZSpan_LostFocus(1);
    };
    const auto lookUpTradeIn = [&] { wizard->ApplyTradeInTaxes(); };
    if (GetParam()) {
        typeValidity();
        lookUpTradeIn();
    } else {
        lookUpTradeIn();
        typeValidity();
    }
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-YukoNen")), 3);
    EXPECT_EQ(numberOf(wizard->xNVSwA3(1)->Value()), 36900);
    wizard->xCmdBtn_Click(10);
    fixture.env.advance(500);
    // The pointer is null if the wizard has been destroyed; if it still exists, it must at least
    // be unloaded. Either way the confirmation has finished before the estimate is read.
    ASSERT_TRUE(wizard == nullptr || !wizard->isLoaded());
    // This is the estimate's own record, not the working copy gclsQCCOLEOL used above.
    EXPECT_EQ(numberOf(gclsCCOLEOL->GetValue(u"TVSE-JyuryouZei")), 36900);
}

TEST_F(Statutory, TheAcquisitionTaxOfAUsedVehicleAboveItsLowerLimitInWholeThousands) {
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 500000);
    // Both taxes expected below equal 3 percent of 0.6 times the value: 1500000 gives 900000 and
    // then 27000, and 2000000 gives 1200000 and then 36000. The 0.681 written here does not enter
    // with all its decimals.
    gclsQCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsQCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0.681);
    struct Case {
        double value;
        double tax;
        double bodyPrice;
    };
    // The previous tax and body price stay when no tax results.
    for (const Case& c :
         {Case{1500000, 27000, 1500000}, Case{500000, 27000, 1500000}, Case{2000000, 36000, 2000000}}) {
        gclsQCCOLEO->SetValue(u"TVSE-SHyoukaKin", c.value);
        wizard->RecalcStatutoryCosts(1);
        EXPECT_EQ(cost(u"TVSE-ShutokuZei"), c.tax) << c.value;
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-BodyPrice")), c.bodyPrice) << c.value;
    }
}

TEST_F(Statutory, TheCostClassAAClearsTheStatutoryCostsAndForKindOneTheAutomobileTax) {
    // An old petrol car of code 101 pays the yearly tax with its surcharge by the month.
    gclsQCCOLEO->SetValue(u"TVSE-JidoushaZei", 101);
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsQCCOLSVH->SetValue(u"TVehi-Nenryo", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen", 2000);
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoTuki", 1);
    // The selection is dropped first, so that the class is given by the typed text and not by a
    // list entry.
    wizard->xCVS(7)->setListIndex(-1);
    wizard->xCVS(7)->setText(QStringLiteral("普通車"));
    wizard->RecalcStatutoryCosts(1);
    const double automobileTax = cost(u"TVSE-JidoushaZei");
    // Without a positive tax here, the comparison for kind 2 below would hold even if the tax had
    // been cleared.
    ASSERT_GT(automobileTax, 0);
    // The class is recognised in half-width and in full-width letters.
    for (const QString& text : {QStringLiteral("AA"), QStringLiteral("ＡＡ")}) {
        // Kind 2 keeps the automobile tax and kind 1 loses it. When the second text starts again
        // with kind 2, the tax that kind 1 cleared has to be worked out anew.
        for (int kind : {2, 1}) {
            gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", kind);
            // The deposits and the acquisition tax are filled again in every round, as the
            // previous one cleared them.
            for (int i = 1; i <= 6; ++i) {
                gclsQCCOLEOL->SetValue(QStringLiteral("TVSE-HikaVL%1").arg(i), 1000);
            }
            gclsQCCOLEOL->SetValue(u"TVSE-ShutokuZei", 5000);
            wizard->xCVS(7)->setText(text);
            wizard->RecalcStatutoryCosts(1);
            for (QStringView column : {u"TVSE-JyuryouZei", u"TVSE-Jibaiseki", u"TVSE-ShutokuZei",
                                       u"TVSE-HikaVL1", u"TVSE-HikaVL6"}) {
                EXPECT_EQ(cost(column), 0) << column.toString().toStdString();
            }
            EXPECT_EQ(cost(u"TVSE-JidoushaZei"), kind == 1 ? 0 : automobileTax) << kind;
        }
    }
}

TEST_F(Statutory, PriceListAmountsGetTheConsumptionTaxUnlessTaxIsAddedLater) {
    gclsQCCOLEO->SetValue(u"TVSE-ZeiPer", 10);
    gclsQCCOLEO->SetValue(u"TVSE-SyoHasu", 1);
    struct Case {
        double amount;
        std::int16_t mode;
        bool taxAdded;
        double result;
        std::int16_t modeAfter;
    };
    // Mode 0 adds the tax: 1000 becomes 1100, and 1005 becomes 1105.5, which rounding code 1
    // brings to 1106. If tax is added later, the amount stays and the mode changes to 1. Mode 1
    // returns the amount as it is, and mode 2 returns 0.
    const Case cases[] = {
        {1000, 0, false, 1100, 0}, {1005, 0, false, 1106, 0}, {1000, 0, true, 1000, 1},
        {1000, 1, false, 1000, 1}, {1000, 2, false, 0, 2},
    };
    for (const Case& c : cases) {
        wizard->FrameTax()->setVisible(c.taxAdded);
        // The call may change the mode through its argument, so it gets a copy and the table stays
        // as written.
        std::int16_t mode = c.mode;
        const gv::Currency result = wizard->AddConsumptionTax(gv::Currency::fromDouble(c.amount), mode);
        EXPECT_EQ(result.toDouble(), c.result) << c.amount << " mode " << c.mode;
        EXPECT_EQ(mode, c.modeAfter);
    }
    gclsQCCOLEO->SetValue(u"TVSE-SyoHasu", 9);
    std::int16_t mode = 0;
    wizard->FrameTax()->setVisible(false);
    // The tax of 100.5 is cut to 100, where rounding code 1 gave 101 for the same amount.
    EXPECT_EQ(wizard->AddConsumptionTax(gv::Currency::fromDouble(1005), mode).toDouble(), 1105)
        << "an unknown rounding code is worked as whole yen cut off";
}

// The 4321 is a marker in the weight-tax field: any recalculation that ran would be expected to
// replace it.
TEST_F(Statutory, APeriodFieldLeftUnchangedOrWithoutAnEstimateDateDoesNothing) {
    gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
    wizard->xNVSwA3(1)->setValue(4321);
    wizard->xNZSpan(1)->setValue(2);
    wizard->xNZSpan_GotFocus(1);
    wizard->xNZSpan_LostFocus(1);
    EXPECT_EQ(numberOf(wizard->xNVSwA3(1)->Value()), 4321);

    wizard->xNDate(0)->setValue(0);  // the estimate date is incomplete
    // The value remembered on entering the field is still 2, so leaving it with 3 does count as a
    // change. Only the missing estimate date holds the handler back, and the record keeps its 2.
    wizard->xNZSpan(1)->setValue(3);
    wizard->xNZSpan_LostFocus(1);
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-YukoNen")), 2);
    EXPECT_EQ(numberOf(wizard->xNVSwA3(1)->Value()), 4321);
}

// The panel is shown and filled first, so that the reset has something to undo: it hides the
// frame, sets the amount to 0, empties the text and drops the list's selection.
TEST_F(Statutory, TheDetailPanelResetsToNothing) {
    wizard->Frame10()->setVisible(true);
    wizard->xNVSwA3(15)->setValue(1234);
    wizard->xCVS(14)->setText(QStringLiteral("3年"));
    wizard->ResetShutokuDetail();
    EXPECT_FALSE(wizard->Frame10()->Visible());
    EXPECT_EQ(numberOf(wizard->xNVSwA3(15)->Value()), 0);
    EXPECT_TRUE(wizard->xCVS(14)->Text().isEmpty());
    EXPECT_EQ(wizard->xCVS(13)->ListIndex(), -1);
}

}  // namespace
}  // namespace garavio::estimate
