#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/text_box.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace gv::ui {
namespace {

class TextFieldsTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    TextBox* memo = form.add<TextBox>("xTDen");
    Tel* tel = form.add<Tel>("xTel1", 0);
    Zip* zip = form.add<Zip>("xZip1");
    Field* after = form.add<Field>("xFAfter");

    void SetUp() override {
        tel->setMask(QStringLiteral("______(____)____"));
        zip->setMask(QStringLiteral("___-____"));
        form.show();
    }
};

TEST_F(TextFieldsTest, TheKindsAreToldApartByTheirTypeNames) {
    QStringList kinds;
    for (Control* c : form.controls()) {
        kinds << c->kind();
    }
    EXPECT_EQ(kinds, (QStringList{"xText", "xTel", "xZip", "xField"}));
}

TEST_F(TextFieldsTest, AMultiLineFieldBreaksLinesWithCtrlEnterAndMovesOnWithEnter) {
    memo->SetFocus();
    env.type("ab");
    env.press(VkReturn, CtrlKey);
    env.type("cde");
    EXPECT_EQ(memo->Text(), "ab\r\ncde");
    auto* box = memo->widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), "ab\ncde");

    env.press(VkUp);  // from column 3 of "cde" to the end of "ab"
    env.type("X");
    EXPECT_EQ(memo->Text(), "abX\r\ncde");
    env.press(VkHome);
    env.press(VkDown);
    env.type("Y");
    EXPECT_EQ(memo->Text(), "abX\r\nYcde");

    env.press(VkReturn);
    EXPECT_EQ(form.ActiveControl(), tel);
    EXPECT_EQ(memo->ExitCode(), 2);
}

TEST_F(TextFieldsTest, ALineBreakCountsTwoBytesAgainstMaxLengthBAndUpDownCanLeave) {
    memo->setMaxLengthB(4);
    memo->SetFocus();
    env.type("ab");
    env.press(VkReturn, CtrlKey);
    env.type("c");  // "ab" CR LF is 4 bytes already
    EXPECT_EQ(memo->Text(), "ab\r\n");
    memo->setLostFocusAtVertArrow(1);
    env.press(VkDown);
    EXPECT_EQ(form.ActiveControl(), tel);
}

TEST_F(TextFieldsTest, TextFromTheInputMethodKeepsTheLineBreaksOfTheField) {
    memo->setText(QStringLiteral("一行目\r\n二行目"));
    memo->SetFocus();
    auto* box = memo->widget()->findChild<QPlainTextEdit*>();
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    box->setTextCursor(cursor);
    box->insertPlainText(QStringLiteral("です"));
    EXPECT_EQ(memo->Text(), QStringLiteral("一行目\r\n二行目です"));
    EXPECT_EQ(memo->SelStart(), memo->Text().size());
}

TEST_F(TextFieldsTest, AnEmptyMaskedFieldReadsAsItsMaskAndDigitsFillItsPlaces) {
    EXPECT_EQ(zip->Text(), "___-____");
    EXPECT_EQ(tel->prop(u"Text").toString(), "______(____)____");
    zip->setLostFocusAtFullInput(true);
    zip->SetFocus();
    env.type("150a0");
    EXPECT_EQ(zip->Text(), "150-0___");
    env.press(VkBack);
    env.press(VkBack);
    EXPECT_EQ(zip->Text(), "15_-____");
    env.type("000013");  // the field is full before the last digit, which lands in the next one
    EXPECT_EQ(zip->Text(), "150-0001");
    EXPECT_EQ(zip->ExitCode(), 5);
    EXPECT_EQ(form.ActiveControl(), after);
    EXPECT_EQ(after->Text(), "3");
}

// The person clicks into an empty masked field past its first place: the focus comes first, then
// the click puts the caret where it landed; the digits typed next still fill the field from its
// first place. With the focus already there, a click places the caret where it lands.
TEST_F(TextFieldsTest, AClickThatBringsTheFocusStartsTypingAtTheFirstEmptyPlace) {
    auto* line = zip->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    zip->SetFocus();
    line->setCursorPosition(8);  // where the click landed, after the focus came
    QCoreApplication::processEvents();
    env.type("176");
    EXPECT_EQ(zip->Text(), "176-____");
    line->setCursorPosition(8);
    QCoreApplication::processEvents();
    env.type("0");
    EXPECT_EQ(zip->Text(), "176-____") << "no place after the caret";
}

TEST_F(TextFieldsTest, CodeSetsAMaskedTextAsShownOrByItsDigits) {
    struct Case {
        const char* given;
        const char* text;
    };
    const Case cases[] = {
        {"150-0001", "150-0001"}, {"1500001", "150-0001"},  {"", "___-____"},
        {"15", "15_-____"},       {"15_-____", "15_-____"}, {"150-00012", "150-0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        zip->setProp(u"Text", QString::fromUtf8(c.given));
        EXPECT_EQ(zip->Text(), QString::fromUtf8(c.text));
    }
    tel->setText(QStringLiteral("0312345678"));
    EXPECT_EQ(tel->Text(), "031234(5678)____");
}

TEST_F(TextFieldsTest, DeleteGivesAPlaceBackAndALockedMaskedFieldKeepsItsText) {
    zip->setText(QStringLiteral("1500001"));
    zip->SetFocus();
    env.press(VkHome);
    env.press(VkRight);
    env.press(VkDelete);
    EXPECT_EQ(zip->Text(), "1_0-0001");
    env.type("2");
    EXPECT_EQ(zip->Text(), "120-0001");
    env.press(VkRight);
    env.type("9");  // the caret stood before the hyphen: the next place takes the digit
    EXPECT_EQ(zip->Text(), "120-9001");
    zip->setLocked(true);
    env.press(VkBack);
    EXPECT_EQ(zip->Text(), "120-9001");
}

}  // namespace
}  // namespace gv::ui
