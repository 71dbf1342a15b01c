/*
 * Checks what the totals dialog shows, enables and locks once it has loaded, mostly before
 * anything is typed into it. The tests open a voucher through the TotalsTest fixture, arrange the
 * global record collections (gcolDenBase, gcolDenSum, gcolUser, gcolVehi) or the sample database,
 * and only then build the dialog, because it takes its values from them while it loads. Where one
 * test goes through several vouchers, the dialog is unloaded before the form under it. The last
 * test drives a static grid helper on a bare grid and needs no voucher.
 */
#include <QFontMetrics>

#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/tests/totals_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::TotalsTest;

class TotalsLoad : public TotalsTest {
  protected:
    double value(gv::ui::Num* box) { return gv::vb::cdbl(box->Value()); }
    // The era combo's mark and the three parts of a date group.
    QString dateOf(int era, int year) {
        // The part boxes follow each other from the given index: year, month, day. QString::arg
        // prints a whole double without decimals, so 31.0 comes out as 31.
        return dialog->xCDen(era)->Text().trimmed() + QStringLiteral(" %1/%2/%3")
                                                          .arg(value(dialog->xNDate(year)))
                                                          .arg(value(dialog->xNDate(year + 1)))
                                                          .arg(value(dialog->xNDate(year + 2)));
    }
    // Ends a case on a new voucher so that the loop can open the next one. The dialog goes before
    // the form it stands over, and the Yes is put in place before the form's unload, which can ask
    // its question at once.
    void closeNew() {
        dialog->unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
};

// Goes through the form's own totals button, so the amounts are the sample voucher's. The sums are
// compared box against box instead of with fixed figures, which keeps the test valid if the sample
// amounts change.
TEST_F(TotalsLoad, ClassRowsShowTheirNamesAmountsAndTotals) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    EXPECT_EQ(d.xNSum(1)->Caption(), QStringLiteral("一般整備"));
    EXPECT_EQ(d.xNSum(11)->Caption(), QStringLiteral("純正部品"));
    EXPECT_EQ(d.xNSum(16)->Caption(), QString());  // a deleted class name
    EXPECT_EQ(d.xNSum(21)->Caption(), QStringLiteral("整 備 代"));
    // Total row 21 gathers four class rows: 1 and 11, 2 and 12.
    EXPECT_EQ(value(d.xNSum(21)),
              value(d.xNSum(1)) + value(d.xNSum(11)) + value(d.xNSum(2)) + value(d.xNSum(12)));
    EXPECT_EQ(value(d.xNUri(21)) - value(d.xNGen(21)), value(d.xNAra(0)));
    EXPECT_EQ(value(d.xNSeikyu(3)), value(d.xNSeikyu(0)) + value(d.xNSeikyu(2)));
    EXPECT_EQ(value(d.xNSeikyu(8)), value(d.xNSeikyu(4)) + value(d.xNSeikyu(5)) + value(d.xNSeikyu(7)));
    // The grand total is the two partial totals, boxes 3 and 8, less the deposit in box 9.
    EXPECT_EQ(value(d.xNSeikyu(11)), value(d.xNSeikyu(3)) + value(d.xNSeikyu(8)) - value(d.xNSeikyu(9)));
}

// Rows 5 and 6 both have a line total of 0, so a rate has nothing to work on and its box is
// disabled in both. Row 5 has no discount either, so its discount box is disabled too, while its
// stored rate of 5 stays visible. Row 6 carries a discount of -100, and its discount box stays
// enabled so that the amount can still be changed.
TEST_F(TotalsLoad, ARowWithoutLineTotalCannotBeDiscountedByRate) {
    openVoucher(101);
    gcolDenSum->SetValue(u"TDenSum-Mae5", 0);
    gcolDenSum->SetValue(u"TDenSum-Per5", 5);
    gcolDenSum->SetValue(u"TDenSum-Nebiki5", 0);
    gcolDenSum->SetValue(u"TDenSum-Mae6", 0);
    gcolDenSum->SetValue(u"TDenSum-Nebiki6", -100);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_FALSE(d.xNPer(5)->Enabled());
    EXPECT_EQ(value(d.xNPer(5)), 5);
    EXPECT_FALSE(d.xNNeb(5)->Enabled());
    EXPECT_FALSE(d.xNPer(6)->Enabled());
    EXPECT_TRUE(d.xNNeb(6)->Enabled());
}

