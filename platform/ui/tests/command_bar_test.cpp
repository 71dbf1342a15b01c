#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"

namespace gv::ui {
namespace {

// A form with a field and a bar of twelve buttons in Frame1, as the editors carry it.
class BarForm : public Form {
  public:
    BarForm() : Form(QStringLiteral("FBAR")) {
        static constexpr ControlDesign kControls[] = {
            {kind<Field>, u"xField", 0, {60, 60, 2000, 360}},
            {kind<Frame>, u"Frame1", -1, {45, 900, 15000, 700}},
            {kind<Timer>, u"Timer_Unload"},
        };
        applyDesign({.width = 15300, .height = 2000, .caption = u"BAR", .controls = kControls});
        for (int i = 0; i < 12; ++i) {
            auto* b = add<CmdBtn>(QStringLiteral("xCmdBtn"), i, Frame1());
            b->move({60 + i * 1215, 60, 1215, 555});
            b->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        }
    }
    Item<Frame> Frame1{this, u"Frame1"};
    Array<CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    Item<Timer> Timer_Unload{this, u"Timer_Unload"};
    Array<Field> xField{this, u"xField"};
};

class GuardedBarTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    BarForm form;
    QStringList ran;
    std::function<void(int)> during = [](int) {};

    std::unique_ptr<CommandBar> makeBar(std::unique_ptr<CommandGuard> guard) {
        auto bar = std::make_unique<CommandBar>(
            form.xCmdBtn.all(), std::move(guard), [this](int command, int shift) {
                ran << QStringLiteral("%1/%2@%3").arg(command).arg(shift).arg(env.nowMs());
                during(command);
            });
        form.show();
        return bar;
    }
};

TEST_F(GuardedBarTest, AFrameGuardedBarPausesHalfASecondAndRefusesPressesWhileACommandRuns) {
    auto bar = makeBar(std::make_unique<FrameGuard>(*form.Frame1()));
    bar->setPauseMs(500);
    bool frameEnabledDuring = true;
    during = [&](int command) {
        frameEnabledDuring = form.Frame1()->Enabled();
        if (command == 3) {
            env.press(VkF1 + 4);  // F5 while F3 runs: the disabled bar drops it
            bar->press(6);        // other code's call takes the same path
        }
    };
    const qint64 start = env.nowMs();
    env.press(VkF1 + 2);
    EXPECT_EQ(ran, QStringList{QStringLiteral("3/0@%1").arg(start + 500)});
    EXPECT_FALSE(frameEnabledDuring);
    EXPECT_TRUE(form.Frame1()->Enabled());
    EXPECT_EQ(form.ActiveControl(), form.xCmdBtn(2));
}

// The person closes the form during the pause: its command does not run, and the form, closed
// while its press was still running, is deleted only once that press has returned.
TEST(BarPause, AFormClosedDuringThePauseRunsNoCommandAndGoesAfterThePress) {
    test::TestEnv env;
    QPointer<BarForm> form = new BarForm();
    form->setDeleteOnUnload(true);
    QStringList ran;
    CommandBar bar(form->xCmdBtn.all(), std::make_unique<FrameGuard>(*form->Frame1()),
                   [&](int command, int) { ran << QString::number(command); });
    bar.setPauseMs(500);
    form->show();
    bool aliveAfterClose = false;
    env.whenEventsRun([&] {
        form->closeByPerson();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveAfterClose = form != nullptr;
    });
    env.click(form->xCmdBtn(2));
    EXPECT_TRUE(ran.isEmpty()) << ran.join(u' ').toStdString();
    EXPECT_TRUE(aliveAfterClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form, nullptr);
}

TEST_F(GuardedBarTest, ACommandThatKeepsTheBarBusyLeavesItDisabled) {
    auto bar = makeBar(std::make_unique<FrameGuard>(*form.Frame1()));
    during = [&](int command) {
        if (command == 12) {
            bar->keepBusy();
        }
    };
    env.press(VkF1 + 11);
    EXPECT_FALSE(form.Frame1()->Enabled());
    env.press(VkF1);
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(GuardedBarTest, AFlagGuardHoldsOffEveryBarSharingTheFlagExceptTheCommandsThatAlwaysGetThrough) {
    bool busy = false;
    auto bar = makeBar(std::make_unique<FlagGuard>(busy));
    bar->setAlwaysThrough({12});
    busy = true;  // another form's command is running
    env.press(VkF1 + 10);
    EXPECT_TRUE(ran.isEmpty());
    env.press(VkF1 + 11);
    EXPECT_EQ(ran, QStringList{QStringLiteral("12/0@0")});
    EXPECT_FALSE(busy);
    bool busyDuring = false;
    during = [&](int) { busyDuring = busy; };
    form.xCmdBtn(10)->clickByPerson(1, ShiftKey);
    EXPECT_TRUE(busyDuring);
    EXPECT_FALSE(busy);
    EXPECT_EQ(gv::test::lastOf(ran), QStringLiteral("11/1@0"));
}

TEST_F(GuardedBarTest, WaitingWhileBusyEndsWhenTheGuardClearsOrTheTimeIsUp) {
    bool busy = false;
    auto bar = makeBar(std::make_unique<FlagGuard>(busy));
    bar->setAlwaysThrough({12});
    during = [&](int command) {
        if (command == 1) {
            bar->waitWhileBusy(1000);
        }
    };
    env.press(VkF1);
    EXPECT_EQ(env.nowMs(), 1000);
    env.whenEventsRun([&] { form.xCmdBtn(11)->clickByPerson(); });  // back, while command 1 waits
    env.press(VkF1);
    EXPECT_EQ(env.nowMs(), 1000);
    EXPECT_EQ(ran, (QStringList{"1/0@0", "12/0@1000", "1/0@1000"}));
}

TEST_F(GuardedBarTest, EnterPressesAButtonOnlyWhileItHasTheFocusAndARightClickNothing) {
    auto bar = makeBar(std::make_unique<FrameGuard>(*form.Frame1()));
    form.xField(0)->SetFocus();
    env.press(VkReturn);
    EXPECT_TRUE(ran.isEmpty());
    form.xCmdBtn(4)->SetFocus();
    env.press(VkReturn);
    EXPECT_EQ(ran, QStringList{"5/0@0"});
    form.xCmdBtn(4)->clickByPerson(2);
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(GuardedBarTest, TheCloseTimerUnloadsTheFormAfterTheLastArming) {
    CloseTimer closer(form, *form.Timer_Unload());
    form.show();
    closer.arm(500);
    env.advance(400);
    closer.arm(500);  // a second press before the tick starts the delay anew
    env.advance(400);
    EXPECT_TRUE(form.isLoaded());
    env.advance(100);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.Timer_Unload()->Enabled());
    EXPECT_EQ(form.Timer_Unload()->Interval(), 0);
}

// Input still pending when the timer fires (a key the person typed meanwhile) reaches the form
// before it goes.
TEST_F(GuardedBarTest, TheCloseTimerLetsPendingInputRunBeforeTheFormUnloads) {
    CloseTimer closer(form, *form.Timer_Unload());
    form.show();
    closer.arm(500);
    env.advance(499);
    bool loadedWhenRun = false;
    env.whenEventsRun([&] { loadedWhenRun = form.isLoaded(); });
    env.advance(1);
    EXPECT_TRUE(loadedWhenRun);
    EXPECT_FALSE(form.isLoaded());
}

// The close button chains a close when Shift is held as it is clicked: the keys held when the
// mouse was pressed reach Click and the command, though the button reports the click as the
// mouse is let go.
TEST_F(GuardedBarTest, AMouseClickOnAButtonHandsTheKeysHeldAtThePressToClickAndTheCommand) {
    auto bar = makeBar(std::make_unique<FrameGuard>(*form.Frame1()));
    QStringList clicks;
    form.xCmdBtn(11)->on(Ev::Click, [&](Event& e) { clicks << QString::number(e.shift); });
    auto* button = static_cast<QPushButton*>(form.xCmdBtn(11)->widget());
    const QPointF centre(button->width() / 2.0, button->height() / 2.0);
    auto mouseClick = [&](Qt::KeyboardModifiers held) {
        QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, held);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);  // Shift already let go
        QApplication::sendEvent(button, &release);
    };
    mouseClick(Qt::ShiftModifier);
    mouseClick(Qt::NoModifier);
    mouseClick(Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(clicks, (QStringList{"1", "0", "6"}));
    EXPECT_EQ(ran, (QStringList{"12/1@0", "12/0@0", "12/6@0"}));
}

TEST_F(GuardedBarTest, ButtonsShowTheirShiftCaptionWhileThePersonHoldsShift) {
    form.xCmdBtn(11)->setCaption(QStringLiteral("戻る"));
    form.xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    form.xCmdBtn(10)->setCaption(QStringLiteral("選択"));
    form.show();
    auto* button = static_cast<QPushButton*>(form.xCmdBtn(11)->widget());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(form.xField(0)->widget(), &down);
    EXPECT_EQ(button->text(), QStringLiteral("終了"));
    EXPECT_EQ(static_cast<QPushButton*>(form.xCmdBtn(10)->widget())->text(), QStringLiteral("選択"));
    EXPECT_EQ(form.xCmdBtn(11)->Caption(), QStringLiteral("戻る"));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(form.xField(0)->widget(), &up);
    EXPECT_EQ(button->text(), QStringLiteral("戻る"));
}

// A form sets its mode into the caption; another form reads it back as the standard caption,
// and the other way round.
TEST_F(GuardedBarTest, TheStandardCaptionIsTheCaptionItself) {
    form.show();
    form.xCmdBtn(0)->setCaption(QStringLiteral("編集中"));
    EXPECT_EQ(form.xCmdBtn(0)->CaptionStd(), QStringLiteral("編集中"));
    form.xCmdBtn(0)->setCaptionStd(QStringLiteral("印刷"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("印刷"));
    EXPECT_EQ(static_cast<QPushButton*>(form.xCmdBtn(0)->widget())->text(), QStringLiteral("印刷"));
}

}  // namespace
}  // namespace gv::ui
