/*
 * Checks the folder tree of the sample dialog against TSampleInfo: how the tree is built, which
 * row is current after opening, and what creating, renaming and deleting leave in both. A test
 * stores folders, opens the dialog, chooses a row, clicks a button or types a name, then compares
 * the tree with the rows read back. xCmdBtn1 starts a new folder, xCmdBtn2 a rename and xCmdBtn3 a
 * delete. Folder 1 is the root, which the tree shows although no test stores a row for it. Tests
 * that open the dialog in a loop unload it at the end of each pass.
 */
#include <gtest/gtest.h>

#include "platform/db/testing/statement_faults.h"
#include "platform/suite/sys_helper.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/sample/tests/sample_fixture.h"

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;

// Siblings out of name order; 9 hangs at the top level, 10 under a folder that is not loaded,
// 7 is deleted and holds the highest number.
const QList<Folder> kStoredFolders = {
    {6, QStringLiteral("板金"), 1},     {2, QStringLiteral("車検"), 1},
    {3, QStringLiteral("法定点検"), 2}, {4, QStringLiteral("輸入車"), 3},
    {5, QStringLiteral("オイル"), 1},   {8, QStringLiteral("交換"), 5},
    {11, QStringLiteral("オイル"), 1},  {9, QStringLiteral("上"), 0},
    {10, QStringLiteral("迷子"), 99},   {7, QStringLiteral("消えた"), 1, 20250101},
};

// Gives one line a row below the header: a space for each level under the top, the name, then the
// folder number from column 1. 輸入車 at level 4 becomes three spaces and 輸入車#4, so a single list
// comparison covers order, nesting and numbers.
QStringList treeLines(const gv::ui::Grid& tree) {
    QStringList lines;
    for (int r = 1; r < tree.Rows(); ++r) {
        lines << QString(tree.RowOutlineLevel(r) - 1, u' ') + tree.text(r, 0) + u'#' + tree.text(r, 1);
    }
    return lines;
}

TEST_F(SampleDialogTest, TheTreeHangsEachFolderUnderItsParentSiblingsByNameThenNumber) {
    addFolders(kStoredFolders);
    FQV2XD122_4& d = open();
    // The two folders named オイル are told apart by number, 5 before 11, and 8 follows its parent 5
    // before the next sibling comes. 9 and 10 have no loaded parent and stand at level 1 after the
    // whole root branch. The deleted 7 has no line.
    EXPECT_EQ(treeLines(*d.fg()), (QStringList{
                                      QStringLiteral("【整備】#1"),
                                      QStringLiteral(" オイル#5"),
                                      QStringLiteral("  交換#8"),
                                      QStringLiteral(" オイル#11"),
                                      QStringLiteral(" 車検#2"),
                                      QStringLiteral("  法定点検#3"),
                                      QStringLiteral("   輸入車#4"),
                                      QStringLiteral(" 板金#6"),
                                      QStringLiteral("上#9"),
                                      QStringLiteral("迷子#10"),
                                  }));
    // every cell of the stored columns carries the value as text and as data
    const int row = rowOf(3);
    // Column 3 is the parent's number, 2 for folder 3, and column 6 the creator that addFolders
    // stamps.
    EXPECT_EQ(d.fg()->text(row, 3), QStringLiteral("2"));
    EXPECT_EQ(d.fg()->data(row, 3).toInt(), 2);
    EXPECT_EQ(d.fg()->text(row, 6), QStringLiteral("maker"));
    EXPECT_FALSE(d.fg()->CellPicture(row, 0).isNull());
}

