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

// The link fails just after a new voucher's COMMIT reached the server: the save does not report
// it unsaved (the next press would store it twice) but finds out, once the server answers again,
// that it was stored, and the form takes its number as after any save.
TEST(VoucherLostCommitAnswer, ANewVoucherStoredWhoseAnswerWasLostIsTakenAsSaved) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    FQV2XD122* form = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->connection().isServer());
    gcolDenBase->SetValue(u"TDenBase-Type", 3);
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("接続断"));
    form->connection().setCommandTimeout(1);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo");
    const QList<QStringList> before = gv::db::testing::rowsOf(fixture.workstation.db(), count);
    fixture.env.clearMessages();
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        const gv::db::testing::ThawLater thaw(link, 1 + gv::db::ServerSession::kAnswerGraceSeconds + 2);
        EXPECT_EQ(form->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
    }
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << save::testing::shownTexts(fixture.env).toStdString();
    ASSERT_GT(form->denNo(), 0);
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                      QStringLiteral("SELECT [TDenBase-KKNo] FROM TDenBaseInfo WHERE "
                                                     "[TDenBase-No] = %1")
                                          .arg(form->denNo())),
              QList<QStringList>{{QStringLiteral("接続断")}});
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(),
              before.front().front().toInt() + 1);
}

// A new voucher's save whose answer was lost and whose outcome could not be learnt, then 登録 pressed
// again on the same form once the server answers: nothing is stored twice, the clerk is told which
// voucher was stored, and the form shows it as after a save.
TEST(VoucherLostCommitAnswer, TheFormWhoseUnknownSaveWasStoredShowsItsVoucherOnTheNextPress) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo");
    const int before = gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt();
    FQV2XD122* form = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(form, nullptr);
    gcolDenBase->SetValue(u"TDenBase-Type", 3);
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("接続断"));
    form->connection().setCommandTimeout(1);
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(form->DenInfo_Setting(), 0);
    }
    link.thaw();
    ASSERT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
    const QString stored =
        gv::db::testing::rowsOf(fixture.workstation.db(),
                                QStringLiteral("SELECT MAX([TDenBase-No]) FROM TDenBaseInfo"))
            .front()
            .front();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    // The press saves nothing again and hands the form the stored voucher's number, which it then
    // shows as after any save.
    EXPECT_EQ(form->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
    ASSERT_EQ(fixture.env.messages().size(), 1) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text,
              gv::db::storedSaveShownText(QStringLiteral("伝票番号 %1").arg(stored)));
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-No")), stored.toDouble());
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
}

// A new voucher's save whose answer was lost and whose outcome could not be learnt, the form closed
// while the server still could not be asked, then 新規 twice: each new form opens (no unrelated
// transaction uses the answer up), and the first new voucher saved is refused once, naming the
// voucher stored, so that the one typed again is not stored twice.
TEST(VoucherLostCommitAnswer, AfterAnUnknownSaveAndTheFormClosedNewFormsOpenAndTheStoredVoucherIsNamed) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo");
    const int before = gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt();
    const auto typeVoucher = [&](FQV2XD122* form) {
        gcolDenBase->SetValue(u"TDenBase-Type", 3);
        gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("接続断"));
        form->connection().setCommandTimeout(1);
    };
    FQV2XD122* form = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(form, nullptr);
    typeVoucher(form);
    fixture.env.clearMessages();
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(form->DenInfo_Setting(), 0);
    }
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages()[0].text.startsWith(gv::db::commitUnknownText()))
        << save::testing::shownTexts(fixture.env).toStdString();
    // Closed while the server still cannot be asked: the question says so, not that nothing was saved.
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text, gv::db::closeUnknownSaveQuestion());
    link.thaw();
    ASSERT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
    const QString stored =
        gv::db::testing::rowsOf(fixture.workstation.db(),
                                QStringLiteral("SELECT MAX([TDenBase-No]) FROM TDenBaseInfo"))
            .front()
            .front();

    // 新規 twice: both open.
    fixture.env.clearMessages();
    FQV2XD122* first = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(first, nullptr) << save::testing::shownTexts(fixture.env).toStdString();
    fixture.env.answer(gv::ui::Answer::Yes);  // the new voucher's own question
    EXPECT_TRUE(first->unload());
    EXPECT_FALSE(save::testing::shownTexts(fixture.env).contains(QStringLiteral("実行時エラー")));
    fixture.env.clearMessages();
    FQV2XD122* second = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(second, nullptr) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << save::testing::shownTexts(fixture.env).toStdString();
    // The voucher typed again is not stored: the clerk is told which one was.
    typeVoucher(second);
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(second->DenInfo_Setting(), 0);
    EXPECT_TRUE(save::testing::shownTexts(fixture.env).contains(QStringLiteral("伝票番号 %1").arg(stored)))
        << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
    // Told once: the next press saves.
    EXPECT_EQ(second->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 2);
}

