/*
 * Opens the dialog over vouchers of differing amounts and checks the grid mostly as it first
 * appears. Voucher, parties and receipts are set before openApportion(), which loads them, and a
 * test that opens twice unloads the first dialog before changing them. The recomputation tests
 * write straight into cells and call Anbun_Calc, which rebuilds row 1 from the voucher's amounts
 * less the other rows. A cell has a shown text and a stored value that can differ: a zero amount,
 * for one, is shown as empty text.
 */
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

// The apportionment dialog opening over the voucher: its frame, the rows loaded from the
// voucher's apportionment rows with the receipts matched, and the recomputation that keeps row 1
// the rest of the voucher, the reconciliation at opening included.

namespace garavio::voucher::testing {
namespace {

const QString kCosts = QStringLiteral("TDenBase-HiyoGaku");
const QString kMatched = QStringLiteral("TDenBase-HIKIATE");

using ApportionLoadTest = DialogsTest;

TEST_F(ApportionLoadTest, OpensBorderlessOverTheVoucherBelowItsHeader) {
    // The dialog is placed relative to the voucher: 3,000 below its top of 300 gives 3,300, and 50
    // to the right of its left edge of 600 gives 650.
    voucher->move({600, 300, voucher->Width(), voucher->Height()});
    FQV2XD122_3* dialog = openApportion();
    EXPECT_EQ(dialog->BorderStyle(), 0);
    EXPECT_FALSE(dialog->ShowInTaskbar());
    EXPECT_EQ(dialog->Top(), 3300);
    EXPECT_EQ(dialog->Left(), 650);
    EXPECT_EQ(dialog->Width(), 15240);
    EXPECT_EQ(dialog->Height(), 7965);
    EXPECT_EQ(dialog->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(dialog->xLGijutu(7)->Caption(), QStringLiteral("《　請　求　按　分　》"));
    EXPECT_EQ(gintUnloadDelay, 500);
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.FixedCols(), 3);
    // Hidden columns still carry data: the recomputation test below reads the voucher number from
    // TDenBase-No.
    EXPECT_TRUE(grid.ColHidden(grid.ColIndex(QStringLiteral("TDenBase-No"))));
    EXPECT_TRUE(grid.ColHidden(grid.ColIndex(QStringLiteral("TDenBase-ANo"))));
    EXPECT_EQ(textAt(grid, 0, kCosts), QStringLiteral("諸費用金額"));
    EXPECT_EQ(grid.cellBackColor(0, grid.ColIndex(kCosts)), 0xC000u);
    // Row 1 is the second of the two fixed rows, so the rest of the voucher stays in view with the
    // headings; colour and bold type set it apart.
    for (int c = 0; c < grid.Cols(); ++c) {
        EXPECT_EQ(grid.cellForeColor(1, c), 0x9C6212u);
        EXPECT_TRUE(grid.cellBold(1, c));
    }
    EXPECT_TRUE(dialog->xCmdBtn(0)->Visible());
    EXPECT_TRUE(dialog->xCmdBtn(4)->Visible());
    EXPECT_FALSE(dialog->xCmdBtn(5)->Visible());
    dialog->unload();
}

// The grid takes the list's rows beyond its three and keeps an input row while it has fewer
// than six rows and its last row holds a party.
TEST_F(ApportionLoadTest, TheGridTakesTheListsRowsAndAnInputRowWhileThereIsRoom) {
    struct Case {
        int parties;  // further parties behind row 1
        int gridRows;
        bool inputRow;
    };
    // Three further parties make headings, four parties and an input row, six in all. A fourth
    // takes the input row's place, and a fifth brings the grid to seven, since the limit of six
    // holds back the input row and not a party from the list.
    const Case cases[] = {{0, 3, false}, {1, 4, true},  {2, 5, true},
                          {3, 6, true},  {4, 6, false}, {5, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parties);
        QList<Party> parties{{1002}};
        // A customer standing twice in the list still gets two rows; the party number, i + 1,
        // differs.
        const double customers[] = {1001, 1003, 1004, 1001, 1003};
        for (int i = 0; i < c.parties; ++i) {
            parties.append({customers[i], i + 1, 0, 1000.0 * (i + 1)});
        }
        setParties(parties);
        FQV2XD122_3* dialog = openApportion();
        const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
        EXPECT_EQ(grid.Rows(), c.gridRows);
        // Without further parties the minimum of three rows leaves row 2 empty although no input
        // row was added, so that case expects an empty last row too.
        EXPECT_EQ(textAt(grid, grid.Rows() - 1, kName).isEmpty(), c.inputRow || c.parties == 0);
        dialog->unload();
    }
}

TEST_F(ApportionLoadTest, RowsLoadTheirPartiesFiguresAndNamesAndAPartyOfCustomerZeroStaysEmpty) {
    setVoucher(102, 100000, 8000, 1000, 2000, 200);
    // The party of customer 0 keeps its place, so the one numbered 2 still lands in row 3.
    setParties({{1002, 0, 0, 70000, 5600}, {0, 1}, {1004, 2, 30, 30000, 2400}});
    FQV2XD122_3* dialog = openApportion();
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    EXPECT_EQ(textAt(grid, 1, kName), QStringLiteral("株式会社 東品川運送 総務部"));
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("70,000"));
    EXPECT_EQ(storedAt(grid, 1, kSales).toString(), QStringLiteral("70000"));
    // 1,000, 2,000 and 200 make the costs of 3,200, which go to row 1: 70,000 + 5,600 + 3,200 =
    // 78,800. Row 3 bills only its 30,000 + 2,400.
    EXPECT_EQ(textAt(grid, 1, kCosts), QStringLiteral("3,200"));
    EXPECT_EQ(textAt(grid, 1, kBilled), QStringLiteral("78,800"));
    // row 1's costs are the voucher's, written into the list as well
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 1, QStringLiteral("TDenBase-KaZeiKei")), QStringLiteral("2000"));
    EXPECT_EQ(textAt(grid, 2, kName), QString());
    EXPECT_EQ(textAt(grid, 2, kCustomer), QString());
    EXPECT_EQ(textAt(grid, 3, kName), QStringLiteral("鈴木 花子 "));
    EXPECT_EQ(textAt(grid, 3, kRatio), QStringLiteral("30.00"));
    EXPECT_EQ(textAt(grid, 3, kBilled), QStringLiteral("32,400"));
    EXPECT_EQ(textAt(grid, 1, kRatio), QString());
    // A zero ratio is shown as nothing but stored as 0.00, so an empty stored text is no test for
    // a row without a ratio.
    EXPECT_EQ(storedAt(grid, 1, kRatio).toString(), QStringLiteral("0.00"));
    // row 1 without a ratio: the parties are split by amount, whatever the others carry
    EXPECT_EQ(dialog->ratioBase(), gv::Currency());
    EXPECT_EQ(grid.Rows(), 5);
    dialog->unload();
}

