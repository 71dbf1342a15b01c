// The wizard's fields as a person fills them: the amounts follow a typed price (each handler a
// bounded number of times), the price rows rebuild their subtotals and work out the acquisition
// tax, the rates and the tax setting, the vehicle sold's fields and the vehicle library's
// answers, and the era dates.
#include <gtest/gtest.h>

#include <QPointer>

#include <cmath>

#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;

// Field values come back as variants, so the tests compare amounts as doubles through the same
// read-back helper that serves the record objects.
double value(const gv::ui::Num& field) {
    return numberOf(field.Value());
}

// The test framework builds a new instance for each test, so each one opens its own wizard over
// its own estimate. The tests drive the wizard as handlers would be driven: setting a field runs
// its change handler, while leaving a field is often played by calling the LostFocus method
// directly. Results are read both from the controls and from the global records (gclsQCCOLEO,
// gclsQCCOLSVH and the others).
class Entry : public ::testing::Test {
  protected:
    void SetUp() override {
        // A wizard that is missing or still loading ends the test here, before any field is
        // touched. Messages raised while opening are dropped, so they cannot be mistaken for a
        // test's own.
        w = testing::openWizardOver(fixture);
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->loading());
        fixture.env.clearMessages();
    }
    // A date shown in the era frame's combo and its three fields, its era that of the day.
    // (The foundation's DateToEraFields lives inside the estimate library, out of a test's reach.)
    void showDate(int frame, const QDate& date) {
        // DateToEra answers through its two reference arguments. Frame n owns date fields 3n, 3n+1
        // and 3n+2, so frame 2 fills 6 (era year), 7 (month) and 8 (day). The era is picked by its
        // code, not its position in the list. Nothing is stored by this alone: a test that needs
        // the record updated must still call xNDate_LostFocus.
        std::int32_t code = 0;
        std::int32_t eraYear = 0;
        gobjSysHelper->DateToEra(date, code, eraYear);
        w->xCDgg(frame)->setListIndex(FindComboIndexByData(QString::number(code), *w->xCDgg(frame)));
        w->xNDate(frame * 3)->setValue(eraYear);
        w->xNDate(frame * 3 + 1)->setValue(date.month());
        w->xNDate(frame * 3 + 2)->setValue(date.day());
    }
    // Tax included at the rate, rounding to the yen downwards, every amount and row 0.
    void blank(double rate = 10) {
        // The rate and the rounding go into the record before any amount is touched, so that
        // whatever the amounts' handlers work out below already uses them.
        gclsQCCOLEO->SetValue(u"TVSE-ZeiPer", rate);
        gclsQCCOLEO->SetValue(u"TVSE-SyoHasu", 3);
        w->xOpTax(0)->setValue(true);
        w->xNTax(0)->setValue(rate);
        // These groups hold subtotals as well as rows, for example xNVSwF2(16) and xNVSwT2(9).
        // They are zeroed before step 5 because a change in a row is carried on into the step 5
        // fields, which would otherwise be filled again.
        for (auto* group : {&w->xNVSwF2, &w->xNVSwT2, &w->xNVSwZ3, &w->xNVSwA3, &w->xNVSwA3r}) {
            for (gv::ui::Num* amount : group->all()) {
                amount->setValue(0);
            }
        }
        for (gv::ui::Num* amount : w->xNVSw5.all()) {
            amount->setValue(0);
        }
        // The body price feeds xNVSw5(0), so both ends have to be 0 for a test to start from
        // nothing.
        w->xNVS(0)->setValue(0);
    }
    // The fee and statutory rows and the other costs 3 and 4 emptied.
    void clearRowsAndFreeItems() {
        // Used after the tax setting is switched, to leave the body price as the only amount. The
        // accessory groups xNVSwF2 and xNVSwT2 are not touched here.
        for (auto* group : {&w->xNVSwZ3, &w->xNVSwA3}) {
            for (gv::ui::Num* amount : group->all()) {
                amount->setValue(0);
            }
        }
        w->xNVSw5(5)->setValue(0);
        w->xNVSw5(6)->setValue(0);
    }
    void selectCode(gv::ui::Combo& list, int code) {
        // Selects by the item's code, not its position. The assertion returns from this helper
        // only: if the code is not in the list the failure is recorded, but the calling test
        // carries on with nothing selected.
        list.setListIndex(FindComboIndexByData(QString::number(code), list));
        ASSERT_GE(list.ListIndex(), 0) << code;
    }

    testing::EstimateFixture fixture;
    // Becomes null by itself if the wizard is destroyed, so the fixture does not own it through
    // this pointer.
    QPointer<FQV2VSEO11> w;
};

// Types amounts into step 5 and checks each figure derived from them, from the discounted price
// down to the payment total, and then the different rule that applies at rate 0.
TEST_F(Entry, AmountsFollowTheirPartsAndThePaymentTotalIsThePrincipal) {
    blank();
    struct Case {
        const char* what;
        QList<std::pair<int, double>> typed;  // field of step 5, amount
        // An index into step 5, or -1 for xNTotal, which lies outside that group.
        int field;
        double expected;
    };
    // The rows build on each other: nothing is reset between them, so their order matters.
    // Contained tax is (total - statutory costs) × 10/110 cut to the yen: with 1,000,000 and
    // 100,000 statutory, 1,000,000 × 10/110 gives 90,909. Payments are 300,000 + 100,000 + 500,000
    // - 200,000 = 700,000, and they are still in place when the principal becomes 2,000,000 -
    // 700,000 = 1,300,000.
    const Case cases[] = {
        {"discount", {{0, 1000000}, {1, 100000}}, 2, 900000},
        {"sales total", {{0, 1000000}, {1, 100000}}, 9, 900000},
        {"contained tax", {{0, 1100000}, {1, 0}}, 10, 100000},
        {"contained tax without statutory costs", {{0, 1000000}, {8, 100000}}, 10, 90909},
        {"payments", {{11, 300000}, {12, 100000}, {13, 500000}, {14, 200000}}, 15, 700000},
        {"principal", {{0, 2000000}, {8, 0}}, 16, 1300000},
        {"payment total", {{0, 2000000}}, -1, 1300000},
    };
    for (const Case& c : cases) {
        for (const auto& [field, amount] : c.typed) {
            w->xNVSw5(field)->setValue(amount);
        }
        const double shown = c.field < 0 ? value(*w->xNTotal()) : value(*w->xNVSw5(c.field));
        EXPECT_EQ(shown, c.expected) << c.what;
    }
    // Rate 0: the contained tax is typed and added to the total.
    w->xNTax(0)->setValue(0);
    // Field 10 is normally worked out and is already inside the total. At rate 0 it is added on
    // top instead: 2,000,000 + 5,000 = 2,005,000.
    w->xNVSw5(10)->setValue(5000);
    EXPECT_EQ(value(*w->xNVSw5(9)), 2005000);
    EXPECT_TRUE(w->xNVSw5(10)->Enabled()) << "open for typing at rate 0";
    // This button switches the body price between with and without tax, as
    // TheBodyPriceWithAndWithoutTax shows; it is closed while the rate is 0.
    EXPECT_FALSE(w->xVSCmd(16)->Enabled());
}

