// The input handlers: typed codes, the two customer-kind combos, eras and date limits, the time
// left to the inspection, and the two weight-tax plans.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/weight_tax_attributes.h"
#include "voucher_supplement/cqv2xd12k.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/tests/supplement_fixture.h"

namespace garavio::voucher_supplement {
namespace {

using testing::SupplementFixture;

using testing::day;

// A Null value counts as 0, so these tests do not tell an empty field from one holding 0.
std::int32_t valueOf(const gv::ui::Num& field) {
    return gv::vb::clng(gv::vb::nz(field.Value(), 0));
}

// The index is checked first because ItemData has no item to read when nothing is selected; -1
// then stands for no code.
std::int32_t codeOf(const gv::ui::Combo& combo) {
    return combo.ListIndex() < 0 ? -1 : combo.ItemData(combo.ListIndex());
}

class SupplementHandlers : public ::testing::Test {
  protected:
    // The estimate with its rows new, on page 0.
    FQV2XD12K* openEstimate() {
        fixture.loadVoucher(302);
        return fixture.open();
    }
    SupplementFixture fixture;
};

// Typing alone is not the choice: the code is looked up when the focus moves on. A code without an
// entry, such as 99, leaves the combo with neither a selection nor a text.
TEST_F(SupplementHandlers, ATypedCodeIsChosenOnLeaving) {
    FQV2XD12K* form = openEstimate();
    struct Case {
        const char* typed;
        std::int32_t code;
        QString text;
    };
    // The unknown code stands between two known ones, so it has a selection to clear, and the last
    // case shows that the combo still works afterwards.
    for (const Case& c : {Case{"2", 2, QStringLiteral("２回目以降")}, Case{"99", -1, QString()},
                          Case{"1", 1, QStringLiteral("はじめて")}}) {
        SCOPED_TRACE(c.typed);
        form->xCDen(4)->SetFocus();
        fixture.env.type(QString::fromLatin1(c.typed) + QStringLiteral("x"));  // a letter is dropped
        form->xCDen(1)->SetFocus();
        EXPECT_EQ(codeOf(*form->xCDen(4)), c.code);
        EXPECT_EQ(form->xCDen(4)->Text(), c.text);
    }
}

// Combos 0 and 6 show the same customer class on different pages. Each change is followed by a
// move of the focus before the other combo is checked, once in each direction.
TEST_F(SupplementHandlers, TheTwoCustomerClassCombosFollowEachOther) {
    FQV2XD12K* form = openEstimate();
    form->xCDen(6)->SetFocus();
    form->xCDen(6)->setListIndex(0);
    form->xCDen(7)->SetFocus();
    EXPECT_EQ(form->xCDen(0)->ListIndex(), 0);
    form->xCDen(0)->SetFocus();
    form->xCDen(0)->setListIndex(1);
    form->xCDen(4)->SetFocus();
    EXPECT_EQ(form->xCDen(6)->ListIndex(), 1);
    // A code no entry carries empties both.
    form->xCDen(0)->SetFocus();
    // Both combos hold a selection at this point, so the expected -1 shows that clearing is
    // carried over just as a choice is.
    fixture.env.type(QStringLiteral("9"));
    form->xCDen(4)->SetFocus();
    EXPECT_EQ(form->xCDen(6)->ListIndex(), -1);
    EXPECT_EQ(form->xCDen(6)->Text(), QString());
}

// Unlike the code combos, an era combo does not go empty on an unknown code but falls back to 令和.
TEST_F(SupplementHandlers, AnEraComboIsNeverLeftWithoutAnEra) {
    FQV2XD12K* form = openEstimate();
    gv::ui::Combo& era = *form->xCGg(1);
    struct Case {
        const char* typed;
        QString era;
    };
    // The order matters: 9 is typed while 平成 is selected, so 令和 afterwards is the fallback and not
    // merely the earlier era kept.
    for (const Case& c : {Case{"2", QStringLiteral("平成")}, Case{"9", QStringLiteral("令和")}}) {
        SCOPED_TRACE(c.typed);
        era.SetFocus();
        fixture.env.type(QString::fromLatin1(c.typed));
        form->xFText(2)->SetFocus();
        EXPECT_EQ(era.Text(), c.era);
    }
}

// The year opens the month and the month opens the day: a part that is 0 closes the ones below it
// by setting their largest value to 0.
TEST_F(SupplementHandlers, DatePartsLimitEachOther) {
    FQV2XD12K* form = openEstimate();
    gv::ui::Num& year = *form->xNDate(3);
    gv::ui::Num& month = *form->xNDate(4);
    gv::ui::Num& dayOf = *form->xNDate(5);
    form->xCGg(1)->setListIndex(0);  // 令和
    year.setValue(6);
    EXPECT_EQ(month.MaxValue(), 12);
    // A month lets the day take any day's digits; a day beyond the month is kept, never cut.
    month.setValue(2);
    EXPECT_EQ(dayOf.MaxValue(), 31);
    month.setValue(0);
    // The limit is set by hand so that the day can take 31 while there is no month. Choosing
    // February afterwards must then leave the 31 as it is.
    dayOf.setMaxValue(31);
    dayOf.setValue(31);
    month.setValue(2);
    EXPECT_EQ(valueOf(dayOf), 31);
    month.setValue(4);
    // April has 30 days, yet the limit stays at 31, because it follows the digits a day may have
    // and not the length of the month.
    EXPECT_EQ(dayOf.MaxValue(), 31);
    month.setValue(0);
    year.setValue(0);
    EXPECT_EQ(month.MaxValue(), 0);
    EXPECT_EQ(dayOf.MaxValue(), 0);
}

// One reception date entered by hand, the expiry it is measured against, and what the months
// field, its caption and the planned-month combo show after the field is left.
struct ReceptionCase {
    const char* name;
    QDate reception;
    QDate expiry;         // null: the header holds none
    std::int32_t months;  // 99: kept
    const char* caption;
    std::int32_t plannedMonth;  // -1: kept
};

class ReceptionDate : public ::testing::TestWithParam<ReceptionCase> {
  protected:
    SupplementFixture fixture;
};

// The same count as at load, but started by leaving the reception date and checked in the controls
// instead of the records.
TEST_P(ReceptionDate, LeavingItCountsTheTimeToTheInspection) {
    const ReceptionCase& c = GetParam();
    fixture.loadVoucher(302);
    fixture.voucher->SetValue(
        u"TDenBase-ShakenDT",
        c.expiry.isValid() ? day(c.expiry.year(), c.expiry.month(), c.expiry.day()) : gv::Value());
    // Without a reception date the load has nothing to count from, so the 99 and the 30 set below
    // survive the opening and can later show whether a field was kept.
    fixture.voucher->SetValue(u"TDenBase-MiDT", gv::Value());
    fixture.plus2->SetValue(u"TDenPlus-Long12", 99);
    fixture.plus2->SetValue(u"TDenPlus-Long11", 30);
    FQV2XD12K* form = fixture.open();
    ASSERT_EQ(valueOf(*form->xNPlus(5)), 99);
    form->xCGg(0)->setListIndex(0);  // 令和
    // 令和 1 is 2019, so 2024 is entered as 2024 - 2018 = 6; the cases therefore need reception
    // years from 2019 on.
    form->xNDate(0)->setValue(c.reception.year() - 2018);
    form->xNDate(1)->setValue(c.reception.month());
    form->xNDate(2)->setValue(c.reception.day());
    // Setting the values does not count anything yet. The focus has to enter the day field and
    // leave it again to start the handler.
    form->xNDate(2)->SetFocus();
    form->xCDen(1)->SetFocus();
    EXPECT_EQ(valueOf(*form->xNPlus(5)), c.months);
    EXPECT_EQ(form->xNPlus(5)->Caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(codeOf(*form->xCDen(3)), c.plannedMonth == -1 ? 30 : c.plannedMonth);
}

// 25 April to 10 May is one month by the calendar, but 25 > 10 turns it into 15 days, stored as
// -15 with code 8. On the same day there are 0 days, so the 99 stays while code 7 is still
// written. Without an expiry neither field changes.
INSTANTIATE_TEST_SUITE_P(
    Dates, ReceptionDate,
    ::testing::Values(
        ReceptionCase{"LateInTheMonthBefore", {2024, 4, 25}, {2024, 5, 10}, -15, "車検までの日数", 8},
        ReceptionCase{"OneMonth", {2024, 4, 5}, {2024, 5, 10}, 1, "車検までの月数", 10},
        ReceptionCase{"TwoMonths", {2024, 4, 5}, {2024, 6, 10}, 2, "車検までの月数", 20},
        ReceptionCase{"ThreeMonths", {2024, 4, 5}, {2024, 7, 10}, 3, "車検までの月数", 30},
        ReceptionCase{"TwoDays", {2024, 5, 8}, {2024, 5, 10}, -2, "車検までの日数", 7},
        ReceptionCase{"TheSameDay", {2024, 5, 10}, {2024, 5, 10}, 99, "車検までの月数", 7},
        ReceptionCase{"TwoMonthsAfterTheExpiry", {2024, 7, 10}, {2024, 5, 10}, -2, "車検までの月数", 30},
        ReceptionCase{"NoExpiry", {2024, 4, 25}, {}, 99, "車検までの月数", -1}),
    [](const auto& test) { return std::string(test.param.name); });

// The steps build on each other: each one starts from the amounts and selections the previous one
// left, so their order cannot be changed freely.
TEST_F(SupplementHandlers, PlansFollowTheirCodeThePeriodAndTheUse) {
    FQV2XD12K* form = openEstimate();
    gv::ui::Combo& plan1 = *form->xCDen(12);
    gv::ui::Combo& plan2 = *form->xCDen(9);
    gv::ui::Combo& use = *form->xCDen(14);
    gv::ui::Num& period = *form->xNPlus(2);
    gv::ui::Num& amount1 = *form->xNPlus(3);
    gv::ui::Num& amount2 = *form->xNPlus(4);
    // The expected amount is computed from what the controls hold at the moment of the call, so it
    // has to be called after the change under test. It checks that the handler passes the right
    // inputs, not the tax itself.
    const auto expected = [&](const gv::ui::Combo& plan) {
        return gv::vb::clng(gv::value(form->CalcPlanJyuryoZei(codeOf(plan), valueOf(period), codeOf(use))));
    };
    ASSERT_EQ(valueOf(period), 2);
    ASSERT_EQ(codeOf(plan1), 103);
    // The load computes no amounts, so the use is moved away and back to bring about a real change
    // of selection that ends at the first use.
    use.setListIndex(1);
    use.setListIndex(0);  // 自家用: both plans with a code are computed
    const std::int32_t twoYears = valueOf(amount1);
    EXPECT_GT(twoYears, 0);
    EXPECT_EQ(twoYears, expected(plan1));
    EXPECT_EQ(valueOf(amount2), 0);  // no plan ② chosen
    plan2.setListIndex(plan1.ListIndex());
    EXPECT_EQ(valueOf(amount2), twoYears);  // the same inputs, the same amount
    plan2.setListIndex(plan1.ListIndex() + 1);
    EXPECT_EQ(valueOf(amount1), twoYears);  // plan ① is left alone
    EXPECT_EQ(valueOf(amount2), expected(plan2));
    EXPECT_NE(valueOf(amount2), twoYears);

    // A new period recomputes both once the field is left.
    period.SetFocus();
    fixture.env.type(QStringLiteral("3"));
    // Leaving the period is what recomputes. The 3 typed replaces the earlier 2 instead of being
    // added to it, which the next line makes sure of.
    form->xCDen(14)->SetFocus();
    ASSERT_EQ(valueOf(period), 3);
    EXPECT_EQ(valueOf(amount1), expected(plan1));
    EXPECT_NE(valueOf(amount1), twoYears);
    EXPECT_EQ(valueOf(amount2), expected(plan2));

    // Without a period a plan changes nothing, and a use sets both to 0.
    period.setValue(0);
    // Read after the period was cleared, so the comparison below shows the effect of the plan
    // change alone.
    const std::int32_t kept = valueOf(amount1);
    plan1.setListIndex(plan1.ListIndex() + 2);
    EXPECT_EQ(valueOf(amount1), kept);
    use.setListIndex(1);
    EXPECT_EQ(valueOf(amount1), 0);
    EXPECT_EQ(valueOf(amount2), 0);
}

// Only leaving text 9 leads on to button 10. Going from text 8 to text 7 must leave the focus
// where it was put.
TEST_F(SupplementHandlers, LeavingTheRemarksGoesToDecide) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    form->xFText(8)->SetFocus();
    form->xFText(7)->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->xFText(7));  // another text: nothing
    form->xFText(9)->SetFocus();
    // A real Tab is pressed here, since SetFocus on a chosen control would name the target itself.
    fixture.env.press(gv::ui::VkTab);
    EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(10));
}

