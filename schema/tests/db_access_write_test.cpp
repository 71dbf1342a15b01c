// Record numbers, edit locks and the write helpers of DbAccess, within one process and
// between processes on one database, a file or a server's (each child process is this test
// program).
#include "platform/suite/db_access.h"

#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/values/vb.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using gv::db::Connection;
using gv::suite::DbAccess;

const char* const kChildDatabase = "GV_TEST_CHILD_DATABASE";
const char* const kChildAction = "GV_TEST_CHILD_ACTION";
const char* const kChildKey = "GV_TEST_CHILD_KEY";
const char* const kChildOnServer = "GV_TEST_CHILD_SERVER";

// Whether the children the tests start open the database on a server (the fixture's target).
bool childrenOnServer = false;

void makeDatabase(Connection& db) {
    gv::schema::createSuiteTables(
        db, {QStringLiteral("TDenBaseInfo"), QStringLiteral("TUserInfo"), QStringLiteral("QVNumbering"),
             QStringLiteral("QVLock"), QStringLiteral("TVehi3Info")});
}

QProcess* startChild(const QString& database, const QString& action, QObject* parent, int key = 42) {
    auto* child = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildDatabase), database);
    env.insert(QString::fromLatin1(kChildAction), action);
    env.insert(QString::fromLatin1(kChildKey), QString::number(key));
    if (childrenOnServer) {
        env.insert(QString::fromLatin1(kChildOnServer), QStringLiteral("1"));
    }
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DbAccessChild.*")});
    return child;
}

// The next line the child writes (its answers are lines starting with "@").
QString readAnswer(QProcess* child) {
    while (true) {
        while (!child->canReadLine()) {
            if (!child->waitForReadyRead(30000)) {
                return {};
            }
        }
        const QString line = QString::fromUtf8(child->readLine()).trimmed();
        if (line.startsWith(u'@')) {
            return line.mid(1);
        }
    }
}

// Runs only as a child started by the tests below.
TEST(DbAccessChild, Act) {
    const QString database = qEnvironmentVariable(kChildDatabase);
    if (database.isEmpty()) {
        GTEST_SKIP() << "runs only as a child process";
    }
    Connection db;
    if (qEnvironmentVariableIsSet(kChildOnServer)) {
        db.openServer(database, {});
    } else {
        db.open(database);
    }
    DbAccess access;
    const QString action = qEnvironmentVariable(kChildAction);
    if (action == QLatin1String("lock")) {
        const int key = qEnvironmentVariableIntValue(kChildKey);
        access.setLockID(7);
        access.setLockComputer(QStringLiteral("WS-CHILD"));
        QString message;
        std::cout << "@" << access.LockRow(db, u"TDenBaseInfo", key, u"WS-CHILD", u"child", u"7", message)
                  << std::endl;
        std::string line;
        std::getline(std::cin, line);  // hold the lock until told
        std::cout << "@" << access.UnlockRow(db, u"TDenBaseInfo", key) << std::endl;
    } else if (action == QLatin1String("lock-and-die")) {
        QString message;
        std::cout << "@" << access.LockRow(db, u"TDenBaseInfo", 43, u"WS-PARENT", u"child", u"8", message)
                  << std::endl;
        std::fflush(stdout);
        std::_Exit(0);  // ends without releasing
    } else if (action == QLatin1String("numbers")) {
        const int count = qEnvironmentVariableIntValue(kChildKey);
        for (int i = 0; i < count; ++i) {
            long error = 0;
            std::cout << "@" << qint64(access.NextRecordNumber(db, u"TDenBaseInfo", error)) << std::endl;
        }
    } else if (action == QLatin1String("flags")) {
        // A vehicle's history rows, each with the next flag number of vehicle 1, as a save adds them.
        const int count = qEnvironmentVariableIntValue(kChildKey);
        for (int i = 0; i < count; ++i) {
            gv::db::ScopedTransaction save(db);
            const QString next = access.NextColumnNumber(db, u"", u"TVehi3Info", u"TVehi3-FLGNo", 8,
                                                         u" AND [TVehi3-No]=1 AND [TVehi3-FLG]=1");
            db.execute(u"INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo]) VALUES (1, 1, ?)",
                       {next.toInt()});
            save.commit();
            std::cout << "@" << next.toStdString() << std::endl;
        }
    } else if (action == QLatin1String("save-and-die")) {
        // A save half done when the program is killed.
        db.beginTrans();
        db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (800), (801), (802)");
        db.execute(u"UPDATE TUserInfo SET [TUser-Name1] = 'half saved' WHERE [TUser-No] = 1");
        std::cout << "@saving" << std::endl;
        std::string line;
        std::getline(std::cin, line);  // never told: killed here
    }
}

