// The suite database as the host finds it at start: an earlier build's database brought up
// to date with its rows, a file that is no database refused with a message, a deleted
// database made afresh whatever write-ahead files it left, stale edit locks cleared.
#include "schema/suite_database.h"

#include "schema/suite_schema.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/table_rebuild.h"
#include "platform/db/testing/other_program.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

using gv::db::Connection;
using gv::db::Recordset;

QStringList column(Connection& db, const QString& sql) {
    Recordset rs;
    rs.open(sql, db);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        out << (gv::vb::isNull(rs.value(0)) ? QStringLiteral("<null>") : gv::vb::cstr(rs.value(0)));
    }
    return out;
}

class SuiteDatabaseTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("suite.db"));
};

TEST_F(SuiteDatabaseTest, AnEarlierBuildsDatabaseGainsTablesColumnsAndTypesAndKeepsItsRows) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE TVehi3Info ([TVehi3-No] FLOAT NOT NULL, [TVehi3-FLG] SMALLINT NOT NULL, "
            u"[TVehi3-FLGNo] INT NOT NULL DEFAULT 0, [TVehi3-ActiveFLG] SMALLINT NOT NULL DEFAULT 0, "
            u"[TVehi3-MankiBi] DATETIME, [TVehi3-Legacy] NVARCHAR(10) COLLATE NOCASE);"
            u"CREATE TABLE TJPriceWork ([TJPrice-BranchCD] INT NOT NULL, [TJPrice-ID] INT NOT NULL, "
            u"[TJPrice-Type] NVARCHAR(20) COLLATE NOCASE);"
            u"INSERT INTO TVehi3Info VALUES (7, 1, 2, 0, '2027-03-31 00:00:00', 'kept');"
            u"INSERT INTO TJPriceWork VALUES (1, 5, '12');");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();

    Connection db;
    db.open(path);
    for (const QString& table : gv::schema::suiteTables()) {
        EXPECT_TRUE(db.hasTable(table)) << table.toStdString();
    }
    EXPECT_EQ(column(db, QStringLiteral(
                             "SELECT [TVehi3-No] || '/' || [TVehi3-FLGNo] || '/' || [TVehi3-MankiBi] || '/' "
                             "|| [TVehi3-FLGDitail] || '/' || [TVehi3-Legacy] FROM TVehi3Info")),
              QStringList{QStringLiteral("7.0/2/2027-03-31 00:00:00/0/kept")});
    EXPECT_TRUE(db.hasColumn(u"TVehi3Info", u"TVehi3-Cycle"));
    Recordset rs;
    rs.open(u"SELECT [TJPrice-Type], [TJPrice-TenkenP] FROM TJPriceWork", db);
    EXPECT_EQ(rs.column(0).type.type, gv::db::AdoType::Integer);
    EXPECT_EQ(rs.value(0).toInt(), 12);
    EXPECT_EQ(rs.value(1).toInt(), 0);
    EXPECT_EQ(column(db, QStringLiteral("PRAGMA user_version")),
              QStringList{QString::number(gv::schema::suiteSchemaVersion())});

    // Once up to date, the next start changes nothing.
    const QStringList schemaVersion = column(db, QStringLiteral("PRAGMA schema_version"));
    db.close();
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message));
    db.open(path);
    EXPECT_EQ(column(db, QStringLiteral("PRAGMA schema_version")), schemaVersion);
}

