#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>
#include <tuple>

#include "platform/ui/colour.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/value.h"

namespace gv::ui {
namespace {

class EditFieldTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Field* before = form.add<Field>("xFBefore");
    Num* num = form.add<Num>("xNum", 0);
    Field* field = form.add<Field>("xField", 0);
    Field* after = form.add<Field>("xFAfter");
    int changes = 0;

    void SetUp() override {
        num->on(Ev::Change, [this](Event&) { ++changes; });
        field->on(Ev::Change, [this](Event&) { ++changes; });
        form.show();
    }
};

// A name wider than its box, set while the focus is elsewhere, shows from its first character;
// entered, the caret goes where the field puts it.
TEST_F(EditFieldTest, ATextWiderThanItsBoxShowsFromItsStartAwayFromTheFocus) {
    field->move({0, 0, 900, 300});
    before->SetFocus();
    auto* line = field->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    for (const QString& text :
         {u"カローラクロス ハイブリッド Z"_qs, u"ワゴンＲ スティングレー ハイブリッド T"_qs}) {
        field->setText(text);
        EXPECT_EQ(line->text(), text);
        EXPECT_EQ(line->cursorPosition(), 0) << text.toStdString();
    }
}

// Entering a number selects the whole of it; a number wider than its box shows its first digits.
TEST_F(EditFieldTest, ANumberWiderThanItsBoxShowsFromItsStartWhenEntered) {
    num->move({0, 400, 500, 300});
    num->setMaxValue(1e15);
    num->setValue(123456789012345.0);
    num->SetFocus();
    auto* line = num->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->selectedText(), line->text());
    EXPECT_EQ(line->cursorPosition(), 0);
    env.type("7");
    EXPECT_EQ(num->Value().toDouble(), 7.0) << "typing still replaces the whole number";
}

TEST_F(EditFieldTest, NumTakesOnlyTheCharactersOfANumberAndRaisesChangeOncePerEdit) {
    num->SetFocus();
    env.type("12a3");
    EXPECT_EQ(num->Value().toDouble(), 123.0);
    EXPECT_EQ(changes, 3);  // 1, 12, 123; the refused letter changes nothing
    num->setValue(5);
    EXPECT_EQ(changes, 4);
    num->setValue(5.0);  // the same value
    EXPECT_EQ(changes, 4);
    env.press(VkBack);  // "5" -> ""
    EXPECT_EQ(num->Value().toDouble(), 0.0);
    EXPECT_EQ(changes, 5);
    env.type("0");  // still 0: no Change
    EXPECT_EQ(changes, 5);
}