// Follows one typed body price through the whole chain of handlers, checking both the amounts it
// ends in and how often the handlers ran on the way.
TEST_F(Entry, ATypedPriceRunsEachHandlerABoundedNumberOfTimes) {
    blank();
    // The setup makes a new vehicle of kind 2 with a residual rate of 1 and a tax rate of 3%,
    // whose value must exceed 500,000 to be taxed. All of it is in place before the price is
    // typed, because the price's handler works out the tax at once.
    selectCode(*w->xCVS(1), 1);
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsQCCOLEO->SetValue(u"TVSE-SZeiZanPer", 1);
    gclsQCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 500000);
    w->xNVSwA3(4)->setValue(15000);  // a statutory fee row
    // Created after the setup, so that only the handlers set off by the price below are counted.
    const testing::AmountChanges changes(*w);
    // The chain to expect: 2,200,000 / 1.1 = 2,000,000 without tax; × 0.9 = 1,800,000; × 3% =
    // 54,000 acquisition tax; + 15,000 typed fee = 69,000 statutory; + 2,200,000 = 2,269,000
    // total.
    w->xNVS(0)->setValue(2200000);
    EXPECT_EQ(value(*w->xNVSw5(0)), 2200000);
    EXPECT_EQ(value(*w->xNVS(1)), 2000000) << "the price without tax";
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-SHyoukaKin")), 2000000);
    EXPECT_EQ(numberOf(gclsQCCOLEOL->GetValue(u"TVSE-ShutokuZei")), 54000);
    EXPECT_EQ(value(*w->xNVSwA3(3)), 54000);
    EXPECT_EQ(value(*w->xNVSw5(8)), 69000) << "the statutory subtotal took the acquisition tax";
    EXPECT_EQ(value(*w->xNVSw5(9)), 2269000);
    EXPECT_EQ(value(*w->xNTotal()), 2269000);
    ASSERT_FALSE(changes.handled().isEmpty());
    // The limit is a ceiling against handlers setting each other off without end, not an exact
    // count. The two checks after the loop are exact: the price and its copy in step 5 must each
    // be handled once.
    for (auto it = changes.handled().cbegin(); it != changes.handled().cend(); ++it) {
        EXPECT_LE(it.value(), 24) << it.key().toStdString();
    }
    EXPECT_EQ(changes.handled(QStringLiteral("xNVS0")), 1);
    EXPECT_EQ(changes.handled(QStringLiteral("xNVSw50")), 1);

    // The acquisition value at the edges of its rules.
    const struct {
        double price;
        double stored;
    } values[] = {{1980550, 48600}, {550000, 48600}};  // 1,800,500 -> base 1,620,000; 500,000 keeps
    // The order matters. 1,980,550 / 1.1 = 1,800,500 gives the base 1,620,000 and a tax of 48,600.
    // 550,000 / 1.1 is exactly the 500,000 limit, which is not enough to work out a new tax, so
    // the stored 48,600 from the pass before stays.
    for (const auto& v : values) {
        w->xNVS(0)->setValue(v.price);
        EXPECT_EQ(numberOf(gclsQCCOLEOL->GetValue(u"TVSE-ShutokuZei")), v.stored) << v.price;
    }
}

// Covers the setting where each item is taxed separately: one rate and one tax field per item, the
// taxes added to the total, an item's tax typed by hand, and the way back to tax included.
TEST_F(Entry, TheBreakdownTaxesEachItemAndATypedItemTaxReachesTheTotals) {
    blank();
    const auto v = [this](int i) { return value(*w->xNVSw5(i)); };
    // Both ends are included, so sum(18, 23) adds the six item taxes.
    const auto sum = [&v](int from, int to) {
        double total = 0;
        for (int i = from; i <= to; ++i) {
            total += v(i);
        }
        return total;
    };
    // A cost class whose price row holds no amounts: choosing the setting changes no row.
    ASSERT_NE(gvsTVSEstOrderItem, nullptr);
    for (int c = 0; c < gvsTVSEstOrderItem->Cols(); ++c) {
        const QString key = gvsTVSEstOrderItem->ColKey(c);
        // Every price row is emptied, so the result does not depend on which of them the wizard
        // picks when the setting changes.
        if (key.contains(QStringLiteral("VL"))) {
            for (int r = 1; r < gvsTVSEstOrderItem->Rows(); ++r) {
                gvsTVSEstOrderItem->setData(r, c, 0);
            }
        }
    }
    // An amount is put in first so that the clearing done by the next line can be seen.
    w->xNVSwF2(3)->setValue(5000);
    w->xOpTax(1)->setValue(true);
    clearRowsAndFreeItems();
    ASSERT_TRUE(w->FrameTax()->Visible());
    EXPECT_EQ(value(*w->xNVSwF2(3)), 0) << "the accessories cleared";
    EXPECT_EQ(value(*w->xNTax(3)), 10) << "the general rate applied to every item";
    // With no discount, 10% of 1,000,000 gives 100,000 in field 18. Field 10 now collects the item
    // taxes 18 to 23, and the total adds it to fields 2 to 8, unlike the tax-included setting,
    // where field 10 is only a share of the total.
    w->xNVSw5(0)->setValue(1000000);
    EXPECT_EQ(v(18), 100000);
    EXPECT_EQ(v(23), std::floor(v(7) / 10));
    EXPECT_EQ(v(10), sum(18, 23));
    EXPECT_EQ(v(9), sum(2, 8) + v(10));
    EXPECT_EQ(value(*w->xNTotal()), v(9)) << "the principal, with no payments";

    // An item without a rate has its tax typed.
    w->xNTax(5)->setValue(0);
    // Rate 5 belongs to tax field 22. Without a rate there is nothing to work out, so the field
    // opens for typing.
    EXPECT_TRUE(w->xNVSw5(22)->Enabled());
    w->xNVSw5(22)->setValue(1000);
    // GotFocus notes the value 1,000, and LostFocus compares against it. Leaving without a change
    // therefore takes nothing into the totals, even though 1,000 was set by the test just before.
    w->xNVSw5_GotFocus(22);
    const double tax = v(10);
    const double total = v(9);
    w->xNVSw5_LostFocus(22);
    EXPECT_EQ(v(10), tax) << "unchanged against its value at focus";
    w->xNVSw5(22)->setValue(1200);
    // The totals rise by the full 1,200, not by the 200 difference, because the earlier 1,000
    // never entered them.
    w->xNVSw5_LostFocus(22);
    EXPECT_EQ(v(10), tax + 1200);
    EXPECT_EQ(v(9), total + 1200);
    EXPECT_EQ(value(*w->xNTotal()), total + 1200);

    // Back to tax included, the same price row: the item rates are cleared and the total
    // loses the breakdown's taxes.
    w->xOpTax(0)->setValue(true);
    EXPECT_FALSE(w->FrameTax()->Visible());
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(value(*w->xNTax(i)), 0) << i;
    }
    EXPECT_EQ(v(9), sum(2, 8)) << "the breakdown's taxes left the total";
    EXPECT_EQ(v(10), std::floor((v(9) - v(8)) * 10 / 110));
    clearRowsAndFreeItems();
    // Only the body price is left: 1,000,000 × 10/110 = 90,909.09, cut to 90,909.
    EXPECT_EQ(v(10), 90909);

    // A rounding never set, or a code no rule knows, is worked as whole yen cut off: never no tax.
    for (const int unset : {0, 4}) {
        gclsQCCOLEO->SetValue(u"TVSE-SyoHasu", unset);
        // The code is added to the price so that each pass really changes the field and the tax is
        // worked out again. The passes give 109,090 for 1,200,000 and 109,091 for 1,200,004.
        w->xNVSw5(0)->setValue(1200000 + unset);
        EXPECT_EQ(v(10), std::floor((v(9) - v(8)) * 10 / 110)) << unset;
        EXPECT_NE(v(10), 0) << unset;
    }
}

