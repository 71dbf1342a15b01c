/*
 * Exercises the path of a key through a form: a stroke is queued or pressed through the test
 * environment and goes to the active form. With KeyPreview the form's handlers hear it before the
 * active control's do, and a handler that zeroes the code stops it there. What is left takes its
 * normal effect, such as moving the focus, selecting a list item or entering text. The handlers
 * write to one shared log, so the tests check the order of events as well as the final state.
 */
#include <gtest/gtest.h>
#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

class KeysTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"FTest"};
    // Members are initialised in declaration order, so the form exists before controls are added
    // to it. The order of adding is also the tab order: first, second, third.
    Combo* first = form.add<Combo>("xCJCD", 0);
    Num* second = form.add<Num>("xNum", 0);
    Combo* third = form.add<Combo>("xCJCD", 1);
    QStringList log;

    void SetUp() override {
        for (Control* c : form.controls()) {
            // The two combos share a name, so the index tells them apart in the log: "xCJCD0" and
            // "xCJCD1". The handlers capture the id by value because it ends with each pass of the
            // loop.
            const QString id = c->name() + QString::number(c->index());
            c->on(Ev::GotFocus, [this, id](Event&) { log << "Got " + id; });
            c->on(Ev::LostFocus, [this, id](Event&) { log << "Lost " + id; });
        }
        form.show();
        // Showing the form already gives the first control the focus; clearing here leaves each
        // test only the entries it causes itself.
        log.clear();
    }
};

TEST_F(KeysTest, TheFirstControlInTabOrderHasTheFocusOnceShown) {
    EXPECT_EQ(form.ActiveControl(), first);
    EXPECT_EQ(Form::active(), &form);
}

TEST_F(KeysTest, SimulatedKeysArriveAtTheNextDoEventsNotBefore) {
    env.simulateKeys({VkTab});
    EXPECT_EQ(form.ActiveControl(), first);
    env.doEvents();
    EXPECT_EQ(form.ActiveControl(), second);
    EXPECT_EQ(log, (QStringList{"Lost xCJCD0", "Got xNum0"}));

    // Shift counts as a modifier of the next key, not as a stroke of its own: three codes are
    // passed in this test but two strokes are recorded.
    env.simulateKeys({VkShift, VkTab});
    env.doEvents();
    EXPECT_EQ(form.ActiveControl(), first);
    EXPECT_EQ(env.sentKeys(), (QList<KeyStroke>{{VkTab, 0}, {VkTab, ShiftKey}}));
}

TEST_F(KeysTest, TabSkipsControlsThatCannotTakeTheFocusAndWrapsAround) {
    second->setTabStop(false);
    env.press(VkTab);
    EXPECT_EQ(form.ActiveControl(), third);
    // With the third control disabled and the second no tab stop, Shift+Tab from the first finds
    // no other candidate and comes round to where it began.
    third->setEnabled(false);
    first->SetFocus();
    env.press(VkTab, ShiftKey);
    EXPECT_EQ(form.ActiveControl(), first);  // nothing else can take it: stays
    third->setEnabled(true);
    env.press(VkTab, ShiftKey);
    EXPECT_EQ(form.ActiveControl(), third);
}

TEST_F(KeysTest, ARuntimeTabIndexReordersTheTabOrder) {
    // Taking index 0 pushes the others up by one: first goes from 0 to 1, second from 1 to 2.
    third->setTabIndex(0);
    EXPECT_EQ(third->TabIndex(), 0);
    EXPECT_EQ(first->TabIndex(), 1);
    EXPECT_EQ(second->TabIndex(), 2);
    third->SetFocus();
    env.press(VkTab);
    EXPECT_EQ(form.ActiveControl(), first);
}

