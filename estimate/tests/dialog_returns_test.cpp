// The estimate form's returns from its dialogs and the quick estimate wizard, driven by a
// scripted dialog that keeps their protocol: OK writes the records and closes with 10, cancel
// closes with 11, both through the close timer with the estimate form enabled again first.
#include <gtest/gtest.h>

#include <functional>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/fqv2vseo05.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::shown;

using gv::ui::Answer;

// The tests drive the dialog by calling confirm and cancel, so a design with an empty text and two
// empty lists is enough.
constexpr gv::ui::FormDesign kScriptedDesign{3000, 2000, u"", {}, {}};

// A dialog of the estimate form that does what its script says on OK.
class ScriptedDialog : public OwnedDialog {
  public:
    ScriptedDialog() : OwnedDialog(QStringLiteral("ScriptedDialog"), kScriptedDesign) {}
    // The write runs before closeWith, so the records already hold the dialog's result when the
    // form handles the return.
    void confirm(const std::function<void()>& write) {
        write();
        closeWith(10);
    }
    void cancel() { closeWith(11); }

  protected:
    // With nothing to fill or lock here, the script itself changes the records only through the
    // write function given to confirm.
    void loadDialog() override {}
    void lockForReading() override {}
};

// Each test opens the estimate form, runs a scripted dialog over it and then compares the form's
// fields and focus with the global records. Those records are shared with the form, so a test can
// set up a state or read a result without going through the form's controls.
class DialogReturns : public ::testing::Test {
  protected:
    // In the calls below, mode 1 opens a stored order, with correct choosing between correcting it
    // and only showing it; mode 2 with order 0 opens a new estimate, and mode 3 is the
    // reference-only case.
    FQV2VSEO01& open(std::int32_t mode, double order, bool correct) {
        return *fixture.openClean(mode, order, correct);
    }
    // Opens a scripted dialog as the dialog number over the form and closes it: with OK after
    // its writes, or cancelled.
    void runDialog(
        FQV2VSEO01& form, int number, bool ok, const std::function<void()>& write = [] {}) {
        // The form must be disabled while the dialog is up and enabled again once it has closed,
        // whichever way it closes. When ok is false, write is never called, so a cancelled run
        // leaves no script changes in the records.
        auto* dialog = &fixture.keptDialog<ScriptedDialog>(form, number);
        EXPECT_FALSE(form.Enabled());
        if (ok) {
            dialog->confirm(write);
        } else {
            dialog->cancel();
        }
        // The dialog closes through a timer, so the test clock has to move on before the return is
        // complete. Callers therefore check records, fields and focus only after runDialog has
        // come back.
        fixture.env.advance(500);
        EXPECT_TRUE(form.Enabled());
    }
    QStringList boxes() const { return fixture.env.messageTexts(); }

    testing::EstimateFixture fixture;
};

TEST_F(DialogReturns, ACancelledDialogChangesNothingAndPutsTheFocusBack) {
    struct Case {
        int dialog;
        bool correcting;  // else the record is only shown (編集): the entry area is off
        int field;        // the amount field to focus, or -1 - the command button
    };
    // Dialogs 2, 5, 6 and 13 appear in both modes because their focus target depends on the entry
    // area: with it on, they return to field 3, 8, 13 or to button 0; with it off, all four return
    // to button 11.
    const Case cases[] = {
        {2, true, 3},    {3, true, 4},    {4, true, 7},    {5, true, 8},     {6, true, 13},
        {9, true, -12},  {10, true, -12}, {11, true, -12}, {12, true, -12},  {13, true, -1},
        {2, false, -12}, {5, false, -12}, {6, false, -12}, {13, false, -12},
    };
    // Apart from field 0, these are the amount fields that the tests below see filled when dialogs
    // 2 to 6 and 13 are confirmed, so a cancel that took over values could show up in them.
    const int fields[] = {0, 3, 4, 7, 8, 10, 13, 14};
    for (const bool correcting : {true, false}) {
        FQV2VSEO01& form = open(1, 1, correcting);
        EXPECT_EQ(form.MainFrame()->Enabled(), correcting);
        for (const Case& c : cases) {
            if (c.correcting != correcting) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << c.dialog << (correcting ? " 更新" : " 編集"));
            // Read anew for each case, since all cases of one mode run one after another on the
            // same open form.
            std::vector<double> before;
            for (int i : fields) {
                before.push_back(shown(form.xNVS(i)));
            }
            const double tradeIn = numberOf(gclsCCOLEO, u"TVSE-TradeIn");
            // Button 1 is not the expected target of any case, so the focus check passes only if
            // the return really moves the focus.
            form.xCmdBtn(1)->SetFocus();
            glngDlgResult = 10;  // an earlier dialog's OK is not this dialog's
            runDialog(form, c.dialog, false);
            for (size_t k = 0; k < std::size(fields); ++k) {
                EXPECT_EQ(shown(form.xNVS(fields[k])), before[k]) << fields[k];
            }
            EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TradeIn"), tradeIn);
            // A negative entry n stands for button -n - 1: -12 gives button 11 and -1 gives button
            // 0. The offset of one keeps button 0 distinct from amount field 0.
            gv::ui::Control* expected =
                c.field >= 0 ? static_cast<gv::ui::Control*>(form.xNVS(c.field)) : form.xCmdBtn(-c.field - 1);
            EXPECT_EQ(form.ActiveControl(), expected);
            EXPECT_TRUE(boxes().isEmpty());
        }
    }
}

