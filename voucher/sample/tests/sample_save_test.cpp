// Filing a voucher as a sample through the voucher's own save and the real sample dialog: what
// the person does in the dialog decides the voucher's sample row the save writes, and folder
// changes made there stay whatever the save does. The garage's way there, the totals dialog's
// box "サンプル登録する。" and 保存のみ (F2), is walked once.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/sample/fqv2xd122_4_design.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;

class SampleSave : public ::testing::Test {
  protected:
    // A key of the person, then the half second its command waits and a close timer.
    void key(int vk) {
        fixture.env.press(vk);
        fixture.env.advance(1200);
    }

    // The voucher opened from the list for correction (F1), its mileage that of the vehicle
    // so the save asks nothing about it.
    FQV2XD122& editing(double number) {
        form = fixture.open(1, number);
        key(gv::ui::VkF1);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
        if (gcolVehi != nullptr) {
            form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
        }
        return *form;
    }

    // What the person does in the sample dialog once the save shows it.
    void inDialog(std::function<void(FQV2XD122_4&)> person) {
        fixture.env.onModal(QStringLiteral("FQV2XD122_4"), [this, person](gv::ui::Form& shown) {
            auto* dialog = dynamic_cast<FQV2XD122_4*>(&shown);
            ASSERT_NE(dialog, nullptr);
            // Over the voucher: beside its left edge, bottoms level.
            EXPECT_EQ(dialog->Left(), form->Left() + 50);
            EXPECT_EQ(dialog->Top() + dialog->Height(), form->Top() + form->Height());
            person(*dialog);
        });
    }

    // The save with the box ticked, the sample dialog scripted.
    std::int32_t saveAsSample(std::function<void(FQV2XD122_4&)> person) {
        gintSampleFlag = 1;
        inDialog(std::move(person));
        const qsizetype shownBefore = fixture.env.modalForms().size();
        const std::int32_t result = form->DenInfo_Setting();
        EXPECT_EQ(fixture.env.modalForms().size(), shownBefore + 1);
        return result;
    }

    // The tree row of a folder; -1 when the tree does not show it.
    static int treeRowOf(FQV2XD122_4& dialog, int folder) {
        const gv::ui::Grid& tree = *dialog.fg();
        const int col = tree.ColIndex(kFolderNoKey.toString());
        for (int row = 1; row < tree.Rows(); ++row) {
            if (tree.data(row, col).toInt() == folder) {
                return row;
            }
        }
        return -1;
    }
    static int currentFolder(FQV2XD122_4& dialog) {
        return dialog.fg()->data(dialog.fg()->Row(), dialog.fg()->ColIndex(kFolderNoKey.toString())).toInt();
    }

    // The person files the voucher under a name in a folder.
    std::function<void(FQV2XD122_4&)> fileIn(int folder, const QString& name) {
        return [this, folder, name](FQV2XD122_4& dialog) {
            const int row = treeRowOf(dialog, folder);
            ASSERT_GT(row, 0) << folder;
            dialog.fg()->select(row, 0);
            dialog.xFSampleNM(0)->setText(name);
            fixture.env.click(dialog.xCmdBtn(0));
        };
    }

    QList<QStringList> samplesOf(double number) {
        gv::db::Connection connection;
        gv::suite::DbAccess().OpenConnection(connection);
        return gv::db::testing::rowsOf(
            connection,
            QStringLiteral("SELECT [TDenSam-DenNo], [TDenSam-FolderNo], [TDenSam-Name] FROM TDenSample "
                           "WHERE [TDenSam-DenNo] = %1")
                .arg(number));
    }
    QList<QStringList> rowsOf(const QString& sql) {
        gv::db::Connection connection;
        gv::suite::DbAccess().OpenConnection(connection);
        return gv::db::testing::rowsOf(connection, sql);
    }
    QString shown() const { return save::testing::shownTexts(fixture.env); }

    VoucherFixture fixture;
    FQV2XD122* form = nullptr;
};

TEST_F(SampleSave, ConfirmingANameInAFolderFilesTheVoucher) {
    editing(101);
    ASSERT_EQ(samplesOf(101), QList<QStringList>{});
    EXPECT_EQ(saveAsSample(fileIn(5, QStringLiteral("オイル交換標準"))), 0) << shown().toStdString();
    EXPECT_EQ(samplesOf(101), (QList<QStringList>{{"101", "5", "オイル交換標準"}})) << shown().toStdString();
    EXPECT_EQ(gintSampleRet, 1);
}

// A name with apostrophes is stored as typed and comes back into the dialog next time, its
// folder current.
TEST_F(SampleSave, ANameWithAnApostropheRoundTrips) {
    const QString name = QStringLiteral("O'Brien's オイル交換 ''");
    editing(101);
    EXPECT_EQ(saveAsSample(fileIn(4, name)), 0) << shown().toStdString();
    EXPECT_EQ(samplesOf(101), (QList<QStringList>{{"101", "4", name}})) << shown().toStdString();
    form->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
    form->unload();

    editing(101);
    EXPECT_EQ(saveAsSample([&](FQV2XD122_4& dialog) {
                  EXPECT_EQ(dialog.xFSampleNM(0)->Text(), name);
                  EXPECT_EQ(currentFolder(dialog), 4);
                  fixture.env.click(dialog.xCmdBtn(0));
              }),
              0);
    EXPECT_EQ(samplesOf(101), (QList<QStringList>{{"101", "4", name}})) << shown().toStdString();
}

