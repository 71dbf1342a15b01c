// The deposited statutory costs dialog over the estimate form: its frame (place, caption, the
// estimate form held disabled, the read-only modes, the close), the statutory list with its
// sums, period look-ups and standard recycling fees, what OK and cancel leave in the records,
// and the acquisition-tax detail with its two panels.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/fqv2vseo05.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::shown;

// Runs the dialog against the suite's global records. A test puts order 1 in correction, sets the
// record values its case needs, and only then opens the dialog, which takes them up as it opens.
// It then works the controls and compares the amounts shown with those in the records. The records
// outlive a dialog, so loops set their values afresh for each case and mostly close with button
// 11, the cancel, which keeps typed amounts out of the next case; button 10 is the OK.
class StatutoryCosts : public ::testing::Test {
  protected:
    // Order 1 opened as the estimate form opens it, then put in correction (button 0).
    FQV2VSEO01& editOrder1() { return *fixture.openClean(1, 1, true); }
    // The dialog as the estimate form's small button opens it: over the form, its return watched.
    FQV2VSEO05& openDialog(FQV2VSEO01& form) { return fixture.keptDialog<FQV2VSEO05>(form, 5); }
    void closeWith(FQV2VSEO05& dialog, int button) {
        dialog.xCmdBtn_Click(button);
        // The press only starts the close, which comes 500 ms later on the fixture's clock.
        // Without this step the old dialog would still be loaded when a test checks the records or
        // opens the next one.
        fixture.env.advance(500);
    }
    // A period typed: the field entered, its value changed, the field left.
    static void typePeriod(FQV2VSEO05& dialog, int index, double value) {
        dialog.xNZSpan(index)->SetFocus();
        dialog.xNZSpan(index)->setValue(value);
        // Setting the value alone is not enough: the look-up runs when the period field is left.
        // Amount 4 takes the focus because it belongs to none of the periods the tests type.
        dialog.xNVS(4)->SetFocus();
    }
    // Picks by the number stored with the item, so a test does not depend on the list's order. A
    // number not found fails the test but does not stop it, and the list keeps its earlier choice.
    static void chooseByData(gv::ui::Combo& list, int data) {
        for (int i = 0; i < list.ListCount(); ++i) {
            if (list.ItemData(i) == data) {
                list.setListIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no item " << data;
    }
    testing::EstimateFixture fixture;
};

TEST_F(StatutoryCosts, TheDialogLiesOverTheEstimateFormAndFollowsItsMode) {
    for (const testing::EstimateFixture::Mode& c : testing::EstimateFixture::kModes) {
        SCOPED_TRACE(c.caption);
        FQV2VSEO01* form = fixture.openIn(c);
        ASSERT_NE(form, nullptr) << "opens in its mode";
        form->move({1000, 800, form->Width(), form->Height()});
        // Starts from 10 so that the 11 expected below can only come from the opening itself: a
        // dialog closed without OK must not hand back the OK of the one before it.
        glngDlgResult = 10;  // an earlier dialog's OK
        FQV2VSEO05& dialog = openDialog(*form);
        EXPECT_EQ(dialog.Left(), 10540);
        EXPECT_EQ(dialog.Top(), 4200);
        EXPECT_EQ(dialog.Width(), 5750);
        EXPECT_EQ(dialog.BorderStyle(), 0);
        EXPECT_EQ(dialog.Caption(), QStringLiteral("見積注文書作成 - Garavio"));
        EXPECT_EQ(glngDlgResult, 11);
        EXPECT_FALSE(form->Enabled());
        EXPECT_EQ(dialog.SubFrame(6)->isEnabledInForm(), c.editable);
        EXPECT_EQ(dialog.xCmdBtn(10)->isEnabledInForm(), c.editable);
        EXPECT_EQ(dialog.xCmdBtn(0)->isEnabledInForm(), c.editable);
        EXPECT_TRUE(dialog.xCmdBtn(11)->isEnabledInForm());

        const double total = numberOf(gclsCCOLEO, u"TVSE-Litigation");
        if (!c.editable) {
            dialog.xCmdBtn_Click(10);  // a disabled button does nothing
            dialog.xCmdBtn_Click(0);
            EXPECT_TRUE(dialog.isLoaded());
            EXPECT_EQ(glngDlgResult, 11);
        }
        bool enabledAtReturn = false;
        // The form's state is caught at the moment of unloading, since a check after the close
        // could not tell whether the form was enabled before the dialog went or only afterwards.
        dialog.on(gv::ui::Ev::Unload, [&](gv::ui::Event&) { enabledAtReturn = form->Enabled(); });
        dialog.xCmdBtn_Click(11);
        // Stops one millisecond short of the delay and then adds the last one, which pins the
        // close to exactly 500.
        fixture.env.advance(499);
        EXPECT_TRUE(dialog.isLoaded()) << "closes after the library's close delay";
        fixture.env.advance(1);
        EXPECT_FALSE(fixture.dialogOpen());
        EXPECT_TRUE(enabledAtReturn);
        EXPECT_EQ(glngDlgResult, 11);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-Litigation"), total);
    }
}

TEST_F(StatutoryCosts, TheSubtotalIsTheRowsAndTheRecyclingFeeItsBreakdown) {
    FQV2VSEO01& form = editOrder1();
    struct Case {
        double information, shredder, fund;
        int env1003;
        double recycling, subtotal;
        bool fundShown;
        double standardFund;
    };
    // Order 1: automobile tax 9,000, insurance 24,190, recycling 9,800 without a breakdown.
    const Case cases[] = {
        {0, 0, 0, 1, 9800, 42990, false, 0},
        {130, 5000, 0, 1, 5130, 38320, false, 0},
        {0, 0, 100, 1, 100, 33290, true, 380},
        {0, 0, 0, 0, 9800, 42990, true, 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtotal);
        gclsCCOLEOL->SetValue(u"TVSE-RecyclVL", 9800);
        gclsCCOLEOL->SetValue(u"TVSE-RecyclJVL", c.information);
        gclsCCOLEOL->SetValue(u"TVSE-ReSHDstVL", c.shredder);
        gclsCCOLEOL->SetValue(u"TVSE-RecyclSVL", c.fund);
        gclsCCOLSL->SetValue(u"TSelfInfo-Env1003", c.env1003);
        FQV2VSEO05& dialog = openDialog(form);
        EXPECT_EQ(shown(dialog.xNVS(10)), c.recycling);
        EXPECT_EQ(shown(dialog.xNVS(11)), c.subtotal);
        EXPECT_EQ(dialog.xNVS(18)->Visible(), c.fundShown);

        // A breakdown row typed changes the recycling fee and then the subtotal.
        dialog.xNVS(15)->setValue(1000);
        // One typed row is enough to make the breakdown count: in the first case the stored 9,800
        // gives way to 1,000, and the subtotal falls from 42,990 to 34,190.
        EXPECT_EQ(shown(dialog.xNVS(10)), c.information + c.shredder + c.fund + 1000);
        EXPECT_EQ(shown(dialog.xNVS(11)), 33190 + c.information + c.shredder + c.fund + 1000);

        // Button 0 fills in the standard fees, 130 for information and 380 for the fund. A hidden
        // fund row must stay at 0, or it would add an amount the clerk cannot see.
        dialog.xCmdBtn_Click(0);
        EXPECT_EQ(shown(dialog.xNVS(13)), 130);
        EXPECT_EQ(shown(dialog.xNVS(18)), c.fundShown ? c.standardFund : 0);
        EXPECT_EQ(dialog.ActiveControl(), dialog.xNVS(13));
        closeWith(dialog, 11);
    }
}

TEST_F(StatutoryCosts, APeriodLeftChangedLooksItsAmountUp) {
    FQV2VSEO01& form = editOrder1();
    gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", 7201);
    gclsCCOLSVH->SetValue(u"TVehi-JibaisekiCD", 1);
    gclsCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
    gclsCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 103);  // a passenger car up to 1.5 t
    gclsCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    // The stored periods decide what counts as a change: 3 months of tax make a typed 3 no change
    // in the second case, while 0 months of insurance make the typed 37 one.
    gclsCCOLEOL->SetValue(u"TVSE-JidoTaxTuki", 3);
    gclsCCOLEOL->SetValue(u"TVSE-JibaiTuki", 0);
    const double estimateDate = numberOf(gclsCCOLEO, u"TVSE-SakuDT");
    struct Case {
        int period;
        double value;
        double expiry;  // of the inspection, from the estimate date; 0 none
        double amount;
        double validity;
    };
    // The weight tax is the yearly 12,300 times the years: a typed 3 gives 36,900 and moves the
    // validity to 3. A typed 0 falls back on the validity of 2 and gives 24,600. An expiry even a
    // fraction of a day past the estimate date counts as still running and blocks the look-up.
    const Case cases[] = {
        {0, 10, 0, 32900, 2},  // class 7201, ten months
        {0, 3, 0, 1, 2},       // left unchanged: no look-up
        {2, 37, 0, 24190, 2},  // insurance code 1 in rate class 1
        // The vehicle is a passenger car of up to 1.5 t: 12,300 yen a year (4,100 per half tonne).
        {1, 3, 0, 36900, 3},    // no expiry: the validity and its weight tax
        {1, 3, -30, 36900, 3},  // run out before the estimate date
        {1, 3, 0.0001, 1, 2},   // on the estimate date: nothing
        {1, 0, 0, 24600, 2},    // no period: the weight tax without a new validity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.period << " " << c.value << " " << c.expiry);
        gclsCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
        gclsCCOLEO->SetValue(u"TVSE-ShakenDT",
                             c.expiry == 0 ? gv::Value(0) : gv::value(gv::OaDate(estimateDate + c.expiry)));
        // The stored weight period must differ from the typed one, or leaving the field would look
        // nothing up: 0 is stored where 3 is typed, and 3 where 0 is typed.
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", c.value == 3 && c.period == 1 ? 0 : 3);
        FQV2VSEO05& dialog = openDialog(form);
        // The 1 is a marker. A look-up overwrites it, so a 1 still shown afterwards proves that
        // none took place.
        dialog.xNVS(c.period)->setValue(1);
        typePeriod(dialog, c.period, c.value);
        EXPECT_EQ(shown(dialog.xNVS(c.period)), c.amount);
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-YukoNen"), c.validity);
        closeWith(dialog, 11);
    }
}

TEST_F(StatutoryCosts, OkHandsTheSubtotalBackAndCancelLeavesTheRecords) {
    FQV2VSEO01& form = editOrder1();
    gclsCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
    gclsCCOLSVH->SetValue(u"TVehi-NewBodyPrice", 0);
    // Cancel runs first, while the records still hold their opening values; the OK round then
    // changes them for good.
    for (const int button : {11, 10}) {
        SCOPED_TRACE(button);
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", 0);
        FQV2VSEO05& dialog = openDialog(form);
        dialog.xTVSName(4)->setText(QStringLiteral("車庫証明"));
        dialog.xNVS(4)->setValue(2750);
        // The validity is written to the record while the dialog is still open, unlike the typed
        // amounts, so cancel has to put the 2 back and cannot simply drop what was typed.
        typePeriod(dialog, 1, 3);  // no inspection expiry: the validity changes at once
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-YukoNen"), 3);
        dialog.xNVSwA3(12)->setValue(1234567);
        // Taken before the close, because the dialog's fields can no longer be relied on once it
        // has unloaded.
        const double subtotal = shown(dialog.xNVS(11));
        closeWith(dialog, button);
        if (button == 11) {
            EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-HikaVL1"), 0);
            EXPECT_EQ(gv::vb::cstr(gclsCCOLEOL->GetValue(u"TVSE-HikaNM1")), QStringLiteral("検査登録印紙代"));
            EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-Litigation"), 42990);
            EXPECT_EQ(shown(form.xNVS(8)), 42990);
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-YukoNen"), 2);
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-NewBodyPrice"), 0);
            EXPECT_EQ(form.ActiveControl(), form.xNVS(8));
        } else {
            EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-HikaVL1"), 2750);
            EXPECT_EQ(gv::vb::cstr(gclsCCOLEOL->GetValue(u"TVSE-HikaNM1")), QStringLiteral("車庫証明"));
            EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-Litigation"), subtotal);
            EXPECT_EQ(shown(form.xNVS(8)), subtotal);
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-YukoNen"), 3);
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-NewBodyPrice"), 1234567);
            EXPECT_EQ(form.ActiveControl(), form.xNVS(8));
        }
    }
}

// --- the acquisition-tax detail ----------------------------------------------------------------

TEST_F(StatutoryCosts, TheDetailIsOfferedWithTheCalculatorAndItsReductionsInTheirPeriod) {
    FQV2VSEO01& form = editOrder1();
    struct Case {
        int year, month, day;
        bool reductions;
    };
    // The period includes both its ends: 1 April 2015 and 31 March 2019 show the reductions, and
    // the day before the one and the day after the other do not.
    const Case cases[] = {{2015, 4, 1, true}, {2019, 3, 31, true}, {2015, 3, 31, false}, {2019, 4, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "/" << c.month << "/" << c.day);
        gclsCCOLEO->SetValue(u"TVSE-SakuDT", gv::value(gv::dateSerial(c.year, c.month, c.day)));
        FQV2VSEO05& dialog = openDialog(form);
        EXPECT_TRUE(dialog.xVSCmd3(0)->Visible());
        EXPECT_EQ(dialog.Frame11()->Visible(), c.reductions);
        EXPECT_EQ(dialog.Frame13()->Visible(), c.reductions);
        closeWith(dialog, 11);
    }
    // The calculator is a global that later tests need as well, so it is put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early, so the last line is
    // reached even when one fails.
    CSTax* calculator = gclsCSTax;
    gclsCSTax = nullptr;
    FQV2VSEO05& dialog = openDialog(form);
    EXPECT_FALSE(dialog.xVSCmd3(0)->Visible());
    EXPECT_FALSE(dialog.detailPrepared());
    closeWith(dialog, 10);
    gclsCSTax = calculator;
}

TEST_F(StatutoryCosts, TheResidualPanelWorksTheTaxOutDownToTheLowerLimit) {
    FQV2VSEO01& form = editOrder1();
    // State 2 brings up the residual panel, where state 1 brings up the acquisition-price one. The
    // two tax rates differ so that the rate shown tells which was taken: 2 for kind 1, 3 for kind
    // 2.
    gclsCCOLEO->SetValue(u"TVSE-CarState", 2);
    gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsCCOLEO->SetValue(u"TVSE-KSZeiPer", 2);
    gclsCCOLEO->SetValue(u"TVSE-SakuDT", gv::value(gv::dateSerial(2018, 6, 1)));
    gvsTVSShutokuZanka->setRow(0);
    struct Case {
        int kind;
        double limit;
        const char* notice;
        double tax;
    };
    // The residual value comes to 756,000 in each case. A limit equal to it still leaves the tax
    // due, and one yen more turns it to 0 with a notice worded for the kind of vehicle.
    const Case cases[] = {
        {2, 500000, "", 9100},
        {2, 756000, "", 9100},  // at the limit
        {2, 756001, "自動車の取得税下限を超えました！", 0},
        {1, 800000, "軽自動車の取得税下限を超えました！", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        gclsCCOLSVH->SetValue(u"TVehi-Shubetu", c.kind);
        // Only the limit belonging to the vehicle's kind is set and the other is 0, so a notice
        // shows that the right one of the two was compared.
        gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", c.kind == 1 ? 0 : c.limit);
        gclsCCOLSL->SetValue(u"TSelfInfo-KSLowKin", c.kind == 1 ? c.limit : 0);
        FQV2VSEO05& dialog = openDialog(form);
        const gv::ui::Twips narrowLeft = dialog.Left();
        dialog.xVSCmd3_Click(0);
        EXPECT_EQ(dialog.Width(), 11070);
        // The dialog widens by 11,070 - 5,750 = 5,320 and moves left by as much, so its right edge
        // stays where it was.
        EXPECT_EQ(dialog.Left(), narrowLeft - 5320);
        EXPECT_EQ(dialog.SubFrame(6)->Width(), 10710);
        EXPECT_TRUE(dialog.Frame10()->isShownInForm());
        EXPECT_FALSE(dialog.Frame12()->isShownInForm());
        EXPECT_EQ(dialog.ActiveControl(), dialog.xNVSwA3(12));

        chooseByData(*dialog.xCVS(13), 1);
        EXPECT_EQ(dialog.xFVSw3(2)->Text(), QStringLiteral("6年"));
        ASSERT_EQ(dialog.xCVS(14)->ListCount(), 24);
        EXPECT_EQ(dialog.xCVS(14)->List(1), QStringLiteral("1年"));
        EXPECT_EQ(dialog.xCVS(14)->ItemData(12), 0) << "a rate the class does not have lists as 0";
        // The list stores its rates in thousandths, so 681 stands for the 0.681 shown in the rate
        // field.
        chooseByData(*dialog.xCVS(14), 681);
        // The figures fit nine tenths of the price cut to whole thousands, 1,111,000; times 0.681
        // and cut again, 756,000. The deduction of 450,000 chosen below leaves 306,000, and 3 % of
        // that is 9,180, cut to 9,100.
        dialog.xNVSwA3(12)->setValue(1234567);
        EXPECT_EQ(shown(dialog.xNVSwA3(13)), 1111000);
        EXPECT_EQ(shown(dialog.xNVSwA3(14)), 0.681);
        EXPECT_EQ(shown(dialog.xNVSwA3(15)), 756000);
        dialog.xOpKeigen(1)->setValue(true);
        EXPECT_EQ(shown(dialog.xNVSwA3(16)), 450000);
        EXPECT_EQ(shown(dialog.xNVSwA3(17)), 306000);
        EXPECT_EQ(shown(dialog.xNVSwA3(18)), c.kind == 1 ? 2 : 3);
        EXPECT_EQ(shown(dialog.xNVSwA3(19)), c.kind == 1 ? (c.tax == 0 ? 0 : 6100) : c.tax);
        EXPECT_EQ(dialog.xLShutokuInfo()->Caption(), QString::fromUtf8(c.notice));
        const bool below = c.tax == 0;
        EXPECT_EQ(dialog.xVSCmd3(2)->Enabled(), !below);
        EXPECT_EQ(dialog.xNVSwA3(15)->ForeColor(), below ? 255u : 0u);

        // A residual value of 0 leaves the notice as it stands; a rate of 0 the last tax.
        dialog.xNVSwA3(15)->setValue(0);
        EXPECT_EQ(dialog.xLShutokuInfo()->Caption(), QString::fromUtf8(c.notice));
        EXPECT_EQ(dialog.xVSCmd3(2)->Enabled(), !below);
        dialog.xNVSwA3(15)->setValue(756000);
        const double tax = shown(dialog.xNVSwA3(19));
        // With the rate at 0, changing the deduction from 450,000 to 400,000 would alter the tax
        // if it were worked out again; the unchanged figure shows that it was not.
        dialog.xNVSwA3(18)->setValue(0);
        dialog.xNVSwA3(16)->setValue(400000);
        EXPECT_EQ(shown(dialog.xNVSwA3(19)), tax);

        // Button 2 carries the tax into row 3 of the statutory list and folds the detail away,
        // back to the narrow width and the old place. Where the limit was not reached, the amount
        // carried is 0.
        dialog.xVSCmd3_Click(2);
        EXPECT_EQ(shown(dialog.xNVS(3)), tax);
        EXPECT_EQ(dialog.Width(), 5750);
        EXPECT_EQ(dialog.Left(), narrowLeft);
        EXPECT_FALSE(dialog.Frame10()->Visible());
        EXPECT_EQ(dialog.ActiveControl(), dialog.xNVS(4));
        closeWith(dialog, 11);
    }
}

TEST_F(StatutoryCosts, ADeductionAboveTheResidualValueLeavesNothingToTax) {
    FQV2VSEO01& form = editOrder1();
    gclsCCOLEO->SetValue(u"TVSE-CarState", 2);
    gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsCCOLSL->SetValue(u"TSelfInfo-JSLowKin", 0);
    FQV2VSEO05& dialog = openDialog(form);
    dialog.xVSCmd3_Click(0);
    dialog.xNVSwA3(18)->setValue(3);
    dialog.xNVSwA3(15)->setValue(300000);
    EXPECT_EQ(shown(dialog.xNVSwA3(19)), 9000);
    // 300,000 - 450,000 would be negative, but the taxable value stops at 0. The lower limit is 0
    // here, so no notice comes up and this tax of 0, unlike one below the limit, can still be
    // confirmed.
    dialog.xNVSwA3(16)->setValue(450000);
    EXPECT_EQ(shown(dialog.xNVSwA3(17)), 0);
    EXPECT_EQ(shown(dialog.xNVSwA3(19)), 0);
    EXPECT_TRUE(dialog.xVSCmd3(2)->Enabled());
}

TEST_F(StatutoryCosts, TheAcquisitionPricePanelTakesARateReduction) {
    FQV2VSEO01& form = editOrder1();
    gclsCCOLEO->SetValue(u"TVSE-CarState", 1);
    gclsCCOLEO->SetValue(u"TVSE-JSZeiPer", 3);
    gclsCCOLEO->SetValue(u"TVSE-SHyoukaKin", 1234567);
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    FQV2VSEO05& dialog = openDialog(form);
    // These amounts are worked out as the dialog opens, before the detail is unfolded: 3 % of
    // 1,111,000 is 33,330, cut to whole hundreds.
    EXPECT_EQ(shown(dialog.xNVSwA3n(3)), 1111000);
    EXPECT_EQ(shown(dialog.xNVSwA3n(2)), 33300);
    struct Case {
        int option;
        double rate, tax;
        const char* caption;
    };
    // A reduction lowers the rate and not the value: 80 % off 3 leaves 0.6, and 1,111,000 at 0.6 %
    // is 6,666, cut to 6,600. Half off leaves 1.5, giving 16,665 and so 16,600.
    const Case cases[] = {
        {2, 0.6, 6600, "80％軽減（税率0.6％）"},
        {7, 1.5, 16600, "50％軽減（税率1.5％）"},
        {1, 0, 0, "非課税"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each unfolding starts again from the full rate of 3 with no reduction chosen, so one
        // round's reduction does not carry over into the next.
        dialog.xVSCmd3_Click(0);
        EXPECT_TRUE(dialog.Frame12()->isShownInForm());
        EXPECT_TRUE(dialog.xOpKeigenNew(0)->Value()) << "opens without a reduction";
        EXPECT_EQ(shown(dialog.xNVSwA3n(1)), 3);
        EXPECT_EQ(dialog.ActiveControl(), dialog.xNVSwA3n(0));
        dialog.xOpKeigenNew(c.option)->setValue(true);
        EXPECT_EQ(dialog.xOpKeigenNew(c.option)->Caption(), QString::fromUtf8(c.caption));
        EXPECT_DOUBLE_EQ(shown(dialog.xNVSwA3n(1)), c.rate);
        EXPECT_EQ(shown(dialog.xNVSwA3n(2)), c.tax);
        dialog.xVSCmd3_Click(4);
        EXPECT_EQ(shown(dialog.xNVS(3)), c.tax);
        EXPECT_FALSE(dialog.Frame12()->Visible());
    }
    // A confirmed tax reaches the records only through OK.
    closeWith(dialog, 11);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), 0);
}

TEST_F(StatutoryCosts, AnEmptyResidualRateTakesTheCalculatorsOnceAndKeepsIt) {
    FQV2VSEO01& form = editOrder1();
    // A private passenger car first registered in the estimate's year: one year, 0.681.
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    gclsCCOLSVH->SetValue(u"TVehi-Youto", 1);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", 2024);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", 3);
    // A rate of 0 counts as empty, and row 0 means no class is chosen yet. The first opening finds
    // both, asks the calculator, and writes the rate and the class back.
    gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0);
    gvsTVSShutokuZanka->setRow(0);

    FQV2VSEO05& first = openDialog(form);
    // Compared as float because the record's rate does not match the double 0.681 exactly.
    EXPECT_FLOAT_EQ(float(numberOf(gclsCCOLEO, u"TVSE-SZeiZanPer")), 0.681f);
    EXPECT_EQ(gvsTVSShutokuZanka->Row(), 1);
    EXPECT_EQ(first.xCVS(13)->ListIndex(), 0);
    EXPECT_EQ(first.xCVS(14)->ItemData(first.xCVS(14)->ListIndex()), 681);
    EXPECT_EQ(shown(first.xNVSwA3(14)), 0.681);
    closeWith(first, 11);
    EXPECT_FLOAT_EQ(float(numberOf(gclsCCOLEO, u"TVSE-SZeiZanPer")), 0.681f) << "kept after cancel";

    // With the class chosen, a later opening asks the calculator nothing: an emptied rate stays
    // empty and the elapsed years follow the kept rate alone.
    gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0);
    FQV2VSEO05& second = openDialog(form);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-SZeiZanPer"), 0);
    EXPECT_EQ(second.xCVS(13)->ListIndex(), 0);
    EXPECT_EQ(second.xCVS(14)->ListIndex(), -1);
    closeWith(second, 11);
    // The class row is still the one set by the first opening, so the kept rate alone picks the
    // years: 0.562 finds the item numbered 562.
    gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0.562f);
    FQV2VSEO05& third = openDialog(form);
    EXPECT_EQ(third.xCVS(14)->ItemData(third.xCVS(14)->ListIndex()), 562);
    closeWith(third, 11);
}

}  // namespace
}  // namespace garavio::estimate