class DbAccessWriteTest : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void SetUp() override {
        childrenOnServer = onServer();
        if (onServer()) {
            schema = std::make_unique<gv::db::testing::TestServerDatabase>();
            path = schema->connectionText();
            db.openServer(path, {});
        } else {
            path = dir.filePath(QStringLiteral("suite.db"));
            db.open(path, Connection::Options{false, true});
        }
        makeDatabase(db);
    }
    void TearDown() override { db.close(); }

    bool onServer() const { return GetParam() == gv::db::sql::Target::Server; }
    // Another connection to the database.
    void open(Connection& connection) const {
        if (onServer()) {
            connection.openServer(path, {});
        } else {
            connection.open(path);
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<gv::db::testing::TestServerDatabase> schema;
    QString path;
    Connection db;
    DbAccess access;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DbAccessWriteTest, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A lock call repeated until it answers 0 (a killed program's server session ends a moment after
// the program); the last answer.
long lockWithin(DbAccess& access, Connection& db, double key, QStringView computer, QString& message) {
    long answer = -1;
    const QDeadlineTimer deadline(60000);
    do {
        answer = access.LockRow(db, u"TDenBaseInfo", key, computer, u"other", u"4", message);
        if (answer == 0) {
            break;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return answer;
}

TEST_P(DbAccessWriteTest, LockHeldByAnotherProcessAnswers100UntilReleased) {
    QProcess* child = startChild(path, QStringLiteral("lock"), nullptr);
    std::unique_ptr<QProcess> owner(child);
    ASSERT_EQ(readAnswer(child), QStringLiteral("0"));

    QString message;
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 42, u"WS-PARENT", u"parent", u"3", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("WS-CHILD")));
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 41, u"WS-PARENT", u"parent", u"3", message),
              0);  // another record

    child->write("release\n");
    ASSERT_EQ(readAnswer(child), QStringLiteral("0"));
    child->waitForFinished(30000);
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 42, u"WS-PARENT", u"parent", u"3", message), 0);
}

TEST_P(DbAccessWriteTest, LockOfAnEndedProgramOnThisWorkstationIsTakenOver) {
    std::unique_ptr<QProcess> child(startChild(path, QStringLiteral("lock-and-die"), nullptr));
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));
    child->waitForFinished(30000);
    QString message;
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 43, u"WS-PARENT", u"parent", u"3", message), 0);
    // The lock is this running program's now: another workstation is refused.
    Connection other;
    open(other);
    EXPECT_EQ(access.LockRow(other, u"TDenBaseInfo", 43, u"WS-OTHER", u"other", u"4", message), 100);
}

TEST_P(DbAccessWriteTest, RelockBySameOperatorIsFreeAndUnlockNeedsTheOwner) {
    QString message;
    ASSERT_EQ(access.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 0);
    EXPECT_EQ(access.LockRow(db, u"TVehiInfo", 5, u"ws-1", u"taro", u"12", message), 0);
    DbAccess stranger;
    stranger.setLockID(13);
    stranger.setLockComputer(QStringLiteral("WS-1"));
    EXPECT_EQ(stranger.UnlockRow(db, u"TVehiInfo", 5), 0);  // not its lock: nothing released
    EXPECT_EQ(stranger.LockRow(db, u"TVehiInfo", 5, u"WS-2", u"hanako", u"13", message), 100);
    access.setLockID(12);
    access.setLockComputer(QStringLiteral("WS-1"));
    access.UnlockRow(db, u"TVehiInfo", 5);
    EXPECT_EQ(stranger.LockRow(db, u"TVehiInfo", 5, u"WS-2", u"hanako", u"13", message), 0);
}