TEST_F(ApportionLoadTest, AMissingCustomerLoadsWithAnEmptyName) {
    // A number with no customer behind it is kept and only the name stays empty, whereas customer
    // 0 shows neither.
    setParties({{1002, 0, 0, 100000, 8000}, {9999, 1, 0, 0, 0}});
    FQV2XD122_3* dialog = openApportion();
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 2, kName), QString());
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 2, kCustomer), QStringLiteral("9999"));
    dialog->unload();
}

TEST_F(ApportionLoadTest, ARatioOnRowOneSplitsByRatio) {
    setParties({{1002, 0, 70, 70000, 5600}, {1004, 1, 30, 30000, 2400}});
    FQV2XD122_3* dialog = openApportion();
    // Row 1 decides the mode at opening: its 70 gives a base of 100, while a 30 on a further party
    // alone gives zero.
    EXPECT_EQ(dialog->ratioBase(), gv::Currency::fromLong(100));
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kRatio), QStringLiteral("70.00"));
    EXPECT_DOUBLE_EQ(num(dialog->xNColSum(4)), 100);
    dialog->unload();
}

// Both amounts of a receipt count: 1,000 + 2,000 for row 1, and 5,000 + 300 + 700 for row 3,
// together 9,000. Any of the last three receipts would push that total up if it were let in.
TEST_F(ApportionLoadTest, ReceiptsMatchedPerPartyAreSummedRedAndTotalled) {
    setParties({{1002, 0, 0, 40000, 8000}, {1004, 1, 0, 30000}, {1001, 2, 0, 30000}});
    addReceipt(102, 0, 1000, 2000);
    addReceipt(102, 2, 0, 5000);
    addReceipt(102, 2, 300, 700);
    addReceipt(102, 2, 0, 9000, true);  // deleted
    addReceipt(102, 4, 0, 8000);        // no such party
    addReceipt(101, 1, 0, 8000);        // another voucher
    FQV2XD122_3* dialog = openApportion();
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    EXPECT_EQ(textAt(grid, 1, kMatched), QStringLiteral("3,000"));
    EXPECT_EQ(textAt(grid, 2, kMatched), QString());
    EXPECT_EQ(textAt(grid, 3, kMatched), QStringLiteral("6,000"));
    EXPECT_EQ(storedAt(grid, 3, kMatched).value<gv::Currency>(), gv::Currency::fromLong(6000));
    // With colours in blue, green, red order, 0xFF is pure red.
    EXPECT_EQ(grid.cellForeColor(3, grid.ColIndex(kMatched)), 0xFFu);
    EXPECT_DOUBLE_EQ(num(dialog->xNColSum(9)), 9000);
    dialog->unload();
}

