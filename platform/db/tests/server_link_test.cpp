// A connection to the server outliving what a garage's network and server do to it: a server
// that ends its sessions (a restart), a link that freezes while a statement waits.
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/test_server.h"
#include "platform/db/unresolved_saves.h"
#include "platform/settings/install_root.h"
#include "platform/values/run_time_error.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;
using gv::db::ServerSession;
using gv::db::testing::endServerSessions;
using gv::db::testing::serverSessionPid;
using gv::db::testing::TestServerDatabase;

long countOf(Connection& db) {
    Recordset rs;
    rs.open(u"SELECT COUNT(*) FROM T", db);
    return long(rs.value(0).toLongLong());
}

QString setting(Connection& db, const char* name) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT current_setting('%1')").arg(QString::fromLatin1(name)), db);
    return rs.value(0).toString();
}

// The words of failing engines the program writes to its log instead of showing them.
struct EngineLog {
    EngineLog() {
        gv::setEngineTextLog([this](std::int32_t, const QString& text) { lines << text; });
    }
    ~EngineLog() { gv::setEngineTextLog({}); }
    QStringList lines;
};

bool hasLatinWords(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,}")));
}

class ServerLink : public ::testing::Test {
  protected:
    void SetUp() override {
        db.openServer(schema.connectionText(), {});
        db.executeNative(u"CREATE TABLE T (A integer)");
    }

    // A save of one row begun through the link, its statements waiting at most a second.
    static void beginSaveThrough(gv::db::testing::LinkProxy& link, Connection& connection) {
        connection.setCommandTimeout(1);
        connection.openServer(link.connectionText(), {});
        connection.beginTrans();
        connection.execute(u"INSERT INTO T VALUES (962)");
    }

    // The table new records' numbers are drawn from.
    void makeNumbering() {
        db.executeNative(u"CREATE TABLE QVNumbering (TableName varchar(50) PRIMARY KEY, LastNo float8)");
    }
    // A save of a new record (伝票番号 962) through the link whose answer was lost and whose
    // outcome could not be learnt, its connection closed since.
    static void loseTheAnswerOfANewRecord(gv::db::testing::LinkProxy& link) {
        Connection cutOff;
        beginSaveThrough(link, cutOff);
        cutOff.noteSaveSubject(QStringLiteral("伝票番号 962"), 962);
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        EXPECT_THROW(cutOff.commitTrans(), DbError);
    }
    // The workstation's next connection: a transaction that makes no new record goes on, the next
    // new record is refused once in the suite's words, naming 962, and the one after it is made.
    void expectTheNextNewRecordRefusedOnce(gv::db::testing::LinkProxy& link) {
        makeNumbering();
        Connection next;
        next.openServer(link.connectionText(), {});
        next.beginTrans();
        next.execute(u"UPDATE T SET A = A WHERE A = 0");
        next.commitTrans();
        next.beginTrans();
        try {
            next.takeNextNumber(QStringLiteral("T"), QStringLiteral("A"));
            ADD_FAILURE() << "a new record was made before the one stored was told";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(),
                      gv::db::newRecordAfterStoredSaveText(QStringLiteral("伝票番号 962")));
            EXPECT_TRUE(error.saysWhatHappened());
        }
        next.rollbackTrans();
        next.beginTrans();
        EXPECT_GT(next.takeNextNumber(QStringLiteral("T"), QStringLiteral("A")), 962);
        next.execute(u"INSERT INTO T VALUES (963)");
        next.commitTrans();
        EXPECT_EQ(countOf(db), 2);
    }

    TestServerDatabase schema;
    Connection db;
};

