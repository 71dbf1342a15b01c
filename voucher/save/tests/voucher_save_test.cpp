/*
 * Drives the voucher save through the real form on each database target and checks the return
 * code, the rows stored, the messages shown and the edits left in memory. A case opens a voucher
 * through the fixture, changes the global records or the line grid, calls DenInfo_Setting and then
 * reads the tables back over the form's own connection. The voucher has to be opened first,
 * because the records being edited are globals that belong to the open voucher. Cases that expect
 * a message queue its answer before the save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "outside/testing/scoped_entry_class.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/login_as.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/save/voucher_save.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using gv::ui::Answer;
using testing::VoucherFixture;

// On both targets: the sample database file, and its copy on the test server.
class VoucherSaveTest : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    // A correction of a saved voucher under its edit lock.
    FQV2XD122& editing(double number) {
        FQV2XD122* form = fixture.open(1, number);
        form->xCmdBtn_Click(0);
        // The caption is read only after the environment has been advanced past the click. A
        // mismatch is recorded without stopping, so the caller still gets the form and goes on.
        fixture.env.advance(600);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
        return *form;
    }
    // Keeps the voucher's mileage equal to the vehicle's, so the save asks nothing.
    static void sameMileage(FQV2XD122& form) { form.xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm")); }
    // Queries share the form's connection, so they also see rows of a transaction still open on
    // it. The due-date test relies on this, as it reads its rows before rolling back.
    gv::db::Connection& db() { return fixture.entry->form()->connection(); }
    QList<QStringList> rows(const QString& sql) { return gv::db::testing::rowsOf(db(), sql); }
    QString one(const QString& sql) {
        // No row and an empty first cell both give an empty text, so an expectation of an empty
        // text could not tell them apart.
        const QList<QStringList> found = rows(sql);
        return found.isEmpty() || found.front().isEmpty() ? QString() : found.front().front();
    }
    save::testing::TableDump dump() { return save::testing::dumpSavedTables(db()); }
    QString shown() const { return save::testing::shownTexts(fixture.env); }

    // GoogleTest builds a new test object for each case, so each case gets its own fixture for its
    // target.
    VoucherFixture fixture{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, VoucherSaveTest, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(VoucherSaveTest, AnIntakeIsRewrittenUnderItsOwnNumber) {
    FQV2XD122& form = editing(101);
    // KeepOil_Setting runs only while Picture3 is visible, and TDenEmploInfo_Setting only while
    // the global below is set, so this save leaves both out.
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    EXPECT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    // A voucher already numbered and still in its branch skips drawNumber, so workingNo stays 101.
    // One header row shows that it was replaced, not added a second time.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo WHERE [TDenBase-No]=101")), u"1");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TDenDetInfo WHERE [TDenDet-No]=101")), u"5");
    EXPECT_EQ(one(QStringLiteral(
                  "SELECT [TDenAft-NextDT] FROM TDenDetInfo WHERE [TDenDet-No]=101 AND [TDenDet-Seq]=5")),
              u"2027/04/01");
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(VoucherSaveTest, AnEditLockTakenOverElsewhereRefusesTheSaveAndKeepsTheEdits) {
    FQV2XD122& form = editing(101);
    sameMileage(form);
    // This has to come after editing(), which takes the lock. The save then finds another
    // computer's name on it, and editLockHeld keeps the refusal text for showOutcome.
    fixture.execute(QStringLiteral("UPDATE QVLock SET Computer = 'OTHER-PC', LoginName = 'yamada'"));
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("edited"));
    const auto before = dump();
    // Queued beforehand because showOutcome raises the message box inside DenInfo_Setting.
    fixture.env.answer(Answer::Ok);
    EXPECT_EQ(form.DenInfo_Setting(), 100);
    EXPECT_TRUE(shown().contains(QStringLiteral("OTHER-PC"))) << shown().toStdString();
    EXPECT_TRUE(dump() == before);
    // The snapshot is taken as DenInfo_Setting starts, after this edit, so restoring it on a
    // non-zero result brings "edited" back and not the stored value.
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-KKNo")), u"edited");
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
}

TEST_P(VoucherSaveTest, TheSampleDialogIsCreatedByNameAndItsAbsenceEndsTheSave) {
    const gv::outside::test::ScopedEntryClass absent(QStringLiteral("FQV2XD122_4"), {});
    // Written before the voucher opens. The save reaches the dialog only when gcolDenSample exists
    // and gintSampleFlag is 1, hence the assertion below.
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1064] = 1"));
    FQV2XD122& form = editing(101);
    ASSERT_NE(gcolDenSample, nullptr);
    gintSampleFlag = 1;
    const auto before = dump();
    fixture.env.answer(Answer::Ok);
    // reportFailure returns the run-time error number negated, so error 429, an object that cannot
    // be created, comes back as -429. An object of the wrong type would be a type mismatch, -13.
    EXPECT_EQ(form.DenInfo_Setting(), -429);
    EXPECT_TRUE(shown().contains(QStringLiteral("FQV2XD122_4"))) << shown().toStdString();
    // The dialog comes before both the mileage question and the transaction, so this case needs no
    // sameMileage and no row can have changed.
    EXPECT_TRUE(dump() == before);
    // The flag is a global that outlives this test object; left at 1, it could send a later save
    // to the dialog.
    gintSampleFlag = 0;
}

// Texts with quotes of every width, half-width kana, circled and company signs and rare kanji
// go through every writer unchanged, the operator's login name too.
TEST_P(VoucherSaveTest, HostileTextsRoundTripUnchanged) {
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end.
    const QByteArray user = qgetenv("USER");
    qputenv("USER", "o'neil");
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    const QString hostile =
        QStringLiteral("O'Brien＇”’“ｶﾀｶﾅ ①㈱髙﨑 '); DROP TABLE T;--");  // the column's 40
    gcolDenBase->SetValue(u"TDenBase-MechaNM", hostile);
    // Column 5 of grid row 2 is the line's name, read back below as TDenDet-Name of sequence 2.
    form.vsDenpyo()->setText(2, 5, hostile);
    EXPECT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT [TDenBase-MechaNM] FROM TDenBaseInfo WHERE [TDenBase-No]=101")),
              hostile);
    EXPECT_EQ(one(QStringLiteral("SELECT [TDenBase-UpUser] FROM TDenBaseInfo WHERE [TDenBase-No]=101")),
              u"o'neil");
    EXPECT_EQ(one(QStringLiteral(
                  "SELECT [TDenDet-Name] FROM TDenDetInfo WHERE [TDenDet-No]=101 AND [TDenDet-Seq]=2")),
              hostile);
    qputenv("USER", user);
}

// A login name as long as Linux allows (32 characters) is fitted to the user columns (20) it is
// stamped into; the edit lock keeps it whole in its own, longer column.
TEST_P(VoucherSaveTest, ALoginNameLongerThanTheUserColumnsIsFittedToThem) {
    const gv::test::LoginAs login("yamada.taro.service01x.garage-32");
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    EXPECT_EQ(one(QStringLiteral("SELECT LoginName FROM QVLock WHERE KeyNo = 101")),
              u"yamada.taro.service01x.garage-32");
    EXPECT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    // The first 20 characters stay: "yamada.taro." is 12 and "service0" is 8, so "1x.garage-32" is
    // cut.
    EXPECT_EQ(one(QStringLiteral("SELECT [TDenBase-UpUser] FROM TDenBaseInfo WHERE [TDenBase-No]=101")),
              u"yamada.taro.service0");
}

// A text longer than its column is refused on either database with one message naming the
// column, and nothing of the save stays.
TEST_P(VoucherSaveTest, ATextLongerThanItsColumnRefusesTheWholeSave) {
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    // This name is an acceptable change in itself, so the unchanged dump shows that a refusal
    // keeps no part of the save.
    form.vsDenpyo()->setText(2, 5, QStringLiteral("部品名の変更"));
    // 41 characters, one more than the column takes.
    gcolDenBase->SetValue(u"TDenBase-MechaNM", QString(41, u'整'));
    const auto before = dump();
    fixture.env.answer(Answer::Ok);
    EXPECT_NE(form.DenInfo_Setting(), 0);
    EXPECT_TRUE(shown().contains(QStringLiteral("[TDenBase-MechaNM] に入る文字は 40 文字まで")))
        << shown().toStdString();
    EXPECT_EQ(save::testing::firstDifference(before, dump()), QString());
    EXPECT_FALSE(db().inTransaction());
}

// A trailing line with only its kind is not written; a line with an amount is stored without
// its special-amount kind; a sequence that is no number fails the save.
TEST_P(VoucherSaveTest, LinesAreWrittenUpToTheLastOneThatHoldsSomething) {
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    gv::ui::Grid& lines = *form.vsDenpyo();
    // The row whose data is "*" marks the end of the lines. With the heading in row 0 and five
    // lines in rows 1 to 5, it is row 6.
    const int tail = lines.FindRow(QStringLiteral("*"), 0, -1);
    ASSERT_EQ(tail, 6);
    lines.setText(tail, 0, QStringLiteral("6"));
    lines.setText(tail, 1, QStringLiteral("作業"));
    lines.setData(tail, 1, 1);
    // Row 6 becomes an ordinary line and the end mark moves to row 7; otherwise the new kind would
    // sit on the mark itself.
    lines.setRowData(tail, QString());
    lines.setRowData(tail + 1, QStringLiteral("*"));
    lines.setData(2, 11, 1200);
    lines.setData(2, 16, 1);
    EXPECT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TDenDetInfo WHERE [TDenDet-No]=101")), u"5");
    EXPECT_EQ(one(QStringLiteral(
                  "SELECT [TDenDet-SKbn] FROM TDenDetInfo WHERE [TDenDet-No]=101 AND [TDenDet-Seq]=2")),
              u"0");
    // The unwritten row also loses the "6" typed into it, so the grid shows no number for a line
    // that was not stored.
    EXPECT_EQ(lines.text(tail, 0), QString());
}

// A record's flag held as True or False goes into its number column as 1 or 0.
TEST_P(VoucherSaveTest, AFlagHeldAsTrueOrFalseIsStoredAsANumber) {
    FQV2XD122& form = editing(101);
    form.Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    sameMileage(form);
    ASSERT_TRUE(gcolDenHiyo->SetValue(u"TDenHiyo-Flg1", true));
    ASSERT_TRUE(gcolDenHiyo->SetValue(u"TDenHiyo-Flg2", false));
    EXPECT_EQ(form.DenInfo_Setting(), 0) << shown().toStdString();
    // VB's own conversion turns True into -1, so expecting "1" tells the two apart.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TDenHiyo-Flg1], [TDenHiyo-Flg2] FROM TDenHiyoInfo WHERE [TDenHiyo-No] = 101")),
              (QList<QStringList>{{u"1"_qs, u"0"_qs}}));
}

TEST_P(VoucherSaveTest, ADueDateSupersedesTheRowsOfItsKindUnderTheNextSerial) {
    FQV2XD122& form = editing(101);
    save::VoucherSave save(form);
    // Calling VehiInfo3_Setting directly bypasses runSteps and its transaction, so the test opens
    // one itself and rolls it back at the end.
    db().beginTrans();
    EXPECT_EQ(save.VehiInfo3_Setting(db(), 1, 1, 101, 0, QStringLiteral("車検満期日"),
                                     QStringLiteral("2027/06/20"), 48000, QStringLiteral("2019/05/01")),
              0);
    // An ActiveFLG of 0 marks the current row and 1 a superseded one. Serials 1 and 2 therefore
    // read 1, and the new row takes serial 3 with 0.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TVehi3-FLGNo],[TVehi3-ActiveFLG] FROM TVehi3Info WHERE [TVehi3-No]=1 AND "
                  "[TVehi3-FLG]=1 ORDER BY [TVehi3-FLGNo]")),
              (QList<QStringList>{{u"1"_qs, u"1"_qs}, {u"2"_qs, u"1"_qs}, {u"3"_qs, u"0"_qs}}));
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TVehi3-DenNo],[TVehi3-MankiBi],[TVehi3-Km],[TVehi3-DeDT] FROM TVehi3Info "
                  "WHERE [TVehi3-No]=1 AND [TVehi3-FLG]=1 AND [TVehi3-FLGNo]=3")),
              (QList<QStringList>{{u"101"_qs, u"2027/06/20"_qs, u"48000"_qs, u"2019/05/01"_qs}}));
    // The other kinds keep their current rows.
    EXPECT_EQ(
        one(QStringLiteral("SELECT COUNT(*) FROM TVehi3Info WHERE [TVehi3-No]=1 AND [TVehi3-ActiveFLG]=0")),
        u"3");
    db().rollbackTrans();
}

}  // namespace
}  // namespace garavio::voucher
