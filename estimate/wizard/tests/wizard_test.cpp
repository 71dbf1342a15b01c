// The quick estimate wizard over the estimate form on the sample database: opening on a working
// copy, the steps with back and next, the command bar's pause, confirm and cancel with the
// closing question, the size lock, and a load that fails.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "foundation/ctrace.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;

using gv::ui::Answer;

// The estimate form with an estimate open for correction and the wizard opened by button 9.
class Wizard : public ::testing::Test {
  protected:
    // Mode 1 opens a stored estimate and then presses button 0, while other modes skip the press.
    // Boxes from opening are cleared, so the counts in the tests begin at zero.
    FQV2VSEO01& openEstimate(double order = 1, std::int32_t mode = 1) {
        FQV2VSEO01* form = fixture.open(mode, order);
        EXPECT_NE(form, nullptr);
        if (mode == 1) {
            form->xCmdBtn_Click(0);  // 編集: the estimate is corrected
        }
        fixture.env.clearMessages();
        return *form;
    }
    // The result is null when the form declined to open the wizard, which one test expects; the
    // others assert on it.
    FQV2VSEO11* openWizard(FQV2VSEO01& form) {
        form.xCmdBtn_Click(9);
        return static_cast<FQV2VSEO11*>(form.dialog(QStringLiteral("FQV2VSEO11")));
    }
    // 確定, refused: the wizard stays open saying `refusal` alone, its result still 11.
    void expectRefusedAtConfirm(const QPointer<FQV2VSEO11>& wizard, const QString& refusal) {
        // An ASSERT in a helper leaves the helper and not the test, so callers wrap this in
        // ASSERT_NO_FATAL_FAILURE. Moving the clock on by 500 ms gives a close that was wrongly
        // armed the time to happen before the wizard is checked.
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(500);
        ASSERT_TRUE(wizard != nullptr && wizard->isLoaded());
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().first().text, refusal);
        EXPECT_EQ(glngDlgResult, 11);
    }
    // A press of a bar button and the half second until it has acted.
    void press(FQV2VSEO11& wizard, int button) { wizard.xCmdBtn_Click(button); }
    // 取消 with its question answered yes, and the time it takes to close.
    void cancel(FQV2VSEO11& wizard) {
        // The question appears inside the click, so the answer has to be queued first. The window
        // then goes away through a timer, which runs when the clock is moved on.
        fixture.env.answer(Answer::Yes);
        wizard.xCmdBtn_Click(11);
        fixture.env.advance(500);
    }

    testing::EstimateFixture fixture;
};

TEST_F(Wizard, OpensCentredOverTheDisabledEstimateWithStepZeroAndTheWorkingCopy) {
    FQV2VSEO01& form = openEstimate();
    // The value is typed into the control and not yet written to a record by the test. Finding it
    // in the working copy later shows that opening the wizard first takes over what the form
    // holds.
    form.xNVS(1)->setValue(12345);  // the discount typed on the estimate form
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isShown());
    // The estimate stays disabled while the wizard is open, so the two cannot be edited at the
    // same time.
    EXPECT_FALSE(form.Enabled());
    EXPECT_EQ(wizard->Caption(), gstrCaption);
    EXPECT_EQ(wizard->ScaleWidth(), FQV2VSEO11::kDesignWidth);
    EXPECT_EQ(wizard->ScaleHeight(), FQV2VSEO11::kDesignHeight);
    const gv::ui::Rect screen = fixture.env.screen();
    // The wizard is centred in the screen height less 450 and held at 0 when it would start above
    // the screen. A screen of 15,000 and a wizard of 9,000 give 7,275 - 4,500 = 2,775; a wizard of
    // 15,000 gives -225 and so 0. The tolerance of 1 allows for rounding.
    const double top = (screen.height - 450) / 2.0 - wizard->Height() / 2.0;
    EXPECT_NEAR(wizard->Top(), top < 0 ? 0 : top, 1);
    EXPECT_NEAR(wizard->Left(), screen.width / 2.0 - wizard->Width() / 2.0, 1);
    EXPECT_EQ(wizard->currentStep(), 0);
    EXPECT_TRUE(wizard->xOption1(0)->Value());
    EXPECT_EQ(wizard->ActiveControl(), wizard->xNDate(0));
    EXPECT_FALSE(wizard->loading()) << "the first activation ends the loading";
    EXPECT_TRUE(wizard->xCmdBtn(10)->Enabled());
    EXPECT_TRUE(wizard->SSTab1()->Enabled());
    // The working copy was refreshed from the estimate's records, which stay as they were.
    EXPECT_EQ(numberOf(gclsQCCOLEO->GetValue(u"TVSE-Discount")), 12345);
    EXPECT_EQ(numberOf(wizard->xNVSw5(1)->Value()), 12345);
    EXPECT_EQ(wizard->xLVSInfo(0)->Caption(), QStringLiteral("見積書　№1"));
    // The combo lists: 23 lists and 6 era lists from their statements.
    EXPECT_GT(wizard->xCVS(0)->ListCount(), 0);
    EXPECT_GT(wizard->xCDgg(0)->ListCount(), 0);
    EXPECT_EQ(wizard->xCVS(14)->ListCount(), 0);
}

