// The database class's numbers and edit locks on a server while a workstation's link or the
// server itself fails: a workstation cut off mid-save does not stop the others' numbering, and
// a server restart leaves each program its own edit locks.
#include "platform/suite/db_access.h"
#include "platform/suite/lock_session.h"

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/test_server.h"
#include "platform/db/testing/throw_away_server.h"
#include "platform/values/operator_box.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <future>

namespace {

using gv::db::Connection;
using gv::db::ServerSession;
using gv::db::testing::endServerSessions;
using gv::db::testing::serverSessionPid;
using gv::suite::DbAccess;
using gv::suite::LockSession;

struct RecordedBox : gv::OperatorBox {
    RecordedBox() { gv::setOperatorBox(this); }
    ~RecordedBox() override { gv::setOperatorBox(nullptr); }
    void show(const gv::OperatorMessage& message) override { shown << message.text; }
    QStringList shown;
};

class ServerLinkSuite : public ::testing::Test {
  protected:
    void SetUp() override {
        db.openServer(schema.connectionText(), {});
        gv::schema::createSuiteTables(
            db, {QStringLiteral("TDenBaseInfo"), QStringLiteral("QVNumbering"), QStringLiteral("QVLock")});
    }

    gv::db::testing::TestServerDatabase schema;
    Connection db;
    DbAccess access;
};

// The server process holding a program's session on the server (its advisory lock).
qint64 lockSessionPid(const QString& connectionText, const QString& token) {
    ServerSession admin(connectionText);
    const QString sql = QStringLiteral(
        "SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1 AND "
        "((classid::bigint << 32) | objid::bigint) = CAST($1 AS bigint)");
    const gv::db::ServerResult holder = admin.run(sql, {token.toUtf8()}, sql);
    return ServerSession::rowCount(holder) == 0 ? 0 : ServerSession::text(holder, 0, 0).toLongLong();
}

// A workstation whose link freezes while its save holds the numbering row (it has drawn a new
// voucher's number): the server ends its session within the bound, and another workstation's
// new voucher is numbered then, with the number the cut-off one never saved.
TEST_F(ServerLinkSuite, AWorkstationCutOffMidSaveDoesNotStopTheOthersNumbering) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    cutOff.openServer(link.connectionText(), {});
    cutOff.setCommandTimeout(2);
    cutOff.beginTrans();
    long error = 0;
    ASSERT_EQ(access.NextRecordNumber(cutOff, u"TDenBaseInfo", error), 1);
    link.freeze();
    // The cut-off workstation's next statement fails on its own within its bound.
    auto saving = std::async(std::launch::async, [&cutOff]() -> QString {
        try {
            cutOff.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (1)");
            return QStringLiteral("saved");
        } catch (const gv::db::DbError& failure) {
            return failure.description();
        }
    });

    QElapsedTimer waited;
    waited.start();
    DbAccess other;
    long otherError = 0;
    EXPECT_EQ(other.NextRecordNumber(db, u"TDenBaseInfo", otherError), 1);
    EXPECT_EQ(otherError, 0);
    EXPECT_LT(waited.elapsed(),
              ServerSession::kIdleInTransactionSeconds * 1000 + gv::db::testing::kLoadedMachineSlackMs);
    EXPECT_EQ(saving.get(), gv::db::connectionLostText());
}

// The lock session's statements are bounded as any other: over a frozen link the look at another
// program's session fails within the bound, and that program's locks are taken as still held.
TEST_F(ServerLinkSuite, TheLockSessionsStatementsAreBoundedOverAFrozenLink) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    cutOff.openServer(link.connectionText(), {});
    ASSERT_FALSE(LockSession::token(cutOff).isEmpty());
    link.freeze();
    const gv::db::testing::ThawLater thaw(link, 60);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(LockSession::hasEnded(cutOff, QStringLiteral("4242")));
    EXPECT_LT(waited.elapsed(), (LockSession::kStatementSeconds + ServerSession::kAnswerGraceSeconds) * 1000 +
                                    gv::db::testing::kLoadedMachineSlackMs);
}

