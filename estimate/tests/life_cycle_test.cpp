// The estimate form's life cycle: it opens through its entry class, connects, places itself,
// fills its lists, loads the record, sets its modes, starts a new record's first action, asks
// before closing unsaved work, and reports its close.
#include <gtest/gtest.h>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/table_rebuild.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"

namespace garavio::estimate {
namespace {

using gv::ui::Answer;
using testing::EstimateFixture;

// GoogleTest builds this class anew for each test, so a test begins with its own fixture. Within a
// test the one fixture serves each open call, so changed rows, messages and reported closes carry
// over to the next opening.
class EstimateLifeCycle : public ::testing::Test {
  protected:
    EstimateFixture fixture;
};

TEST_F(EstimateLifeCycle, TitlesDefaultAndAnEntryObjectFindsWhatTheLastOneLeft) {
    CQV2VSEstOrder first;
    EXPECT_EQ(first.TitleName1(), QString());
    first.setTitleName1(QStringLiteral("本社 "));
    EXPECT_EQ(first.TitleName1(), QStringLiteral("本社 "));
    first.setNewMode(2);
    first.setStockID(QStringLiteral("A123"));
    // Set straight on the global, with no entry object in between; like the stock ID, it has to
    // survive the construction of the next entry object.
    glngNextProc = 1;

    FQV2VSEO01* form = fixture.open(1, 1);  // a second entry object that sets no titles
    ASSERT_NE(form, nullptr);
    // The 本社 given to the first object does not show here: the caption begins with the default
    // second title, checked at the end of this test. Titles set on one entry object do not reach
    // the next, while the stock ID and the next step do.
    EXPECT_EQ(gstrCaption, QStringLiteral("見積注文書作成 - Garavio"));
    EXPECT_EQ(glngNextProc, 1);
    EXPECT_EQ(gstrStockID, QStringLiteral("A123"));
    CQV2VSEstOrder third;
    EXPECT_EQ(glngNewMode, 0);  // the fixture set it again
    EXPECT_EQ(third.TitleName2(), QStringLiteral("見積注文書作成 - "));
}

TEST_F(EstimateLifeCycle, WithoutADatabaseNothingIsReadAndTheFormClosesOnce) {
    fixture.workstation.setLocalSetting(QStringLiteral("DataBasePath"),
                                        fixture.workstation.databasePath() + QStringLiteral(".missing"));
    FQV2VSEO01* form = fixture.open(1, 1);
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(fixture.env.messages().isEmpty());  // not asked though the design reads 登録
    // One entry means one reported close. Its value is 0 here, against the 1 reported when an
    // unsaved new record is closed with Yes.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{0});
    EXPECT_FALSE(gclsCCOLSL);  // nothing read
}

// A list that cannot be read fails the load: the error reaches the caller of ShowForm, and the
// half-loaded form is gone with its connection, without a close event.
TEST_F(EstimateLifeCycle, AFailingLoadReachesTheCallerAndLeavesNoForm) {
    // The table goes before the form opens, so the failure comes in the middle of the load and the
    // two globals checked below have to be cleared on the way out.
    fixture.workstation.execute(QStringLiteral("DROP TABLE TTGuide"));
    EXPECT_ANY_THROW(fixture.open(1, 1));
    EXPECT_EQ(gfrmEstOrder, nullptr);
    EXPECT_EQ(gcnEstOrder, nullptr);
    EXPECT_TRUE(fixture.terminated.isEmpty());
}

TEST_F(EstimateLifeCycle, TheFormSitsAboveTheMiddleOfTheScreenAndKeepsItsSize) {
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    const gv::ui::Rect screen = fixture.env.screen();
    // The middle is taken on a screen 450 shorter, which lifts the form by 225. With a screen
    // height of 10050 and a form of 8000, Top is 4800 - 4000 = 800 instead of 1025. Each half is
    // divided by itself, as integer division of the difference can round differently. The lower
    // bound of 0 keeps the top edge of a taller form on the screen.
    EXPECT_EQ(form->Top(), std::max(0, (screen.height - 450) / 2 - form->Height() / 2));
    EXPECT_EQ(form->Left(), std::max(0, screen.width / 2 - form->Width() / 2));
    EXPECT_EQ(form->ScaleWidth(), 15300);
    const gv::ui::Twips height = form->Height();
    form->setWindowState(gv::ui::WindowState::Maximized);
    // The maximized state has to be undone within the assignment itself, as no time is advanced
    // before this check.
    EXPECT_EQ(form->windowState(), gv::ui::WindowState::Normal);
    EXPECT_EQ(form->Height(), height);
}

TEST_F(EstimateLifeCycle, WithoutTheTradeInTaxRateItsFieldsAreHidden) {
    // The order matters: the dropped column is not put back, so the case with the rate must run
    // first.
    for (const bool withRate : {true, false}) {
        SCOPED_TRACE(withRate);
        if (!withRate) {
            fixture.workstation.execute(
                QStringLiteral("ALTER TABLE TVSEstOrderInfo DROP COLUMN [TVSE-BodyTaxRT]"));
        }
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xNVS(66)->Visible(), withRate);
        EXPECT_EQ(form->xNVS(67)->Visible(), withRate);
        EXPECT_EQ(form->xLVSInfo(28)->Visible(), withRate);
    }
}

TEST_F(EstimateLifeCycle, AShiftColumnOfTheOldSizeIsWidenedOnce) {
    gv::db::Connection& db = fixture.workstation.db();
    // Brings back the old width of 4 before the opening, so that the load has something to widen.
    db.execute(u"ALTER TABLE TVSEstOrderInfo ALTER COLUMN [TVSE-Shift] NVARCHAR(4) NULL");
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    // The combo's help ID carries the column's width, so it must already show the new 20 in the
    // same opening that widened the column.
    EXPECT_EQ(form->xCVS(1)->WhatsThisHelpID(), 20);
    // Looks at the stored definition to show that the change reached the database and not just the
    // form.
    EXPECT_TRUE(
        gv::db::storedTableDefinition(db, u"TVSEstOrderInfo").contains(QStringLiteral("NVARCHAR(20)")));
    // This opening meets the column already widened and must arrive at the same width.
    form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCVS(1)->WhatsThisHelpID(), 20);
}

