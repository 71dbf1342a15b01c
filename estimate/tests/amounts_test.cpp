// The price sheet while a person types: item taxes, totals and tax total under each tax setting,
// the acquisition tax of a new vehicle, the trade-in tax, the plan counts, the manual entry of
// the sales total, the W key; and what leaving a field works back: the sales total and the
// principal into the prices, the plan and loan totals against the principal, the payment dates,
// the body price typed without tax.
#include <gtest/gtest.h>

#include <map>

#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/typing.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"

namespace garavio::estimate {
namespace {

using testing::blankSheet;
using testing::enter;
using testing::leave;
using testing::numberOf;
using testing::shown;
using testing::type;

// Drives the estimate form's price fields as a person would and compares what the form then shows,
// and what its records hold, with amounts worked out by hand. Most tests empty the sheet with
// blankSheet under a tax flag, a rate and a rounding, then enter amounts with type; enter and
// leave split that step where the state during typing matters. Fields are addressed by their index
// in xNVS, and amounts without a field of their own are read from the global records. Tests that
// run several cases on one form set up the sheet again for each case, so the setup has to come
// before the typing.
class EstimateAmounts : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use the form without
    // checking it again.
    void SetUp() override {
        form = fixture.open(2, 0);
        ASSERT_NE(form, nullptr);
    }
    gv::ui::Num& field(int index) { return *form->xNVS(index); }
    double at(int index) { return shown(form->xNVS(index)); }
    // Picks the entry by the code it carries, so the position of the entry in the list does not
    // matter.
    void selectCarState(int code) {
        gv::ui::Combo& state = *form->xCVS(0);
        state.setListIndex(FindComboIndexByData(QString::number(code), state));
    }