TEST_F(DialogReturns, APriceDialogsTotalComesIntoItsField) {
    FQV2VSEO01& form = open(1, 1, true);
    struct Case {
        int dialog;
        QStringView column;
        int field;
    };
    const Case cases[] = {{2, u"TVSE-Accessory", 3},
                          {3, u"TVSE-SPAccessory", 4},
                          {4, u"TVSE-Agency", 7},
                          {5, u"TVSE-Litigation", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        form.xCmdBtn(1)->SetFocus();
        // Only the header record is written, so the field can show 123456 only if the form reads
        // that dialog's column back on return.
        runDialog(form, c.dialog, true, [&] { gclsCCOLEO->SetValue(c.column, 123456); });
        EXPECT_EQ(shown(form.xNVS(c.field)), 123456);
        EXPECT_EQ(form.ActiveControl(), form.xNVS(c.field));
    }
}

TEST_F(DialogReturns, ATradeInComesBackWithItsVehicleAndMaybeItsOwner) {
    struct Case {
        bool newEstimate;  // without a customer on the form
        QString chassis;
        double tradeIn, appraisal, loan;
        bool customerFilled;
    };
    // The script writes the same amounts and customer each time. An empty chassis number means no
    // trade-in: TVSE-TradeIn becomes 1 and the written 500000 and 120000 are reset to 0. With a
    // chassis number it becomes 2 and the amounts stay. The customer is taken over only in the
    // last case, where the form had none.
    const Case cases[] = {
        {false, QString(), 1, 0, 0, false},
        {false, QStringLiteral("ZVW51-1234567"), 2, 500000, 120000, false},
        {true, QStringLiteral("ZVW51-1234567"), 2, 500000, 120000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chassis.toStdString() + (c.newEstimate ? " new" : ""));
        FQV2VSEO01& form = c.newEstimate ? open(2, 0, false) : open(1, 1, true);
        // Kept from before the dialog, because a form that already has a customer must go on
        // showing it although the script writes another name to the header.
        const QString customer = form.xFVS(14)->Text();
        runDialog(form, 6, true, [&] {
            gclsCCOLSVHI->SetValue(u"TVehi-ShataiNo", c.chassis);
            gclsCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("DAA-ZVW51"));
            gclsCCOLEOI->SetValue(u"TVSE-SateiVL", 500000);
            gclsCCOLEOI->SetValue(u"TVSE-InVehiZan", 120000);
            gclsCCOLEO->SetValue(u"TVSE-UserNM", QStringLiteral("佐藤 一郎"));
            gclsCCOLEO->SetValue(u"TVSE-Kana", QStringLiteral("ｻﾄｳ ｲﾁﾛｳ"));
            gclsCCOLEO->SetValue(u"TVSE-Adr1", QStringLiteral("東京都港区芝"));
            gclsCCOLEO->SetValue(u"TVSE-Tyome", 0);
            gclsCCOLEO->SetValue(u"TVSE-TokuNo", 1005);
        });
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TradeIn"), c.tradeIn);
        EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-SateiVL"), c.appraisal);
        EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-InVehiZan"), c.loan);
        EXPECT_EQ(shown(form.xNVS(13)), c.appraisal);
        EXPECT_EQ(shown(form.xNVS(14)), c.loan);
        EXPECT_EQ(form.ActiveControl(), form.xNVS(13));
        // The script does not write this column, yet 1 is expected in every case, the one with the
        // empty chassis number included.
        EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Hybrid"), 1);
        if (c.customerFilled) {
            EXPECT_EQ(form.xFVS(14)->Text(), QStringLiteral("佐藤 一郎"));
            EXPECT_EQ(form.xKana1()->Text(), QStringLiteral("ｻﾄｳ ｲﾁﾛｳ"));
            EXPECT_EQ(form.xFVS(15)->Text(), QStringLiteral("東京都港区芝"));
            EXPECT_EQ(form.xFVS(16)->Text(), QString()) << "block 0 shows empty";
            // The number written to TVSE-TokuNo comes back as text in the Tag of field 14, the
            // field that shows the customer's name.
            EXPECT_EQ(form.xFVS(14)->Tag(), QStringLiteral("1005"));
        } else {
            EXPECT_EQ(form.xFVS(14)->Text(), customer);
        }
    }
}

