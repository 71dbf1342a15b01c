/*
 * Checks what happens when the totals dialog is closed: its values go back into the voucher's
 * collections, its dates are checked, and the amounts are shared among mechanics and billing
 * parties. Some cases press the real buttons, 1 to register and 11 to go back, and count the
 * saves. Others call CheckAndAllocate directly and read its answer: 0 lets the close go on, while
 * 999 means that the mechanics' split was changed and reported. The second call after a 999 shows
 * that the adjusted split is then accepted.
 */
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/tests/totals_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::TotalsTest;

// Works on the shared grids and collections directly, so a test must open the voucher before it
// fills mechanics or sets cells.
class TotalsClosing : public TotalsTest {
  protected:
    double value(gv::ui::Num* box) { return gv::vb::cdbl(box->Value()); }
    QString cellText(gv::ui::Grid& table, int row, const QString& key) {
        return table.text(row, table.ColIndex(key));
    }
    void setCell(gv::ui::Grid& table, int row, const QString& key, const QVariant& v) {
        const int col = table.ColIndex(key);
        // A misspelt key ends this helper with a failure that names the key, instead of writing
        // into a column that does not exist.
        ASSERT_GE(col, 0) << key.toStdString();
        // A cell's value and its shown text are separate, and both are read by the tests, so both
        // are set.
        table.setData(row, col, v);
        table.setText(row, col, v.toString());
    }
    // Mechanic rows: code, work rate, parts rate, work amount.
    struct Mechanic {
        int code;
        double workRate;
        double partsRate;
        double work;
    };
    void mechanics(std::initializer_list<Mechanic> rows) {
        gv::ui::Grid& table = *gvsTDenEmploInfo;
        // Row 0 is the heading, hence one row more than there are mechanics and a start at row 1.
        table.setRows(int(rows.size()) + 1);
        int row = 1;
        for (const Mechanic& m : rows) {
            setCell(table, row, QStringLiteral("TDenEmplo-MechaCD"), m.code);
            setCell(table, row, QStringLiteral("TDenEmplo-SaRT"), m.workRate);
            setCell(table, row, QStringLiteral("TDenEmplo-BuRT"), m.partsRate);
            setCell(table, row, QStringLiteral("TDenEmplo-SaKin"), m.work);
            ++row;
        }
    }
    // Work classes of the voucher: one row of `work`; parts of `parts` costing `partsCost`.
    FQV2XD122_1& openWithWork(double work, double parts = 0, double partsCost = 0) {
        openVoucher(101);
        // All 20 classes are emptied first, so the voucher's work and parts consist of nothing but
        // the amounts given here.
        for (int i = 1; i <= 20; ++i) {
            for (QStringView column :
                 {u"TDenSum-Mae", u"TDenSum-Nebiki", u"TDenSum-Per", u"TDenSum-Ato", u"TDenSum-Genka"}) {
                gcolDenSum->SetValue(numbered(column, i), 0);
            }
        }
        // Class 1 stands for work and class 11 for parts. The line total and the sales get the
        // same amount, which means no discount.
        gcolDenSum->SetValue(u"TDenSum-Mae1", work);
        gcolDenSum->SetValue(u"TDenSum-Ato1", work);
        gcolDenSum->SetValue(u"TDenSum-Mae11", parts);
        gcolDenSum->SetValue(u"TDenSum-Ato11", parts);
        gcolDenSum->SetValue(u"TDenSum-Genka11", partsCost);
        // Mechanic 11 is the main one. A test that lists another code in the first row thereby has
        // a changed main mechanic.
        gcolDenBase->SetValue(u"TDenBase-MechaCD", 11);
        return openDialogOnRecords();
    }
};