// An earlier build's lock table gains the column naming the holder's session; its locks stay,
// with no session, so that another workstation is still refused them.
TEST_F(SuiteDatabaseTest, AnEarlierLockTableGainsTheSessionColumnAndKeepsItsLocks) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE QVLock ([TableName] NVARCHAR(64) NOT NULL, [KeyNo] FLOAT NOT NULL, [LockID] INT "
            u"NOT NULL, [BranchCD] INT NOT NULL DEFAULT 0, [Computer] NVARCHAR(64), [LoginName] "
            u"NVARCHAR(64), [ProcessId] INT NOT NULL DEFAULT 0, [LockedAt] DATETIME, PRIMARY KEY "
            u"([TableName], [KeyNo]));");
        old.execute(u"INSERT INTO QVLock VALUES ('TDenBaseInfo', 5, 3, 1, 'WS-OLD', 'taro', ?, NULL)",
                    {QCoreApplication::applicationPid()});
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_TRUE(db.hasColumn(u"QVLock", u"QVLock"));
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT KeyNo || '/' || Computer || '/[' || QVLock || ']' FROM QVLock")),
        QStringList{QStringLiteral("5.0/WS-OLD/[]")});
    EXPECT_EQ(gv::suite::DbAccess().LockRow(db, u"TDenBaseInfo", 5, u"WS-OTHER", u"hanako", u"4", message),
              100);
}

// An earlier build kept the lease numbers of a voucher as numbers; they become the texts a
// person typed, "123", whatever way SQLite would print the number.
TEST_F(SuiteDatabaseTest, AnUpgradeKeepsNumberedLeaseFieldsAsTheirDigits) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE TDenBaseInfo ([TDenBase-No] FLOAT NOT NULL, [TDenBase-TKNo] FLOAT, "
            u"[TDenBase-SNNo] FLOAT, [TDenBase-LDenNo] FLOAT, [TDenBase-KKNo] NVARCHAR(20));"
            u"INSERT INTO TDenBaseInfo VALUES (1, 123, 4567.0, NULL, 'K-1'), (2, 0, 12.5, 880001, '77');");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT coalesce([TDenBase-TKNo], '-') || '/' || "
                                  "coalesce([TDenBase-SNNo], '-') || '/' || coalesce([TDenBase-LDenNo], "
                                  "'-') || '/' || [TDenBase-KKNo] FROM TDenBaseInfo ORDER BY [TDenBase-No]")),
        (QStringList{QStringLiteral("123/4567/-/K-1"), QStringLiteral("0/12.5/880001/77")}));
}

// The free items of the detailed reminder lists were numbers, 0 for none; they become texts,
// none the empty text, and every other value of the branch's row stays.
TEST_F(SuiteDatabaseTest, AnUpgradeMakesTheReminderListItemsTextsAndKeepsTheRow) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE TSelfInfo ([TSelfInfo-No] INT NOT NULL, [TSelfInfo-BranchCD] INT NOT NULL, "
            u"[TSelfInfo-ZeiPer] REAL NOT NULL DEFAULT 0, [TSelfInfo-Env1047] INT NOT NULL DEFAULT 0, "
            u"[TSelfInfo-Env1055] INT NOT NULL DEFAULT 0, [TSelfInfo-Env1072] INT NOT NULL DEFAULT 0);"
            u"INSERT INTO TSelfInfo VALUES (1, 1, 10, 0, 120, 0), (1, 2, 8, 5, 0, 0);");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TSelfInfo-BranchCD] || '/' || [TSelfInfo-ZeiPer] || '/' || "
                                  "typeof([TSelfInfo-Env1047]) || ':' || [TSelfInfo-Env1047] || '/' || "
                                  "[TSelfInfo-Env1055] || '/' || typeof([TSelfInfo-Env1072]) || ':' || "
                                  "[TSelfInfo-Env1072] FROM TSelfInfo ORDER BY 1")),
        (QStringList{QStringLiteral("1/10.0/text:/120/text:"), QStringLiteral("2/8.0/text:5/0/text:")}));
}

