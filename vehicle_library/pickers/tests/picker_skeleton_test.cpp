// The frame every picker shares: closing through the timer, the busy flag, placing and owner
// locking, caption and icon, and the grid's confirmation, focus and key rules. Driven through
// the body-shape picker (one grid) and the maker picker (two grids).
#include <gtest/gtest.h>

#include <functional>

#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehibshape.h"
#include "vehicle_library/pickers/fqv2ccmnvehimaker.h"
#include "vehicle_library/pickers/fqv2ccmnvehiriku.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;
using gv::ui::HighLight;

// The codes 101 to 103 fill rows 1 to 3 of the body-shape grid, so confirming row 2 gives 102. The
// rows below are blank, which several tests use as rows without a key.
class SkeletonTest : public PickerTest {
  protected:
    SkeletonTest() {
        sql(QStringLiteral(
            "INSERT INTO TBodyShape ([BShapeCode],[BShapeKubun],[BShapeName],[BShapeFlg35]) VALUES "
            "(101, 1, 'セダン', 1), (102, 1, 'ハッチバック', 1), (103, 1, 'ステーションワゴン', 1);"));
    }

    // A null owner does not clear one set earlier on the entry class; it only leaves the owner as
    // it is.
    FQV2CCMNVEHIBSHAPE* openBShape(gv::ui::Form* owner = nullptr) {
        if (owner != nullptr) {
            entry->setOwnerForm(owner);
        }
        EXPECT_TRUE(entry->ShowBShape());
        return shown<FQV2CCMNVEHIBSHAPE>();
    }

    // Enter on a row of the grid, which has the focus.
    void enterOn(FQV2CCMNVEHIBSHAPE* picker, int row) { PickerTest::enterOn(picker->VSGridCD(), row); }

    // Also false when no event has arrived, so the tests check the number of events first.
    bool lastChoice() const { return !events.isEmpty() && events.last().args.value(0).toBool(); }
};

TEST_F(SkeletonTest, ChooseClosesTheTimerDelayLaterAndReportsTheConfirmedRow) {
    // A guarded pointer, because the picker may already be deleted when the test looks at it again
    // after the close.
    QPointer<FQV2CCMNVEHIBSHAPE> picker = openBShape();
    enterOn(picker, 2);
    choose();
    // Checks the edge of the delay: still open and silent at 999 ms, closed with its event at 1000
    // ms.
    env.advance(999);
    ASSERT_TRUE(picker != nullptr && picker->isLoaded());
    EXPECT_TRUE(events.isEmpty());
    env.advance(1);
    EXPECT_TRUE(picker == nullptr || !picker->isLoaded());
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("BShapeSelect"));
    EXPECT_EQ(events[0].args, (QVariantList{true, 102, QStringLiteral("ハッチバック")}));
}

TEST_F(SkeletonTest, TheLastPressBeforeTheTimerFiresDecides) {
    struct Case {
        int first;
        int second;
        bool chosen;
    };
    // 122 is choose and 123 is back. The second press comes at 600 ms and restarts the delay, so
    // the picker is still open at 1599 ms and closes at 1600 ms with the answer of the second
    // press alone.
    for (const Case c : {Case{122, 123, false}, Case{123, 122, true}}) {
        events.clear();
        QPointer<FQV2CCMNVEHIBSHAPE> picker = openBShape();
        enterOn(picker, 1);
        key(c.first);
        env.advance(600);
        key(c.second);
        env.advance(999);
        EXPECT_TRUE(picker->isLoaded()) << "the second press restarts the delay";
        env.advance(1);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(lastChoice(), c.chosen);
    }
}

