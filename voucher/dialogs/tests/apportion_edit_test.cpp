/*
 * Plays a person working in the apportionment grid and reads back what an entry leaves in the
 * cells, sums, colours and message list. The voucher and its receipts are put in place before the
 * dialog opens, because opening loads them into the grid. Row 0 holds the headings and row 1 the
 * rest of the voucher, so an entry in row 2 shows its effect in both rows. A refused entry may
 * empty the cell or bring the old figure back, and the case tables keep the two apart.
 */
#include <gtest/gtest.h>

#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"

// Typing in the apportionment grid: the party by customer number, ratios, sales and tax with
// their refusals, the check against matched receipts, the cursor and its colours.

namespace garavio::voucher::testing {
namespace {

using gv::ui::Grid;

// open() has to run before either helper, since both dereference the grid.
class ApportionEditTest : public ApportionTest {
  protected:
    // The person moves to a cell, types and presses Enter.
    void enter(int row, const QString& key, const QString& text) { enterText(*grid, row, key, text); }
    QString at(int row, const QString& key) const { return textAt(*grid, row, key); }
};

// 33.33 percent of the 8,000 tax is 2,666.4, cut to 2,666. Row 1 is not cut by itself but takes
// what is left, 5,334, so no yen is lost.
TEST_F(ApportionEditTest, ARatioSplitsSalesAndTaxCutToTheYenAndRowOneKeepsTheRest) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}});
    enter(2, kRatio, QStringLiteral("33.33"));
    EXPECT_EQ(at(2, kRatio), QStringLiteral("33.33"));
    EXPECT_EQ(at(2, kSales), QStringLiteral("33,330"));
    EXPECT_EQ(at(2, kTax), QStringLiteral("2,666"));
    EXPECT_EQ(at(2, kBilled), QStringLiteral("35,996"));
    EXPECT_EQ(at(1, kRatio), QStringLiteral("66.67"));
    EXPECT_EQ(at(1, kSales), QStringLiteral("66,670"));
    EXPECT_EQ(at(1, kTax), QStringLiteral("5,334"));
    // Row 1 opened without a ratio, which means a split by amount; the typed ratio has changed the
    // base to 100.
    EXPECT_EQ(dialog->ratioBase(), gv::Currency::fromLong(100));
    EXPECT_DOUBLE_EQ(gv::vb::cdbl(dialog->xNColSum(8)->Value()), 108000);
    // Enter moved on to the sales cell
    EXPECT_EQ(grid->Col(), grid->ColIndex(kSales));
    EXPECT_TRUE(grid->Editing());
}

// A reversal's amounts are all below zero: a ratio splits it as it splits a sale, row 1 keeping
// the rest, and is not put back without a word.
TEST_F(ApportionEditTest, ARatioSplitsAReversalAsItSplitsASale) {
    // The limits have to follow the sign: -25,000 is numerically above the voucher's -100,000, and
    // the billed -27,000 is below receipts of zero, so comparisons that suit a sale would refuse
    // this entry.
    setVoucher(102, -100000, -8000);
    open({{1002, 0, 100, -100000, -8000}, {1004, 1}});
    enter(2, kRatio, QStringLiteral("25"));
    EXPECT_TRUE(fx.env.messages().isEmpty());
    EXPECT_EQ(at(2, kRatio), QStringLiteral("25.00"));
    EXPECT_EQ(at(2, kSales), QStringLiteral("-25,000"));
    EXPECT_EQ(at(2, kTax), QStringLiteral("-2,000"));
    EXPECT_EQ(at(2, kBilled), QStringLiteral("-27,000"));
    EXPECT_EQ(at(1, kRatio), QStringLiteral("75.00"));
    EXPECT_EQ(at(1, kSales), QStringLiteral("-75,000"));
    EXPECT_EQ(at(1, kTax), QStringLiteral("-6,000"));
    EXPECT_DOUBLE_EQ(gv::vb::cdbl(dialog->xNColSum(8)->Value()), -108000);
}

