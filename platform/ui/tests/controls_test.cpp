/*
 * Checks buttons, options, check boxes, text fields and labels as a person and as code use them.
 * Each fixture builds a small Form, attaches handlers that log or count events, and shows the form
 * before the test body runs. The tests then send keys and clicks through TestEnv or call setters,
 * and compare the log, the values and the control that has the focus.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// A function-key bar as the suite's forms carry it: twelve buttons in a frame, F1 to F12.
class CommandBarTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    // Has the focus once the form is shown, without a SetFocus call; the tests rely on this
    // starting point.
    Field* field = form.add<Field>("xField", 0);
    Frame* bar = form.add<Frame>("Frame1");
    QList<CmdBtn*> buttons;
    QStringList clicks;

    void SetUp() override {
        for (int i = 0; i < 12; ++i) {
            auto* b = form.add<CmdBtn>("xCmdBtn", i, bar);
            // The key number is one above the index: index 0 answers to F1 and index 11 to F12.
            // Clicks are logged by index.
            b->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
            b->on(Ev::Click, [this](Event& e) {
                clicks << QStringLiteral("%1/%2/%3").arg(e.index).arg(e.button).arg(e.shift);
            });
            buttons.append(b);
        }
        form.show();
    }
};

TEST_F(CommandBarTest, FunctionKeysPressTheirButtonWhereverTheFocusIs) {
    // F11 belongs to index 10. A key press reports button 1, just as a left click does.
    env.press(VkF1 + 10);
    env.press(VkF1 + 11, ShiftKey);
    EXPECT_EQ(clicks, (QStringList{"10/1/0", "11/1/1"}));
    EXPECT_EQ(form.ActiveControl(), field);
}

TEST_F(CommandBarTest, HiddenOrDisabledButtonsAndADisabledBarIgnoreTheirKeys) {
    buttons[0]->setVisible(false);
    buttons[1]->setEnabled(false);
    env.press(VkF1);
    env.press(VkF1 + 1);
    // The button for F12 is itself still enabled, so only its frame blocks the key. The same press
    // works below once the frame is enabled again.
    bar->setEnabled(false);
    env.press(VkF1 + 11);
    EXPECT_TRUE(clicks.isEmpty());
    bar->setEnabled(true);
    env.press(VkF1 + 11);
    EXPECT_EQ(clicks, QStringList{"11/1/0"});
}

TEST_F(CommandBarTest, ADisabledButtonShowsItsCaptionGreyButNotOneInADisabledFrame) {
    CmdBtn& button = *buttons[0];
    button.move({0, 0, 1500, 600});
    button.setCaption(QStringLiteral("■■■"));  // solid, so the middle is all text colour
    // The lowest byte holds red, so 0x0000FF is drawn as QColor(0xFF, 0x00, 0x00).
    button.setForeColor(0x0000FF);
    // Draws the button into an image and samples its centre, so the test sees the painted colour
    // and not just the stored one.
    const auto middle = [&] {
        QWidget* w = button.widget();
        QImage image(w->size(), QImage::Format_RGB32);
        w->render(&image);
        return QColor(image.pixel(w->width() / 2, w->height() / 2));
    };
    EXPECT_EQ(middle(), QColor(0xFF, 0x00, 0x00));
    button.setEnabled(false);
    const QColor disabled = middle();
    EXPECT_TRUE(disabled.red() == disabled.green() && disabled.green() == disabled.blue())
        << disabled.name().toStdString();
    EXPECT_NE(disabled, button.widget()->palette().color(QPalette::Button));  // still readable
    button.setEnabled(true);
    EXPECT_EQ(middle(), QColor(0xFF, 0x00, 0x00));
    // A disabled container leaves its enabled controls' colours as they are.
    bar->setEnabled(false);
    EXPECT_EQ(middle(), QColor(0xFF, 0x00, 0x00));
}

TEST_F(CommandBarTest, EnterPressesAFocusedButtonOnlyWithItsExtraKey) {
    buttons[10]->SetFocus();
    env.press(VkReturn);
    EXPECT_TRUE(clicks.isEmpty());
    // Until this is set, a focused button ignores Enter; afterwards Enter is logged like a left
    // click.
    buttons[10]->setExtraKey1(VkReturn);
    env.press(VkReturn);
    EXPECT_EQ(clicks, QStringList{"10/1/0"});
}

TEST_F(CommandBarTest, AMouseClickTakesTheFocusFirstThenRaisesMouseEventsAndClick) {
    QStringList order;
    field->on(Ev::LostFocus, [&](Event&) { order << "field LostFocus"; });
    buttons[11]->on(Ev::GotFocus, [&](Event&) { order << "GotFocus"; });
    buttons[11]->on(Ev::MouseDown, [&](Event& e) { order << QStringLiteral("MouseDown %1").arg(e.shift); });
    buttons[11]->on(Ev::MouseUp, [&](Event&) { order << "MouseUp"; });
    buttons[11]->on(Ev::Click, [&](Event&) { order << "Click"; });
    env.click(buttons[11], ShiftKey);
    EXPECT_EQ(order, (QStringList{"field LostFocus", "GotFocus", "MouseDown 1", "MouseUp", "Click"}));
}

TEST_F(CommandBarTest, TheRightButtonRaisesMouseEventsButNoClick) {
    int downs = 0;
    buttons[3]->on(Ev::MouseDown, [&](Event& e) { downs += e.button == 2; });
    env.rightClick(buttons[3]);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(CommandBarTest, APersonCannotClickOnADisabledForm) {
    env.enableWindow(&form, false);
    env.click(buttons[11]);
    env.press(VkF1 + 11);
    EXPECT_TRUE(clicks.isEmpty());
}

class OptionCheckTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Frame* group0 = form.add<Frame>("Frame", 0);
    Frame* group1 = form.add<Frame>("Frame", 1);
    // The three options share one name, but c sits in the other frame, so a group is told by its
    // container and not by name.
    Option* a = form.add<Option>("xOption1", 0, group0);
    Option* b = form.add<Option>("xOption1", 1, group0);
    Option* c = form.add<Option>("xOption1", 2, group1);
    Check* box = form.add<Check>("xCheck1", 0, group1);
    QStringList clicks;

    void SetUp() override {
        for (Control* ctl : form.controls()) {
            // The frames get a handler too. Name and index are joined without a separator, so
            // xOption10 means xOption1 with index 0. The pointer is captured by value because ctl
            // changes with each pass.
            ctl->on(Ev::Click,
                    [this, ctl](Event&) { clicks << ctl->name() + QString::number(ctl->index()); });
        }
        form.show();
    }
};

TEST_F(OptionCheckTest, AnOptionTurnedOnTurnsOffTheOthersOfItsContainerOnly) {
    a->setValue(true);
    c->setValue(true);
    // Turns off a, which shares group0, and leaves c on. Being turned off raises no Click, so the
    // log has three entries, not four.
    b->setValue(true);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(c->Value());
    EXPECT_EQ(clicks, (QStringList{"xOption10", "xOption12", "xOption11"}));
}

TEST_F(OptionCheckTest, OnlyTurningOnByCodeClicksButThePersonClicksEveryTime) {
    a->setValue(true);
    a->setValue(true);
    a->setValue(false);
    env.click(b);
    // The option is already on and its value does not change, yet a person's click still counts.
    // The three setValue calls gave only one Click.
    env.click(b);
    EXPECT_EQ(clicks, (QStringList{"xOption10", "xOption11", "xOption11"}));
}

TEST_F(OptionCheckTest, ACheckBoxClicksOnEveryChangeOfItsValue) {
    box->setValue(1);
    box->setValue(1);
    env.click(box);
    EXPECT_EQ(box->Value(), 0);
    // The mouse click left the focus on the box, so Space reaches it. The three Clicks come from 0
    // to 1, 1 to 0 and 0 to 1; the repeated setValue(1) adds none.
    env.press(VkSpace);
    EXPECT_EQ(box->Value(), 1);
    EXPECT_EQ(clicks, (QStringList{"xCheck10", "xCheck10", "xCheck10"}));
}

TEST_F(OptionCheckTest, ADisabledFrameDisablesWhatItHoldsUntilEnabledAgain) {
    group0->setEnabled(false);
    // Enabled is the option's own setting and stays true, while isEnabledInForm also takes in the
    // frame. Enabling the frame is therefore enough to make the option usable again.
    EXPECT_TRUE(a->Enabled());
    EXPECT_FALSE(a->isEnabledInForm());
    env.click(a);
    EXPECT_TRUE(clicks.isEmpty());
    group0->setEnabled(true);
    env.click(a);
    EXPECT_EQ(clicks, QStringList{"xOption10"});
    EXPECT_EQ(a->widget()->parentWidget(), group0->widget());
}

class FieldTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Field* field = form.add<Field>("xFSelct", 0);
    Field* next = form.add<Field>("xFAdrs", 0);
    int changes = 0;

    void SetUp() override {
        field->on(Ev::Change, [this](Event&) { ++changes; });
        form.show();
    }
};

// After abc the caret is at 3. Left moves it to 2, Back removes b, and X goes in at 1, which
// leaves aXc with the caret at 2. Four typed letters and one deletion make 5 changes; moving the
// caret makes none.
TEST_F(FieldTest, TypingEditsAtTheCaretAndRaisesChange) {
    env.type("abc");
    env.press(VkLeft);
    env.press(VkBack);
    env.type("X");
    EXPECT_EQ(field->Text(), "aXc");
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(changes, 5);
}

TEST_F(FieldTest, TextSetByCodeRaisesChangeOnlyWhenItDiffersAndSelectionIsKept) {
    field->setText("所有者名");
    field->setText("所有者名");
    EXPECT_EQ(changes, 1);
    field->setSelStart(1);
    field->setSelLength(2);
    env.type("x");
    EXPECT_EQ(field->Text(), "所x名");
}

TEST_F(FieldTest, MaxLengthBCountsShiftJisBytesAndLockedRefusesTyping) {
    field->setMaxLengthB(5);
    env.type("ｱｲ漢字");  // 1 + 1 + 2 = 4 bytes, the last character would make 6
    EXPECT_EQ(field->Text(), "ｱｲ漢");
    // Only 4 of the 5 bytes are in use, so the 1 would still fit: it is the lock that refuses it,
    // and Back as well.
    field->setLocked(true);
    env.type("1");
    env.press(VkBack);
    EXPECT_EQ(field->Text(), "ｱｲ漢");
}

TEST_F(FieldTest, EnterMovesOnUnlessSwallowed) {
    bool swallow = true;
    // Takes swallow by reference, so one handler serves both presses. Setting keyAscii to 0
    // cancels the key, and Enter then leaves the focus where it is.
    field->on(Ev::KeyPress, [&](Event& e) {
        if (swallow && e.keyAscii == VkReturn) {
            e.keyAscii = 0;
        }
    });
    env.press(VkReturn);
    EXPECT_EQ(form.ActiveControl(), field);
    swallow = false;
    env.press(VkReturn);
    EXPECT_EQ(form.ActiveControl(), next);
}

TEST(LabelTest, KeepsItsCaptionAndColoursAndTakesNoFocus) {
    test::TestEnv env;
    Form form("F");
    auto* label = form.add<Label>("xLInfo", 0);
    auto* plain = form.add<PlainLabel>("Label1");
    label->setCaption("中止。。。");
    label->setBorderColor(0x80FF80);
    EXPECT_EQ(label->Caption(), "中止。。。");
    EXPECT_EQ(label->BorderColor(), 0x80FF80u);
    EXPECT_EQ(label->kind(), "xLabel");
    EXPECT_EQ(plain->kind(), "Label");
    EXPECT_FALSE(label->takesFocus());
}

}  // namespace
}  // namespace gv::ui