// The server restarting ends every session: the next transaction of an open connection begins
// on a session made again, with the settings of the one that ended.
TEST_F(ServerLink, ASessionTheServerEndedIsMadeAgainBeforeTheNextTransaction) {
    Connection reader;
    reader.openServer(schema.connectionText(), {true});
    EXPECT_EQ(countOf(reader), 0);
    db.execute(u"INSERT INTO T VALUES (1)");  // a prepared statement the ended session had
    endServerSessions({serverSessionPid(db), serverSessionPid(reader)});

    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (1)");
    db.commitTrans();
    EXPECT_EQ(countOf(db), 2);
    EXPECT_EQ(setting(db, "lock_timeout"), QStringLiteral("30s"));
    EXPECT_EQ(setting(db, "idle_in_transaction_session_timeout"), QStringLiteral("20s"));
    EXPECT_EQ(setting(db, "DateStyle"), QStringLiteral("ISO, YMD"));
    EXPECT_EQ(setting(db, "jit"), QStringLiteral("off"));
    // The reader is still read-only.
    EXPECT_EQ(countOf(reader), 2);
    EXPECT_THROW(reader.execute(u"INSERT INTO T VALUES (3)"), DbError);
}

// The statement run again on a session made again keeps the connection's own command timeout:
// waiting on a row another workstation holds, it gives up within that bound, not the default's.
TEST_F(ServerLink, TheStatementRunAgainAfterAReconnectionKeepsTheConnectionsTimeout) {
    db.execute(u"INSERT INTO T VALUES (1)");
    ServerSession holder(schema.connectionText());
    holder.runNative(u"BEGIN; UPDATE t SET a = 2");
    gv::db::testing::LinkProxy link(schema.connectionText());
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "link cut" : "session ended");
        Connection workstation;
        workstation.openServer(link.connectionText(), {});
        workstation.setCommandTimeout(1);
        EXPECT_EQ(countOf(workstation), 1);
        if (cut) {
            link.cut();
        } else {
            endServerSessions({serverSessionPid(workstation)});
        }
        QElapsedTimer waited;
        waited.start();
        try {
            workstation.execute(u"UPDATE T SET A = 3");
            ADD_FAILURE() << "updated a row another session holds";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.isBusy()) << error.description().toStdString();
        }
        EXPECT_LT(waited.elapsed(), 1000 + gv::db::testing::kLoadedMachineSlackMs);
    }
    holder.runNative(u"ROLLBACK");
}

// A session ended inside a transaction loses the transaction: the statement fails once, in the
// suite's words (the engine's go to the log), and the next transaction runs.
TEST_F(ServerLink, ATransactionWhoseSessionEndedFailsOnceInJapaneseAndTheNextOneRuns) {
    EngineLog log;
    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (1)");
    endServerSessions({serverSessionPid(db)});
    try {
        db.execute(u"INSERT INTO T VALUES (2)");
        ADD_FAILURE() << "the statement ran on an ended session";
    } catch (const DbError& error) {
        EXPECT_EQ(error.description(), gv::db::connectionLostText());
        EXPECT_FALSE(hasLatinWords(error.description()));
        EXPECT_FALSE(error.engineText().isEmpty());
    }
    ASSERT_FALSE(log.lines.isEmpty());
    EXPECT_TRUE(hasLatinWords(log.lines.join(u' '))) << log.lines.join(u' ').toStdString();
    EXPECT_FALSE(db.inTransaction());
    db.rollbackTrans();  // what a failed save does: nothing to undo

    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (3)");
    db.commitTrans();
    Recordset rows;
    rows.open(u"SELECT A FROM T", db);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0).toInt(), 3);
}

// A link that freezes while a statement waits for its answer: the statement fails within its
// command timeout and the grace after it, saying the connection was lost.
TEST_F(ServerLink, AStatementOnAFrozenLinkFailsWithinItsBound) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    cutOff.openServer(link.connectionText(), {});
    cutOff.setCommandTimeout(2);
    cutOff.beginTrans();
    cutOff.execute(u"INSERT INTO T VALUES (1)");
    link.freeze();
    QElapsedTimer waited;
    waited.start();
    try {
        cutOff.execute(u"INSERT INTO T VALUES (2)");
        ADD_FAILURE() << "answered over a frozen link";
    } catch (const DbError& error) {
        EXPECT_EQ(error.description(), gv::db::connectionLostText());
    }
    EXPECT_LT(waited.elapsed(), (2 + gv::db::ServerSession::kAnswerGraceSeconds) * 1000 +
                                    gv::db::testing::kLoadedMachineSlackMs);
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_FALSE(cutOff.inTransaction());
}