// The folder asked for is current with its ancestors open; any other request gives the root
// with every branch closed.
TEST_F(SampleDialogTest, TheVouchersFolderIsCurrentWithItsAncestorsOpen) {
    addFolders(kStoredFolders);
    struct Case {
        int requested;
        int current;
    };
    // 4 is a live folder three levels below the root. 0 asks for no folder, 7 is deleted and 42 is
    // not stored, so these three end on the root.
    for (const Case c : {Case{4, 4}, Case{0, 1}, Case{7, 1}, Case{42, 1}}) {
        SCOPED_TRACE(c.requested);
        // The dialog takes its starting folder from this record, so it is set before each open().
        setFiling(c.requested, QStringLiteral("名"));
        FQV2XD122_4& d = open();
        const gv::ui::Grid& tree = *d.fg();
        EXPECT_EQ(tree.Row(), rowOf(c.current));
        EXPECT_EQ(tree.TopRow(), rowOf(c.current));
        // 1, 2 and 3 are the ancestors of 4. They are open for that request alone; for the others
        // even the root is closed.
        for (const int folder : {1, 2, 3}) {
            EXPECT_EQ(tree.IsCollapsed(rowOf(folder)), c.requested != 4) << folder;
        }
        // 5 has a child but is no ancestor of 4, so its branch is closed in every case.
        EXPECT_TRUE(tree.IsCollapsed(rowOf(5)));
        d.unload();
    }
}

TEST_F(SampleDialogTest, TheFirstFolderOfAnEmptyTableIsNumberTwoUnderTheRoot) {
    FQV2XD122_4& d = open();
    fx.env.click(d.xCmdBtn1());
    const gv::ui::Grid& tree = *d.fg();
    // Row 1 is the root, so its first child lands in row 2 at level 2, with its editor already
    // open and input set for Japanese.
    EXPECT_EQ(tree.Row(), 2);
    EXPECT_EQ(tree.text(2, 0), QStringLiteral("新しいフォルダ"));
    EXPECT_EQ(tree.RowOutlineLevel(2), 2);
    EXPECT_TRUE(tree.Editing());
    EXPECT_EQ(gv::ui::Env::get().imeMode(d.fg()), 1);
    EXPECT_EQ(fx.env.inputMethodCalls().value(fx.env.inputMethodCalls().size() - 1),
              QStringLiteral("Activate"));
    typeIntoTree(QStringLiteral("車検"));
    // Creation and update carry the same pinned time and login, and the parent is the root's 1.
    // With no row stored, numbering goes on from the root, which gives 2.
    EXPECT_EQ(folderRows(),
              (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("車検"), QStringLiteral("1"),
                                   QStringLiteral("0"), QStringLiteral("2026/12/14 10:20:30"),
                                   gv::suite::SysHelper().LoginName(), QStringLiteral("2026/12/14 10:20:30"),
                                   gv::suite::SysHelper().LoginName(), QStringLiteral("0"),
                                   QStringLiteral("<null>")}}));
    // Once stored, the folder is found by its number and is current, and it can be deleted at
    // once.
    EXPECT_EQ(tree.Row(), rowOf(2));
    EXPECT_EQ(tree.data(tree.Row(), 1).toInt(), 2);
    EXPECT_TRUE(d.xCmdBtn3()->Enabled());
}

// A new folder goes first under the current one, numbered after the highest number, deleted
// folders counted.
TEST_F(SampleDialogTest, ANewFolderIsTheFirstChildOfTheCurrentOne) {
    addFolders(kStoredFolders);
    for (const int parent : {1, 5}) {
        SCOPED_TRACE(parent);
        FQV2XD122_4& d = open();
        choose(parent);
        fx.env.click(d.xCmdBtn1());
        const gv::ui::Grid& tree = *d.fg();
        // While its name is being typed the new row stands directly below the parent, ahead of
        // older children: under 5 it comes before 8.
        EXPECT_EQ(tree.Row(), rowOf(parent) + 1);
        EXPECT_EQ(tree.nodeParent(tree.Row()), rowOf(parent));
        EXPECT_EQ(tree.RowOutlineLevel(tree.Row()), tree.RowOutlineLevel(rowOf(parent)) + 1);
        typeIntoTree(QStringLiteral("新") + QString::number(parent));
        // The highest stored number is 11, so the first pass gets 12. The folders are laid down
        // once, before the loop, so 12 is still there and the second pass gets 13.
        const int number = parent == 1 ? 12 : 13;
        EXPECT_EQ(
            rows(QStringLiteral("SELECT [TSam-FolderNM],[TSam-MstFolderNo],[TSam-Sort] FROM TSampleInfo "
                                "WHERE [TSam-FolderNo]=%1")
                     .arg(number)),
            (QList<QStringList>{{QStringLiteral("新") + QString::number(parent), QString::number(parent),
                                 QStringLiteral("0")}}));
        // Siblings go by name once the tree is read again, so the row is looked up by number
        // instead of being expected right below the parent.
        EXPECT_EQ(tree.Row(), rowOf(number));
        d.unload();
    }
}