TEST_F(SkeletonTest, APressWhileAnotherCommandIsHandledIsDroppedButBackGetsThrough) {
    // Opened before the other picker, so that the other one is active and receives the choose key
    // below.
    QPointer<FQV2CCMNVEHIBSHAPE> second = openBShape();
    enterOn(second, 1);
    QPointer<FQV2CCMNVEHIBSHAPE> first = openBShape();
    enterOn(first, 2);

    // While the first picker handles its choose, the person presses choose in the second one.
    env.whenEventsRun([&] { second->xCmdBtn(10)->clickByPerson(); });
    choose();
    EXPECT_FALSE(gblnCmdBusy);
    env.advance(1000);
    EXPECT_FALSE(first->isLoaded());
    // Far longer than the close delay, so a press that had only been put off would have closed the
    // second picker by now.
    env.advance(5000);
    EXPECT_TRUE(second->isLoaded()) << "the second choose was dropped";

    // Busy again (a command of the first picker still running): back still closes.
    gblnCmdBusy = true;
    // Keys go to the active form, so the second picker must be activated before back is pressed.
    second->activate();
    back();
    env.advance(1000);
    EXPECT_TRUE(second == nullptr || !second->isLoaded());
    // The test set the flag itself, so it is the back command that has cleared it.
    EXPECT_FALSE(gblnCmdBusy);
}

TEST_F(SkeletonTest, TheCloseBoxReportsNoChoiceAtOnce) {
    QPointer<FQV2CCMNVEHIBSHAPE> picker = openBShape();
    enterOn(picker, 1);
    // Row 1 is confirmed, yet the close box reports false with 0 and an empty name, and it does so
    // without any time passing.
    picker->closeByPerson();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].args, (QVariantList{false, 0, QString()}));
}

TEST_F(SkeletonTest, WithoutOwnerThePickerIsCentredOnTheScreenAboveTheTaskBar) {
    struct Case {
        gv::ui::Twips screenWidth, screenHeight, left, top;
    };
    // Worked through for 28800 by 16200: left is about 14400 - 5452 = 8948, and top is about 7875
    // - 3862 = 4013, with 450 kept free for the task bar. On 9000 by 6000 both results would be
    // negative, so the picker is placed at 0, 0.
    const gv::ui::Twips w = 10905, h = 7725;
    for (const Case c :
         {Case{28800, 16200, 28800 / 2 - w / 2, (16200 - 450) / 2 - h / 2}, Case{9000, 6000, 0, 0}}) {
        env.setScreen({0, 0, c.screenWidth, c.screenHeight});
        FQV2CCMNVEHIBSHAPE* picker = openBShape();
        // The tolerance of 1 allows for rounding, since the width 10905 and the height 7725 are
        // both odd.
        EXPECT_NEAR(picker->Left(), c.left, 1);
        EXPECT_NEAR(picker->Top(), c.top, 1);
        EXPECT_EQ(picker->pickerOwner(), nullptr);
        picker->closeByPerson();
    }
    // With no owner there is no window to lock, so no enabling or disabling call may appear.
    EXPECT_TRUE(env.windowCalls().filter(QStringLiteral("EnableWindow")).isEmpty());
}

TEST_F(SkeletonTest, WithOwnerThePickerIsCentredOnItAndLocksItWhileOpen) {
    struct Case {
        gv::ui::Rect owner;
        gv::ui::Twips left, top;
    };
    const gv::ui::Twips w = 10905, h = 7725;
    // The owner is given as left, top, width and height. The first has its centre at 10500, 7500,
    // which puts the picker at about 5048, 3638. The second is smaller than the picker and near
    // the corner, so the negative results become 0.
    for (const Case c : {Case{{3000, 2000, 15000, 11000}, 3000 + 7500 - w / 2, 2000 + 5500 - h / 2},
                         Case{{0, 0, 4000, 3000}, 0, 0}}) {
        gv::ui::Form owner(QStringLiteral("FOwner"));
        owner.move(c.owner);
        owner.show();
        // Drops the calls made while the owner was shown, so that the lock is the first call in
        // the list.
        env.clearWindowCalls();

        QPointer<FQV2CCMNVEHIBSHAPE> picker = openBShape(&owner);
        EXPECT_NEAR(picker->Left(), c.left, 1);
        EXPECT_NEAR(picker->Top(), c.top, 1);
        EXPECT_FALSE(owner.Enabled());
        back();
        closeDelay();
        EXPECT_TRUE(owner.Enabled());
        const QStringList calls = env.windowCalls();
        // The order matters: the owner is locked first, and bringing it to the top comes last,
        // once the picker has closed.
        EXPECT_EQ(gv::test::firstOf(calls), QStringLiteral("EnableWindow(FOwner, False)"));
        EXPECT_TRUE(calls.contains(QStringLiteral("EnableWindow(FOwner, True)")));
        EXPECT_EQ(gv::test::lastOf(calls), QStringLiteral("SetWindowPos(FOwner, Top)"));
        // The owner is local to the loop, so the closed picker must be deleted before the owner
        // goes out of scope.
        flushDeletes();
    }
}