// Checks the way from single rows to subtotals to step 5, then the acquisition tax details for
// used and new vehicles, including the lower limits and the rounding at each stage.
TEST_F(Entry, PriceRowsRebuildTheirSubtotalsAndTheDetailWorksOutTheTax) {
    blank();
    w->xNVSwF2(5)->setValue(1000);
    w->xNVSwF2(0)->setValue(2000);
    EXPECT_EQ(value(*w->xNVSwF2(16)), 3000);
    EXPECT_EQ(value(*w->xNVSw5(3)), 3000);
    const testing::AmountChanges changes(*w);
    w->xNVSwT2(9)->setValue(7000);  // the subtotal typed over
    // A subtotal can be typed over and goes to step 5 as it stands. It lasts only until a row
    // changes: the rebuild from the rows then replaces 7,000 with 1,000.
    EXPECT_EQ(value(*w->xNVSw5(4)), 7000);
    EXPECT_EQ(changes.handled(QStringLiteral("xNVSw54")), 1);
    EXPECT_EQ(changes.handled(QStringLiteral("xNVSw52")), 0) << "the body price's run changed nothing";
    w->xNVSwT2(2)->setValue(1000);  // a row: the subtotal rebuilt from every row
    EXPECT_EQ(value(*w->xNVSw5(4)), 1000);
    w->xNVSwZ3(13)->setValue(11000);
    EXPECT_EQ(value(*w->xNVSw5(7)), 11000);

    // Recycling breakdown: 130 + 1,000 + 1,500 + 2,000 + 0 + 380.
    const double before = value(*w->xNVSw5(8));
    // The six parts add up to 5,010, which lands in the statutory row xNVSwA3(10) and from there
    // raises the statutory subtotal by the same amount.
    const double parts[] = {130, 1000, 1500, 2000, 0, 380};
    for (int i = 0; i < 6; ++i) {
        w->xNVSwA3r(i)->setValue(parts[i]);
    }
    EXPECT_EQ(value(*w->xNVSwA3(10)), 5010);
    EXPECT_EQ(value(*w->xNVSw5(8)), before + 5010);

    // The used-vehicle detail and the lower limit of the vehicle's kind.
    gclsCCOLSL->SetValue(u"TSelfInfo-KSLowKin", 500000);
    // The two limits differ on purpose, so that the cases below show which one each vehicle kind
    // is held against.
    gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 400000);
    // The rates go in first and the price last, so the price sets off the full calculation.
    // 1,234,567 × 0.9 = 1,111,110, cut to 1,111,000; × 0.681 = 756,591, cut to 756,000; no
    // deduction; × 3% = 22,680, cut to 22,600. Values drop to whole thousands and the tax to whole
    // hundreds.
    w->xNVSwA3(18)->setValue(3);
    w->xNVSwA3(14)->setValue(0.681);
    w->xNVSwA3(12)->setValue(1234567);
    EXPECT_EQ(value(*w->xNVSwA3(13)), 1111000);
    EXPECT_EQ(value(*w->xNVSwA3(15)), 756000);
    EXPECT_EQ(value(*w->xNVSwA3(17)), 756000);
    EXPECT_EQ(value(*w->xNVSwA3(19)), 22600);
    struct Limit {
        int kind;
        double residualRate;  // of 1,111,000
        bool below;
        const char* message;
    };
    // Kind 2 passes at 411,000, which would fail the 500,000 limit of kind 1. The last row repeats
    // a failing case because the checks after the loop need the warning to be showing when the
    // rate is emptied.
    const Limit limits[] = {
        {1, 0.27, true, "軽自動車の取得税下限を超えました！"},  // 299,000 < 500,000
        {1, 0.46, false, ""},                                   // 511,000
        {2, 0.27, true, "自動車の取得税下限を超えました！"},    // 299,000 < 400,000
        {2, 0.37, false, ""},                                   // 411,000
        {2, 0.27, true, "自動車の取得税下限を超えました！"},
    };
    for (const Limit& l : limits) {
        // The kind is written before the rate, since it is the rate's change that tests the limit.
        // Each rate differs from the one before it, so the field changes on every pass.
        gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", l.kind);
        w->xNVSwA3(14)->setValue(l.residualRate);
        EXPECT_EQ(w->xLShutokuInfo()->Caption(), QString::fromUtf8(l.message))
            << l.kind << " " << l.residualRate;
        EXPECT_EQ(w->xVSCmd3(3)->Enabled(), !l.below);
        EXPECT_EQ(w->xNVSwA3(15)->ForeColor(), l.below ? 255u : 0u);
        if (l.below) {
            EXPECT_EQ(value(*w->xNVSwA3(19)), 0);
        }
    }
    w->xNVSwA3(14)->setValue(0);
    // A residual value of 0 is not treated as one below the limit or above it: the warning and the
    // closed button stay as the last case left them.
    EXPECT_EQ(value(*w->xNVSwA3(15)), 0);
    EXPECT_FALSE(w->xLShutokuInfo()->Caption().isEmpty()) << "no residual value keeps the state";
    EXPECT_FALSE(w->xVSCmd3(3)->Enabled());
    w->xNVSwA3(14)->setValue(0.9);
    // A deduction above the residual value leaves nothing to tax.
    w->xNVSwA3(16)->setValue(1200000);  // the residual value is 999,000
    // The taxable value stops at 0 and does not go negative when 1,200,000 is taken from 999,000.
    EXPECT_EQ(value(*w->xNVSwA3(17)), 0);
    EXPECT_EQ(value(*w->xNVSwA3(19)), 0);
    // The taxable value can also be typed directly, over the 0 just worked out: 1,111,000 × 3% =
    // 33,330, cut to 33,300.
    w->xNVSwA3(17)->setValue(1111000);
    EXPECT_EQ(value(*w->xNVSwA3(19)), 33300);

    // The new-vehicle detail.
    w->xNVSwA3n(0)->setValue(2000000);
    // 2,000,000 × 0.9 = 1,800,000 goes to field 3, and 3% of that, 54,000, to field 2.
    w->xNVSwA3n(1)->setValue(3);
    EXPECT_EQ(value(*w->xNVSwA3n(3)), 1800000);
    EXPECT_EQ(value(*w->xNVSwA3n(2)), 54000);
}

