/*
 * Exercises the interface environment in two forms: test::TestEnv, which answers message boxes
 * from a queue, moves timers on a virtual clock and records IME modes and sent keys, and the
 * on-screen environment, where widgets really paint. Constructing a TestEnv makes it what
 * Env::get() returns, so messageBox and the timers reach it without being handed it. Answers have
 * to be queued before the code that opens the box runs, and timers tick while advance or
 * waitProcessing moves the clock. The OnScreenEnv tests build no TestEnv and so use the
 * environment that was there before.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/colour.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"

namespace gv::ui {
namespace {

TEST(TestEnvMessages, AnswersFromTheQueueAndKeepsWhatWasShown) {
    test::TestEnv env;
    // Answers are taken in the order they are queued: No goes to the first box, Ok to the second.
    env.answer(Answer::No);
    env.answer(Answer::Ok);

    const Answer first = messageBox({.text = "終了してよろしいですか？\r\nはい：終了",
                                     .title = "伝票作成",
                                     .buttons = MsgButtons::YesNo,
                                     .icon = MsgIcon::Question,
                                     .defaultButton = 2});
    const Answer second = messageBox({.text = "処理を中止します。", .icon = MsgIcon::Exclamation});

    EXPECT_EQ(first, Answer::No);
    EXPECT_EQ(second, Answer::Ok);
    ASSERT_EQ(env.messages().size(), 2);
    EXPECT_EQ(env.messages()[0].title, "伝票作成");
    EXPECT_EQ(env.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(env.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(env.messages()[0].defaultButton, 2);
    EXPECT_EQ(env.messages()[1].text, "処理を中止します。");
    // A box given no title is recorded with none; nothing is filled in for it.
    EXPECT_TRUE(env.messages()[1].title.isEmpty());
}

TEST(TestEnvMessages, ABoxWithoutAnAnswerFailsTheTestAndAnswersItsDefault) {
    test::TestEnv env;
    // Ok is not a button of a Yes/No box, so reading No below proves that the call's own result
    // was stored.
    Answer given = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(
        given = messageBox(
            {.text = "削除してよろしいですか？", .buttons = MsgButtons::YesNo, .defaultButton = 2}),
        "without a queued answer");
    // Without a queued answer the box returns its default button; button 2 of Yes/No is No.
    EXPECT_EQ(given, Answer::No);
}

TEST(TestEnvMessages, AnAnswerThatIsNoButtonOfTheBoxFails) {
    test::TestEnv env;
    env.answer(Answer::Yes);
    EXPECT_NONFATAL_FAILURE(messageBox({.text = "x", .buttons = MsgButtons::OkCancel}), "is not a button");
}

TEST(TestEnvMessages, AnAnswerLeftUnusedFailsWhenTheEnvironmentEnds) {
    // The environment lives in a block inside the macro, so its destructor runs while failures are
    // still being caught.
    EXPECT_NONFATAL_FAILURE(
        {
            test::TestEnv env;
            env.answer(Answer::Ok);
        },
        "never asked for");
}

TEST(TestEnvInstall, TheLastInstalledEnvironmentServesUntilItEnds) {
    Env& onScreen = Env::get();
    {
        test::TestEnv outer;
        EXPECT_EQ(&Env::get(), &outer);
        {
            test::TestEnv inner;
            EXPECT_EQ(&Env::get(), &inner);
        }
        // Environments nest like a stack: the end of the inner one puts the outer one back, not
        // the on-screen one.
        EXPECT_EQ(&Env::get(), &outer);
    }
    EXPECT_EQ(&Env::get(), &onScreen);
}

class VirtualClockTest : public ::testing::Test {
  protected:
    // As a fixture member it is installed before the test body starts and outlives the timers and
    // forms declared there.
    test::TestEnv env;
};

TEST_F(VirtualClockTest, ATimerTicksEveryIntervalOnlyWhenTimeIsAdvanced) {
    Timer timer;
    QList<qint64> ticks;
    timer.on(Ev::Timer, [&](Event&) { ticks.append(env.nowMs()); });
    // A new timer is already enabled, so setting an interval is enough to start it.
    timer.setInterval(500);

    EXPECT_TRUE(ticks.isEmpty());
    env.advance(499);
    EXPECT_TRUE(ticks.isEmpty());
    env.advance(1);
    // One advance from 500 to 1700 runs the ticks due on the way, and each handler reads its own
    // due time (1000, then 1500) from nowMs, not the end time.
    env.advance(1200);
    EXPECT_EQ(ticks, (QList<qint64>{500, 1000, 1500}));
    EXPECT_EQ(env.nowMs(), 1700);
}

TEST_F(VirtualClockTest, SettingTheIntervalAgainRestartsTheCountAndDisablingStopsIt) {
    Timer timer;
    timer.setEnabled(false);
    int ticks = 0;
    timer.on(Ev::Timer, [&](Event&) { ++ticks; });

    timer.setInterval(1000);
    timer.setEnabled(true);
    env.advance(600);
    timer.setInterval(1000);  // re-armed: 1000 ms from now
    // 1200 ms since the start but 600 since the re-arming; a count that had not restarted would
    // have ticked at 1000.
    env.advance(600);
    EXPECT_EQ(ticks, 0);
    env.advance(400);
    EXPECT_EQ(ticks, 1);

    timer.setEnabled(false);
    env.advance(5000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualClockTest, TimersDueTogetherFireInTheOrderTheyWereStarted) {
    Timer a;
    Timer b;
    QStringList order;
    a.on(Ev::Timer, [&](Event&) { order << "a"; });
    b.on(Ev::Timer, [&](Event&) { order << "b"; });
    // Started before a although declared after it, so that start order and declaration order
    // differ.
    b.setInterval(300);
    a.setInterval(100);
    env.advance(300);
    // Timer a ticks alone at 100 and 200; at 300 both are due and b goes first because it was
    // started first.
    EXPECT_EQ(order, (QStringList{"a", "a", "b", "a"}));
}

TEST_F(VirtualClockTest, AOneShotTimerThatDisablesItselfInItsTickFiresOnce) {
    Timer timer;
    int ticks = 0;
    timer.on(Ev::Timer, [&](Event&) {
        ++ticks;
        // Both changes happen inside the tick itself; if the timer were re-armed after its
        // handler, these 10000 ms would give ten ticks.
        timer.setEnabled(false);
        timer.setInterval(0);
    });
    timer.setInterval(1000);
    env.advance(10000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualClockTest, AWaitRunsTimersAndEndsEarlyWhenAskedTo) {
    Timer timer;
    bool busy = true;
    timer.on(Ev::Timer, [&](Event&) { busy = false; });
    timer.setInterval(300);

    // The tick at 300 clears busy, and the wait gives up its remaining 700 ms.
    env.waitProcessing(1000, [&] { return !busy; });
    EXPECT_EQ(env.nowMs(), 300);

    timer.setEnabled(false);
    env.waitProcessing(1000);
    // With no condition the wait runs its full length: 300 + 1000.
    EXPECT_EQ(env.nowMs(), 1300);
}

TEST_F(VirtualClockTest, AFormsTimerRunsOnlyWhileTheFormIsLoaded) {
    Form form("F");
    auto* timer = form.add<Timer>("Timer1");
    int ticks = 0;
    timer->on(Ev::Timer, [&](Event&) { ++ticks; });
    timer->setInterval(100);
    env.advance(500);
    EXPECT_EQ(ticks, 0);

    form.show();
    // The interval counts from the showing of the form: ticks at 100 and 200 ms after it, none for
    // the 500 ms before.
    env.advance(250);
    EXPECT_EQ(ticks, 2);

    form.unload();
    env.advance(500);
    EXPECT_EQ(ticks, 2);
}

TEST(TestEnvIme, RecordsModesZeroToEightPerControlAndIgnoresOthers) {
    test::TestEnv env;
    Combo a;
    Combo b;
    // -1 stands for a control that has had no mode set.
    EXPECT_EQ(env.imeMode(&a), -1);
    env.setImeMode(&a, 6);
    env.setImeMode(&b, 0);
    // 9 and -1 lie outside 0 to 8, so each control keeps the mode it had.
    env.setImeMode(&a, 9);
    env.setImeMode(&b, -1);
    EXPECT_EQ(env.imeMode(&a), 6);
    EXPECT_EQ(env.imeMode(&b), 0);
    env.setImeMode(&a, 8);
    EXPECT_EQ(env.imeMode(&a), 8);
}

TEST(TestEnvKeys, TheRecordOfSentKeysKeepsOnlyTheLatest) {
    test::TestEnv env;
    for (int i = 0; i < 3 * Env::kSentKeysKept; ++i) {
        env.sendKey(i % 200);
        env.doEvents();
    }
    ASSERT_EQ(env.sentKeys().size(), Env::kSentKeysKept);
    // The last key sent has i = 3 * kSentKeysKept - 1, so finding it at the back shows that the
    // oldest entries are the ones dropped.
    EXPECT_EQ(env.sentKeys().back().vk, (3 * Env::kSentKeysKept - 1) % 200);
}

TEST(TestEnvWindows, ScreenSizeIsInTwips) {
    test::TestEnv env;
    // At 15 twips to the pixel this is 1920 x 1080, and the size set below is 1024 x 768.
    EXPECT_EQ(env.screen(), (Rect{0, 0, 28800, 16200}));
    env.setScreen({0, 0, 15360, 11520});
    EXPECT_EQ(Env::get().screen().width, 15360);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False lets the event go on to the widget, so counting does not suppress the painting.
        return false;
    }
};

TEST(OnScreenEnv, EveryDoEventsPaintsWhatChangedAndDisablingTheOwnerPaintsNothing) {
    // The dialogs disable their owner, let pending messages run, and enable it again as they
    // close: the owner keeps its look, so neither paints it again, while what its code changed
    // meanwhile is painted by each pass, however soon after the last one it comes.
    Form owner(QStringLiteral("Owner"));
    owner.show();
    Env& env = Env::get();
    // Gets the paints caused by showing the form out of the way before the counter is installed.
    env.doEvents();
    PaintCounter counter;
    owner.window()->installEventFilter(&counter);
    for (int round = 0; round < 3; ++round) {
        env.enableWindow(&owner, false);
        env.doEvents();
        env.enableWindow(&owner, true);
        env.doEvents();
        EXPECT_EQ(counter.paints, 0) << "round " << round;
        // The colour alternates between rounds, so each call is a real change that leaves
        // something to paint.
        owner.setBackColor(round % 2 == 0 ? rgb(255, 255, 192) : rgb(192, 255, 255));
        env.doEvents();
        EXPECT_GT(counter.paints, 0) << "round " << round;
        counter.paints = 0;
    }
    owner.unload();
}

TEST(OnScreenEnv, OneDoEventsPaintsANoticeShownBeforeLongWork) {
    // A screen shows a notice and lets pending messages run once before work that holds it
    // (a long query): the notice is painted by then, without waiting any time.
    Form screen(QStringLiteral("Screen"));
    screen.move({0, 0, 6000, 3000});
    Label& notice = *screen.add<Label>("Notice", -1);
    notice.move({300, 300, 3000, 400});
    notice.setCaption(QStringLiteral("Searching"));
    // Hidden before the form is shown, so that the notice has its first paint inside the counted
    // loop.
    notice.setVisible(false);
    screen.show();
    Env& env = Env::get();
    env.doEvents();
    for (int round = 0; round < 3; ++round) {
        PaintCounter counter;
        notice.widget()->installEventFilter(&counter);
        notice.setVisible(true);
        env.doEvents();
        EXPECT_GT(counter.paints, 0) << "round " << round;
        // The counter lives for one round, so it is taken off before the notice is hidden and the
        // next round installs its own.
        notice.widget()->removeEventFilter(&counter);
        notice.setVisible(false);
        env.doEvents();
    }
    screen.unload();
}

}  // namespace
}  // namespace gv::ui
