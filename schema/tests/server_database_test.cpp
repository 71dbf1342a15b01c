// The suite database on a PostgreSQL server: made and brought up to date at the host's start,
// and filled from a suite database file.
#include "schema/server_database.h"
#include "schema/suite_schema.h"

#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace {

using namespace Qt::StringLiterals;
using gv::db::Connection;
using gv::db::testing::rowsOf;
using gv::db::testing::TestServerDatabase;

int storedVersion(Connection& db) {
    gv::db::Recordset rs;
    rs.open(u"SELECT version FROM gv_schema_version", db);
    return rs.recordCount() == 1 ? rs.value(0).toInt() : -1;
}

TEST(ServerDatabase, AnEmptyDatabaseGetsTheSuiteTablesAtStart) {
    TestServerDatabase schema;
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), QStringLiteral("WS-1"), &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    for (const QString& table : gv::schema::suiteTables()) {
        EXPECT_TRUE(db.hasTable(table)) << table.toStdString();
    }
    EXPECT_EQ(storedVersion(db), gv::schema::suiteSchemaVersion());
    // The schema's declared types come back through the catalogue.
    const gv::db::CatalogueColumn* column = db.catalogue().table(u"TVehiInfo")->column(u"tvehi-platekana");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->name, QStringLiteral("TVehi-PlateKana"));
    EXPECT_EQ(column->type.type, gv::db::AdoType::VarWChar);
    EXPECT_EQ(column->type.definedSize, 2);
}

// A database of a build before the register of workstations: the register made at the start is
// known to the program's next connection, although its tables were read before it was made.
TEST(ServerDatabase, TheRegisterMadeAtStartIsKnownToTheProgramsNextConnection) {
    TestServerDatabase schema;
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), QStringLiteral("WS-1"), &message))
        << message.toStdString();
    {
        Connection db;
        db.openServer(schema.connectionText(), {});
        db.executeNative(u"DROP TABLE gv_workstation");
        EXPECT_EQ(db.catalogue().table(u"gv_workstation"), nullptr);
    }
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), QStringLiteral("WS-1"), &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_NE(db.catalogue().table(u"gv_workstation"), nullptr);
}

TEST(ServerDatabase, AnUnreachableServerIsOneMessageNamingIt) {
    QString message;
    EXPECT_FALSE(gv::schema::prepareServerDatabase(QStringLiteral("host=/nonexistent-folder dbname=suite"),
                                                   QStringLiteral("WS-1"), &message));
    EXPECT_TRUE(message.contains(QLatin1String("/nonexistent-folder"))) << message.toStdString();
}

// The set-up programs take no secret on their command line, where the machine's other accounts
// read it, and never print one back; a failed connection's message masks what it names.
TEST(ServerDatabase, TheSetUpProgramsRefuseASecretOnTheCommandLineAndPrintNone) {
    struct Case {
        const char* program;
        QStringList arguments;
    } const cases[] = {
        {GARAVIO_PREPARE_SERVER,
         {u"host=/nonexistent-folder dbname=suite password=OwnerSecret"_s, u"garavio_staff"_s}},
        {GARAVIO_COPY_TO_SERVER, {u"postgresql://owner:OwnerSecret@db.garage/suite"_s}},
        {GARAVIO_COPY_TO_SERVER, {u"missing.db"_s, u"host=db.garage sslkey=k.pem sslpassword=OwnerSecret"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess program;
        program.start(QString::fromUtf8(c.program), c.arguments);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 2);
        const QByteArray said = program.readAllStandardOutput() + program.readAllStandardError();
        EXPECT_TRUE(said.contains("~/.pgpass")) << said.data();
        EXPECT_FALSE(said.contains("OwnerSecret")) << said.data();
    }
    QString message;
    EXPECT_FALSE(gv::schema::prepareServerDatabase(
        u"host=/nonexistent-folder dbname=suite sslpassword=KeySecret"_s, u"WS-1"_s, &message));
    EXPECT_TRUE(message.contains(u"/nonexistent-folder"_s)) << message.toStdString();
    EXPECT_FALSE(message.contains(u"KeySecret"_s)) << message.toStdString();
}

// Two machines under one workstation name would mix their edit locks and views: the second is
// refused at its start while a program of the first runs, with a message naming the name.
// A server that refuses the TLS the connection text asks for: the operator's box says what is
// wrong with the encryption, not only that the server cannot be used.
TEST(ServerDatabase, ATlsRefusalIsNamedInTheOperatorsMessage) {
    gv::db::testing::LinkProxy link(gv::db::testing::testServerConnectionText());
    QString message, detail;
    EXPECT_FALSE(gv::schema::prepareServerDatabase(link.connectionText() + u" sslmode=require"_s, u"WS-1"_s,
                                                   &message, &detail));
    EXPECT_TRUE(message.contains(u"暗号化（TLS）"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"sslmode"_s)) << message.toStdString();
}

TEST(ServerDatabase, AWorkstationNameAnotherRunningMachineUsesIsRefused) {
    TestServerDatabase schema;
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message))
        << message.toStdString();
    // Programs of other machines, running: each holds the advisory lock its session number names.
    auto other = std::make_unique<gv::db::ServerSession>(schema.connectionText());
    other->runNative(
        u"SELECT pg_advisory_lock(424242); SELECT pg_advisory_lock(434343);"
        u"INSERT INTO gv_workstation VALUES ('ws-2', 'another machine', 424242),"
        u"('WS-1', 'a third machine', 434343)"_s);
    EXPECT_FALSE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-2"_s, &message));
    EXPECT_TRUE(message.contains(u"WS-2"_s)) << message.toStdString();
    // The name this program holds already is refused once another machine took it too.
    EXPECT_FALSE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message));
    // The same machine's programs share a name; a name nobody uses is free.
    other->runNative(u"DELETE FROM gv_workstation WHERE session = 434343"_s);
    EXPECT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message));
    EXPECT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-3"_s, &message));
    // Once the other machine's program has ended, however it ended, its name is free.
    other.reset();
    EXPECT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-2"_s, &message))
        << message.toStdString();
}