// The sales side's picture folder was a number, 0 for none; it becomes a text, none the empty
// text, a stored folder stays, and so does the rest of the row. The estimate table of an earlier
// build (the voucher link's three columns) takes the estimate's columns in their declared order.
TEST_F(SuiteDatabaseTest, AnUpgradeMakesThePictureFolderATextAndCompletesTheEstimateTable) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE TVSSelfInfo ([TSelfInfo-No] INT NOT NULL, [TSelfInfo-BranchCD] INT NOT NULL, "
            u"[TSelfInfo-Env1022] INT NOT NULL DEFAULT 0, [TSelfInfo-Env1050] INT NOT NULL DEFAULT 0);"
            u"INSERT INTO TVSSelfInfo VALUES (1, 1, 1, 0), (1, 2, 2, 0);"
            u"CREATE TABLE TVSEstOrderInfo ([TVSE-OrderNo] FLOAT NOT NULL, [TVSE-OrderNo2] SMALLINT NOT NULL "
            u"DEFAULT 0, [TVSE-DenNo] FLOAT NOT NULL DEFAULT 0);"
            u"INSERT INTO TVSEstOrderInfo VALUES (7, 0, 101);");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(column(db, QStringLiteral("SELECT [TSelfInfo-BranchCD] || '/' || [TSelfInfo-Env1022] || '/' || "
                                        "typeof([TSelfInfo-Env1050]) || ':' || [TSelfInfo-Env1050] FROM "
                                        "TVSSelfInfo ORDER BY 1")),
              (QStringList{QStringLiteral("1/1/text:"), QStringLiteral("2/2/text:")}));
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-OrderNo] || '/' || [TVSE-DenNo] || '/' || [TVSE-Making] "
                                  "FROM TVSEstOrderInfo")),
        QStringList{QStringLiteral("7.0/101.0/0")});
    const QString stored = gv::db::storedTableDefinition(db, u"TVSEstOrderInfo");
    const qsizetype branch = stored.indexOf(QStringLiteral("[TVSE-BranchCD]"));
    EXPECT_LT(stored.indexOf(QStringLiteral("[TVSE-OrderNo]")), branch);
    EXPECT_LT(branch, stored.indexOf(QStringLiteral("[TVSE-TCODE]")));
}

// The cash payment dates of an estimate's payment row (and of its cost copy) were declared as
// amounts: an earlier build's 0 becomes no date, a number the date of its serial, and the
// columns take dates.
TEST_F(SuiteDatabaseTest, AnUpgradeMakesTheCashPaymentDatesDates) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        old.executeNative(
            u"CREATE TABLE TVSEstOrderPayment ([TVSE-OrderNo] FLOAT NOT NULL DEFAULT 0, [TVSE-GFreeDT1] "
            u"MONEY NOT NULL DEFAULT 0, [TVSE-GFreeDT2] MONEY NOT NULL DEFAULT 0, [TVSE-GFreeDT3] MONEY NOT "
            u"NULL DEFAULT 0);"
            u"INSERT INTO TVSEstOrderPayment VALUES (3, 0, 0, 0), (7, 46023, 0, 46054);"
            u"CREATE TABLE TVSEstOrderGenka ([TVSE-OrderNo] FLOAT NOT NULL DEFAULT 0, [TVSE-GFreeDT1] "
            u"MONEY NOT NULL DEFAULT 0);"
            u"INSERT INTO TVSEstOrderGenka VALUES (3, 0);");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-GFreeDT1] FROM TVSEstOrderPayment ORDER BY [TVSE-OrderNo]")),
        (QStringList{QStringLiteral("<null>"), QStringLiteral("2026/01/01")}));
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-GFreeDT2] FROM TVSEstOrderPayment ORDER BY [TVSE-OrderNo]")),
        (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>")}));
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-GFreeDT3] FROM TVSEstOrderPayment ORDER BY [TVSE-OrderNo]")),
        (QStringList{QStringLiteral("<null>"), QStringLiteral("2026/02/01")}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT [TVSE-GFreeDT1] FROM TVSEstOrderGenka")),
              QStringList{QStringLiteral("<null>")});
    // A date is taken as one and read back as one.
    db.execute(u"UPDATE TVSEstOrderPayment SET [TVSE-GFreeDT2] = '2026/03/15' WHERE [TVSE-OrderNo] = 3");
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-GFreeDT2] FROM TVSEstOrderPayment WHERE [TVSE-OrderNo] = 3")),
        QStringList{QStringLiteral("2026/03/15")});
    Recordset rs;
    rs.open(u"SELECT [TVSE-GFreeDT2] FROM TVSEstOrderPayment WHERE [TVSE-OrderNo] = 3", db);
    EXPECT_TRUE(gv::vb::isDate(rs.value(0)));
}