TEST_F(EditFieldTest, NumRefusesAKeystrokeBeyondItsLimitsAndDecimals) {
    struct Case {
        const char* name;
        double maxValue;
        double minValue;
        int decimals;
        QString typed;
        double value;
    };
    const Case cases[] = {
        {"MaxValue refuses the third digit", 99, 0, 0, "123", 12},
        {"MaxValue 0 lets only 0 in", 0, 0, 0, "70", 0},
        {"no minus sign without a negative MinValue", 999, 0, 0, "-5", 5},
        {"a minus sign first with a negative MinValue", 999, -999, 0, "-5-", -5},
        {"no point without decimals", 999, 0, 0, "1.5", 15},
        {"decimals up to DecimalPlaces", 999, 0, 2, "1.256", 1.25},
        {"MinValue refuses a value below it", 999, -10, 0, "-15", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        num->setValue(0);
        num->setMaxValue(c.maxValue);
        num->setMinValue(c.minValue);
        num->setDecimalPlaces(c.decimals);
        before->SetFocus();
        num->SetFocus();  // the focus selects the old value, so typing replaces it
        env.type(c.typed);
        EXPECT_DOUBLE_EQ(num->Value().toDouble(), c.value);
    }
}

// With the input method on, numbers come full width (the kana mode gives ー, 。 and 、 for the
// keys of the minus sign, point and comma): the field takes them as the number they are, and
// still refuses what its limits refuse, saying so (a commit arrives whole, unlike a key).
TEST_F(EditFieldTest, NumTakesTheFullWidthNumbersOfTheInputMethod) {
    struct Case {
        const char* name;
        double minValue;
        int decimals;
        QString committed;
        double value;
    };
    const Case cases[] = {
        {"digits", 0, 0, QStringLiteral("１２３４５"), 12345},
        {"a negative decimal in kana mode", -1000, 1, QStringLiteral("ー１２。５"), -12.5},
        {"full-width sign and point", -1000, 1, QStringLiteral("－７．５"), -7.5},
        {"a point the field does not take", 0, 0, QStringLiteral("１．５"), 0},
        {"beyond MaxValue", 0, 0, QStringLiteral("１２３４５６７"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        num->setValue(0);
        num->setMaxValue(999999);
        num->setMinValue(c.minValue);
        num->setDecimalPlaces(c.decimals);
        num->SetFocus();
        const bool refused = c.value == 0;
        if (refused) {
            env.answer(Answer::Ok);
        }
        env.clearMessages();
        env.compose(num, c.committed, c.committed);
        EXPECT_EQ(num->Value().toDouble(), c.value);
        EXPECT_EQ(env.messages().size(), refused ? 1 : 0);
        after->SetFocus();
    }
}

TEST_F(EditFieldTest, NumDeletingNeverTakesTheValueFurtherPastMaxValue) {
    num->setMaxValue(10);
    num->setDecimalPlaces(1);
    num->SetFocus();
    env.type("9.9");
    env.press(VkLeft);
    env.press(VkBack);  // taking the point out would give 99
    EXPECT_DOUBLE_EQ(num->Value().toDouble(), 9.9);
    EXPECT_EQ(num->SelStart(), 2);

    num->setValue(250);  // code may set a value above the limit
    num->setMaxValue(12);
    before->SetFocus();
    num->SetFocus();
    env.press(VkEnd);
    env.press(VkBack);  // 25: still above, but nearer
    EXPECT_DOUBLE_EQ(num->Value().toDouble(), 25);
    env.type("7");  // 257: further away, refused
    EXPECT_DOUBLE_EQ(num->Value().toDouble(), 25);
}

TEST_F(EditFieldTest, NumShowsItsFormatWithoutTheFocusAndThePlainNumberWithIt) {
    num->setFormat("#,###");
    num->setValue(1234567);
    auto shown = [this] { return num->widget()->findChild<QLineEdit*>()->text(); };
    EXPECT_EQ(shown(), "1,234,567");
    num->SetFocus();
    EXPECT_EQ(shown(), "1234567");
    num->setValue(0);
    field->SetFocus();
    EXPECT_EQ(shown(), "");
    num->setLocked(true);
    num->SetFocus();
    env.type("5");
    EXPECT_EQ(num->Value().toInt(), 0);
    num->setLightColor(0xC0FFFF);
    num->setBackColor(num->LightColor());
    EXPECT_EQ(num->BackColor(), num->LightColor());
}

// A design's caption shows left of the input area; without a CaptionSize it takes the width of
// its text, with one that width.
TEST_F(EditFieldTest, ACaptionShowsBesideTheNumberWithOrWithoutItsSize) {
    static constexpr ControlDesign kControls[] = {
        {kind<Num>, u"xNum", 0, {1530, 120, 2550, 375}, {}, u"表示件数"},
    };
    Form picker("FPICK");
    picker.applyDesign({.controls = kControls});
    picker.show();
    Num* count = picker.item<Num>(u"xNum", 0);
    auto* outer = count->widget();
    auto* caption = outer->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), QStringLiteral("表示件数"));
    const int fitted = caption->fontMetrics().horizontalAdvance(QStringLiteral("表示件数"));
    EXPECT_GT(caption->width(), fitted);
    EXPECT_EQ(outer->findChild<QLineEdit*>()->x(), caption->width());
    count->setCaptionSize(100);
    EXPECT_EQ(caption->width(), 100);
    count->setCaption(QString());
    EXPECT_TRUE(caption->isHidden());
    EXPECT_EQ(outer->findChild<QLineEdit*>()->x(), 0);
}

// A box of a totals strip is two lines tall but narrow: its caption beside the value would
// leave room for a digit or two, so a caption without a size goes above the value there.
TEST_F(EditFieldTest, ATallNarrowBoxShowsItsCaptionAboveTheWholeValue) {
    static constexpr ControlDesign kControls[] = {
        {kind<Num>, u"xNSum", 10, {2100, 30, 945, 555}, {}, u"消費税"},
        {kind<Num>, u"xNSum", 11, {3100, 30, 945, 555}, {}, u"消費税"},
    };
    Form strip("FSTRIP");
    strip.applyDesign({.controls = kControls});
    strip.show();
    Num* above = strip.item<Num>(u"xNSum", 10);
    Num* beside = strip.item<Num>(u"xNSum", 11);
    beside->setCaptionSize(30);  // a size the design gives keeps the caption on the left
    // The voucher's totals are currency amounts.
    for (Num* box : {above, beside}) {
        box->setValue(gv::value(gv::Currency::fromLong(123456)));
    }
    auto* aboveCaption = above->widget()->findChild<QLabel*>();
    auto* aboveInput = above->widget()->findChild<QLineEdit*>();
    EXPECT_EQ(aboveInput->x(), 0);
    EXPECT_EQ(aboveInput->width(), above->widget()->width());
    EXPECT_GE(aboveInput->y(), aboveCaption->y() + aboveCaption->height());
    EXPECT_EQ(aboveInput->text(), QStringLiteral("123456"));
    EXPECT_GE(aboveInput->width(), aboveInput->fontMetrics().horizontalAdvance(aboveInput->text()));

    auto* besideCaption = beside->widget()->findChild<QLabel*>();
    auto* besideInput = beside->widget()->findChild<QLineEdit*>();
    EXPECT_EQ(besideCaption->width(), 30);
    EXPECT_EQ(besideInput->x(), 30);
    EXPECT_EQ(besideInput->y(), 0);
}

// A caption stands on the face of the panel the control is in, whatever colour the control's
// input area has. It dims while its field is disabled, not while only the panel is (a voucher
// opened for reference disables its header panel): the field's text keeps its colour there too.
TEST_F(EditFieldTest, ACaptionStandsOnItsPanelsFaceAndDimsWithItsOwnField) {
    static constexpr ControlDesign kControls[] = {
        {kind<Frame>, u"vsPanel", 1, {0, 0, 9000, 1200}},
        {kind<Combo>, u"xCDen", 0, {60, 60, 2520, 300}, {u"vsPanel", 1}, u"伝票種別"},
        {kind<Field>, u"xFDen", 0, {60, 600, 2520, 300}, {u"vsPanel", 1}, u"車両"},
    };
    Form header("FHEAD");
    header.applyDesign({.controls = kControls});
    auto* panel = header.item<Frame>(u"vsPanel", 1);
    auto* kind = header.item<Combo>(u"xCDen", 0);
    auto* vehicle = header.item<Field>(u"xFDen", 0);
    panel->setBackColor(0xC0C0C0);
    kind->setBackColor(0xFFFFFF);
    vehicle->setCaptionColor(0x000000);
    vehicle->setCaptionDisabledColor(0x808080);
    panel->setEnabled(false);
    header.show();

    auto* kindCaption = kind->widget()->findChild<QLabel*>();
    ASSERT_NE(kindCaption, nullptr);
    EXPECT_EQ(kindCaption->palette().color(QPalette::Window), toQColor(0xC0C0C0));

    auto* vehicleCaption = vehicle->widget()->findChild<QLabel*>();
    ASSERT_NE(vehicleCaption, nullptr);
    const auto captionText = [&](QPalette::ColorGroup group) {
        return vehicleCaption->palette().color(group, QPalette::WindowText);
    };
    for (auto group : {QPalette::Active, QPalette::Disabled}) {
        EXPECT_EQ(captionText(group), toQColor(0x000000)) << group;
    }
    vehicle->setEnabled(false);
    EXPECT_EQ(captionText(QPalette::Disabled), toQColor(0x808080));
    panel->setEnabled(true);
    vehicle->setEnabled(true);
    EXPECT_EQ(captionText(QPalette::Active), toQColor(0x000000));
}

TEST_F(EditFieldTest, ZeroFillFillsATypedNumberAsThePersonLeaves) {
    field->setZeroFill(true);
    field->setDataFormat("0000");
    field->SetFocus();
    env.type("5");
    env.press(VkTab);
    EXPECT_EQ(field->Text(), "0005");
    field->SetFocus();
    field->setText("ab");
    env.press(VkTab);
    EXPECT_EQ(field->Text(), "ab");  // not a number: kept
}

TEST_F(EditFieldTest, MaxLengthBCountsShiftJisBytes) {
    field->setMaxLengthB(10);
    field->SetFocus();
    env.type("あいうえおか");
    EXPECT_EQ(field->Text(), "あいうえお");
    field->setText("");
    env.type("ｱｲｳｴｵｶｷｸｹｺｻ");  // half-width kana: one byte each
    EXPECT_EQ(field->Text(), "ｱｲｳｴｵｶｷｸｹｺ");
}

TEST_F(EditFieldTest, KeysThatLeaveAFieldSetItsExitCode) {
    const QList<std::tuple<const char*, std::function<void()>, int, int, QString, int>> cases = {
        {"Enter goes on", [] {}, VkReturn, 0, "xFAfter", 2},
        {"Tab goes on", [] {}, VkTab, 0, "xFAfter", 2},
        {"Shift+Tab goes back", [] {}, VkTab, ShiftKey, "xNum", 1},
        {"Right at the end with HorzArrow 2", [this] { field->setLostFocusAtHorzArrow(2); }, VkRight, 0,
         "xFAfter", 2},
        {"Left inside the text with HorzArrow 2 stays", [this] { field->setLostFocusAtHorzArrow(2); }, VkLeft,
         0, "xField", 0},
        {"Left always with HorzArrow 1", [this] { field->setLostFocusAtHorzArrow(1); }, VkLeft, 0, "xNum", 1},
        {"Up with VertArrow 1", [this] { field->setLostFocusAtVertArrow(1); }, VkUp, 0, "xNum", 1},
        {"Down without VertArrow stays", [] {}, VkDown, 0, "xField", 0},
    };
    for (const auto& [name, setUp, vk, shift, focus, exitCode] : cases) {
        SCOPED_TRACE(name);
        field->setLostFocusAtHorzArrow(0);
        field->setLostFocusAtVertArrow(0);
        setUp();
        field->SetFocus();
        field->setText("ab");  // caret at the end
        env.press(vk, shift);
        ASSERT_NE(form.ActiveControl(), nullptr);
        EXPECT_EQ(form.ActiveControl()->name(), focus);
        EXPECT_EQ(field->ExitCode(), exitCode);
    }
}

// Shift with Left, Right, Home or End selects from where the selection began, so that typing
// replaces what is selected (typing over a prefilled text appended to it).
TEST_F(EditFieldTest, ShiftWithACaretKeySelectsAndTypingReplacesTheSelection) {
    struct Step {
        int vk;
        int shift;
    };
    const struct {
        const char* name;
        QList<Step> keys;
        int selStart;
        int selLength;
        QString typed;  // the text after typing "Z"
    } cases[] = {
        {"Shift+Home from the end", {{VkHome, ShiftKey}}, 0, 5, "Z"},
        {"Home, then Shift+End", {{VkHome, 0}, {VkEnd, ShiftKey}}, 0, 5, "Z"},
        {"two Shift+Left", {{VkLeft, ShiftKey}, {VkLeft, ShiftKey}}, 3, 2, "１２３Z"},
        {"back over the start of the selection",
         {{VkLeft, 0}, {VkLeft, 0}, {VkRight, ShiftKey}, {VkLeft, ShiftKey}, {VkLeft, ShiftKey}},
         2,
         1,
         "１２Z４５"},
        {"Shift+Left at the start", {{VkHome, 0}, {VkLeft, ShiftKey}}, 0, 0, "Z１２３４５"},
        {"Left without Shift ends the selection", {{VkHome, ShiftKey}, {VkRight, 0}}, 5, 0, "１２３４５Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetFocus();
        field->setText(u"１２３４５"_qs);  // the caret at the end
        for (const Step& step : c.keys) {
            env.press(step.vk, step.shift);
        }
        EXPECT_EQ(field->SelStart(), c.selStart);
        EXPECT_EQ(field->SelLength(), c.selLength);
        auto* line = field->widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->selectedText().size(), c.selLength);
        env.type("Z");
        EXPECT_EQ(field->Text(), c.typed);
    }
}

TEST_F(EditFieldTest, FullInputMovesOnAndEscapePutsBackTheEntryText) {
    field->setMaxLengthB(3);
    field->setLostFocusAtFullInput(true);
    field->SetFocus();
    env.type("abcd");
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(field->ExitCode(), 5);
    EXPECT_EQ(after->Text(), "d");  // the next key lands in the next field
    num->setMaxValue(99);
    num->setLostFocusAtFullInput(true);
    num->SetFocus();
    env.type("45");
    EXPECT_EQ(form.ActiveControl(), field);
    EXPECT_EQ(num->ExitCode(), 5);

    after->setCancelKey(1);
    after->SetFocus();
    env.type("xyz");
    env.press(VkEscape);
    EXPECT_EQ(after->Text(), "d");
}

// A number is full, and moves the focus on, once its digits are all typed: as many as its largest
// value has, not as soon as one more digit would pass that value (a month of 5 waits for a second
// digit or a Tab like a month of 1).
TEST_F(EditFieldTest, ANumberIsFullOnceItsDigitsAreTypedNotAtItsLargestValue) {
    struct Case {
        const char* name;
        double maxValue;
        int decimals;
        const char* typed;
        bool movesOn;
    };
    const Case cases[] = {
        {"month 5 waits", 12, 0, "5", false},
        {"month 1 waits", 12, 0, "1", false},
        {"month 05 is typed whole", 12, 0, "05", true},
        {"month 12 is typed whole", 12, 0, "12", true},
        {"day 4 waits", 31, 0, "4", false},
        {"era year 8 waits", 99, 0, "8", false},
        {"percent 50 waits for a third digit", 100, 0, "50", false},
        {"percent 100 is typed whole", 100, 0, "100", true},
        {"a field that takes only 0 is full at it", 0, 0, "0", true},
        {"amount without its decimals waits", 999, 2, "12.5", false},
        {"amount with its decimals is typed whole", 999, 2, "12.50", true},
    };
    for (const Case& c : cases) {
        num->setValue(0);
        num->setMaxValue(c.maxValue);
        num->setDecimalPlaces(c.decimals);
        num->setLostFocusAtFullInput(true);
        num->SetFocus();
        env.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.ActiveControl() == field, c.movesOn) << c.name;
        EXPECT_EQ(num->Value().toDouble(), QString::fromUtf8(c.typed).toDouble()) << c.name;
        before->SetFocus();
    }
}