// Two windows of this program, each with its own object, on one record: the second is refused
// while the first holds it and its release leaves the first one's lock; once the first lets go,
// or its window is gone, the second takes it.
TEST_P(DbAccessWriteTest, AnotherWindowOfThisProgramIsRefusedAndCannotUnlock) {
    QString message;
    DbAccess second;
    second.setLockID(12);
    second.setLockComputer(QStringLiteral("WS-1"));
    {
        DbAccess first;
        first.setLockID(12);
        first.setLockComputer(QStringLiteral("WS-1"));
        ASSERT_EQ(first.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 0);
        EXPECT_EQ(second.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 100);
        EXPECT_TRUE(message.contains(QStringLiteral("他のユーザーが使用中です"))) << message.toStdString();
        EXPECT_EQ(second.LockHeld(db, u"TVehiInfo", 5, u"WS-1", u"12", message), 100);
        EXPECT_EQ(first.LockHeld(db, u"TVehiInfo", 5, u"WS-1", u"12", message), 0);
        EXPECT_EQ(second.UnlockRow(db, u"TVehiInfo", 5), 0);
        EXPECT_EQ(first.LockHeld(db, u"TVehiInfo", 5, u"WS-1", u"12", message), 0);
        ASSERT_EQ(first.UnlockRow(db, u"TVehiInfo", 5), 0);
        EXPECT_EQ(second.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 0);
        EXPECT_EQ(first.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 100);
        ASSERT_EQ(second.UnlockRow(db, u"TVehiInfo", 5), 0);
        ASSERT_EQ(first.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 0);
    }
    // The first window closed without releasing: its lock row is this program's to take again.
    EXPECT_EQ(second.LockRow(db, u"TVehiInfo", 5, u"WS-1", u"taro", u"12", message), 0);
}

// Two programs of one workstation and one operator (two windows of the suite): the second
// is refused while the first holds the record, and its unlock leaves the first one's lock.
TEST_P(DbAccessWriteTest, AnotherProgramOfTheSameOperatorIsRefusedAndCannotUnlock) {
    std::unique_ptr<QProcess> child(startChild(path, QStringLiteral("lock"), nullptr));
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));

    access.setLockID(7);
    access.setLockComputer(QStringLiteral("WS-CHILD"));
    QString message;
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 42, u"WS-CHILD", u"child", u"7", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("WS-CHILD")));
    EXPECT_EQ(access.UnlockRow(db, u"TDenBaseInfo", 42), 0);
    message.clear();
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 42, u"WS-CHILD", u"child", u"7", message), 100);
    EXPECT_FALSE(message.isEmpty());

    child->write("release\n");
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));
    child->waitForFinished(30000);
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 42, u"WS-CHILD", u"child", u"7", message), 0);
}

// A holder killed outright leaves its row; the workstation's start-up clears it, and only it.
TEST_P(DbAccessWriteTest, LocksOfKilledProgramsAreClearedForTheirWorkstation) {
    std::unique_ptr<QProcess> child(startChild(path, QStringLiteral("lock"), nullptr));
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));
    QString message;
    ASSERT_EQ(access.LockRow(db, u"TDenBaseInfo", 50, u"WS-CHILD", u"parent", u"3", message), 0);
    child->kill();  // SIGKILL: no unlock, no clean-up
    child->waitForFinished(30000);

    EXPECT_EQ(access.ClearEndedLocks(db, u"WS-OTHER"), 0);  // another workstation's view: nothing
    EXPECT_EQ(access.ClearEndedLocks(db, u"WS-CHILD"), 1);
    gv::db::Recordset rows;
    rows.open(u"SELECT KeyNo FROM QVLock ORDER BY KeyNo", db);
    ASSERT_EQ(rows.recordCount(), 1);  // this live program's lock stays
    EXPECT_EQ(rows.value(0).toInt(), 50);
    DbAccess other;
    EXPECT_EQ(other.LockRow(db, u"TDenBaseInfo", 42, u"WS-OTHER", u"other", u"4", message), 0);
}

