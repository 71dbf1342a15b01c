/*
 * Drives a voucher form through its totals dialog and checks what follows from the button that
 * closed it: a save, a print, a post-save program or nothing. The save itself is replaced by a
 * lambda, so its return code and the values it leaves in the global records are chosen by each
 * test. Doubles stand in for the totals dialog, the print and the post-save program, and their
 * creation counts show what was opened. Edit locks are counted in the suite database rather than
 * asked of the form.
 */
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::Doubled;
using testing::RecordingLibrary;
using testing::TotalsDialogDouble;
using testing::VoucherFixture;

class RegisterClose : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the fixture already exists when the settings
    // path is asked for. An empty SLPath keeps the post-save program out of the tests that do not
    // set a path.
    RegisterClose() {
        gv::profile::WritePrivateProfileString(u"LocalSetting", u"SLPath", u"",
                                               gv::suite::DbAccess().SettingsFilePath());
    }
    // Opens the totals dialog and closes it with a button.
    void closeTotals(FQV2XD122& form, std::int32_t button) {
        form.xCmdBtn_Click(1);
        // In a void helper this assertion leaves only the helper; the calling test still runs on
        // to its own checks.
        ASSERT_NE(totals.last, nullptr);
        // The dialog double reports no button itself, so the number has to be in the global before
        // the unload lets the form continue. The tests use 11 for cancel, 0 for print and 1 for
        // register.
        gintTotalsCloseBtn = button;
        totals.last->unload();
    }
    int locks() { return testing::editLocks(); }
    // A correction of the saved intake 101 under its edit lock.
    FQV2XD122& editing() {
        FQV2XD122* form = fixture.open(1, 101);
        form->xCmdBtn_Click(0);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
        return *form;
    }

    // Declared first and so destroyed last: the doubles are taken down while the fixture still
    // exists.
    VoucherFixture fixture;
    Doubled<TotalsDialogDouble> totals{kTotalsDialog};
    Doubled<RecordingLibrary> print{kVoucherPrint};
    Doubled<RecordingLibrary> postSave{kPostSave};
    int saves = 0;
};

TEST_F(RegisterClose, CancelWritesNothing) {
    FQV2XD122& form = editing();
    // The comma expression counts the call and then returns 0, the code for a successful save.
    form.setSaveRoutine([this] { return ++saves, 0; });
    closeTotals(form, 11);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(form.vsDenpyo()->Row(), 1);
    // The lock taken by editing() is still there, as cancelling the totals does not end the
    // correction.
    EXPECT_EQ(locks(), 1);
}

TEST_F(RegisterClose, PrintWhileViewingPrintsWithoutSaving) {
    FQV2XD122* form = fixture.open(1, 101);
    form->setSaveRoutine([this] { return ++saves, 0; });
    closeTotals(*form, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(print.created, 1);
}

TEST_F(RegisterClose, ANewVoucherShowsItsNumberInTheViewState) {
    FQV2XD122* form = fixture.open(2, 0, 1, 1001);
    form->setSaveRoutine([this] {
        ++saves;
        // Plays the part of a save that assigns the number: the voucher was opened with number 0,
        // and the form must pick up 555 from the record after the routine returns.
        gcolDenBase->SetValue(u"TDenBase-No", 555);
        return 0;
    });
    closeTotals(*form, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(form->denNo(), 555);
    EXPECT_EQ(form->xNDen(0)->Value().toDouble(), 555);
    EXPECT_EQ(form->screenMode(), 1);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_EQ(print.created, 0);
}

TEST_F(RegisterClose, ASavedCorrectionReleasesItsLock) {
    FQV2XD122& form = editing();
    // Without a lock to begin with, the count of 0 below would prove nothing.
    ASSERT_EQ(locks(), 1);
    form.setSaveRoutine([] { return 0; });
    closeTotals(form, 1);
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集"));
}

TEST_F(RegisterClose, AFailedSaveKeepsTheLockAndTheEditingAndRunsNoFollowUp) {
    // The path here and work class 1 below are what a successful save needs to open the post-save
    // program, so its absence comes from the failed save alone.
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"SLPath", u"/opt/sl",
                                           gv::suite::DbAccess().SettingsFilePath());
    // Negative and positive codes alike count as failure. With two buttons each, that makes six
    // rounds.
    for (std::int32_t failure : {-100, 111, -3021}) {
        for (std::int32_t button : {0, 1}) {
            SCOPED_TRACE(failure);
            FQV2XD122& form = editing();
            form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("1"), *form.xCDen(1)));
            form.setSaveRoutine([failure] { return failure; });
            closeTotals(form, button);
            EXPECT_EQ(locks(), 1);
            EXPECT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
            EXPECT_EQ(print.created, 0);
            EXPECT_EQ(postSave.created, 0);
            // The form is still in editing, so the answer to its closing question is queued before
            // the unload.
            fixture.env.answer(Answer::Yes);
            form.unload();
        }
    }
}