TEST_F(KeysTest, AKeyQueuedByAHandlerArrivesAfterTheKeyBeingHandled) {
    first->AddItem("a", 1);
    first->AddItem("b", 2);
    first->on(Ev::KeyDown, [this](Event& e) {
        log << "KeyDown " + QString::number(e.keyCode);
        if (e.keyCode == VkReturn) {
            e.keyCode = 0;
            // The Tab waits until this handler has returned, so "after send" is logged before the
            // focus moves. It is still delivered within the same press of Return. The Tab adds no
            // "KeyDown 9" to the log, as the control's KeyDown is not raised for it.
            env.sendKey(VkTab);
            log << "after send";
        }
    });
    env.press(VkReturn);
    EXPECT_EQ(log, (QStringList{"KeyDown 13", "after send", "Lost xCJCD0", "Got xNum0"}));
}

TEST_F(KeysTest, KeyCodeZeroSwallowsTheKeyAndKeyAsciiZeroDiscardsTheCharacter) {
    first->AddItem("a", 1);
    first->AddItem("b", 2);
    // Captured by reference, so changing it later alters what the handler already subscribed does.
    bool swallowDown = true;
    first->on(Ev::KeyDown, [&](Event& e) {
        if (e.keyCode == VkDown && swallowDown) {
            e.keyCode = 0;
        }
    });
    first->on(Ev::KeyPress, [](Event& e) {
        const bool digit = e.keyAscii >= '0' && e.keyAscii <= '9';
        if (!digit && e.keyAscii != VkBack && e.keyAscii != VkReturn) {
            e.keyAscii = 0;
        }
    });
    env.press(VkDown);
    EXPECT_EQ(first->ListIndex(), -1);
    // The text goes "1", "1" (the A is discarded), "12", "1" after the backspace, then "15".
    for (int vk : {int('1'), int('A'), int('2'), int(VkBack), int('5')}) {
        env.press(vk);
    }
    EXPECT_EQ(first->Text(), "15");
    swallowDown = false;
    env.press(VkDown);  // arrows the handler leaves alone select items
    EXPECT_EQ(first->ListIndex(), 0);
    EXPECT_EQ(first->Text(), "a");
}

TEST_F(KeysTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    form.setKeyPreview(true);
    form.on(Ev::KeyDown, [this](Event& e) {
        log << "Form " + QString::number(e.keyCode) + "/" + QString::number(e.shift);
        if (e.keyCode == 'S' && e.shift == CtrlKey) {
            e.keyCode = 0;
        }
    });
    first->on(Ev::KeyDown, [this](Event& e) { log << "Control " + QString::number(e.keyCode); });
    // The form zeroes Ctrl+S (83 with shift state 2), so the control logs nothing for it; the Down
    // key passes through and both log 40.
    env.press('S', CtrlKey);
    env.press(VkDown);
    EXPECT_EQ(log, (QStringList{"Form 83/2", "Form 40/0", "Control 40"}));
}

