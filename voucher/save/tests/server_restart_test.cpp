// A voucher open in editing on a server that restarts: the next save goes through under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/unresolved_saves.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/save/tests/save_test_support.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

TEST(VoucherServerRestart, AVoucherOpenInEditingSavesOnTheNextPressUnderItsOwnLock) {
    gv::schema::testing::RestartableSampleServer server;
    testing::VoucherFixture fixture;
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), server.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), server.connectionText());
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    ASSERT_TRUE(form->connection().isServer());
    form->Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("再起動前"));
    fixture.env.clearMessages();
    gv::db::Connection reader;
    reader.openServer(server.connectionText(), {});
    const QString token = gv::suite::LockSession::token(reader);

    server.restart();
    EXPECT_EQ(form->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(gv::db::testing::rowsOf(reader, QStringLiteral("SELECT [TDenBase-KKNo] FROM TDenBaseInfo WHERE "
                                                             "[TDenBase-No] = 101")),
              QList<QStringList>{{QStringLiteral("再起動前")}});
    EXPECT_EQ(gv::suite::LockSession::token(reader), token);
}

// A voucher workstation on the test server through a link the test can freeze, or on which it
// can lose the server's answers.
class VoucherLostCommitAnswer : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
        fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    }

    int vouchers() {
        return gv::db::testing::rowsOf(fixture.workstation.db(),
                                       QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo"))
            .front()
            .front()
            .toInt();
    }
    QString lastVoucher() {
        return gv::db::testing::rowsOf(fixture.workstation.db(),
                                       QStringLiteral("SELECT MAX([TDenBase-No]) FROM TDenBaseInfo"))
            .front()
            .front();
    }
    QString shown() const { return save::testing::shownTexts(fixture.env); }
    // A new voucher typed in (its 区分 and 車検証番号), its statements waiting at most a second.
    FQV2XD122* newVoucher(const QString& reference) {
        FQV2XD122* form = fixture.open(2, 0, 0, 1004);
        if (form != nullptr) {
            gcolDenBase->SetValue(u"TDenBase-Type", 3);
            gcolDenBase->SetValue(u"TDenBase-KKNo", reference);
            form->connection().setCommandTimeout(1);
        }
        return form;
    }
    // The save pressed with every answer of the server lost from its COMMIT on: its outcome stays
    // unknown.
    void saveLosingTheAnswer(FQV2XD122& form) {
        const gv::db::testing::OnCommit hold([this] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(form.DenInfo_Setting(), 0);
    }
    // A new voucher's save of unknown outcome, its form closed while the server still could not be
    // asked (the program then started again when `startAgain`), then 新規 twice: each new form opens
    // (no unrelated transaction uses the answer up), and the first new voucher saved is refused
    // once, naming the voucher stored and keeping what the clerk typed; the next press stores it.
    // Nothing is stored twice, and no box calls the stored voucher unsaved or is a run-time error.
    void expectTheNextNewVoucherToNameTheOneStored(bool startAgain) {
        const int before = vouchers();
        FQV2XD122* form = newVoucher(QStringLiteral("接続断"));
        ASSERT_NE(form, nullptr);
        fixture.env.clearMessages();
        saveLosingTheAnswer(*form);
        ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
        EXPECT_EQ(fixture.env.messages()[0].text, gv::db::commitUnknownText());
        // Closed while the server still cannot be asked: the question says so, not that nothing was
        // saved.
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Yes);
        EXPECT_TRUE(form->unload());
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages()[0].text, gv::db::closeUnknownSaveQuestion());
        if (startAgain) {
            gv::db::UnresolvedSaves::startAgain();
        }
        link.thaw();
        ASSERT_EQ(vouchers(), before + 1);
        const QString stored = lastVoucher();

        fixture.env.clearMessages();
        FQV2XD122* first = fixture.open(2, 0, 0, 1004);
        ASSERT_NE(first, nullptr) << shown().toStdString();
        fixture.env.answer(gv::ui::Answer::Yes);  // the new voucher's own question
        EXPECT_TRUE(first->unload());
        fixture.env.clearMessages();
        FQV2XD122* second = newVoucher(QStringLiteral("次の伝票"));
        ASSERT_NE(second, nullptr) << shown().toStdString();
        EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(second->DenInfo_Setting(), 0);
        EXPECT_TRUE(
            shown().contains(gv::db::newRecordAfterStoredSaveText(QStringLiteral("伝票番号 %1").arg(stored))))
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(QStringLiteral("実行時エラー"))) << shown().toStdString();
        EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-KKNo")), QStringLiteral("次の伝票"));
        EXPECT_EQ(vouchers(), before + 1);
        // Told once: the next press stores the voucher typed.
        fixture.env.clearMessages();
        EXPECT_EQ(second->DenInfo_Setting(), 0) << shown().toStdString();
        EXPECT_EQ(vouchers(), before + 2);
    }

    testing::VoucherFixture fixture{gv::db::sql::Target::Server};
    gv::db::testing::LinkProxy link{gv::suite::DbAccess().DataBaseServer()};
};

