#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "platform/db/testing/statement_faults.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/sample/tests/sample_fixture.h"

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;

const QList<Folder> kSmallTree = {
    {2, QStringLiteral("車検"), 1},
    {3, QStringLiteral("法定点検"), 2},
    {4, QStringLiteral("輸入車"), 3},
    {5, QStringLiteral("オイル"), 1},
};

QStringList treeTexts(const gv::ui::Grid& tree) {
    QStringList texts;
    for (int r = 1; r < tree.Rows(); ++r) {
        texts << tree.text(r, 0) + u'#' + tree.data(r, 1).toString();
    }
    return texts;
}

// A folder change failing at any of its statements, the commit included, is reported with the
// procedure, leaves TSampleInfo as it was and the tree as the person left it: no reload.
TEST_F(SampleDialogTest, EveryFailingStatementOfAFolderChangeRollsItBackAndIsReported) {
    struct Change {
        const char* what;
        int folder;  // chosen before the change
        std::function<void(SampleDialogTest&, FQV2XD122_4&)> run;
        QString changedTree;  // the row the person's change leaves in the tree
        long first;           // the first statement of the store (a delete looks for samples first)
    };
    const Change changes[] = {
        {"rename", 5,
         [](SampleDialogTest& t, FQV2XD122_4& d) {
             t.fx.env.click(d.xCmdBtn2());
             t.typeIntoTree(QStringLiteral("改名"));
         },
         QStringLiteral("改名#5"), 1},
        {"new", 5,
         [](SampleDialogTest& t, FQV2XD122_4& d) {
             t.fx.env.click(d.xCmdBtn1());
             t.typeIntoTree(QStringLiteral("新規"));
         },
         QStringLiteral("新規#"), 1},
        {"delete", 2,
         [](SampleDialogTest& t, FQV2XD122_4& d) {
             t.fx.env.answer(Answer::Ok);  // the question
             t.fx.env.click(d.xCmdBtn3());
         },
         QStringLiteral("車検#2"), 2},
    };
    addFolders(kSmallTree);
    const QList<QStringList> before = folderRows();
    for (const Change& change : changes) {
        for (long failing = change.first;; ++failing) {
            SCOPED_TRACE(std::string(change.what) + " statement " + std::to_string(failing));
            fx.env.clearMessages();
            FQV2XD122_4& d = open();
            choose(change.folder);
            gv::db::testing::StatementFaults faults(d.connection());
            faults.failAt(failing);
            fx.env.answer(Answer::Ok);  // the trace box, when it comes
            change.run(*this, d);
            ASSERT_TRUE(faults.failed()) << "every change ends in its reload";
            const qsizetype commit = faults.texts().indexOf(QStringLiteral("COMMIT"));
            if (commit >= 0 && commit < failing - 1) {
                // the change is stored and its reload failed: the reload's own case below
                EXPECT_GE(failing, 3) << "a change runs at least one statement and its commit";
                d.unload();
                fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
                addFolders(kSmallTree);
                QFile::remove(errorLogPath());
                break;
            }
            const gv::ui::MsgBox box = gv::test::lastOf(fx.env.messages());
            EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
            EXPECT_TRUE(errorLog().contains(QStringLiteral("FQV2XD122_4"))) << errorLog().toStdString();
            EXPECT_TRUE(errorLog().contains(QStringLiteral("TSampleInfo_Setting")))
                << errorLog().toStdString();
            EXPECT_EQ(folderRows(), before);
            EXPECT_TRUE(treeTexts(*d.fg()).contains(change.changedTree))
                << treeTexts(*d.fg()).join(u' ').toStdString();
            d.unload();
            QFile::remove(errorLogPath());
        }
    }
}

// The look for samples below a folder has no trap of its own: the form layer reports what
// escapes the button's handler, and nothing is asked or changed.
TEST_F(SampleDialogTest, AFailedLookForSamplesIsReportedAndDeletesNothing) {
    addFolders(kSmallTree);
    FQV2XD122_4& d = open();
    choose(2);
    const QList<QStringList> before = folderRows();
    gv::db::testing::StatementFaults faults(d.connection());
    faults.failAt(1);
    fx.env.answer(Answer::Ok);
    fx.env.click(d.xCmdBtn3());
    ASSERT_TRUE(faults.failed());
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_TRUE(fx.env.messages()[0].text.startsWith(QStringLiteral("実行時エラー")))
        << shown().toStdString();
    EXPECT_EQ(folderRows(), before);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.fg()->Row(), rowOf(2));
}

TEST_F(SampleDialogTest, AFailedTreeLoadIsReportedAndTheDialogStays) {
    addFolders(kSmallTree);
    fx.execute(QStringLiteral("ALTER TABLE TSampleInfo RENAME TO TSampleGone"));
    fx.env.answer(Answer::Ok);
    FQV2XD122_4& d = open();
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("GetTSampleInfo"))) << errorLog().toStdString();
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.fg()->Rows(), 2);  // the root stays
}

}  // namespace
}  // namespace garavio::voucher::testing