// Reading the catalogue comes before anything sets the connection's timeout, and setting it is
// a statement too: over a frozen link each fails within its bound, in the suite's words.
TEST_F(ServerLink, TheCatalogueAndTheTimeoutSettingAreBoundedOverAFrozenLink) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    {
        Connection opening;
        opening.setCommandTimeout(2);
        opening.openServer(link.connectionText(), {});
        link.freeze();
        const gv::db::testing::ThawLater thaw(link, 30);
        QElapsedTimer waited;
        waited.start();
        try {
            Recordset rs;
            rs.open(u"SELECT A FROM T", opening);
            ADD_FAILURE() << "read over a frozen link";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), gv::db::connectionLostText());
        }
        EXPECT_LT(waited.elapsed(),
                  (2 + ServerSession::kAnswerGraceSeconds) * 1000 + gv::db::testing::kLoadedMachineSlackMs);
    }
    link.thaw();
    Connection working;
    working.openServer(link.connectionText(), {});
    EXPECT_EQ(countOf(working), 0);
    link.freeze();
    const gv::db::testing::ThawLater thaw(link, 30);
    working.setCommandTimeout(2);
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(countOf(working), DbError);
    EXPECT_LT(waited.elapsed(),
              (2 + ServerSession::kAnswerGraceSeconds) * 1000 + gv::db::testing::kLoadedMachineSlackMs);
}

// The link fails just after a save's COMMIT was sent: the server committed, the answer never
// came. Once the server answers again the save is found stored: the commit returns as any other.
TEST_F(ServerLink, ACommitWhoseAnswerWasLostIsFoundStoredOnceTheServerAnswersAgain) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    beginSaveThrough(link, cutOff);
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        const gv::db::testing::ThawLater thaw(link, 1 + ServerSession::kAnswerGraceSeconds + 2);
        EXPECT_NO_THROW(cutOff.commitTrans());
    }
    EXPECT_FALSE(cutOff.inTransaction());
    EXPECT_EQ(countOf(db), 1);
    // The next save runs as usual.
    cutOff.beginTrans();
    cutOff.execute(u"INSERT INTO T VALUES (963)");
    cutOff.commitTrans();
    EXPECT_EQ(countOf(db), 2);
}

// The link breaks before COMMIT reaches the server: the save is said not to be stored, and it is not.
TEST_F(ServerLink, ACommitThatNeverReachedTheServerIsSaidNotStored) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    beginSaveThrough(link, cutOff);
    {
        const gv::db::testing::OnCommit cut([&link] { link.cut(); });
        try {
            cutOff.commitTrans();
            ADD_FAILURE() << "committed over a broken link";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), gv::db::connectionLostText());
        }
    }
    EXPECT_FALSE(cutOff.inTransaction());
    EXPECT_EQ(countOf(db), 0);
}