TEST_F(RegisterClose, ThePostSaveProgramFollowsAnInspectionIntakeAndThenFocusesOrPrints) {
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"SLPath", u"/opt/sl",
                                           gv::suite::DbAccess().SettingsFilePath());
    struct Case {
        std::int32_t button;
        int prints;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.button);
        FQV2XD122& form = editing();
        form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("1"), *form.xCDen(1)));
        form.setSaveRoutine([] { return 0; });
        // The doubles live through both rounds and their counts add up, so each round compares
        // with its own starting count.
        const int printsBefore = print.created;
        closeTotals(form, c.button);
        ASSERT_NE(postSave.last, nullptr);
        EXPECT_EQ(postSave.last->members.mid(0, 3), (QStringList{"BCODE", "TCODE", "ID"}));
        EXPECT_EQ(print.created, printsBefore);  // the print waits for the program
        // Ending the program lets the form go on: button 1 puts the focus on the edit button with
        // no print, button 0 now prints once.
        postSave.last->close(0);
        EXPECT_EQ(print.created - printsBefore, c.prints);
        if (c.prints == 0) {
            EXPECT_EQ(form.ActiveControl(), form.xCmdBtn(0));
        }
        form.unload();
    }
    // Another work class: no post-save program, the register just ends.
    const int opened = postSave.created;
    FQV2XD122& form = editing();
    form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form.xCDen(1)));
    form.setSaveRoutine([] { return 0; });
    closeTotals(form, 1);
    EXPECT_EQ(postSave.created, opened);
}

TEST_F(RegisterClose, ThePostSaveProgramNeedsTheSettingAnIntakeAndAVehicle) {
    struct Case {
        const char* what;
        const char16_t* slPath;
        std::int32_t type;
        double vehicle;
        bool opens;
    };
    // The first case meets each condition, and the other three each change one value of it.
    const Case cases[] = {
        {"an inspection intake with a vehicle", u"/opt/sl", 3, 1, true},
        {"no SLPath", u"", 3, 1, false},
        {"a sale", u"/opt/sl", 4, 1, false},
        {"vehicle number 0", u"/opt/sl", 3, 0, false},
    };
    for (const Case& c : cases) {
        for (std::int32_t button : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (button == 0 ? ", print" : ", register"));
            gv::profile::WritePrivateProfileString(u"LocalSetting", u"SLPath", c.slPath,
                                                   gv::suite::DbAccess().SettingsFilePath());
            FQV2XD122& form = editing();
            form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("1"), *form.xCDen(1)));
            // The save leaves the voucher's type and vehicle as the case has them.
            form.setSaveRoutine([&c] {
                // Both values change during the save, so the form has to decide from the records
                // as they are afterwards. For the sale with the print button, type 4 opens no
                // program and the print count rises by 1 at once.
                gcolDenBase->SetValue(u"TDenBase-Type", c.type);
                gcolVehi->SetValue(u"TVehi-No", c.vehicle);
                return 0;
            });
            const int opened = postSave.created;
            const int printed = print.created;
            closeTotals(form, button);
            EXPECT_EQ(postSave.created - opened, c.opens ? 1 : 0);
            // A print waits for the program; without one it runs at once; a register prints nothing.
            EXPECT_EQ(print.created - printed, button == 0 && !c.opens ? 1 : 0);
            if (c.opens) {
                // The program must receive the records the save has just updated, so they are
                // compared with the globals.
                EXPECT_EQ(postSave.last->value(QStringLiteral("VehiInfo")).value<Record>(), gcolVehi);
                EXPECT_EQ(postSave.last->value(QStringLiteral("DenBaseInfo")).value<Record>(), gcolDenBase);
                postSave.last->close(0);
                EXPECT_EQ(print.created - printed, button == 0 ? 1 : 0);
            }
            form.unload();
        }
    }
}

}  // namespace
}  // namespace garavio::voucher
