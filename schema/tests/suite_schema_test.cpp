#include "schema/suite_schema.h"

#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"
#include "schema/testing/target_database.h"
#include "schema/testing/workstation.h"

#include <gtest/gtest.h>

namespace {

using gv::db::AdoType;

TEST(SuiteSchema, CreatesEveryTableWithTheDeclaredTypes) {
    gv::db::Connection db;
    gv::schema::openFixture(db);
    const QStringList tables = gv::schema::suiteTables();
    ASSERT_TRUE(tables.contains(QStringLiteral("TVehiInfo")));
    for (const QString& table : tables) {
        EXPECT_NE(db.catalogue().table(table), nullptr) << table.toStdString();
    }
    const gv::db::CatalogueTable* vehicle = db.catalogue().table(u"TVehiInfo");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->columns.front().name, QStringLiteral("TVehi-No"));  // the key first
    EXPECT_EQ(vehicle->column(u"TVehi-Katasiki")->type, (gv::db::ColumnType{AdoType::VarWChar, 30, 0}));
    EXPECT_EQ(vehicle->column(u"TVehi-NoxDT")->type.type, AdoType::DBTimeStamp);
    EXPECT_EQ(vehicle->column(u"TVehi-JuryoZei")->type.type, AdoType::Currency);
    EXPECT_EQ(vehicle->column(u"TVehi-Shubetu")->type.type, AdoType::SmallInt);
    EXPECT_EQ(db.catalogue().table(u"TTax")->column(u"型式指定番号")->type.type, AdoType::Integer);
}

TEST(SuiteSchema, TextColumnsCompareAsTheSuiteDatabaseDid) {
    gv::db::Connection db;
    gv::schema::openFixture(db, {QStringLiteral("TMaker")});
    db.execute(u"INSERT INTO TMaker (MakerCode, MakerName) VALUES (1, 'Toyota  ')");
    gv::db::Recordset rs;
    rs.open(u"SELECT COUNT(*) FROM TMaker WHERE MakerName = 'TOYOTA'", db);
    EXPECT_EQ(rs.value(0).toInt(), 1);
    EXPECT_TRUE(
        gv::schema::suiteTableDdl(QStringLiteral("TMaker")).contains(QStringLiteral("COLLATE NOCASE")));
}

// The sample folder tree is read by column position: the first eight columns keep their
// order, the deletion stamp follows; a folder number names one row only.
TEST(SuiteSchema, SampleFolderTableKeepsItsColumnOrderAndUniqueNumbers) {
    gv::db::Connection db;
    gv::schema::openFixture(db, {QStringLiteral("TSampleInfo")});
    const gv::db::CatalogueTable* folders = db.catalogue().table(u"TSampleInfo");
    ASSERT_NE(folders, nullptr);
    QStringList names;
    for (const gv::db::CatalogueColumn& c : folders->columns) {
        names << c.name;
    }
    EXPECT_EQ(names,
              (QStringList{"TSam-FolderNo", "TSam-FolderNM", "TSam-MstFolderNo", "TSam-Sort", "TSam-AdDate",
                           "TSam-AdUser", "TSam-UpDate", "TSam-UpUser", "TSam-DlDate", "TSam-DlUser"}));
    EXPECT_EQ(folders->column(u"TSam-FolderNM")->type, (gv::db::ColumnType{AdoType::VarWChar, 30, 0}));
    EXPECT_EQ(folders->column(u"TSam-AdDate")->type.type, AdoType::DBTimeStamp);
    EXPECT_EQ(folders->column(u"TSam-UpDate")->type.type, AdoType::DBTimeStamp);

    db.execute(
        u"INSERT INTO TSampleInfo ([TSam-FolderNo],[TSam-FolderNM],[TSam-MstFolderNo],[TSam-Sort],"
        u"[TSam-AdDate],[TSam-AdUser],[TSam-UpDate],[TSam-UpUser]) "
        u"VALUES (2,'車検',1,0,'2026/12/01 10:00:00','kato','2026/12/01 10:00:00','kato')");
    gv::db::Recordset rs;
    rs.open(u"SELECT [TSam-DlDate] FROM TSampleInfo WHERE [TSam-FolderNo] = 2", db);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toInt(), 0);
    EXPECT_THROW(db.execute(u"INSERT INTO TSampleInfo ([TSam-FolderNo],[TSam-FolderNM]) VALUES (2,'other')"),
                 gv::db::DbError);
    // Re-storing a folder deletes its row and inserts it again under the same number.
    db.execute(u"DELETE TSampleInfo WHERE [TSam-FolderNo]=2");
    db.execute(u"INSERT INTO TSampleInfo ([TSam-FolderNo],[TSam-FolderNM]) VALUES (2,'車検整備')");
}

