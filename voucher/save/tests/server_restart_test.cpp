// A voucher open in editing on a server that restarts: the next save goes through under the
// workstation's own edit lock, with nothing but the suite's Japanese shown.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/lock_session.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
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

}  // namespace
}  // namespace garavio::voucher
