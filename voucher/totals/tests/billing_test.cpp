/*
 * Checks the billing side of the totals dialog by writing into its boxes as a user would and
 * reading back what the dialog recomputes. Most cases open a prepared voucher, choose a tax
 * rounding, put in a subtotal and then compare taxes, totals, messages or the enabled state of
 * boxes. The expected messages are answered from a queue filled before the call that shows them.
 * Box numbers carry the meaning: 0 is the subtotal, 1 its tax rate, 2 its tax, 3 their sum, 9 the
 * deposit and 11 the billing total.
 */
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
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

// The helpers work on the open dialog, so one of the opening calls must come first.
class TotalsBilling : public TotalsTest {
  protected:
    // The customer's tax setting is written before the dialog opens. With 1 the voucher carries
    // tax; a test that needs another setting has to change it after this call.
    FQV2XD122_1& open() {
        openVoucher(101);
        gcolUser->SetValue(u"TUser-SyoTen", 1);
        return openDialogOnRecords();
    }
    double value(int box) { return gv::vb::cdbl(dialog->xNSeikyu(box)->Value()); }
    double part(int index) { return gv::vb::cdbl(dialog->xNDate(index)->Value()); }
    // The kind is looked up by its code, so a test does not depend on the order of the list.
    void rounding(int kind) {
        dialog->xCDen(0)->setListIndex(FindItemDataIndex(QString::number(kind), *dialog->xCDen(0)));
    }
    // Billing of the service only: subtotal, no costs, no deposit.
    void billing(double subtotal) {
        // Leftovers from the opened voucher or an earlier case go first and the subtotal is
        // written last, so the total seen afterwards is the subtotal plus 10% alone.
        for (int box : {4, 5, 9}) {
            dialog->xNSeikyu(box)->setValue(0.0);
        }
        dialog->xNSeikyu(1)->setValue(10.0);
        dialog->xNSeikyu(0)->setValue(subtotal);
    }
    // The order is that of typing: the month box accepts nothing while the year is 0, nor the day
    // box while the month is 0.
    void depositDate(int era, int year, int month, int day) {
        dialog->xCDen(1)->setListIndex(FindItemDataIndex(QString::number(era), *dialog->xCDen(1)));
        dialog->xNDate(0)->setValue(year);
        dialog->xNDate(1)->setValue(month);
        dialog->xNDate(2)->setValue(day);
    }
};

// 10,000 at 10% gives 1,000 of tax. The later cases use 1,234 at 8%, which is 98.72 and so shows
// the rounding.
TEST_F(TotalsBilling, TheServiceTaxFollowsItsSubtotalRateAndRounding) {
    FQV2XD122_1& d = open();
    rounding(1);
    billing(10000);
    EXPECT_EQ(value(2), 1000);
    EXPECT_EQ(value(3), 11000);
    EXPECT_EQ(value(11), 11000);
    d.xNSeikyu(1)->setValue(8.0);
    struct Case {
        int kind;
        double tax;
    };
    // From 98.72, kind 3 cuts to 98 and kinds 1 and 2 give 99, while kind 11 goes to 100 and kind
    // 13 to 90, that is, to tens.
    for (const Case& c : {Case{3, 98}, Case{1, 99}, Case{2, 99}, Case{11, 100}, Case{13, 90}}) {
        rounding(c.kind);
        // Going through 0 makes the next write a change in each pass, so the tax is worked out
        // with the kind just chosen.
        d.xNSeikyu(0)->setValue(0.0);
        d.xNSeikyu(0)->setValue(1234.0);
        EXPECT_EQ(value(2), c.tax) << c.kind;
    }
}

// Box 6 is the rate for costs and applies to the taxable ones alone: 11,000 at 10% is 1,100, and
// with 500 untaxed the costs come to 12,600. The service subtotal is 0, so the billing total is
// the same.
TEST_F(TotalsBilling, CostsAreTaxedAtTheirOwnRate) {
    FQV2XD122_1& d = open();
    rounding(1);
    billing(0);
    d.xNSeikyu(6)->setValue(10.0);
    d.xNSeikyu(4)->setValue(500.0);
    d.xNSeikyu(5)->setValue(11000.0);
    EXPECT_EQ(value(7), 1100);
    EXPECT_EQ(value(8), 12600);
    EXPECT_EQ(value(11), 12600);
}

