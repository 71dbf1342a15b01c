// An input control bound to a column takes no more than the column stores, whether the person
// types it key by key, pastes it or commits it through the input method; a code field narrows
// full-width letters and digits before its byte limit counts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "platform/ui/column_limit.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"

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
        caption->setCaption(QStringLiteral("定員"));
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
    seats->SetFocus();
    env.type("12345678901234567890");
    EXPECT_EQ(seats->Text(), "1234567890");
    seats->setText(QString());
    env.type("2147483648");  // one above INT
    EXPECT_EQ(seats->Text(), "214748364");
    seats->setText(QString());
    env.type("a1-.b2");
    EXPECT_EQ(seats->Text(), "12");

    distance->SetFocus();
    env.type("123456789012");
    EXPECT_EQ(distance->Value().toDouble(), 1234567890.0);

    code->SetFocus();
    env.type("12345678901234567890");
    EXPECT_EQ(code->Text(), "1234567890");
    EXPECT_TRUE(boxes().isEmpty());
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

TEST_F(ColumnLimitedFields, ALabelAboveOrLeftNamesAFieldWithoutACaption) {
    EXPECT_EQ(seats->captionForMessages(), QStringLiteral("定員"));
    EXPECT_EQ(after->captionForMessages(), QString());
    after->setToolTipText(QStringLiteral("備考"));
    EXPECT_EQ(after->captionForMessages(), QStringLiteral("備考"));
    EXPECT_EQ(distance->captionForMessages(), QStringLiteral("走行距離"));
}

}  // namespace
}  // namespace gv::ui
