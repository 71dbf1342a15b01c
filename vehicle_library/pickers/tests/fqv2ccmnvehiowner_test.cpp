// The owner-code picker: the name search, confirming and choosing an owner, and the owner record
// array that OwnerSelect hands back.
#include <gtest/gtest.h>

#include "platform/localdb/local_database.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "schema/reference_files.h"
#include "vehicle_library/pickers/fqv2ccmnvehiowner.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Runs the owner picker against a generated owner file: a name search fills the grid, Enter on a
// row confirms an owner, and choosing hands back that owner as a list of twelve values. The search
// moves the focus to the grid when it finds something and keeps it in the field when it does not.
// The Tag of the grid holds the confirmation, which a new search or a move to another row resets
// to 0. Tests share the owner file written by the fixture and the recorded events, which are
// cleared before a new picker is judged.
const QString kNinetyBytes = QStringLiteral("ＡＢＣ") + QString(42, QChar(u'あ'));

// The twelve values reported when no owner is chosen. The zeros keep the types of a real record,
// so a receiver can read either in the same way.
QVariantList noOwner() {
    return {gv::integer(0), std::int32_t(0), 0.0,       std::int32_t(0), std::int32_t(0), std::int32_t(0),
            QString(),      QString(),       QString(), QString(),       QString(),       std::int32_t(0)};
}

class OwnerPickerTest : public PickerTest {
  protected:
    // Adds three owners to the samples: a name of exactly 90 bytes, the same name with one more
    // full-width letter, and a name containing a tab. The file has to be written before a picker
    // searches it.
    OwnerPickerTest() {
        QList<gv::schema::OwnerCodeRow> owners = gv::schema::sampleOwners();
        owners.append({8, 1, kNinetyBytes, 800001, QStringLiteral("x"), QString(), 1, QString(), 0});
        owners.append({8, 2, kNinetyBytes + u'Ｄ', 800002, QStringLiteral("x"), QString(), 1, QString(), 0});
        owners.append(
            {8, 3, QStringLiteral("タブ\t入り"), 800003, QStringLiteral("x"), QString(), 1, QString(), 0});
        gv::schema::makeOwnerCodeFile(gv::localdb::filePath(u"OwnerCD.fdb"), owners);
    }

    FQV2CCMNVEHIOWNER* open() {
        EXPECT_TRUE(entry->ShowOwnerCD());
        return shown<FQV2CCMNVEHIOWNER>();
    }

    // Sets the text in one step and relies on Enter to start the search. The focus comes first so
    // that the key reaches the field.
    void search(FQV2CCMNVEHIOWNER* picker, const QString& text) {
        picker->xFSelct->SetFocus();
        picker->xFSelct->setText(text);
        key(gv::ui::VkReturn);
    }

    // The focus must be on the grid before Enter, or the key would go to the search field instead.
    void confirmRow(FQV2CCMNVEHIOWNER* picker, int row) {
        picker->VSGrid->SetFocus();
        picker->VSGrid->select(row, 0);
        key(gv::ui::VkReturn);
    }

    // Searches, confirms the first row and chooses it: the array OwnerSelect reported.
    QVariantList chooseFirst(const QString& text) {
        events.clear();
        FQV2CCMNVEHIOWNER* picker = open();
        search(picker, text);
        confirmRow(picker, 1);
        choose();
        closeDelay();
        EXPECT_EQ(events.size(), 1);
        return events.isEmpty() ? QVariantList() : events[0].args.value(0).toList();
    }
};

TEST_F(OwnerPickerTest, SearchListsTheOwnersAndGivesTheGridTheFocus) {
    FQV2CCMNVEHIOWNER* picker = open();
    EXPECT_EQ(picker->xFSelct->Caption(), QStringLiteral("所有者名"));
    EXPECT_EQ(picker->xFSelct->ToolTipText(), QStringLiteral("【中間一致】 所有者名の一部を指定します。"));
    EXPECT_TRUE(picker->ShowInTaskbar());
    Grid* grid = picker->VSGrid();
    search(picker, QStringLiteral("リース"));
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("ガラビオリース株式会社"));
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("中部カーリース株式会社"));
    EXPECT_EQ(grid->text(3, 1), QString());
    // The address cell is put together from parts that are reported separately: 東京都港区芝公園, then 2
    // with 丁目, then 4-1.
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("東京都港区芝公園2丁目4-1"));
    EXPECT_TRUE(grid->ColHidden(3));
    EXPECT_EQ(picker->ActiveControl(), grid);

    // Enter again with the same text does not search again; after leaving and coming back it does.
    grid->setText(1, 1, QStringLiteral("touched"));
    picker->xFSelct->SetFocus();
    key(gv::ui::VkReturn);
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("ガラビオリース株式会社")) << "a new visit searches again";
    picker->xFSelct->SetFocus();
    grid->setText(1, 1, QStringLiteral("touched"));
    search(picker, QStringLiteral("該当なし"));
    EXPECT_EQ(grid->text(1, 1), QString()) << "a search that finds nothing clears the grid";
    // With nothing found the focus stays in the field, so the next Enter belongs to the same visit
    // and the same text is not searched again.
    EXPECT_EQ(picker->ActiveControl(), picker->xFSelct());
    grid->setText(1, 1, QStringLiteral("touched"));
    key(gv::ui::VkReturn);
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("touched")) << "the same text twice searches once";
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(OwnerPickerTest, ChooseReturnsTheConfirmedOwner) {
    const QVariantList owner = chooseFirst(QStringLiteral("リース"));
    const QVariantList expected = {gv::integer(1),
                                   std::int32_t(100101),
                                   0.0,
                                   std::int32_t(0),
                                   std::int32_t(0),
                                   std::int32_t(0),
                                   QString(),
                                   QStringLiteral("ガラビオリース株式会社"),
                                   QStringLiteral("東京都港区芝公園"),
                                   QStringLiteral("4-1"),
                                   QString(),
                                   std::int32_t(2)};
    EXPECT_EQ(owner, expected);
    // QVariant treats numbers of different types as equal when their values match, so the types
    // are compared on their own.
    for (int i = 0; i < owner.size(); ++i) {
        EXPECT_EQ(owner[i].typeId(), expected[i].typeId()) << "index " << i;
    }
}