// The same stock number has two effects. A new estimate sets it back to 0 and opens its wizard; a
// stored estimate with the number set does not open the wizard at all and stays enabled.
TEST_F(Wizard, TheSwitchOpensItOnANewEstimateAndAStoredOneWithAStockVehicleKeepsItClosed) {
    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1022]=1 WHERE [TSelfInfo-BranchCD]=1"));
    gdblStockNo = 5;
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    auto* wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
    ASSERT_NE(wizard, nullptr) << "a new estimate opens the wizard at its first activation";
    EXPECT_EQ(gdblStockNo, 0);
    EXPECT_EQ(wizard->xLVSInfo(0)->Caption(), QStringLiteral("新規見積注文"));
    cancel(*wizard);
    EXPECT_TRUE(form->Enabled());
    // The form is closed before the switch is turned off, so the stored estimate below opens with
    // the new setting.
    fixture.close();

    fixture.workstation.execute(
        QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1022]=0 WHERE [TSelfInfo-BranchCD]=1"));
    FQV2VSEO01& stored = openEstimate();
    // The number is set after the estimate is open, since opening a form can reset it, as the
    // first half shows.
    gdblStockNo = 5;
    EXPECT_EQ(openWizard(stored), nullptr);
    EXPECT_TRUE(stored.Enabled());
    // The number is global and would keep the wizard closed in whatever runs next.
    gdblStockNo = 0;
}

// Button 0 goes back and button 1 goes forward. A step whose option is disabled is passed over, so
// with step 4 off, next from 3 gives 5 and back from 5 gives 3.
TEST_F(Wizard, StepsMoveBackAndNextSkippingOneDisabledStepAfterThePause) {
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11* wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    struct Case {
        int from;
        bool tradeInStep;
        int button;
        int expected;
    };
    // The first two rows are the ends of the range: back from step 0 and next from step 5 stay
    // where they are instead of wrapping round.
    const Case cases[] = {
        {0, true, 0, 0},  {5, true, 1, 5},  {0, true, 1, 1}, {3, true, 1, 4},
        {3, false, 1, 5}, {5, false, 0, 3}, {5, true, 0, 4}, {2, true, 0, 1},
    };
    for (const Case& c : cases) {
        wizard->xOption1(4)->setEnabled(c.tradeInStep);
        wizard->xOption1(c.from)->setValue(true);
        ASSERT_EQ(wizard->currentStep(), c.from);
        // The half-second pause runs inside the click, so the new step can be checked as soon as
        // the call returns.
        wizard->xCmdBtn_Click(c.button);
        EXPECT_EQ(wizard->currentStep(), c.expected)
            << "from " << c.from << " button " << c.button << " trade-in step " << c.tradeInStep;
        EXPECT_TRUE(wizard->xOption1(c.expected)->Value());
        // The bar is disabled during the pause and has to be usable again afterwards, even when
        // the step did not change.
        EXPECT_TRUE(wizard->Frame1()->Enabled());
    }
}

TEST_F(Wizard, TheContainedTaxOpensForTypingAtOpeningOnlyWithARateOfZero) {
    struct Case {
        int rate;
        bool taxOpen;
    };
    for (const Case& c : {Case{10, false}, Case{0, true}}) {
        // The rate is changed in the database before the estimate opens, because the wizard gets
        // it from the opened estimate and not from the table later on.
        fixture.workstation.execute(
            QStringLiteral("UPDATE TVSEstOrderInfo SET [TVSE-ZeiPer]=%1 WHERE [TVSE-OrderNo]=1").arg(c.rate));
        FQV2VSEO01& form = openEstimate();
        FQV2VSEO11* wizard = openWizard(form);
        ASSERT_NE(wizard, nullptr);
        // Checks that the changed rate really reached the wizard; otherwise the checks below would
        // test the wrong case.
        ASSERT_EQ(numberOf(wizard->xNTax(0)->Value()), c.rate);
        EXPECT_EQ(wizard->xNVSw5(10)->Enabled(), c.taxOpen) << "rate " << c.rate;
        // The colour has to go with the enabled state: white while the amount can be typed, the
        // tinted background while it is closed.
        EXPECT_EQ(wizard->xNVSw5(10)->BackColor(), c.taxOpen ? 0xFFFFFFu : 0xFAE4D2u) << "rate " << c.rate;
        EXPECT_EQ(wizard->xVSCmd(16)->Enabled(), !c.taxOpen) << "the body-price switch needs a rate";
        cancel(*wizard);
        fixture.close();
    }
}