// A usable ratio is split. Text that is no number, or is far too long, brings back the stored
// 20.00 with its amounts. Zero, a ratio above row 1's, or a ratio while receipts are matched to
// row 1 leaves row 2 without figures.
TEST_F(ApportionEditTest, RatioEntriesByCase) {
    struct Case {
        const char* name;
        double sales;
        double tax;
        double matched;  // against row 1
        double stored;   // the row's ratio before
        double restRatio;
        const char* typed;
        const char* ratio;
        const char* rowSales;
        const char* rowTax;
    };
    // Half of 12,345 is 6,172.5 and becomes 6,172. In the case above row 1's rest, 50 is held
    // against row 1's 40 alone, without adding the row's own 30, and the row ends empty rather
    // than back at 30.
    const Case cases[] = {
        {"cut toward zero", 12345, 0, 0, 0, 100, "50", "50.00", "6,172", ""},
        {"no tax on the voucher", 100000, 0, 0, 0, 100, "10", "10.00", "10,000", ""},
        {"receipts matched", 100000, 8000, 1000, 0, 100, "10", "", "", ""},
        {"above row 1's rest", 100000, 8000, 0, 30, 40, "50", "", "", ""},
        {"two points", 100000, 8000, 0, 20, 60, "12.5.0", "20.00", "20,000", "1,600"},
        {"no number", 100000, 8000, 0, 20, 60, "1-2", "20.00", "20,000", "1,600"},
        {"twenty digits", 100000, 8000, 0, 20, 60, "12345678901234567890", "20.00", "20,000", "1,600"},
        {"zero", 100000, 8000, 0, 20, 60, "0", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVoucher(102, c.sales, c.tax);
        // The opening rows must already agree with the voucher, or the reconciliation at opening
        // could change them before the entry. A rest of 60 percent opens row 1 at 60,000 and 4,800
        // tax.
        const double restSales = c.sales * c.restRatio / 100;
        // The 1,000 matched in one case would otherwise still stand against row 1 in the cases
        // after it.
        fx.execute(QStringLiteral("DELETE FROM TBalance;"));
        if (c.matched > 0) {
            addReceipt(102, 0, 0, c.matched);
        }
        // a third party holds what row 1 and row 2 leave, so the split adds up
        const double third = 100 - c.restRatio - c.stored;
        QList<Party> parties{{1002, 0, c.restRatio, restSales, c.tax * c.restRatio / 100},
                             {1004, 1, c.stored, c.sales * c.stored / 100, c.tax * c.stored / 100}};
        if (third > 0) {
            parties.append({1011, 2, third, c.sales * third / 100, c.tax * third / 100});
        }
        open(parties);
        enter(2, kRatio, QString::fromUtf8(c.typed));
        EXPECT_TRUE(fx.env.messages().isEmpty());
        EXPECT_EQ(at(2, kRatio), QString::fromUtf8(c.ratio));
        EXPECT_EQ(at(2, kSales), QString::fromUtf8(c.rowSales));
        EXPECT_EQ(at(2, kTax), QString::fromUtf8(c.rowTax));
        dialog->unload();
    }
}

// An amount above the voucher's own empties the cell and gives row 1 the whole, so 100,001 leaves
// row 1 at 100,000. Text that is no number, or a hundred million, puts the old 3,000 back instead.
TEST_F(ApportionEditTest, AmountEntriesByCase) {
    struct Case {
        const char* name;
        const char* key;
        double stored;
        const char* typed;
        const char* shown;
        const char* rest;  // row 1's text in the column after
    };
    // voucher 100,000 sales, 8,000 tax, row 2 holding 3,000 and 240, nothing matched
    const Case cases[] = {
        {"taken", "TDenBase-UriKei", 3000, "40000", "40,000", "60,000"},
        {"the whole voucher", "TDenBase-UriKei", 3000, "100000", "100,000", ""},
        {"a yen above the voucher", "TDenBase-UriKei", 3000, "100001", "", "100,000"},
        {"a hundred million", "TDenBase-UriKei", 3000, "100000000", "3,000", "97,000"},
        {"no number", "TDenBase-UriKei", 3000, "-", "3,000", "97,000"},
        {"twenty digits", "TDenBase-UriKei", 3000, "12345678901234567890", "3,000", "97,000"},
        {"a twenty-digit tax", "TDenBase-UriZeiGaku", 240, "12345678901234567890", "240", "7,760"},
        {"negative, still billed above its receipts", "TDenBase-UriKei", 3000, "-100", "-100", "100,100"},
        {"negative, billed below its receipts", "TDenBase-UriKei", 3000, "-500", "3,000", "97,000"},
        {"tax above the voucher's", "TDenBase-UriZeiGaku", 240, "9000", "", "8,000"},
    };
    // The sign alone refuses nothing: -100 with 240 tax still bills 140 and is taken, which lifts
    // row 1 to 100,100, while -500 would bill -260 and is put back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.key);
        open({{1002, 0, 0, 97000, 7760}, {1004, 1, 0, 3000, 240}});
        enter(2, key, QString::fromUtf8(c.typed));
        EXPECT_TRUE(fx.env.messages().isEmpty());
        EXPECT_EQ(at(2, key), QString::fromUtf8(c.shown));
        EXPECT_EQ(at(1, key), QString::fromUtf8(c.rest));
        dialog->unload();
    }
}