TEST_F(ApportionLoadTest, AVoucherNeverSavedLooksForNoReceipts) {
    setVoucher(0, 100000, 8000);
    setParties({{1002, 0, 0, 100000, 8000}, {1004, 0, 0, 0}});
    // The receipt carries voucher number 0 as well, so a lookup by number would find it and show
    // 5,000.
    addReceipt(0, 0, 0, 5000);
    FQV2XD122_3* dialog = openApportion();
    EXPECT_DOUBLE_EQ(num(dialog->xNColSum(9)), 0);
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kMatched), QString());
    dialog->unload();
}

TEST_F(ApportionLoadTest, TheHeaderSumsTheVouchersAmounts) {
    setVoucher(102, 100000, 8000, 1000, 2000, 200);
    setParties({{1002, 0, 0, 100000, 8000}});
    FQV2XD122_3* dialog = openApportion();
    EXPECT_DOUBLE_EQ(num(dialog->xNHead(2)), 108000);
    EXPECT_DOUBLE_EQ(num(dialog->xNHead(6)), 3200);
    EXPECT_DOUBLE_EQ(num(dialog->xNHead(7)), 111200);
    // Compared with the billed column's total rather than with a number, so the two fields have to
    // agree whatever the amounts are.
    EXPECT_DOUBLE_EQ(num(dialog->xNSum(12)), num(dialog->xNColSum(8)));
    dialog->unload();
}

// --- recomputation ---------------------------------------------------------------------------

TEST_F(ApportionLoadTest, RowOneKeepsTheRestByAmountAndByRatio) {
    setParties({{1002, 0, 0, 50000, 4000}, {1004, 1, 0, 30000, 2400}, {1001, 2, 0, 20000, 1600}});
    FQV2XD122_3* dialog = openApportion();
    gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    // Anbun_Calc is given the row just edited; 0 says that there was none.
    std::int32_t none = 0;
    // Wiping the cell shows that row 1 is rebuilt and not merely kept: 100,000 - 30,000 - 20,000 =
    // 50,000.
    grid.setText(1, grid.ColIndex(kSales), QString());
    dialog->Anbun_Calc(none);
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("50,000"));
    EXPECT_EQ(textAt(grid, 1, kRatio), QString());
    EXPECT_EQ(textAt(grid, 4, QStringLiteral("TDenBase-No")), QStringLiteral("102"));  // the input row too
    dialog->unload();

    setParties({{1002, 0, 50, 50000, 4000}, {1004, 1, 30, 30000, 2400}, {1001, 2, 20, 20000, 1600}});
    dialog = openApportion();
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kRatio), QStringLiteral("50.00"));
    // Only row 2's 30 is left beside row 1, which rises to 70. Had row 3 kept its 20,000, the rows
    // would add up to 120,000.
    dialog->vsTDenBaseInfo()->setText(3, dialog->vsTDenBaseInfo()->ColIndex(kRatio), QString());
    dialog->Anbun_Calc(none);
    // a party with sales but no ratio loses its shares in ratio mode
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 3, kSales), QString());
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kRatio), QStringLiteral("70.00"));
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kSales), QStringLiteral("70,000"));
    dialog->unload();
}