// Tab and step share one number. A tab whose step is disabled does not move the wizard, so tab 4
// leaves it on 3 or on 5, while the others select the step of their own number.
TEST_F(Wizard, ATabThePersonChoosesSelectsItsStepAndTheTabOfAStepThatIsOffStaysClosed) {
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11* wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    ASSERT_FALSE(wizard->xOption1(4)->Enabled()) << "estimate 1 has no trade-in";
    struct Case {
        int from;
        int tab;
        int expected;
    };
    const Case cases[] = {{3, 4, 3}, {5, 4, 5}, {0, 1, 1}, {3, 5, 5}, {5, 2, 2}};
    for (const Case& c : cases) {
        wizard->xOption1(c.from)->setValue(true);
        fixture.env.clickTab(wizard->SSTab1(), c.tab);
        EXPECT_EQ(wizard->currentStep(), c.expected) << "from " << c.from << " tab " << c.tab;
        EXPECT_TRUE(wizard->xOption1(c.expected)->Value()) << "from " << c.from << " tab " << c.tab;
    }
    // The last case left the wizard on step 2, so this click is a real change of step and moves
    // the focus.
    fixture.env.clickTab(wizard->SSTab1(), 1);
    EXPECT_EQ(wizard->ActiveControl(), wizard->xFVSw1(0)) << "the step's first field takes the focus";
}

TEST_F(Wizard, ThePressedButtonWaitsHalfASecondWithTheBarDisabledAndAPressMeanwhileIsIgnored) {
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11* wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    int pressesSeen = 0;
    bool disabledDuringPause = false;
    // The callback runs while the button's pause lets events through, the moment at which a second
    // press could come in. Without the disabled bar, the press inside it would start another step,
    // and the wizard would end on step 2.
    fixture.env.whenEventsRun([&] {
        disabledDuringPause = !wizard->Frame1()->Enabled();
        ++pressesSeen;
        wizard->xCmdBtn_Click(1);  // ignored: the bar is disabled
    });
    wizard->xCmdBtn_Click(1);
    EXPECT_TRUE(disabledDuringPause);
    EXPECT_EQ(pressesSeen, 1);
    EXPECT_EQ(wizard->currentStep(), 1) << "one step, not two";
    // These button numbers have no action of their own: no step change, no close, no box, and the
    // bar is left enabled.
    for (int idle : {2, 3, 4, 5, 7, 9}) {
        wizard->xCmdBtn_Click(idle);
        EXPECT_EQ(wizard->currentStep(), 1);
        EXPECT_TRUE(wizard->Frame1()->Enabled());
        EXPECT_TRUE(wizard->isLoaded());
    }
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

// Confirm works in two stages. The records are copied back and the result is set inside the click,
// then a timer closes the window 500 ms later. The test checks the records before it moves the
// clock on.
TEST_F(Wizard, ConfirmCopiesTheWorkingCopyBackAndClosesWithoutAQuestion) {
    FQV2VSEO01& form = openEstimate();
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    // The three changes go to three different records, two through controls and one directly, so
    // copying back just what the controls show would not be enough.
    wizard->xNVSw5(1)->setValue(5000);                                  // discount, a header column
    wizard->xNVSwZ3(0)->setValue(22000);                                // an agency fee
    gclsQCCOLEOK->SetValue(u"TVSE-ADocNM1", QStringLiteral("住民票"));  // a record no control shows
    wizard->xCmdBtn_Click(10);
    EXPECT_EQ(glngDlgResult, 10);
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount")), 5000);
    EXPECT_EQ(numberOf(gclsCCOLEOA->GetValue(u"TVSE-AgencyVL1")), 22000);
    EXPECT_EQ(gv::vb::cstr(gclsCCOLEOK->GetValue(u"TVSE-ADocNM1")), QStringLiteral("住民票"));
    EXPECT_TRUE(wizard != nullptr && wizard->isLoaded()) << "closes 500 ms later";
    fixture.env.advance(500);
    // The dialog may be unloaded or already deleted. The QPointer turns null on deletion, so both
    // states count as closed without touching a dead object.
    EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded());
    EXPECT_TRUE(form.Enabled());
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << "no question after confirm";
    EXPECT_EQ(numberOf(form.xNVS(1)->Value()), 5000) << "the estimate form shows what was confirmed";
}

