/*
 * Checks a combo box and a number field, both from code and as shown. The ComboTest cases drive a
 * bare Combo without a form and compare its list, selection and text with the events its handlers
 * logged. The ComboShown cases put combos in a shown Form, change them through the same calls,
 * then look up the Qt child widgets to read what is displayed. The last test counts the Change
 * events of a Num.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <functional>

#include "platform/ui/combo.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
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
    // Names of the raised events in order, so a test sees which event a call raised and how often.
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
    // Each insert meets a list of a and b, whose end is index 2. Both -1 and 7 land there, while 0
    // and 1 push the item at that index down.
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

// Each position lies one past the end of the list: 1 with no items, 2 with one, 3 with two.
// Clamping turns them into indexes 0, 1 and 2, so index 1 carries 2 * 10 = 20.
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
    // Index 1 is already selected, so no second Click follows. Selecting by index raises no Change
    // either, although the text becomes the item's.
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), "近畿");
    EXPECT_EQ(combo.ItemData(combo.ListIndex()), 5);
    EXPECT_EQ(events, QStringList{"Click"});
}

TEST_F(ComboTest, OutOfRangeReadsAnswerEmptyAndZero) {
    combo.AddItem("x", 4);
    EXPECT_EQ(combo.ListIndex(), -1);
    // A caller may pass ListIndex() on without checking for an empty selection, but 0 can also be
    // the real number of an item.
    EXPECT_EQ(combo.ItemData(-1), 0);
    EXPECT_EQ(combo.List(5), "");
    combo.setListIndex(7);
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(ComboTest, TextSelectsTheItemWithThatTextOrNone) {
    combo.AddItem("12", 12);
    combo.setText("12");
    EXPECT_EQ(combo.ListIndex(), 0);
    // No item has this text, so the selection drops to -1 while the text stays. Both calls raise
    // Change and neither raises Click.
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
    // Column 0 is the item's own text, so sub-items count from 1. Leading blanks must survive, and
    // the unfilled column 2 reads as empty.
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
    // QLineEdit::selectAll would leave the caret at the end and scroll a long text. A caret at 0
    // with everything selected means the selection runs from the end back to the start.
    EXPECT_EQ(line->cursorPosition(), 0) << "and shown from its start";
    // A long text the person types ends with the caret at its end; leaving shows its start again.
    env.type("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");
    env.press(VkTab);
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(list->Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(line->cursorPosition(), 0);
}

// The shown drop-down list follows every change of the items, inside a batch or not, and a
// change of colour or selection leaves it as it is.
TEST(ComboShown, TheDropDownListFollowsEveryChangeOfItsItems) {
    struct Case {
        const char* name;
        std::function<void(Combo&)> change;
        QStringList rows;  // first column, then the second, row by row
    };
    const Case cases[] = {
        {"added", [](Combo& c) { c.AddItem(QStringLiteral("C"), 3); }, {"A", "a", "B", "b", "C", ""}},
        {"added in a batch",
         [](Combo& c) {
             // The batch lasts until the lambda returns, so it has ended before the rows are read.
             const Combo::Batch batch(c);
             c.AddItem(QStringLiteral("C"), 3);
             c.AddSubItem(2, 1, QStringLiteral("c"));
         },
         {"A", "a", "B", "b", "C", "c"}},
        {"renamed", [](Combo& c) { c.setList(1, QStringLiteral("X")); }, {"A", "a", "X", "b"}},
        {"sub-item", [](Combo& c) { c.AddSubItem(0, 1, QStringLiteral("z")); }, {"A", "z", "B", "b"}},
        {"cleared", [](Combo& c) { c.Clear(); }, {}},
        {"coloured and selected",
         [](Combo& c) {
             c.setBackColor(0x00FF00);
             c.setListIndex(1);
         },
         {"A", "a", "B", "b"}},
    };
    test::TestEnv env;
    for (const Case& test : cases) {
        Form form{QStringLiteral("F")};
        auto* combo = form.add<Combo>(QStringLiteral("xCVS"), 0);
        combo->move({0, 0, 1500, 300});
        combo->AddItem(QStringLiteral("A"), 1);
        combo->AddSubItem(0, 1, QStringLiteral("a"));
        combo->AddItem(QStringLiteral("B"), 2);
        combo->AddSubItem(1, 1, QStringLiteral("b"));
        form.show();
        // Made after the form is shown, so the rows must follow a list already displayed.
        test.change(*combo);
        auto* box = combo->widget()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr) << test.name;
        QStringList shown;
        for (int row = 0; row < box->model()->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                // A cell without text gives an empty string, hence the one after the added C. A
                // cleared list has no rows, so shown stays empty.
                shown << box->model()->index(row, column).data().toString();
            }
        }
        EXPECT_EQ(shown, test.rows) << test.name;
    }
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
    // The two changes are 0 to 5 and 5 to 6.5.
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(num.Value().toDouble(), 6.5);
    num.setValue(gv::value(Currency::fromDouble(6.5)));
    num.setValue(QStringLiteral("6.5"));  // a text is no number of the field
    // The Currency of 6.5 equals the value held and adds nothing. The string counts as a different
    // value although it reads the same, which makes three.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace gv::ui