// The weight tax of a plan: the plan's code and period looked up for the vehicle, then the
// vehicle's own special measure.
class PlanWeightTax : public ::testing::Test {
  protected:
    // Runs before any test opens the form, so the vehicle and the expiry are in place when the
    // entry receives the records. A test that needs other values changes them before its own
    // fixture.open().
    void SetUp() override {
        fixture.loadVoucher(302);
        // v refers to the fixture's own vehicle record, so the values set through it are the ones
        // the form sees.
        Record v = fixture.vehicle;
        // A petrol hybrid at its first inspection, exempt while the inspection lies ahead.
        v->SetValue(u"TVehi-ShodoNen", 2016);
        v->SetValue(u"TVehi-ShodoTuki", 3);
        v->SetValue(u"TVehi-Hybrid", 2);
        v->SetValue(u"TVehi-Nenryo", 1);
        v->SetValue(u"TVehi-Youto", 1);
        v->SetValue(u"TVehi-1stYukoNen", 3);
        v->SetValue(u"TVehi-JuryoZeiCD", 103);
        fixture.voucher->SetValue(u"TDenBase-ShakenDT", day(2019, 3, 20));
    }
    // What the vehicle library looks up for the plan at a date.
    std::int32_t lookedUp(const gv::OaDate& at, std::int32_t code, std::int32_t years) {
        CQV2CCMNVEHI library;
        vehicle::WeightTaxAttributes a;
        a.TVehi_JuryoZeiCD = gv::Value(code);
        a.TVehi_ShodoNen = fixture.vehicle->GetValue(u"TVehi-ShodoNen");
        a.TVehi_ShodoTuki = fixture.vehicle->GetValue(u"TVehi-ShodoTuki");
        a.TVehi_Shubetu = fixture.vehicle->GetValue(u"TVehi-Shubetu");
        a.TVehi_Youto = fixture.vehicle->GetValue(u"TVehi-Youto");
        a.TVehi_JikaKubun = gv::Value(1);
        a.TVehi_SouJuryo1 = fixture.vehicle->GetValue(u"TVehi-SouJuryo1");
        a.TVehi_SouJuryo2 = gv::Value(0);
        a.TVehi_SouJuryo3 = gv::Value(0);
        a.TVehi_Nenryo = fixture.vehicle->GetValue(u"TVehi-Nenryo");
        a.TVehi_YukoNen = gv::Value(years);
        a.TVehi_ExGas = gv::Value(0);
        a.TVehi_FuelCost = gv::Value(0);
        a.TVehi_Hybrid = fixture.vehicle->GetValue(u"TVehi-Hybrid");
        return library.GetJyuryoZeiValueH22(at, a);
    }
    // Needs an open form, because it goes through entry->form(); each test calls fixture.open()
    // first.
    std::int32_t plan(std::int32_t code, std::int32_t years) {
        return gv::vb::clng(gv::value(fixture.entry->form()->CalcPlanJyuryoZei(code, years, 1)));
    }