TEST_F(DialogReturns, TheTaxBreakdownSumsItsSixTaxes) {
    // Order 2 adds the tax to its amounts: the breakdown is its tax.
    FQV2VSEO01& form = open(1, 2, true);
    ASSERT_EQ(numberOf(gclsCCOLEO, u"TVSE-TaxFLG"), 1);
    runDialog(form, 13, true, [] {
        gclsCCOLEO->SetValue(u"TVSE-BodyTaxGK", 100000);
        gclsCCOLEO->SetValue(u"TVSE-AccessoryGK", 0);
        gclsCCOLEO->SetValue(u"TVSE-SPAccessoryGK", 1500);
        gclsCCOLEO->SetValue(u"TVSE-Free3GK", 0);
        gclsCCOLEO->SetValue(u"TVSE-Free4GK", 2000);
        gclsCCOLEO->SetValue(u"TVSE-AgencyGK", 500);
    });
    // 100000 + 0 + 1500 + 0 + 2000 + 500 = 104000; the two zero entries add nothing.
    EXPECT_EQ(shown(form.xNVS(10)), 104000);
    EXPECT_EQ(form.ActiveControl(), form.xCmdBtn(0));
}

// When the dialog returns, the header's rate and setting are compared with the reference, and each
// difference brings its own question, the rate first. A yes carries the new value into the
// reference, while a no puts the old value back into the header, so the two records agree
// afterwards either way.
TEST_F(DialogReturns, AChangedTaxRateOrSettingIsAskedAbout) {
    const QString rateQuestion =
        QStringLiteral("消費税率が変更されました。各諸費用金額を再読み込みしますか？");
    const QString settingQuestion =
        QStringLiteral("消費税設定が変更されました。各諸費用金額を再読み込みしますか？");
    // TVSE-InVehiTaxRT is left out of this list because it follows another rule: after a yes these
    // six become 0 when tax is included and the rate when it is added, while the trade-in's takes
    // the rate in both settings.
    const QStringView rates[] = {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                 u"TVSE-AgencyRT",  u"TVSE-Free3RT",     u"TVSE-Free4RT"};
    // After a yes the accessory rows and their totals are emptied, except when only the rate
    // changed and tax is added (setting 1), where the amounts stay. With no yes at all, rates and
    // rows remain as they were.
    struct Case {
        const char* name;
        int loadedSetting;
        double newRate;
        int newSetting;
        QList<Answer> answers;
        QStringList questions;
        double rate, setting;  // in the header afterwards; the reference follows them
        double itemRates, tradeInRate;
        bool rowsEmptied;
    };
    // Order 1 was loaded at 10 % with tax included (setting 0); -1: the rates as loaded.
    const Case cases[] = {
        {"rate, included, yes", 0, 8, 0, {Answer::Yes}, {rateQuestion}, 8, 0, 0, 8, true},
        {"rate, added, yes", 1, 8, 1, {Answer::Yes}, {rateQuestion}, 8, 1, 8, 8, false},
        {"rate, no", 0, 8, 0, {Answer::No}, {rateQuestion}, 10, 0, -1, -1, false},
        {"setting added, yes", 0, 10, 1, {Answer::Yes}, {settingQuestion}, 10, 1, 10, 10, true},
        {"setting included, yes", 1, 10, 0, {Answer::Yes}, {settingQuestion}, 10, 0, 0, 10, true},
        {"setting, no", 0, 10, 1, {Answer::No}, {settingQuestion}, 10, 0, -1, -1, false},
        {"both, no then yes",
         0,
         8,
         1,
         {Answer::No, Answer::Yes},
         {rateQuestion, settingQuestion},
         10,
         1,
         10,
         10,
         true},
    };
    // In the last case the dialog returns 8 % and setting 1. The no restores 10 %, the yes then
    // accepts setting 1, and so the item rates become the restored 10, not 8, and the rows are
    // emptied.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2VSEO01& form = open(1, 1, true);
        ASSERT_TRUE(gblnBodyTaxRT);
        // Set in header and reference alike, so the only difference found on return is the one the
        // script makes. The order is loaded with setting 0, and a case starting from 1 would
        // otherwise bring a setting question of its own.
        gclsCCOLEO->SetValue(u"TVSE-TaxFLG", c.loadedSetting);
        gclsCCOLEOOrg->SetValue(u"TVSE-TaxFLG", c.loadedSetting);
        for (QStringView column : rates) {
            // No case expects 5 as a new rate (they give 0, 8 or 10), so a remaining 5 proves that
            // the column was not touched.
            gclsCCOLEO->SetValue(column, 5);
        }
        gclsCCOLEO->SetValue(u"TVSE-InVehiTaxRT", 5);
        gclsCCOLEOAI->SetValue(u"TVSE-FuzokuVL1", 5000);
        gclsCCOLEOAI->SetValue(u"TVSE-SPSiyouVL9", 3000);
        gclsCCOLEO->SetValue(u"TVSE-SPAccessory", 3000);
        // This total is used as loaded, and it must be above zero or the check that it was emptied
        // would prove nothing.
        const double accessories = numberOf(gclsCCOLEO, u"TVSE-Accessory");
        ASSERT_GT(accessories, 0);
        for (Answer answer : c.answers) {
            // The answers are queued in question order before the dialog runs, because the boxes
            // come up while runDialog is still closing it.
            fixture.env.answer(answer);
        }
        runDialog(form, 9, true, [&] {
            gclsCCOLEO->SetValue(u"TVSE-ZeiPer", c.newRate);
            gclsCCOLEO->SetValue(u"TVSE-TaxFLG", c.newSetting);
        });
        // An exact comparison: a missing question, an extra one or the wrong order fails the case.
        EXPECT_EQ(boxes(), c.questions);
        for (const gv::ui::MsgBox& box : fixture.env.messages()) {
            EXPECT_EQ(box.title, gstrCaption);
            EXPECT_EQ(box.buttons, gv::ui::MsgButtons::YesNo);
            EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
            EXPECT_EQ(box.defaultButton, 1);
        }
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-ZeiPer"), c.rate);
        EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer"), c.rate);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TaxFLG"), c.setting);
        EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-TaxFLG"), c.setting);
        for (QStringView column : rates) {
            EXPECT_EQ(numberOf(gclsCCOLEO, column), c.itemRates < 0 ? 5 : c.itemRates)
                << column.toString().toStdString();
        }
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-InVehiTaxRT"), c.tradeInRate < 0 ? 5 : c.tradeInRate);
        EXPECT_EQ(numberOf(gclsCCOLEOAI, u"TVSE-FuzokuVL1"), c.rowsEmptied ? 0 : 5000);
        EXPECT_EQ(numberOf(gclsCCOLEOAI, u"TVSE-SPSiyouVL9"), c.rowsEmptied ? 0 : 3000);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-SPAccessory"), c.rowsEmptied ? 0 : 3000);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-Accessory"), c.rowsEmptied ? 0 : accessories);
        EXPECT_EQ(shown(form.xNVS(3)), c.rowsEmptied ? 0 : accessories) << "shown again after a yes";
        // A confirmed dialog 9 leads on to the first amount field whatever the answers were,
        // whereas its cancel goes back to button 11.
        EXPECT_EQ(form.ActiveControl(), form.xNVS(0));
    }
}