// An earlier build saved an estimate's missing child rows under order number 0, where every new
// estimate read them: the upgrade removes them once and keeps every estimate's own rows.
TEST_F(SuiteDatabaseTest, AnUpgradeRemovesTheEstimateChildRowsOfOrderNumberZero) {
    const QStringList children = {QStringLiteral("TVSEstOrderPayment"), QStringLiteral("TVSEstOrderAgency"),
                                  QStringLiteral("TVSEstOrderLitigation"),
                                  QStringLiteral("TVSEstOrderKeepDoc"),
                                  QStringLiteral("TVSEstOrderAttachItem")};
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        gv::schema::createSuiteTables(old);
        for (const QString& table : children) {
            old.execute(
                QStringLiteral("INSERT INTO %1 ([TVSE-OrderNo], [TVSE-BranchCD]) VALUES (0, 0), (3, 1), "
                               "(7, 2)")
                    .arg(table));
        }
        old.execute(
            u"INSERT INTO TVSVehiInfo ([TVSE-OrderNo], [TVSE-StockNo], [TVSE-OrderNo2]) VALUES (0, 1, 0)");
        old.executeNative(u"PRAGMA user_version = 1");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    for (const QString& table : children) {
        EXPECT_EQ(
            column(db, QStringLiteral("SELECT [TVSE-OrderNo] || '/' || [TVSE-BranchCD] FROM %1 ORDER BY 1")
                           .arg(table)),
            (QStringList{QStringLiteral("3.0/1"), QStringLiteral("7.0/2")}))
            << table.toStdString();
    }
    EXPECT_EQ(column(db, QStringLiteral("SELECT [TVSE-StockNo] FROM TVSVehiInfo")), QStringList{"1"})
        << "a free stock vehicle's row stays";
}