// A date typed part by part lands each part in its own field whether the person types every digit
// or presses Tab after a part: 「5 Tab 4 Tab 10」 and 「05 04 10」 give the same date, and the next
// key goes to the field after it.
TEST_F(EditFieldTest, ADateTypedPartByPartLandsEveryPartInItsOwnField) {
    Form date("Date");
    auto* year = date.add<Num>("xNDate", 0);
    auto* month = date.add<Num>("xNDate", 1);
    auto* day = date.add<Num>("xNDate", 2);
    auto* next = date.add<Field>("xFNext");
    year->setMaxValue(99);
    month->setMaxValue(12);
    day->setMaxValue(31);
    for (Num* part : {year, month, day}) {
        part->setLostFocusAtFullInput(true);
    }
    date.show();
    for (const QList<QString>& keys :
         {QList<QString>{"5", "\t", "4", "\t", "10", "x"}, QList<QString>{"05", "04", "10", "x"}}) {
        for (Num* part : {year, month, day}) {
            part->setValue(0);
        }
        next->setText({});
        year->SetFocus();
        for (const QString& typed : keys) {
            typed == "\t" ? env.press(VkTab) : env.type(typed);
        }
        EXPECT_EQ(year->Value().toDouble(), 5) << keys.join('|').toStdString();
        EXPECT_EQ(month->Value().toDouble(), 4) << keys.join('|').toStdString();
        EXPECT_EQ(day->Value().toDouble(), 10) << keys.join('|').toStdString();
        EXPECT_EQ(next->Text(), "x") << keys.join('|').toStdString();
    }
}