// 編集 pressed while the link to the server is down: the clerk is told the link was lost, in the
// suite's words, and the voucher stays as it was shown; with the link back, the press edits.
TEST(VoucherLostCommitAnswer, APressDuringAnOutageIsToldAsALostLink) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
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
    const QString shown = save::testing::shownTexts(fixture.env);
    ASSERT_FALSE(fixture.env.messages().isEmpty());
    EXPECT_EQ(fixture.env.messages().front().text, gv::db::connectionLostText()) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("実行時エラー"))) << shown.toStdString();
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    form->xCmdBtn(0)->clickByPerson();
    fixture.env.advance(600);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
}

// A new voucher's save whose answer was lost, the program ended while the server could not be
// asked, and started again: the first new voucher asks the server first and is refused once,
// naming the voucher stored and keeping what the clerk typed; the next press stores it. Nothing is
// stored twice, and no box calls the stored voucher unsaved or shows a run-time error.
TEST(VoucherLostCommitAnswer, AfterTheProgramStartsAgainTheNextNewVoucherNamesTheOneStored) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo");
    const int before = gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt();
    FQV2XD122* form = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(form, nullptr);
    gcolDenBase->SetValue(u"TDenBase-Type", 3);
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("接続断"));
    form->connection().setCommandTimeout(1);
    fixture.env.clearMessages();
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(form->DenInfo_Setting(), 0);
    }
    ASSERT_EQ(fixture.env.messages().size(), 1) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text, gv::db::commitUnknownText());
    fixture.env.answer(gv::ui::Answer::Yes);
    EXPECT_TRUE(form->unload());

    // The program ends and starts again; the server answers again.
    gv::db::UnresolvedSaves::startAgain();
    link.thaw();
    ASSERT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
    const QString stored =
        gv::db::testing::rowsOf(fixture.workstation.db(),
                                QStringLiteral("SELECT MAX([TDenBase-No]) FROM TDenBaseInfo"))
            .front()
            .front();
    fixture.env.clearMessages();
    FQV2XD122* next = fixture.open(2, 0, 0, 1004);
    ASSERT_NE(next, nullptr) << save::testing::shownTexts(fixture.env).toStdString();
    gcolDenBase->SetValue(u"TDenBase-Type", 3);
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("次の伝票"));
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(next->DenInfo_Setting(), 0);
    const QString shown = save::testing::shownTexts(fixture.env);
    EXPECT_TRUE(
        shown.contains(gv::db::newRecordAfterStoredSaveText(QStringLiteral("伝票番号 %1").arg(stored))))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("実行時エラー"))) << shown.toStdString();
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-KKNo")), QStringLiteral("次の伝票"));
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 1);
    // Told once: the next press stores the voucher typed.
    fixture.env.clearMessages();
    EXPECT_EQ(next->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 2);
}

// A correction's save whose answer was lost and whose outcome could not be learnt: the next press
// on its form is told, in the suite's words, that the correction was stored and keeps what the
// clerk typed; a new voucher on another form is not refused for it, nor after the form closed.
TEST(VoucherLostCommitAnswer, AStoredCorrectionIsToldOnItsFormAndRefusesNoOtherVoucher) {
    testing::VoucherFixture fixture(gv::db::sql::Target::Server);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TDenBaseInfo");
    const int before = gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt();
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
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        EXPECT_NE(form->DenInfo_Setting(), 0);
    }
    link.thaw();
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(),
                                      QStringLiteral("SELECT [TDenBase-KKNo] FROM TDenBaseInfo WHERE "
                                                     "[TDenBase-No] = 101")),
              QList<QStringList>{{QStringLiteral("修正一回目")}});
    gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("修正二回目"));
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_NE(form->DenInfo_Setting(), 0);
    const QString shown = save::testing::shownTexts(fixture.env);
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown.toStdString();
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
        FQV2XD122* other = fixture.open(2, 0, 0, 1004);
        ASSERT_NE(other, nullptr) << save::testing::shownTexts(fixture.env).toStdString();
        gcolDenBase->SetValue(u"TDenBase-Type", 3);
        gcolDenBase->SetValue(u"TDenBase-KKNo", QStringLiteral("別の伝票"));
        EXPECT_EQ(other->DenInfo_Setting(), 0) << save::testing::shownTexts(fixture.env).toStdString();
        fixture.env.answer(gv::ui::Answer::Yes);
        EXPECT_TRUE(other->unload());
    }
    EXPECT_EQ(gv::db::testing::rowsOf(fixture.workstation.db(), count).front().front().toInt(), before + 2);
}

}  // namespace
}  // namespace garavio::voucher