// Covers the write-back of each kind of box: row values, notes, a combo's code, a number and a
// date.
TEST_F(TotalsClosing, RegisterWritesTheDialogBackIntoTheVoucherBeforeItIsSaved) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    gcolUser->SetValue(u"TUser-NebikiHasu", 1);
    // Getting the focus records the old percentage. Without it, leaving the box would find no
    // change and the discount would not be worked out.
    d.xNPer(1)->SetFocus();
    d.xNPer(1)->setValue(20.0);
    leave();
    d.xFSeikyu(0)->setText(QStringLiteral("次回オイル交換 5,000km"));
    d.xCDen(5)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *d.xCDen(5)));
    d.xNSeikyu(12)->setValue(24.0);
    d.xCDen(2)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *d.xCDen(2)));
    // Year 8 of era 3 is 2026, so the record must hold 30 June 2026.
    d.xNDate(3)->setValue(8);
    d.xNDate(4)->setValue(6);
    d.xNDate(5)->setValue(30);
    const double sales = value(d.xNUri(1));
    const double subtotal = value(d.xNSeikyu(0));
    double savedSubtotal = -1;
    // The routine reads the collection at the moment of saving. Checking the subtotal only after
    // the close could not tell whether it was written before the save or after it.
    form->setSaveRoutine([&] {
        ++saves;
        savedSubtotal = dblOf(gcolDenBase, u"TDenBase-UriKei");
        return 0;
    });
    press(1);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedSubtotal, subtotal);
    EXPECT_EQ(dblOf(gcolDenSum, u"TDenSum-Per1"), 20);
    EXPECT_EQ(dblOf(gcolDenSum, u"TDenSum-Ato1"), sales);
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-Memo3")),
              QStringLiteral("次回オイル交換 5,000km"));
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-Haisha"), 2);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-JibaiTuki"), 24);
    EXPECT_EQ(gv::vb::cdate(gcolDenBase->GetValue(u"TDenBase-ShakenDT")).date(), QDate(2026, 6, 30));
}

// Uses 30 February in two different date groups, to show that the message names the right date and
// the focus lands on its own day box.
TEST_F(TotalsClosing, AnInvalidDateStopsTheCloseWithItsCaptionAndFocus) {
    struct Case {
        int era;
        int year;
        QString message;
    };
    // A date that is no day is named as leaving its day names it, the focus on that day.
    for (const Case& c : {Case{3, 6, QStringLiteral("次回自賠責満期の日付が正しくありません。")},
                          Case{2, 3, QStringLiteral("次回車検日の日付が正しくありません。")}}) {
        SCOPED_TRACE(c.message.toStdString());
        openVoucher(101);
        FQV2XD122_1& d = openTotals();
        d.xCDen(c.era)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *d.xCDen(c.era)));
        d.xNDate(c.year)->setValue(1);
        d.xNDate(c.year + 1)->setValue(2);
        d.xNDate(c.year + 2)->setValue(30);
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        press(1);
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(fixture.env.messages().value(0).title, d.Caption());
        EXPECT_EQ(d.ActiveControl(), d.xNDate(c.year + 2));
        // The frame must be usable again after the refusal, or the date could not be corrected.
        EXPECT_TRUE(d.Frame1()->Enabled());
        EXPECT_EQ(saves, 0);
        // The bad date is emptied before going back, so the case ends with both forms closed and
        // the next one starts clean.
        d.xNDate(c.year)->setValue(0);
        d.xNDate(c.year + 1)->setValue(0);
        d.xNDate(c.year + 2)->setValue(0);
        press(11);
        EXPECT_FALSE(dialogOpen());
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

TEST_F(TotalsClosing, DatesWithoutAnEraAreNoDatesButADepositDateMustHaveOne) {
    FQV2XD122_1& d = openWithWork(10000);
    // With no era chosen, year 8, month 6 and day 30 are ignored and the column gets 0, without a
    // message.
    d.xCDen(2)->setListIndex(-1);
    d.xNDate(3)->setValue(8);
    d.xNDate(4)->setValue(6);
    d.xNDate(5)->setValue(30);
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-ShakenDT"), 0);
    d.xNSeikyu(9)->setValue(100.0);
    // The same gap is refused for the deposit date once there is a deposit, with an answer of its
    // own, -300.
    d.xCDen(1)->setListIndex(-1);
    d.xNDate(0)->setValue(6);
    d.xNDate(1)->setValue(12);
    d.xNDate(2)->setValue(1);
    EXPECT_EQ(d.CheckAndAllocate(1), -300);
}