// The tax box opens for typing when the rate is left at 0, and closes with a rate that yields a
// tax.
TEST_F(TotalsBilling, ARateOfZeroLetsTheTaxBeTypedUntilTheAmountChanges) {
    FQV2XD122_1& d = open();
    rounding(1);
    billing(10000);
    d.xNSeikyu(1)->setValue(8.0);
    EXPECT_FALSE(d.xNSeikyu(2)->Enabled());
    d.xNSeikyu(1)->setValue(10.0);
    // Focus comes before the change and leaving after it, because the box is opened by the
    // handling of leaving the rate, not by this write alone.
    d.xNSeikyu(1)->SetFocus();
    d.xNSeikyu(1)->setValue(0.0);
    leave();
    EXPECT_TRUE(d.xNSeikyu(2)->Enabled());
    EXPECT_EQ(value(2), 0);
    d.xNSeikyu(2)->SetFocus();
    d.xNSeikyu(2)->setValue(700.0);
    leave();
    EXPECT_EQ(value(3), 10700);
    EXPECT_EQ(value(11), 10700);
    // At a rate of 0 a new subtotal brings the tax back to 0, so the typed 700 is lost.
    d.xNSeikyu(0)->setValue(9000.0);
    EXPECT_EQ(value(2), 0);
}

// Colours are in blue, green, red order, so 0x000000FF is red. The second billing shows that the
// colour goes back to black when the total is positive again.
TEST_F(TotalsBilling, ANegativeBillingTotalIsRed) {
    FQV2XD122_1& d = open();
    rounding(1);
    billing(-1000);
    EXPECT_EQ(d.xNSeikyu(11)->ForeColor(), 0x000000FFu);
    billing(1000);
    EXPECT_EQ(d.xNSeikyu(11)->ForeColor(), 0u);
}

TEST_F(TotalsBilling, ACustomerWithoutVoucherTaxKeepsEveryTaxAtZero) {
    FQV2XD122_1& d = open();
    // Set after open(), which itself writes 1. With 2 the rates of 10% stay in their boxes but
    // yield no tax, so the total is 10,000 + 5,000.
    gcolUser->SetValue(u"TUser-SyoTen", 2);
    rounding(1);
    billing(10000);
    d.xNSeikyu(6)->setValue(10.0);
    d.xNSeikyu(5)->setValue(5000.0);
    EXPECT_EQ(value(2), 0);
    EXPECT_EQ(value(7), 0);
    EXPECT_EQ(value(11), 15000);
}

