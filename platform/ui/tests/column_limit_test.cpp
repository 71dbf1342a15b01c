// An input control bound to a column takes no more than the column stores, whether the person
// types it key by key, pastes it or commits it through the input method; a code field narrows
// full-width letters and digits before its byte limit counts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <type_traits>

#include "platform/ui/column_limit.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/text_edit_state.h"

namespace gv::ui {
namespace {

TEST(ColumnLimit, ANumberColumnTakesItsDigitsDecimalsAndSignOnly) {
    const ColumnLimit integer = ColumnLimit::number(10, 0, true, 2147483647);
    const ColumnLimit decimal = ColumnLimit::number(8, 2, true, 99999999.99);
    struct Case {
        const ColumnLimit* limit;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {&integer, "2147483647", true},  {&integer, "2147483648", false},   {&integer, "12345678901", false},
        {&integer, "-2147483647", true}, {&integer, "0002147483647", true},  // leading zeros take no digit
        {&integer, "1.5", false},        {&integer, "abc", false},          {&integer, "", true},
        {&integer, "-", true},           {&decimal, "99999999.99", true},   {&decimal, "100000000", false},
        {&decimal, "1.234", false},      {&decimal, "12.", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.limit->fits(c.text), c.fits) << c.text.toStdString();
    }
    EXPECT_TRUE(ColumnLimit::text(3).fits(u"日本語"));
    EXPECT_FALSE(ColumnLimit::text(3).fits(u"日本語x"));
}

class ColumnLimitedFields : public ::testing::Test {
  protected:
    template <class T>
    T* place(const QString& name, int index, const Rect& where) {
        T* control = form.add<T>(name, index);
        control->move(where);
        return control;
    }

    test::TestEnv env;
    Form form{"F"};
    Label* caption = place<Label>("xLabel", 0, Rect{60, 60, 1500, 240});
    Field* seats = place<Field>("xFVehi", 8, Rect{60, 330, 600, 330});
    Field* plate = place<Field>("xFVehi", 1, Rect{2000, 330, 600, 330});
    Num* distance = place<Num>("xNDen", 1, Rect{60, 900, 1500, 330});
    Combo* code = place<Combo>("xCVehi", 11, Rect{60, 1400, 1500, 330});
    Field* after = place<Field>("xFAfter", -1, Rect{60, 2000, 1500, 330});