// The server cannot be asked in time: the save says it does not know, and the next save on the
// workstation asks first. Found stored, every later press on the same form is refused (it still
// shows the record unsaved, and each press would store it again) until the form closes; another
// form's save of its own record runs meanwhile.
TEST_F(ServerLink, ACommitWhoseOutcomeIsUnknownRefusesEveryLaterSaveOfItsFormUntilItCloses) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    Connection cutOff;
    beginSaveThrough(link, cutOff);
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        try {
            cutOff.commitTrans();
            ADD_FAILURE() << "committed over a frozen link";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), gv::db::commitUnknownText());
            EXPECT_TRUE(error.isLost());
        }
    }
    link.thaw();
    // Another form of the workstation asks first, and saves its own record.
    Connection otherForm;
    otherForm.openServer(link.connectionText(), {});
    otherForm.beginTrans();
    otherForm.execute(u"INSERT INTO T VALUES (7)");
    otherForm.commitTrans();
    EXPECT_EQ(countOf(db), 2);
    for (int press = 2; press <= 3; ++press) {
        SCOPED_TRACE(press);
        try {
            cutOff.beginTrans();
            cutOff.execute(u"INSERT INTO T VALUES (962)");
            cutOff.commitTrans();
            ADD_FAILURE() << "the stored save was stored again";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), gv::db::earlierSaveStoredText());
        }
        EXPECT_FALSE(cutOff.inTransaction());
    }
    EXPECT_EQ(countOf(db), 2);
    // The form closed and opened again saves as usual.
    cutOff.close();
    cutOff.openServer(link.connectionText(), {});
    cutOff.beginTrans();
    cutOff.execute(u"INSERT INTO T VALUES (963)");
    cutOff.commitTrans();
    EXPECT_EQ(countOf(db), 3);
}

// A form closed before its save's outcome was learnt: the workstation's next transaction asks and
// goes on (a form's opening is no save of the same record); the save found stored refuses the next
// new record once, naming what was stored.
TEST_F(ServerLink, AnUnknownSaveOfAClosedFormRefusesTheNextNewRecordOnce) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    loseTheAnswerOfANewRecord(link);
    link.thaw();
    expectTheNextNewRecordRefusedOnce(link);
}

// The program ended while a save's outcome was still unknown: started again, it asks the server
// before anything else is saved, and the save found stored refuses the next new record once,
// naming it. Meanwhile the workstation keeps it in a file of its own, private to the account.
TEST_F(ServerLink, AnUnknownSaveOutlivesTheProgramAndRefusesTheNextNewRecordAfterItsStart) {
    gv::db::testing::LinkProxy link(schema.connectionText());
    loseTheAnswerOfANewRecord(link);
    const QString kept = gv::InstallRoot::dataBaseDir() + QStringLiteral("/UnknownSaves.json");
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(kept).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(link.connectionText().toUtf8()));  // a digest names the server
    file.close();

    gv::db::UnresolvedSaves::startAgain();
    link.thaw();
    expectTheNextNewRecordRefusedOnce(link);
    EXPECT_FALSE(QFileInfo::exists(kept));  // told: nothing is left to ask
}

// A correction (a save that makes no new record) whose answer was lost, found stored after its
// form closed: no new record is refused for it.
TEST_F(ServerLink, AStoredCorrectionOfAClosedFormRefusesNoNewRecord) {
    makeNumbering();
    db.execute(u"INSERT INTO T VALUES (101)");
    gv::db::testing::LinkProxy link(schema.connectionText());
    {
        Connection cutOff;
        cutOff.setCommandTimeout(1);
        cutOff.openServer(link.connectionText(), {});
        cutOff.beginTrans();
        cutOff.execute(u"UPDATE T SET A = 102 WHERE A = 101");
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        EXPECT_THROW(cutOff.commitTrans(), DbError);
    }
    link.thaw();
    Connection next;
    next.openServer(link.connectionText(), {});
    next.beginTrans();
    EXPECT_GT(next.takeNextNumber(QStringLiteral("T"), QStringLiteral("A")), 0);
    next.execute(u"INSERT INTO T VALUES (963)");
    next.commitTrans();
    EXPECT_EQ(countOf(db), 2);
    Recordset rs;
    rs.open(u"SELECT MIN(A) FROM T", db);
    EXPECT_EQ(rs.value(0).toLongLong(), 102);
}