// Focus on an item name opens the list, and a key in the list copies the chosen name and price
// into the row that had the focus.
TEST_F(Entry, AnItemListPutsTheChosenItemIntoTheRowThatOpenedIt) {
    gv::ui::Grid& list = *w->vsNavi(0);
    // Row 0 is left blank and the items start at row 1. Prices are the row number × 11,000, so row
    // 3 is recognised by 33,000.
    list.setRows(4);
    list.setCols(2);
    const char* names[] = {"", "フロアマット", "ETC", "ナビ"};
    for (int r = 1; r < 4; ++r) {
        list.setText(r, 0, QString::fromUtf8(names[r]));
        list.setText(r, 1, QString::number(r * 11000));
    }
    w->xOption1(2)->setValue(true);
    for (int key : {13, 40}) {  // Enter, and an arrow key
        // The list opens on focus alone, and the button next to it is closed while the list is
        // open. Choosing hides the list, moves on to the amount of the same row, and leaves that
        // row's number in the button's tag.
        w->xFVSwF2(7)->SetFocus();
        EXPECT_TRUE(list.Visible());
        EXPECT_FALSE(w->xVSCmdF2(1)->Enabled());
        list.setRow(3);
        gv::ui::Event e;
        e.kind = gv::ui::Ev::KeyDown;
        e.keyCode = key;
        list.raise(e);
        EXPECT_EQ(w->xFVSwF2(7)->Text(), QStringLiteral("ナビ"));
        EXPECT_EQ(value(*w->xNVSwF2(7)), 33000);
        EXPECT_FALSE(list.Visible());
        EXPECT_EQ(w->ActiveControl(), w->xNVSwF2(7));
        EXPECT_EQ(w->xVSCmdF2(1)->Tag(), QStringLiteral("7"));
        EXPECT_TRUE(w->xVSCmdF2(1)->Enabled());
    }
}

// A general rate left after a change is carried into the record and the trade-in rate under both
// settings, but into the six item rates only when items are taxed separately; with tax included
// those are 0.
TEST_F(Entry, TheGeneralRateFollowsIntoTheItemsAndTheTradeInPrice) {
    blank();
    struct Case {
        int option;
        double rate;
        double itemRate;
    };
    for (const Case c : {Case{1, 8, 8}, Case{0, 8, 0}}) {
        w->xOpTax(c.option)->setValue(true);
        w->xNTax(7)->setVisible(true);
        w->xNTax(0)->SetFocus();
        w->xNTax(0)->setValue(c.rate);
        w->xNTax_LostFocus(0);
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-ZeiPer")), c.rate);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(value(*w->xNTax(i)), c.itemRate) << c.option << " " << i;
        }
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-AgencyRT")), c.itemRate);
        EXPECT_EQ(value(*w->xNTax(7)), c.rate);
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-InVehiTaxRT")), c.rate);
        // Value and tag both go back to 10, so the 8 of the next pass is again a change from the
        // rate before it.
        w->xNTax(0)->setValue(10);
        w->xNTax(0)->setTag(QStringLiteral("10"));
    }
    // The trade-in price carries its contained tax.
    w->xNTax(7)->setValue(10);
    w->xNVSw5(13)->setValue(550000);
    // The contained tax of the trade-in price: 550,000 × 10/110 = 50,000.
    EXPECT_EQ(value(*w->xNVSw5(24)), 50000);
}

// Two fields share one place on screen: xNVS(0) with tax and xNVS(1) without. The button switches
// between them, and its caption tells which one is shown.
TEST_F(Entry, TheBodyPriceWithAndWithoutTax) {
    blank();
    w->xOption1(1)->setValue(true);
    w->xNVS(0)->setValue(1100000);
    EXPECT_EQ(value(*w->xNVS(1)), 1000000);
    EXPECT_EQ(w->xVSCmd(16)->Caption(), QStringLiteral("内"));
    w->xVSCmd(16)->clickByPerson();
    EXPECT_EQ(w->xVSCmd(16)->Caption(), QStringLiteral("外"));
    EXPECT_TRUE(w->xNVS(1)->Visible());
    EXPECT_FALSE(w->xNVS(0)->Visible());
    EXPECT_EQ(w->ActiveControl(), w->xNVS(1));
    w->xNVS_LostFocus(1);  // left unchanged: nothing switches
    EXPECT_EQ(w->xVSCmd(16)->Caption(), QStringLiteral("外"));
    // The price without tax is taken over on leaving the field, and only when it was changed:
    // 2,000,000 × 1.1 = 2,200,000 goes to the field with tax and to step 5, and the display
    // switches back to it.
    w->xNVS(1)->setValue(2000000);
    w->xNVS_LostFocus(1);
    EXPECT_EQ(value(*w->xNVS(0)), 2200000);
    EXPECT_EQ(value(*w->xNVSw5(0)), 2200000);
    EXPECT_EQ(w->xVSCmd(16)->Caption(), QStringLiteral("内"));
    EXPECT_TRUE(w->xNVS(0)->Visible());
    EXPECT_FALSE(w->xNVS(1)->Visible());
}

