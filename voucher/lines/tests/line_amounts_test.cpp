/*
 * Commits typed text in the quantity, unit price and amount cells of a grid line and checks what
 * the pricing rules write into the line's other cells. The PriceCase table runs through
 * LinePricing: settings and five numbers go in, edit commits one entry, and numbersOf reads the
 * five numbers back. LineAmounts reuses that set-up for behaviour the table does not cover, such
 * as mechanic shares, special kinds, pending lines and outsourcing classes. Header boxes preset to
 * -1 reveal whether a commit ran the class summary.
 */
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

struct PriceCase {
    const char* what;
    int kind;
    Numbers before;
    int col;
    QString typed;
    Numbers after;
    int companyRule = 0;     // TSelfInfo-DenMHasu
    int partsCostRatio = 0;  // TSelfInfo-Env1045, thousandths of the unit price
};

// LineAmounts derives from this class for plain TEST_F tests, which have no parameter, so SetUp
// must not call GetParam().
class LinePricing : public EditedLines, public ::testing::WithParamInterface<PriceCase> {
  protected:
    // The company rule is set to 0 and the labour rate to 8,000, so tests that set neither start
    // from the same prices. The work quantity case depends on that rate: 2 × 8,000 = 16,000.
    void SetUp() override {
        EditedLines::SetUp();
        pricingSettings();
        ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-DenMHasu", 0));
        form->xNDen(2)->setValue(8000);
    }
};