// A new price confirmed in the wizard gives the plans of the new principal, as typing it on the
// estimate does: loan company 1 charges 10.5 % for 36 payments and 15 % for 60, none for 84.
// Principal 3,544,490: 36 payments, commission 372,171, 35 of 108,700 and a first of 112,161;
// 60 payments with 10 bonuses of 50,000, commission 531,673, 59 of 59,600 and a first of 59,763.
TEST_F(Wizard, ConfirmingANewPriceGivesThePlansOfTheNewPrincipal) {
    FQV2VSEO01& form = openEstimate();
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    wizard->xNVS(0)->setValue(3333000);  // the body price of the vehicle step
    wizard->xNVSw5(1)->setValue(12000);
    wizard->xCmdBtn_Click(10);
    fixture.env.advance(500);
    ASSERT_TRUE(wizard == nullptr || !wizard->isLoaded());
    // The form is a parameter so that the same fields can be read from the estimate after
    // confirming and again from the reopened one.
    const auto plans = [](FQV2VSEO01& estimate) {
        QList<double> values;
        // The order of these field numbers is the order of the expected list below; a change to
        // one needs the same change in the other.
        for (int field : {9, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}) {
            values << numberOf(estimate.xNVS(field)->Value());
        }
        return values;
    };
    // The principal is 3,644,490 less 100,000. For 36 payments, 3,544,490 + 372,171 = 3,916,661; a
    // 36th is 108,796, cut to 108,700, and the first takes the rest: 3,916,661 - 35 x 108,700 =
    // 112,161. For 60 payments, 4,076,163 less 500,000 of bonuses leaves 3,576,163; a 60th is cut
    // to 59,600 and the first is 59,763. With no rate for 84, its amounts stay 0.
    const QList<double> expected = {3644490, 3544490, 3544490, 36, 112161, 108700, 35, 0, 0,
                                    60,      59763,   59600,   59, 50000,  10,     84, 0, 0};
    EXPECT_EQ(plans(form), expected);

    // Button 0 ends the editing, which its caption 編集 confirms. Opening the estimate again then
    // checks that the plans were kept with it and were not just on screen.
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    FQV2VSEO01* reopened = fixture.open(1, 1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(plans(*reopened), expected);
}

// The three parts can form a real day and still be wrong for the era. 平成31/4/30 is the last day of
// 平成 and 令和1/5/1 the day after, so 平成31/5/1 names a day that belongs to the next era and is
// refused.
TEST_F(Wizard, AWholeDateThatIsNoDayOfItsEraKeepsTheWizardOpenOnIt) {
    struct Case {
        const char* era;
        int year;
        int month;
        int day;
        bool taken;
        QDate stored;
    };
    const Case cases[] = {
        {"平成", 31, 5, 1, false, {}},
        {"平成", 31, 4, 30, true, QDate(2019, 4, 30)},
        {"令和", 1, 5, 1, true, QDate(2019, 5, 1)},
    };
    for (const Case& c : cases) {
        FQV2VSEO01& form = openEstimate();
        QPointer<FQV2VSEO11> wizard = openWizard(form);
        ASSERT_NE(wizard, nullptr);
        const QString before = gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-ContractDT"));
        gv::ui::Combo& era = *wizard->xCDgg(1);
        // The era is picked by its text, so the test does not depend on the order in which the
        // list was filled.
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.List(i) == QString::fromUtf8(c.era)) {
                era.setListIndex(i);
            }
        }
        ASSERT_EQ(era.Text(), QString::fromUtf8(c.era));
        wizard->xNDate(3)->setValue(c.year);
        wizard->xNDate(4)->setValue(c.month);
        wizard->xNDate(5)->setValue(c.day);
        // Confirming from the last step makes it visible that the refusal goes back to step 0,
        // where the date is.
        wizard->xOption1(5)->setValue(true);
        if (!c.taken) {
            fixture.env.answer(Answer::Ok);
        }
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(500);
        const QString date =
            QStringLiteral("%1 %2.%3.%4").arg(QString::fromUtf8(c.era)).arg(c.year).arg(c.month).arg(c.day);
        if (c.taken) {
            EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded()) << date.toStdString();
            EXPECT_EQ(gv::vb::cdate(gclsCCOLEO->GetValue(u"TVSE-ContractDT")).date(), c.stored)
                << date.toStdString();
            EXPECT_TRUE(fixture.env.messages().isEmpty()) << date.toStdString();
        } else {
            ASSERT_TRUE(wizard != nullptr && wizard->isLoaded()) << date.toStdString();
            ASSERT_EQ(fixture.env.messages().size(), 1);
            EXPECT_EQ(fixture.env.messages().first().text, QStringLiteral("注文日付が正しくありません。"));
            EXPECT_EQ(glngDlgResult, 11);
            EXPECT_EQ(wizard->currentStep(), 0);
            EXPECT_EQ(wizard->ActiveControl(), wizard->xNDate(3));
            EXPECT_EQ(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-ContractDT")), before)
                << "the estimate is untouched";
            // A refused wizard is still open and has to be closed before the form beneath it; an
            // accepted one is gone by now.
            cancel(*wizard);
        }
        fixture.close();
    }
}