// A holder killed outright (kill -9) holds its session no more: any workstation takes its lock
// over, while a running holder keeps its own.
TEST_P(DbAccessWriteTest, LockOfAKilledProgramIsTakenOverByAnotherWorkstation) {
    std::unique_ptr<QProcess> running(startChild(path, QStringLiteral("lock"), nullptr, 42));
    std::unique_ptr<QProcess> killed(startChild(path, QStringLiteral("lock"), nullptr, 44));
    ASSERT_EQ(readAnswer(running.get()), QStringLiteral("0"));
    ASSERT_EQ(readAnswer(killed.get()), QStringLiteral("0"));
    killed->kill();  // SIGKILL: no unlock, no clean-up
    killed->waitForFinished(30000);

    Connection other;
    open(other);
    DbAccess otherAccess;
    QString message;
    EXPECT_EQ(lockWithin(otherAccess, other, 44, u"WS-OTHER", message), 0);
    EXPECT_EQ(otherAccess.LockRow(other, u"TDenBaseInfo", 42, u"WS-OTHER", u"other", u"4", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("WS-CHILD")));
    // The taken-over lock is the taker's, held for as long as it runs.
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 44, u"WS-THIRD", u"third", u"5", message), 100);
    EXPECT_EQ(otherAccess.LockHeld(other, u"TDenBaseInfo", 44, u"WS-OTHER", u"4", message), 0);

    // A lock row written without a session tells only its own workstation that its program ended.
    db.execute(
        u"INSERT INTO QVLock (TableName, KeyNo, LockID, Computer, ProcessId) VALUES ('TDenBaseInfo', 45, "
        u"7, 'WS-CHILD', ?)",
        {killed->processId() > 0 ? killed->processId() : qint64(999999)});
    EXPECT_EQ(otherAccess.LockRow(other, u"TDenBaseInfo", 45, u"WS-OTHER", u"other", u"4", message), 100);

    running->write("release\n");
    ASSERT_EQ(readAnswer(running.get()), QStringLiteral("0"));
    running->waitForFinished(30000);
    EXPECT_EQ(otherAccess.LockRow(other, u"TDenBaseInfo", 42, u"WS-OTHER", u"other", u"4", message), 0);
}

// Whether this program still holds a lock it took: held, released, another's, or taken over
// by another workstation after this program's session was found ended.
TEST_P(DbAccessWriteTest, LockHeldAnswersForThisProgramsOwnLockOnly) {
    QString message;
    ASSERT_EQ(access.LockRow(db, u"TDenBaseInfo", 70, u"WS-1", u"taro", u"12", message), 0);
    ASSERT_EQ(access.LockRow(db, u"TDenBaseInfo", 71, u"WS-1", u"taro", u"12", message), 0);
    std::unique_ptr<QProcess> child(startChild(path, QStringLiteral("lock"), nullptr, 72));
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));
    access.setLockID(12);
    access.setLockComputer(QStringLiteral("WS-1"));
    ASSERT_EQ(access.UnlockRow(db, u"TDenBaseInfo", 71), 0);

    struct Case {
        const char* name;
        int key;
        const char16_t* computer;
        const char16_t* operatorId;
        long answer;
        const char* message;
        bool elsewhere;
    };
    const Case before[] = {
        {"held", 70, u"WS-1", u"12", 0, "", false},
        {"held, the workstation in other case", 70, u"ws-1", u"12", 0, "", false},
        {"released", 71, u"WS-1", u"12", 100, "解除", false},
        {"never taken", 73, u"WS-1", u"12", 100, "解除", false},
        {"another operator's", 70, u"WS-1", u"13", 100, "WS-1", true},
        {"another workstation's", 70, u"WS-2", u"12", 100, "WS-1", true},
        {"another program's, same workstation and operator", 72, u"WS-CHILD", u"7", 100, "WS-CHILD", true},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.name);
        message.clear();
        bool elsewhere = !c.elsewhere;
        EXPECT_EQ(access.LockHeld(db, u"TDenBaseInfo", c.key, QString::fromUtf16(c.computer),
                                  QString::fromUtf16(c.operatorId), message, &elsewhere),
                  c.answer);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_EQ(elsewhere, c.elsewhere);
    }

    // This program's session seen as ended (as if it had been killed): another workstation
    // takes the lock over, and this program holds it no more. The server's session key is one no
    // other test holds: the tests share the server's advisory locks, and the link tests hold 4242
    // as a live program's session.
    db.execute(
        u"UPDATE QVLock SET QVLock = ? WHERE KeyNo = 70",
        {onServer() ? QStringLiteral("7373") : QStringLiteral("00000000-0000-0000-0000-00000000dead")});
    DbAccess other;
    ASSERT_EQ(other.LockRow(db, u"TDenBaseInfo", 70, u"WS-2", u"hanako", u"13", message), 0);
    EXPECT_EQ(other.LockHeld(db, u"TDenBaseInfo", 70, u"WS-2", u"13", message), 0);
    message.clear();
    EXPECT_EQ(access.LockHeld(db, u"TDenBaseInfo", 70, u"WS-1", u"12", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("WS-2"))) << message.toStdString();

    child->write("release\n");
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("0"));
    child->waitForFinished(30000);
}