TEST(SuiteSchema, UnknownTableIsRefused) {
    gv::db::Connection db;
    EXPECT_THROW(gv::schema::openFixture(db, {QStringLiteral("TNoSuchTable")}), gv::db::DbError);
}

// A database made of every table of this build carries its version; one made of some tables
// carries none, and the upgrade makes the rest and records the version, keeping the rows of the
// tables it had.
class SuiteSchemaVersion : public ::testing::TestWithParam<gv::db::sql::Target> {};

INSTANTIATE_TEST_SUITE_P(BothTargets, SuiteSchemaVersion, ::testing::ValuesIn(gv::schema::testing::kTargets),
                         gv::schema::testing::TargetCaseName());

TEST_P(SuiteSchemaVersion, AWholeDatabaseIsCurrentAndTheUpgradeCompletesAPartOne) {
    {
        gv::schema::testing::TargetDatabase whole(GetParam());
        EXPECT_TRUE(gv::schema::suiteSchemaIsCurrent(whole.db()));
    }
    gv::schema::testing::TargetDatabase part(GetParam(), {QStringLiteral("TMaker")});
    gv::db::Connection& db = part.db();
    EXPECT_FALSE(gv::schema::suiteSchemaIsCurrent(db));
    db.execute(u"INSERT INTO TMaker (MakerCode, MakerName) VALUES (7, 'トヨタ')");
    gv::schema::upgradeSuiteSchema(db);
    EXPECT_TRUE(gv::schema::suiteSchemaIsCurrent(db));
    EXPECT_TRUE(db.hasTable(u"TVehiInfo"));
    EXPECT_EQ(gv::db::testing::rowsOf(db, QStringLiteral("SELECT MakerCode, MakerName FROM TMaker")),
              (QList<QStringList>{{QStringLiteral("7"), QStringLiteral("トヨタ")}}));
}

}  // namespace

// The sample database a test copies (prepared once for the run) and the one a test on the server
// clones carry this build's schema: with a schema changed and one test program built alone, both
// halves of its tests run on what was built.
TEST_P(SuiteSchemaVersion, TheSampleATestCopiesCarriesThisBuildsSchema) {
    gv::schema::testing::Workstation workstation(GetParam());
    EXPECT_TRUE(gv::schema::suiteSchemaIsCurrent(workstation.db()));
}

// The indexes the suite's look-ups by key use: a database an earlier build made without them (its
// rows kept) gains every one when it is brought up to date.
TEST_P(SuiteSchemaVersion, AnEarlierDatabaseWithoutTheKeyIndexesGainsThemAndKeepsItsRows) {
    gv::schema::testing::TargetDatabase earlier(GetParam());
    gv::db::Connection& db = earlier.db();
    const QString indexes = earlier.isServer()
                                ? QStringLiteral(
                                      "SELECT indexname FROM pg_indexes WHERE schemaname = "
                                      "current_schema() AND indexname LIKE 'ix_%' ORDER BY 1")
                                : QStringLiteral(
                                      "SELECT lower(name) FROM sqlite_master WHERE type = 'index' "
                                      "AND name LIKE 'IX_%' ORDER BY 1");
    const QList<QStringList> declared = gv::db::testing::rowsOf(db, indexes);
    ASSERT_GT(declared.size(), 40);
    // The reminder list's indexes of the server's planner alone: SQLite makes none of them.
    for (const char* serverOnly : {"ix_tdenbaseinfo_works", "ix_tvehi3info_duemonth"}) {
        EXPECT_EQ(declared.contains(QStringList{QLatin1String(serverOnly)}), earlier.isServer())
            << serverOnly;
    }
    for (const QStringList& index : declared) {
        db.executeNative(QStringLiteral("DROP INDEX %1").arg(index.value(0)));
    }
    db.recordDeclaredVersion(1);
    db.execute(
        u"INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Name]) VALUES (102, 1, "
        u"'オイル交換')");
    ASSERT_TRUE(gv::db::testing::rowsOf(db, indexes).isEmpty());

    gv::schema::upgradeSuiteSchema(db);
    EXPECT_TRUE(gv::schema::suiteSchemaIsCurrent(db));
    EXPECT_EQ(gv::db::testing::rowsOf(db, indexes), declared);
    EXPECT_EQ(
        gv::db::testing::rowsOf(db, QStringLiteral("SELECT [TDenDet-Seq], [TDenDet-Name] FROM TDenDetInfo "
                                                   "WHERE [TDenDet-No] = 102")),
        (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("オイル交換")}}));
}
