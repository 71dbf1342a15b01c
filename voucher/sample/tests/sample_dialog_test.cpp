/*
 * Drives the sample dialog as a person would, by choosing folders, typing names and pressing
 * buttons, and checks what it hands back. Most tests store a folder tree, set a filing if they
 * need one, open the dialog through the fixture and then act on it. The outcome is read from the
 * globals gintSampleRet and gcolDenSample, from the rows of TSampleInfo and from the recorded
 * message boxes. An answer to a box has to be queued before the action that raises it, and tests
 * that loop empty the folder table between rounds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "outside/entry_registry.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/timer.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/sample/tests/sample_fixture.h"

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;

// The dialog is made through the entry registry by its class name, so the cast also proves that
// the name leads to the right class. The column checks pin positions that other tests use as bare
// numbers.
TEST(SampleDialogDesign, IsCreatedByNameWithOnlyConfirmAndBackOnItsBar) {
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(QStringLiteral("FQV2XD122_4"));
    auto* dialog = dynamic_cast<FQV2XD122_4*>(object.get());
    ASSERT_NE(dialog, nullptr);
    // All twelve buttons are asked, so one that shows up by mistake is caught too; the index in
    // the message tells which.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(dialog->xCmdBtn(i)->Visible(), i == 0 || i == 11) << i;
    }
    EXPECT_EQ(dialog->xCmdBtn(0)->Caption(), QStringLiteral("確定"));
    EXPECT_EQ(dialog->xCmdBtn(11)->Caption(), QStringLiteral("戻る"));
    EXPECT_EQ(dialog->fg()->ColIndex(QStringLiteral("TSam-UpUser")), 8);
    EXPECT_EQ(dialog->vsDenpyo()->ColIndex(QStringLiteral("TDenBase-UpDate")), 7);
    EXPECT_EQ(dialog->vsDenpyo()->text(0, 3), QStringLiteral("型　式"));
}

// The tree most tests use: 車検 > 法定点検 > 輸入車 under the root, 板金 beside 車検 and オイル
// (5) with a sub-folder.
const QList<Folder> kTree = {
    {2, QStringLiteral("車検"), 1},   {3, QStringLiteral("法定点検"), 2}, {4, QStringLiteral("輸入車"), 3},
    {5, QStringLiteral("オイル"), 1}, {6, QStringLiteral("板金"), 1},     {8, QStringLiteral("交換"), 5},
};

TEST_F(SampleDialogTest, OpensOverTheVoucherWithItsBottomEdgeOnTheVouchersAndTheNameFocused) {
    // Folder 0 means the voucher is not filed yet, but the name given with it must still appear in
    // the field.
    setFiling(0, QStringLiteral("既存名"));
    FQV2XD122_4& d = open();
    EXPECT_EQ(d.Caption(), QStringLiteral("伝票情報設定  - 【サンプル登録】"));
    EXPECT_EQ(d.Left(), voucher->Left() + 50);
    EXPECT_EQ(d.Top() + d.Height(), voucher->Top() + voucher->Height());
    EXPECT_EQ(d.xFSampleNM(0)->Text(), QStringLiteral("既存名"));
    // the name field takes no more than the sample table's name column
    EXPECT_EQ(d.xFSampleNM(0)->MaxLengthB(), 60);
    d.xFSampleNM(0)->setText(QString());
    // Seventy characters are typed into the emptied field; the limit of 60 must drop the last ten.
    fx.env.type(QString(70, u'x'));
    EXPECT_EQ(d.xFSampleNM(0)->Text(), QString(60, u'x'));
    EXPECT_EQ(d.fg()->text(1, 0), QStringLiteral("【整備】"));
    EXPECT_EQ(d.fg()->text(0, 0), QStringLiteral("サンプルフォルダ"));
    EXPECT_TRUE(d.activated());
    EXPECT_EQ(gv::ui::Form::active(), &d);
    EXPECT_TRUE(d.xFSampleNM(0)->hasFocus());
    // a resize by the person is undone
    const auto width = d.Width();
    // The width is read back at once, so the dialog has to restore it during the change itself.
    d.setWidth(width + 600);
    EXPECT_EQ(d.Width(), width);
}

TEST_F(SampleDialogTest, ARootOnlyTreeOpensWithRenameAndDeleteDisabled) {
    FQV2XD122_4& d = open();
    // The header and the root make up the two rows. The root can take a new folder below it, but
    // can be neither renamed nor deleted.
    EXPECT_EQ(d.fg()->Rows(), 2);
    EXPECT_TRUE(d.xCmdBtn1()->Enabled());
    EXPECT_FALSE(d.xCmdBtn2()->Enabled());
    EXPECT_FALSE(d.xCmdBtn3()->Enabled());
}

TEST_F(SampleDialogTest, ThePathShowsTheDesignCaptionUntilAnotherFolderIsChosen) {
    addFolders(kTree);
    FQV2XD122_4& d = open();
    // Opening the dialog does not write a path yet, even though the tree already shows the root.
    EXPECT_EQ(d.xLabel1(1)->Caption(), QStringLiteral("保存先フォルダ"));
    choose(2);
    EXPECT_EQ(d.xLabel1(1)->Caption(), QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒【整備】>>車検"));
    EXPECT_TRUE(d.xCmdBtn2()->Enabled());
    EXPECT_TRUE(d.xCmdBtn3()->Enabled());
    choose(4);  // only the immediate parent is shown
    EXPECT_EQ(d.xLabel1(1)->Caption(), QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒法定点検>>輸入車"));
    // The root has no parent, so its name stands alone without ">>", and going back to it must
    // disable both buttons again.
    choose(1);
    EXPECT_EQ(d.xLabel1(1)->Caption(), QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒【整備】"));
    EXPECT_FALSE(d.xCmdBtn2()->Enabled());
    EXPECT_FALSE(d.xCmdBtn3()->Enabled());
}

// What "確定" hands back, by the name typed and the folder chosen.
TEST_F(SampleDialogTest, ConfirmingANameFilesTheVoucherInTheChosenFolder) {
    // The three cases cover the root, a folder directly under it and one nested deeper. The
    // apostrophes in the last name must come back as typed, not doubled as in an SQL literal.
    struct Case {
        int folder;
        QString name;
    };
    const Case cases[] = {{1, QStringLiteral("ルート")},
                          {5, QStringLiteral("オイル交換標準")},
                          {4, QStringLiteral("O'Brien's")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Each round stores the same folder numbers again, so the rows of the round before have to
        // go first.
        fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
        addFolders(kTree);
        setFiling(0, QString());
        // Taken after the tree is stored and before the dialog opens, so any difference later
        // comes from the dialog.
        const QList<QStringList> before = folderRows();
        FQV2XD122_4& d = open();
        choose(c.folder);
        d.xFSampleNM(0)->setText(c.name);
        press(0);
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(gintSampleRet, 1);
        EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), c.folder);
        EXPECT_EQ(gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name")), c.name);
        QList<QStringList> after = folderRows();
        if (c.folder == 1) {
            EXPECT_EQ(after, before);  // the root is no stored row
        } else {
            // only the chosen folder's update stamp moved, to now
            const int at = int(c.folder == 5 ? 3 : 2);
            // The root is not among the rows, so they start with folder 2: folder 4 is at index 2
            // and folder 5 at index 3. Once the new stamp is checked, the old one is put back so
            // that a single comparison covers all other fields.
            EXPECT_EQ(after[at][6], QStringLiteral("2026/12/14 10:20:30"));
            after[at][6] = before[at][6];
            EXPECT_EQ(after, before);
        }
        EXPECT_TRUE(fx.env.messages().isEmpty()) << shown().toStdString();
    }
}

// The folder's update stamp is secondary: losing it must neither stop the filing nor bring up a
// message.
TEST_F(SampleDialogTest, AFailedFolderStampStillFilesTheVoucher) {
    addFolders(kTree);
    FQV2XD122_4& d = open();
    choose(5);
    d.xFSampleNM(0)->setText(QStringLiteral("名"));
    // Set up after the folder is chosen, so the statements for opening and for listing its samples
    // are already done and the stamp is the one that fails.
    gv::db::testing::StatementFaults faults(d.connection());
    faults.failAt(1);
    const QList<QStringList> before = folderRows();
    press(0);
    // Without this check the test could pass although no statement had failed.
    EXPECT_TRUE(faults.failed());
    EXPECT_EQ(gintSampleRet, 1);
    EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 5);
    EXPECT_EQ(folderRows(), before);
    EXPECT_TRUE(fx.env.messages().isEmpty()) << shown().toStdString();
}

TEST_F(SampleDialogTest, AnEmptyNameWithoutAFilingAsksForTheName) {
    FQV2XD122_4& d = open();
    d.xFSampleNM(0)->setText(QString());
    // Queued first, because the box opens and is answered inside the press.
    fx.env.answer(Answer::Ok);
    press(0);
    // An assertion rather than an expectation, since the next lines read the first message and
    // need it to exist.
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_EQ(fx.env.messages()[0].text, QStringLiteral("サンプル名が入力されていません。"));
    EXPECT_EQ(fx.env.messages()[0].title, QStringLiteral("サンプル登録"));
    EXPECT_EQ(fx.env.messages()[0].icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_TRUE(d.isLoaded());
    // The dialog stays open for another try, so its controls must be usable and the cursor must
    // wait in the name field.
    EXPECT_TRUE(d.Frame1()->Enabled());
    EXPECT_TRUE(d.xFSampleNM(0)->hasFocus());
}

// An empty name takes a stored filing back after a question; Cancel puts the name back.
TEST_F(SampleDialogTest, AnEmptyNameTakesTheFilingBackOnlyWhenConfirmed) {
    for (const Answer answer : {Answer::Ok, Answer::Cancel}) {
        SCOPED_TRACE(int(answer));
        // Messages of the first round would otherwise be counted in the second.
        fx.env.clearMessages();
        addFolders({{5, QStringLiteral("オイル"), 1}});
        setFiling(5, QStringLiteral("A"), 102);
        FQV2XD122_4& d = open();
        d.xFSampleNM(0)->setText(QString());
        fx.env.answer(answer);
        press(0);
        ASSERT_EQ(fx.env.messages().size(), 1);
        const gv::ui::MsgBox& box = fx.env.messages()[0];
        EXPECT_EQ(box.text, QStringLiteral("サンプル名；Aを削除してよろしいですか？"));
        EXPECT_EQ(box.title, QString());
        EXPECT_EQ(box.buttons, gv::ui::MsgButtons::OkCancel);
        EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
        if (answer == Answer::Ok) {
            EXPECT_FALSE(d.isLoaded());
            EXPECT_EQ(gintSampleRet, 1);
            // Folder 0 with an empty name is how a removed filing is handed back.
            EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 0);
            EXPECT_EQ(gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name")), QString());
        } else {
            EXPECT_TRUE(d.isLoaded());
            EXPECT_EQ(d.xFSampleNM(0)->Text(), QStringLiteral("A"));
            EXPECT_TRUE(d.xFSampleNM(0)->hasFocus());
            EXPECT_TRUE(d.Frame1()->Enabled());
            // Cancel must leave the shared record alone, not just restore the text in the field.
            EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 5);
            // After Cancel the dialog is still loaded, and it has to be gone before the next
            // round.
            d.unload();
        }
        fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
    }
}

// "戻る" and the close box hand back 0 and leave the filing as it was.
TEST_F(SampleDialogTest, BackAndTheCloseBoxLeaveTheFilingAlone) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        addFolders(kTree);
        setFiling(5, QStringLiteral("A"), 102);
        FQV2XD122_4& d = open();
        // Both the folder and the name are changed first; otherwise an unchanged filing at the end
        // would prove nothing.
        choose(2);
        d.xFSampleNM(0)->setText(QStringLiteral("変えた"));
        const QList<QStringList> before = folderRows();
        if (closeBox) {
            fx.env.closeBox(d);
        } else {
            press(11);
        }
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(gintSampleRet, 0);
        // Still the folder and name set before opening, not folder 2 and the newly typed name.
        EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 5);
        EXPECT_EQ(gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name")), QStringLiteral("A"));
        EXPECT_EQ(folderRows(), before);
        fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
    }
}

// Unloading from code gives 1, unlike the close box and "戻る", which give 0. Code that unloads the
// dialog therefore cannot count on getting 0 back.
TEST_F(SampleDialogTest, AnUnloadByTheProgramHandsBackItsReason) {
    FQV2XD122_4& d = open();
    d.unload();
    EXPECT_EQ(gintSampleRet, 1);
}

// A folder whose store failed has no number: "確定" refuses it rather than take the filing away.
TEST_F(SampleDialogTest, ConfirmingOnAFolderWithoutNumberAsksForAFolder) {
    addFolders(kTree);
    FQV2XD122_4& d = open();
    choose(5);
    fx.env.click(d.xCmdBtn1());  // a new folder under 5, its name being typed
    // Set up between the click and the typing: the new folder is stored when its name is finished,
    // so that store is the statement that fails.
    gv::db::testing::StatementFaults faults(d.connection());
    faults.failAt(1);
    fx.env.answer(Answer::Ok);  // the trace box of the failed store
    typeIntoTree(QStringLiteral("失敗"));
    ASSERT_TRUE(faults.failed());
    // The row stays in the tree under its typed name even though nothing was stored, which is why
    // it can still be chosen without having a number.
    ASSERT_EQ(d.fg()->text(d.fg()->Row(), 0), QStringLiteral("失敗"));
    d.xFSampleNM(0)->setText(QStringLiteral("名"));
    // Drops the trace box, so that the count below covers just what "確定" shows.
    fx.env.clearMessages();
    fx.env.answer(Answer::Ok);
    press(0);
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_EQ(fx.env.messages()[0].text, QStringLiteral("サンプルフォルダを選択してください。"));
    EXPECT_EQ(fx.env.messages()[0].title, QStringLiteral("サンプル登録"));
    EXPECT_TRUE(d.isLoaded());
    // The focus goes to the tree and not to the name, because the folder is what has to be
    // corrected.
    EXPECT_TRUE(d.fg()->hasFocus());
    EXPECT_EQ(gintSampleRet, 0);
}

// The command's half second lets the open edit of a new folder end and store it first.
TEST_F(SampleDialogTest, ConfirmingRightAfterTypingANewFoldersNameFilesItUnderItsNewNumber) {
    addFolders(kTree);
    FQV2XD122_4& d = open();
    choose(5);
    fx.env.click(d.xCmdBtn1());
    // The text is put into the open editor and the edit is not ended here, so ending it is left to
    // what "確定" sets off.
    d.fg()->setEditText(QStringLiteral("新規"));
    d.xFSampleNM(0)->setText(QStringLiteral("名"));
    press(0);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(gintSampleRet, 1);
    // The highest number in the tree is 8, so the new folder gets 9; the unused 7 is not filled
    // in.
    EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 9);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TSam-FolderNM],[TSam-MstFolderNo] FROM TSampleInfo "
                                  "WHERE [TSam-FolderNo]=9")),
              (QList<QStringList>{{QStringLiteral("新規"), QStringLiteral("5")}}));
}

// Through the modal show of the save: owned by the voucher form, the answer read after it.
TEST_F(SampleDialogTest, ShownModallyOverTheVoucherItAnswersWhenItHasClosed) {
    addFolders(kTree);
    gfrmOwner = voucher;
    // Cleared so that the 1 read at the end must come from this showing.
    gintSampleRet = 0;
    // Registered before showModal, which returns only when the dialog has closed; the steps have
    // to run from inside it.
    fx.env.onModal(QStringLiteral("FQV2XD122_4"), [this](gv::ui::Form& form) {
        auto& d = dynamic_cast<FQV2XD122_4&>(form);
        EXPECT_FALSE(voucher->Enabled());
        EXPECT_EQ(gv::ui::Form::active(), &d);
        // Column 1 of the tree holds the folder number as text. The search starts at row 1 to pass
        // over the header.
        const int row = d.fg()->FindRow(QStringLiteral("6"), 1, 1);
        d.fg()->expandAncestors(row);
        fx.env.clickCell(d.fg(), row, 0);
        d.xFSampleNM(0)->setText(QStringLiteral("板金標準"));
        d.xCmdBtn_Click(0);
    });
    auto modal = gv::outside::createEntryObject<FQV2XD122_4>(QStringLiteral("FQV2XD122_4"));
    modal->showModal(voucher);
    // The pointer still owns the closed dialog, so its state can be asked after the modal show has
    // returned.
    EXPECT_FALSE(modal->isLoaded());
    EXPECT_TRUE(voucher->Enabled());
    EXPECT_EQ(gintSampleRet, 1);
    EXPECT_EQ(lngOf(gcolDenSample, u"TDenSam-FolderNo"), 6);
}

// A folder not stored yet has no samples to show: the list keeps the folder's it came from.
TEST_F(SampleDialogTest, ChoosingAFolderNotStoredYetKeepsTheListShown) {
    addFolders(kTree);
    fileSample(102, 5, QStringLiteral("見本"));
    FQV2XD122_4& d = open();
    choose(5);
    // The list must hold the sample of folder 5 first, or keeping it would show nothing.
    ASSERT_EQ(d.sampleCount(), 1);
    fx.env.click(d.xCmdBtn1());
    ASSERT_EQ(d.fg()->text(d.fg()->Row(), 0), QStringLiteral("新しいフォルダ"));
    // The path does follow to the new folder at once; it is the list that stays behind.
    EXPECT_EQ(d.xLabel1(1)->Caption(), QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒オイル>>新しいフォルダ"));
    EXPECT_EQ(d.sampleCount(), 1);
    EXPECT_EQ(d.vsDenpyo()->text(1, 0), QStringLiteral("見本"));
    // The new folder's name is still being edited since the click, so the edit is ended here.
    d.fg()->FinishEditing(true);
}

// Reads the column from row 1 down, past the header. The caller passes the number of samples
// because the grid keeps blank rows below a short list.
QStringList column(const gv::ui::Grid& grid, int col, int rows) {
    QStringList texts;
    for (int r = 1; r <= rows; ++r) {
        texts << grid.text(r, col);
    }
    return texts;
}

// A click on the list's header sorts it by the column under the mouse, first ascending, then
// the other way in turn; under two samples it does nothing, not even count as a click.
TEST_F(SampleDialogTest, AHeaderClickSortsTheSamplesAscendingThenDescendingInTurn) {
    addFolders(kTree);
    // The names run in a different order from the numbers: by name the vouchers are 102, 101, 105.
    // A sort by number can therefore not be mistaken for the order the list opens with.
    fileSample(101, 5, QStringLiteral("B"));
    fileSample(102, 5, QStringLiteral("A"));
    fileSample(105, 5, QStringLiteral("C"));
    fileSample(106, 6, QStringLiteral("一つ"));
    FQV2XD122_4& d = open();
    gv::ui::Grid& list = *d.vsDenpyo();
    const auto clickHeader = [&](int col) {
        // The sort goes by the column under the mouse, so the mouse has to move there before the
        // click.
        list.mouseMoveByPerson(0, col);
        fx.env.clickCell(&list, 0, col);
    };
    choose(6);
    ASSERT_EQ(d.sampleCount(), 1);
    // With one sample this click must not use up the ascending turn. The proof comes later, when
    // the first click on three samples still sorts ascending.
    clickHeader(6);
    EXPECT_EQ(column(list, 6, 1), QStringList{QStringLiteral("106")});

    choose(5);
    ASSERT_EQ(d.sampleCount(), 3);
    EXPECT_EQ(column(list, 0, 3),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    list.mouseMoveByPerson(2, 6);  // a click in the rows sorts nothing
    fx.env.clickCell(&list, 2, 6);
    EXPECT_EQ(column(list, 0, 3),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const QStringList ascending{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("105")};
    const QStringList descending{QStringLiteral("105"), QStringLiteral("102"), QStringLiteral("101")};
    clickHeader(6);
    EXPECT_EQ(column(list, 6, 3), ascending);
    // Sorting puts the current cell back on the first sample's name, wherever it was before.
    EXPECT_EQ(list.Row(), 1);
    EXPECT_EQ(list.Col(), 0);
    clickHeader(6);
    EXPECT_EQ(column(list, 6, 3), descending);
    clickHeader(6);
    EXPECT_EQ(column(list, 6, 3), ascending);
    // The turn belongs to the list and not to the column: after ascending, descending and
    // ascending, the next is descending even on a column not clicked before.
    clickHeader(0);  // another column takes the next order: descending
    EXPECT_EQ(column(list, 0, 3),
              (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    // the type letters keep their colours with their rows
    EXPECT_EQ(list.text(3, 1), QStringLiteral("売"));
    EXPECT_EQ(list.cellBackColor(3, 1), list.cellBackColor(list.FindRow(QStringLiteral("102"), 1, 6), 1));
}

}  // namespace
}  // namespace garavio::voucher::testing