TEST_F(SkeletonTest, APickerUnlocksItsOwnOwnerWhenAnotherPickerChangedTheLibrarysOwner) {
    gv::ui::Form first(QStringLiteral("FFirst"));
    first.show();
    gv::ui::Form second(QStringLiteral("FSecond"));
    second.show();
    QPointer<FQV2CCMNVEHIBSHAPE> firstPicker = openBShape(&first);
    // A second entry class works on the same library state, so setting its owner replaces the
    // owner the first picker was opened with. The first picker must therefore unlock the form it
    // remembered, FFirst, and leave FSecond locked.
    CQV2CCMNVEHI other;
    other.setOwnerForm(&second);
    other.ShowMaker();
    QPointer<gv::ui::Form> secondPicker = shown<FQV2CCMNVEHIMAKER>();

    firstPicker->closeByPerson();
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(second.Enabled()) << "the maker picker still holds its owner";
    secondPicker->unload(0);
    EXPECT_TRUE(second.Enabled());
    flushDeletes();
}

TEST_F(SkeletonTest, CaptionIsTitleOneFixedTitleAndTitleThree) {
    entry->setTitleName1(QStringLiteral("A"));
    // Set only to show that the second title does not appear in either caption.
    entry->setTitleName2(QStringLiteral("unused"));
    entry->setTitleName3(QStringLiteral("B"));
    entry->ShowMaker();
    EXPECT_EQ(shown<FQV2CCMNVEHIMAKER>()->Caption(), QStringLiteral("Aメーカー／車種名選択 - B"));
    EXPECT_EQ(openBShape()->Caption(), QStringLiteral("A車体形状選択 - B"));
}

TEST_F(SkeletonTest, TheIconFollowsTheSystemIdentity) {
    FQV2CCMNVEHIBSHAPE* standard = openBShape();
    // Copies of one image share the cache key, so equal keys show that the icon comes from that
    // list entry: entry 1 by default, entry 2 once the system has been selected.
    EXPECT_EQ(standard->Icon().cacheKey(), standard->ImageList1()->image(1).cacheKey());
    entry->setSystemSelect(QStringLiteral("vorniq"));
    FQV2CCMNVEHIBSHAPE* alternative = openBShape();
    EXPECT_EQ(alternative->Icon().cacheKey(), alternative->ImageList1()->image(2).cacheKey());
}

TEST_F(SkeletonTest, ResizingSnapsBackToTheDesignSizeButMinimisingWorks) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    // A changed width returns to 10905 and maximising falls back to the normal state. Minimising
    // is let through, as the picker would otherwise spring back whenever it was minimised.
    picker->setWidth(5000);
    EXPECT_EQ(picker->Width(), 10905);
    picker->setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(picker->windowState(), gv::ui::WindowState::Normal);
    EXPECT_EQ(picker->Height(), 7725);
    picker->setWindowState(gv::ui::WindowState::Minimized);
    EXPECT_EQ(picker->windowState(), gv::ui::WindowState::Minimized);
}

