/*
 * Tests how the ten cost rows of the totals dialog take a cost from the list, price it and carry
 * it into the records and the totals. The usual path is to open a voucher, put the focus on a cost
 * row and call choose(), then read the boxes and the global record collections. The dialog works
 * on those same collections, so a test sets up a vehicle or an expiry date by writing to them
 * before the choice. Tests that open a voucher in each round close the dialog first and the form
 * after it.
 */
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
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

// The intake 101 with its five costs: weight tax, insurance, stamp, agency fee (taxable),
// delivery; rows 6 to 10 empty.
class TotalsCosts : public TotalsTest {
  protected:
    FQV2XD122_1& open() {
        openVoucher(101);
        return openDialogOnRecords();
    }
    double value(gv::ui::Num* box) { return gv::vb::cdbl(box->Value()); }
    // Puts the cost of that name from the list into the current row, with Enter in the list.
    void choose(const QString& name) {
        // Button 0 opens the list for the cost row that has the focus, so the caller must set the
        // focus on a row first.
        dialog->xfCmdBtn_Click(0);
        gv::ui::Grid& list = *dialog->vsNavi(0);
        FQV2XD122_1::SelectGridRowByText(name, list);
        // A name that is not in the list fails here, before Enter can put another cost into the
        // row. ASSERT_EQ returns from choose() only, so the calling test still runs on to its own
        // checks.
        ASSERT_EQ(list.text(list.Row(), 0), name);
        list.SetFocus();
        fixture.env.press(gv::ui::VkReturn);
    }
    // Adds up the rows marked 課税 from the boxes themselves, which gives the expected figure for
    // box 5 without relying on the dialog's own total. An emptied row has no caption and drops
    // out.
    double taxable() {
        double sum = 0;
        for (int k = 1; k <= 10; ++k) {
            if (dialog->xFSZei(k)->Caption() == QStringLiteral("課税")) {
                sum += value(dialog->xNSyohi(k));
            }
        }
        return sum;
    }
};

TEST_F(TotalsCosts, TheListNeedsACostRowFirst) {
    FQV2XD122_1& d = open();
    d.xfCmdBtn_Click(0);
    EXPECT_FALSE(d.Navi_panel()->Visible());
    EXPECT_TRUE(d.MainPanel(0)->Enabled());
}

TEST_F(TotalsCosts, TheListOpensUnderItsRowOnItsCostAndEscapeClosesIt) {
    FQV2XD122_1& d = open();
    d.xNSyohi(4)->SetFocus();
    d.xfCmdBtn_Click(0);
    EXPECT_TRUE(d.Navi_panel()->Visible());
    for (int i = 0; i <= 3; ++i) {
        EXPECT_FALSE(d.MainPanel(i)->Enabled()) << i;
    }
    EXPECT_EQ(d.xNSyohi(4)->BackColor(), 0x0080FFFFu);
    // The cost boxes lie in MainPanel(1) and count their position from its corner, so the offset
    // of that panel is added to get the place of the list in the dialog.
    EXPECT_EQ(d.Navi_panel()->Top(), d.MainPanel(1)->Top() + d.xNSyohi(4)->Top() + d.xNSyohi(4)->Height());
    EXPECT_EQ(d.Navi_panel()->Left(), d.MainPanel(1)->Left() + d.xNSyohi(4)->Left());
    EXPECT_EQ(d.vsNavi(0)->text(d.vsNavi(0)->Row(), 0), QStringLiteral("車検代行料"));
    fixture.env.press(gv::ui::VkEscape);
    EXPECT_FALSE(d.Navi_panel()->Visible());
    EXPECT_TRUE(d.MainPanel(0)->Enabled());
    EXPECT_EQ(d.ActiveControl(), d.xNSyohi(4));
    EXPECT_EQ(d.xNSyohi(4)->BackColor(), 0x00FFFFFFu);
}

TEST_F(TotalsCosts, AChosenCostFillsItsRowWithTheFeeAndTheTotalsFollow) {
    FQV2XD122_1& d = open();
    d.xNSyohi(7)->SetFocus();
    choose(QStringLiteral("車検代行料"));
    EXPECT_FALSE(d.Navi_panel()->Visible());
    EXPECT_EQ(d.ActiveControl(), d.xNSyohi(7));
    EXPECT_EQ(d.xNSyohi(7)->Caption(), QStringLiteral("車検代行料"));
    EXPECT_FALSE(d.xNSyohi(7)->Locked());
    EXPECT_EQ(value(d.xNSyohi(7)), 11000);
    EXPECT_EQ(d.xFSZei(7)->Caption(), QStringLiteral("課税"));
    // The choice also goes into the voucher's cost record, where the row number is part of the
    // column name: row 7 fills Name7, CD7, Flg7 and Sum7.
    EXPECT_EQ(gv::vb::cstr(gcolDenHiyo->GetValue(u"TDenHiyo-Name7")), QStringLiteral("車検代行料"));
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD7"), 7);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-Flg7"), 1);
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-Sum7"), 24);  // the cost master's link class
    // Row 4 already holds a taxable 100, so the new 11000 brings box 5 to 11100. Box 7 takes a
    // tenth of that, 1110, and box 8 adds both to the untaxed costs in box 4.
    EXPECT_EQ(value(d.xNSeikyu(5)), taxable());
    EXPECT_EQ(value(d.xNSeikyu(7)), taxable() / 10);
    EXPECT_EQ(value(d.xNSeikyu(8)), value(d.xNSeikyu(4)) + value(d.xNSeikyu(5)) + value(d.xNSeikyu(7)));
}