    SupplementFixture fixture;
};

// The day is pinned to 15 January 2019, before the expiry of 20 March, so the inspection still
// lies ahead and the exemption applies. Without the pinned clock the result would change with the
// day of the run.
TEST_F(PlanWeightTax, AnExemptVehiclePaysNothingForAnyPlan) {
    gv::PinnedClock clock(QDateTime({2019, 1, 15}, {10, 0}));
    fixture.open();
    EXPECT_EQ(plan(103, 2), 0);
    EXPECT_EQ(plan(104, 2), 0);  // the decision goes by the vehicle's own code
}

TEST_F(PlanWeightTax, AVehicleThatDoesNotQualifyPaysTheLookedUpTax) {
    gv::PinnedClock clock(QDateTime({2019, 1, 15}, {10, 0}));
    // It has to be set before the form opens. The look-up is not affected by it, since lookedUp
    // takes the code from its argument.
    fixture.vehicle->SetValue(u"TVehi-JuryoZeiCD", 650);  // no measure for this code
    fixture.open();
    const gv::OaDate expiry = gv::OaDate::fromDate(QDate(2019, 3, 20));
    // Makes sure that there is a tax to pay; otherwise the equality below could hold as 0 = 0 and
    // would not differ from the exempt case.
    EXPECT_GT(lookedUp(expiry, 104, 2), 0);
    EXPECT_EQ(plan(104, 2), lookedUp(expiry, 104, 2));  // the plan's code in the look-up
    // A second pair with another code and three years shows that both arguments reach the look-up.
    EXPECT_EQ(plan(103, 3), lookedUp(expiry, 103, 3));
}

// Once the expiry has passed, the form looks the tax up for the current day. Here the expiry of 20
// May 2031 is 12 days before the pinned 1 June.
TEST_F(PlanWeightTax, AnExpiredInspectionIsTaxedAsOfToday) {
    gv::PinnedClock clock(QDateTime({2031, 6, 1}, {10, 0}));
    // Registered in March 2014: 17 years old today, 19 at the next expiry the look-up would
    // roll a passed one on to.
    fixture.vehicle->SetValue(u"TVehi-ShodoNen", 2014);
    fixture.vehicle->SetValue(u"TVehi-Hybrid", 0);
    fixture.voucher->SetValue(u"TDenBase-ShakenDT", day(2031, 5, 20));
    fixture.open();
    const gv::OaDate today = gv::OaDate::fromDate(QDate(2031, 6, 1));
    const gv::OaDate expiry = gv::OaDate::fromDate(QDate(2031, 5, 20));
    // The two dates must give different taxes, or the last expectation could not tell which of
    // them the form used.
    ASSERT_NE(lookedUp(today, 103, 2), lookedUp(expiry, 103, 2));
    EXPECT_EQ(plan(103, 2), lookedUp(today, 103, 2));
}

}  // namespace
}  // namespace garavio::voucher_supplement