    void SetUp() override {
        caption->setCaption(QStringLiteral("定　　員"));
        seats->setColumnLimit(ColumnLimit::number(10, 0, true, 2147483647));
        plate->setMaxLengthB(3);
        plate->setNarrow(true);
        distance->setCaption(QStringLiteral("走行距離"));
        distance->setColumnLimit(ColumnLimit::number(10, 0, true, 2147483647));
        code->setCaption(QStringLiteral("重量税"));
        code->setColumnLimit(ColumnLimit::number(10, 0, true, 2147483647));
        form.show();
    }
    QStringList boxes() {
        QStringList texts;
        for (const MsgBox& box : env.messages()) {
            texts << box.text;
        }
        env.clearMessages();
        return texts;
    }
};

TEST_F(ColumnLimitedFields, KeysBeyondTheColumnAreRefusedQuietly) {
    // A key the column refuses stays where it was typed: the field that moves the focus on when
    // full does so by its own limit only, so no digit runs on into the next field.
    seats->setLostFocusAtFullInput(true);
    distance->setLostFocusAtFullInput(true);
    seats->SetFocus();
    env.type("12345678901234567890");
    EXPECT_EQ(seats->Text(), "1234567890");
    EXPECT_TRUE(seats->hasFocus());
    seats->setText(QString());
    env.type("2147483648");  // one above INT
    EXPECT_EQ(seats->Text(), "214748364");
    seats->setText(QString());
    env.type("a1-.b2");
    EXPECT_EQ(seats->Text(), "12");

    distance->SetFocus();
    env.type("123456789012");
    EXPECT_EQ(distance->Value().toDouble(), 1234567890.0);
    EXPECT_TRUE(distance->hasFocus());

    code->SetFocus();
    env.type("12345678901234567890");
    EXPECT_EQ(code->Text(), "1234567890");
    EXPECT_TRUE(boxes().isEmpty());
}

// Typing over the whole text puts characters in: a letter or a sign never gets into a number
// column's field that way, while taking characters out always works.
TEST_F(ColumnLimitedFields, TypingOverASelectionIsHeldToTheColumnToo) {
    // What a field shows or holds: a Num its value.
    const auto held = [](auto* field) {
        if constexpr (std::is_same_v<decltype(field), Num*>) {
            return field->Value().isNull() ? QString() : QString::number(field->Value().toDouble(), 'f', 0);
        } else {
            return field->Text();
        }
    };
    const auto typeOver = [&](auto* field) {
        SCOPED_TRACE(field->name().toStdString());
        field->SetFocus();
        env.type("1234567890");
        env.press(VkHome);
        env.press(VkEnd, ShiftKey);
        env.type("abc.");
        EXPECT_EQ(held(field), "1234567890");
        env.press(VkHome);
        env.press(VkEnd, ShiftKey);
        env.press(VkBack);
        EXPECT_TRUE(held(field).isEmpty() || held(field) == "0");
    };
    typeOver(seats);
    typeOver(distance);
    // A minus typed alone is on its way to a number; left so, it is none and goes.
    seats->SetFocus();
    env.type("-");
    EXPECT_EQ(seats->Text(), "-");
    env.press(VkTab);
    EXPECT_EQ(seats->Text(), QString());
    code->SetFocus();
    env.type("1234567890");
    auto* line = code->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    env.answer(Answer::Ok);
    line->insert(QStringLiteral("a"));
    EXPECT_EQ(code->Text(), "1234567890");
    EXPECT_EQ(boxes().size(), 1);
    line->selectAll();
    line->del();
    EXPECT_EQ(code->Text(), QString());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST(TextEditState, OnlyTakesOutIsAnEditThatPutsNoCharacterIn) {
    EXPECT_TRUE(TextEditState::onlyTakesOut(u"12345", u"1245"));
    EXPECT_TRUE(TextEditState::onlyTakesOut(u"12345", u""));
    EXPECT_TRUE(TextEditState::onlyTakesOut(u"11211", u"111"));
    EXPECT_FALSE(TextEditState::onlyTakesOut(u"12345", u"a"));
    EXPECT_FALSE(TextEditState::onlyTakesOut(u"12345", u"125a"));
    EXPECT_FALSE(TextEditState::onlyTakesOut(u"123", u"123"));
}

TEST_F(ColumnLimitedFields, TextCommittedWholeThatDoesNotFitIsRefusedNamingTheField) {
    seats->SetFocus();
    env.type("12");
    env.answer(Answer::Ok);
    env.compose(seats, QStringLiteral("にほんご"), QStringLiteral("日本語"));
    EXPECT_EQ(seats->Text(), "12");
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("「定員」に入力できるのは数字 10 桁まで（2147483647 "
                                                  "まで）です。入力した値は取り込みませんでした。")});
    // Full-width digits are digits: they arrive half-width.
    env.compose(seats, QStringLiteral("３４"), QStringLiteral("３４"));
    EXPECT_EQ(seats->Text(), "1234");
    EXPECT_TRUE(boxes().isEmpty());