// The link fails just after a new voucher's COMMIT reached the server: the save does not report
// it unsaved (the next press would store it twice) but finds out, once the server answers again,
// that it was stored, and the form takes its number as after any save.
TEST_F(VoucherLostCommitAnswer, ANewVoucherStoredWhoseAnswerWasLostIsTakenAsSaved) {
    const int before = vouchers();
    FQV2XD122* form = newVoucher(QStringLiteral("接続断"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->connection().isServer());
    fixture.env.clearMessages();
    {
        const gv::db::testing::OnCommit hold([this] { link.holdAnswers(); });
        const gv::db::testing::ThawLater thaw(link, 1 + gv::db::ServerSession::kAnswerGraceSeconds + 2);
        EXPECT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    }
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    ASSERT_GT(form->denNo(), 0);
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                      QStringLiteral("SELECT [TDenBase-KKNo] FROM TDenBaseInfo WHERE "
                                                     "[TDenBase-No] = %1")
                                          .arg(form->denNo())),
              QList<QStringList>{{QStringLiteral("接続断")}});
    EXPECT_EQ(vouchers(), before + 1);
}

// A new voucher's save whose answer was lost and whose outcome could not be learnt, then 登録 pressed
// again on the same form once the server answers: nothing is stored twice, the clerk is told which
// voucher was stored, and the form shows it as after a save.
TEST_F(VoucherLostCommitAnswer, TheFormWhoseUnknownSaveWasStoredShowsItsVoucherOnTheNextPress) {
    const int before = vouchers();
    FQV2XD122* form = newVoucher(QStringLiteral("接続断"));
    ASSERT_NE(form, nullptr);
    saveLosingTheAnswer(*form);
    link.thaw();
    ASSERT_EQ(vouchers(), before + 1);
    const QString stored = lastVoucher();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    // The press saves nothing again and hands the form the stored voucher's number, which it then
    // shows as after any save.
    EXPECT_EQ(form->DenInfo_Setting(), 0) << shown().toStdString();
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text,
              gv::db::storedSaveShownText(QStringLiteral("伝票番号 %1").arg(stored)));
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-No")), stored.toDouble());
    EXPECT_EQ(vouchers(), before + 1);
}

TEST_F(VoucherLostCommitAnswer, AfterAnUnknownSaveAndTheFormClosedNewFormsOpenAndTheStoredVoucherIsNamed) {
    expectTheNextNewVoucherToNameTheOneStored(false);
}

// The same with the program ended and started again before the server answers: the workstation
// still knows of the save and asks before its next new voucher.
TEST_F(VoucherLostCommitAnswer, AfterTheProgramStartsAgainTheNextNewVoucherNamesTheOneStored) {
    expectTheNextNewVoucherToNameTheOneStored(true);
}

// 編集 pressed while the link to the server is down: the clerk is told the link was lost, in the
// suite's words, and the voucher stays as it was shown; with the link back, the press edits.
TEST_F(VoucherLostCommitAnswer, APressDuringAnOutageIsToldAsALostLink) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    form->connection().setCommandTimeout(1);
    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    {
        link.freeze();
        const gv::db::testing::ThawLater thaw(link, 30);
        form->xCmdBtn(0)->clickByPerson();
        link.thaw();
    }
    fixture.env.answerBoxesByDefault(false);
    ASSERT_FALSE(fixture.env.messages().isEmpty());
    EXPECT_EQ(fixture.env.messages().front().text, gv::db::connectionLostText()) << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("実行時エラー"))) << shown().toStdString();
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    form->xCmdBtn(0)->clickByPerson();
    fixture.env.advance(600);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
}

// A correction's save whose answer was lost and whose outcome could not be learnt: the next press
// on its form is told, in the suite's words, that the correction was stored and keeps what the
// clerk typed; a new voucher on another form is not refused for it, nor after the form closed.
TEST_F(VoucherLostCommitAnswer, AStoredCorrectionIsToldOnItsFormAndRefusesNoOtherVoucher) {
    const int before = vouchers();
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    form->Picture3()->setVisible(false);
    gvsTDenEmploInfo = nullptr;
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("修正一回目"));
    form->connection().setCommandTimeout(1);
    fixture.env.clearMessages();
    saveLosingTheAnswer(*form);
    link.thaw();
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                      QStringLiteral("SELECT [TDenBase-KKNo] FROM TDenBaseInfo WHERE "
                                                     "[TDenBase-No] = 101")),
              QList<QStringList>{{QStringLiteral("修正一回目")}});
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("修正二回目"));
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(form->DenInfo_Setting(), 0);
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text, gv::db::earlierSaveStoredText());
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-KKNo")), QStringLiteral("修正二回目"));

    // Another form's new voucher saves meanwhile, and again once the correction's form has closed.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "after the correction's form closed" : "beside the correction's form");
        if (closed) {
            fixture.env.answer(gv::ui::Answer::Ok);  // told that the correction was stored
            EXPECT_TRUE(form->unload());
        }
        fixture.env.clearMessages();
        FQV2XD122* other = newVoucher(QStringLiteral("別の伝票"));
        ASSERT_NE(other, nullptr) << shown().toStdString();
        EXPECT_EQ(other->DenInfo_Setting(), 0) << shown().toStdString();
        fixture.env.answer(gv::ui::Answer::Yes);
        EXPECT_TRUE(other->unload());
    }
    EXPECT_EQ(vouchers(), before + 2);
}

}  // namespace
}  // namespace garavio::voucher
