// A vehicle taken from the customers' vehicles on the vehicle-sold or the trade-in step, the
// trade-in vehicle's look-up answer, and the picker buttons, on the sample database.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

using gv::ui::Answer;

// Drives the wizard's vehicle intake by calling its handlers directly, with no user picking from a
// list. SetUp opens an estimate and reaches the wizard through its form. A test then chooses a
// step, usually presses a picker button, and passes the answer to the wizard itself. Results are
// read from the wizard's controls and from the global estimate and vehicle records, so a test can
// check both what changed and what had to stay. Message boxes and the passing of time go through
// the fixture's environment, where replies are queued before the call that asks.
class Intake : public ::testing::Test {
  protected:
    // The fatal assertions stop the set-up at a null form or wizard, before either is used.
    // Messages are cleared last, so a test that expects exactly one box counts only its own.
    void SetUp() override {
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        form->xCmdBtn_Click(0);
        form->xCmdBtn_Click(9);
        wizard = static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
        ASSERT_NE(wizard, nullptr);
        fixture.env.clearMessages();
    }

    testing::EstimateFixture fixture;
    // Becomes null by itself when the wizard is destroyed, which lets the closing test look at it
    // afterwards without a dangling pointer.
    QPointer<FQV2VSEO11> wizard;
};

TEST_F(Intake, OnTheTradeInStepTheCustomersVehicleBecomesTheTradeInAndItsOwnerTheCustomer) {
    wizard->xOpw0(0)->setValue(true);
    wizard->xOption1(4)->setValue(true);
    wizard->xVSCmd4_Click(2);
    ASSERT_NE(wizard->customerVehicleList(), nullptr);
    // Read before the answer arrives, since the trade-in must go into its own record and leave the
    // displacement of the vehicle sold alone.
    const double soldBefore = numberOf(gclsQCCOLSVH, u"TVehi-Haikiryo");
    // The arguments are 0 for a vehicle chosen, then the customer number and the vehicle number:
    // here vehicle 2 of customer 1001.
    wizard->mclsQV2XD111_TerminateForm(0, 1001, 2);
    EXPECT_EQ(wizard->xFVSw4(0)->Text(), QStringLiteral("18722"));
    EXPECT_EQ(wizard->xFVSw4(1)->Text(), QStringLiteral("0003"));
    EXPECT_EQ(wizard->xFVSw4(2)->Tag(), QStringLiteral("3"));
    EXPECT_EQ(wizard->xFVSw4(3)->Tag(), QStringLiteral("3,304"));
    EXPECT_EQ(wizard->xFVSw4(5)->Text(), QStringLiteral("JF3-1098765"));
    EXPECT_EQ(wizard->xFVSw4(6)->Tag(), QStringLiteral("301"));
    EXPECT_EQ(wizard->xFVSw4(9)->Text(), QStringLiteral("5678"));
    EXPECT_EQ(wizard->xFVSw4(10)->Text(), QStringLiteral("6BA-JF3"));
    EXPECT_EQ(wizard->xFVSw4(12)->Text(), QStringLiteral("660")) << "0.658 litres";
    EXPECT_NE(numberOf(wizard->xNDate(15)->Value()), 0);
    EXPECT_EQ(numberOf(wizard->xNDate(16)->Value()), 10);
    EXPECT_EQ(textOf(gclsQCCOLSVHI, u"TVehi-ShataiNo"), QStringLiteral("JF3-1098765"));
    EXPECT_EQ(numberOf(gclsQCCOLSVH, u"TVehi-Haikiryo"), soldBefore) << "the vehicle sold stays";
    EXPECT_GT(numberOf(gclsQCCOLEOI, u"TVSE-JidoushaZeiCD"), 0);
    EXPECT_GT(numberOf(gclsQCCOLEOI, u"TVSE-Jikaiseki"), 0);
    EXPECT_EQ(numberOf(gclsQCCOLEO, u"TVSE-TokuNo"), 1001);
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-UserNM"), QStringLiteral("山田 太郎"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-Adr1"), QStringLiteral("東京都品川区東品川"));
    fixture.env.advance(10);
    EXPECT_EQ(wizard->customerVehicleList(), nullptr) << "released after its answer";

    // A vehicle without model, office or first registration leaves none of the previous one's.
    fixture.workstation.execute(
        QStringLiteral("INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-ShataiNo], "
                       "[TVehi-DlDate]) VALUES (100, 1, 1001, 'X-1', 0)"));
    // Called directly, as the list is already gone. The new row holds only a number, branch,
    // customer, frame number and a zero date, so values left from vehicle 2 would show up here.
    wizard->mclsQV2XD111_TerminateForm(0, 1001, 100);
    EXPECT_EQ(wizard->xFVSw4(3)->Tag(), QString());
    EXPECT_EQ(wizard->xFVSw4(6)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(numberOf(wizard->xNDate(15)->Value()), 0);
    EXPECT_EQ(numberOf(wizard->xNDate(16)->Value()), 0);
    // Displacement is the exception to the clearing: the other checked fields go empty or to zero,
    // while this one keeps the 660 of the previous vehicle.
    EXPECT_EQ(wizard->xFVSw4(12)->Text(), QStringLiteral("660")) << "no displacement: the field as it was";
}