    distance->SetFocus();
    env.answer(Answer::Ok);
    env.compose(distance, QStringLiteral("１２３４５６７８９０１２"),
                QStringLiteral("１２３４５６７８９０１２"));
    EXPECT_EQ(distance->Value().toDouble(), 0.0);
    EXPECT_EQ(
        boxes(),
        QStringList{QStringLiteral(
            "「走行距離」に入力できるのは2147483647 までの数です。入力した値は取り込みませんでした。")});
}

TEST_F(ColumnLimitedFields, APasteThatDoesNotFitLeavesTheEarlierText) {
    seats->SetFocus();
    env.type("5");
    auto* line = seats->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    env.answer(Answer::Ok);
    line->insert(QStringLiteral("99999999999"));  // as a paste arrives: the whole text at once
    EXPECT_EQ(seats->Text(), "5");
    EXPECT_EQ(line->text(), "5");
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(ColumnLimitedFields, ACodeFieldNarrowsFullWidthDigitsBeforeCountingItsBytes) {
    plate->SetFocus();
    env.compose(plate, QStringLiteral("３００"), QStringLiteral("３００"));
    EXPECT_EQ(plate->Text(), "300");
    plate->setText(QString());
    env.compose(plate, QStringLiteral("ａ１"), QStringLiteral("ａ１"));
    EXPECT_EQ(plate->Text(), "a1");
    EXPECT_TRUE(boxes().isEmpty());
}

// An input method may hand over full-width digits one at a time (typed, or committed digit by
// digit): the field counts them narrowed, so the third digit is the one that fills it and moves on.
TEST_F(ColumnLimitedFields, FullWidthDigitsArrivingOneByOneFillACodeFieldAtItsLastDigit) {
    plate->setLostFocusAtFullInput(true);
    plate->SetFocus();
    env.type(QStringLiteral("３０"));
    EXPECT_EQ(plate->Text(), "30");
    EXPECT_TRUE(plate->hasFocus());
    env.type(QStringLiteral("０"));
    EXPECT_EQ(plate->Text(), "300");
    EXPECT_FALSE(plate->hasFocus());

    plate->setText(QString());
    plate->SetFocus();
    for (const QString& digit : {QStringLiteral("３"), QStringLiteral("０"), QStringLiteral("０")}) {
        env.compose(plate, digit, digit);
    }
    EXPECT_EQ(plate->Text(), "300");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ColumnLimitedFields, ALabelAboveOrLeftNamesAFieldWithoutACaption) {
    EXPECT_EQ(seats->captionForMessages(), QStringLiteral("定員"));
    EXPECT_EQ(after->captionForMessages(), QString());
    after->setToolTipText(QStringLiteral("備考"));
    EXPECT_EQ(after->captionForMessages(), QStringLiteral("備考"));
    EXPECT_EQ(distance->captionForMessages(), QStringLiteral("走行距離"));
}

// Fields in a frame of their own, with brackets beside them: the label over the frame names them.
TEST(ColumnLimitCaption, AFieldInAFrameIsNamedByTheLabelOverTheFrame) {
    test::TestEnv env;
    Form form{"F"};
    Label* caption = form.add<Label>("xLabel", 8);
    caption->move(Rect{7860, 630, 3000, 240});
    caption->setCaption(QStringLiteral("定　　員"));
    Frame* frame = form.add<Frame>("Frame2", 0);
    frame->move(Rect{8700, 870, 2160, 330});
    Field* first = form.add<Field>("xFVehi", 8, frame);
    first->move(Rect{0, 0, 540, 330});
    Label* bracket = form.add<Label>("Label1", 29, frame);
    bracket->move(Rect{540, 0, 100, 330});
    bracket->setCaption(QStringLiteral("("));
    Field* second = form.add<Field>("xFVehi", 9, frame);
    second->move(Rect{640, 0, 480, 330});
    EXPECT_EQ(first->captionForMessages(), QStringLiteral("定員"));
    EXPECT_EQ(second->captionForMessages(), QStringLiteral("定員"));
}

// A caption heading a row names the fields of the row it does not span; an uncaptioned combo
// completing a captioned one on its right takes that one's caption.
TEST(ColumnLimitCaption, ARowHeadingOrACaptionedNeighbourNamesTheRest) {
    test::TestEnv env;
    Form form{"F"};
    Label* heading = form.add<Label>("xLabel", 27);
    heading->move(Rect{0, 555, 4000, 225});
    heading->setCaption(QStringLiteral("所有者の住所"));
    Field* address = form.add<Field>("xFVehi", 37);
    address->move(Rect{0, 790, 4200, 330});
    Field* block = form.add<Field>("xFVehi", 38);
    block->move(Rect{4200, 790, 700, 330});
    Combo* insurance = form.add<Combo>("xCVehi", 12);
    insurance->move(Rect{5660, 2480, 3000, 330});
    insurance->setCaption(QStringLiteral("自賠責"));
    Combo* months = form.add<Combo>("xCVehi", 13);
    months->move(Rect{8760, 2480, 1800, 330});
    EXPECT_EQ(address->captionForMessages(), QStringLiteral("所有者の住所"));
    EXPECT_EQ(block->captionForMessages(), QStringLiteral("所有者の住所"));
    EXPECT_EQ(months->captionForMessages(), QStringLiteral("自賠責"));
}

}  // namespace
}  // namespace gv::ui