TEST_F(ApportionEditTest, ASalesAmountSwitchesToAmountsAndAZeroTaxToo) {
    open({{1002, 0, 100, 100000, 8000}, {1004, 1}});
    enter(2, kRatio, QStringLiteral("33.33"));
    // An amount typed by hand ends the split by ratio, even a zero: the base goes to zero and both
    // ratios are emptied, while the sales already split stay and the 2,666 tax returns to row 1.
    enter(2, kTax, QStringLiteral("0"));
    EXPECT_EQ(at(2, kTax), QString());
    EXPECT_EQ(dialog->ratioBase(), gv::Currency());
    EXPECT_EQ(at(2, kRatio), QString());
    EXPECT_EQ(at(1, kRatio), QString());
    EXPECT_EQ(at(1, kTax), QStringLiteral("8,000"));
    EXPECT_EQ(at(2, kSales), QStringLiteral("33,330"));
}

TEST_F(ApportionEditTest, APartyBilledBelowItsReceiptsGetsItsFiguresBack) {
    // Party number 1 is grid row 2. Sales of 10,000 with 2,400 tax would bill 12,400 against
    // 20,000 received, so the entry is undone.
    addReceipt(102, 1, 0, 20000);
    open({{1002, 0, 0, 70000, 5600}, {1004, 1, 0, 30000, 2400}});
    enter(2, kSales, QStringLiteral("10000"));
    EXPECT_EQ(at(2, kSales), QStringLiteral("30,000"));
    EXPECT_EQ(at(1, kSales), QStringLiteral("70,000"));
}

TEST_F(ApportionEditTest, EntriesInTheInputRowAreEmptiedAndFixedColumnsNeverEdit) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}});
    // The parties fill rows 1 and 2, so row 3 is the input row, which has no party to carry an
    // amount.
    enter(3, kSales, QStringLiteral("5000"));
    EXPECT_EQ(at(3, kSales), QString());
    grid->select(2, grid->ColIndex(kBilled));
    // the cursor rules send it back to the name of its row
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    // while a command runs the cursor rules rest; the costs and billed amounts still never edit
    dialog->Frame1()->setEnabled(false);
    grid->FinishEditing();
    grid->select(2, grid->ColIndex(kBilled));
    grid->EditCell();
    EXPECT_FALSE(grid->Editing());
    dialog->Frame1()->setEnabled(true);
}

TEST_F(ApportionEditTest, KeysFilteredPerColumn) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}});
    struct Case {
        QString key;
        QString typed;
        QString kept;
    };
    // The name keeps digits, the ratio also the point and the minus, the sales digits and the
    // minus. Position is not looked at, so 100-0 gets through and has to be judged when the entry
    // is finished.
    const Case cases[] = {
        {kName, QStringLiteral("1a0-0.5"), QStringLiteral("1005")},
        {kRatio, QStringLiteral("1a2.5-x"), QStringLiteral("12.5-")},
        {kSales, QStringLiteral("1,0.0-0"), QStringLiteral("100-0")},
    };
    for (const Case& c : cases) {
        grid->select(2, grid->ColIndex(c.key));
        ASSERT_TRUE(grid->Editing());
        fx.env.type(c.typed);
        EXPECT_EQ(grid->EditText(), c.kept) << c.key.toStdString();
        grid->FinishEditing(true);
    }
}

TEST_F(ApportionEditTest, ACustomerTypedIntoTheNameBecomesTheParty) {
    open({{1002, 0, 0, 100000, 8000}});
    // With a single party the grid opens at three rows, and the empty row 2 takes the entry. The
    // typed number ends up in the customer column, and the name found for it replaces it here.
    enter(2, kName, QStringLiteral("1011"));
    EXPECT_EQ(at(2, kCustomer), QStringLiteral("1011"));
    EXPECT_EQ(at(2, kName), QStringLiteral("品川オートリース 法人営業部"));
    // the cursor reaching a party in the last row adds the input row
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kRatio));
}