TEST_F(SampleDialogTest, RenamingAFolderStoresItAgainKeepingItsPlaceAndCreation) {
    addFolders(kStoredFolders);
    // The voucher's own folder is 8 while 5 is renamed, so the last check can tell which of the
    // two becomes current.
    setFiling(8, QStringLiteral("名"));
    FQV2XD122_4& d = open();
    choose(5);
    // With no failAt the object just records. It is attached after the folder is chosen, so the
    // first recorded text belongs to the rename.
    gv::db::testing::StatementFaults statements(d.connection());
    fx.env.click(d.xCmdBtn2());
    ASSERT_TRUE(d.fg()->Editing());
    EXPECT_EQ(gv::ui::Env::get().imeMode(d.fg()), 1);
    EXPECT_EQ(fx.env.inputMethodCalls().value(fx.env.inputMethodCalls().size() - 1),
              QStringLiteral("Activate"));
    typeIntoTree(QStringLiteral("オイル交換"));
    ASSERT_GE(statements.count(), 2);
    // A rename removes the row and inserts it again under the same number, so the delete has to
    // come first.
    EXPECT_EQ(statements.texts()[0], QStringLiteral("DELETE TSampleInfo WHERE [TSam-FolderNo]=5"));
    EXPECT_TRUE(statements.texts()[1].startsWith(QStringLiteral("INSERT INTO TSampleInfo (")));
    const QString login = gv::suite::SysHelper().LoginName();
    // The creation time and maker survive the new insert, as do parent and sort. The update pair,
    // keeper before, is now the pinned time and the login.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TSampleInfo WHERE [TSam-FolderNo]=5")),
              (QList<QStringList>{{QStringLiteral("5"), QStringLiteral("オイル交換"), QStringLiteral("1"),
                                   QStringLiteral("0"), QStringLiteral("2025/01/02 3:04:05"),
                                   QStringLiteral("maker"), QStringLiteral("2026/12/14 10:20:30"), login,
                                   QStringLiteral("0"), QStringLiteral("<null>")}}));
    // its sub-folder stays under it
    EXPECT_EQ(d.fg()->nodeParent(rowOf(8)), rowOf(5));
    // A rename leaves the renamed folder current, whereas a delete goes back to the voucher's own.
    EXPECT_EQ(d.fg()->Row(), rowOf(5));
}

// Names are stored as typed up to 30 bytes and their first line.
TEST_F(SampleDialogTest, FolderNamesAreStoredQuotedCutToThirtyBytesAndTheirFirstLine) {
    struct Case {
        QString typed;
        QString stored;
    };
    // The limit counts bytes, not characters: fifteen kana at two bytes each fill the 30, so the a
    // after them is dropped, just as the X after thirty digits is. The last name ends at its line
    // break.
    const Case cases[] = {
        {QStringLiteral("O'Brien's"), QStringLiteral("O'Brien's")},
        {QStringLiteral("あいうえおかきくけこさしすせそa"), QStringLiteral("あいうえおかきくけこさしすせそ")},
        {QStringLiteral("123456789012345678901234567890X"), QStringLiteral("123456789012345678901234567890")},
        {QStringLiteral("一行目\r\n二行目"), QStringLiteral("一行目")},
    };
    addFolders({{5, QStringLiteral("オイル"), 1}});
    FQV2XD122_4& d = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The dialog stays open through all cases and each rename may rebuild the tree, so the
        // folder is looked up and clicked again.
        choose(5);
        fx.env.click(d.xCmdBtn2());
        typeIntoTree(c.typed);
        EXPECT_EQ(rows(QStringLiteral("SELECT [TSam-FolderNM] FROM TSampleInfo WHERE [TSam-FolderNo]=5")),
                  (QList<QStringList>{{c.stored}}));
        // The tree has to show the name as stored, not as typed.
        EXPECT_EQ(d.fg()->text(rowOf(5), 0), c.stored);
    }
    // Names are cut without telling the person.
    EXPECT_TRUE(fx.env.messages().isEmpty());
}