// A database owned by a role of the test's own, which is no superuser and, as on a server whose
// administrator took the right away, may not end other sessions: a save's transaction it left open
// stays so until the server ends it.
class LostSaveInProgress : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(12);
        role = QStringLiteral("gv_clerk_") + suffix;
        database = QStringLiteral("gv_open_") + suffix;
        admin.runNative(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        admin.runNative(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, role));
        inDatabase = std::make_unique<ServerSession>(connectionAs(QString()));
        inDatabase->runNative(
            u"REVOKE EXECUTE ON FUNCTION pg_catalog.pg_terminate_backend(integer, bigint) FROM PUBLIC");
    }
    void TearDown() override {
        inDatabase.reset();
        admin.runNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        admin.runNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }
    QString connectionAs(const QString& user) const {
        return gv::db::testing::testServerConnectionText() + QStringLiteral(" dbname=") + database +
               (user.isEmpty() ? QString() : QStringLiteral(" user=") + user);
    }

    ServerSession admin{gv::db::testing::testServerConnectionText()};
    std::unique_ptr<ServerSession> inDatabase;  // the administrator's, in the test's database
    QString role, database;
};

// The answer to a new record's COMMIT is lost while the server still runs it (its work at commit
// waits on a lock): asked then, the save is neither stored nor undone: the form is told its outcome
// is still unknown, never that it was stored, and the workstation's next new record waits for it;
// once the server has committed it, it is named as stored.
TEST_F(LostSaveInProgress, ASaveStillRunningOnTheServerIsNotTakenAsStored) {
    Connection owner;
    owner.openServer(connectionAs(role), {});
    // A check run at commit that waits for the administrator's lock, past the statement's and the
    // lock's timeouts.
    owner.executeNative(
        u"CREATE TABLE T (A integer); "
        u"CREATE TABLE QVNumbering (TableName varchar(50) PRIMARY KEY, LastNo float8); "
        u"CREATE FUNCTION held() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN LOOP BEGIN "
        u"PERFORM pg_advisory_xact_lock_shared(962); EXIT; EXCEPTION WHEN query_canceled OR "
        u"lock_not_available THEN NULL; "
        u"END; END LOOP; RETURN NULL; END $$; "
        u"CREATE CONSTRAINT TRIGGER at_commit AFTER INSERT ON T DEFERRABLE INITIALLY DEFERRED "
        u"FOR EACH ROW EXECUTE FUNCTION held()");
    inDatabase->runNative(u"SELECT pg_advisory_lock(962)");
    gv::db::testing::LinkProxy link(connectionAs(role));
    Connection form;
    form.setCommandTimeout(1);
    form.openServer(link.connectionText(), {});
    form.beginTrans();
    form.execute(u"INSERT INTO T VALUES (962)");
    form.noteSaveSubject(QStringLiteral("伝票番号 962"), 962);
    {
        const gv::db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        try {
            form.commitTrans();
            ADD_FAILURE() << "committed while the server still ran the commit";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), gv::db::commitUnknownText());
        }
    }
    link.thaw();
    QString record;
    double number = 0;
    EXPECT_EQ(form.lostSaveOutcome(&record, &number), Connection::LostSave::Unknown);
    EXPECT_FALSE(form.takeStoredLostSave(&record, &number));
    // The form closed, the workstation's next new record waits for it: it may yet commit.
    form.close();
    Connection next;
    next.openServer(link.connectionText(), {});
    const auto expectNewRecordRefused = [&](const QString& text) {
        next.beginTrans();
        try {
            next.takeNextNumber(QStringLiteral("T"), QStringLiteral("A"));
            ADD_FAILURE() << "a new record was made beside the lost save";
        } catch (const DbError& error) {
            EXPECT_EQ(error.description(), text);
        }
        next.rollbackTrans();
    };
    expectNewRecordRefused(gv::db::lostSaveStillOpenText(QStringLiteral("伝票番号 962")));

    // Once the server has committed it, it is stored, and named.
    inDatabase->runNative(u"SELECT pg_advisory_unlock(962)");
    QElapsedTimer waited;
    waited.start();
    Recordset rs;
    do {
        rs.open(u"SELECT COUNT(*) FROM T", owner);
    } while (rs.value(0).toLongLong() == 0 && waited.elapsed() < 10000);
    expectNewRecordRefused(gv::db::newRecordAfterStoredSaveText(QStringLiteral("伝票番号 962")));
}

