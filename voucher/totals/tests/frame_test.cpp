/*
 * Tests the totals dialog as a window over the voucher form: its layout, which buttons it offers,
 * what holds it open and what it reports when it closes. A click on a closing button first
 * disables the button bar and runs the checks, then a timer closes the dialog. The result travels
 * back in the global gintTotalsCloseBtn, which holds the number of the closing button or -1, and
 * the voucher form saves according to it. The fixture's counter saves shows whether that happened.
 */
#include "platform/ui/frame.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/tests/totals_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::TotalsTest;

class TotalsFrame : public TotalsTest {};

TEST_F(TotalsFrame, LiesOverTheVoucherFormWhichItDisablesUntilItCloses) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    EXPECT_TRUE(d.isShown());
    EXPECT_EQ(d.Width(), 15240);
    EXPECT_EQ(d.Height(), 7965);
    EXPECT_EQ(d.BackColor(), 0xFAE4D2u);
    EXPECT_EQ(d.BorderStyle(), 0);
    EXPECT_FALSE(d.ShowInTaskbar());
    EXPECT_EQ(d.Top(), form->Top() + 3000);
    EXPECT_EQ(d.Left(), form->Left() + 50);
    EXPECT_FALSE(form->Enabled());
    EXPECT_EQ(gintUnloadDelay, 500);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_TRUE(d.MainPanel(i)->Enabled()) << i;
    }
    EXPECT_EQ(d.xCmdBtn(0)->Caption(), QStringLiteral("保存印刷"));
    EXPECT_EQ(d.xCmdBtn(1)->Caption(), QStringLiteral("保存のみ"));
    EXPECT_EQ(d.xCmdBtn(11)->Caption(), QStringLiteral("戻る"));
    for (int hidden : {2, 3, 4, 5, 8, 9, 10}) {
        EXPECT_FALSE(d.xCmdBtn(hidden)->Visible()) << hidden;
    }
    // The kept-oil panel takes the places of the hidden buttons 8 to 10 and leaves 戻る whole.
    EXPECT_TRUE(d.Picture3()->Visible());
    EXPECT_GE(d.Picture3()->Left(), d.xCmdBtn(8)->Left());
    EXPECT_LE(d.Picture3()->Left() + d.Picture3()->Width(), d.xCmdBtn(11)->Left());
    press(11);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(form->Enabled());
    // Going back reports its own button number, 11, and the voucher form then saves nothing.
    // Register reports 1 and leads to one save.
    EXPECT_EQ(gintTotalsCloseBtn, 11);
    EXPECT_EQ(saves, 0);
}