TEST_P(LinePricing, CommitPricesTheLine) {
    const PriceCase& c = GetParam();
    // Both settings are written for every case, even when 0, because the table's expected amounts
    // and costs depend on them.
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-DenMHasu", c.companyRule));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-Env1045", c.partsCostRatio));
    putLine(2, c.kind);
    putNumbers(2, c.before);
    fixture.env.clearMessages();
    // Turned on just for the commit, since a refused entry raises a message box that needs an
    // answer.
    fixture.env.answerBoxesByDefault(true);
    edit(2, c.col, c.typed);
    fixture.env.answerBoxesByDefault(false);
    const Numbers after = numbersOf(2);
    // The five numbers sit in adjacent columns starting at colQuantity, in the order of the array;
    // moving one of those columns breaks this loop.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(after[i], c.after[i]) << "column " << colQuantity + i;
    }
    // A refused entry says why, naming the column and what it takes.
    const QStringList shown = fixture.env.messageTexts();
    // The case's name decides the check: one ending in "refused" must raise exactly one message,
    // and any other must raise none. A new case for a refused entry therefore needs that ending.
    if (QString::fromUtf8(c.what).endsWith(QStringLiteral("refused"))) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.front().endsWith(QStringLiteral("までです。入力した値は取り込みませんでした。")))
            << shown.front().toStdString();
    } else {
        EXPECT_EQ(shown, QStringList());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePricing,
    ::testing::Values(
        // Quantity: a work line takes the labour rate and the store's cost rate.
        PriceCase{"work quantity", 1, {E, E, E, E, E}, colQuantity, "2", {"2.00", "8,000", "16000", "2,500", "5000"}},
        PriceCase{"work keeps its cost unit price", 1, {E, "8000", E, "1000", "700"}, colQuantity, "2", {"2.00", "8000", "16000", "1000", "700"}},
        PriceCase{"parts rounds half up", 2, {E, "1001", E, E, E}, colQuantity, "1.5", {"1.50", "1001", "1502", E, E}},
        PriceCase{"parts cut by the company", 2, {E, "1001", E, E, E}, colQuantity, "1.5", {"1.50", "1001", "1501", E, E}, 1},
        PriceCase{"parts cost", 2, {E, "1001", E, "700", E}, colQuantity, "1.5", {"1.50", "1001", "1502", "700", "1050"}},
        // The company's rule cuts the amounts of one kind of line; the other kind keeps the customer's rounding.
        PriceCase{"work rounds half up", 1, {E, "1001", E, "700", E}, colQuantity, "1.5", {"1.50", "1001", "1502", "700", E}},
        PriceCase{"work cut by the company", 1, {E, "1001", E, "700", E}, colQuantity, "1.5", {"1.50", "1001", "1501", "700", E}, 2},
        PriceCase{"work kept under the parts rule", 1, {E, "1001", E, "700", E}, colQuantity, "1.5", {"1.50", "1001", "1502", "700", E}, 1},
        PriceCase{"parts kept under the work rule", 2, {E, "1001", E, E, E}, colQuantity, "1.5", {"1.50", "1001", "1502", E, E}, 2},
        PriceCase{"quantity 1000 refused", 2, {"1", "100", "100", E, E}, colQuantity, "1000", {"1.00", "100", "100", E, E}},
        PriceCase{"quantity 999.99 taken", 2, {"1", "100", "100", E, E}, colQuantity, "999.99", {"999.99", "100", "99999", E, E}},
        PriceCase{"letters put the quantity back", 1, {"1.5", "8000", "12000", "2500", "3750"}, colQuantity, "abc", {"1.50", "8000", "12000", "2500", "3750"}},
        PriceCase{"two points put it back", 2, {"1.5", "100", "150", E, E}, colQuantity, "1.2.3", {"1.50", "100", "150", E, E}},
        PriceCase{"quantity 0 empties amount and cost", 1, {"2", "8000", "16000", "2500", "5000"}, colQuantity, "0", {E, "8000", E, "2500", E}},
        PriceCase{"negative quantity", 2, {"1", "100", "100", E, E}, colQuantity, "-2", {"-2.00", "100", "-200", E, E}},
        // Unit price.
        PriceCase{"unit price below a yen counts as 0", 2, {"1", "500", "500", E, E}, colUnitPrice, "0.4", {"1", E, E, E, E}},
        PriceCase{"unit price 99999999 taken", 2, {"1", "8000", "8000", E, E}, colUnitPrice, "99999999", {"1", "99999999", "99999999", E, E}},
        PriceCase{"unit price 100000000 refused", 2, {"1", "8000", "8000", E, E}, colUnitPrice, "100000000", {"1", "8000.00", "8000", E, E}},
        PriceCase{"letters put the unit price back", 1, {"1", "8,000", "8000", E, E}, colUnitPrice, "x", {"1", "8000", "8000", E, E}},
        PriceCase{"parts cost ratio", 2, {"3", E, E, E, E}, colUnitPrice, "1234", {"3", "1234", "3702", "863", "2589"}, 0, 700},
        PriceCase{"no cost ratio on work", 1, {"3", E, E, E, E}, colUnitPrice, "1234", {"3", "1234", "3702", E, E}, 0, 700},
        PriceCase{"work unit price rounds half up", 1, {"1.5", E, E, E, E}, colUnitPrice, "1001", {"1.5", "1001", "1502", E, E}},
        PriceCase{"work unit price cut by the company", 1, {"1.5", E, E, E, E}, colUnitPrice, "1001", {"1.5", "1001", "1501", E, E}, 2},
        PriceCase{"parts unit price cut by the company", 2, {"1.5", E, E, E, E}, colUnitPrice, "1001", {"1.5", "1001", "1501", E, E}, 1},
        PriceCase{"no quantity, no amount", 2, {E, E, E, E, E}, colUnitPrice, "1234", {E, "1234", E, E, E}},
        // Amount.
        PriceCase{"typed amount drops the unit price", 1, {"2", "8000", "16000", "2500", "5000"}, colAmount, "5000", {"2", E, "5000", "2500", "5000"}},
        PriceCase{"amount 100000000 refused", 2, {E, E, "700", E, E}, colAmount, "100000000", {E, E, "700.00", E, E}}), gv::test::CaseName());
// clang-format on

class LineAmounts : public LinePricing {};