TEST_F(ApportionLoadTest, ARestBelowZeroIsTakenFromTheEditedRow) {
    setParties({{1002, 0, 0, 30000, 8000}, {1004, 1, 0, 70000}, {1001, 2, 0, 0}});
    FQV2XD122_3* dialog = openApportion();
    gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    // Rows 2 and 3 now claim 70,000 + 40,000 of 100,000, a rest of -10,000. It comes off row 3 as
    // the edited row, which drops to 30,000 and leaves row 1 at zero.
    grid.setText(3, grid.ColIndex(kSales), QStringLiteral("40,000"));
    std::int32_t edited = 3;
    dialog->Anbun_Calc(edited);
    EXPECT_EQ(textAt(grid, 3, kSales), QStringLiteral("30,000"));
    // The stored number has to follow the correction as well as the shown text.
    EXPECT_EQ(storedAt(grid, 3, kSales).value<gv::Currency>(), gv::Currency::fromLong(30000));
    EXPECT_EQ(textAt(grid, 1, kSales), QString());
    EXPECT_EQ(textAt(grid, 3, kBilled), QStringLiteral("30,000"));

    // With no edited row (after a deletion) the negative rest stays in row 1.
    grid.setText(3, grid.ColIndex(kSales), QStringLiteral("40,000"));
    std::int32_t none = 0;
    dialog->Anbun_Calc(none);
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("-10,000"));
    // Row 0 is the heading row, so taking an edited row of 0 for a real one would write the
    // correction over the headings.
    EXPECT_EQ(textAt(grid, 0, kSales), QStringLiteral("売上合計"));
    EXPECT_EQ(textAt(grid, 0, kBilled), QStringLiteral("ご請求金額"));
    dialog->unload();
}

// Reconciliation at opening of rows split when the voucher's sales were 100,000.
TEST_F(ApportionLoadTest, OpeningReconcilesTheSplitWithTheVouchersCurrentAmounts) {
    // The further parties hold 50,000 of sales together. A voucher of 120,000 leaves 70,000 for
    // row 1, while one of 40,000 cannot cover them.
    const QList<Party> split{{1002, 0, 0, 50000, 4000}, {1004, 1, 0, 30000, 2400}, {1001, 2, 0, 20000, 1600}};

    // sales rose: row 1 takes the difference, the others stay
    setVoucher(102, 120000, 8000);
    setParties(split);
    FQV2XD122_3* dialog = openApportion();
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 1, kSales), QStringLiteral("70,000"));
    EXPECT_EQ(textAt(*dialog->vsTDenBaseInfo(), 2, kSales), QStringLiteral("30,000"));
    dialog->unload();

    // sales fell below the further parties, nothing matched: row 1 takes the whole voucher
    setVoucher(102, 40000, 3200, 500);
    setParties(split);
    dialog = openApportion();
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("40,000"));
    EXPECT_EQ(textAt(grid, 1, kTax), QStringLiteral("3,200"));
    // 40,000 + 3,200 tax + 500 costs.
    EXPECT_EQ(textAt(grid, 1, kBilled), QStringLiteral("43,700"));
    for (int row : {2, 3}) {
        EXPECT_EQ(textAt(grid, row, kSales), QString());
        EXPECT_EQ(textAt(grid, row, kBilled), QString());
    }
    dialog->unload();
}

TEST_F(ApportionLoadTest, AShrunkVoucherWithReceiptsSetsThePartiesBackToWhatTheyPaidByAmount) {
    // Sales have fallen from 100,000 to 90,000. Although the further parties' 50,000 would still
    // fit, the ratios are given up: row 2 is set to the 12,000 it paid, all of it as sales without
    // tax, row 3, which paid nothing, to zero, and row 1 takes the other 78,000.
    setVoucher(102, 90000, 8000);
    setParties({{1002, 0, 50, 50000, 4000}, {1004, 1, 30, 30000, 2400}, {1001, 2, 20, 20000, 1600}});
    addReceipt(102, 1, 0, 12000);
    FQV2XD122_3* dialog = openApportion();
    const gv::ui::Grid& grid = *dialog->vsTDenBaseInfo();
    EXPECT_EQ(textAt(grid, 2, kSales), QStringLiteral("12,000"));
    EXPECT_EQ(textAt(grid, 2, kTax), QString());
    EXPECT_EQ(textAt(grid, 2, kRatio), QString());
    EXPECT_EQ(textAt(grid, 3, kSales), QString());
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("78,000"));
    EXPECT_EQ(textAt(grid, 1, kRatio), QString());
    EXPECT_EQ(dialog->ratioBase(), gv::Currency());
    // The emptied party's former share typed again is a new entry: taken, and row 1 gives way.
    enterText(*dialog->vsTDenBaseInfo(), 3, kSales, QStringLiteral("20000"));
    EXPECT_EQ(textAt(grid, 3, kSales), QStringLiteral("20,000"));
    // 78,000 less the typed 20,000. Measured against the 20,000 the party held before opening, the
    // entry would look like no change and row 1 would stay too high.
    EXPECT_EQ(textAt(grid, 1, kSales), QStringLiteral("58,000"));
    dialog->unload();
}

}  // namespace
}  // namespace garavio::voucher::testing