// An order an earlier build stored with the zero date (30 December 1899) as its 注文日 has no
// 注文日 once the file is brought up to date; a real one stays.
TEST_F(SuiteDatabaseTest, AnUpgradeMakesAnOrdersZeroDateNoDate) {
    {
        Connection old;
        old.open(path, Connection::Options{false, true});
        gv::schema::createSuiteTables(old);
        old.execute(
            u"INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo], [TVSE-OrderDT]) VALUES (3, '1899-12-30 "
            u"00:00:00'), "
            u"(7, '2024-03-01 00:00:00'), (8, NULL)");
        old.executeNative(u"PRAGMA user_version = 1");
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(
        column(db, QStringLiteral("SELECT [TVSE-OrderDT] FROM TVSEstOrderInfo ORDER BY [TVSE-OrderNo]")),
        (QStringList{QStringLiteral("<null>"), QStringLiteral("2024/03/01"), QStringLiteral("<null>")}));
}

// An upgrade that cannot keep a row (an earlier build let a column be empty that this build
// requires) is undone whole: no table made, no column added, the version unchanged, and the
// database goes on taking writes.
TEST_F(SuiteDatabaseTest, AnUpgradeThatFailsHalfWayLeavesTheDatabaseAsItWas) {
    Connection db;
    db.open(path, Connection::Options{false, true});
    db.executeNative(
        u"CREATE TABLE TVehi3Info ([TVehi3-No] FLOAT NOT NULL, [TVehi3-FLG] SMALLINT);"
        u"INSERT INTO TVehi3Info VALUES (7, NULL);");
    const QStringList before = column(db, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
    EXPECT_ANY_THROW(gv::schema::upgradeSuiteSchema(db));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(column(db, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")), before);
    EXPECT_EQ(column(db, QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("0")});
    db.execute(u"UPDATE TVehi3Info SET [TVehi3-FLG] = 1");
    gv::schema::upgradeSuiteSchema(db);
    EXPECT_TRUE(db.hasColumn(u"TVehi3Info", u"TVehi3-Cycle"));
    EXPECT_EQ(column(db, QStringLiteral("SELECT [TVehi3-No] || '/' || [TVehi3-FLG] FROM TVehi3Info")),
              QStringList{QStringLiteral("7.0/1")});
}

// An earlier build declared the sample folder table with other columns, some of them
// required. The upgrade puts this build's columns first, in their order, and lets the old
// required ones be empty, so a folder can be stored; folder numbers become unique.
TEST_F(SuiteDatabaseTest, AnEarlierSampleFolderTableTakesTheFolderColumnsAndStillTakesFolders) {
    Connection db;
    db.open(path, Connection::Options{false, true});
    db.executeNative(
        u"CREATE TABLE TSampleInfo ([TSam-No] INT NOT NULL, [TSam-ParentNo] INT NOT NULL DEFAULT 0, "
        u"[TSam-Name] NVARCHAR(60) COLLATE NOCASE, [TSam-AdDate] DATETIME, [TSam-DlDate] INT NOT NULL "
        u"DEFAULT 0);");
    gv::schema::upgradeSuiteSchema(db);

    EXPECT_EQ(gv::db::TableDefinition::parse(gv::db::storedTableDefinition(db, u"TSampleInfo")).columns(),
              (QStringList{"TSam-FolderNo", "TSam-FolderNM", "TSam-MstFolderNo", "TSam-Sort", "TSam-AdDate",
                           "TSam-AdUser", "TSam-UpDate", "TSam-UpUser", "TSam-DlDate", "TSam-DlUser",
                           "TSam-No", "TSam-ParentNo", "TSam-Name"}));
    const QString insert = QStringLiteral(
        "INSERT INTO TSampleInfo ([TSam-FolderNo],[TSam-FolderNM],[TSam-MstFolderNo],[TSam-Sort],"
        "[TSam-AdDate],[TSam-AdUser],[TSam-UpDate],[TSam-UpUser]) "
        "VALUES (2,'車検',1,0,'2026/12/01 10:00:00','kato','2026/12/01 10:00:00','kato')");
    db.execute(insert);
    EXPECT_EQ(column(db, QStringLiteral("SELECT [TSam-FolderNM] || '/' || [TSam-DlDate] FROM TSampleInfo")),
              QStringList{QStringLiteral("車検/0")});
    EXPECT_ANY_THROW(db.execute(insert));
}

// An index an earlier build made under another text rule (here SQLite's own NOCASE, which
// tells half-width kana from full-width) is ordered anew by the upgrade: a search through it
// then finds every row the suite's rule counts as equal.
TEST_F(SuiteDatabaseTest, AnUpgradeOrdersTheIndexesOfAnEarlierTextRuleAnew) {
    {
        sqlite3* old = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &old), SQLITE_OK);
        QString script = QStringLiteral(
            "CREATE TABLE TName ([Name] NVARCHAR(40) COLLATE NOCASE);"
            "CREATE INDEX IX_Name ON TName ([Name]);"
            "INSERT INTO TName VALUES ('ｶｰｺﾞ'), ('かーご'), ('カーゴ'), ('ABC  '), ('ａｂｃ'), ('abc');");
        for (int i = 0; i < 200; ++i) {
            script += QStringLiteral("INSERT INTO TName VALUES ('%1ｶ%2'), ('%1カ%2');").arg(i % 7).arg(i);
        }
        ASSERT_EQ(sqlite3_exec(old, script.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(old);
    }
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM TName WHERE [Name] = 'カーゴ'")),
              QStringList{QStringLiteral("3")});
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM TName WHERE [Name] = 'abc'")),
              QStringList{QStringLiteral("3")});
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM TName WHERE [Name] = '3カ10'")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(column(db, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

TEST_F(SuiteDatabaseTest, AFileThatIsNoDatabaseGivesAMessageNamingIt) {
    for (const QByteArray& content : {QByteArray(), QByteArray("[LocalSetting]\r\nBranchCode=1\r\n")}) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        QString message;
        EXPECT_FALSE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message));
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("データベースではありません"))) << message.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);  // left as it was
    }
}