// A cost row takes its caption from a cost item. Row 6 has no caption here, and its amount box is
// locked; row 1 has one and accepts input.
TEST_F(TotalsLoad, CostRowsWithoutANameAreReadOnly) {
    openVoucher(101);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_EQ(d.xNSyohi(1)->Caption(), QStringLiteral("重量税"));
    EXPECT_FALSE(d.xNSyohi(1)->Locked());
    EXPECT_EQ(d.xFSZei(4)->Caption(), QStringLiteral("課税"));
    EXPECT_EQ(d.xFSZei(1)->Caption(), QString());
    EXPECT_EQ(d.xNSyohi(6)->Caption(), QString());
    EXPECT_TRUE(d.xNSyohi(6)->Locked());
}

// The default note needs three things at once: a new voucher, a last close value of 0 and an empty
// third memo. Branch 1 then gives the store's text and branch 0 the company's. The third case
// breaks the close condition, the fourth the memo condition, and both leave the note empty.
TEST_F(TotalsLoad, ANewVoucherTakesTheDefaultNotesOfTheStoreOrTheCompany) {
    struct Case {
        std::int32_t branch;
        std::int32_t lastClose;
        QString memo3;
        QString note1;
    };
    const QString store = QStringLiteral("お支払い：現金・銀行振込");
    const QString company = QStringLiteral("毎度ありがとうございます。");
    for (const Case& c : {Case{1, 0, {}, store}, Case{0, 0, {}, company}, Case{1, 1, {}, {}},
                          Case{1, 0, QStringLiteral("前回の続き"), {}}}) {
        SCOPED_TRACE(c.note1.toStdString());
        openVoucher(0, true, 0, 1001);
        // The branch, the close value and the memo are set between opening the voucher and
        // building the dialog, so that the dialog finds them when it loads.
        glngBCODE = c.branch;
        gintTotalsCloseBtn = c.lastClose;
        gcolDenBase->SetValue(u"TDenBase-Memo3", c.memo3);
        FQV2XD122_1& d = openDialogOnRecords();
        EXPECT_EQ(d.xFSeikyu(2)->Text(), c.note1);
        closeNew();
        // The TotalsTest constructor resets gintTotalsCloseBtn but not glngBCODE, so the loop puts
        // the branch back itself after the case with 0.
        glngBCODE = 1;
    }
}

// Opens the dialog with six, seven and eight cost items. The voucher is only viewed, so the form
// unloads without an answer being prepared. Each insert happens between two openings, because the
// list is filled when a dialog loads.
TEST_F(TotalsLoad, TheCostListIsSizedByItsItems) {
    openVoucher(101, false);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_EQ(d.vsNavi(0)->Rows(), 6);
    // Every name is shown whole, with room to spare for the code beside it.
    const gv::ui::Grid& list = *d.vsNavi(0);
    // The text is measured in pixels with the font the grid's own name and size map to, while
    // column widths are in twips, hence the conversion before comparing.
    const QFontMetrics metrics(gv::ui::mapFont(list.FontName(), list.FontSize(), false));
    for (int row = 0; row < list.Rows(); ++row) {
        EXPECT_LT(metrics.horizontalAdvance(list.text(row, 0)), gv::ui::toPixels(list.ColWidth(0)))
            << list.text(row, 0).toStdString();
    }
    // A negative column width stands for the grid's default width, so it has to be replaced before
    // the two columns are added up.
    const int codeWidth = list.ColWidth(1) < 0 ? gv::ui::Grid::kDefaultColWidth : list.ColWidth(1);
    EXPECT_LE(list.ColWidth(0) + codeWidth, list.Width());
    EXPECT_FALSE(d.vsNavi(0)->ColHidden(1));
    EXPECT_TRUE(d.vsNavi(0)->ColHidden(2));
    EXPECT_TRUE(d.vsNavi(0)->ColHidden(3));
    d.unload(0);
    form->unload();

    fixture.execute(
        QStringLiteral("INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-Sum], "
                       "[THiyo-Sort], [THiyo-DlDate]) VALUES (20, '洗車代', 1, 1, 7, 0)"));
    openVoucher(101, false);
    FQV2XD122_1& seven = openDialogOnRecords();
    EXPECT_EQ(seven.vsNavi(0)->Height(), 1876);
    const int width = seven.vsNavi(0)->Width();
    seven.unload(0);
    form->unload();

    fixture.execute(
        QStringLiteral("INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-Sum], "
                       "[THiyo-Sort], [THiyo-DlDate]) VALUES (21, 'コーティング', 1, 1, 8, 0)"));
    openVoucher(101, false);
    FQV2XD122_1& eight = openDialogOnRecords();
    // With the eighth item the height stops at seven rows less 30, and the list becomes 200 wider
    // than it was with seven. The panel around it stays 50 higher than the list.
    EXPECT_EQ(eight.vsNavi(0)->Width(), width + 200);
    EXPECT_EQ(eight.vsNavi(0)->Height(), 7 * gv::ui::Grid::kDefaultRowHeight - 30);
    EXPECT_EQ(eight.Navi_panel()->Height(), eight.vsNavi(0)->Height() + 50);
}