    testing::EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
};

TEST_F(EstimateAmounts, TypedPricesGiveTheTaxAndTheTotalsOfTheTaxSetting) {
    struct Case {
        const char* name;
        int taxFlag;
        double rate;
        int rounding;
        // A map runs through its keys in ascending order, so the fields are typed by rising index
        // whatever order a case writes them in.
        std::map<int, double> typed;  // in this order
        std::map<int, double> expected;
        double accessoryTax;
    };
    // With tax included, 1,080,000 at 8 % holds 1,080,000 × 8 / 108 = 80,000 and leaves 1,000,000
    // in field 65. With tax excluded, 12,345 at 10 % gives 1,234.5, cut to 1,234, and a total of
    // 13,579. 1,234,567 × 10 / 110 is 112,233.36, cut to 112,233.
    const Case cases[] = {
        {"included", 0, 8, 3, {{0, 1080000}}, {{9, 1080000}, {10, 80000}, {65, 1000000}, {17, 1080000}}, 0},
        // A tax typed over the computed one is replaced at once.
        {"included, tax typed", 0, 8, 3, {{0, 1080000}, {10, 5}}, {{9, 1080000}, {10, 80000}}, 0},
        // Without a rate the tax typed is an amount of the total.
        {"no rate, tax typed", 0, 0, 3, {{0, 1000000}, {10, 5000}}, {{9, 1005000}, {10, 5000}}, 0},
        {"excluded", 1, 10, 3, {{3, 12345}}, {{9, 13579}, {10, 1234}}, 1234},
        // A rounding never set, or no rounding code, is whole yen cut off: never no tax.
        {"no rounding set", 0, 10, 0, {{0, 1100000}}, {{9, 1100000}, {10, 100000}}, 0},
        {"unknown rounding", 0, 10, 4, {{0, 1234567}}, {{9, 1234567}, {10, 112233}}, 0},
        {"deposits carry no tax", 0, 10, 3, {{0, 1100000}, {8, 30000}}, {{9, 1130000}, {10, 100000}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blankSheet(*form, c.taxFlag, c.rate, c.rounding);
        for (const auto& [index, amount] : c.typed) {
            type(*form, field(index), amount);
        }
        for (const auto& [index, amount] : c.expected) {
            EXPECT_EQ(at(index), amount) << "field " << index;
        }
        // Only the excluded case types field 3, so the others expect no accessory tax.
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-AccessoryGK"), c.accessoryTax);
    }
}

TEST_F(EstimateAmounts, AnItemWithoutItsOwnRateKeepsItsStoredTax) {
    blankSheet(*form, 1, 10, 3);
    // With a rate of 0 on the item the stored 777 has to survive the price change; the sheet's 10
    // % would have made it 10,000. The total of 100,777 shows that the kept tax is still added.
    gclsCCOLEO->SetValue(u"TVSE-BodyTaxRT", 0);
    gclsCCOLEO->SetValue(u"TVSE-BodyTaxGK", 777);
    type(*form, field(0), 100000);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-BodyTaxGK"), 777);
    EXPECT_EQ(at(10), 777);
    EXPECT_EQ(at(9), 100777);
}

// The tax is worked out only for car state 1 with the wizard closed and a price above the limit;
// otherwise the 10,000 held before stays.
TEST_F(EstimateAmounts, ANewVehiclesPriceGivesItsAcquisitionTax) {
    struct Case {
        const char* name;
        int carState;
        bool wizard;
        double body;
        double tax;  // the acquisition tax after the price
    };
    // At the limit the rate would give 0.9 × 500,000 × 3 % = 13,500, so the unchanged 10,000 shows
    // that a price equal to the limit is not taxed anew.
    const Case cases[] = {
        {"computed", 1, false, 1234567, 33300},     {"at the limit", 1, false, 500000, 10000},
        {"wizard open", 1, true, 1234567, 10000},   {"used vehicle", 2, false, 1234567, 10000},
        {"no car state", 0, false, 1234567, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blankSheet(*form, 0, 0, 3);
        gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 1);
        gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
        gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 500000);
        gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
        gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", 10000);
        field(8).setValue(15000);  // the old tax and 5,000 of other costs
        if (c.carState == 0) {
            form->xCVS(0)->setListIndex(-1);
        } else {
            selectCarState(c.carState);
        }
        // The mode has to be on while the price is typed, and it is switched off again before the
        // checks so that the next case starts without it.
        form->setWizardMode(c.wizard);
        type(*form, field(0), c.body);
        form->setWizardMode(false);
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), c.tax);
        // For 1,234,567 the tax goes from 10,000 to 33,300, so the field goes from 15,000 to
        // 38,300 and its 5,000 of other costs survive.
        EXPECT_EQ(at(8), 5000 + c.tax) << "the statutory total moves by the difference";
        EXPECT_EQ(at(9), c.body + 5000 + c.tax);
    }
}

// A light vehicle (kind 1) has its own lower limit and rate: 300,000 at 2 %, the others 500,000
// at 3 %. 400,000 is above the light limit only: 0.9 × 400,000 = 360,000 at 2 % is 7,200.
// 1,234,567: 0.9 × it is 1,111,110, in whole thousands 1,111,000; at 2 % 22,220 and at 3 %
// 33,330, each cut to hundreds.
TEST_F(EstimateAmounts, LightAndOtherVehiclesHaveTheirOwnLowerLimitAndRate) {
    struct Case {
        int kind;
        double body;
        double tax;  // 10,000 is the tax held before
    };
    // The last light case sits exactly on its limit: 2 % of 270,000 would be 5,400, but the old
    // 10,000 stays.
    for (const Case& c : {Case{1, 400000, 7200}, Case{2, 400000, 10000}, Case{1, 1234567, 22200},
                          Case{2, 1234567, 33300}, Case{1, 300000, 10000}}) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.body);
        blankSheet(*form, 0, 0, 3);
        gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 1);
        gclsCCOLEO->SetValue(u"TVSE-KSZeiPer", 2);
        gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
        gclsCCOLSL->SetValue(u"TSelfInfo-KSLowKin", 300000);
        gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 500000);
        gclsCCOLSVH->SetValue(u"TVehi-Shubetu", c.kind);
        gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", 10000);
        // The statutory total holds nothing but the old tax here, so afterwards it has to equal
        // the new tax exactly.
        field(8).setValue(10000);
        selectCarState(1);
        type(*form, field(0), c.body);
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), c.tax);
        EXPECT_EQ(at(8), c.tax);
    }
}