TEST_F(SkeletonTest, EnterAndDoubleClickConfirmAKeyedRowAndMoveTheFocusOn) {
    for (const bool doubleClick : {false, true}) {
        FQV2CCMNVEHIBSHAPE* picker = openBShape();
        Grid* grid = picker->VSGridCD();
        EXPECT_EQ(grid->BackColorSel(), kBrowsingSelection);
        EXPECT_EQ(grid->highLight(), HighLight::WithFocus);
        EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
        if (doubleClick) {
            grid->doubleClickCellByPerson(3, 1);
            // The mouse path needs the queued input run by hand, because the confirmation moves
            // the focus with a Tab key. On the other path pressing the key already runs the queue.
            env.doEvents();
        } else {
            enterOn(picker, 3);
        }
        EXPECT_EQ(grid->Tag(), QStringLiteral("103"));
        // A confirmed row changes three things together: the selection colour, a highlight that
        // stays when the focus leaves, and the choose button.
        EXPECT_EQ(grid->BackColorSel(), kConfirmedSelection);
        EXPECT_EQ(grid->highLight(), HighLight::Always);
        EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
        EXPECT_NE(picker->ActiveControl(), grid) << "Tab moved the focus on";
        picker->closeByPerson();
    }
}

TEST_F(SkeletonTest, EnterOnABlankRowDoesNothing) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    // Row 10 lies below the three filled rows, so there is no key to confirm. The tag stays at 0,
    // which stands for no confirmation, and the focus does not move on.
    enterOn(picker, 10);
    EXPECT_EQ(picker->VSGridCD()->Tag(), QStringLiteral("0"));
    EXPECT_EQ(picker->ActiveControl(), picker->VSGridCD());
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
}

TEST_F(SkeletonTest, MovingToAnotherKeyedRowWithdrawsButABlankRowKeeps) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    Grid* grid = picker->VSGridCD();
    enterOn(picker, 1);
    // Row 7 is blank, so 101 stays confirmed and can still be chosen. Row 2 has a key of its own,
    // so moving there withdraws 101 without confirming 102.
    grid->setRow(7);
    EXPECT_EQ(grid->Tag(), QStringLiteral("101"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    grid->setRow(2);
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_EQ(grid->BackColorSel(), kBrowsingSelection);
    EXPECT_EQ(grid->highLight(), HighLight::WithFocus);
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
}

TEST_F(SkeletonTest, ChoosingWithTheCursorOffTheConfirmedRowReportsTheConfirmedRow) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    enterOn(picker, 3);
    picker->VSGridCD()->setRow(12);  // blank row: the confirmation stays
    // The answer must come from the confirmed row 3, not from the cursor, which now stands on a
    // row without data.
    choose();
    closeDelay();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].args, (QVariantList{true, 103, QStringLiteral("ステーションワゴン")}));
}

TEST_F(SkeletonTest, ArrowsMoveTheFocusAndTheGridCursorStays) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    Grid* grid = picker->VSGridCD();
    grid->SetFocus();
    const int col = grid->Col();
    key(gv::ui::VkRight);
    // With nothing confirmed the choose button is off and cannot take the focus, so the expected
    // control depends on its state. The cast gives both branches one pointer type.
    EXPECT_EQ(picker->ActiveControl(), picker->xCmdBtn(10)->Enabled()
                                           ? static_cast<gv::ui::Control*>(picker->xCmdBtn(10))
                                           : picker->xCmdBtn(11));
    grid->SetFocus();
    key(gv::ui::VkLeft);
    EXPECT_NE(picker->ActiveControl(), grid);
    // Had the grid handled the arrow itself, its column would have changed.
    EXPECT_EQ(grid->Col(), col);
}

TEST_F(SkeletonTest, TypingNeverEditsAGrid) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    Grid* grid = picker->VSGridCD();
    grid->SetFocus();
    grid->setEditable(true);  // even a grid switched to editing refuses the edit
    // A letter, a digit and the space bar are keys that would normally start editing a cell.
    for (int vk : {int('A'), int('1'), int(gv::ui::VkSpace)}) {
        key(vk);
    }
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("セダン"));
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("101"));
}

