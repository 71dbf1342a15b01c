/*
 * Checks how edits of rates, discounts and the fraction discount run through the totals dialog.
 * open() replaces the sample voucher's amounts with two known class rows and builds the dialog on
 * them; enter() then types into a box and moves the focus away, and it is this leaving that starts
 * the recalculation. A changed row passes into total row 21, the gross profit and the billing
 * panel, while a fraction typed into the billing panel goes back into the rows as discounts.
 */
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/tests/totals_fixture.h"

namespace garavio::voucher {
namespace {

using testing::TotalsTest;

// One class row of 10,000 and nothing else; tax 10 % rounded half away from zero.
class TotalsSummary : public TotalsTest {
  protected:
    // Row 1 gets lineTotal and a cost of 4,000, row 2 gets 5,000, and the other rows are 0. By
    // default that is a subtotal of 15,000 with 1,500 tax. A negative lineTotal together with type
    // 9 makes a reversal.
    FQV2XD122_1& open(double lineTotal = 10000, int type = 3) {
        openVoucher(101);
        // The sample voucher's own amounts are cleared from all 20 rows first, otherwise they
        // would add to the expected sums.
        for (int i = 1; i <= 20; ++i) {
            for (QStringView column :
                 {u"TDenSum-Mae", u"TDenSum-Per", u"TDenSum-Nebiki", u"TDenSum-Ato", u"TDenSum-Genka"}) {
                gcolDenSum->SetValue(numbered(column, i), 0);
            }
        }
        gcolDenSum->SetValue(u"TDenSum-Mae1", lineTotal);
        gcolDenSum->SetValue(u"TDenSum-Ato1", lineTotal);
        gcolDenSum->SetValue(u"TDenSum-Mae2", 5000);
        gcolDenSum->SetValue(u"TDenSum-Ato2", 5000);
        gcolDenSum->SetValue(u"TDenSum-Genka1", 4000);
        gcolDenBase->SetValue(u"TDenBase-Type", type);
        gcolDenBase->SetValue(u"TDenBase-UriKei", lineTotal + 5000);
        gcolDenBase->SetValue(u"TDenBase-UriZeiritu", 10);
        // The stored tax is kept at a tenth of the stored subtotal, so the panel is already
        // consistent before the first edit.
        gcolDenBase->SetValue(u"TDenBase-UriZeiGaku", (lineTotal + 5000) / 10);
        for (QStringView column :
             {u"TDenBase-HikaZeiKei", u"TDenBase-KaZeiKei", u"TDenBase-HiyoZeiGaku", u"TDenBase-Azukari"}) {
            gcolDenBase->SetValue(column, 0);
        }
        gcolDenBase->SetValue(u"TDenBase-SyoHasu", 1);
        gcolUser->SetValue(u"TUser-NebikiHasu", 1);
        gcolUser->SetValue(u"TUser-SyoTen", 1);
        return openDialogOnRecords();
    }
    double value(gv::ui::Num* box) { return gv::vb::cdbl(box->Value()); }
    // The person types a value into a box and leaves it.
    void enter(gv::ui::Num* box, double typed) {
        // The focus comes before the value, so that the box notices a change between entering and
        // leaving; a box left unchanged recomputes nothing.
        box->SetFocus();
        box->setValue(typed);
        leave();
    }
};

// 12.5 % of 10,000 is 1,250. Codes 1 and 11 keep that amount, and code 21 makes it 1,300, a
// multiple of a hundred.
TEST_F(TotalsSummary, ARateDiscountsItsRowByTheCustomersRounding) {
    struct Case {
        int code;
        double discount;
    };
    // A rounding never set (0) or no rounding code (4) is whole yen cut off.
    for (const Case& c : {Case{1, 1250}, Case{11, 1250}, Case{21, 1300}, Case{0, 1250}, Case{4, 1250}}) {
        SCOPED_TRACE(c.code);
        FQV2XD122_1& d = open();
        // The code is changed after the dialog has loaded and still takes effect, so the
        // customer's rounding is read at the time of the edit.
        gcolUser->SetValue(u"TUser-NebikiHasu", c.code);
        enter(d.xNPer(1), 12.5);
        EXPECT_EQ(value(d.xNNeb(1)), c.discount);
        EXPECT_EQ(value(d.xNUri(1)), 10000 - c.discount);
        EXPECT_EQ(value(d.xNUri(21)), 15000 - c.discount);
        EXPECT_EQ(value(d.xNNeb(21)), c.discount);
        EXPECT_EQ(value(d.xNAra(0)), 15000 - c.discount - 4000);
        // The billing panel follows with its tax and totals.
        EXPECT_EQ(value(d.xNSeikyu(0)), 15000 - c.discount);
        // The subtotals of 13,750 and 13,700 give whole tax amounts, 1,375 and 1,370, so the tax
        // rounding cannot blur the result of the discount rounding.
        EXPECT_EQ(value(d.xNSeikyu(2)), (15000 - c.discount) / 10);
        EXPECT_DOUBLE_EQ(value(d.xNSeikyu(11)), (15000 - c.discount) * 11 / 10);
        d.unload(0);
        fixture.env.answer(gv::ui::Answer::Yes);
        form->unload();
    }
}

// Focus in one box colours all five boxes of its row, and leaving turns them white again.
TEST_F(TotalsSummary, TheRowIsMarkedWhileOneOfItsBoxesHasTheFocus) {
    FQV2XD122_1& d = open();
    d.xNNeb(2)->SetFocus();
    for (gv::ui::Num* box : {d.xNSum(2), d.xNPer(2), d.xNNeb(2), d.xNUri(2), d.xNGen(2)}) {
        EXPECT_EQ(box->BackColor(), 0x0080FFFFu);
    }
    EXPECT_EQ(d.xNSum(2)->CaptionBackColor(), 0x0080FFFFu);
    leave();
    for (gv::ui::Num* box : {d.xNSum(2), d.xNPer(2), d.xNNeb(2), d.xNUri(2), d.xNGen(2)}) {
        EXPECT_EQ(box->BackColor(), 0x00FFFFFFu);
    }
}

TEST_F(TotalsSummary, LeavingWithoutAChangeRecomputesNothing) {
    FQV2XD122_1& d = open();
    // 777 is planted where the real subtotal is 15,000. Any recalculation would overwrite it, so
    // its survival proves that none ran.
    d.xNSeikyu(0)->setValue(777.0);
    d.xNPer(1)->SetFocus();
    leave();
    d.xNNeb(1)->SetFocus();
    leave();
    EXPECT_EQ(value(d.xNSeikyu(0)), 777);
}

TEST_F(TotalsSummary, ADiscountAboveTheLineTotalIsRefusedAndTheRateClearedAllTheSame) {
    FQV2XD122_1& d = open();
    enter(d.xNPer(1), 5);
    ASSERT_EQ(value(d.xNNeb(1)), 500);
    // 12,000 exceeds the line total of 10,000, so the discount returns to 500 and the sales stay
    // at 9,500. The rate of 5 is lost nevertheless. Exactly 10,000 is still allowed and brings the
    // sales to 0, which leaves row 2's 5,000 as the subtotal.
    enter(d.xNNeb(1), 12000);
    EXPECT_EQ(value(d.xNNeb(1)), 500);
    EXPECT_EQ(value(d.xNPer(1)), 0);
    EXPECT_EQ(value(d.xNUri(1)), 9500);
    enter(d.xNNeb(1), 10000);
    EXPECT_EQ(value(d.xNUri(1)), 0);
    EXPECT_EQ(value(d.xNSeikyu(0)), 5000);
    // A negative discount is taken.
    enter(d.xNNeb(1), -300);
    EXPECT_EQ(value(d.xNUri(1)), 10300);
}

// With a negative line total the limit is mirrored: -6,000 lies beyond -5,000 and is refused,
// while -5,000 itself is taken and brings the sales to 0.
TEST_F(TotalsSummary, OnAReversalTheDiscountMayNotGoBeyondTheNegativeLineTotal) {
    FQV2XD122_1& d = open(-5000, 9);
    enter(d.xNNeb(1), -6000);
    EXPECT_EQ(value(d.xNNeb(1)), 0);
    enter(d.xNNeb(1), -5000);
    EXPECT_EQ(value(d.xNNeb(1)), -5000);
    EXPECT_EQ(value(d.xNUri(1)), 0);
}

TEST_F(TotalsSummary, TheFractionDiscountComesOffTheTotalWithTaxAndSpreadsOverTheRows) {
    FQV2XD122_1& d = open(5000);  // rows of 5,000 and 5,000: a subtotal of 10,000 and 1,000 tax
    ASSERT_EQ(value(d.xNSeikyu(11)), 11000);
    // 11,000 less 1,000 leaves 10,000 with tax, which splits into 9,091 and 909. The subtotal fell
    // by 909, and that whole amount becomes the discount of row 1. The fraction box is emptied
    // afterwards, since the rows now carry its amount.
    enter(d.xNSeikyu(10), 1000);
    EXPECT_EQ(value(d.xNSeikyu(0)), 9091);
    EXPECT_EQ(value(d.xNSeikyu(2)), 909);
    EXPECT_EQ(value(d.xNSeikyu(3)), 10000);
    EXPECT_EQ(value(d.xNSeikyu(11)), 10000);
    EXPECT_EQ(value(d.xNSeikyu(10)), 0);
    EXPECT_EQ(value(d.xNNeb(1)), 909);
    EXPECT_EQ(value(d.xNUri(1)), 4091);
    EXPECT_EQ(value(d.xNNeb(2)), 0);
    EXPECT_TRUE(d.Enabled());
}

TEST_F(TotalsSummary, AFractionTakingMoreThanARowsSalesGoesOnToTheNextRows) {
    FQV2XD122_1& d = open(300);  // rows of 300 and 5,000
    enter(d.xNPer(1), 10);       // 30 off row 1: its sales 270
    enter(d.xNSeikyu(10), 1100);
    // 1,100 with tax is 1,000 before it: 270 from row 1, the other 730 from row 2.
    EXPECT_EQ(value(d.xNUri(1)), 0);
    // The 30 already given and the 270 taken now make up the full line total of 300. The rate of
    // 10 no longer matches that discount and is cleared.
    EXPECT_EQ(value(d.xNNeb(1)), 300);
    EXPECT_EQ(value(d.xNPer(1)), 0);
    EXPECT_EQ(value(d.xNUri(2)), 5000 - 730);
    EXPECT_EQ(value(d.xNSeikyu(0)), 5270 - 1000);
}

// 3,300,005,500 does not fit into a signed 32-bit integer, so a narrower step anywhere in the
// calculation would show up here as a message or a wrong amount.
TEST_F(TotalsSummary, AFractionOffAnAmountBeyondTwoBillionYenKeepsEveryYen) {
    // Rows of 3,000,000,000 and 5,000: a subtotal of 3,000,005,000 and 300,000,500 tax.
    FQV2XD122_1& d = open(3000000000.0);
    ASSERT_EQ(value(d.xNSeikyu(11)), 3300005500.0);
    enter(d.xNSeikyu(10), 5500);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(value(d.xNSeikyu(0)), 3000000000.0);
    EXPECT_EQ(value(d.xNSeikyu(2)), 300000000.0);
    EXPECT_EQ(value(d.xNSeikyu(11)), 3300000000.0);
    EXPECT_EQ(value(d.xNNeb(1)), 5000);
    EXPECT_EQ(value(d.xNUri(1)), 2999995000.0);
    // Without voucher tax the fraction comes off one to one, past the row too.
    gcolUser->SetValue(u"TUser-SyoTen", 2);
    // Row 1 has 2,999,995,000 of sales left, so 1,000 of the fraction passes on to row 2, and the
    // subtotal falls from 3,000,000,000 to 4,000.
    enter(d.xNSeikyu(10), 2999996000.0);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(value(d.xNUri(1)), 0);
    EXPECT_EQ(value(d.xNNeb(2)), 1000);
    EXPECT_EQ(value(d.xNSeikyu(0)), 4000);
}

// 20,000 is more than the 11,000 due, so no row and no total changes.
TEST_F(TotalsSummary, AFractionTooLargeOnlyClearsTheFractionBox) {
    FQV2XD122_1& d = open(5000);
    enter(d.xNSeikyu(10), 20000);
    EXPECT_EQ(value(d.xNSeikyu(0)), 10000);
    EXPECT_EQ(value(d.xNSeikyu(2)), 1000);
    EXPECT_EQ(value(d.xNSeikyu(11)), 11000);
    EXPECT_EQ(value(d.xNSeikyu(10)), 0);
    EXPECT_EQ(value(d.xNNeb(1)), 0);
}

TEST_F(TotalsSummary, ACustomerWithoutVoucherTaxTakesTheFractionOneToOne) {
    FQV2XD122_1& d = open(5000);
    // Set after loading, so the panel starts with the stored tax of 1,000; the first recalculation
    // brings it to 0.
    gcolUser->SetValue(u"TUser-SyoTen", 2);
    enter(d.xNSeikyu(10), 1000);
    EXPECT_EQ(value(d.xNSeikyu(0)), 9000);
    EXPECT_EQ(value(d.xNSeikyu(2)), 0);
    EXPECT_EQ(value(d.xNNeb(1)), 1000);
    // The rate and cost edits keep the tax at 0 too.
    enter(d.xNPer(2), 10);
    EXPECT_EQ(value(d.xNSeikyu(2)), 0);
    EXPECT_EQ(value(d.xNSeikyu(3)), value(d.xNSeikyu(0)));
}

}  // namespace
}  // namespace garavio::voucher