// The voucher's oil is 4.5 in and 3.0 out, a net 1.5. Types 1 and 4 over an old type of 0 or 3
// raise the shown 10.0 to 11.5. Type 4 over an old type 4 already shows 11.5 and must stay there,
// or the 1.5 would be counted twice. Type 7 leaves 10.0 as it is.
TEST_F(TotalsLoad, KeptOilTakesTheVoucherOutOfTheBalanceOnlyWhenItWasPostedBefore) {
    struct Case {
        int type;
        int oldType;
        double shownOnVoucher;
        double expected;
    };
    for (const Case& c :
         {Case{1, 0, 10.0, 11.5}, Case{4, 4, 11.5, 11.5}, Case{4, 3, 10.0, 11.5}, Case{7, 0, 10.0, 10.0}}) {
        SCOPED_TRACE(c.type);
        openVoucher(101);
        form->xNDen(5)->setValue(c.shownOnVoucher);
        gcolDenBase->SetValue(u"TDenBase-Type", c.type);
        gcolDenBase->SetValue(u"TDenBase-PlusOil", 4.5);
        gcolDenBase->SetValue(u"TDenBase-MinusOil", 3.0);
        gcolDenBaseOld->SetValue(u"TDenBase-Type", c.oldType);
        // The old record gets the same oil as the current one, so only the two types and the
        // starting figure tell the cases apart.
        gcolDenBaseOld->SetValue(u"TDenBase-PlusOil", 4.5);
        gcolDenBaseOld->SetValue(u"TDenBase-MinusOil", 3.0);
        FQV2XD122_1& d = openDialogOnRecords();
        ASSERT_TRUE(d.Picture3()->Visible());
        EXPECT_DOUBLE_EQ(value(d.xNDen(5)), c.expected);
        EXPECT_DOUBLE_EQ(value(d.xNDen(6)), 4.5);
        EXPECT_DOUBLE_EQ(value(d.xNDen(7)), 3.0);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

// The first case meets all three conditions; each of the others breaks exactly one: the option,
// the vehicle type, then the customer type. Frames 0 and 1 exclude each other, so both are
// checked.
TEST_F(TotalsLoad, TheLeaseFrameOnlyForALeaseCarOfALeaseCustomerWithTheOption) {
    struct Case {
        int vehicleType;
        int userType;
        int option8;
        bool lease;
    };
    for (const Case& c : {Case{1000, 1000, 1, true}, Case{1000, 1000, 0, false}, Case{1, 1000, 1, false},
                          Case{1000, 2, 1, false}}) {
        SCOPED_TRACE(c.lease);
        fixture.execute(QStringLiteral("UPDATE QVSysOption SET Value = %1 WHERE OptNo = 8").arg(c.option8));
        openVoucher(101);
        gcolVehi->SetValue(u"TVehi-Type", c.vehicleType);
        gcolUser->SetValue(u"TUser-Type", c.userType);
        FQV2XD122_1& d = openDialogOnRecords();
        EXPECT_EQ(d.Frame2(1)->Visible(), c.lease);
        EXPECT_EQ(d.Frame2(0)->Visible(), !c.lease);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

// The two dates are neighbours on either side of the change of era, in the same calendar year. A
// conversion that looked at 2019 alone would give both the same era; the first has to be H 31 and
// the second R 1.
TEST_F(TotalsLoad, DatesTakeTheirEraFromTheWholeDate) {
    openVoucher(101);
    gcolDenBase->SetValue(u"TDenBase-ShakenDT", gv::value(gv::OaDate::fromDate(QDate(2019, 4, 30))));
    gcolDenBase->SetValue(u"TDenBase-JibaiDT", gv::value(gv::OaDate::fromDate(QDate(2019, 5, 1))));
    gcolDenBase->SetValue(u"TDenBase-NyukinDT", 0);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_EQ(dateOf(2, 3), QStringLiteral("H 31/4/30"));
    EXPECT_EQ(d.xCDen(2)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(dateOf(3, 6), QStringLiteral("R 1/5/1"));
    // No deposit date: the newest era, nothing in the parts.
    EXPECT_EQ(dateOf(1, 0), QStringLiteral("R 0/0/0"));
}

// Stored kinds are looked up by item data, not by position: the rounding combo has 5 items, so 11
// could not be an index. A kind that no item carries, such as 9 here, leaves nothing selected
// (-1).
TEST_F(TotalsLoad, GuideCombosSelectTheStoredKinds) {
    openVoucher(101);
    gcolDenBase->SetValue(u"TDenBase-Raiten", 2);
    gcolDenBase->SetValue(u"TDenBase-Daisha", 9);
    gcolDenBase->SetValue(u"TDenBase-SyoHasu", 11);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_EQ(d.xCDen(4)->Text().trimmed(), QStringLiteral("引取"));
    EXPECT_EQ(d.xCDen(6)->ListIndex(), -1);
    EXPECT_EQ(d.xCDen(0)->ItemData(d.xCDen(0)->ListIndex()), 11);
    EXPECT_EQ(d.xCDen(0)->ListCount(), 5);
}

TEST_F(TotalsLoad, ClosedAndApportionedDepositsAndTransfersCannotBeChanged) {
    // The sale 109 was paid by a receipt that is closed.
    openVoucher(109, false);
    FQV2XD122_1& closed = openDialogOnRecords();
    EXPECT_FALSE(closed.DateFrame(0)->Enabled());
    EXPECT_FALSE(closed.xNSeikyu(9)->Enabled());
    closed.unload(0);
    form->unload();

    openVoucher(101);
    FQV2XD122_1& open = openDialogOnRecords();
    EXPECT_TRUE(open.DateFrame(0)->Enabled());
    EXPECT_TRUE(open.xNSeikyu(9)->Enabled());
    // Only the dialog is unloaded. The form and its records stay open, so the next dialog reads
    // the changes made below.
    open.unload(0);

    // A transfer carrying a deposit has it cleared.
    gcolDenBase->SetValue(u"TDenBase-Type", 5);
    gcolDenBase->SetValue(u"TDenBase-Azukari", 2000);
    gcolDenBaseOld->SetValue(u"TDenBase-Azukari", 2000);
    FQV2XD122_1& transfer = openDialogOnRecords();
    EXPECT_FALSE(transfer.xNSeikyu(9)->Enabled());
    EXPECT_EQ(value(transfer.xNSeikyu(9)), 0);
    // The deposit of 2,000 is no longer subtracted: the grand total is the two partial totals
    // alone.
    EXPECT_EQ(value(transfer.xNSeikyu(11)), value(transfer.xNSeikyu(3)) + value(transfer.xNSeikyu(8)));
}

// The text A stands in rows 0 and 2, and the later one wins. A text that is not found leaves the
// current row where it was.
TEST_F(TotalsLoad, SelectGridRowByTextEndsOnTheLastMatch) {
    gv::ui::Grid grid;
    // Without fixed rows and columns, row 0 and column 0 are ordinary cells that can be searched
    // and selected.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setRows(4);
    grid.setCols(1);
    for (const auto& [row, text] : {std::pair{0, "A"}, {1, "B"}, {2, "A"}, {3, "C"}}) {
        grid.setText(row, 0, QString::fromUtf8(text));
    }
    // Starting on row 3, which does not match, shows that the call itself moved the row to 2.
    grid.setRow(3);
    FQV2XD122_1::SelectGridRowByText(QStringLiteral("A"), grid);
    EXPECT_EQ(grid.Row(), 2);
    FQV2XD122_1::SelectGridRowByText(QStringLiteral("Z"), grid);
    EXPECT_EQ(grid.Row(), 2);
}

}  // namespace
}  // namespace garavio::voucher