TEST_F(SuiteDatabaseTest, ADeletedDatabaseIsMadeAfreshWhateverWriteAheadLogItLeft) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    QByteArray leftover;
    {
        Connection db;
        db.open(path);
        db.executeNative(u"CREATE TABLE Scratch (a, b); DROP TABLE TDate;");
        for (int i = 0; i < 200; ++i) {
            db.execute(u"INSERT INTO Scratch VALUES (?, ?)", {i, QString(500, QLatin1Char('x'))});
        }
        QFile wal(path + QStringLiteral("-wal"));
        ASSERT_TRUE(wal.open(QIODevice::ReadOnly));
        leftover = wal.readAll();
        ASSERT_GT(leftover.size(), 0);
    }
    // The last close folded the log back and left none to replay.
    EXPECT_EQ(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    // The database is deleted; its log of the changes above stays behind.
    ASSERT_TRUE(QFile::remove(path));
    {
        QFile wal(path + QStringLiteral("-wal"));
        ASSERT_TRUE(wal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        wal.write(leftover);
    }
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(column(db, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_FALSE(db.hasTable(u"Scratch"));
    EXPECT_FALSE(column(db, QStringLiteral("SELECT TDateCode FROM TDate")).isEmpty());
}

// Another program holding the database file (a long write, its exclusive locking mode): the
// start says so within two seconds, upgrades nothing while it waits, and goes on as soon as the
// file is free; the person may stop waiting, and a start that may not wait says so all the same.
TEST_F(SuiteDatabaseTest, AStartBesideAnotherProgramsLockSaysSoWaitsAndGoesOnOnceItIsFree) {
    // Two seconds, and what a loaded machine adds: far below the busy waits of 30 s and more that
    // kept a start silent.
    constexpr qint64 kSaysWithin = 2000 + gv::db::testing::kLoadedMachineSlackMs;
    const struct {
        const char* name;
        QString hold;
        bool readable;  // by others while it is held
    } cases[] = {
        {"a write transaction", QStringLiteral("BEGIN IMMEDIATE; INSERT INTO TVehi3Info VALUES (8, 1);"),
         true},
        {"the exclusive locking mode",
         QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; SELECT COUNT(*) FROM TVehi3Info;"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("suite.db"));
        {
            Connection old;
            old.open(file, Connection::Options{false, true});
            old.executeNative(
                u"CREATE TABLE TVehi3Info ([TVehi3-No] FLOAT NOT NULL, [TVehi3-FLG] SMALLINT NOT NULL);"
                u"INSERT INTO TVehi3Info VALUES (7, 1);");
        }
        const auto upgraded = [&] {
            Connection db;
            db.open(file, {.readOnly = true});
            return db.hasColumn(u"TVehi3Info", u"TVehi3-Cycle");
        };
        gv::db::testing::OtherProgram other(file);
        ASSERT_TRUE(other.run(c.hold));

        QElapsedTimer clock;
        clock.start();
        QString message;
        EXPECT_FALSE(gv::schema::prepareSuiteDatabase(file, QStringLiteral("WS"), &message));
        EXPECT_LT(clock.elapsed(), kSaysWithin);
        EXPECT_TRUE(message.contains(QStringLiteral("別のプログラムが使用中です"))) << message.toStdString();

        int asked = 0;
        EXPECT_FALSE(gv::schema::prepareSuiteDatabase(file, QStringLiteral("WS"), &message, [&] {
            ++asked;
            return false;  // the person stops waiting
        }));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(message.contains(QStringLiteral("別のプログラムが使用中です"))) << message.toStdString();

        clock.restart();
        qint64 firstAsked = -1;
        qint64 freed = -1;
        const bool ready = gv::schema::prepareSuiteDatabase(file, QStringLiteral("WS"), &message, [&] {
            if (firstAsked < 0) {
                firstAsked = clock.elapsed();
            }
            if (c.readable) {
                EXPECT_FALSE(upgraded()) << "upgraded while another program held the file";
            }
            if (freed < 0 && clock.elapsed() >= 5000) {
                other.end();
                freed = clock.elapsed();
            }
            QThread::msleep(100);
            return true;
        });
        EXPECT_TRUE(ready) << message.toStdString();
        EXPECT_GE(firstAsked, 0);
        EXPECT_LT(firstAsked, kSaysWithin);
        ASSERT_GE(freed, 0) << "went on before the file was free";
        EXPECT_LT(clock.elapsed() - freed, kSaysWithin) << "went on late once the file was free";
        EXPECT_TRUE(upgraded());
    }
}

TEST_F(SuiteDatabaseTest, StartClearsTheLocksOfThisWorkstationsEndedPrograms) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    QProcess holder;  // a program killed outright (kill -9) while it held a lock
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    const qint64 killed = holder.processId();
    holder.kill();
    holder.waitForFinished();
    {
        Connection db;
        db.open(path);
        db.execute(
            u"INSERT INTO QVLock (TableName, KeyNo, LockID, Computer, ProcessId) VALUES "
            u"('TDenBaseInfo', 1, 3, 'WS', ?), ('TDenBaseInfo', 2, 3, 'WS', ?), "
            u"('TDenBaseInfo', 3, 3, 'WS-OTHER', ?)",
            {killed, QCoreApplication::applicationPid(), killed});
    }
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message))
        << message.toStdString();
    Connection db;
    db.open(path);
    EXPECT_EQ(column(db, QStringLiteral("SELECT KeyNo FROM QVLock ORDER BY KeyNo")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

// A workstation started again under another operator, with no other program on the database,
// drops the views its ended programs made under the earlier one; another workstation's views
// and other views stay, and so do the views while another program runs on the database.
TEST_F(SuiteDatabaseTest, StartDropsTheViewsThisWorkstationsEndedProgramsMade) {
    QString message;
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("PC_1"), &message))
        << message.toStdString();
    const auto views = [&] {
        Connection db;
        db.open(path);
        return column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    };
    {
        Connection db;
        db.open(path);
        db.execute(u"CREATE VIEW [VJPrice_1_PC_1_5] AS SELECT [TVehi-No] FROM TVehiInfo");
        db.execute(u"CREATE VIEW [VJPriceSum_1_pc_1_5] AS SELECT COUNT(*) AS N FROM [VJPrice_1_PC_1_5]");
        db.execute(u"CREATE VIEW [VJPrice_1_PC_1_2_5] AS SELECT [TVehi-No] FROM TVehiInfo");
        db.execute(u"CREATE VIEW [WS1_Vehicles] AS SELECT [TVehi-No] FROM TVehiInfo");
    }
    const QStringList others{QStringLiteral("VJPrice_1_PC_1_2_5"), QStringLiteral("WS1_Vehicles")};
    const QStringList all = views();
    ASSERT_EQ(all.size(), 4);

    // Another program on the database holds its session: its views may be in use.
    const QString session = QFileInfo(path).absoluteDir().filePath(QStringLiteral("LockSessions/other.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(session).absolutePath()));
    QProcess other;
    // It says so once it holds the lock: the file is there before the lock is.
    other.start(QStringLiteral("flock"), {QStringLiteral("-o"), session, QStringLiteral("sh"),
                                          QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 60")});
    ASSERT_TRUE(other.waitForStarted(60000));
    while (!other.canReadLine() && other.waitForReadyRead(60000)) {
    }
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("held"));
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("PC_1"), &message))
        << message.toStdString();
    EXPECT_EQ(views(), all);

    // It has ended.
    other.kill();
    other.waitForFinished();
    ASSERT_TRUE(gv::schema::prepareSuiteDatabase(path, QStringLiteral("PC_1"), &message))
        << message.toStdString();
    EXPECT_EQ(views(), others);
}

}  // namespace