TEST_F(DialogReturns, TheChargesDialogChangesNothingInTheReferenceOnlyMode) {
    FQV2VSEO01& form = open(3, 3, false);
    ASSERT_EQ(form.xCmdBtn(0)->CaptionStd(), QStringLiteral("原価更新"));
    const double rate = numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer");
    gv::ui::Control* focused = form.ActiveControl();
    // Adding 2 to the reference's own rate guarantees a difference, which in the correcting mode
    // above would bring up the rate question. Here the header keeps what the dialog wrote, the
    // reference stays behind, and the focus does not move.
    runDialog(form, 9, true, [&] { gclsCCOLEO->SetValue(u"TVSE-ZeiPer", rate + 2); });
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-ZeiPer"), rate + 2);
    EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer"), rate);
    EXPECT_EQ(form.ActiveControl(), focused);
}

TEST_F(DialogReturns, TheWizardsRateBecomesTheReferenceAndTheCalculatorGetsTheVehicleBack) {
    FQV2VSEO01& form = open(1, 1, true);
    ASSERT_NE(gclsCSTax, nullptr);
    // The vehicle sold is a private passenger car first registered in the estimate's year (a
    // residual rate of 0.681); the wizard's copy, empty here, gives none.
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    gclsCCOLSVH->SetValue(u"TVehi-Youto", 1);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", 2024);
    // The cancelled pass has to come first: both passes share one form, and the confirmed one
    // leaves 8 in the reference, where the cancelled one expects the loaded 10.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The scripted dialog does not touch the calculator, so the test points it at the wizard's
        // vehicle copy itself. The form must point it back to the vehicle sold after a cancel as
        // well as after an OK.
        gclsCSTax->setCOLLVH(gclsQCCOLSVH.get());
        runDialog(form, 11, ok, [] { gclsCCOLEO->SetValue(u"TVSE-ZeiPer", 8); });
        EXPECT_FALSE(form.wizardMode());
        // Unlike dialog 9, the wizard's changed rate is taken into the reference without a
        // question, which is why no box is expected below.
        EXPECT_EQ(numberOf(gclsCCOLEOOrg, u"TVSE-ZeiPer"), ok ? 8 : 10);
        EXPECT_EQ(form.ActiveControl(), ok ? static_cast<gv::ui::Control*>(form.xNVS(0)) : form.xCmdBtn(11));
        EXPECT_TRUE(boxes().isEmpty());

        // The statutory costs dialog asks the calculator for the rate of the vehicle sold.
        gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 0);
        gvsTVSShutokuZanka->setRow(0);
        auto* statutory = new FQV2VSEO05();
        statutory->show(&form);
        // The column was reset to 0 before this dialog was shown, so 0.681 must have been worked
        // out in this pass and cannot be left over from the one before.
        EXPECT_FLOAT_EQ(float(numberOf(gclsCCOLEO, u"TVSE-SZeiZanPer")), 0.681f);
        statutory->xCmdBtn_Click(11);
        fixture.env.advance(500);
    }
}