// The limit is the billing with tax and before the deposit. For 10,000 that is 11,000: a deposit
// of 11,000 passes and 11,001 does not. The deposit must also have the sign of the billing, so the
// negative cases mirror the positive ones.
TEST_F(TotalsBilling, TheDepositIsCheckedAgainstTheBilling) {
    struct Case {
        double billing;
        double deposit;
        std::int16_t answer;
        QString message;
    };
    const QString over = QStringLiteral("預り金が請求金額を超えています。");
    const QString wrong = QStringLiteral("預り金の入力金額が不正です。");
    const Case cases[] = {
        {10000, 11000, 0, {}}, {10000, 11001, 100, over}, {10000, -1, 100, wrong}, {10000, 0, 0, {}},
        {-5000, -5500, 0, {}}, {-5000, -5501, 100, over}, {-5000, 1, 100, wrong},
    };
    FQV2XD122_1& d = open();
    rounding(1);
    // A deposit without a date is refused with a different answer, so a valid date is in place
    // before the amounts are tried.
    depositDate(3, 6, 12, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deposit);
        billing(c.billing);
        d.xNSeikyu(9)->setValue(c.deposit);
        // The billing before the deposit is the service total with its tax.
        ASSERT_EQ(value(3), c.billing * 11 / 10);
        fixture.env.clearMessages();
        // An answer is queued only where a message is expected, so none is left over for the next
        // case.
        if (!c.message.isEmpty()) {
            fixture.env.answer(Answer::Ok);
        }
        EXPECT_EQ(d.CheckDeposit(1), c.answer);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// The era changes between 30 April 2019, which is year 31 of H, and 1 May 2019, which is year 1 of
// R. The first two cases sit on both sides of that day.
TEST_F(TotalsBilling, AMissingDepositDateIsFilledFromTheIntakeDayInItsEra) {
    struct Case {
        QDate intake;
        QString era;
        int year;
    };
    for (const Case& c :
         {Case{QDate(2019, 4, 30), QStringLiteral("H"), 31}, Case{QDate(2019, 5, 1), QStringLiteral("R"), 1},
          Case{QDate(2019, 6, 10), QStringLiteral("R"), 1}}) {
        SCOPED_TRACE(c.year);
        openVoucher(101);
        // The intake day goes into the record before the dialog opens on it, as it is the source
        // of the suggested date.
        gcolDenBase->SetValue(u"TDenBase-IriDT", gv::value(gv::OaDate::fromDate(c.intake)));
        FQV2XD122_1& d = openDialogOnRecords();
        rounding(1);
        billing(1000);
        d.xNSeikyu(9)->setValue(100.0);
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        // The check still refuses although it has filled in the date. The focus goes to the year
        // so that the person can confirm or change the suggestion.
        EXPECT_EQ(d.CheckDeposit(1), 200);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("預り金入力の入金日付は必須です。")});
        EXPECT_EQ(d.xCDen(1)->Text().trimmed(), c.era);
        EXPECT_EQ(part(0), c.year);
        EXPECT_EQ(part(1), c.intake.month());
        EXPECT_EQ(part(2), c.intake.day());
        EXPECT_EQ(d.ActiveControl(), d.xNDate(0));
        // An amount refused as well still answers 200.
        d.xNDate(2)->setValue(0);
        d.xNSeikyu(9)->setValue(-100.0);
        EXPECT_EQ(d.CheckDeposit(0), 200);
        // The deposit is taken back and both forms are unloaded, so that the next case can open
        // the same voucher afresh. The Yes is queued for the question on closing the voucher form.
        d.xNSeikyu(9)->setValue(0.0);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

// A deposit and an apportionment exclude each other: a deposit of 5,000 disables button 7 and
// leaves 6,000 of 11,000 to bill. Going back to 0 undoes both and empties the date.
TEST_F(TotalsBilling, LeavingADepositOfZeroFreesTheApportionmentAndClearsTheDate) {
    openVoucher(0, true, 0, 1001);
    gcolDenBase->SetValue(u"TDenBase-Type", 4);
    FQV2XD122_1& d = openDialogOnRecords();
    // The apportionment grid must exist, or the state of button 7 would say nothing about the
    // deposit.
    ASSERT_NE(gvsTDenBaseSInfo, nullptr);
    rounding(1);
    billing(10000);
    depositDate(3, 6, 12, 1);
    d.xNSeikyu(9)->SetFocus();
    d.xNSeikyu(9)->setValue(5000.0);
    leave();
    EXPECT_FALSE(d.xCmdBtn(7)->Enabled());
    EXPECT_EQ(value(11), 6000);
    d.xNSeikyu(9)->SetFocus();
    d.xNSeikyu(9)->setValue(0.0);
    leave();
    EXPECT_TRUE(d.xCmdBtn(7)->Enabled());
    EXPECT_EQ(part(0) + part(1) + part(2), 0);
    EXPECT_EQ(value(11), 11000);
}

TEST_F(TotalsBilling, DatePartsAreEnteredInOrderWithinTheMonthsDays) {
    FQV2XD122_1& d = open();
    gv::ui::Num& year = *d.xNDate(3);
    gv::ui::Num& month = *d.xNDate(4);
    gv::ui::Num& day = *d.xNDate(5);
    // Era code 3 is R, whose year 1 is 2019, which makes year 6 below 2024.
    d.xCDen(2)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *d.xCDen(2)));
    year.setValue(0);
    month.setValue(0);
    day.setValue(0);
    // An upper limit of 0 keeps the later parts closed: the month waits for a year and the day for
    // a month.
    EXPECT_EQ(month.MaxValue(), 0);
    EXPECT_EQ(day.MaxValue(), 0);
    year.setValue(6);  // 2024, a leap year
    EXPECT_EQ(month.MaxValue(), 12);
    // A month lets the day take any day's digits; a day beyond the month is kept, never cut.
    month.setValue(2);
    EXPECT_EQ(day.MaxValue(), 31);
    day.setValue(31);
    month.setValue(4);
    EXPECT_EQ(day.MaxValue(), 31);
    EXPECT_EQ(gv::vb::cdbl(day.Value()), 31);
    // Clearing the year leaves the day's limit while the month holds a value.
    year.setValue(0);
    EXPECT_EQ(month.MaxValue(), 0);
    EXPECT_EQ(day.MaxValue(), 31);
}