TEST_F(ApportionEditTest, RefusedCustomersLeaveThePreviousName) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}});
    // the billing customer, unknown, no number, beyond any number
    for (const QString& typed : {QStringLiteral("1002"), QStringLiteral("9999"), QStringLiteral("1'2"),
                                 QStringLiteral("12345678901234567890")}) {
        SCOPED_TRACE(typed.toStdString());
        enter(2, kName, typed);
        // The trailing space is part of the name, and the comparison fails without it.
        EXPECT_EQ(at(2, kName), QStringLiteral("鈴木 花子 "));
        EXPECT_EQ(at(2, kCustomer), QStringLiteral("1004"));
    }
    EXPECT_TRUE(fx.env.messages().isEmpty());
    // emptied: the party stays
    grid->select(2, grid->ColIndex(kName));
    grid->setEditText(QString());
    grid->FinishEditing();
    EXPECT_EQ(at(2, kName), QStringLiteral("鈴木 花子 "));
}

TEST_F(ApportionEditTest, ACustomerWhoseTaxIsPassedOnOtherwiseIsRefusedWithAMessage) {
    open({{1002, 0, 0, 100000, 8000}});
    // Unlike the other refused numbers this one opens a message box, so its answer is set up
    // before the entry.
    fx.env.answer(gv::ui::Answer::Ok);
    enter(2, kName, QStringLiteral("1013"));
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_EQ(fx.env.messages()[0].text,
              QStringLiteral("指定された請求先は消費税転嫁上、サポートされません。"));
    EXPECT_EQ(fx.env.messages()[0].icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(at(2, kName), QString());
    EXPECT_EQ(at(2, kCustomer), QString());
}

TEST_F(ApportionEditTest, AMatchedPartyKeepsItsCustomer) {
    addReceipt(102, 1, 0, 1000);
    open({{1002, 0, 0, 70000, 5600}, {1004, 1, 0, 30000, 2400}});
    // 1011 is accepted in a row with nothing matched, so it is the receipt that holds the customer
    // here, although the bill of 32,400 is far above it.
    enter(2, kName, QStringLiteral("1011"));
    EXPECT_EQ(at(2, kName), QStringLiteral("鈴木 花子 "));
}

TEST_F(ApportionEditTest, TheGridGrowsToSixRowsAtMost) {
    open({{1002, 0, 0, 100000, 8000}, {1001, 1}, {1004, 2}, {1011, 3}});
    EXPECT_EQ(grid->Rows(), 6);
    // Headings, four parties and the input row already make six. The fifth party fills row 5, and
    // returning to its name, which adds an input row in a shorter grid, adds none.
    enter(5, kName, QStringLiteral("1012"));
    grid->select(5, grid->ColIndex(kName));
    EXPECT_EQ(grid->Rows(), 6);
}

TEST_F(ApportionEditTest, EnterInTheTaxColumnGoesToTheNextRowsName) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}, {1011, 2}});
    enter(2, kTax, QStringLiteral("100"));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    EXPECT_TRUE(grid->Editing());
}

// Colours are in blue, green, red order, which makes 0x80FFFF a light yellow. Sales goes with
// header field 0 and column sum 5, tax with 1 and 6. The old column is checked after the move too,
// since a mark left behind would show two current columns.
TEST_F(ApportionEditTest, TheCurrentCellAndTheSumFieldsOfItsColumnAreMarked) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}});
    grid->select(2, grid->ColIndex(kSales));
    EXPECT_EQ(grid->cellBackColor(2, grid->ColIndex(kSales)), 0x80FFFFu);
    EXPECT_EQ(dialog->xNHead(0)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(dialog->xNColSum(5)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(dialog->xNHead(1)->BackColor(), 0xFFFFFFu);
    grid->select(2, grid->ColIndex(kTax));
    EXPECT_EQ(grid->cellBackColor(2, grid->ColIndex(kSales)), 0u);
    EXPECT_EQ(dialog->xNHead(0)->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(dialog->xNHead(1)->BackColor(), 0x80FFFFu);
    EXPECT_EQ(dialog->xNColSum(6)->BackColor(), 0x80FFFFu);
}

TEST_F(ApportionEditTest, AClickOnTheInputRowGoesToTheFirstRowWithoutAParty) {
    open({{1002, 0, 0, 100000, 8000}, {1004, 1}, {1011, 2}});
    // Rows 1 to 3 hold parties, so row 4 is the first without one, and a party has to be named
    // there before an amount can stand.
    fx.env.clickCell(grid, 4, grid->ColIndex(kSales));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), grid->ColIndex(kName));
    EXPECT_TRUE(grid->Editing());
}

}  // namespace
}  // namespace garavio::voucher::testing