// The split still adds up to 10,000 while the work is 12,345. Row 2 gets 40%, which is 4,938, and
// row 1 the remaining 7,407. The second call finds the sums equal and changes nothing.
TEST_F(TotalsClosing, AChangedWorkAmountIsSharedByTheMechanicsRatesOnce) {
    FQV2XD122_1& d = openWithWork(12345);
    ASSERT_NE(gvsTDenEmploInfo, nullptr);
    mechanics({{11, 60, 0, 6000}, {12, 40, 0, 4000}});
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("担当者按分→《作業》を変更しました。")});
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("4938"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("7407"));
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
}

TEST_F(TotalsClosing, WorkBeyondTwoBillionYenIsSharedToTheYen) {
    // The amount is above 2,147,483,647, the largest signed 32-bit number. 40% is 1,200,000,000.4
    // and loses its fraction; row 1 takes the rest with the odd yen, so the sum stays exact.
    FQV2XD122_1& d = openWithWork(3000000001.0);
    mechanics({{11, 60, 0, 0}, {12, 40, 0, 0}});
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("担当者按分→《作業》を変更しました。")});
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("1200000000"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("1800000001"));
    fixture.env.clearMessages();
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// On paper 33.3% of 1,000 is 333, but the expected share is 332: a product held just below 333
// loses its whole fraction when cut. Row 1 gets 1,000 - 332 = 668, so nothing is lost from the
// total.
TEST_F(TotalsClosing, ARateShareIsCutToTheYen) {
    FQV2XD122_1& d = openWithWork(1000);
    mechanics({{11, 66.7, 0, 0}, {12, 33.3, 0, 0}});
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("332"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("668"));
}

// With all rates at 0 there is nothing to share by, so the first row gets the full 5,000. The
// other row's amount is shown empty, not as 0.
TEST_F(TotalsClosing, WithoutRatesTheMainMechanicTakesAll) {
    FQV2XD122_1& d = openWithWork(5000);
    mechanics({{11, 0, 0, 3000}, {12, 0, 0, 1000}});
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("5000"));
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-SaKin")), QString());
}

// Work split by rates, parts not: a changed parts cost goes whole to the main mechanic, the
// other rows' parts costs are emptied, and the work split stays as it was.
TEST_F(TotalsClosing, AWorkOnlySplitGivesAChangedPartsCostToTheMainMechanic) {
    FQV2XD122_1& d = openWithWork(10000, 5000, 3000);
    mechanics({{11, 60, 0, 6000}, {12, 40, 0, 4000}});
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    // The parts amount already equals the voucher's 5,000 and the work its 10,000. Only the parts
    // costs, 1,000 + 500 against 3,000, differ, so the message must name that one item.
    setCell(table, 1, QStringLiteral("TDenEmplo-BuKin"), 5000);
    setCell(table, 1, QStringLiteral("TDenEmplo-BuGen"), 1000);
    setCell(table, 2, QStringLiteral("TDenEmplo-BuGen"), 500);
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("担当者按分→《部品原価》を変更しました。")});
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-BuGen")), QStringLiteral("3000"));
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-BuGen")), QString());
    EXPECT_EQ(table.data(2, table.ColIndex(QStringLiteral("TDenEmplo-BuGen"))).toDouble(), 0);
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-BuKin")), QStringLiteral("5000"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("6000"));
    EXPECT_EQ(cellText(table, 2, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("4000"));
    fixture.env.clearMessages();
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The old amounts add up to 8,000 and match the work, so the changed main mechanic alone causes
// the reset. The one row left has code 11, a work rate of 100 and the whole amount.
TEST_F(TotalsClosing, ANewMainMechanicResetsTheSplitToOneRow) {
    FQV2XD122_1& d = openWithWork(8000);
    mechanics({{12, 50, 0, 4000}, {13, 30, 0, 2400}, {14, 20, 0, 1600}});
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(d.CheckAndAllocate(1), 999);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("担当者按分→主メカ変更により再設定してください。")});
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    ASSERT_EQ(table.Rows(), 2);
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-MechaCD")), QStringLiteral("11"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaRT")), QStringLiteral("100"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-BuRT")), QStringLiteral("0"));
    EXPECT_EQ(cellText(table, 1, QStringLiteral("TDenEmplo-SaKin")), QStringLiteral("8000"));
    // An empty split gets its row silently.
    table.setRows(1);
    fixture.env.clearMessages();
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    EXPECT_EQ(table.Rows(), 2);
    EXPECT_TRUE(messages().isEmpty());
}