// A date its form fills with today's as the person enters its year (an order's 契約日付) shows the
// filled year selected, by Tab as by a click, so that 「8 Tab 12 17」 types 8/12/17 over it.
TEST_F(EditFieldTest, ADateFilledOnEntryIsSelectedSoTypingReplacesIt) {
    Form date("Date");
    auto* previous = date.add<Field>("xFPrevious");
    auto* year = date.add<Num>("xNDate", 0);
    auto* month = date.add<Num>("xNDate", 1);
    auto* day = date.add<Num>("xNDate", 2);
    auto* next = date.add<Field>("xFNext");
    year->setMaxValue(99);
    month->setMaxValue(12);
    day->setMaxValue(31);
    for (Num* part : {year, month, day}) {
        part->setLostFocusAtFullInput(true);
    }
    year->on(Ev::GotFocus, [&](Event&) {
        if (year->Value().toDouble() == 0 && month->Value().toDouble() == 0 && day->Value().toDouble() == 0) {
            year->setValue(7);
            month->setValue(11);
            day->setValue(30);
        }
    });
    date.show();
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "entered by a click" : "entered by Tab");
        for (Num* part : {year, month, day}) {
            part->setValue(0);
        }
        previous->SetFocus();
        if (byClick) {
            year->SetFocus();
            auto* line = year->widget()->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(line, &in);
            const QPointF end(line->width() - 4, line->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, end, line->mapToGlobal(end), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(line, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, end, line->mapToGlobal(end), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(line, &release);
        } else {
            env.press(VkTab);
        }
        ASSERT_EQ(date.ActiveControl(), year);
        EXPECT_EQ(year->SelStart(), 0);
        EXPECT_EQ(year->SelLength(), 1);
        env.type("8");
        env.press(VkTab);
        env.type("12");
        env.type("17");
        EXPECT_EQ(year->Value().toDouble(), 8);
        EXPECT_EQ(month->Value().toDouble(), 12);
        EXPECT_EQ(day->Value().toDouble(), 17);
        EXPECT_EQ(date.ActiveControl(), next);
    }
    // Once the person has moved the caret, a value put in by code leaves the caret alone.
    year->SetFocus();
    env.press(VkEnd);
    year->setValue(5);
    EXPECT_EQ(year->SelLength(), 0);
}