// Total ② is the application money, the second payment and the trade-in's price less the loan
// still owed on the trade-in: 100,000 + 50,000 + 300,000 − 120,000 = 330,000; of a total ① of
// 1,000,000 remain 670,000 to pay, and with a commission of 30,000 the payment total is 700,000.
TEST_F(EstimateAmounts, TheTradeInsRemainingLoanIsTakenOffTotalTwo) {
    blankSheet(*form, 0, 0, 3);
    type(*form, field(0), 1000000);
    type(*form, field(11), 100000);
    type(*form, field(12), 50000);
    type(*form, field(13), 300000);
    type(*form, field(14), 120000);
    type(*form, field(18), 30000);
    EXPECT_EQ(at(16), 330000);
    EXPECT_EQ(at(17), 670000);
    EXPECT_EQ(at(19), 700000);
    EXPECT_EQ(at(20), 700000);
}

TEST_F(EstimateAmounts, CountsTradeInTaxAndTheVehicleButtonFollowTheirFields) {
    blankSheet(*form, 0, 10, 3);
    // The count of 36 includes the first payment, which leaves 35 for field 24. Setting the count
    // to 0 must not turn that into -1: the 35 stays.
    enter(field(21), 36);
    EXPECT_EQ(at(24), 35);
    field(21).setValue(0);
    EXPECT_EQ(at(24), 35);
    leave(*form);
    type(*form, field(13), 550000);
    // The trade-in price includes its tax: 550,000 × 10 / 110 = 50,000.
    type(*form, field(67), 10);
    EXPECT_EQ(at(66), 50000);

    // The button's state is worked out again when another price changes, not when the body price
    // does. Hence each change of the body price is followed by an amount in field 3 or 5: with 100
    // as the body price the button goes off, with 0 it comes back on.
    gv::ui::CmdBtn& vehicle = *form->xCmdBtn1(5);
    vehicle.setEnabled(true);
    type(*form, field(0), 100);
    EXPECT_TRUE(vehicle.Enabled()) << "the body price itself does not re-evaluate it";
    type(*form, field(3), 100);
    EXPECT_FALSE(vehicle.Enabled());
    type(*form, field(0), 0);
    type(*form, field(5), 100);
    EXPECT_TRUE(vehicle.Enabled());
}

TEST_F(EstimateAmounts, TheSalesTotalBeingTypedRecomputesNothingUntilLeft) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(0), 1100000);
    // Entered but not yet left: the light background marks the field as being typed, and the other
    // amounts still belong to the old total of 1,100,000.
    enter(field(9), 2200000);
    EXPECT_EQ(field(9).BackColor(), field(9).LightColor());
    EXPECT_EQ(at(2), 1100000);
    EXPECT_EQ(at(17), 1100000);
    EXPECT_EQ(at(10), 100000);
    leave(*form);
    EXPECT_EQ(at(0), 1100000);
    // The discount is the body price less the price wanted: 1,100,000 − 2,200,000. A negative
    // discount therefore raises the price, and the tax follows as 2,200,000 × 10 / 110 = 200,000.
    EXPECT_EQ(at(1), -1100000) << "a body price there takes the difference as its discount";
    EXPECT_EQ(at(2), 2200000);
    EXPECT_EQ(at(17), 2200000);
    EXPECT_EQ(at(10), 200000);
    EXPECT_NE(field(9).BackColor(), field(9).LightColor());
}