// A date given only in part (its day cleared, a first registration's month without its year) is
// refused at 確定 naming it, on the step that shows it with the focus on its first empty part,
// and the estimate keeps its dates; completed or emptied, it is taken.
TEST_F(Wizard, ADateGivenInPartKeepsTheWizardOpenOnIt) {
    // The date controls come in groups of three. Group n has its era in xCDgg(n) and its parts
    // from xNDate(3n) onwards, so group 3 with its part 2 empty points at xNDate(11).
    struct Case {
        int frame;
        int step;
        int emptied;  // the part left empty
        QString refusal;
    };
    // Either part of the order date is tried, its day and its month. The last row leaves out the
    // year of the model year, whose month is given. The step column shows that dates 0 and 1
    // belong to step 0, and 2 and 3 to step 1.
    const Case cases[] = {
        {0, 0, 2, QStringLiteral("見積日付が正しくありません。")},
        {1, 0, 2, QStringLiteral("注文日付が正しくありません。")},
        {1, 0, 1, QStringLiteral("注文日付が正しくありません。")},
        {3, 1, 2, QStringLiteral("車検満期が正しくありません。")},
        {2, 1, 0, QStringLiteral("年式が正しくありません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        FQV2VSEO01& form = openEstimate();
        QPointer<FQV2VSEO11> wizard = openWizard(form);
        ASSERT_NE(wizard, nullptr);
        const QString saku = gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-SakuDT"));
        const QString contract = gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-ContractDT"));
        gv::ui::Combo& era = *wizard->xCDgg(c.frame);
        era.setListIndex(FindComboIndexByData(QStringLiteral("3"), era));  // 令和
        ASSERT_GE(era.ListIndex(), 0);
        // 令和6 is 2018 + 6 = 2024, so the full set of parts means 20 May 2024.
        const int parts[] = {6, 5, 20};
        for (int part = 0; part < 3; ++part) {
            // Setting 0 is how the test leaves a part empty; the other parts keep their values, so
            // the date is incomplete and not absent.
            wizard->xNDate(3 * c.frame + part)->setValue(part == c.emptied ? 0 : parts[part]);
        }
        // Moved away from the date's own step, so that the return to it after the refusal can be
        // seen.
        wizard->xOption1(5)->setValue(true);
        ASSERT_NO_FATAL_FAILURE(expectRefusedAtConfirm(wizard, c.refusal));
        EXPECT_EQ(wizard->currentStep(), c.step);
        EXPECT_EQ(wizard->ActiveControl(), wizard->xNDate(3 * c.frame + c.emptied));
        EXPECT_EQ(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-SakuDT")), saku) << "the estimate is untouched";
        EXPECT_EQ(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-ContractDT")), contract);

        // Completed, the date is taken.
        wizard->xNDate(3 * c.frame + c.emptied)->setValue(parts[c.emptied]);
        // The box from the refusal is removed, so the empty list expected below covers the second
        // confirm alone.
        fixture.env.clearMessages();
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(500);
        EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded());
        // Comparing the texts and not their count makes a failure print what the unexpected box
        // said.
        EXPECT_EQ(fixture.env.messageTexts(), QStringList());
        if (c.frame == 0) {
            EXPECT_EQ(gv::vb::cdate(gclsCCOLEO->GetValue(u"TVSE-SakuDT")).date(), QDate(2024, 5, 20));
        }
        fixture.close();
    }
}

// The vehicle's 年式 given by the era's mark and its year, "H04" typed on: 平成4 is what 確定 hands
// the estimate.
TEST_F(Wizard, AModelYearGivenByTheErasMarkIsTakenInThatEra) {
    FQV2VSEO01& form = openEstimate();
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    wizard->xOption1(1)->setValue(true);
    // A real click puts the focus on the era list, so the keys that follow go through the same
    // handling as a person's typing.
    fixture.env.click(wizard->xCDgg(2));
    ASSERT_EQ(wizard->ActiveControl(), wizard->xCDgg(2));
    // The mark H selects 平成 and 04 goes on into the year field. Two digits complete the year, so
    // the focus moves to the month without a Tab key, and the next two digits land there.
    fixture.env.type(QStringLiteral("H04"));
    EXPECT_EQ(wizard->ActiveControl(), wizard->xNDate(7)) << "the year given whole moves on";
    fixture.env.type(QStringLiteral("05"));
    fixture.env.clearMessages();
    wizard->xCmdBtn_Click(10);
    fixture.env.advance(500);
    EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded())
        << fixture.env.messageTexts().join(u'|').toStdString();
    // The vehicle record holds the year in the western calendar, 1988 + 4 = 1992, and the month
    // without its leading zero.
    EXPECT_EQ(gv::vb::cstr(gclsCCOLSVH->GetValue(u"TVehi-ShodoNen")), QStringLiteral("1992"));
    EXPECT_EQ(gv::vb::cstr(gclsCCOLSVH->GetValue(u"TVehi-ShodoTuki")), QStringLiteral("5"));
    fixture.close();
}

// A first registration in a year or a month its era does not have (平成 ended in April 2019:
// 平成31/7, 平成32/7) is refused at 確定 naming 年式, on its step with the focus on its year, and
// the estimate keeps its vehicle; a month of the era is taken.
TEST_F(Wizard, AFirstRegistrationOutsideItsEraKeepsTheWizardOpenOnItsYear) {
    // The two years fail for different reasons. 平成31 exists but had ended by July, and 平成32 does
    // not exist at all. Both are reported on the year field.
    for (const int year : {31, 32}) {
        SCOPED_TRACE(year);
        FQV2VSEO01& form = openEstimate();
        QPointer<FQV2VSEO11> wizard = openWizard(form);
        ASSERT_NE(wizard, nullptr);
        // This reads the working copy, not the estimate's record. The refused date must not get
        // even that far, so the check has to come before the controls are written to it.
        const QString first = gv::vb::cstr(gclsQCCOLSVH->GetValue(u"TVehi-ShodoNen"));
        gv::ui::Combo& era = *wizard->xCDgg(2);
        era.setListIndex(FindComboIndexByData(QStringLiteral("2"), era));  // 平成
        ASSERT_GE(era.ListIndex(), 0);
        wizard->xNDate(6)->setValue(year);
        wizard->xNDate(7)->setValue(7);
        wizard->xOption1(5)->setValue(true);
        ASSERT_NO_FATAL_FAILURE(expectRefusedAtConfirm(wizard, QStringLiteral("年式が正しくありません。")));
        EXPECT_EQ(wizard->currentStep(), 1);
        // In the first round it is the month that lies outside the era, yet the focus still goes
        // to the year.
        EXPECT_EQ(wizard->ActiveControl(), wizard->xNDate(6));
        EXPECT_EQ(gv::vb::cstr(gclsQCCOLSVH->GetValue(u"TVehi-ShodoNen")), first);

        // 平成31/4 is the era's last month.
        wizard->xNDate(6)->setValue(31);
        wizard->xNDate(7)->setValue(4);
        // The refusal left a box in the list, and the accepted confirm has to show none.
        fixture.env.clearMessages();
        wizard->xCmdBtn_Click(10);
        fixture.env.advance(500);
        EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded());
        EXPECT_EQ(fixture.env.messageTexts(), QStringList());
        fixture.close();
    }
}

TEST_F(Wizard, CancelAndTheCloseBoxAskFirstAndNoKeepsTheWizardOpen) {
    FQV2VSEO01& form = openEstimate();
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    const double discount = numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount"));
    // The typed value is sure to differ from the stored one, so a copy back on cancel would be
    // noticed at the end.
    wizard->xNVSw5(1)->setValue(discount + 777);

    fixture.env.answer(Answer::No);
    wizard->xCmdBtn_Click(11);
    fixture.env.advance(500);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    const gv::ui::MsgBox& box = fixture.env.messages().front();
    EXPECT_EQ(box.text,
              QStringLiteral("確定処理が行われていません。終了してよろしいですか？\r\n\r\n"
                             "「はい」を選ぶと確定せずに終了します。\r\n"
                             "「いいえ」を選ぶと終了処理を中止しますので、確定処理を行って下さい。"));
    EXPECT_EQ(box.buttons, gv::ui::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, gv::ui::MsgIcon::Question);
    // The second button is いいえ, so pressing Enter without reading keeps the wizard open and its
    // changes unsaved but not lost.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(box.title, gstrCaption);
    ASSERT_TRUE(wizard != nullptr && wizard->isLoaded());
    EXPECT_EQ(glngDlgResult, 11);
    // After a No the wizard has to be fully usable again, while the estimate behind it stays
    // disabled.
    EXPECT_TRUE(wizard->Frame1()->Enabled());
    EXPECT_FALSE(form.Enabled());

    // The keys still reach the wizard after the question: F12 asks again.
    fixture.env.clearMessages();
    fixture.env.answer(Answer::No);
    // 0x7B is the key code of F12. The second that follows covers both the button's pause and the
    // closing delay, so a second question or a late close would also be seen.
    fixture.env.press(0x7B);
    fixture.env.advance(1000);
    EXPECT_EQ(fixture.env.messages().size(), 1);

    fixture.env.clearMessages();
    fixture.env.answer(Answer::Yes);
    // The window's own close box takes the same path as 取消, so it must ask once and, on Yes, hand
    // the form back enabled.
    fixture.env.closeBox(*wizard);
    EXPECT_EQ(fixture.env.messages().size(), 1) << "the close box asks the same question";
    EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded());
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount")), discount) << "nothing copied back";
}

