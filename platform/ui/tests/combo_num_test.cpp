#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/ui/combo.h"
#include "platform/ui/form.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::ui {
namespace {

class ComboTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Combo combo;
    QStringList events;

    void SetUp() override {
        combo.on(Ev::Click, [this](Event&) { events << "Click"; });
        combo.on(Ev::Change, [this](Event&) { events << "Change"; });
    }
};

TEST_F(ComboTest, AddItemAtAPositionIsClampedToTheListAndAnswersTheIndex) {
    struct Case {
        int position;
        int expectedIndex;
        QStringList expectedTexts;
    };
    const Case cases[] = {
        {-1, 2, {"a", "b", "new"}},
        {0, 0, {"new", "a", "b"}},
        {1, 1, {"a", "new", "b"}},
        {7, 2, {"a", "b", "new"}},
    };
    for (const Case& c : cases) {
        combo.Clear();
        combo.AddItem("a", 1);
        combo.AddItem("b", 2);
        EXPECT_EQ(combo.AddItem("new", 9, c.position), c.expectedIndex) << c.position;
        QStringList texts;
        for (int i = 0; i < combo.ListCount(); ++i) {
            texts << combo.List(i);
        }
        EXPECT_EQ(texts, c.expectedTexts) << c.position;
        EXPECT_EQ(combo.ItemData(c.expectedIndex), 9);
    }
}

TEST_F(ComboTest, OrdinalPositionsFromOneAppendInOrder) {
    for (int n = 1; n <= 3; ++n) {
        combo.AddItem(QString::number(n), n * 10, n);
    }
    EXPECT_EQ(combo.List(0), "1");
    EXPECT_EQ(combo.List(2), "3");
    EXPECT_EQ(combo.ItemData(1), 20);
}

TEST_F(ComboTest, SelectingByCodeSetsTheTextAndRaisesClickOnlyOnAChange) {
    combo.AddItem("関東", 3);
    combo.AddItem("近畿", 5);
    combo.setListIndex(1);
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), "近畿");
    EXPECT_EQ(combo.ItemData(combo.ListIndex()), 5);
    EXPECT_EQ(events, QStringList{"Click"});
}

TEST_F(ComboTest, OutOfRangeReadsAnswerEmptyAndZero) {
    combo.AddItem("x", 4);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ItemData(-1), 0);
    EXPECT_EQ(combo.List(5), "");
    combo.setListIndex(7);
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(ComboTest, TextSelectsTheItemWithThatTextOrNone) {
    combo.AddItem("12", 12);
    combo.setText("12");
    EXPECT_EQ(combo.ListIndex(), 0);
    combo.setText("999");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "999");
    EXPECT_EQ(events, (QStringList{"Change", "Change"}));
}

TEST_F(ComboTest, ClearEmptiesListSelectionAndText) {
    combo.AddItem("a", 1);
    combo.setListIndex(0);
    combo.Clear();
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

TEST_F(ComboTest, SubItemsAndColumns) {
    combo.AddColumn(200);
    combo.AddColumn(60);
    const int i = combo.AddItem("市区町村名", 99);
    combo.AddSubItem(i, 1, "   99");
    EXPECT_EQ(combo.SubItem(i, 1), "   99");
    EXPECT_EQ(combo.SubItem(i, 2), "");
    EXPECT_EQ(combo.columnWidths(), (QList<int>{200, 60}));
}

// A name padded with blanks to the widest name of its list is wider than its box: away from
// the focus the box shows it from its first character, not scrolled to the caret at its end.
TEST(ComboShown, ATextWiderThanItsBoxShowsFromItsStartAwayFromTheFocus) {
    test::TestEnv env;
    Form form{QStringLiteral("F")};
    auto* list = form.add<Combo>(QStringLiteral("xCVS"), 0);
    auto* other = form.add<Combo>(QStringLiteral("xCVS"), 1);
    list->move({0, 0, 1500, 300});
    other->move({0, 400, 1500, 300});
    list->AddItem(QStringLiteral("- 認定なし") + QString(40, u' '), 0);
    form.show();
    auto* line = list->widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    other->SetFocus();
    list->setListIndex(0);
    EXPECT_EQ(line->cursorPosition(), 0);
    list->SetFocus();
    EXPECT_EQ(line->selectedText(), list->List(0)) << "entered, the whole text is selected";
}

TEST(NumTest, ChangeIsRaisedOnlyWhenTheValueChanges) {
    test::TestEnv env;
    Num num;
    int changes = 0;
    num.on(Ev::Change, [&](Event&) { ++changes; });
    EXPECT_EQ(num.Value().toInt(), 0);
    num.setValue(5);
    num.setValue(5);
    num.setValue(5.0);                               // the same number in another type
    num.setValue(gv::value(Currency::fromLong(5)));  // and as a record's amount
    num.setValue(6.5);
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(num.Value().toDouble(), 6.5);
    num.setValue(gv::value(Currency::fromDouble(6.5)));
    num.setValue(QStringLiteral("6.5"));  // a text is no number of the field
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace gv::ui