TEST_F(Intake, OnTheVehicleSoldStepTheVehicleAndItsRecyclingFeesComeAndTheCustomerStays) {
    const QString customer = textOf(gclsQCCOLEO, u"TVSE-UserNM");
    wizard->xOption1(1)->setValue(true);
    wizard->xVSCmd1_Click(3);
    // Customer 1002 owns this vehicle, yet the estimate's customer must not change; only the
    // trade-in step takes over the owner.
    wizard->mclsQV2XD111_TerminateForm(0, 1002, 3);
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-ShataiNo"), QStringLiteral("TRH200-0456123"));
    // Compares two records instead of a fixed amount, so the check holds whatever fees the sample
    // vehicle carries.
    EXPECT_EQ(numberOf(gclsQCCOLEOL, u"TVSE-RecyclVL"), numberOf(gclsQCCOLSVH, u"TVehiRecycle-Total"));
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-UserNM"), customer);

    // On any other step the answer changes nothing.
    wizard->xOption1(2)->setValue(true);
    // Taken after the step change and just before the answer, so a difference can only come from
    // the answer itself.
    const QString frame = textOf(gclsQCCOLSVH, u"TVehi-ShataiNo");
    wizard->mclsQV2XD111_TerminateForm(0, 1001, 1);
    EXPECT_EQ(textOf(gclsQCCOLSVH, u"TVehi-ShataiNo"), frame);
    EXPECT_EQ(textOf(gclsQCCOLEO, u"TVSE-UserNM"), customer);
}

TEST_F(Intake, TheListAskingToCloseClosesTheWizardAfterTheQuestion) {
    wizard->xVSCmd1_Click(3);
    fixture.env.answer(Answer::Yes);
    // A first argument of 1 asks to close instead of delivering a vehicle, so the two numbers are
    // 0. The Yes queued above answers the question this raises.
    wizard->mclsQV2XD111_TerminateForm(1, 0, 0);
    EXPECT_EQ(glngNextProc, 1);
    fixture.env.advance(500);
    EXPECT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(wizard == nullptr || !wizard->isLoaded());
    // This global outlives the fixture, so it is put back to 0 for the tests that follow.
    glngNextProc = 0;
}

TEST_F(Intake, AFailingReadOfTheListsAnswerIsReportedOnceAndKeepsTheList) {
    wizard->xOption1(4)->setValue(true);
    wizard->xVSCmd4_Click(2);
    fixture.env.answer(Answer::Ok);
    {
        // The inner block limits the fault to this one call: the first statement fails, and the
        // checks below run with the faults object gone.
        gv::db::testing::StatementFaults faults(*gcnEstOrder);
        faults.failAt(1);
        wizard->mclsQV2XD111_TerminateForm(0, 1001, 2);
    }
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().at(0).text.contains(QStringLiteral("mclsQV2XD111_TerminateForm")));
    fixture.env.advance(10);
    // The same wait of 10 releases the list after a successful answer, so finding it here shows
    // that it was kept, not merely that its release was still pending.
    EXPECT_NE(wizard->customerVehicleList(), nullptr);
}

TEST_F(Intake, TheModelPickerIsRefusedWhileABodyPriceIsEntered) {
    wizard->xOption1(1)->setValue(true);
    // The price must be in place before the picker is pressed, because it is what causes the
    // refusal.
    wizard->xNVS(0)->setValue(1000000);
    fixture.env.answer(Answer::Ok);
    wizard->xVSCmd1_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().at(0).text, QStringLiteral("車両本体価格が入力されております"));
}

TEST_F(Intake, TheTradeInLookUpAnswerGivesAttributesTaxesAndTheDetailsShownValues) {
    gclsQCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("6BA-JF3"));
    gclsQCCOLSVHI->SetValue(u"TVehi-Haikiryo", 1.496);
    gclsQCCOLSVHI->SetValue(u"TVehi-YukoNen", 2);
    gclsQCCOLSVHI->SetValue(u"TVehi-JibaisekiCD", 1);
    gclsQCCOLSVHI2->SetValue(u"TVSE-SShift", QStringLiteral("CVT"));
    gclsQCCOLSVHI2->SetValue(u"TVSE-SDoors", QStringLiteral("5"));
    // Starts at zero so that a positive amount afterwards must have come from the look-up answer.
    gclsQCCOLEOI->SetValue(u"TVSE-Jikaiseki", 0);
    // An argument of 1 means a vehicle was found. The 1.496 litres become 1500 in both the record
    // and the field, and the shift and doors values are carried over to their shown counterparts.
    wizard->gclsQV2XCCVEHII_SettingRuikataData(1);
    EXPECT_EQ(textOf(gclsQCCOLSVHI2, u"TVSE-KHaikiryou"), QStringLiteral("1500"));
    EXPECT_EQ(textOf(gclsQCCOLSVHI2, u"TVSE-Shift"), QStringLiteral("CVT"));
    EXPECT_EQ(textOf(gclsQCCOLSVHI2, u"TVSE-Doors"), QStringLiteral("5"));
    EXPECT_GT(numberOf(gclsQCCOLEOI, u"TVSE-Jikaiseki"), 0);
    EXPECT_EQ(wizard->xFVSw4(12)->Text(), QStringLiteral("1500"));

    // Nothing found: no record changes.
    gclsQCCOLSVHI2->SetValue(u"TVSE-KHaikiryou", QStringLiteral("kept"));
    // The displacement is still 1.496, so handling this as a found vehicle would replace the
    // marker with 1500.
    wizard->gclsQV2XCCVEHII_SettingRuikataData(0);
    EXPECT_EQ(textOf(gclsQCCOLSVHI2, u"TVSE-KHaikiryou"), QStringLiteral("kept"));
}

}  // namespace
}  // namespace garavio::estimate