// Raises the vehicle library's signals directly, without its dialogs, and checks the texts, the
// codes kept in the tags and the field that gets the focus next. The office and type designation
// fields follow.
TEST_F(Entry, TheVehicleLibrarysAnswersFillTheFields) {
    w->xOption1(1)->setValue(true);
    struct Maker {
        bool chosen;
        gv::Value maker, makerName, index, model, wide;
        QString makerTag, modelTag;
    };
    // The model's tag holds maker and model codes together, as in "12,345"; a maker without a
    // model gives "12,0". The last row is a cancelled choice, so its expected tags are those left
    // by the row before, and the order must be kept.
    const Maker makers[] = {
        {true, 12, QStringLiteral("トヨタ"), 12, 345, QStringLiteral("プリウス"), "12", "12,345"},
        {true, 12, QStringLiteral("トヨタ"), 12, 0, QString(), "12", "12,0"},
        {true, 0, QString(), 0, 0, QString(), "0", "0,0"},
        {false, 7, QStringLiteral("x"), 7, 7, QStringLiteral("x"), "0", "0,0"},
    };
    for (const Maker& m : makers) {
        emit w->soldVehicleLibrary()->MakerSelect(m.chosen, m.maker, m.makerName, m.index, m.model, QString(),
                                                  m.wide);
        EXPECT_EQ(w->xFVSw1(2)->Tag(), m.makerTag);
        EXPECT_EQ(w->xFVSw1(3)->Tag(), m.modelTag);
        if (m.chosen) {
            EXPECT_EQ(w->xFVSw1(3)->Text(), gv::vb::cstr(m.wide));
        }
        // The focus moves to the model field even when the choice was cancelled.
        EXPECT_EQ(w->ActiveControl(), w->xFVSw1(3));
    }
    EXPECT_TRUE(w->xFVSw1(2)->Text().isEmpty());

    // Of the values sent, the field keeps the 3 in its tag and shows the last text; the 1 and the
    // first text do not appear in it.
    emit w->soldVehicleLibrary()->SikyokuKankuSelect(true, 1, 3, QStringLiteral("関東"),
                                                     QStringLiteral("品川"));
    EXPECT_EQ(w->xFVSw1(10)->Tag(), QStringLiteral("3"));
    EXPECT_EQ(w->xFVSw1(10)->Text(), QStringLiteral("品川"));
    EXPECT_EQ(w->ActiveControl(), w->xFVSw1(11));

    // Only digits, backspace, Enter, "%" and "'" reach the office field.
    for (const auto& [key, passes] : QList<std::pair<int, bool>>{
             {'5', true}, {8, true}, {13, true}, {'%', true}, {'\'', true}, {'a', false}, {'-', false}}) {
        // The key is passed by reference, and a handler swallows it by setting it to 0, so a fresh
        // copy is needed for each call.
        int k = key;
        w->xFVSw1_KeyPress(10, k);
        EXPECT_EQ(k != 0, passes) << key;
        k = key;
        w->xFVSw1_KeyPress(9, k);
        EXPECT_NE(k, 0) << "other fields take every key";
    }
    w->xFVSw1(10)->setText(QStringLiteral("99999"));
    w->xFVSw1_LostFocus(10);
    EXPECT_TRUE(w->xFVSw1(10)->Text().isEmpty()) << "an unknown office";
    EXPECT_EQ(w->xFVSw1(10)->Tag(), QStringLiteral("0"));

    // The type designation typed: exhaust gas and hybrid always follow, use and weight fill 0.
    gclsQCCOLSVH->SetValue(u"TVehi-Youto", 2);
    gclsQCCOLSVH->SetValue(u"TVehi-SouJuryo1", 0);
    // Exhaust gas and hybrid start at values other than 0 so that being overwritten with 0 can be
    // seen. The use starts at 2 and must still be 2 at the end, because a value already there is
    // not replaced.
    gclsQCCOLSVH->SetValue(u"TVehi-ExGas", 99);
    gclsQCCOLSVH->SetValue(u"TVehi-Hybrid", 9);
    w->xFVSw1(6)->SetFocus();
    w->xFVSw1(6)->setText(QStringLiteral("abc"));  // no designation: every rule gives 0
    w->xFVSw1(7)->SetFocus();                      // the frame number; the designation applies
    w->xFVSw1(6)->setTag(QStringLiteral("x"));
    w->xFVSw1_LostFocus(7);
    EXPECT_EQ(w->xFVSw1(6)->Text(), QStringLiteral("ABC")) << "upper case when left";
    EXPECT_EQ(gv::vb::cstr(gclsQCCOLSVH->GetValue(u"TVehi-Katasiki")), QStringLiteral("ABC"));
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-ExGas")), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-Hybrid")), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-Youto")), 2);
}