TEST_F(TotalsFrame, InAReferenceModeOnlyPrintsAndClosesWithoutChecks) {
    openVoucher(101, false);
    FQV2XD122_1& d = openTotals();
    EXPECT_EQ(d.xCmdBtn(0)->Caption(), QStringLiteral("印刷"));
    EXPECT_FALSE(d.xCmdBtn(1)->Enabled());
    for (int i = 0; i <= 3; ++i) {
        EXPECT_FALSE(d.MainPanel(i)->Enabled()) << i;
    }
    // A deposit without a date would stop an editable close; here nothing is checked.
    d.xNSeikyu(9)->setValue(100.0);
    press(0);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(gintTotalsCloseBtn, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

TEST_F(TotalsFrame, FunctionKeysOfHiddenButtonsDoNothing) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    // Each function key stands for the button one below its number: F3 for button 2, F12 for
    // button 11. The keys listed here therefore belong to the hidden buttons 2 to 5 and 8 to 10.
    for (int f : {3, 4, 5, 6, 9, 10, 11}) {
        const int key = gv::ui::VkF1 + f - 1;
        fixture.env.press(key);
        // 600 ms is longer than the 500 ms close timer, so a close started by the key would have
        // finished by the check.
        fixture.env.advance(600);
        EXPECT_TRUE(dialogOpen()) << key;
        EXPECT_TRUE(d.Frame1()->Enabled()) << key;
    }
    fixture.env.press(gv::ui::VkF12);
    fixture.env.advance(1200);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(TotalsFrame, AllocatedReceiptsHoldTheAmountsUpUnlessGoingBack) {
    struct Case {
        double allocation;
        double costs;
        bool closes;
    };
    // The costs must reach the allocation in its own direction. For 5000, 4999 falls short and
    // 5000 is enough; for -5000, -4999 falls short and -5000 is enough. Comparing with one fixed
    // sign would let one of the short cases through.
    for (const Case& c : {Case{5000, 4999, false}, Case{5000, 5000, true}, Case{-5000, -4999, false},
                          Case{-5000, -5000, true}}) {
        SCOPED_TRACE(c.costs);
        openVoucher(101, false);
        FQV2XD122_1& d = openTotals();
        // Set after the dialog has opened, so that nothing done during the opening can replace the
        // figures of the case. The second allocation is zero, which leaves the first as the only
        // one to compare with.
        gcurHikiate1 = gv::Currency::fromDouble(c.allocation);
        gcurHikiate2 = gv::Currency();
        // The billing panel sums the costs into its totals.
        for (int box : {0, 5, 9}) {
            d.xNSeikyu(box)->setValue(0.0);
        }
        d.xNSeikyu(4)->setValue(c.costs);
        ASSERT_EQ(d.xNSeikyu(8)->Value().toDouble(), c.costs);
        ASSERT_EQ(d.xNSeikyu(11)->Value().toDouble(), c.costs);
        fixture.env.clearMessages();
        if (!c.closes) {
            fixture.env.answer(Answer::Ok);
        }
        press(0);
        EXPECT_EQ(dialogOpen(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("諸費用金額が入金引当済額以下になりました。")});
            EXPECT_TRUE(d.Frame1()->Enabled());
            // Button 11 closes with the same amounts that have just stopped button 0, so going
            // back is not held up by the allocation.
            press(11);
            EXPECT_FALSE(dialogOpen());
        }
        form->unload();
    }
}

TEST_F(TotalsFrame, ADeletedBillingCustomerStopsPrintAndRegisterButNotBack) {
    openVoucher(101, false);
    openTotals();
    // Deleted by someone else while the dialog is open.
    fixture.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-DlDate] = 20241201, [TUser-DlUser] = '佐藤' "
                       "WHERE [TUser-No] = 1001"));
    fixture.env.clearMessages();
    fixture.env.answer(Answer::Ok);
    // The customer was deleted after the voucher had been loaded, so the check has to look in the
    // database at the moment of the click. The records in memory still show the customer as
    // present.
    press(0);
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("既にこの請求先は削除されております。削除ユーザ名：佐藤")});
    EXPECT_EQ(form->xFDen(4)->BackColor(), 255u);
    press(11);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(TotalsFrame, RegisterClosesAfterTheTimerAndTheVoucherFormSaves) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    d.xCmdBtn_Click(1);
    EXPECT_TRUE(dialogOpen());
    // The bar is disabled as soon as the close begins, which keeps a second click from changing
    // the button number while the timer runs.
    EXPECT_FALSE(d.Frame1()->Enabled());
    fixture.env.advance(499);
    EXPECT_TRUE(dialogOpen());  // the close timer runs its 500 ms from the end of the click
    fixture.env.advance(600);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(gintTotalsCloseBtn, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(TotalsFrame, AClickWhileTheBarIsDisabledIsIgnored) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    d.xCmdBtn_Click(11);
    d.xCmdBtn_Click(1);  // arrives while the close is under way
    fixture.env.advance(1200);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(gintTotalsCloseBtn, 11);
    EXPECT_EQ(saves, 0);
}