TEST_F(EstimateAmounts, KeyWOpensTheDialogOfItsAmount) {
    std::map<int, int> clicks;
    for (int button = 4; button <= 8; ++button) {
        // The button number is captured by value because the loop variable changes before the
        // first click arrives.
        form->xVSCmd(button)->on(gv::ui::Ev::Click, [&clicks, button](gv::ui::Event&) { ++clicks[button]; });
    }
    // Six fields are tried but five clicks are expected, so at least one of the key presses must
    // raise none on these buttons.
    for (const int index : {0, 3, 4, 7, 8, 13}) {
        field(index).SetFocus();
        fixture.env.press(87);
        // A dialog that opened holds the form until it closes.
        if (gv::ui::Form* dialog = gv::ui::Form::active(); dialog != form) {
            dialog->unload();
        }
    }
    EXPECT_EQ(clicks, (std::map<int, int>{{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}));
}

TEST_F(EstimateAmounts, OneTypedPriceRunsEachHandlerABoundedNumberOfTimes) {
    blankSheet(*form, 1, 10, 3);
    type(*form, field(13), 100000);
    type(*form, field(21), 36);
    std::map<int, int> changes;
    // Attached after the trade-in price and the count are in place, so only the changes that
    // follow from the body price are counted.
    for (gv::ui::Num* amount : form->xNVS.all()) {
        amount->on(gv::ui::Ev::Change, [&changes](gv::ui::Event& e) { ++changes[e.index]; });
    }
    type(*form, field(0), 1000000);
    EXPECT_EQ(at(9), 1100000);
    // The total of 1,100,000 less the trade-in's 100,000.
    EXPECT_EQ(at(17), 1000000);
    // Without this check the loop below would pass on an empty map, even if no change had been
    // seen at all.
    ASSERT_FALSE(changes.empty());
    // Each summing writes the total twice when the item taxes are added to it.
    for (const auto& [index, count] : changes) {
        EXPECT_LE(count, index == 9 ? 6 : 3) << "field " << index;
    }
}

// --- leaving a field ---------------------------------------------------------------------------

TEST_F(EstimateAmounts, ATypedSalesTotalIsWorkedBackIntoTheBodyPrice) {
    struct Case {
        const char* name;
        int taxFlag;
        int rounding;
        std::map<int, double> before;
        double total;
        double body, discount, afterDiscount, bodyTax;
    };
    // Without tax the total is 1,100,000 / 1.1 = 1,000,000. An empty body price takes that amount;
    // a body price of 1,200,000 stays and gets a discount of 200,000. In the included case
    // 1,080,000 − 50,000 − 30,000 leaves 1,000,000 after the discount, so the body price becomes
    // 1,020,000 with the typed discount of 20,000 kept.
    const Case cases[] = {
        {"excluded, no body price", 1, 1, {}, 1100000, 1000000, 0, 1000000, 100000},
        {"excluded, a body price", 1, 1, {{0, 1200000}}, 1100000, 1200000, 200000, 1000000, 100000},
        {"included", 0, 3, {{3, 50000}, {8, 30000}, {1, 20000}}, 1080000, 1020000, 20000, 1000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blankSheet(*form, c.taxFlag, 10, c.rounding);
        for (const auto& [index, amount] : c.before) {
            type(*form, field(index), amount);
        }
        type(*form, field(9), c.total);
        EXPECT_EQ(at(0), c.body);
        EXPECT_EQ(at(1), c.discount);
        EXPECT_EQ(at(2), c.afterDiscount);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-BodyTaxGK"), c.bodyTax);
        // The prices worked back have to add up to the typed total again, or the amount would jump
        // when the field is left.
        EXPECT_EQ(at(9), c.total);
    }
}

TEST_F(EstimateAmounts, ZeroTypedIntoTheTotalOrThePrincipalPutsThePreviousValueBack) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(0), 500000);
    type(*form, field(9), 0);
    EXPECT_EQ(at(9), 500000);
    EXPECT_EQ(at(0), 500000);
    type(*form, field(17), 0);
    EXPECT_EQ(at(17), 500000);
    // The background is white again, so the field no longer counts as being typed although its
    // value was refused.
    EXPECT_EQ(field(17).BackColor(), 0xFFFFFFu);
}

