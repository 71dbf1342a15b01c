// An estimate open in editing on a server that restarts: the next press of 更新 saves, under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "schema/testing/workstation.h"

namespace garavio::estimate {
namespace {

TEST(EstimateServerRestart, AnEstimateOpenInEditingSavesOnTheNextPressUnderItsOwnLock) {
    gv::schema::testing::RestartableSampleServer server;
    testing::EstimateFixture fixture;
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), server.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), server.connectionText());
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    gv::db::Connection reader;
    reader.openServer(server.connectionText(), {});
    const QString token = gv::suite::LockSession::token(reader);
    EXPECT_EQ(gv::db::testing::rowsOf(reader, QStringLiteral("SELECT QVLock FROM QVLock WHERE TableName = "
                                                             "'TVSEstOrderInfo' AND KeyNo = 1")),
              QList<QStringList>{{token}});
    form->xFVS(14)->setText(QStringLiteral("再起動 花子"));

    server.restart();
    form->xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << fixture.env.messages().value(0).text.toStdString();
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_EQ(
        gv::db::testing::rowsOf(reader, QStringLiteral("SELECT [TVSE-UserNM] FROM TVSEstOrderInfo WHERE "
                                                       "[TVSE-OrderNo] = 1")),
        QList<QStringList>{{QStringLiteral("再起動 花子")}});
    EXPECT_EQ(gv::suite::LockSession::token(reader), token);
}

// A new estimate's save whose answer was lost and whose outcome could not be learnt, then 登録
// pressed again on the same form once the server answers: nothing is stored twice, the clerk is
// told which estimate was stored, and the form shows it as after a save.
TEST(EstimateLostCommitAnswer, TheFormWhoseUnknownSaveWasStoredShowsItsEstimateOnTheNextPress) {
    testing::EstimateFixture fixture(gv::db::sql::Target::Server);
    gv::db::Connection reader;
    reader.openServer(fixture.workstation.db().path(), {});
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TVSEstOrderInfo");
    const int before = gv::db::testing::rowsOf(reader, count).front().front().toInt();
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->connection().isServer());
    form->xFVS(14)->setText(QStringLiteral("接続断 花子"));
    form->connection().setCommandTimeout(1);
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        fixture.env.answer(gv::ui::Answer::Ok);
        form->xCmdBtn_Click(0);
    }
    link.thaw();
    ASSERT_EQ(gv::db::testing::rowsOf(reader, count).front().front().toInt(), before + 1);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("登録"));
    const QString stored =
        gv::db::testing::rowsOf(reader, QStringLiteral("SELECT MAX([TVSE-OrderNo]) FROM TVSEstOrderInfo"))
            .front()
            .front();
    fixture.env.clearMessages();
    fixture.env.answer(gv::ui::Answer::Ok);
    form->xCmdBtn_Click(0);
    const QString shown = fixture.env.messageTexts().join(u'|');
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown.toStdString();
    EXPECT_EQ(fixture.env.messages()[0].text,
              gv::db::storedSaveShownText(QStringLiteral("見積番号 %1").arg(stored)));
    EXPECT_EQ(form->orderNo(), stored.toDouble());
    EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("接続断 花子"));
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_EQ(gv::db::testing::rowsOf(reader, count).front().front().toInt(), before + 1);

    // Shown as saved, it is corrected as any stored estimate: the next save replaces its row.
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"))
        << fixture.env.messageTexts().join(u'|').toStdString();
    form->xFVS(14)->setText(QStringLiteral("保存後 花子"));
    form->xCmdBtn_Click(0);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
        << fixture.env.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(
        gv::db::testing::rowsOf(reader, QStringLiteral("SELECT [TVSE-UserNM] FROM TVSEstOrderInfo WHERE "
                                                       "[TVSE-OrderNo] = ") +
                                            stored),
        (QList<QStringList>{{QStringLiteral("保存後 花子")}}));
    EXPECT_EQ(gv::db::testing::rowsOf(reader, count).front().front().toInt(), before + 1);
}

}  // namespace
}  // namespace garavio::estimate