// With no quantity there is nothing to multiply a cost unit price by, so the cost is the
// mechanic's percentage of the amount: 40 percent of 5,000 is 2,000. The unit price and cost unit
// price are emptied.
TEST_F(LineAmounts, AmountOfAWorkLineWithoutQuantityIsCostedByItsMechanicsShare) {
    gv::ui::Grid& mechanics = *form->vsNavi(4);
    std::int32_t unused = 0;
    // Besides checking that mechanic 11 is listed, the lookup moves the list to that row, which
    // the use of Row() below relies on.
    ASSERT_FALSE(NaviGetName(11, mechanics, unused).isEmpty());
    mechanics.setData(mechanics.Row(), 3, 40);
    putLine(2, 1);
    putCell(2, colMechanic, QStringLiteral("鈴木 健"), 11);
    putNumbers(2, {E, "8000", E, "1500", E});
    edit(2, colAmount, QStringLiteral("5000"));
    EXPECT_EQ(numbersOf(2), (Numbers{E, E, "5000", E, "2000"}));

    mechanics.setData(mechanics.Row(), 3, 0);  // no share: the cost stays
    edit(2, colAmount, QStringLiteral("6000"));
    EXPECT_EQ(numbersOf(2), (Numbers{E, E, "6000", E, "2000"}));
}

// The comparison is by value, not by text: 2.00 typed over 2 is no change. The line is in class
// 11, whose amounts box 8 shows.
TEST_F(LineAmounts, AnUnchangedValueRecomputesNothing) {
    putLine(2, 2);
    putCell(2, colSumCode, QStringLiteral("11"), 11);
    putNumbers(2, {"2", "100", "200", E, E});
    // The class summary leaves its mark in the header totals; a sentinel shows it did not run.
    for (const auto& [col, typed] :
         {std::pair{colQuantity, QStringLiteral("2.00")}, std::pair{colUnitPrice, QStringLiteral("100")},
          std::pair{colAmount, QStringLiteral("200")}, std::pair{colCostUnit, QString()},
          std::pair{colCost, QString()}}) {
        form->xNSum(8)->setValue(-1);
        edit(2, col, typed);
        EXPECT_EQ(gv::vb::clng(form->xNSum(8)->Value()), -1) << col;
    }
    // A real change replaces the sentinel with 300, which proves that the untouched -1 above was a
    // meaningful result.
    edit(2, colAmount, QStringLiteral("300"));
    EXPECT_EQ(gv::vb::clng(form->xNSum(8)->Value()), 300);
}

// The cell shows a word while its data value is 0. Erasing the word or typing 0 resets the special
// kind in both data and text, yet leaves the class summary alone.
TEST_F(LineAmounts, ErasingASpecialKindsNameClearsItWithoutSummary) {
    putLine(2, 1);
    putCell(2, colSpecial, QStringLiteral("2"), 2);
    putCell(2, colAmount, QStringLiteral("無償"), 0);
    for (const QString& typed : {QString(), QStringLiteral("0")}) {
        // The previous pass cleared the special kind, so it has to be set again for the second
        // entry.
        putCell(2, colSpecial, QStringLiteral("2"), 2);
        form->xNSum(7)->setValue(-1);
        edit(2, colAmount, typed);
        EXPECT_EQ(gv::vb::clng(lines().data(2, colSpecial)), 0);
        EXPECT_EQ(lines().text(2, colSpecial), QStringLiteral("0"));
        EXPECT_EQ(gv::vb::clng(form->xNSum(7)->Value()), -1);
    }
    // A typed amount ends the special kind too, and a quantity does.
    putCell(2, colSpecial, QStringLiteral("2"), 2);
    edit(2, colAmount, QStringLiteral("900"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, colSpecial)), 0);
}

// Unlike a typed amount, a quantity of 0 leaves the special kind at 1.
TEST_F(LineAmounts, QuantityZeroKeepsTheSpecialKind) {
    putLine(2, 2);
    putNumbers(2, {"1", "100", "100", E, E});
    putCell(2, colSpecial, QStringLiteral("1"), 1);
    edit(2, colQuantity, QStringLiteral("0"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, colSpecial)), 1);
}