TEST_F(EstimateLifeCycle, EachPlanRowKeepsItsTotalInItsLabel) {
    // Row 1 has all the parts of a total. Row 2 has a count of 60 but a first payment of 0, which
    // is enough to leave its total out.
    fixture.workstation.execute(QStringLiteral(
        "UPDATE TVSEstOrderPayment SET [TVSE-mMCnt1]=36, [TVSE-mFirstMVL1]=20000, [TVSE-mNextMVL1]=15000, "
        "[TVSE-mBVL1]=50000, [TVSE-mBCnt1]=6, [TVSE-mFirstMVL2]=0, [TVSE-mMCnt2]=60 WHERE [TVSE-OrderNo]=1"));
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    // The first payment is counted apart, so 36 payments leave 35 further ones.
    EXPECT_EQ(form->xNVS(24)->Value().toDouble(), 35);
    // 20000 + 35 × 15000 + 6 × 50000 = 20000 + 525000 + 300000 = 845000.
    EXPECT_EQ(form->xLVSInfo(1)->Tag(), QStringLiteral("845000"));
    EXPECT_EQ(form->xLVSInfo(2)->Tag(), QString());  // no first payment: left as loaded
}

TEST_F(EstimateLifeCycle, TheBranchIsChosenOnlyWhereTheSystemOptionAllowsIt) {
    for (const int allowed : {1, 0}) {
        // Written before each opening, because the combo's state is checked as soon as the form is
        // open.
        fixture.workstation.execute(
            QStringLiteral("UPDATE QVSysOption SET Value=%1 WHERE OptNo=24").arg(allowed));
        FQV2VSEO01* form = fixture.open(1, 1);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCVSK(0)->Enabled(), allowed == 1);
    }
}