TEST_F(EstimateAmounts, APrincipalTypedMovesTheSalesTotal) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(0), 500000);
    enter(field(17), 520000);
    EXPECT_EQ(field(17).BackColor(), field(9).LightColor());
    EXPECT_EQ(at(9), 500000) << "nothing follows while the principal is typed";
    leave(*form);
    EXPECT_EQ(at(9), 520000);
    // The principal rose by 20,000 and takes the sales total with it. As a body price is there,
    // the difference goes into the discount, with a minus sign.
    EXPECT_EQ(at(1), -20000);
    EXPECT_EQ(at(17), 520000);
    EXPECT_EQ(field(17).BackColor(), 0xFFFFFFu);
}

TEST_F(EstimateAmounts, PlanAndLoanTotalsAreHeldAgainstThePrincipal) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(0), 350000);
    // A plan row whose total only equals the principal.
    field(21).setValue(36);
    field(23).setValue(9000);
    // The answer has to be waiting before the amount is typed, because the message comes up while
    // the field is being left.
    fixture.env.answer(gv::ui::Answer::Ok);
    // The first payment is 350,000 − 315,000 = 35,000, so the row adds up to exactly the
    // principal, and that already brings the warning.
    type(*form, field(22), 350000 - 9000 * 35);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, QStringLiteral("割賦元金をお支払プラン：") +
                                                      form->xLVSInfo(1)->Caption() +
                                                      QStringLiteral("集計金額が下回りました。"));
    EXPECT_EQ(fixture.env.messages().last().title, QStringLiteral("確認"));
    EXPECT_EQ(form->ActiveControl(), &field(22)) << "the focus goes back";
    // The label keeps the total that was warned about; leaving the field again with the same total
    // brings no second message.
    EXPECT_EQ(form->xLVSInfo(1)->Tag(), QStringLiteral("350000"));
    leave(*form);
    EXPECT_EQ(fixture.env.messages().size(), 1) << "left unchanged, the row is not held again";

    // The loan details' total over the principal is the commission: 10,000 + 10,000 x 35.
    struct Case {
        double principal;
        double commission;
        bool warned;
    };
    form->SetEstimateOrderMode(1);  // the loan details are the order's, on instalments
    form->xOSM(0)->setValue(true);
    // Both rows add up to 360,000. Over a principal of 350,000 that leaves a commission of 10,000;
    // against 360,000 nothing is left, and the equal total is warned about.
    for (const Case& c : {Case{350000, 10000, false}, Case{360000, 0, true}}) {
        SCOPED_TRACE(c.principal);
        blankSheet(*form, 0, 10, 3);
        gv::ui::Combo& company = *form->xCVS(10);
        company.setListIndex(FindComboIndexByData(QStringLiteral("1"), company));
        type(*form, field(0), c.principal);
        // The count and the monthly amount are set directly, so field 52 is the only one of the
        // three that is typed and left.
        field(51).setValue(36);
        field(53).setValue(10000);
        // Drops the messages of the steps before, so that the count below covers this case alone.
        fixture.env.clearMessages();
        if (c.warned) {
            fixture.env.answer(gv::ui::Answer::Ok);
        }
        type(*form, field(52), 10000);
        EXPECT_EQ(at(18), c.commission);
        ASSERT_EQ(fixture.env.messages().size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_EQ(fixture.env.messages().last().text,
                      QStringLiteral("割賦元金をお支払明細集計金額が下回りました。"));
            EXPECT_EQ(form->ActiveControl(), &field(52));
        } else {
            EXPECT_EQ(field(18).Tag(), QStringLiteral("10000"));
            EXPECT_EQ(at(52), 10000) << "a commission the payments fixed holds back the rate";
            EXPECT_EQ(at(53), 10000);
        }
    }
}