TEST_F(Wizard, ReferenceAndEditCaptionsOpenItReadOnly) {
    FQV2VSEO01& form = openEstimate(1, 1);
    for (const QString& caption : {QStringLiteral("参照"), QStringLiteral("編集")}) {
        // The caption of the estimate's button 0 decides whether the wizard may change anything.
        // Setting it by hand tests that rule without going through the states that normally
        // produce it.
        form.xCmdBtn(0)->setCaptionStd(caption);
        // The wizard is a local object shown directly over the form, so it is destroyed at the end
        // of each round and the next caption starts with a new one.
        FQV2VSEO11 wizard;
        wizard.show(&form);
        EXPECT_FALSE(wizard.xCmdBtn(10)->Enabled()) << caption.toStdString();
        EXPECT_FALSE(wizard.SSTab1()->Enabled());
        EXPECT_EQ(wizard.ActiveControl() == wizard.xNDate(0), false) << "no focus into a read-only step";
        // Moving between the steps still works in a read-only wizard; it just does not put the
        // focus into a field.
        wizard.xCmdBtn_Click(1);
        EXPECT_EQ(wizard.currentStep(), 1);
        EXPECT_NE(wizard.ActiveControl(), wizard.xFVSw1(0));
        cancel(wizard);
        EXPECT_FALSE(wizard.isLoaded());
    }
}