// An unchanged commit normally does nothing, but a line with a pending date and amount is the
// exception: committing the empty amount cell brings 12,000 back as the line's amount and resets
// the pending sequence and date to 0.
TEST_F(LineAmounts, PendingLineTakesItsPendingAmountBackOnAnUnchangedCommit) {
    keyPendingColumns();
    putLine(2, 1);
    const int nextDate = lines().ColIndex(QStringLiteral("TDenAft-NextDT"));
    const int pendingAmount = lines().ColIndex(QStringLiteral("TDenAft-Kingaku"));
    const int sequence = lines().ColIndex(QStringLiteral("TDenAft-ASeq"));
    putCell(2, nextDate, QStringLiteral("2025-07-06 00:00:00"), QStringLiteral("2025-07-06 00:00:00"));
    putCell(2, pendingAmount, QStringLiteral("12000"), QStringLiteral("12000"));
    putCell(2, sequence, QStringLiteral("3"), QStringLiteral("3"));
    putNumbers(2, {E, E, E, E, E});
    // Empty typed over empty, so only the pending columns can cause the amount to appear.
    edit(2, colAmount, QString());
    EXPECT_EQ(lines().text(2, colAmount), QStringLiteral("12,000"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, colAmount)), 12000);
    EXPECT_EQ(lines().text(2, sequence), QStringLiteral("0"));
    EXPECT_EQ(gv::vb::clng(lines().data(2, nextDate)), 0);
}

// Only the sequence is filled here, not the pending date or amount. The mark survives as the
// cell's text while the data value becomes 0, so later sums count nothing for it, and the unit
// price is emptied.
TEST_F(LineAmounts, PendingMarkOfALinkedLineStaysAndCountsAsNoAmount) {
    keyPendingColumns();
    putLine(2, 1);
    const int sequence = lines().ColIndex(QStringLiteral("TDenAft-ASeq"));
    putCell(2, sequence, QStringLiteral("3"), QStringLiteral("3"));
    putNumbers(2, {E, "5000", "5000", E, E});
    const QString mark = QStringLiteral("次回:R07/07/06");
    edit(2, colAmount, mark);
    EXPECT_EQ(lines().text(2, colAmount), mark);
    EXPECT_EQ(lines().text(2, colUnitPrice), QString());
    EXPECT_EQ(gv::vb::clng(lines().data(2, colAmount)), 0);
}

// A false or 0 flag marks the line as outsourced: work moves to class 9 and parts to class 19.
// True and -1 both keep class 1. With the parts class set to 0 even an outsourced work line stays
// in class 1, so the work class alone is not enough.
TEST_F(LineAmounts, OutsourcedLinesCountInTheCompanysOutsourcingClass) {
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSClass", 1));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSGijutu", 9));
    ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSBuhin", 19));
    const struct {
        int kind;
        QVariant flag;
        int outsourcingParts;
        int sumCode;
    } cases[] = {
        {1, false, 19, 9}, {2, 0, 19, 19}, {1, true, 19, 1}, {1, -1, 19, 1}, {1, false, 0, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(gcolSelf->SetValue(u"TSelfInfo-OutSBuhin", c.outsourcingParts));
        putLine(2, c.kind);
        // Put back to 1 each time, because an earlier case may have moved the line to another
        // class.
        putCell(2, colSumCode, QStringLiteral("1"), 1);
        putCell(2, colMechanicIO, gv::vb::cstr(c.flag), c.flag);
        putNumbers(2, {"1", "100", "100", E, E});
        // Going from 1 to 3 is a real change; an unchanged quantity would recompute nothing, the
        // class included.
        edit(2, colQuantity, QStringLiteral("3"));
        EXPECT_EQ(gv::vb::clng(lines().data(2, colSumCode)), c.sumCode)
            << c.kind << gv::vb::cstr(c.flag).toStdString();
        EXPECT_EQ(lines().text(2, colSumCode), QString::number(c.sumCode));
    }
}

}  // namespace
}  // namespace garavio::voucher