TEST_F(SkeletonTest, FocusColoursFollowTheFocusAndTheKeyColumnsGreyOnFocus) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    Grid* grid = picker->VSGridCD();
    grid->SetFocus();
    EXPECT_EQ(grid->FocusColor(), kGridFocusColour);
    // Row 5 is blank, so the grey covers columns 0 and 1 over rows without data too, while column
    // 2 keeps no colour of its own.
    EXPECT_EQ(grid->cellBackColor(5, 0), kGridGrey);
    EXPECT_EQ(grid->cellBackColor(5, 1), kGridGrey);
    EXPECT_EQ(grid->cellBackColor(5, 2), 0u);
    picker->xCmdBtn(11)->SetFocus();
    EXPECT_EQ(grid->FocusColor(), kGridGrey);
}

TEST_F(SkeletonTest, EnterPressesOnlyTheFocusedButton) {
    FQV2CCMNVEHIBSHAPE* picker = openBShape();
    picker->xCmdBtn(11)->SetFocus();
    // Enter is tied to a button only while that button has the focus. The key therefore goes to
    // button 11, which is back, and the event reports no choice.
    EXPECT_EQ(picker->xCmdBtn(11)->ExtraKey1(), gv::ui::VkReturn);
    EXPECT_EQ(picker->xCmdBtn(10)->ExtraKey1(), 0);
    key(gv::ui::VkReturn);
    closeDelay();
    ASSERT_EQ(events.size(), 1);
    EXPECT_FALSE(lastChoice());
}

// Every picker's visible buttons lie whole inside its client area, and the focused one is drawn
// with a focus mark.
TEST_F(SkeletonTest, TheCommandButtonsLieWholeInsideTheClientArea) {
    // The openers return different picker classes, so each lambda states the common base as its
    // return type.
    const std::function<PickerForm*()> openers[] = {
        [&]() -> PickerForm* { return openBShape(); },
        [&]() -> PickerForm* {
            EXPECT_TRUE(entry->ShowMaker());
            return shown<FQV2CCMNVEHIMAKER>();
        },
        [&]() -> PickerForm* {
            EXPECT_TRUE(entry->ShowSikyoku());
            return shown<FQV2CCMNVEHIRIKU>();
        },
    };
    for (const auto& open : openers) {
        PickerForm* picker = open();
        ASSERT_NE(picker, nullptr);
        // The button's geometry is relative to its parent and in pixels, like this rectangle,
        // whereas Height() below is in twips.
        const QRect client = picker->window()->rect();
        for (int i : {10, 11}) {
            gv::ui::CmdBtn* button = picker->xCmdBtn(i);
            EXPECT_TRUE(client.contains(button->widget()->geometry()))
                << picker->name().toStdString() << " " << i;
            EXPECT_GE(button->Height(), 450) << picker->name().toStdString();
        }
        picker->xCmdBtn(11)->SetFocus();
        // Qt styles may draw the focus mark only when the window has this attribute, so having the
        // focus alone would not show it.
        EXPECT_TRUE(picker->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            << picker->name().toStdString();
        // Closes each picker before the next one opens, so that shown() finds the right active
        // form.
        back();
        closeDelay();
    }
}

TEST_F(SkeletonTest, ClosingOnePickerLeavesTheOtherItsEnvironmentObject) {
    QPointer<FQV2CCMNVEHIBSHAPE> kept = openBShape();
    QPointer<FQV2CCMNVEHIBSHAPE> closed = openBShape();
    // Closing the later picker must release only what belongs to it. The one kept open still needs
    // its own object to send the Tab that follows a confirmation.
    closed->closeByPerson();
    kept->activate();
    // Confirming after the other picker has gone exercises both halves: the tag becomes 102, and
    // the focus leaves the grid.
    enterOn(kept, 2);
    EXPECT_NE(kept->ActiveControl(), kept->VSGridCD()) << "Tab still reaches the grid's form";
    EXPECT_EQ(kept->VSGridCD()->Tag(), QStringLiteral("102"));
}

}  // namespace
}  // namespace garavio::vehicle::testing