// A new record's first activation starts by the sales side's switch: the model selection, the
// quick estimate wizard or nothing; a copy for another customer starts at the customer's name.
TEST_F(EstimateLifeCycle, ANewRecordsFirstActivationStartsByTheSwitch) {
    // The first two members are the input, the stored switch and the new mode; the other three are
    // what the first activation must lead to.
    struct Case {
        int start;
        std::int32_t newMode;
        int modelSelections;
        int wizards;
        bool onCustomer;
    };
    // The last case keeps switch 0, which opens the model selection for a plain new record, to
    // show that new mode 2 takes precedence over the switch.
    for (const Case& c : {Case{0, 0, 1, 0, false}, Case{1, 0, 0, 1, false}, Case{2, 0, 0, 0, false},
                          Case{0, 2, 0, 0, true}}) {
        // Gives each case its own number in a failure message: 0, 10, 20 and 2.
        SCOPED_TRACE(c.start * 10 + c.newMode);
        fixture.workstation.execute(
            QStringLiteral("UPDATE TVSSelfInfo SET [TSelfInfo-Env1022]=%1 WHERE [TSelfInfo-BranchCD]=1")
                .arg(c.start));
        int modelSelections = 0;
        int wizards = 0;
        bool onCustomer = false;
        // The handlers have to be in place before the form is shown, since the first activation
        // happens inside open and would otherwise go uncounted.
        fixture.beforeShow = [&](FQV2VSEO01& form) {
            form.xCmdBtn1(5)->on(gv::ui::Ev::Click, [&](gv::ui::Event&) { ++modelSelections; });
            form.xCmdBtn(9)->on(gv::ui::Ev::Click, [&](gv::ui::Event&) { ++wizards; });
            form.xFVS(14)->on(gv::ui::Ev::GotFocus, [&](gv::ui::Event&) { onCustomer = true; });
        };
        // A copy needs an existing order to start from, here number 2; a plain new record passes
        // 0.
        FQV2VSEO01* form = fixture.open(2, c.newMode == 2 ? 2 : 0, c.newMode);
        ASSERT_NE(form, nullptr);
        form->raise(gv::ui::Ev::Activate);  // a second activation starts nothing
        EXPECT_EQ(modelSelections, c.modelSelections);
        EXPECT_EQ(wizards, c.wizards);
        EXPECT_EQ(onCustomer, c.onCustomer);
        // The handler holds references to this round's local counters, so it must be removed
        // before they go out of scope.
        fixture.beforeShow = nullptr;
    }
}

TEST_F(EstimateLifeCycle, ClosingANewRecordAsksAndNoKeepsItOpen) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    // The answer is set before the click, so that it is ready when the question comes up.
    fixture.env.answer(Answer::No);
    fixture.env.click(form->xCmdBtn(11));
    fixture.env.advance(500);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    const gv::ui::MsgBox& box = fixture.env.messages()[0];
    EXPECT_EQ(box.text, QStringLiteral(
                            "登録処理が行われていません。終了してよろしいですか？\r\n\r\n「はい」を選ぶと登録"
                            "せずに終了します。\r\n「いいえ」を選ぶと終了処理を中止しますので、登録処理を"
                            "行って下さい。"));
    EXPECT_EQ(box.buttons, gv::ui::MsgButtons::YesNo);
    // The second button is No, so confirming the box without choosing keeps the unsaved work.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_TRUE(form->isLoaded());
    // After the refusal the form must be usable again, not merely still loaded.
    EXPECT_TRUE(form->Frame1()->Enabled());
    EXPECT_TRUE(fixture.terminated.isEmpty());

    fixture.env.answer(Answer::Yes);
    fixture.env.click(form->xCmdBtn(11), gv::ui::ShiftKey);
    fixture.env.advance(500);
    // The refused attempt added no entry, so the list holds this close alone.
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
}

TEST_F(EstimateLifeCycle, ClosingACorrectionReleasesItsLockAndReferenceClosesUnasked) {
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);  // the command bar's edit takes the lock
    ASSERT_EQ(fixture.workstation.rows(QStringLiteral("SELECT COUNT(*) FROM QVLock")),
              QList<QStringList>{{QStringLiteral("1")}});
    fixture.env.answer(Answer::Yes);
    fixture.env.click(form->xCmdBtn(11));
    fixture.env.advance(500);
    // Having taken the lock, mode 1 is asked about on closing; the loop below closes the same mode
    // without an edit and expects no question.
    EXPECT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.workstation.rows(QStringLiteral("SELECT COUNT(*) FROM QVLock")),
              QList<QStringList>{{QStringLiteral("0")}});

    for (const int mode : {1, 3}) {
        // Messages pile up in the fixture, so the question from the close above has to be cleared
        // before checking that none is asked.
        fixture.env.clearMessages();
        form = fixture.open(mode, 1);
        ASSERT_NE(form, nullptr);
        // Earlier closes remain in the list, so the check compares against the count taken just
        // before the click.
        const qsizetype closed = fixture.terminated.size();
        fixture.env.click(form->xCmdBtn(11));
        fixture.env.advance(500);
        EXPECT_EQ(fixture.terminated.size(), closed + 1);
        EXPECT_TRUE(fixture.env.messages().isEmpty());
    }
}

}  // namespace
}  // namespace garavio::estimate
