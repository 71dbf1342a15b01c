// An estimate open in editing on a server that restarts: the next press of 更新 saves, under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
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

}  // namespace
}  // namespace garavio::estimate