// Adds an apportioned billing to the helpers above: the grid gvsTDenBaseSInfo holds one row for
// each billing party below its heading row.
class TotalsApportionment : public TotalsClosing {
  protected:
    // A sale of 10,000 (tax 1,000) with two billing parties.
    FQV2XD122_1& openShared(double first, double second, double firstRate, double secondRate) {
        openVoucher(0, true, 0, 1001);
        gcolDenBase->SetValue(u"TDenBase-Type", 4);
        // Without costs the billing is the service alone, 11,000 with tax, and the parties' shares
        // can be compared with it directly.
        for (QStringView column : {u"TDenBase-HikaZeiKei", u"TDenBase-KaZeiKei", u"TDenBase-HiyoZeiGaku"}) {
            gcolDenBase->SetValue(column, 0);
        }
        gcolDenBase->SetValue(u"TDenBase-UriKei", 10000);
        gcolDenBase->SetValue(u"TDenBase-UriZeiritu", 10);
        gcolDenBase->SetValue(u"TDenBase-UriZeiGaku", 1000);
        gcolDenBase->SetValue(u"TDenBase-Memo1", QStringLiteral("共通の備考"));
        gcolDenBase->SetValue(u"TDenBase-Memo3", QStringLiteral("適用あり"));  // no default notes
        gv::ui::Grid& rows = *gvsTDenBaseSInfo;
        rows.setRows(3);
        struct Party {
            double customer, amount, rate;
        };
        const Party parties[] = {{1001, first, firstRate}, {1002, second, secondRate}};
        for (int r = 1; r <= 2; ++r) {
            const Party& p = parties[r - 1];
            setCell(rows, r, QStringLiteral("TDenBase-SeikyuNo"), p.customer);
            setCell(rows, r, QStringLiteral("TDenBase-UriKei"), p.amount);
            // Each party's tax is a tenth of its amount, so 6,000 and 4,000 bring 600 and 400, the
            // voucher's 1,000 in all.
            setCell(rows, r, QStringLiteral("TDenBase-UriZeiGaku"), p.amount / 10);
            setCell(rows, r, QStringLiteral("TDenBase-AnbunSeiRitu"), p.rate);
            // A note that differs from the header's, so that a test can see whether the header was
            // copied into the row.
            setCell(rows, r, QStringLiteral("TDenBase-Memo1"), QStringLiteral("古い"));
        }
        return openDialogOnRecords();
    }
};

// Shares that match the billing keep their customer, amount and rate, while the note is replaced
// by the one from the header.
TEST_F(TotalsApportionment, PartiesThatAddUpKeepTheirSharesAndTakeTheHeader) {
    FQV2XD122_1& d = openShared(6000, 4000, 60, 40);
    EXPECT_FALSE(d.xNSeikyu(9)->Enabled());  // apportioned: no deposit
    EXPECT_EQ(d.SeikyuAnbun_Check(), 0);
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    gv::ui::Grid& rows = *gvsTDenBaseSInfo;
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(cellText(rows, r, QStringLiteral("TDenBase-Memo1")), QStringLiteral("共通の備考"));
    }
    EXPECT_EQ(cellText(rows, 1, QStringLiteral("TDenBase-UriKei")), QStringLiteral("6000"));
    EXPECT_EQ(cellText(rows, 2, QStringLiteral("TDenBase-SeikyuNo")), QStringLiteral("1002"));
    EXPECT_EQ(cellText(rows, 2, QStringLiteral("TDenBase-AnbunSeiRitu")), QStringLiteral("40"));
}