// The texts of what the server or the settings refuse are the suite's own.
TEST(ServerTexts, RefusalsReadInJapanese) {
    EngineLog log;
    try {
        gv::db::serverConnectionText(u"host=db.garage password=secret", u"DataBaseServer");
        ADD_FAILURE() << "a password was accepted";
    } catch (const DbError& error) {
        // The setting's name and the password file's are the only Latin letters.
        const QString shown = QString(error.description())
                                  .remove(QStringLiteral("DataBaseServer"))
                                  .remove(QStringLiteral("~/.pgpass"));
        EXPECT_FALSE(hasLatinWords(shown)) << error.description().toStdString();
    }
    Connection unreachable;
    try {
        unreachable.openServer(QStringLiteral("host=/nonexistent-folder dbname=suite"), {});
        ADD_FAILURE() << "opened";
    } catch (const DbError& error) {
        const QString shown =
            QString(error.description()).remove(QStringLiteral("host=/nonexistent-folder dbname=suite"));
        EXPECT_FALSE(hasLatinWords(shown)) << shown.toStdString();
        EXPECT_FALSE(error.engineText().isEmpty());
    }
    EXPECT_FALSE(log.lines.isEmpty());

    // A password kept in the setting is refused for what it is, not for who may read the file
    // (it is the user's own).
    EXPECT_FALSE(gv::db::passwordInSettingText(u"DataBaseServer").contains(QStringLiteral("誰でも")));

    // libpq's refusals of TLS, named for whoever mends the certificate or the setting.
    struct Tls {
        const char* engine;
        const char* named;
    };
    const Tls refusals[] = {
        {"server certificate for \"db.garage\" does not match host name \"10.0.0.5\"", "ホスト名"},
        {"SSL error: certificate verify failed", "sslrootcert の証明書で"},
        {"SSL error: certificate has expired", "期限"},
        {"root certificate file \"/etc/ssl/garage.crt\" does not exist", "ファイル"},
        {"server does not support SSL, but SSL was required", "sslmode"},
    };
    for (const Tls& refusal : refusals) {
        SCOPED_TRACE(refusal.engine);
        const QString named = gv::db::tlsProblemText(QString::fromUtf8(refusal.engine));
        EXPECT_TRUE(named.contains(QString::fromUtf8(refusal.named))) << named.toStdString();
    }
    EXPECT_TRUE(gv::db::tlsProblemText(QStringLiteral("Connection refused")).isEmpty());

    // The server's refusals of values, by their state.
    TestServerDatabase schema;
    Connection db;
    db.openServer(schema.connectionText(), {});
    db.executeNative(u"CREATE TABLE V (Name varchar(3) NOT NULL, Small smallint)");
    struct Case {
        const char* statement;
        QString shown;
    };
    const Case cases[] = {
        {"INSERT INTO V (Small) VALUES (1)", gv::db::missingValueText(QStringLiteral("name"))},
        {"INSERT INTO V VALUES ('a', 1) ; UPDATE V SET Small = 40000", QString()},
        {"INSERT INTO V VALUES ('abcd', 1)", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        try {
            db.executeNative(QString::fromLatin1(c.statement));
            ADD_FAILURE() << "accepted";
        } catch (const DbError& error) {
            if (!c.shown.isEmpty()) {
                EXPECT_EQ(error.description(), c.shown);
            }
            EXPECT_FALSE(hasLatinWords(
                QString(error.description()).remove(QRegularExpression(QStringLiteral("\\[[a-z]+\\]")))))
                << error.description().toStdString();
        }
    }
}

}  // namespace
