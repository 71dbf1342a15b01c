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
#include "schema/testing/lost_answer_flow.h"
#include "schema/testing/workstation.h"

namespace garavio::estimate {
namespace {

// The form writes through the workstation's own connection while a second connection reads the
// tables, so the checks on the lock row and the stored name rest on what the server holds, not on
// what the form shows.
TEST(EstimateServerRestart, AnEstimateOpenInEditingSavesOnTheNextPressUnderItsOwnLock) {
    gv::schema::testing::RestartableSampleServer server;
    testing::EstimateFixture fixture;
    // Both settings name the restartable server and are set before the form opens, so whichever of
    // the two is used leads to the server that goes down.
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), server.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), server.connectionText());
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    gv::db::Connection reader;
    reader.openServer(server.connectionText(), {});
    // Read before the restart and compared again at the end: the lock row must carry this token,
    // and the same token after the restart means the lock still counts as the workstation's own.
    const QString token = gv::suite::LockSession::token(reader);
    EXPECT_EQ(gv::db::testing::rowsOf(reader, QStringLiteral("SELECT QVLock FROM QVLock WHERE TableName = "
                                                             "'TVSEstOrderInfo' AND KeyNo = 1")),
              QList<QStringList>{{token}});
    form->xFVS(14)->setText(QStringLiteral("再起動 花子"));

    // The restart falls between the typed change and the press, so the save itself is the form's
    // first use of the lost connection. The reader was opened earlier too and has to get over the
    // same restart.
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

// A new estimate's save during an outage, then with its answer lost: nothing is stored twice, the
// clerk is told which estimate was stored, in the suite's words alone.
TEST(EstimateLostCommitAnswer, TheFormWhoseUnknownSaveWasStoredShowsItsEstimateOnTheNextPress) {
    testing::EstimateFixture fixture(gv::db::sql::Target::Server);
    gv::db::Connection reader;
    // The reader goes straight to the database, not through the proxy, so it can still look at the
    // rows while the form's link is cut.
    reader.openServer(fixture.workstation.db().path(), {});
    // The proxy takes the real server's address from the settings, so it has to be built before
    // the next two lines point those settings at the proxy.
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.workstation.setLocalSetting(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.workstation.setLocalSetting(QStringLiteral("AltDataBaseServer"), link.connectionText());
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->connection().isServer());
    form->xFVS(14)->setText(QStringLiteral("接続断 花子"));
    // A short limit lets a command whose answer never comes give up soon instead of holding the
    // test.
    form->connection().setCommandTimeout(1);
    // The shared flow knows nothing of this form: it reads the form's state from the caption of
    // button 0 and reaches it through these callbacks, which hold the bare form pointer and so
    // need the form to stay open until the flow ends.
    gv::schema::testing::LostAnswerEditor editor{
        .table = QStringLiteral("TVSEstOrderInfo"),
        .key = QStringLiteral("TVSE-OrderNo"),
        .kind = QStringLiteral("見積番号"),
        .memoColumn = QStringLiteral("TVSE-UserNM"),
        .registering = QStringLiteral("登録"),
        .viewing = QStringLiteral("編集"),
        .editing = QStringLiteral("更新"),
        .pressByPerson = [form] { form->xCmdBtn(0)->clickByPerson(); },
        .caption = [form] { return form->xCmdBtn(0)->Caption(); },
        .shownNumber = [form] { return form->orderNo(); },
        .memo = [form] { return form->xFVS(14)->Text(); },
        .typeMemo = [form](const QString& text) { form->xFVS(14)->setText(text); },
    };
    gv::schema::testing::expectALostAnswerShownStoredOnTheNextPress(editor, link, reader, fixture.env);
}

}  // namespace
}  // namespace garavio::estimate