TEST_F(OwnerPickerTest, TheChosenNameIsNarrowedOnlyBeyondNinetyBytes) {
    struct Case {
        QString search;
        QString name;
    };
    // Kana and full-width letters count two bytes. ＡＢＣ and 42 あ make 45 characters, or 90 bytes,
    // and stay as they are. Another Ｄ makes 92 bytes, and the letters become ABC and D while the
    // あ, which have no narrow form, remain. The short names pass unchanged, the tab included.
    const Case cases[] = {
        {QStringLiteral("ＡＢＣ"), kNinetyBytes},  // the 90-byte name sorts first (serial 1)
        {QStringLiteral("あＤ"), QStringLiteral("ABC") + QString(42, QChar(u'あ')) + u'D'},
        {QStringLiteral("タブ"), QStringLiteral("タブ\t入り")},
        {QStringLiteral("北陸"), QStringLiteral("北陸オートファイナンス株式会社")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        const QVariantList owner = chooseFirst(c.search);
        ASSERT_EQ(owner.size(), 12);
        EXPECT_EQ(owner[7], QVariant(c.name));
    }
    // An owner without a chome number reports 0 at index 11, where the first leasing company
    // reports 2.
    EXPECT_EQ(chooseFirst(QStringLiteral("北陸"))[11], QVariant(std::int32_t(0))) << "chome 0";
}

// Covers four ways to close. For back and the close box a row is confirmed first, which shows that
// the confirmation does not reach the event.
TEST_F(OwnerPickerTest, WithoutAConfirmedOwnerEveryCloseReportsNoOwner) {
    enum class Close { ChooseUnsearched, ChooseUnconfirmed, Back, CloseBox };
    for (const Close how :
         {Close::ChooseUnsearched, Close::ChooseUnconfirmed, Close::Back, Close::CloseBox}) {
        events.clear();
        FQV2CCMNVEHIOWNER* picker = open();
        if (how != Close::ChooseUnsearched) {
            search(picker, QStringLiteral("リース"));
        }
        if (how == Close::Back || how == Close::CloseBox) {
            confirmRow(picker, 1);
        }
        switch (how) {
            case Close::ChooseUnsearched:
                // Choosing is enabled before the first search, so this route is open to the
                // operator without any help from the test.
                EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
                choose();
                closeDelay();
                break;
            case Close::ChooseUnconfirmed:
                // Enabled by code so that the choice gets through with no row confirmed. The
                // picker still closes and reports the empty record.
                picker->xCmdBtn(10)->setEnabled(true);
                choose();
                closeDelay();
                break;
            case Close::Back:
                back();
                closeDelay();
                break;
            case Close::CloseBox:
                picker->closeByPerson();
                break;
        }
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].name, QStringLiteral("OwnerSelect"));
        EXPECT_EQ(events[0].args.value(0).toList(), noOwner());
    }
}

TEST_F(OwnerPickerTest, ANewSearchWithdrawsTheConfirmation) {
    FQV2CCMNVEHIOWNER* picker = open();
    search(picker, QStringLiteral("リース"));
    confirmRow(picker, 1);
    Grid* grid = picker->VSGrid();
    EXPECT_EQ(grid->Tag(), QStringLiteral("1"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    // The new text finds owners again, but the old confirmation is not carried over to the new
    // list.
    search(picker, QStringLiteral("株式会社"));
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    EXPECT_EQ(grid->BackColorSel(), kBrowsingSelection);

    // Every move withdraws it too, even onto a blank row; Enter on the confirmed row does nothing.
    confirmRow(picker, 2);
    EXPECT_EQ(grid->Tag(), QStringLiteral("2"));
    // Confirming moves the focus on with a Tab. A second Enter on the same row must not do so, and
    // the grid still being active proves it.
    grid->SetFocus();
    key(gv::ui::VkReturn);
    EXPECT_EQ(picker->ActiveControl(), grid) << "no Tab on the confirmed row";
    grid->select(grid->Rows() - 1, 0);
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
}

}  // namespace
}  // namespace garavio::vehicle::testing