// Intake 107 is filed in folder 3. 戻る leaves its filing as it was; emptying the name and
// confirming the question takes the filing back.
TEST_F(SampleSave, AFiledVoucherKeepsOrLosesItsFiling) {
    const QList<QStringList> filed = {{"107", "3", "24ヶ月点検 キープオイル使用"}};
    ASSERT_EQ(samplesOf(107), filed);
    editing(107);
    EXPECT_EQ(saveAsSample([&](FQV2XD122_4& dialog) {
                  EXPECT_EQ(currentFolder(dialog), 3);
                  EXPECT_EQ(dialog.xFSampleNM(0)->Text(), filed[0][2]);
                  fixture.env.click(dialog.xCmdBtn(11));
              }),
              0)
        << shown().toStdString();
    EXPECT_EQ(gintSampleRet, 0);
    EXPECT_EQ(samplesOf(107), filed) << shown().toStdString();

    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(saveAsSample([&](FQV2XD122_4& dialog) {
                  dialog.xFSampleNM(0)->setText(QString());
                  fixture.env.click(dialog.xCmdBtn(0));
              }),
              0)
        << shown().toStdString();
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("サンプル名；24ヶ月点検 キープオイル使用を削除してよろしいですか？"));
    EXPECT_EQ(samplesOf(107), QList<QStringList>{});
}

// A folder made in the dialog stays when the save then fails (here: the voucher's edit lock
// was taken over by another workstation); the sample rows stay as they were.
TEST_F(SampleSave, AFolderMadeBeforeAFailedSaveStays) {
    const QString samples = QStringLiteral("SELECT * FROM TDenSample ORDER BY 1");
    const QList<QStringList> samplesBefore = rowsOf(samples);
    editing(101);
    fixture.execute(QStringLiteral("UPDATE QVLock SET Computer = 'OTHER-PC', LoginName = 'yamada'"));
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(saveAsSample([&](FQV2XD122_4& dialog) {
                  dialog.fg()->select(1, 0);
                  fixture.env.click(dialog.xCmdBtn1());
                  fixture.env.type(QStringLiteral("エアコン"));
                  fixture.env.press(gv::ui::VkReturn);
                  ASSERT_EQ(currentFolder(dialog), 8);
                  dialog.xFSampleNM(0)->setText(QStringLiteral("エアコン清掃"));
                  fixture.env.click(dialog.xCmdBtn(0));
              }),
              100);
    EXPECT_TRUE(shown().contains(QStringLiteral("OTHER-PC"))) << shown().toStdString();
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT [TSam-FolderNo], [TSam-FolderNM], [TSam-MstFolderNo], [TSam-DlDate] "
                              "FROM TSampleInfo WHERE [TSam-FolderNo] = 8")),
        (QList<QStringList>{{"8", "エアコン", "1", "0"}}));
    EXPECT_EQ(rowsOf(samples), samplesBefore);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
}

// The garage's way: F2 opens the totals, the box of a filed voucher is ticked already, and
// 保存のみ (F2) shows the dialog over the voucher with the voucher's folder current.
TEST_F(SampleSave, SaveOnlyFromTheTotalsShowsTheDialogOverTheVoucher) {
    editing(107);
    key(gv::ui::VkF1 + 1);
    auto* totals = dynamic_cast<FQV2XD122_1*>(gv::ui::Form::active());
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->chkSample()->Visible());
    EXPECT_EQ(totals->chkSample()->Value(), 1);
    inDialog([&](FQV2XD122_4& dialog) {
        EXPECT_EQ(dialog.Caption(), QStringLiteral("伝票情報設定  - 【サンプル登録】"));
        EXPECT_EQ(currentFolder(dialog), 3);
        EXPECT_EQ(dialog.xFSampleNM(0)->Text(), QStringLiteral("24ヶ月点検 キープオイル使用"));
        EXPECT_EQ(dialog.sampleCount(), 1);
        fixture.env.click(dialog.xCmdBtn(11));
    });
    key(gv::ui::VkF1 + 1);
    EXPECT_EQ(fixture.env.modalForms(), QStringList{QStringLiteral("FQV2XD122_4")});
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集")) << shown().toStdString();
    EXPECT_EQ(samplesOf(107), (QList<QStringList>{{"107", "3", "24ヶ月点検 キープオイル使用"}}));

    // A voucher not filed yet: its box is there, not ticked.
    form->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
    form->unload();
    editing(101);
    key(gv::ui::VkF1 + 1);
    totals = dynamic_cast<FQV2XD122_1*>(gv::ui::Form::active());
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->chkSample()->Visible());
    EXPECT_EQ(totals->chkSample()->Value(), 0);
}

}  // namespace
}  // namespace garavio::voucher::testing