// A database of an earlier build: it lacks a table and columns, and holds a setting that was a
// number and is a text now. Two workstations starting at once bring it up to date once, rows kept.
TEST(ServerDatabase, AnEarlierBuildsDatabaseIsBroughtUpToDateOnceWhenTwoStartAtOnce) {
    TestServerDatabase schema;
    {
        Connection db;
        db.openServer(schema.connectionText(), {});
        gv::db::installServerSupport(db);
        db.executeNative(gv::db::serverDdl(u"CREATE TABLE TSelfInfo ([TSelfInfo-No] INT NOT NULL, "
                                           u"[TSelfInfo-Env1047] INT NOT NULL DEFAULT 0)")
                             .join(u";\n"));
        db.executeNative(
            u"CREATE TABLE gv_schema_version (version integer NOT NULL);"
            u"INSERT INTO gv_schema_version VALUES (1)");
        db.execute(u"INSERT INTO TSelfInfo ([TSelfInfo-No], [TSelfInfo-Env1047]) VALUES (1, 0), (2, 35)");
    }
    bool answers[2] = {false, false};
    QString messages[2];
    std::thread first([&] {
        answers[0] = gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_qs, &messages[0]);
    });
    std::thread second([&] {
        answers[1] = gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-2"_qs, &messages[1]);
    });
    first.join();
    second.join();
    EXPECT_TRUE(answers[0]) << messages[0].toStdString();
    EXPECT_TRUE(answers[1]) << messages[1].toStdString();

    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_TRUE(db.hasTable(u"TVehiInfo"));
    EXPECT_TRUE(db.hasColumn(u"TSelfInfo", u"TSelfInfo-Name1"));
    EXPECT_EQ(storedVersion(db), gv::schema::suiteSchemaVersion());
    EXPECT_EQ(rowsOf(db,
                     u"SELECT [TSelfInfo-No], [TSelfInfo-Env1047], [TSelfInfo-BranchCD] FROM TSelfInfo "
                     u"ORDER BY [TSelfInfo-No]"_qs),
              (QList<QStringList>{{"1", "", "0"}, {"2", "35", "0"}}));
    EXPECT_EQ(db.catalogue().table(u"TSelfInfo")->column(u"TSelfInfo-Env1047")->type.type,
              gv::db::AdoType::VarWChar);
    // A new row takes the declared default of the converted column.
    db.execute(u"INSERT INTO TSelfInfo ([TSelfInfo-No]) VALUES (3)");
    EXPECT_EQ(rowsOf(db, u"SELECT [TSelfInfo-Env1047] FROM TSelfInfo WHERE [TSelfInfo-No] = 3"_qs),
              (QList<QStringList>{{""}}));
}