TEST_F(Wizard, MaximisingRestoresTheDesignSize) {
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11* wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    // The rectangle is copied before the change, so it keeps the old size for the comparison.
    const gv::ui::Rect before = wizard->rect();
    wizard->setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(wizard->windowState(), gv::ui::WindowState::Normal);
    EXPECT_EQ(wizard->Width(), before.width);
    EXPECT_EQ(wizard->Height(), before.height);
}

// The six item rates of the tax breakdown show a rate whole, up to the widest one they take,
// beside their tax amounts and inside their panel.
TEST_F(Wizard, TheBreakdownsRatesShowTheirWholeTextInsideThePanel) {
    FQV2VSEO01& form = openEstimate();
    FQV2VSEO11* wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    // The breakdown panel appears with this option, and the tab has to be in front before the
    // panel counts as visible and its layout can be measured.
    wizard->xOpTax(1)->setValue(true);
    ASSERT_TRUE(wizard->FrameTax()->Visible());
    wizard->SSTab1()->setTab(5);
    QWidget* panel = wizard->FrameTax()->widget();
    ASSERT_TRUE(panel->isVisible());
    const QRect panelRoom = panel->contentsRect();
    // 10 and 8 are ordinary rates; 999 is the widest text the field takes and decides whether the
    // layout is wide enough.
    for (const double rate : {10.0, 8.0, 999.0}) {
        for (int i = 1; i <= 6; ++i) {
            gv::ui::Num& field = *wizard->xNTax(i);
            field.setValue(rate);
            // The number control wraps a Qt line edit, and it is that inner edit which cuts off
            // text that is too wide.
            auto* line = field.widget()->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            // What a line edit keeps for its text: inside its frame, its margins and the two
            // pixels it leaves on either side.
            QStyleOptionFrame frame;
            frame.initFrom(line);
            frame.rect = line->rect();
            frame.lineWidth =
                line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, line) : 0;
            const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line);
            // The room is the style's content rectangle less the text margins and 2 + 2 pixels. A
            // content width of 40 without margins leaves 36 for the text.
            const int room = contents.width() - line->textMargins().left() - line->textMargins().right() - 4;
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), room)
                << i << ": " << line->text().toStdString();
        }
    }
    // Side by side, between the panel's borders and above its bottom edge.
    const auto inside = [&panelRoom](const QRect& r) {
        return r.left() >= panelRoom.left() && r.right() <= panelRoom.right() &&
               r.bottom() <= panelRoom.bottom();
    };
    for (int i = 1; i <= 6; ++i) {
        const QRect rate = wizard->xNTax(i)->widget()->geometry();
        // Rate i belongs to amount 17 + i, so the pairs run from 1 with 18 to 6 with 23. Both
        // rectangles are relative to the panel, like panelRoom, and can be compared directly.
        const QRect tax = wizard->xNVSw5(17 + i)->widget()->geometry();
        EXPECT_FALSE(rate.intersects(tax)) << i;
        EXPECT_TRUE(inside(rate)) << i;
        EXPECT_TRUE(inside(tax)) << i;
    }
    // The amounts beside the panel keep clear of it.
    for (int i = 11; i <= 17; ++i) {
        // Here the panel's own geometry is used, because these amounts lie next to the panel and
        // not in it.
        EXPECT_FALSE(wizard->xNVSw5(i)->widget()->geometry().intersects(panel->geometry())) << i;
    }
}