// A server restart ends the program's sessions: its lock session is made again under the same
// key, so its edit locks stay its own; a lock another workstation took in the meantime is said
// at once, and the program holds it no more.
TEST_F(ServerLinkSuite, EditLocksStayThisProgramsAcrossTheServerEndingItsSessions) {
    RecordedBox box;
    QString message;
    ASSERT_EQ(access.LockRow(db, u"TDenBaseInfo", 101, u"WS-1", u"taro", u"12", message), 0);
    ASSERT_EQ(access.LockRow(db, u"TDenBaseInfo", 102, u"WS-1", u"taro", u"12", message), 0);
    const QString token = LockSession::token(db);
    const qint64 lockPid = lockSessionPid(schema.connectionText(), token);
    ASSERT_NE(lockPid, 0);
    endServerSessions({serverSessionPid(db), lockPid});

    // Before this program is back, another workstation takes voucher 102 over, as it may once
    // the session that held it has ended.
    ServerSession otherProgram(schema.connectionText());
    otherProgram.runNative(u"SELECT pg_advisory_lock(4242)");
    Connection otherDb;
    otherDb.openServer(schema.connectionText(), {});
    otherDb.execute(
        u"UPDATE QVLock SET QVLock = '4242', Computer = 'WS-2', LoginName = 'hanako' WHERE KeyNo = 102");

    LockSession::checkServerSessions();
    QCoreApplication::processEvents();
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("伝票（No.102）"))) << box.shown[0].toStdString();
    EXPECT_TRUE(box.shown[0].contains(QStringLiteral("WS-2")));
    EXPECT_FALSE(box.shown[0].contains(QStringLiteral("101")));

    EXPECT_EQ(LockSession::token(db), token);
    EXPECT_EQ(access.LockHeld(db, u"TDenBaseInfo", 101, u"WS-1", u"12", message), 0) << message.toStdString();
    EXPECT_EQ(access.LockHeld(db, u"TDenBaseInfo", 102, u"WS-1", u"12", message), 100);
    // The others see the session standing again: the lock of 101 is not free to take over.
    ServerSession probe(schema.connectionText());
    const QString tryLock = QStringLiteral("SELECT pg_try_advisory_lock(CAST($1 AS bigint))");
    EXPECT_EQ(ServerSession::text(probe.run(tryLock, {token.toUtf8()}, tryLock), 0, 0), QStringLiteral("f"));

    // Nothing more is said at the next look.
    LockSession::checkServerSessions();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.shown.size(), 1);
}

// The server restarts at once (`-m immediate`) while a workstation holds an estimate's edit lock:
// another workstation pressing 編集 before the holder is back finds the estimate held, as it
// does after the holder took its session back, and the holder's lock stays its own.
TEST(ServerRestartLocks, ALockHeldBeforeARestartStaysRefusedToOthersUntilItsHolderIsBack) {
    gv::db::testing::ThrowAwayServer server;
    server.createDatabase(QStringLiteral("suite"));
    const QString suite = server.connectionText(QStringLiteral("suite"));
    Connection holding;
    holding.openServer(suite, {});
    gv::schema::createSuiteTables(holding, {QStringLiteral("TVSEstOrderInfo"), QStringLiteral("QVLock")});
    DbAccess first;
    QString message;
    ASSERT_EQ(first.LockRow(holding, u"TVSEstOrderInfo", 1, u"WS-1", u"taro", u"12", message), 0);

    server.restart(true);
    // Another program (its own session on the server) presses 編集 at once.
    Connection elsewhere;
    elsewhere.openServer(suite + QStringLiteral(" application_name=ws2"), {});
    DbAccess second;
    EXPECT_EQ(second.LockRow(elsewhere, u"TVSEstOrderInfo", 1, u"WS-2", u"hanako", u"7", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("WS-1"))) << message.toStdString();

    LockSession::checkServerSessions();
    EXPECT_EQ(first.LockHeld(holding, u"TVSEstOrderInfo", 1, u"WS-1", u"12", message), 0)
        << message.toStdString();
    EXPECT_EQ(second.LockRow(elsewhere, u"TVSEstOrderInfo", 1, u"WS-2", u"hanako", u"7", message), 100);
}

}  // namespace