// The wizard totals up to the principal and the payment total and leaves total ④ as it was; on
// its OK total ④ and the payment total follow the principal (and the commission) again.
TEST_F(DialogReturns, TheWizardsPrincipalBecomesTotalFourAndThePaymentTotal) {
    FQV2VSEO01& form = open(1, 1, true);
    // Both runs receive this function, but the cancelled one never calls it, so its checks compare
    // against the totals the form showed on opening.
    const auto wizardTotals = [] {
        gclsCCOLEO->SetValue(u"TVSE-OCommission", 5000);
        gclsCCOLEO->SetValue(u"TVSE-SalesTotal", 1800000);
        gclsCCOLEO->SetValue(u"TVSE-ATotal", 100000);
        gclsCCOLEO->SetValue(u"TVSE-OriginVL", 1700000);
        gclsCCOLEO->SetValue(u"TVSE-PaymentVL", 1700000);
    };
    const double loan = shown(form.xNVS(19));
    const double payment = shown(form.xNVS(20));
    runDialog(form, 11, false, wizardTotals);
    EXPECT_EQ(shown(form.xNVS(19)), loan);
    EXPECT_EQ(shown(form.xNVS(20)), payment);

    runDialog(form, 11, true, wizardTotals);
    // Field 17 shows the principal as written, 1700000. Fields 19 and 20 add the commission,
    // 1700000 + 5000 = 1705000, although the script wrote 1700000 as the payment total: the form
    // works that total out again on return.
    EXPECT_EQ(shown(form.xNVS(17)), 1700000);
    EXPECT_EQ(shown(form.xNVS(19)), 1705000);
    EXPECT_EQ(shown(form.xNVS(20)), 1705000);
}

}  // namespace
}  // namespace garavio::estimate