// Round n makes the nth list statement fail. The wizard then has to report once, close by itself
// and enable the estimate again. The last of these matters for the loop too, since the next round
// opens the wizard from the same form.
TEST_F(Wizard, EachFailingListStatementClosesTheWizardWithOneBoxAndTheEstimateEnabled) {
    FQV2VSEO01& form = openEstimate();
    const double discount = numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount"));
    // The load runs 29 list statements (the residual rates only with the acquisition-tax
    // calculator); each one fails in turn.
    for (long failing = 1; failing <= 29; ++failing) {
        // The fault is armed before the wizard is opened, because the lists are filled while it
        // opens. The object lasts for one round, so the next round starts its own count.
        gv::db::testing::StatementFaults faults(*gcnEstOrder);
        faults.failAt(failing);
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        QPointer<FQV2VSEO11> wizard = openWizard(form);
        if (!faults.failed()) {
            // Fewer statements than this: the wizard opened whole.
            ASSERT_NE(wizard, nullptr);
            cancel(*wizard);
            break;
        }
        EXPECT_EQ(fixture.env.messages().size(), 1) << "statement " << failing;
        // The failed wizard may still be loaded when the button press returns, so the clock is
        // moved on before it is expected to be gone.
        fixture.env.advance(500);
        EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded()) << "statement " << failing;
        EXPECT_TRUE(form.Enabled()) << "statement " << failing;
        EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount")), discount);
    }
}

// Confirm copies several records one after the other, so a failure part way has to undo those
// already copied. The result goes back to 11 and the wizard stays open for another try.
TEST_F(Wizard, AConfirmThatFailsLeavesTheEstimateRecordsAsTheyWereAndKeepsItOpen) {
    FQV2VSEO01& form = openEstimate();
    QPointer<FQV2VSEO11> wizard = openWizard(form);
    ASSERT_NE(wizard, nullptr);
    const double discount = numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount"));
    const double fee = numberOf(gclsCCOLEOA->GetValue(u"TVSE-AgencyVL1"));
    // Both values are raised by 1,000, so a header or an agency record that kept its new value
    // would differ from the figures noted before.
    wizard->xNVSw5(1)->setValue(discount + 1000);
    wizard->xNVSwZ3(0)->setValue(fee + 1000);
    {
        // The agency record (the third copied back) refuses its fifth write.
        gv::suite::testing::WriteFaults faults(*gclsCCOLEOA, 5);
        fixture.env.answer(Answer::Ok);
        wizard->xCmdBtn_Click(10);
    }
    EXPECT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(glngDlgResult, 11);
    // The header is copied before the agency record, so it already held the new discount when the
    // write failed. Finding the old one proves an active restore.
    EXPECT_EQ(numberOf(gclsCCOLEO->GetValue(u"TVSE-Discount")), discount) << "the header put back";
    EXPECT_EQ(numberOf(gclsCCOLEOA->GetValue(u"TVSE-AgencyVL1")), fee);
    // Twice the normal closing delay has passed, so a timer started before the failure would have
    // closed the wizard by now.
    fixture.env.advance(1000);
    ASSERT_TRUE(wizard != nullptr && wizard->isLoaded()) << "no close was armed";
    EXPECT_TRUE(wizard->Frame1()->Enabled());
}

}  // namespace
}  // namespace garavio::estimate