TEST_F(TotalsFrame, AWindowSystemCloseSavesAndPrintsNothing) {
    openVoucher(101);
    FQV2XD122_1& d = openTotals();
    gintTotalsCloseBtn = 1;  // as an earlier register left it
    d.unload(0);
    EXPECT_FALSE(dialogOpen());
    // The 1 left from before must be replaced. If it stayed, the voucher form would take this
    // close for a register and save.
    EXPECT_EQ(gintTotalsCloseBtn, -1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(form->Enabled());
}

TEST_F(TotalsFrame, AFailedConnectionClosesAtOnceWithNothingSaved) {
    openVoucher(101);
    gintTotalsCloseBtn = 1;
    // The path is changed only after the voucher has loaded, since loading it needs the working
    // database. The next connection, made when the dialog is opened, then fails.
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"DataBasePath", u"/nonexistent/suite.db",
                                           gv::suite::DbAccess().SettingsFilePath());
    form->xCmdBtn_Click(1);
    // 100 ms is less than the 500 ms of the close timer, so the form is free again without waiting
    // for it.
    fixture.env.advance(100);
    EXPECT_EQ(gintTotalsCloseBtn, -1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(form->Enabled());
}

TEST_F(TotalsFrame, MechanicAndApportionmentButtonsFollowTheVoucherType) {
    struct Case {
        int type;
        bool six;
        bool seven;
    };
    // Type 5 enables button 6 alone, types 4 and 9 enable both, types 1 and 3 neither. The buttons
    // stay visible in every case.
    for (const Case& c : {Case{5, true, false}, Case{4, true, true}, Case{9, true, true},
                          Case{1, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.type);
        openVoucher(0, true, 0, 1001);
        ASSERT_NE(gvsTDenEmploInfo, nullptr);
        ASSERT_NE(gvsTDenBaseSInfo, nullptr);
        // The type is written between opening the voucher and opening the dialog, because the
        // dialog sets its buttons from the record it opens on.
        gcolDenBase->SetValue(u"TDenBase-Type", c.type);
        FQV2XD122_1& d = openDialogOnRecords();
        EXPECT_TRUE(d.xCmdBtn(6)->Visible());
        EXPECT_TRUE(d.xCmdBtn(7)->Visible());
        EXPECT_EQ(d.xCmdBtn(6)->Enabled(), c.six);
        EXPECT_EQ(d.xCmdBtn(7)->Enabled(), c.seven);
        d.unload(0);
        fixture.env.answer(Answer::Yes);
        form->unload();
    }
}

TEST_F(TotalsFrame, WithoutTheirOptionsTheChildButtonsAreHiddenAndALoadedDepositHidesApportionment) {
    // The options decide whether the buttons are shown at all. Type 4 would enable both, so it is
    // the options that hide them here.
    fixture.execute(QStringLiteral("UPDATE QVSysOption SET Value = 0 WHERE OptNo IN (14, 15)"));
    openVoucher(0, true, 0, 1001);
    gcolDenBase->SetValue(u"TDenBase-Type", 4);
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_FALSE(d.xCmdBtn(6)->Visible());
    EXPECT_FALSE(d.xCmdBtn(7)->Visible());
    d.unload(0);
    fixture.env.answer(Answer::Yes);
    form->unload();

    fixture.execute(QStringLiteral("UPDATE QVSysOption SET Value = 1 WHERE OptNo IN (14, 15)"));
    openVoucher(0, true, 0, 1001);
    gcolDenBase->SetValue(u"TDenBase-Type", 4);
    // The deposit goes into the record as loaded, gcolDenBaseOld. With the options on and type 4
    // again, it is the one thing left that can hide button 7.
    gcolDenBaseOld->SetValue(u"TDenBase-Azukari", 3000);
    FQV2XD122_1& again = openDialogOnRecords();
    EXPECT_TRUE(again.xCmdBtn(6)->Visible());
    EXPECT_FALSE(again.xCmdBtn(7)->Visible());
}

TEST_F(TotalsFrame, TheChildDialogsAreOpenedByNameAndMissingOnesEndInTheErrorBox) {
    // An empty entry under each name leaves the dialog with nothing to open, for as long as these
    // two objects live.
    const gv::outside::test::ScopedEntryClass noMechanics(QStringLiteral("FQV2XD122_2"), {});
    const gv::outside::test::ScopedEntryClass noApportionment(QStringLiteral("FQV2XD122_3"), {});
    openVoucher(0, true, 0, 1001);
    gcolDenBase->SetValue(u"TDenBase-Type", 4);
    FQV2XD122_1& d = openDialogOnRecords();
    for (int button : {6, 7}) {
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        fixture.env.click(d.xCmdBtn(button));
        fixture.env.advance(600);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().value(0).contains(button == 6 ? QStringLiteral("FQV2XD122_2")
                                                             : QStringLiteral("FQV2XD122_3")));
        // The failed opening must hand the bar back, or the second round could not click its
        // button.
        EXPECT_TRUE(d.Frame1()->Enabled());
        EXPECT_TRUE(dialogOpen());
    }
}

TEST_F(TotalsFrame, TheSampleBoxAsksTheSaveForTheSampleDialog) {
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1064] = 1"));
    openVoucher(101);
    if (gcolDenSample == nullptr) {
        gcolDenSample = std::make_shared<gv::suite::clsCCOL>();
    }
    // The sample is put into the record before the dialog opens, so the box comes up ticked and
    // the flag is already 1.
    gcolDenSample->SetValue(u"TDenSam-FolderNo", 3);
    gcolDenSample->SetValue(u"TDenSam-Name", QStringLiteral("オイル交換の見本"));
    FQV2XD122_1& d = openDialogOnRecords();
    EXPECT_TRUE(d.chkSample()->Visible());
    EXPECT_EQ(d.chkSample()->Value(), 1);
    EXPECT_EQ(gintSampleFlag, 1);
    // Taking the tick away resets the flag and also empties the sample's name in the record.
    d.chkSample()->setValue(0);
    EXPECT_EQ(gintSampleFlag, 0);
    EXPECT_EQ(gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name")), QString());
}

}  // namespace
}  // namespace garavio::voucher