// Sends each possible answer of the vehicle library and checks whether the costs are recalculated
// and whether a new vehicle gets three inspection years.
TEST_F(Entry, ATypeDesignationAnswerDerivesTheVehicleAndRecalculates) {
    w->xOption1(1)->setValue(true);
    struct Case {
        std::int32_t status;
        int carState;
        bool appraisal;
        bool recalculated;
        bool threeYears;
    };
    // Statuses 1 and 2 recalculate, and 0 does nothing. Three years need a new vehicle as well,
    // which is why status 2 with state 2 leaves them at 2. The -2 answer belongs to an appraisal,
    // and recalculates only if the second vehicle record exists and has an order number.
    const Case cases[] = {
        {1, 1, false, true, true},
        {2, 2, false, true, false},
        {0, 1, false, false, false},
        {-2, 1, true, gclsCCOLSVH2 != nullptr && gclsCCOLSVH2->Exists(u"TVSE-OrderNo"), false},
        {0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        selectCode(*w->xCVS(1), c.carState);
        // The years are written after the state is chosen, because choosing "new" sets them to 3
        // by itself and would hide what the answer does.
        gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
        w->xNZSpan(1)->setValue(2);
        w->xCmdBtn(8)->setTag(c.appraisal ? QStringLiteral("GO") : QString());
        w->xNVSwA3(4)->setValue(123);  // shown again from the record when recalculated
        gclsQCCOLEOL->SetValue(u"TVSE-HikaVL1", 0);
        emit w->soldVehicleLibrary()->SettingRuikataData(c.status);
        EXPECT_EQ(value(*w->xNVSwA3(4)) == 0, c.recalculated) << c.status;
        EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-YukoNen")) == 3, c.threeYears) << c.status;
        EXPECT_EQ(value(*w->xNZSpan(1)) == 3, c.threeYears) << c.status;
        // The mark for an appraisal is used up by any answer, also by those that change nothing
        // else.
        EXPECT_TRUE(w->xCmdBtn(8)->Tag().isEmpty());
    }

    // The model picker's answer: derived and recalculated, without the three years.
    for (const auto& [status, recalculated] : QList<std::pair<int, bool>>{{1, true}, {2, true}, {0, false}}) {
        selectCode(*w->xCVS(1), 1);
        // Reset after the choice of state for the same reason as above; the model picker must then
        // leave the 2 alone.
        gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
        w->xNVSwA3(4)->setValue(123);
        gclsQCCOLEOL->SetValue(u"TVSE-HikaVL1", 0);
        emit w->soldVehicleLibrary()->SettingShashuData(status);
        EXPECT_EQ(value(*w->xNVSwA3(4)) == 0, recalculated) << status;
        EXPECT_NE(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-YukoNen")), 3) << status;
    }

    // Leaving the class numbers: the same numbers again, or one empty, look nothing up.
    w->xFVSw1(0)->setText(QStringLiteral("12345"));
    w->xFVSw1(1)->setText(QStringLiteral("6"));
    // The owner class 0 and the model year 20 serve as markers: a lookup would change both, so
    // finding them untouched shows that none was started.
    gclsQCCOLSVH->SetValue(u"TVehi-JikaKubun", 0);
    w->xNDate(6)->setValue(20);
    for (const auto& [tag, second] : QList<std::pair<QString, QString>>{{"6", "6"}, {"5", ""}}) {
        w->xFVSw1(1)->setTag(tag);
        w->xFVSw1(1)->setText(second);
        w->xFVSw1_LostFocus(1);
        EXPECT_EQ(value(*w->xNDate(6)), 20);
        EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-JikaKubun")), 0);
    }
    // Now both numbers are filled and the second differs from its tag, so leaving the field starts
    // the lookup.
    w->xFVSw1(1)->setTag(QStringLiteral("5"));
    w->xFVSw1(1)->setText(QStringLiteral("6"));
    w->xFVSw1_LostFocus(1);
    EXPECT_EQ(value(*w->xNDate(6)), 0) << "the model year cleared for the vehicle to be found";
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-ShodoNen")), 0);
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-JikaKubun")), 1);
}

TEST_F(Entry, ListsTakeTypedCodesAndNewOrUsedSetsTheInspectionYears) {
    // Era lists: digits only; a typed code selects its era, an unknown one the newest.
    gv::ui::Combo& era = *w->xCDgg(1);
    // The list is rebuilt with known codes, the newest first, so that code 4 stands at index 1 and
    // the fallback for an unknown code is index 0.
    era.Clear();
    for (int code : {5, 4, 3}) {
        era.AddItem(QString::number(code), code);
    }
    for (const auto& [typed, index] : QList<std::pair<QString, int>>{{"4", 1}, {"9", 0}}) {
        // The selection is cleared first; otherwise one left from the pass before could pass for
        // the result.
        era.setListIndex(-1);
        era.setText(typed);
        w->xCDgg_LostFocus(1);
        EXPECT_EQ(era.ListIndex(), index) << typed.toStdString();
    }
    int key = 'a';
    w->xCDgg_KeyPress(1, key);
    EXPECT_EQ(key, 0);

    // The sales person by code.
    gv::ui::Combo& person = *w->xCVS(0);
    ASSERT_GT(person.ListCount(), 1);
    // The code is taken from the list itself, so the test does not depend on which sales people
    // the fixture holds.
    const int second = person.ItemData(1);
    person.setText(QString::number(second));
    w->xCVS_LostFocus(0);
    EXPECT_EQ(person.ListIndex(), 1);
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-Tanto")), second);
    EXPECT_FALSE(gv::vb::cstr(gclsQCCOLEO->GetValue(u"TVSE-TName")).isEmpty());
    person.setText(QStringLiteral("98765"));
    w->xCVS_LostFocus(0);
    EXPECT_EQ(person.ListIndex(), 0) << "an unknown code takes the first";

    // New or used.
    gv::ui::Combo& state = *w->xCVS(1);
    for (int i = 0; i < state.ListCount(); ++i) {
        const int code = state.ItemData(i);
        // Deselecting comes first so that choosing entry i is always a change. The markers are
        // written after it, so whatever deselecting does cannot disturb them.
        state.setListIndex(-1);
        gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
        w->xNZSpan(1)->setValue(2);
        w->xNDate(6)->setValue(20);
        w->xVSCmd3(1)->setEnabled(false);
        state.setListIndex(i);
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-CarState")), code);
        EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-YukoNen")), code == 1 ? 3 : 2) << code;
        EXPECT_EQ(value(*w->xNZSpan(1)), code == 1 ? 3 : 2) << code;
        // Codes 1 to 3 clear the model year and open the button; any other code leaves the 20 and
        // the closed button as they were. Only code 1 sets three years.
        const bool known = code >= 1 && code <= 3;
        EXPECT_EQ(value(*w->xNDate(6)), known ? 0 : 20) << code;
        EXPECT_EQ(w->xVSCmd3(1)->Enabled(), known) << code;
    }
}

TEST_F(Entry, DatesKeepTheirLimitsAndTheEstimateDateDecidesTheReductions) {
    // Limits: a month lets the day take any day's digits; the 31st is kept under February, to be
    // refused at the confirm, never cut.
    showDate(1, QDate(2016, 1, 31));
    w->xNDate(4)->setValue(2);
    EXPECT_EQ(w->xNDate(5)->MaxValue(), 31);
    EXPECT_EQ(value(*w->xNDate(5)), 31);
    w->xNDate(4)->setValue(12);
    EXPECT_EQ(w->xNDate(5)->MaxValue(), 31);
    // With month and era year both emptied, the limits of month and day fall to 0, so neither can
    // be typed without a year.
    w->xNDate(4)->setValue(0);
    w->xNDate(3)->setValue(0);
    EXPECT_EQ(w->xNDate(4)->MaxValue(), 0);
    EXPECT_EQ(w->xNDate(5)->MaxValue(), 0);

    struct Case {
        QDate date;
        bool reductions;
    };
    // The two edges of the period and the day just outside each: 1 April 2015 and 31 March 2019
    // still count as inside.
    const Case cases[] = {{QDate(2015, 4, 1), true},
                          {QDate(2019, 3, 31), true},
                          {QDate(2015, 3, 31), false},
                          {QDate(2019, 4, 1), false}};
    for (const Case& c : cases) {
        // Starts with the frame shown and reduction 2 chosen, so a date outside the period has
        // something to undo: both frames are hidden and the choice falls back to option 0.
        w->Frame13()->setVisible(true);
        w->xOpKeigen(2)->setValue(true);
        showDate(0, c.date);
        // An emptied tag differs from what the field shows, so leaving it counts as a change and
        // the date is stored.
        w->xNDate(2)->setTag(QString());
        w->xNDate_LostFocus(2);
        EXPECT_EQ(gv::vb::cdate(gclsQCCOLEO->GetValue(u"TVSE-SakuDT")).date(), c.date);
        EXPECT_EQ(w->Frame11()->Visible(), c.reductions) << c.date.toString().toStdString();
        EXPECT_EQ(w->Frame13()->Visible(), c.reductions);
        EXPECT_EQ(w->xOpKeigen(0)->Value(), !c.reductions);
    }

    // The inspection expiry cleared.
    showDate(3, QDate(2027, 6, 30));
    w->xNDate(11)->setTag(QString());
    w->xNDate_LostFocus(11);
    EXPECT_NE(numberOf(gclsQCCOLEO->GetValue(u"TVSE-ShakenDT")), 0);
    // Emptying the era year is enough to clear the stored expiry; month and day are not emptied by
    // the test.
    w->xNDate(9)->setValue(0);
    w->xNDate_LostFocus(9);
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-ShakenDT")), 0);

    // The trade-in's first registration, unchanged values too.
    showDate(5, QDate(2018, 7, 1));
    for (int pass = 0; pass < 2; ++pass) {
        // The record is emptied before each pass while the fields stay the same. The second pass
        // shows that this date is stored on leaving even when nothing was typed.
        gclsQCCOLSVHI->SetValue(u"TVehi-ShodoNen", 0);
        w->xNDate_LostFocus(16);
        EXPECT_EQ(numberOf(gclsQCCOLSVHI->GetValue(u"TVehi-ShodoNen")), 2018);
        EXPECT_EQ(numberOf(gclsQCCOLSVHI->GetValue(u"TVehi-ShodoTuki")), 7);
    }
}

// A reduction is either an amount taken off the value (50,000 here, the rate staying at 3) or a
// lower rate. New vehicle rates are shares of the 3% in the record: 80% off leaves 0.6, 75% off
// leaves 0.75, and 25% off leaves 2.25. The captions are built from the same rate.
TEST_F(Entry, ReductionOptionsSetTheDeductionAndTheRate) {
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsQCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    w->xOpKeigen(5)->setValue(true);
    EXPECT_EQ(value(*w->xNVSwA3(16)), 50000);
    EXPECT_EQ(value(*w->xNVSwA3(18)), 3);
    const struct {
        int option;
        double rate;
    } options[] = {{1, 0}, {2, 0.6}, {6, 0.75}, {0, 3}};
    for (const auto& o : options) {
        w->xOpKeigenNew(o.option)->setValue(true);
        EXPECT_NEAR(value(*w->xNVSwA3n(1)), o.rate, 1e-9) << o.option;
    }
    EXPECT_EQ(w->xOpKeigenNew(2)->Caption(), QStringLiteral("80％軽減（税率0.6％）"));
    EXPECT_EQ(w->xOpKeigenNew(8)->Caption(), QStringLiteral("25％軽減（税率2.25％）"));
}

TEST_F(Entry, TheCostClassRecalculatesAndTheClassAAChangesTheBodyPriceEntry) {
    blank();
    w->xOption1(0)->setValue(true);
    gv::ui::Combo& cls = *w->xCVS(7);
    int aa = -1;
    int other = -1;
    for (int i = 0; i < cls.ListCount(); ++i) {
        (cls.List(i).trimmed() == u"AA" ? aa : other) = i;
    }
    ASSERT_GE(aa, 0);
    ASSERT_GE(other, 0);
    // Starts on another class so that the first step is a real change to AA.
    cls.setListIndex(other);
    struct Step {
        int choose;
        const char* toggle;  // the switch's caption after the choice
    };
    // Choosing AA flips the body price entry between with and without tax, it does not set a fixed
    // one: the first AA gives 外, leaving AA keeps it, and the second AA flips it back to 内.
    const Step steps[] = {{aa, "外"}, {other, "外"}, {aa, "内"}};
    for (const Step& s : steps) {
        cls.SetFocus();
        w->xCVS_GotFocus(7);
        // Both values are markers. The 99 must be replaced by the chosen class's own number, and
        // the 5,000 must be gone once AA is chosen.
        gclsQCCOLEO->SetValue(u"TVSE-SKNo", 99);
        w->xNVSwA3(1)->setValue(5000);
        cls.setListIndex(s.choose);
        EXPECT_EQ(w->xVSCmd(16)->Caption(), QString::fromUtf8(s.toggle)) << s.choose;
        EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-SKNo")), cls.ItemData(s.choose)) << "its price row";
        if (s.choose == aa) {
            EXPECT_EQ(value(*w->xNVSwA3(1)), 0) << "no weight tax for the class AA";
            EXPECT_EQ(value(*w->xNVSwA3(2)), 0);
        }
        EXPECT_EQ(value(*w->xNVSw5(8)), value(*w->xNVSwA3(11))) << "the subtotal taken over";
        EXPECT_EQ(value(*w->xNVSw5(7)), value(*w->xNVSwZ3(14)));
    }
}

TEST_F(Entry, TheResidualClassListsItsElapsedYears) {
    ASSERT_NE(gvsTVSShutokuZanka, nullptr);
    gv::RowTable& grid = *gvsTVSShutokuZanka;
    // Column names carry the elapsed time in tenths of a year, padded to three digits: 5 gives
    // TVS-Aft005 for half a year, and 120 gives TVS-Aft120 for twelve.
    const auto column = [&grid](int tenths) {
        return grid.ColIndex(QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QChar(u'0')));
    };
    // Compares codes as numbers, reading an empty one as 0, and starts at row 1. It answers -1
    // when the code is not in the table, which the assertions below rule out before a row is
    // written to.
    const auto rowOf = [&grid](int code) {
        for (int r = 1; r < grid.Rows(); ++r) {
            if (gv::vb::cdbl(gv::vb::nz(grid.data(r, grid.ColIndex(QStringLiteral("TVS-Code"))), 0)) ==
                code) {
                return r;
            }
        }
        return -1;
    };
    ASSERT_GT(rowOf(7), 0);
    ASSERT_GT(rowOf(8), 0);
    // Class 7 gets a rate in all 24 half-year columns, so its list runs to 12 years. Class 8 gets
    // 0 in its first column, and its list stays empty.
    for (int t = 5; t <= 120; t += 5) {
        grid.setData(rowOf(7), column(t), 0.9);
    }
    grid.setData(rowOf(8), column(5), 0);
    struct Case {
        int code;
        int items;
        const char* last;
    };
    for (const Case c : {Case{1, 12, "6年"}, Case{7, 24, "12年"}, Case{8, 0, ""}}) {
        selectCode(*w->xCVS(13), c.code);
        gv::ui::Combo& years = *w->xCVS(14);
        ASSERT_EQ(years.ListCount(), c.items) << c.code;
        if (c.items > 0) {
            EXPECT_EQ(years.List(0), QStringLiteral("0.5年"));
            EXPECT_EQ(years.List(c.items - 1), QString::fromUtf8(c.last));
        }
    }
    selectCode(*w->xCVS(13), 1);
    // Choosing a class also selects its last entry, 6 years for class 1. Picking 1 year instead
    // puts that column's rate, 0.681, into the detail.
    EXPECT_EQ(w->xFVSw3(2)->Text(), QStringLiteral("6年"));
    w->xCVS(14)->setListIndex(1);  // 1 year
    EXPECT_DOUBLE_EQ(value(*w->xNVSwA3(14)), 0.681);
}

TEST_F(Entry, AFirstRegistrationGivesTheResidualRateAndTheUsedVehiclesDetail) {
    // Leaves the year of the first registration as if it had just been typed: the emptied tag
    // makes the handler see a change.
    const auto leaveYear = [this] {
        w->xNDate(6)->setTag(QString());
        w->xNDate_LostFocus(6);
    };
    ASSERT_NE(gclsCSTax, nullptr);
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 2);  // a private passenger car: residual class 1
    gclsQCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-Youto", 1);
    gclsQCCOLSVH->SetValue(u"TVehi-NewBodyPrice", 4000000);
    showDate(0, QDate(2024, 5, 20));
    showDate(2, QDate(2020, 4, 1));

    // A new vehicle: the whole value is taxed.
    selectCode(*w->xCVS(1), 1);
    leaveYear();
    // The residual rate 1 is stored in the record and shown in the detail, where it multiplies the
    // value.
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-SZeiZanPer")), 1);
    EXPECT_EQ(value(*w->xNVSwA3(14)), 1);
    EXPECT_TRUE(w->xVSCmd3(1)->Enabled());

    // A used one of 令和2 on 2024/05/20 (4.5 years).
    selectCode(*w->xCVS(1), 2);
    // Entered again because choosing the vehicle's state clears the year of the first
    // registration.
    showDate(2, QDate(2020, 4, 1));
    leaveYear();
    EXPECT_EQ(w->xFVSw3(0)->Text(), QStringLiteral("令和2年"));
    EXPECT_EQ(w->xFVSw3(1)->Text(), QStringLiteral("令和6年5月"));
    // The expected figures come from the same calculator the wizard uses, asked with the same date
    // and price. It returns the tax and fills status, rate, category and years by reference; the
    // category is the index of the reduction option that must be selected.
    std::int32_t status = 0;
    float rate = 0;
    std::int32_t category = 0;
    QString years;
    const double tax =
        gclsCSTax
            ->GetShutokuzei(gv::OaDate::fromDate(QDate(2024, 5, 20)), 4000000, status, rate, category, years)
            .toDouble();
    ASSERT_EQ(status, 0) << "the calculator answered";
    EXPECT_EQ(value(*w->xNVSwA3(3)), tax);
    EXPECT_EQ(value(*w->xNVSwA3(12)), 4000000);
    EXPECT_EQ(value(*w->xNVSwA3(18)), numberOf(gclsQCCOLEO->GetValue(u"TVSE-JSZeiPer")));
    EXPECT_GE(w->xCVS(13)->ListIndex(), 0) << "the vehicle's residual class";
    // A rate of 0 has no entry among the elapsed years to compare with. The tolerance allows for
    // the calculator's rate being a float.
    if (rate != 0) {
        EXPECT_NEAR(value(*w->xNVSwA3(14)), rate, 0.0005) << "the elapsed years chosen";
    }
    EXPECT_TRUE(w->xOpKeigen(category)->Value());
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-ShodoNen")), 2020);
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-ShodoTuki")), 4);

    // The month field never runs the detail.
    w->xFVSw3(0)->setText(QString());
    w->xNDate(7)->setValue(6);
    // The text emptied just above is the marker: a run of the detail would fill it again. The
    // month itself still reaches the record.
    w->xNDate(7)->setTag(QString());
    w->xNDate_LostFocus(7);
    EXPECT_TRUE(w->xFVSw3(0)->Text().isEmpty());
    EXPECT_EQ(numberOf(gclsQCCOLSVH->GetValue(u"TVehi-ShodoTuki")), 6);

    // Without the calculator the residual rate comes from the grid and the detail stays.
    gclsQCCOLSVH->SetValue(u"TVehi-Shubetu", 1);
    // The calculator is a global that outlives this test, so it is put back right after the one
    // call that must do without it, before anything is checked.
    CSTax* calculator = gclsCSTax;
    gclsCSTax = nullptr;
    leaveYear();
    gclsCSTax = calculator;
    // June 2020 is expected because the month was changed to 6 above.
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-SZeiZanPer")),
              GetResidualRate(1, QDate(2020, 6, 1)).toDouble());
    EXPECT_TRUE(w->xFVSw3(0)->Text().isEmpty());
}
}  // namespace
}  // namespace garavio::estimate