// A long run disables its form (or the control that has the focus) and must still hear the
// abort key through KeyPreview; nothing else on the form answers while it is disabled.
TEST_F(KeysTest, KeyPreviewHearsKeysWhileTheFormOrItsActiveControlIsDisabled) {
    auto* button = form.add<CmdBtn>("xCmdBtn", 11);
    // Ties F12 to the button: the key clicks it without it having the focus, and the click falls
    // between the form's KeyDown and KeyUp.
    button->setVKeyName("VK_F12");
    button->on(Ev::Click, [this](Event&) { log << "F12"; });
    form.on(Ev::KeyDown, [this](Event& e) { log << "Form " + QString::number(e.keyCode); });
    form.on(Ev::KeyUp, [this](Event& e) { log << "Form up " + QString::number(e.keyCode); });
    first->on(Ev::KeyDown, [this](Event& e) { log << "Control " + QString::number(e.keyCode); });
    struct Case {
        const char* what;
        bool preview;
        bool formEnabled;
        QStringList heard;
    };
    const Case cases[] = {
        {"disabled form, preview", true, false, {"Form 83", "Form up 83", "Form 123", "Form up 123"}},
        {"disabled form, no preview", false, false, {}},
        {"disabled active control, preview",
         true,
         true,
         {"Form 83", "Form up 83", "Form 123", "F12", "Form up 123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.setKeyPreview(c.preview);
        form.setEnabled(c.formEnabled);
        // The opposite of the form's state, so each case disables exactly one of the two.
        first->setEnabled(!c.formEnabled);
        log.clear();
        env.press('S', CtrlKey);
        env.press(VkF12);
        // Keeps only the key and click entries; focus changes logged by the fixture's handlers do
        // not count here.
        EXPECT_EQ(log.filter(QRegularExpression("^(Form|Control|F12)")).join(", ").toStdString(),
                  c.heard.join(", ").toStdString());
    }

    // Tab does not move the focus of a disabled form.
    form.setEnabled(false);
    // Enabled again so that only the disabled form can be what holds the focus in place.
    first->setEnabled(true);
    env.press(VkTab);
    EXPECT_EQ(form.ActiveControl(), first);

    // On screen too: the key the window system sends to the disabled window reaches the form.
    form.setKeyPreview(true);
    form.setEnabled(false);
    log.clear();
    // Only a press is sent, so no "Form up 83" follows. The text is the control character that
    // Ctrl+S produces.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
    QApplication::sendEvent(first->widget(), &key);
    EXPECT_EQ(log, QStringList{"Form 83"});

    // A character key is heard as KeyDown only: with nothing on the disabled form to take a
    // character, KeyPress is not raised.
    form.on(Ev::KeyPress, [this](Event& e) { log << "Form press " + QString::number(e.keyAscii); });
    log.clear();
    env.press('S');
    EXPECT_EQ(log, (QStringList{"Form 83", "Form up 83"}));
    form.setEnabled(true);
    log.clear();
    env.press('S');
    // KeyDown carries the key's code, 83, but KeyPress the character: 115 is a lower-case s, as
    // Shift is not held.
    EXPECT_EQ(log.filter("press"), QStringList{"Form press 115"});
}

TEST_F(KeysTest, KeysGoToTheActiveFormOnly) {
    Form other("FOther");
    auto* otherCombo = other.add<Combo>("xC", 0);
    otherCombo->AddItem("x", 1);
    other.show();
    EXPECT_EQ(Form::active(), &other);
    env.press(VkDown);
    EXPECT_EQ(otherCombo->ListIndex(), 0);
    other.unload();
    EXPECT_EQ(Form::active(), nullptr);  // not owned: nothing hands the activation back
}

// A combo entered with Tab or Shift+Tab, or whose text Ctrl+A selected, takes what is typed
// in place of the name it shows; without a selection the typed text is inserted at the caret.
TEST_F(KeysTest, TypingIntoACombosSelectedTextReplacesIt) {
    struct Case {
        const char* how;
        std::function<void()> select;
        QString expected;
    };
    const Case cases[] = {
        {"Tab", [&] { env.press(VkTab); }, "7"},
        {"Shift+Tab",
         [&] {
             first->SetFocus();
             // Going backwards from the first control wraps round to the last one, the third.
             env.press(VkTab, ShiftKey);
         },
         "7"},
        {"Ctrl+A",
         [&] {
             third->SetFocus();
             // Leaves the caret at the end with nothing selected, so the selection that follows is
             // the work of Ctrl+A alone.
             env.press(VkEnd);
             env.press('A', CtrlKey);
         },
         "7"},
        {"caret at the end",
         [&] {
             third->SetFocus();
             env.press(VkEnd);
         },
         "関東7"},
    };
    for (const Case& c : cases) {
        // The pass before left its typed text in the combo; each case starts again from the one
        // item, selected and shown.
        third->Clear();
        third->AddItem("関東", 3);
        third->setListIndex(0);
        // Starts from the control just before the third, so a single Tab enters the combo.
        second->SetFocus();
        c.select();
        // Stops the test if the focus is elsewhere, as the 7 would then be typed into another
        // control.
        ASSERT_EQ(form.ActiveControl(), third) << c.how;
        env.type("7");
        EXPECT_EQ(third->Text(), c.expected) << c.how;
    }
}

}  // namespace
}  // namespace gv::ui