// A database kept busy by another writer past the wait: the lock call says so.
TEST_P(DbAccessWriteTest, BusyDatabaseGivesTheLockCallAMessage) {
    Connection writer;
    open(writer);
    writer.beginTrans();
    if (onServer()) {
        // A server waits for the row another session is writing, not for the whole database.
        DbAccess taker;
        QString taken;
        ASSERT_EQ(taker.LockRow(writer, u"TDenBaseInfo", 60, u"WS-9", u"jiro", u"9", taken), 0);
        db.executeNative(u"SET lock_timeout = 100");
    } else {
        writer.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (900)");
        db.executeNative(u"PRAGMA busy_timeout = 100");
    }
    QString message;
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 60, u"WS-1", u"taro", u"12", message), 100);
    EXPECT_TRUE(message.contains(QStringLiteral("使用中"))) << message.toStdString();
    writer.rollbackTrans();
    message.clear();
    EXPECT_EQ(access.LockRow(db, u"TDenBaseInfo", 60, u"WS-1", u"taro", u"12", message), 0);

    // Any other failure is no lock either, and says why.
    Connection bare;
    bare.open(QString(), Connection::Options{false, true});
    EXPECT_EQ(access.LockRow(bare, u"TDenBaseInfo", 60, u"WS-1", u"taro", u"12", message), -1);
    EXPECT_FALSE(message.isEmpty());
}

TEST_P(DbAccessWriteTest, NumbersAreUniqueUnderConcurrentRequests) {
    db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (500)");  // numbers go above what is held
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 3; ++i) {
        children.emplace_back(startChild(path, QStringLiteral("numbers"), nullptr, 40));
    }
    QList<qint64> numbers;
    for (int n = 0; n < 20; ++n) {
        long error = 0;
        numbers << qint64(access.NextRecordNumber(db, u"TDenBaseInfo", error));
        EXPECT_EQ(error, 0);
    }
    for (auto& child : children) {
        for (int n = 0; n < 40; ++n) {
            numbers << readAnswer(child.get()).toLongLong();
        }
        child->waitForFinished(30000);
    }
    const QSet<qint64> unique(numbers.begin(), numbers.end());
    EXPECT_EQ(unique.size(), 140);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 501);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 640);
}

// Eight workstations numbering at once, the table without a numbering row yet: every number is
// handed out once, from the largest the table holds on.
TEST_P(DbAccessWriteTest, EightWritersGetDistinctNumbersFromTheLargestHeld) {
    db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (500)");
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 8; ++i) {
        children.emplace_back(startChild(path, QStringLiteral("numbers"), nullptr, 200));
    }
    QList<qint64> numbers;
    for (auto& child : children) {
        for (int n = 0; n < 200; ++n) {
            numbers << readAnswer(child.get()).toLongLong();
        }
        child->waitForFinished(60000);
    }
    const QSet<qint64> unique(numbers.begin(), numbers.end());
    EXPECT_EQ(unique.size(), 1600);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 501);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 2100);
}

// Eight workstations adding history rows of one vehicle at once: each row its own flag number.
TEST_P(DbAccessWriteTest, EightWritersOfOneVehicleGetDistinctFlagNumbers) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 8; ++i) {
        children.emplace_back(startChild(path, QStringLiteral("flags"), nullptr, 25));
    }
    QList<int> flags;
    for (auto& child : children) {
        for (int n = 0; n < 25; ++n) {
            flags << readAnswer(child.get()).toInt();
        }
        child->waitForFinished(60000);
    }
    const QSet<int> unique(flags.begin(), flags.end());
    EXPECT_EQ(unique.size(), 200);
    EXPECT_EQ(*std::max_element(flags.begin(), flags.end()), 200);
    EXPECT_EQ(
        gv::db::testing::rowsOf(db, QStringLiteral("SELECT COUNT(DISTINCT [TVehi3-FLGNo]) FROM TVehi3Info")),
        (QList<QStringList>{{"200"}}));
}

// A program killed in the middle of a save: nothing of that save stays, all else does, and the
// rows it was writing are free to write.
TEST_P(DbAccessWriteTest, AWriterKilledMidSaveLeavesNothingOfItsSave) {
    db.execute(u"INSERT INTO TUserInfo ([TUser-No], [TUser-Name1]) VALUES (1, 'kept')");
    db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (700)");
    std::unique_ptr<QProcess> child(startChild(path, QStringLiteral("save-and-die"), nullptr));
    ASSERT_EQ(readAnswer(child.get()), QStringLiteral("saving"));
    child->kill();
    child->waitForFinished(30000);
    gv::db::ScopedTransaction save(db);
    db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No]) VALUES (800)");
    save.commit();
    EXPECT_EQ(gv::db::testing::rowsOf(
                  db, QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo ORDER BY [TDenBase-No]")),
              (QList<QStringList>{{"700"}, {"800"}}));
    EXPECT_EQ(gv::db::testing::rowsOf(db, QStringLiteral("SELECT [TUser-Name1] FROM TUserInfo")),
              (QList<QStringList>{{"kept"}}));
}