TEST_F(TotalsCosts, TheInsurancePremiumIsForTheMonthsInItsBox) {
    struct Case {
        double months;
        double premium;
    };
    // The intake already holds a premium of 17650, so it is the case of 0 months that shows the
    // amount being worked out again.
    for (const Case& c : {Case{24, 17650}, Case{0, 0}}) {
        SCOPED_TRACE(c.months);
        FQV2XD122_1& d = open();
        d.xNSeikyu(12)->setValue(c.months);
        d.xNSyohi(2)->SetFocus();
        choose(QStringLiteral("自賠責保険料"));
        EXPECT_EQ(value(d.xNSyohi(2)), c.premium);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

TEST_F(TotalsCosts, AVehicleWithoutWeightTaxCodeTakesItsStoredTax) {
    openVoucher(101);
    // With code 0 the stored amount is taken as it is. 12345 differs from the 24600 the row holds
    // at first, which shows where the new amount came from.
    gcolVehi->SetValue(u"TVehi-JuryoZeiCD", 0);
    gcolVehi->SetValue(u"TVehi-JuryoZei", 12345);
    FQV2XD122_1& d = openDialogOnRecords();
    d.xNSyohi(1)->SetFocus();
    choose(QStringLiteral("重量税"));
    EXPECT_EQ(value(d.xNSyohi(1)), 12345);
}

// A private car first registered in April 2005 pays the 13-year rate from March 2018 on; seen
// from mid January 2018, the date the weight tax is worked out for shows in its amount.
TEST_F(TotalsCosts, TheWeightTaxIsForTheExpiryWhenItLiesAheadElseForToday) {
    struct Case {
        const char* what;
        QVariant expiry;
        double tax;
    };
    const Case cases[] = {
        {"expiry ahead: its date, 13 years", QStringLiteral("2018-03-01 00:00:00"), 22800},
        {"expiry today", QStringLiteral("2018-01-15 00:00:00"), 16400},
        {"expiry past: today, not the next inspection", QStringLiteral("2017-12-01 00:00:00"), 16400},
        {"no expiry: today", 0, 16400},
    };
    FQV2XD122_1& d = open();
    const gv::PinnedClock clock(QDateTime(QDate(2018, 1, 15), QTime(10, 0)));
    for (const auto& [column, v] :
         std::initializer_list<std::pair<QStringView, QVariant>>{{u"TVehi-JuryoZeiCD", 102},
                                                                 {u"TVehi-ShodoNen", 2005},
                                                                 {u"TVehi-ShodoTuki", 4},
                                                                 {u"TVehi-Shubetu", 2},
                                                                 {u"TVehi-SouJuryo1", 1275},
                                                                 {u"TVehi-ExGas", 0},
                                                                 {u"TVehi-FuelCost", 0},
                                                                 {u"TVehi-Hybrid", 0},
                                                                 {u"TVehi-YukoNen", 2}}) {
        gcolVehi->SetValue(column.toString(), v);
    }
    // One dialog serves all the cases, because the tax is worked out afresh at each choice from
    // the records as they then stand. The expiry 2018-03-01 lies after the pinned 2018-01-15, so
    // it counts and gives 22800. An expiry on 2018-01-15 itself is not ahead, so today counts and
    // gives 16400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gcolDenBaseOld->SetValue(u"TDenBase-ShakenDT", c.expiry);
        d.xNSyohi(1)->SetFocus();
        choose(QStringLiteral("重量税"));
        EXPECT_EQ(value(d.xNSyohi(1)), c.tax);
    }
}

// The hybrid of intake 160 comes to its first inspection under the weight-tax special measure:
// the dialog takes the measure's amount (nothing: a full exemption), a car that does not
// qualify the standard tax. Seen on the day of the intake, with the vehicle's due dates as
// they stood then.
TEST_F(TotalsCosts, AVehicleUnderTheSpecialMeasureTakesTheReducedWeightTax) {
    // Subtracting from 1 turns the flag round, from 0 to 1 or from 1 to 0, in the rows of vehicle
    // 7, the one intake 160 is checked to have below.
    fixture.execute(QStringLiteral(
        "UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 1 - [TVehi3-ActiveFLG] WHERE [TVehi3-No] = 7"));
    const gv::PinnedClock clock(QDateTime(QDate(2019, 3, 1), QTime(9, 0)));
    for (const int hybrid : {2, 0}) {
        SCOPED_TRACE(hybrid);
        openVoucher(160);
        ASSERT_EQ(lngOf(gcolVehi, u"TVehi-No"), 7);
        ASSERT_EQ(gv::vb::cdate(gcolDenBaseOld->GetValue(u"TDenBase-ShakenDT")).date(), QDate(2019, 3, 20));
        gcolVehi->SetValue(u"TVehi-Hybrid", hybrid);
        FQV2XD122_1& d = openDialogOnRecords();
        ASSERT_EQ(d.xNSyohi(1)->Caption(), QStringLiteral("重量税"));
        // A private passenger car of 1,360 kg first registered in March 2016, three years old at
        // its due date: two years at 4,100 yen per half tonne of up to 1.5 t.
        const double standard = 24600;
        // 99 is neither of the expected amounts, so a choice that left the box alone would show.
        d.xNSyohi(1)->setValue(99.0);
        d.xNSyohi(1)->SetFocus();
        choose(QStringLiteral("重量税"));
        // 1,360 kg counts as three half tonnes, and 3 x 4,100 yen x 2 years makes the standard
        // 24600.
        EXPECT_EQ(value(d.xNSyohi(1)), hybrid == 2 ? 0 : standard);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

TEST_F(TotalsCosts, WithoutAVehicleThereIsNoWeightTaxOrPremiumAndFeesOfClassZero) {
    openVoucher(0, true, 0, 1001);
    FQV2XD122_1& d = openDialogOnRecords();
    struct Case {
        int row;
        QString cost;
        double amount;
    };
    for (const Case& c : {Case{1, QStringLiteral("重量税"), 0}, Case{2, QStringLiteral("自賠責保険料"), 0},
                          Case{3, QStringLiteral("印紙代"), 1700}}) {
        // The months are filled in so that a premium of 0 comes from the lack of a vehicle and not
        // from a lack of months. The stamp fee still has an amount without a vehicle, 1700.
        d.xNSeikyu(12)->setValue(24.0);
        d.xNSyohi(c.row)->SetFocus();
        choose(c.cost);
        EXPECT_EQ(value(d.xNSyohi(c.row)), c.amount) << c.cost.toStdString();
    }
}

TEST_F(TotalsCosts, DeletingAsksFirstAndCancelKeepsTheRow) {
    FQV2XD122_1& d = open();
    d.xNSyohi(4)->SetFocus();
    fixture.env.answer(Answer::Cancel);
    d.xfCmdBtn_Click(2);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().value(0).text,
              QStringLiteral("選択された諸費用：車検代行料を削除してよろしいですか？"));
    EXPECT_EQ(fixture.env.messages().value(0).title, QStringLiteral("伝票作成　諸費用削除確認"));
    EXPECT_EQ(d.xNSyohi(4)->Caption(), QStringLiteral("車検代行料"));
    EXPECT_EQ(value(d.xNSyohi(4)), 100);
    EXPECT_EQ(d.ActiveControl(), d.xNSyohi(4));

    fixture.env.answer(Answer::Ok);
    // Cancel left the focus on row 4, so the second click is aimed at the same row.
    d.xfCmdBtn_Click(2);
    EXPECT_EQ(d.xNSyohi(4)->Caption(), QString());
    EXPECT_TRUE(d.xNSyohi(4)->Locked());
    EXPECT_EQ(value(d.xNSyohi(4)), 0);
    EXPECT_EQ(d.xFSZei(4)->Caption(), QString());
    EXPECT_EQ(gv::vb::cstr(gcolDenHiyo->GetValue(u"TDenHiyo-Name4")), QString());
    EXPECT_EQ(lngOf(gcolDenHiyo, u"TDenHiyo-CD4"), 0);
    EXPECT_EQ(value(d.xNSeikyu(5)), taxable());
    EXPECT_EQ(d.xNSyohi(4)->BackColor(), 0x00FFFFFFu);

    // An empty row has nothing to delete: no question.
    fixture.env.clearMessages();
    d.xfCmdBtn_Click(2);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(TotalsCosts, ATypedAmountReTotalsOnlyWhenItChanged) {
    FQV2XD122_1& d = open();
    // 999 is a marker that adding up the rows would not give. It outlasts leaving row 3 unchanged,
    // so nothing was summed again.
    d.xNSeikyu(4)->setValue(999.0);
    d.xNSyohi(3)->SetFocus();
    leave();
    EXPECT_EQ(value(d.xNSeikyu(4)), 999);
    d.xNSyohi(3)->SetFocus();
    d.xNSyohi(3)->setValue(2000.0);
    leave();
    // The sum is now 44280. The agency fee of 100 in row 4 is not part of it, because taxable
    // costs go to box 5.
    EXPECT_EQ(value(d.xNSeikyu(4)), 24600 + 17650 + 2000 + 30);
}

}  // namespace
}  // namespace garavio::voucher