TEST_F(EstimateAmounts, APlanRowWithoutALoanCompanyHasNoPayments) {
    blankSheet(*form, 0, 10, 3);
    form->xCVS(7)->setListIndex(-1);
    field(28).setValue(30000);
    field(29).setValue(20000);
    field(31).setValue(50000);
    // Typing the count starts the calculation for the row. Without a company the payments in
    // fields 28 to 30 become 0, while the 50,000 in field 31 is left alone.
    type(*form, field(27), 36);
    EXPECT_EQ(at(28), 0);
    EXPECT_EQ(at(29), 0);
    EXPECT_EQ(at(30), 0);
    EXPECT_EQ(at(31), 50000);
}

TEST_F(EstimateAmounts, ThePaymentDayGivesTheFirstPaymentAndThePeriod) {
    struct Case {
        QDate estimate;
        int day;
        QDate first;
    };
    // The first payment is the next such day strictly after the estimate date: the 20th on an
    // estimate of the 20th falls in the following month. A day the month does not have becomes its
    // last day, so 31 gives 30 April, and 29 February in 2024.
    const Case cases[] = {
        {QDate(2024, 5, 20), 27, QDate(2024, 5, 27)}, {QDate(2024, 5, 20), 10, QDate(2024, 6, 10)},
        {QDate(2024, 5, 20), 20, QDate(2024, 6, 20)}, {QDate(2024, 4, 10), 31, QDate(2024, 4, 30)},
        {QDate(2024, 1, 31), 31, QDate(2024, 2, 29)},
    };
    form->SetEstimateOrderMode(1);
    form->xOSM(0)->setValue(true);
    // Takes the index of a date's year part; the three dates start at parts 14, 17 and 20, for
    // which the division gives 5, 6 and 7.
    const auto dateAt = [this](int year) { return testing::shownDate(*form, (year + 1) / 3, year); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estimate.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.day));
        testing::showDate(*form, 0, 0, c.estimate);
        form->xNVS(51)->setValue(12);
        // The day is cleared first so that typing it is a real change even when the case before
        // used the same day, as the two cases with 31 do.
        type(*form, field(56), 0);
        type(*form, field(56), c.day);
        EXPECT_EQ(dateAt(14), c.first);
        EXPECT_EQ(dateAt(17), c.first);
        // Twelve payments span eleven months, counted from the first payment itself: from 30 April
        // the last one falls on 30 March, not on the 31st.
        EXPECT_EQ(dateAt(20), c.first.addMonths(11));
    }
    // A day of 0 empties the year, month and day of all three dates.
    type(*form, field(56), 0);
    for (int part = 14; part <= 22; ++part) {
        EXPECT_EQ(shown(form->xNDate(part)), 0) << part;
    }
}

TEST_F(EstimateAmounts, ABodyPriceTypedWithoutTaxGetsItsTax) {
    blankSheet(*form, 0, 10, 1);
    form->xVSCmd(16)->setEnabled(true);
    // The click swaps the body price field for field 65, which takes the price without tax, and
    // the button's caption tells which of the two is shown.
    form->xVSCmd(16)->raise(gv::ui::Ev::Click);
    ASSERT_TRUE(field(65).Visible());
    EXPECT_FALSE(field(0).Visible());
    EXPECT_EQ(form->xVSCmd(16)->CaptionStd(), QStringLiteral("外"));
    type(*form, field(65), 1000000);
    // 1,000,000 plus 10 % goes into the normal body price field. Leaving field 65 also swaps the
    // fields back and moves the focus to the one now visible.
    EXPECT_EQ(at(0), 1100000);
    EXPECT_TRUE(field(0).Visible());
    EXPECT_FALSE(field(65).Visible());
    EXPECT_EQ(form->xVSCmd(16)->CaptionStd(), QStringLiteral("内"));
    EXPECT_EQ(form->ActiveControl(), &field(0));
}

}  // namespace
}  // namespace garavio::estimate