TEST_F(SampleDialogTest, TheRootCannotBeRenamedOrDeleted) {
    addFolders(kStoredFolders);
    FQV2XD122_4& d = open();
    choose(1);
    // The handlers are called directly because both buttons are disabled on the root; this checks
    // that they refuse it by themselves. An empty message list shows that the delete did not even
    // ask.
    d.xCmdBtn2_Click();
    EXPECT_FALSE(d.fg()->Editing());
    d.xCmdBtn3_Click();
    EXPECT_TRUE(fx.env.messages().isEmpty());
    EXPECT_EQ(rowOf(2) > 0, true);
}

// The question names the folder and says whether live vouchers are filed below it.
TEST_F(SampleDialogTest, DeletingAFolderAsksWhetherSamplesAreFiledBelowIt) {
    struct Case {
        const char* what;
        double voucher;  // filed in folder 4, two levels below 車検; 0 none
        QString question;
    };
    // Marks voucher 103 as deleted for the whole test, so that a sample filed for it does not
    // count as live.
    fx.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-DlDate] = 20250101 WHERE [TDenBase-No] = 103"));
    const Case cases[] = {
        {"live voucher", 102,
         QStringLiteral("フォルダ：車検に設定されているサンプル伝票があります。削除しますか？")},
        {"deleted voucher", 103, QStringLiteral("フォルダ：車検を削除しますか？")},
        {"nothing filed", 0, QStringLiteral("フォルダ：車検を削除しますか？")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before has marked the branch under 2 as deleted, so every case lays its folders
        // and samples down anew.
        fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
        fx.execute(QStringLiteral("DELETE FROM TDenSample"));
        addFolders(kStoredFolders);
        if (c.voucher > 0) {
            fileSample(c.voucher, 4, QStringLiteral("見本"));
        }
        const QList<QStringList> samples = sampleRows();
        FQV2XD122_4& d = open();
        choose(2);
        QString list;
        // The return value says whether a live voucher is filed in the branch, and list receives
        // the folder with its descendants. 2 gives 2,3,4 in every case, but true for voucher 102
        // alone.
        EXPECT_EQ(d.GetFolderNoList(list), c.voucher == 102);
        EXPECT_EQ(list, QStringLiteral("2,3,4"));
        fx.env.clearMessages();
        // The answer is given before the click, because the box comes up while the click is being
        // handled.
        fx.env.answer(Answer::Cancel);
        fx.env.click(d.xCmdBtn3());
        ASSERT_EQ(fx.env.messages().size(), 1);
        EXPECT_EQ(fx.env.messages()[0].text, c.question);
        EXPECT_EQ(fx.env.messages()[0].title, QStringLiteral("フォルダ登録"));
        EXPECT_EQ(fx.env.messages()[0].buttons, gv::ui::MsgButtons::OkCancel);
        // Cancel changes nothing: of the ten stored folders 7 was deleted from the start, which
        // leaves nine.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TSampleInfo WHERE [TSam-DlDate]=0"))[0][0],
                  QStringLiteral("9"));
        fx.env.answer(Answer::Ok);
        fx.env.click(d.xCmdBtn3());
        // Deleted folders keep their rows and get the pinned day and the login. 7 is left out
        // because it was marked before the test began.
        EXPECT_EQ(
            rows(QStringLiteral("SELECT [TSam-FolderNo],[TSam-DlDate],[TSam-DlUser] FROM TSampleInfo "
                                "WHERE [TSam-DlDate]<>0 AND [TSam-FolderNo]<>7 ORDER BY 1")),
            (QList<QStringList>{
                {QStringLiteral("2"), QStringLiteral("20261214"), gv::suite::SysHelper().LoginName()},
                {QStringLiteral("3"), QStringLiteral("20261214"), gv::suite::SysHelper().LoginName()},
                {QStringLiteral("4"), QStringLiteral("20261214"), gv::suite::SysHelper().LoginName()}}));
        // The sample rows stay as they were, even those filed in a folder now deleted.
        EXPECT_EQ(sampleRows(), samples);
        EXPECT_EQ(rowOf(2), -1);
        d.unload();
    }
}

