// A vehicle open in editing on a server that restarts: the next press of 更新 saves, under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/values/vb.h"
#include "schema/testing/lost_answer_flow.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

TEST(VehicleServerRestart, AVehicleOpenInEditingSavesOnTheNextPressUnderItsOwnLock) {
    gv::schema::testing::RestartableSampleServer server;
    testing::VehicleFixture fixture;
    fixture.setLocal(QStringLiteral("DataBaseServer"), server.connectionText());
    fixture.setLocal(QStringLiteral("AltDataBaseServer"), server.connectionText());
    FQV2XD112* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    form->xFVehi(64)->setText(QStringLiteral("再起動の前に入力"));

    server.restart();
    form->xCmdBtn_Click(0);
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << fixture.env.messages().value(0).text.toStdString();
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    gv::db::Connection reader;
    reader.openServer(server.connectionText(), {});
    gv::suite::DbAccess access;
    EXPECT_EQ(gv::vb::cstr(access.ReadRow(reader, u"TVehiInfo", u"TVehi-Memo1", u"[TVehi-No]=1")),
              QStringLiteral("再起動の前に入力"));
    EXPECT_EQ(access.CountRows(reader, u"QVLock", u"KeyNo = 1"), 0);  // released after the save

    // Edited again, the lock row names this program's session as before the restart.
    form->xCmdBtn_Click(0);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    EXPECT_EQ(gv::vb::cstr(access.ReadRow(reader, u"QVLock", u"QVLock", u"KeyNo = 1")),
              gv::suite::LockSession::token(reader));
}

// A new vehicle's save during an outage, then with its answer lost: nothing is stored twice, the
// clerk is told which vehicle was stored, in the suite's words alone.
TEST(VehicleLostCommitAnswer, TheFormWhoseUnknownSaveWasStoredShowsItsVehicleOnTheNextPress) {
    testing::VehicleFixture fixture(gv::db::sql::Target::Server);
    gv::db::Connection reader;
    fixture.openDatabase(reader);
    gv::db::testing::LinkProxy link(gv::suite::DbAccess().DataBaseServer());
    fixture.setLocal(QStringLiteral("DataBaseServer"), link.connectionText());
    fixture.setLocal(QStringLiteral("AltDataBaseServer"), link.connectionText());
    FQV2XD112* form = fixture.open(2, 0, 1004);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->connection().isServer());
    // A plate of its own: the second press must not take the stored vehicle's for another's.
    form->xFVehi(0)->setText(QStringLiteral("練馬"));
    form->xFVehi(0)->setTag(QStringLiteral("302"));
    form->xFVehi(1)->setText(QStringLiteral("580"));
    form->xFVehi(2)->setText(QStringLiteral("ろ"));
    form->xFVehi(3)->setText(QStringLiteral("4711"));
    form->xFVehi(64)->setText(QStringLiteral("接続断の前に入力"));
    form->connection().setCommandTimeout(1);
    gv::schema::testing::LostAnswerEditor editor{
        .table = QStringLiteral("TVehiInfo"),
        .key = QStringLiteral("TVehi-No"),
        .kind = QStringLiteral("車両番号"),
        .memoColumn = QStringLiteral("TVehi-Memo1"),
        .registering = QStringLiteral("登録"),
        .viewing = testing::kViewing,
        .editing = testing::kEditing,
        .pressByPerson = [form] { form->xCmdBtn(0)->clickByPerson(); },
        .caption = [form] { return form->xCmdBtn(0)->Caption(); },
        .shownNumber = [form] { return gv::vb::cdbl(gv::Value(form->xFVehi(63)->Text())); },
        .memo = [form] { return form->xFVehi(64)->Text(); },
        .typeMemo = [form](const QString& text) { form->xFVehi(64)->setText(text); },
    };
    gv::schema::testing::expectALostAnswerShownStoredOnTheNextPress(editor, link, reader, fixture.env);
}

}  // namespace
}  // namespace garavio::vehicle_info
