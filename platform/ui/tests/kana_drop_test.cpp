/*
 * Drives two kinds of control through a test environment that stands in for the input method,
 * mouse and keyboard. The first half composes text into a name field and follows its reading into
 * the attached Kana control, whose text is already updated when Ev::Reading arrives; a name
 * replaced as a whole starts a new reading, a name edited in part extends it. The second half
 * fills a Drop and a Combo and checks selection, keys, list drawing and batches, partly on the Qt
 * combo box behind them. Each fixture declares env ahead of its form, so the environment exists
 * before the controls and outlives them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTreeView>

#include <functional>

#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// The customer block of an estimate: the name field, its kana field and the next field.
class KanaTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Field* name = form.add<Field>("xFVS", 14);
    Kana* kana = form.add<Kana>("xKana1");
    Field* other = form.add<Field>("xFVS", 15);
    QStringList readings;

    // The handler stores the whole text of the kana field at each event, so readings is a running
    // history of that field, not a list of separate pieces.
    void SetUp() override {
        kana->attach(name);
        kana->on(Ev::Reading, [this](Event&) { readings << kana->Text(); });
        form.show();
        name->SetFocus();
    }
};

// The second reading is appended to the first, so the second event already carries both.
// Half-width katakana writes a voiced sound as two characters: やまだ has three characters, ﾔﾏﾀﾞ
// four.
TEST_F(KanaTest, EachConversionInTheSourceAddsItsReadingInHalfWidthKatakana) {
    env.compose(name, QStringLiteral("やまだ"), QStringLiteral("山田"));
    env.compose(name, QStringLiteral("たろう"), QStringLiteral("太郎"));
    EXPECT_EQ(name->Text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    EXPECT_EQ(readings, (QStringList{QStringLiteral("ﾔﾏﾀﾞ"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ")}));
    EXPECT_EQ(kana->kind(), "xKana");
}

TEST_F(KanaTest, KanaCommittedAsItIsIsItsOwnReadingAndOtherInputBringsNone) {
    env.compose(name, QStringLiteral("すずき"), QStringLiteral("すずき"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ｽｽﾞｷ"));
    env.type("Jr");                                               // typed without the input method
    env.compose(name, QStringLiteral(""), QStringLiteral("様"));  // no kana composed before it
    other->SetFocus();
    // The kana field is attached to name alone, so a composition in another field must leave the
    // reading as it was.
    env.compose(other, QStringLiteral("とうきょう"), QStringLiteral("東京"));
    EXPECT_EQ(name->Text(), QStringLiteral("すずきJr様"));
    EXPECT_EQ(other->Text(), QStringLiteral("東京"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ｽｽﾞｷ"));
    // One event for すずき, and none for the typed letters, the composition without kana or the one
    // made in other.
    EXPECT_EQ(readings.size(), 1);
}

// The second composition lands behind 佐藤, which is still in the name field. The reading is ｲﾄｳ
// alone because the kana field was emptied by code, not because the name changed.
TEST_F(KanaTest, TheFormsCopyTheReadingFromTheEventAndMayEmptyTheKanaField) {
    Field* kanaCopy = form.add<Field>("xFVehi", 36);
    kana->on(Ev::Reading, [&](Event&) { kanaCopy->setText(kana->Text()); });
    env.compose(name, QStringLiteral("さとう"), QStringLiteral("佐藤"));
    EXPECT_EQ(kanaCopy->Text(), QStringLiteral("ｻﾄｳ"));
    kana->setText(QString());  // the name was cleared: the form starts the reading anew
    env.compose(name, QStringLiteral("いとう"), QStringLiteral("伊藤"));
    EXPECT_EQ(kanaCopy->Text(), QStringLiteral("ｲﾄｳ"));
}

// The reading of a name typed anew replaces the old name's; a name edited in part adds to it.
TEST_F(KanaTest, ANameTypedAnewGetsItsOwnReadingAlone) {
    kana->setText(QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"));  // the record's name and reading, shown
    name->setText(QStringLiteral("鈴木 花子"));
    // Over the whole name selected.
    name->setSelStart(0);
    // The selection covers all five characters, the space included. The first composition replaces
    // them and the old reading; the second finds nothing selected and adds ｼﾞﾛｳ to ﾀﾅｶ.
    name->setSelLength(int(name->Text().size()));
    env.compose(name, QStringLiteral("たなか"), QStringLiteral("田中"));
    env.compose(name, QStringLiteral("じろう"), QStringLiteral("次郎"));
    EXPECT_EQ(name->Text(), QStringLiteral("田中次郎"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ﾀﾅｶｼﾞﾛｳ"));
    // Into the name emptied key by key.
    for (int i = 0; i < 4; ++i) {
        // One press for each character of 田中次郎, working back from the caret that the last
        // composition left at the end.
        env.press(VkBack);
    }
    ASSERT_EQ(name->Text(), QString());
    env.compose(name, QStringLiteral("さとう"), QStringLiteral("佐藤"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ｻﾄｳ"));
    // Edited in part: the reading typed is added.
    env.compose(name, QStringLiteral("いちろう"), QStringLiteral("一郎"));
    EXPECT_EQ(name->Text(), QStringLiteral("佐藤一郎"));
    EXPECT_EQ(kana->Text(), QStringLiteral("ｻﾄｳｲﾁﾛｳ"));
    // Four compositions give four events. Setting the kana text by code at the start and deleting
    // the name by key add no entry here.
    EXPECT_EQ(readings, (QStringList{QStringLiteral("ﾀﾅｶ"), QStringLiteral("ﾀﾅｶｼﾞﾛｳ"), QStringLiteral("ｻﾄｳ"),
                                     QStringLiteral("ｻﾄｳｲﾁﾛｳ")}));
}

// Every way a person selects the whole of the name, the caret already at its end, before typing
// a new one over it: the new name's reading alone.
TEST_F(KanaTest, ANameTypedOverAfterSelectingAllOfItGetsItsOwnReading) {
    // The control's widget may hand its focus to an inner editor, so the line edit is looked up
    // through the focus proxy first. The cast gives null if neither is a QLineEdit, and the
    // callers below don't check for that.
    const auto input = [this] {
        QWidget* widget = name->widget();
        return qobject_cast<QLineEdit*>(widget->focusProxy() != nullptr ? widget->focusProxy() : widget);
    };
    const struct {
        const char* way;
        std::function<void()> selectAll;
    } ways[] = {
        {"Ctrl+A", [&] { env.keyToWindow(name, Qt::Key_A, Qt::ControlModifier); }},
        {"triple click", [&] { env.tripleClickWindow(name); }},
        {"Shift+Home", [&] { env.press(VkHome, ShiftKey); }},
        {"Shift+End from the start",
         [&] {
             // Home first, so that the selection runs forwards and leaves the caret at the end;
             // Shift+Home above selects backwards and leaves it at the start.
             env.press(VkHome);
             env.press(VkEnd, ShiftKey);
         }},
        {"the context menu's select all", [&] { input()->selectAll(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        kana->setText(QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"));  // the record's name and reading, shown
        name->setText(QStringLiteral("鈴木 花子"));
        name->SetFocus();
        env.press(VkEnd);
        // Five is the length of 鈴木 花子 with its space. Each way has to start with the caret there,
        // as it does after a person has entered the name.
        ASSERT_EQ(input()->cursorPosition(), 5);
        way.selectAll();
        // Confirms that this way really selected everything; otherwise a wrong reading further
        // down could not be told from a selection that failed.
        ASSERT_EQ(input()->selectedText(), QStringLiteral("鈴木 花子"));
        env.compose(name, QStringLiteral("たなか"), QStringLiteral("田中"));
        env.compose(name, QStringLiteral("じろう"), QStringLiteral("二郎"));
        EXPECT_EQ(name->Text(), QStringLiteral("田中二郎"));
        EXPECT_EQ(kana->Text(), QStringLiteral("ﾀﾅｶｼﾞﾛｳ"));
        // Takes the focus away so that SetFocus at the top of the next pass is a real change of
        // focus.
        other->SetFocus();
    }
}

class DropTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Drop* drop = form.add<Drop>("xDPRName");
    Field* next = form.add<Field>("xField");
    int clicks = 0;

    void SetUp() override {
        for (const char* printer : {"Canon LBP", "Epson PX", "Brother HL", "Epson LP"}) {
            // ListCount is read before the item is added, so each item's data equals its index, 0
            // to 3.
            drop->AddItem(QString::fromLatin1(printer), drop->ListCount());
        }
        // Attached after the list is filled, so clicks starts counting with the test's own
        // actions.
        drop->on(Ev::Click, [this](Event&) { ++clicks; });
        form.show();
    }
};

TEST_F(DropTest, ItsTextIsTheSelectedItemsAndSettingTextSelects) {
    EXPECT_EQ(drop->ListIndex(), -1);
    EXPECT_EQ(drop->Text(), "");
    drop->setProp(u"Text", QStringLiteral("Brother HL"));
    EXPECT_EQ(drop->ListIndex(), 2);
    EXPECT_EQ(drop->ItemData(drop->ListIndex()), 2);
    drop->setText(QStringLiteral("Brother"));  // no such item
    EXPECT_EQ(drop->ListIndex(), -1);
    EXPECT_EQ(drop->Text(), "");
    drop->setListIndex(0);
    EXPECT_EQ(drop->Text(), "Canon LBP");
    // The selection went from -1 to 2, back to -1 and then to 0: three changes made by code, three
    // Click events.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(drop->kind(), "xDrop");
    EXPECT_FALSE(static_cast<QComboBox*>(drop->widget()->focusProxy())->isEditable());
}

// The list order is Canon LBP, Epson PX, Brother HL, Epson LP. Letters match in either case and
// search onwards from the current item, so e, E, e visits 1, 3 and 1 again.
TEST_F(DropTest, KeysChooseItemsButNeverEditTheText) {
    drop->SetFocus();
    env.type("e");  // the first item beginning with E
    EXPECT_EQ(drop->Text(), "Epson PX");
    env.type("E");  // the next one, then round to the first again
    EXPECT_EQ(drop->Text(), "Epson LP");
    env.type("e");
    EXPECT_EQ(drop->Text(), "Epson PX");
    env.type("x");  // no item begins with it
    env.press(VkBack);
    env.press(VkDelete);
    EXPECT_EQ(drop->Text(), "Epson PX");
    // From index 1, Down goes to 2 and two Ups go to 0, then End goes to 3, the last item.
    env.press(VkDown);
    EXPECT_EQ(drop->Text(), "Brother HL");
    env.press(VkUp);
    env.press(VkUp);
    EXPECT_EQ(drop->ListIndex(), 0);
    env.press(VkEnd);
    EXPECT_EQ(drop->ListIndex(), 3);
    env.press(VkReturn);
    EXPECT_EQ(form.ActiveControl(), next);
}

TEST_F(DropTest, AComboListTakesItsItemHeightBordersAndSelectedColour) {
    Combo* combo = form.add<Combo>("xCDen", 2);
    combo->setProp(u"DefHeight", 22);
    combo->setProp(u"ItemBorder", 1);
    combo->setProp(u"ItemBorderColor", 0xE0E0E0);
    combo->setProp(u"ItemVertBorder", 1);
    // Colour properties hold red in the lowest byte and blue in the third: 0x0000FF is red, and
    // 12938034, or 0xC56B32, becomes QColor(0x32, 0x6B, 0xC5).
    combo->setProp(u"ItemVertBorderColor", 0x0000FF);
    combo->setProp(u"SelectedColor", 12938034);
    EXPECT_EQ(combo->prop(u"SelectedColor").toInt(), 0xC56B32);
    combo->AddColumn(100, 0);
    combo->AddColumn(60, 1);
    combo->AddItem(QStringLiteral("山田"), 7);
    combo->AddSubItem(0, 1, QStringLiteral("    7"));
    combo->AddItem(QStringLiteral("佐藤"), 8);
    form.show();

    auto* box = static_cast<QComboBox*>(combo->widget()->focusProxy());
    box->showPopup();  // the list is made when it first drops down
    auto* list = static_cast<QTreeView*>(box->view());
    list->resize(200, 100);
    EXPECT_EQ(list->sizeHintForRow(0), 22);
    EXPECT_EQ(list->palette().color(QPalette::Highlight), QColor(0x32, 0x6B, 0xC5));
    // An item as the list draws it: the border under it and the one at its right.
    QImage drawn(100, 22, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&drawn);
        QStyleOptionViewItem option;
        option.rect = drawn.rect();
        list->itemDelegate()->paint(&painter, option, list->model()->index(0, 0));
    }
    // The image is 100 by 22, so row 21 is its bottom edge and column 99 its right edge. Grey has
    // equal channels and proves only the border's place; the red one also proves the byte order.
    EXPECT_EQ(QColor(drawn.pixel(20, 21)), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(QColor(drawn.pixel(99, 5)), QColor(0xFF, 0, 0));
    EXPECT_EQ(QColor(drawn.pixel(90, 2)), QColor(Qt::white));
}

TEST_F(DropTest, AComboBatchShowsItsItemsOnceItEnds) {
    Combo* combo = form.add<Combo>("xCDen", 3);
    form.show();
    // Fetched once, before the batches, so the later counts rely on the combo filling this same
    // model and not putting a new one in its place.
    auto* model = static_cast<QComboBox*>(combo->widget()->focusProxy())->model();
    {
        const Combo::Batch outer(*combo);
        combo->AddItem(QStringLiteral("山田"), 7);
        {
            const Combo::Batch inner(*combo);
            combo->AddItem(QStringLiteral("佐藤"), 8);
            // Row 1 can be addressed although the model has no rows yet: items held back already
            // have their index.
            combo->AddSubItem(1, 1, QStringLiteral("    8"));
        }
        combo->setList(0, QStringLiteral("山田  "));
        // The inner batch has ended here, yet nothing shows; only the end of the outermost one
        // fills the model. ListCount reports the held items meanwhile.
        EXPECT_EQ(model->rowCount(), 0) << "held back until the outer batch ends";
        EXPECT_EQ(combo->ListCount(), 2);
    }
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("山田  "));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("    8"));
    combo->AddItem(QStringLiteral("鈴木"), 9);
    EXPECT_EQ(model->rowCount(), 3) << "outside a batch every change shows at once";
}

}  // namespace
}  // namespace gv::ui
