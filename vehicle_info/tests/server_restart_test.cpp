// A vehicle open in editing on a server that restarts: the next press of 更新 saves, under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/values/vb.h"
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

}  // namespace
}  // namespace garavio::vehicle_info