TEST_P(DbAccessWriteTest, NumberingFailureAnswersZeroWithAnError) {
    long error = 0;
    EXPECT_LE(access.NextRecordNumber(db, u"TNoSuchTable", error), 0);
    EXPECT_NE(error, 0);
}

TEST_P(DbAccessWriteTest, NextColumnNumberSeesTheOpenTransaction) {
    db.beginTrans();
    db.execute(u"INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2]) VALUES (1, 4), (1, 9), (2, 30)");
    EXPECT_EQ(access.NextColumnNumber(db, u"", u"TDenBaseInfo", u"TDenBase-No2", 8, u" AND [TDenBase-No]=1"),
              QStringLiteral("10"));
    EXPECT_EQ(access.NextColumnNumber(db, u"", u"TDenBaseInfo", u"TDenBase-No2", 8, u" AND [TDenBase-No]=3"),
              QStringLiteral("1"));
    db.rollbackTrans();
    EXPECT_EQ(access.NextColumnNumber(db, u"", u"TDenBaseInfo", u"Nothing", 8, u""), QStringLiteral("0"));
    // A value that is no number fails like a missing column (a conversion error, not a crash).
    db.execute(u"INSERT INTO TUserInfo ([TUser-No], [TUser-Name1]) VALUES (1, 'abc')");
    EXPECT_EQ(access.NextColumnNumber(db, u"", u"TUserInfo", u"TUser-Name1", 8, u""), QStringLiteral("0"));
}

TEST_P(DbAccessWriteTest, LiteralsAndUpdatesKeepApostrophesAndDates) {
    struct Case {
        const char16_t* text;
        const char16_t* type;
        const char* literal;
    };
    const Case cases[] = {
        {u"O''Brien", u"202", "'O''Brien'"},
        {u"", u"202", "''"},
        {u"2019/03/20", u"135", "'2019-03-20 00:00:00'"},
        {u"03/20/2019 09:05:03", u"135", "'2019-03-20 09:05:03'"},
        {u"", u"135", "NULL"},
        {u"0", u"135", "NULL"},
        {u"1,234", u"14", "1234"},
        {u"12.5", u"6", "12.5"},
        {u"", u"3", "0"},
        {u"-5", u"2", "-5"},
        {u"True", u"11", "1"},
        {u"-1", u"11", "1"},
        {u"0", u"11", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " " +
                     QString::fromUtf16(c.type).toStdString());
        EXPECT_EQ(access.SqlLiteral(c.text, c.type), QString::fromUtf8(c.literal));
    }

    // A name with an apostrophe through the INSERT literal and an UPDATE item.
    db.execute(
        QStringLiteral("INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-AdDate]) VALUES (1, %1, %2)")
            .arg(access.SqlLiteral(u"O''Brien", u"202"), access.SqlLiteral(u"2020/02/03", u"135")));
    EXPECT_EQ(access.ReadRow(db, u"TUserInfo", u"TUser-Name1", u"[TUser-Name1]='O''Brien'").toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(access.UpdateColumns(
                  db, u"TUserInfo",
                  {QStringLiteral("[TUser-Name2]='D''Arcy'"), QStringLiteral("[TUser-AdDate]='2021/04/05'")},
                  u"[TUser-No]=1"),
              0);
    EXPECT_EQ(access.ReadRow(db, u"TUserInfo", u"TUser-Name2", u"[TUser-No]=1").toString(),
              QStringLiteral("D'Arcy"));
    EXPECT_EQ(access.ReadRow(db, u"TUserInfo", u"TUser-AdDate", u"[TUser-No]=1").value<gv::OaDate>().date(),
              QDate(2021, 4, 5));
    // A failing update answers a number instead of raising.
    EXPECT_NE(access.UpdateColumns(db, u"TUserInfo", {QStringLiteral("[Nothing]=1")}, u"[TUser-No]=1"), 0);
}

}  // namespace