// The estimate's child rows an earlier build saved under order number 0 are removed once when
// the database is brought up to date; every estimate's own rows stay.
TEST(ServerDatabase, AnUpgradeRemovesTheEstimateChildRowsOfOrderNumberZero) {
    TestServerDatabase schema;
    const QStringList children = {u"TVSEstOrderPayment"_s, u"TVSEstOrderAgency"_s, u"TVSEstOrderLitigation"_s,
                                  u"TVSEstOrderKeepDoc"_s, u"TVSEstOrderAttachItem"_s};
    {
        Connection db;
        db.openServer(schema.connectionText(), {});
        gv::schema::createSuiteTables(db);
        for (const QString& table : children) {
            db.execute(
                u"INSERT INTO %1 ([TVSE-OrderNo], [TVSE-BranchCD]) VALUES (0, 0), (3, 1), (7, 2)"_s.arg(
                    table));
        }
        db.execute(u"UPDATE gv_schema_version SET version = 1");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_EQ(storedVersion(db), gv::schema::suiteSchemaVersion());
    for (const QString& table : children) {
        EXPECT_EQ(rowsOf(db, u"SELECT [TVSE-OrderNo], [TVSE-BranchCD] FROM %1 ORDER BY [TVSE-OrderNo]"_s.arg(
                                 table)),
                  (QList<QStringList>{{"3", "1"}, {"7", "2"}}))
            << table.toStdString();
    }
}

// An order an earlier build stored with the zero date (30 December 1899) as its 注文日 has no
// 注文日 once the server is brought up to date; a real one stays.
TEST(ServerDatabase, AnUpgradeMakesAnOrdersZeroDateNoDate) {
    TestServerDatabase schema;
    {
        Connection db;
        db.openServer(schema.connectionText(), {});
        gv::schema::createSuiteTables(db);
        db.execute(
            u"INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo], [TVSE-OrderDT]) VALUES (3, '1899-12-30 "
            u"00:00:00'), "
            u"(7, '2024-03-01 00:00:00'), (8, NULL)"_s);
        db.execute(u"UPDATE gv_schema_version SET version = 1");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_EQ(
        rowsOf(db, u"SELECT [TVSE-OrderNo], [TVSE-OrderDT] FROM TVSEstOrderInfo ORDER BY [TVSE-OrderNo]"_s),
        (QList<QStringList>{{"3", "<null>"}, {"7", "2024/03/01"}, {"8", "<null>"}}));
}

// The cash payment dates declared as amounts by an earlier build become dates on the server
// too: 0 no date, a number the date of its serial; a date is then taken and read back.
TEST(ServerDatabase, AnUpgradeMakesTheCashPaymentDatesDates) {
    TestServerDatabase schema;
    {
        Connection db;
        db.openServer(schema.connectionText(), {});
        gv::db::installServerSupport(db);
        db.executeNative(
            gv::db::serverDdl(u"CREATE TABLE TVSEstOrderPayment ([TVSE-OrderNo] FLOAT NOT NULL DEFAULT 0, "
                              u"[TVSE-GFreeDT1] MONEY NOT NULL DEFAULT 0, [TVSE-GFreeDT2] MONEY NOT NULL "
                              u"DEFAULT 0, [TVSE-GFreeDT3] MONEY NOT NULL DEFAULT 0)")
                .join(u";\n"));
        db.executeNative(
            u"CREATE TABLE gv_schema_version (version integer NOT NULL);"
            u"INSERT INTO gv_schema_version VALUES (1)");
        db.execute(u"INSERT INTO TVSEstOrderPayment VALUES (3, 0, 0, 0), (7, 46023, 0, 46054)");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareServerDatabase(schema.connectionText(), u"WS-1"_s, &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_EQ(rowsOf(db,
                     u"SELECT [TVSE-GFreeDT1], [TVSE-GFreeDT2], [TVSE-GFreeDT3] FROM TVSEstOrderPayment "
                     u"ORDER BY [TVSE-OrderNo]"_s),
              (QList<QStringList>{{"<null>", "<null>", "<null>"}, {"2026/01/01", "<null>", "2026/02/01"}}));
    EXPECT_EQ(db.catalogue().table(u"TVSEstOrderPayment")->column(u"TVSE-GFreeDT1")->type.type,
              gv::db::AdoType::DBTimeStamp);
    db.execute(u"INSERT INTO TVSEstOrderPayment ([TVSE-OrderNo], [TVSE-GFreeDT2]) VALUES (9, '2026/03/15')");
    EXPECT_EQ(rowsOf(db,
                     u"SELECT [TVSE-GFreeDT1], [TVSE-GFreeDT2] FROM TVSEstOrderPayment WHERE "
                     u"[TVSE-OrderNo] = 9"_s),
              (QList<QStringList>{{"<null>", "2026/03/15"}}));
}

class CopyToServer : public ::testing::Test {
  protected:
    void SetUp() override {
        file = dir.filePath(QStringLiteral("suite.db"));
        Connection db;
        db.open(file, Connection::Options{false, true});
        gv::schema::createSuiteTables(db);
        db.execute(
            u"INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-AdDate]) VALUES (1, 'ｶﾞﾗﾋﾞｵ  ', "
            u"'2024/01/05 09:30:00'), (2, NULL, NULL)");
        db.execute(u"INSERT INTO QVNumbering (TableName, LastNo) VALUES ('TUserInfo', 2)");
        db.execute(u"INSERT INTO QVLock (TableName, KeyNo, LockID) VALUES ('TUserInfo', 1, 7)");
    }

    QTemporaryDir dir;
    QString file;
    // The copy's transaction holds the catalogue of collations of the database it copies into.
    TestServerDatabase schema{gv::db::testing::EmptyDatabase::Database};
};

TEST_F(CopyToServer, CopiesTheSchemaAndEveryRowButTheEditLocks) {
    QString message;
    ASSERT_TRUE(gv::schema::copySuiteDatabaseToServer(file, schema.connectionText(), &message))
        << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_EQ(
        rowsOf(db, u"SELECT [TUser-No], [TUser-Name1], [TUser-AdDate] FROM TUserInfo ORDER BY [TUser-No]"_qs),
        (QList<QStringList>{{"1", "ｶﾞﾗﾋﾞｵ  ", "2024/01/05 9:30:00"}, {"2", "<null>", "<null>"}}));
    EXPECT_EQ(rowsOf(db, u"SELECT TableName, LastNo FROM QVNumbering"_qs),
              (QList<QStringList>{{"TUserInfo", "2"}}));
    EXPECT_EQ(rowsOf(db, u"SELECT COUNT(*) FROM QVLock"_qs), (QList<QStringList>{{"0"}}));
    EXPECT_EQ(storedVersion(db), gv::schema::suiteSchemaVersion());

    // A second copy into the same database is refused, changing nothing.
    EXPECT_FALSE(gv::schema::copySuiteDatabaseToServer(file, schema.connectionText(), &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(rowsOf(db, u"SELECT COUNT(*) FROM TUserInfo"_qs), (QList<QStringList>{{"2"}}));
}

// A copied history is planned from its statistics at once, before autovacuum has come by: the
// numbers a list reads 4,096 at a time follow their index, where a table never analysed was
// taken for a few rows and its whole range after the last number sorted for each read.
TEST_F(CopyToServer, ACopiedHistoryIsReadInItsIndexOrderAtOnce) {
    {
        Connection db;
        db.open(file);
        db.executeNative(
            uR"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
                INSERT INTO TDenBaseInfo ("TDenBase-No", "TDenBase-No2") SELECT i, 0 FROM n)");
    }
    QString message;
    ASSERT_TRUE(gv::schema::copySuiteDatabaseToServer(file, schema.connectionText(), &message))
        << message.toStdString();
    gv::db::ServerSession session(schema.connectionText());
    const QString explain = QStringLiteral(
        "EXPLAIN SELECT \"tdenbase-no\" FROM tdenbaseinfo WHERE \"tdenbase-no2\" = $1 AND \"tdenbase-no\" > "
        "$2 "
        "ORDER BY \"tdenbase-no\" LIMIT 4096");
    const gv::db::ServerResult result = session.run(explain, {QByteArray("0"), QByteArray("5000")}, explain);
    QString plan;
    for (int row = 0; row < gv::db::ServerSession::rowCount(result); ++row) {
        plan += gv::db::ServerSession::text(result, row, 0) + u'\n';
    }
    EXPECT_FALSE(plan.contains(QLatin1String("Sort"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QLatin1String("Index Only Scan"))) << plan.toStdString();
}

// SQLite keeps any whole number in an INT column and any text in a sized one (a file an older
// build wrote may hold such rows); the copy would refuse them. They are named before anything
// is copied.
TEST_F(CopyToServer, RowsTheServerWouldRefuseAreNamedAndNothingIsCopied) {
    {
        Connection db;
        db.open(file);
        db.executeNative(
            uR"(UPDATE TUserInfo SET "TUser-Type" = 3000000000 WHERE "TUser-No" = 2;
                             UPDATE TUserInfo SET "TUser-Name2" = replace(hex(zeroblob(61)), '00', 'ア')
                             WHERE "TUser-No" = 1;
                             UPDATE TUserInfo SET "TUser-SyoTen" = 'アクア' WHERE "TUser-No" = 1;
                             INSERT INTO TDenDetInfo ("TDenDet-No", "TDenDet-Suryo")
                             VALUES (1, 123456789.5), (2, 99999999.99))");
    }
    EXPECT_EQ(gv::schema::rowsTheServerRefuses(file),
              (QStringList{QStringLiteral("TUserInfo.TUser-Name2: ") + QString(60, u'ア') + u'…',
                           u"TUserInfo.TUser-Type: 3000000000"_qs, u"TUserInfo.TUser-SyoTen: 'アクア'"_qs,
                           u"TDenDetInfo.TDenDet-Suryo: 123456789.5"_qs}));
    QString message;
    EXPECT_FALSE(gv::schema::copySuiteDatabaseToServer(file, schema.connectionText(), &message));
    EXPECT_TRUE(message.contains(QLatin1String("TUser-Type"))) << message.toStdString();
    Connection db;
    db.openServer(schema.connectionText(), {});
    EXPECT_FALSE(db.hasTable(u"TUserInfo"));
}

}  // namespace
