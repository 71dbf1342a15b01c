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
#include "platform/ui/tab_control.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/text_edit_state.h"

namespace gv::ui {
namespace {

TEST(ColumnLimit, ANumberColumnTakesItsDigitsDecimalsAndSignOnly) {
    const ColumnLimit integer = ColumnLimit::number(10, 0, true, 2147483647);
    const ColumnLimit decimal = ColumnLimit::number(8, 2, true, 99999999.99);
    const ColumnLimit unsignedCount = ColumnLimit::number(3, 0, false, 999);
    struct Case {
        const ColumnLimit* limit;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {&integer, "2147483647", true},
        {&integer, "2147483648", false},
        {&integer, "12345678901", false},
        {&integer, "-2147483647", true},
        {&integer, "0002147483647", true},  // leading zeros take no digit
        {&integer, "1.5", false},
        {&integer, "abc", false},
        {&integer, "", true},
        {&integer, "-", true},
        {&decimal, "99999999.99", true},
        {&decimal, "100000000", false},
        {&decimal, "1.234", false},
        {&decimal, "12.", true},
        // A column that holds no negative number takes no minus sign, not even alone.
        {&unsignedCount, "999", true},
        {&unsignedCount, "-1", false},
        {&unsignedCount, "-", false},
        {&unsignedCount, "1-", false},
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
        const QStringList texts = env.messageTexts();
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

// The input method's first reading replaces a selected text in the widget before anything is
// committed: a commit the field then refuses puts back the text it had, in the field and on
// screen; a commit it takes replaces the selection as usual.
TEST_F(ColumnLimitedFields, ACommitRefusedOverASelectionLeavesTheEarlierText) {
    seats->SetFocus();
    env.type("5");
    auto* line = seats->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    seats->setSelStart(0);
    seats->setSelLength(1);
    env.answer(Answer::Ok);
    env.compose(seats, QStringLiteral("ご"), QStringLiteral("五"));
    EXPECT_EQ(seats->Text(), "5");
    EXPECT_EQ(line->text(), "5");
    EXPECT_EQ(boxes().size(), 1);
    seats->setSelStart(0);
    seats->setSelLength(1);
    env.compose(seats, QStringLiteral("７"), QStringLiteral("７"));
    EXPECT_EQ(seats->Text(), "7");
    EXPECT_TRUE(boxes().isEmpty());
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

// A list laid out as a grid: the heading over a column names every line's field in it, however
// far down, on the page of a tab control the field is on; a column in a frame of its own (with a
// blank cell in it) is named by the heading over the frame.
TEST(ColumnLimitCaption, AFieldInAGridIsNamedByItsColumnsHeading) {
    test::TestEnv env;
    Form form{"F"};
    auto* tabs = form.add<TabControl>("SSTab1");
    tabs->move(Rect{6660, 30, 8460, 5640});
    tabs->setTabs(2);
    const auto onPage = [&](Control* control, int page, Rect place) {
        tabs->setTabOf(control, page);
        control->move(place);
    };
    const char* headings[] = {"品　名", "販売価格", "原価"};
    const Twips columns[] = {120, 3480, 5240};
    const Twips widths[] = {3300, 1700, 1700};
    for (int i = 0; i < 3; ++i) {
        auto* heading = form.add<Label>("xLTabHead", i, tabs);
        heading->setCaption(QString::fromUtf8(headings[i]));
        onPage(heading, 0, Rect{columns[i], 450, widths[i], 270});
    }
    auto* other = form.add<Label>("xLTabHead", 3, tabs);
    other->setCaption(QStringLiteral("原価（税抜）"));
    onPage(other, 1, Rect{5240, 450, 1700, 270});
    QList<Field*> names;
    QList<Num*> prices;
    QList<Num*> costs;
    for (int line = 0; line < 6; ++line) {
        const Twips top = 780 + line * 285;
        names << form.add<Field>("xTVS", line, tabs);
        onPage(names.last(), 0, Rect{120, top, 3300, 270});
        prices << form.add<Num>("xNVS0", line, tabs);
        onPage(prices.last(), 0, Rect{3480, top, 1700, 270});
        costs << form.add<Num>("xNG0", line, tabs);
        onPage(costs.last(), 0, Rect{5240, top, 1700, 270});
    }
    EXPECT_EQ(costs[0]->captionForMessages(), QStringLiteral("原価"));
    EXPECT_EQ(costs[5]->captionForMessages(), QStringLiteral("原価"));
    EXPECT_EQ(prices[5]->captionForMessages(), QStringLiteral("販売価格"));
    EXPECT_EQ(names[4]->captionForMessages(), QStringLiteral("品名"));

    // The cost column of the summary: a frame of its own under the heading, a blank label in it.
    auto* summary = form.add<Label>("xLHead", 1);
    summary->move(Rect{4380, 30, 1800, 270});
    summary->setCaption(QStringLiteral("原価"));
    auto* column = form.add<Frame>("Frame3");
    column->move(Rect{4380, 300, 1860, 3540});
    auto* blank = form.add<Label>("Label3", -1, column);
    blank->move(Rect{0, 435, 1800, 285});
    QList<Num*> cells;
    for (int row : {0, 2, 3, 4, 5, 6}) {
        cells << form.add<Num>("xNG", row, column);
        cells.last()->move(Rect{0, 135 + row * 300, 1800, 285});
    }
    EXPECT_EQ(cells[0]->captionForMessages(), QStringLiteral("原価"));
    EXPECT_EQ(cells.last()->captionForMessages(), QStringLiteral("原価"));
}

// Lines labelled on their left, then free lines of a name and an amount in a captioned frame: the
// label of the line above is no heading of a free line; a free line's amount goes by the name
// written beside it, and without one by the frame, as its name field does.
TEST(ColumnLimitCaption, AFreeLineGoesByItsNameOrItsGroup) {
    test::TestEnv env;
    Form form{"F"};
    auto* frame = form.add<Frame>("Frame6");
    frame->move(Rect{120, 480, 7300, 7560});
    frame->setCaption(QStringLiteral("預法定費用"));
    auto* tax = form.add<Label>("xTVS", 3, frame);
    tax->move(Rect{60, 1230, 1700, 300});
    tax->setCaption(QStringLiteral("自動車取得税"));
    auto* taxAmount = form.add<Num>("xNVS", 3, frame);
    taxAmount->move(Rect{1800, 1230, 1500, 300});
    auto* name = form.add<Field>("xTVS", 4, frame);
    name->move(Rect{60, 1560, 1700, 300});
    auto* amount = form.add<Num>("xNVS", 4, frame);
    amount->move(Rect{1800, 1560, 1500, 300});
    EXPECT_EQ(taxAmount->captionForMessages(), QStringLiteral("自動車取得税"));
    EXPECT_EQ(name->captionForMessages(), QStringLiteral("預法定費用"));
    EXPECT_EQ(amount->captionForMessages(), QStringLiteral("預法定費用"));
    name->setText(QStringLiteral("印紙代"));
    EXPECT_EQ(amount->captionForMessages(), QStringLiteral("印紙代"));
    name->setText(QStringLiteral("123"));
    EXPECT_EQ(amount->captionForMessages(), QStringLiteral("預法定費用")) << "a number names nothing";
}

// The year, month and day of an era date go by the date's name: the era combo heading their frame,
// or the combo they follow on their line, past the units 年 and 月 between them.
TEST(ColumnLimitCaption, TheYearMonthAndDayOfAnEraDateGoByTheDate) {
    test::TestEnv env;
    Form form{"F"};
    auto* group = form.add<Frame>("DateFrame", 2);
    group->move(Rect{6060, 1500, 2940, 900});
    auto* era = form.add<Combo>("xCDen", 7, group);
    era->move(Rect{0, 30, 1560, 330});
    era->setCaption(QStringLiteral("入庫"));
    QList<Num*> below;
    for (int part = 0; part < 3; ++part) {
        below << form.add<Num>("xNDate", 8 + part, group);
        below.last()->move(Rect{part * 660, 450, 600, 330});
    }
    for (Num* part : below) {
        EXPECT_EQ(part->captionForMessages(), QStringLiteral("入庫"));
    }

    auto* dated = form.add<Combo>("xCDgg", 0);
    dated->move(Rect{400, 30, 1900, 300});
    dated->setCaption(QStringLiteral("査定日付"));
    QList<Num*> beside;
    const char* units[] = {"年", "月", "日"};
    for (int part = 0; part < 3; ++part) {
        const Twips left = 2340 + part * 630;
        beside << form.add<Num>("xNDate", part);
        beside.last()->move(Rect{left, 30, 420, 300});
        auto* unit = form.add<Label>("xLUnit", part);
        unit->move(Rect{left + 430, 30, 200, 300});
        unit->setCaption(QString::fromUtf8(units[part]));
    }
    for (Num* part : beside) {
        EXPECT_EQ(part->captionForMessages(), QStringLiteral("査定日付"));
    }
    // A note written as a sentence over a field names nothing; the field it completes does.
    auto* note = form.add<Label>("Label1", 7);
    note->move(Rect{400, 360, 5040, 300});
    note->setCaption(QStringLiteral("※法定費用は査定額に含まれます。"));
    auto* kind = form.add<Field>("xFVS", 0);
    kind->move(Rect{400, 690, 2400, 300});
    kind->setCaption(QStringLiteral("型式類別"));
    auto* kindNumber = form.add<Field>("xFVS", 1);
    kindNumber->move(Rect{2880, 690, 900, 300});
    EXPECT_EQ(kindNumber->captionForMessages(), QStringLiteral("型式類別"));
}

}  // namespace
}  // namespace gv::ui