// After a delete the voucher's own folder is current again, or the root when it went, with
// its path, buttons and list as a move onto it gives them.
TEST_F(SampleDialogTest, AfterADeleteTheVouchersFolderIsCurrentAgain) {
    // Folder 2 is deleted in both passes. 5 lies outside its branch and survives; 4 lies inside
    // and goes with it, which leaves the root.
    for (const int filed : {5, 4}) {
        SCOPED_TRACE(filed);
        fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
        fx.execute(QStringLiteral("DELETE FROM TDenSample"));
        addFolders(kStoredFolders);
        // A sample in 2 gives the list a row before the delete, so the empty list checked at the
        // end shows that it was read again.
        fileSample(102, 2, QStringLiteral("見本"));
        setFiling(filed, QStringLiteral("名"));
        FQV2XD122_4& d = open();
        choose(2);
        const auto firstSample = [&d] {
            return d.vsDenpyo()->text(1, d.vsDenpyo()->ColIndex(QStringLiteral("TDenSam-Name")));
        };
        ASSERT_EQ(firstSample(), QStringLiteral("見本"));  // filed in 車検
        gv::db::testing::StatementFaults statements(d.connection());
        fx.env.answer(Answer::Ok);
        fx.env.click(d.xCmdBtn3());
        // one statement marks the whole branch
        EXPECT_EQ(statements.texts().filter(QStringLiteral("UPDATE")),
                  QStringList{QStringLiteral("UPDATE TSampleInfo SET [TSam-DlDate] = 20261214,[TSam-DlUser] "
                                             "='o''neil' WHERE [TSam-FolderNo] IN(2,3,4)")});
        // Row 1 is the root. The caption, buttons and list below have to agree with whichever row
        // is current.
        EXPECT_EQ(d.fg()->Row(), filed == 5 ? rowOf(5) : 1);
        EXPECT_EQ(d.xLabel1(1)->Caption(), filed == 5 ? QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒【整備】>>オイル")
                                                      : QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒【整備】"));
        // Renaming and deleting are open to 5 but not to the root.
        EXPECT_EQ(d.xCmdBtn2()->Enabled(), filed == 5);
        EXPECT_EQ(d.xCmdBtn3()->Enabled(), filed == 5);
        EXPECT_EQ(firstSample(), QString());  // the list of the folder now current
        d.unload();
    }
}

TEST_F(SampleDialogTest, DeletingAFolderNotStoredYetChangesNoTable) {
    addFolders(kStoredFolders);
    FQV2XD122_4& d = open();
    choose(5);
    fx.env.click(d.xCmdBtn1());
    d.fg()->FinishEditing(true);  // Escape: the new folder stays unstored
    ASSERT_EQ(d.fg()->text(d.fg()->Row(), 0), QStringLiteral("新しいフォルダ"));
    const QList<QStringList> before = folderRows();
    gv::db::testing::StatementFaults statements(d.connection());
    fx.env.answer(Answer::Ok);
    // The unstored folder still has its row in the tree, so the delete asks about it by its
    // provisional name.
    fx.env.click(d.xCmdBtn3());
    EXPECT_EQ(gv::test::lastOf(fx.env.messages()).text,
              QStringLiteral("フォルダ：新しいフォルダを削除しますか？"));
    // A folder not yet stored gives no number to put into a list, so neither a statement with an
    // empty IN nor an UPDATE may be sent.
    for (const QString& text : statements.texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("IN ()"))) << text.toStdString();
        EXPECT_FALSE(text.startsWith(QStringLiteral("UPDATE"))) << text.toStdString();
    }
    EXPECT_EQ(folderRows(), before);
}

}  // namespace
}  // namespace garavio::voucher::testing