// A digit that would take a number past its largest value is refused: quietly, or in the words the
// form gave the field (a date part names its date); the field keeps the focus and what was typed.
TEST_F(EditFieldTest, ADigitPastTheLargestValueIsRefusedInTheFormsWords) {
    num->setMaxValue(12);
    num->setLostFocusAtFullInput(true);
    num->SetFocus();
    env.type("13");
    EXPECT_EQ(num->Value().toDouble(), 1);
    EXPECT_TRUE(num->hasFocus());

    int refusals = 0;
    num->setOutOfRangeRefusal([&] { ++refusals; });
    num->setValue(0);
    before->SetFocus();
    num->SetFocus();
    env.type("13");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(num->Value().toDouble(), 1);
    EXPECT_TRUE(num->hasFocus());
    env.type("a");  // not a digit: refused as any letter, without the words
    EXPECT_EQ(refusals, 1);
    env.type("2");
    EXPECT_EQ(num->Value().toDouble(), 12);
    EXPECT_EQ(form.ActiveControl(), field);
}

// A click that brings the focus into a number keeps the whole number selected, so that typing
// replaces it; a click into the number that has the focus places the caret. A text field places
// the caret at once. The input area takes the colour the form gives it.
TEST_F(EditFieldTest, AClickThatBringsTheFocusIntoANumberKeepsItSelected) {
    num->setValue(85000);
    struct Case {
        const char* name;
        EditField* control;
        bool focusByClick;
        bool wholeSelected;
    };
    field->setText(QStringLiteral("abc"));
    const Case cases[] = {
        {"number, focus by the click", num, true, true},
        {"number, clicked again", num, false, false},
        {"text, focus by the click", field, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focusByClick) {
            after->SetFocus();
            c.control->SetFocus();
        }
        auto* line = c.control->widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        if (c.focusByClick) {
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QApplication::sendEvent(line, &in);
        } else {
            line->selectAll();
        }
        const QPointF start(2, line->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, start, line->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, start, line->mapToGlobal(start), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(line, &release);
        EXPECT_EQ(line->selectedText() == line->text(), c.wholeSelected);
    }
    env.type("9");
    EXPECT_EQ(field->Text(), QStringLiteral("9abc"));

    auto* line = num->widget()->findChild<QLineEdit*>();
    num->setInputAreaColor(0x00FFFF);
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(255, 255, 0));
    num->setInputAreaColor(kSysWindow);
    num->setBackColor(0xFFFFFF);
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(255, 255, 255));
}

}  // namespace
}  // namespace gv::ui