TEST_F(TotalsApportionment, AChangedBillingRefusesRegisterAndOpensTheApportionment) {
    // With this dialog taken away, trying to open it gives a message with its name, which is how
    // the test sees that it would have been opened.
    const gv::outside::test::ScopedEntryClass noApportionment(QStringLiteral("FQV2XD122_3"), {});
    struct Case {
        double firstRate;
        double secondRate;
        std::int32_t check;
    };
    // The shares still make 10,000 against a billing of 12,000. The check answers 1 when the
    // parties have rates and 2 when the rates are 0; registering is refused in both cases.
    for (const Case& c : {Case{60, 40, 1}, Case{0, 0, 2}}) {
        SCOPED_TRACE(c.check);
        FQV2XD122_1& d = openShared(6000, 4000, c.firstRate, c.secondRate);
        // The box and the record are both raised, since the check is called here before any
        // register has carried the box into the record.
        d.xNSeikyu(0)->setValue(12000.0);
        gcolDenBase->SetValue(u"TDenBase-UriKei", 12000);
        gcolDenBase->SetValue(u"TDenBase-UriZeiGaku", 1200);
        EXPECT_EQ(d.SeikyuAnbun_Check(), c.check);
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);  // the refusal
        fixture.env.answer(Answer::Ok);  // the apportionment dialog is taken away
        press(1);
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(messages().value(0),
                  QStringLiteral("請求金額が変更されました。請求按分を確認してください。"));
        EXPECT_TRUE(messages().value(1).contains(QStringLiteral("FQV2XD122_3")));
        EXPECT_EQ(saves, 0);
        // Going back closes all the same.
        press(11);
        EXPECT_FALSE(dialogOpen());
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

// A single party needs no apportionment: its row follows the changed subtotal of 8,000 at a rate
// of 100, and no message comes up.
TEST_F(TotalsApportionment, ASinglePartyCarriesTheWholeVoucher) {
    openVoucher(0, true, 0, 1001);
    gcolDenBase->SetValue(u"TDenBase-UriKei", 7000);
    FQV2XD122_1& d = openDialogOnRecords();
    gv::ui::Grid& rows = *gvsTDenBaseSInfo;
    ASSERT_EQ(rows.Rows(), 2);
    d.xNSeikyu(0)->setValue(8000.0);
    EXPECT_EQ(d.CheckAndAllocate(1), 0);
    EXPECT_EQ(cellText(rows, 1, QStringLiteral("TDenBase-UriKei")), QStringLiteral("8000"));
    EXPECT_EQ(cellText(rows, 1, QStringLiteral("TDenBase-AnbunSeiRitu")), QStringLiteral("100"));
}

TEST_F(TotalsClosing, RegisterWithTheCostListOpenClosesItAndSavesTheDialogsEdits) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    d.xNSyohi(4)->SetFocus();
    d.xNSyohi(4)->setValue(5000.0);
    leave();
    // The focus goes back to cost row 4 before the list is opened, so the list belongs to a row
    // that already has an edited amount.
    d.xNSyohi(4)->SetFocus();
    d.xfCmdBtn_Click(0);
    ASSERT_TRUE(d.Navi_panel()->Visible());
    double savedCost = -1;
    // The cost is read while saving, which shows that the 5,000 reached gcolDenHiyo before the
    // save even though the list was open.
    form->setSaveRoutine([&] {
        ++saves;
        savedCost = dblOf(gcolDenHiyo, u"TDenHiyo-Gaku4");
        return 0;
    });
    d.xCmdBtn_Click(1);
    // Time is moved on before the checks, so that work the command left for later has run.
    fixture.env.advance(600);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(savedCost, 5000);
}

}  // namespace
}  // namespace garavio::voucher