// A text that matches no entry falls back to the kind in the voucher's record, and to the first
// entry when the list does not have that kind either. A typed code such as 3 selects its entry.
TEST_F(TotalsBilling, AGuideComboSettlesOnItsStoredKindOrTheFirst) {
    openVoucher(101);
    gcolDenBase->SetValue(u"TDenBase-Raiten", 2);
    FQV2XD122_1& d = openDialogOnRecords();
    gv::ui::Combo& visit = *d.xCDen(4);
    visit.SetFocus();
    visit.setText(QStringLiteral("どこにもない"));
    leave();
    EXPECT_EQ(visit.ItemData(visit.ListIndex()), 2);
    visit.SetFocus();
    visit.setText(QStringLiteral("3"));
    leave();
    EXPECT_EQ(visit.ItemData(visit.ListIndex()), 3);
    // The record is changed while the dialog is open, which shows that the fallback is read on
    // leaving the combo and not remembered from loading.
    gcolDenBase->SetValue(u"TDenBase-Raiten", 9);
    visit.SetFocus();
    visit.setText(QStringLiteral("どこにもない"));
    leave();
    EXPECT_EQ(visit.ListIndex(), 0);
    // An era combo goes back to the era code put into it.
    gv::ui::Combo& era = *d.xCDen(2);
    // The era combos use their Tag for this, not the record.
    era.setTag(QStringLiteral("2"));
    era.SetFocus();
    era.setText(QStringLiteral("X"));
    leave();
    EXPECT_EQ(era.ItemData(era.ListIndex()), 2);
}

// 2月30日 typed part by part into the deposit date: leaving its day says once that the date is no
// day, and 保存のみ pressed then says it once more, saves nothing and keeps the dialog open,
// instead of adding a message of its own.
TEST_F(TotalsBilling, AnImpossibleDateIsRefusedOnceWhenLeftAndOnceAtTheCommand) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    gv::ui::Combo& era = *d.xCDen(1);
    // The entry is found by its letter; the list text may carry blanks, hence the trimming.
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.List(i).trimmed() == QStringLiteral("R")) {
            era.setListIndex(i);
        }
    }
    // Goes through mouse and keyboard so that the focus events fire as in real use. The selection
    // length is larger than any content, so the digits replace what the box held.
    const auto typeInto = [&](int part, const QString& digits) {
        fixture.env.click(d.xNDate(part));
        d.xNDate(part)->setSelStart(0);
        d.xNDate(part)->setSelLength(1 << 20);
        fixture.env.type(digits);
    };
    fixture.env.clearMessages();
    // The number of messages is itself under test, so they are answered as they come instead of
    // from a queue that would have to know it.
    fixture.env.answerBoxesByDefault(true);
    typeInto(0, QStringLiteral("7"));
    typeInto(1, QStringLiteral("2"));
    typeInto(2, QStringLiteral("30"));
    // Two digits may already move the focus on and bring the message. Tab is pressed only if they
    // did not, so the day is left exactly once.
    if (messages().isEmpty()) {
        fixture.env.press(gv::ui::VkTab);
    }
    ASSERT_EQ(messages().size(), 1);
    const QString refusal = messages().front();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("日付が正しくありません。"))) << refusal.toStdString();
    press(1);
    fixture.env.answerBoxesByDefault(false);
    // The same text twice and nothing else: one from leaving the day, one from the command.
    EXPECT_EQ(messages(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace garavio::voucher
