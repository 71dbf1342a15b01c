#include "platform/suite/db_access.h"

#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/values/vb.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using gv::db::Connection;
using gv::suite::DbAccess;

// A suite database at the default place of a fresh installation root.
class DbAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    }

    void makeDatabase(const QString& path) {
        Connection db;
        db.open(path, Connection::Options{false, true});
        fillDatabase(db);
    }
    // The tables the tests read, with two stores and three lease rows.
    static void fillDatabase(Connection& db) {
        gv::schema::createSuiteTables(db, {QStringLiteral("TTenpoInfo"), QStringLiteral("TSelfInfo"),
                                           QStringLiteral("LSInfo"), QStringLiteral("TJyuryoZei01")});
        db.execute(
            u"INSERT INTO TTenpoInfo (BranchCD, TCODE, TNAME, Youto, [TTen-IniRKanku], [TTen-IniRCode]) "
            u"VALUES (2, 5, '駅前店', 0, 3, 31), (2, 6, 'O''Brien店', 1, 0, 0)");
        db.execute(
            u"INSERT INTO LSInfo ([LSInf-No], [LSInf-VehiNo], [LSInf-KeiyakuNo]) VALUES "
            u"(1, 7, 'K-1'), (2, 7, 'K-2'), (3, 8, NULL)");
    }

    QTemporaryDir home;
    DbAccess access;
};

// The same on both targets: the suite database at the default place, or on the test server
// named by the setting DataBaseServer.
class DbAccessOnBothTargets : public DbAccessTest, public ::testing::WithParamInterface<gv::db::sql::Target> {
  protected:
    void makeSuiteDatabase() {
        if (GetParam() == gv::db::sql::Target::Server) {
            server = std::make_unique<gv::db::testing::TestServerDatabase>();
            ASSERT_TRUE(
                gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBaseServer"),
                                                       server->connectionText(), access.SettingsFilePath()));
        }
        makeDatabase(QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("suite.db")));
    }

    void makeDatabase(const QString& path) {
        if (!server) {
            DbAccessTest::makeDatabase(path);
            return;
        }
        Connection db;
        db.openServer(server->connectionText(), {});
        fillDatabase(db);
    }

    std::unique_ptr<gv::db::testing::TestServerDatabase> server;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, DbAccessOnBothTargets, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_F(DbAccessTest, OpensTheDatabaseTheSettingsName) {
    Connection db;
    EXPECT_NE(access.OpenConnection(db, 1), 0);  // no database yet: not open, no message
    EXPECT_FALSE(db.isOpen());
    for (const QByteArray& content : {QByteArray(), QByteArray("not a database, but text")}) {
        QFile file(QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("suite.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_NE(access.OpenConnection(db, 1), 0);  // no database: not open
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(file.size(), content.size());  // and left as it was
        file.remove();
    }

    makeDatabase(QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("suite.db")));
    EXPECT_EQ(access.OpenConnection(db, 1), 0);
    EXPECT_TRUE(db.isOpen());
    Connection alt;
    EXPECT_EQ(access.OpenAltConnection(alt, 1), 0);
    EXPECT_EQ(alt.path(), db.path());

    // The workstation's settings file may place it elsewhere.
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("branch2.db"));
    makeDatabase(moved);
    EXPECT_EQ(access.SettingsFilePath(),
              QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("LocalSetting.ini")));
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                       QStringView(moved), access.SettingsFilePath()));
    Connection other;
    EXPECT_EQ(access.OpenConnection(other), 0);
    EXPECT_EQ(other.path(), moved);

    Connection layout;
    EXPECT_NE(access.OpenLayoutConnection(layout), 0);  // no layout database here
}

// Relative paths in the settings are taken from the installation root; a bare file name from
// DataBase/, where the database files lie.
TEST_F(DbAccessTest, RelativeDatabasePathsResolveFromTheInstallationRoot) {
    const QDir root(gv::InstallRoot::home());
    const struct {
        const char* configured;
        QString expected;
    } cases[] = {
        {"", root.filePath(QStringLiteral("DataBase/suite.db"))},
        {"DataBase/suite.db", root.filePath(QStringLiteral("DataBase/suite.db"))},
        {"suite.db", root.filePath(QStringLiteral("DataBase/suite.db"))},
        {"branch2.db", root.filePath(QStringLiteral("DataBase/branch2.db"))},
        {"Branch2/suite.db", root.filePath(QStringLiteral("Branch2/suite.db"))},
        {"DataBase\\other.db", root.filePath(QStringLiteral("DataBase/other.db"))},
        {"./DataBase/suite.db", root.filePath(QStringLiteral("DataBase/suite.db"))},
        {"/srv/garavio/suite.db", QStringLiteral("/srv/garavio/suite.db")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                           QString::fromUtf8(c.configured),
                                                           access.SettingsFilePath()));
        EXPECT_EQ(access.DataBasePath(), QDir::cleanPath(c.expected)) << c.configured;
    }
    makeDatabase(root.filePath(QStringLiteral("DataBase/suite.db")));
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                       QStringView(u"DataBase/suite.db"),
                                                       access.SettingsFilePath()));
    Connection db;
    EXPECT_EQ(access.OpenConnection(db), 0);
}

TEST_P(DbAccessOnBothTargets, ReadsOneRowOrNull) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);

    // Names bare or bracketed, with blanks around them or not.
    const QList<gv::Value> office =
        access.ReadRow(db, u" TTenpoInfo ",
                       {QStringLiteral("TTen-IniRKanku"), QStringLiteral("[TTen-IniRCode]"),
                        QStringLiteral(" TCODE "), QStringLiteral(" [BranchCD] ")},
                       u"BranchCD=2 AND [Youto]=0 AND TCODE=5");
    ASSERT_EQ(office.size(), 4);
    EXPECT_EQ(gv::vb::clng(office[0]), 3);
    EXPECT_EQ(gv::vb::clng(office[1]), 31);
    EXPECT_EQ(gv::vb::clng(office[2]), 5);
    EXPECT_EQ(gv::vb::clng(office[3]), 2);

    const QList<gv::Value> none = access.ReadRow(
        db, u"TTenpoInfo", {QStringLiteral("TTen-IniRKanku"), QStringLiteral("TTen-IniRCode")}, u"TCODE=99");
    ASSERT_EQ(none.size(), 2);
    EXPECT_TRUE(gv::vb::isNull(none[0]) && gv::vb::isNull(none[1]));
    EXPECT_TRUE(gv::vb::isNull(access.ReadRow(db, u"TTenpoInfo", u"TNAME", u"TCODE=99")));

    // The condition may end in ORDER BY, which decides the first row.
    EXPECT_EQ(access.ReadRow(db, u"LSInfo", u"LSInf-KeiyakuNo", u"[LSInf-VehiNo]=7 ORDER BY [LSInf-No] DESC")
                  .toString(),
              QStringLiteral("K-2"));
    // A column holding Null reads Null; names are found without regard to case.
    EXPECT_TRUE(gv::vb::isNull(access.ReadRow(db, u"lsinfo", u"lsinf-keiyakuno", u"[LSInf-VehiNo]=8")));
    EXPECT_THROW(access.ReadRow(db, u"TTenpoInfo", u"NoSuchColumn", u"TCODE=5"), gv::db::DbError);

    EXPECT_EQ(access.CountRows(db, u"LSInfo", u"[LSInf-VehiNo]=7"), 2);
    EXPECT_EQ(access.CountRows(db, u"TTenpoInfo", u"TNAME='O''Brien店'"), 1);
}

TEST_P(DbAccessOnBothTargets, TellsWhichTablesAndColumnsExist) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    EXPECT_TRUE(access.TableExists(db, u"TTenpoInfo"));
    EXPECT_TRUE(access.TableExists(db, u"ttenpoinfo"));
    EXPECT_FALSE(access.TableExists(db, u"TTax"));
    EXPECT_TRUE(access.ColumnExists(db, u"TJyuryoZei01", u"TJyuryo3Y1o"));
    EXPECT_FALSE(access.ColumnExists(db, u"TJyuryoZei01", u"TJyuryo4Y1o"));
    EXPECT_FALSE(access.ColumnExists(db, u"TTax", u"ID"));

    // A table made by another workstation after this connection read the catalogue.
    Connection other;
    ASSERT_EQ(access.OpenConnection(other), 0);
    other.execute(u"CREATE TABLE TTax (ID INT)");
    EXPECT_TRUE(access.TableExists(db, u"TTax"));
}

// The answer follows every change of tables and views, whoever makes it and however often the
// same names were asked for before: each step is followed by the question for each name.
TEST_P(DbAccessOnBothTargets, TableExistsFollowsTablesMadeAndDroppedOnEitherConnection) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    Connection other;
    ASSERT_EQ(access.OpenConnection(other), 0);
    struct Step {
        Connection* on;
        const char16_t* statement;  // null: a transaction on `on` rolled back after making TScratch
        bool scratch;               // what TableExists then answers for TScratch
        bool view;                  // and for VScratch
    };
    const QList<Step> steps = {
        {&db, u"CREATE TABLE TScratch (ID INT)", true, false},
        {&db, u"CREATE VIEW VScratch AS SELECT ID FROM TScratch", true, true},
        {&other, u"DROP VIEW VScratch", true, false},
        {&other, u"DROP TABLE TScratch", false, false},
        {&other, u"CREATE TABLE TScratch (ID INT)", true, false},
        {&db, u"DROP TABLE TScratch", false, false},
        {&db, nullptr, false, false},
        {&other, nullptr, false, false},
        {&other, u"CREATE VIEW VScratch AS SELECT TCODE FROM TTenpoInfo", false, true},
    };
    for (const Step& step : steps) {
        if (step.statement == nullptr) {
            step.on->beginTrans();
            step.on->execute(u"CREATE TABLE TScratch (ID INT)");
            EXPECT_EQ(access.TableExists(db, u"TScratch"), step.on == &db);
            step.on->rollbackTrans();
        } else {
            step.on->execute(QStringView(step.statement));
        }
        const std::string what =
            step.statement ? QString::fromUtf16(step.statement).toStdString() : std::string("rolled back");
        EXPECT_EQ(access.TableExists(db, u"TSCRATCH"), step.scratch) << what;
        EXPECT_EQ(access.TableExists(db, u"vscratch"), step.view) << what;
        EXPECT_EQ(access.TableExists(other, u"TScratch"), step.scratch) << what;
    }
    EXPECT_TRUE(access.TableExists(db, u"TTenpoInfo"));
}

// Likewise for columns: added, gone with their table, made again in another shape, or made in a
// transaction rolled back, on either connection; a connection that saw a column in its rolled back
// transaction does not see it once the other connection has changed the schema.
TEST_P(DbAccessOnBothTargets, ColumnExistsFollowsColumnsMadeAndDroppedOnEitherConnection) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    Connection other;
    ASSERT_EQ(access.OpenConnection(other), 0);
    struct Step {
        Connection* on;
        const char16_t* statement;
        // Run in a transaction of `on`, asked about there, rolled back; then asked about only on
        // the other connection until the next step.
        bool rolledBack;
        bool id;     // what ColumnExists answers for TScratch.ID after the step
        bool extra;  // and for TScratch.Extra
    };
    const QList<Step> steps = {
        {&db, u"CREATE TABLE TScratch (ID INT)", false, true, false},
        {&other, u"ALTER TABLE TScratch ADD Extra INT", false, true, true},
        {&other, u"DROP TABLE TScratch", false, false, false},
        {&db, u"CREATE TABLE TScratch (Extra INT)", false, false, true},
        {&db, u"ALTER TABLE TScratch ADD ID INT", true, true, true},
        {&other, u"ALTER TABLE TScratch ADD Note INT", false, false, true},
        {&other, u"ALTER TABLE TScratch ADD ID INT", true, true, true},
        {&db, u"DROP TABLE TScratch", false, false, false},
    };
    bool id = false;
    bool extra = false;
    for (const Step& step : steps) {
        const std::string what = QString::fromUtf16(step.statement).toStdString();
        if (step.rolledBack) {
            step.on->beginTrans();
            step.on->execute(QStringView(step.statement));
            EXPECT_TRUE(access.ColumnExists(*step.on, u"TScratch", u"id")) << what;
            EXPECT_EQ(access.ColumnExists(*step.on, u"tscratch", u"Extra"), extra) << what;
            step.on->rollbackTrans();
        } else {
            step.on->execute(QStringView(step.statement));
            id = step.id;
            extra = step.extra;
        }
        for (Connection* asking : {&db, &other}) {
            if (step.rolledBack && asking == step.on) {
                continue;
            }
            EXPECT_EQ(access.ColumnExists(*asking, u"TScratch", u"ID"), id) << what;
            EXPECT_EQ(access.ColumnExists(*asking, u"TSCRATCH", u"extra"), extra) << what;
        }
    }
    EXPECT_TRUE(access.ColumnExists(db, u"TJyuryoZei01", u"TJyuryo3Y1o"));
}

TEST_P(DbAccessOnBothTargets, CreateViewReplacesAndAnswersWhetherTheViewExists) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    const QString view = QStringLiteral("VJPrice_2_SHOP-3_7");
    EXPECT_TRUE(access.CreateView(db, view, u"SELECT TCODE FROM dbo.TTenpoInfo WHERE Youto=0"));
    EXPECT_EQ(access.CountRows(db, view, u""), 1);
    EXPECT_TRUE(access.CreateView(db, view, u"SELECT TOP 2 TCODE FROM TTenpoInfo ORDER BY TCODE"));
    EXPECT_EQ(access.CountRows(db, view, u""), 2);
    // A SELECT that cannot run makes no view and raises nothing.
    EXPECT_FALSE(access.CreateView(db, view, u"SELECT TCODE FROM TTenpoInfo WHERE TCODE="));
    EXPECT_FALSE(access.CreateView(db, view, u"SELECT Nothing FROM NoSuchTable"));
    EXPECT_FALSE(access.CreateView(db, view, u"SELECT TCODE, NoSuchColumn FROM TTenpoInfo"));
    EXPECT_FALSE(access.TableExists(db, view));
}

// A view made again from the text the database holds it by changes nothing, so the connection
// keeps what it read of the schema; once another program made it from another text or dropped
// it, the text makes it again.
TEST_P(DbAccessOnBothTargets, AViewMadeAgainAsTheDatabaseHoldsItIsLeftAsItStands) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    Connection other;
    ASSERT_EQ(access.OpenConnection(other), 0);
    const QString view = u"VJPrice_2_SHOP-3_7"_s;
    const QString text = u"SELECT TCODE FROM TTenpoInfo WHERE Youto=0"_s;
    EXPECT_FALSE(access.HoldsView(db, view, text));
    ASSERT_TRUE(access.CreateView(db, view, text));
    EXPECT_TRUE(access.HoldsView(db, view, text));
    EXPECT_FALSE(access.HoldsView(db, view, u"SELECT TCODE FROM TTenpoInfo"));
    const int generation = db.catalogue().generation();
    ASSERT_TRUE(access.CreateView(db, view, text));
    EXPECT_EQ(db.catalogue().generation(), generation);
    EXPECT_EQ(access.CountRows(db, view, u""), 1);

    const struct {
        const char* what;
        const char16_t* statement;
    } changes[] = {
        {"made from another text", u"CREATE VIEW [VJPrice_2_SHOP-3_7] AS SELECT TCODE FROM TTenpoInfo"},
        {"dropped", u"DROP VIEW [VJPrice_2_SHOP-3_7]"},
    };
    for (const auto& change : changes) {
        other.execute(QStringView(change.statement));
        EXPECT_FALSE(access.HoldsView(db, view, text)) << change.what;
        ASSERT_TRUE(access.CreateView(db, view, text)) << change.what;
        EXPECT_EQ(access.CountRows(db, view, u""), 1) << change.what;
        EXPECT_EQ(access.CountRows(other, view, u""), 1) << change.what;
        EXPECT_TRUE(access.HoldsView(db, view, text)) << change.what;
    }
}

// The program's operator changes while it runs: its views made under the earlier operator (one
// reading the other) go once the new set stands; another workstation's views and the program's
// other views stay.
TEST_P(DbAccessOnBothTargets, AViewMadeUnderANewOperatorReplacesTheProgramsEarlierSet) {
    makeSuiteDatabase();
    Connection db;
    ASSERT_EQ(access.OpenConnection(db), 0);
    const auto makeSet = [&](const QString& suffix) {
        ASSERT_TRUE(access.CreateView(db, u"VJNameNo2Count"_s + suffix, u"SELECT TCODE FROM TTenpoInfo"));
        ASSERT_TRUE(access.CreateView(db, u"VJNamePriceSum"_s + suffix,
                                      u"SELECT COUNT(*) AS N FROM [VJNameNo2Count"_s + suffix + u']'));
    };
    makeSet(u"_2_PC_1_5"_s);
    makeSet(u"_2_PC_1_2_5"_s);  // workstation PC_1_2
    ASSERT_TRUE(access.CreateView(db, u"VScratch_2_PC_1"_s, u"SELECT TCODE FROM TTenpoInfo"));
    makeSet(u"_2_PC_1_6"_s);
    for (const QString& view : {u"VJNameNo2Count_2_PC_1_5"_s, u"VJNamePriceSum_2_PC_1_5"_s}) {
        EXPECT_FALSE(access.TableExists(db, view)) << view.toStdString();
    }
    for (const QString& view :
         {u"VJNameNo2Count_2_PC_1_6"_s, u"VJNamePriceSum_2_PC_1_6"_s, u"VJNameNo2Count_2_PC_1_2_5"_s,
          u"VJNamePriceSum_2_PC_1_2_5"_s, u"VScratch_2_PC_1"_s}) {
        EXPECT_TRUE(access.TableExists(db, view)) << view.toStdString();
    }
    EXPECT_EQ(access.CountRows(db, u"VJNamePriceSum_2_PC_1_6", u""), 1);
    // Back under the first operator: the second's set goes in turn.
    makeSet(u"_2_PC_1_5"_s);
    EXPECT_FALSE(access.TableExists(db, u"VJNamePriceSum_2_PC_1_6"));
    EXPECT_TRUE(access.TableExists(db, u"VJNamePriceSum_2_PC_1_5"));
}

TEST(WorkstationViews, TheWorkstationIsReadFromTheNameAlone) {
    struct Case {
        const char16_t* view;
        const char16_t* workstation;
    } const cases[] = {
        {u"VJPrice_1_PC01_5", u"PC01"},
        {u"VJPrice_1_PC_1_2_5", u"PC_1_2"},
        {u"VReferVehi_12_1_PC_1_-3", u"1_PC_1"},
        {u"VReferVehi_1_事務所.1 (2)_7", u"事務所.1 (2)"},
        {u"VJPrice_1_PC01", u""},
        {u"VJPrice_x_PC01_5", u""},
        {u"VJNameNo2Count_1_PC01_5", u"PC01"},
        {u"_1_PC01_5", u""},
        {u"WS1_Vehicles", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DbAccess::WorkstationOfView(c.view), QString::fromUtf16(c.workstation))
            << QString::fromUtf16(c.view).toStdString();
    }
    EXPECT_TRUE(DbAccess::IsWorkstationView(u"vjprice_1_pc_1_5", u"PC_1"));
    EXPECT_FALSE(DbAccess::IsWorkstationView(u"VJPrice_1_PC_1_2_5", u"PC_1"));
    EXPECT_FALSE(DbAccess::IsWorkstationView(u"VJPrice_1_PCx1_5", u"PC.1"));
}

// A view's name stays within the server's 63 bytes for a workstation of any name and numbers of
// any size, is written whole where it fits, and is read back as that workstation's alone.
TEST(WorkstationViews, NamesFitTheServersLimitAndAreFoundAgain) {
    const QString longAscii = QString(64, u'w');
    const QString japanese = QString(20, u'端');
    struct Case {
        const char16_t* base;
        std::int32_t branch;
        QString workstation;
        std::int32_t operatorId;
        const char16_t* whole;  // the name when it is written whole; null when shortened
    } const cases[] = {
        {u"VReferVehi", 1, u"PC01"_s, 5, u"VReferVehi_1_PC01_5"},
        {u"VJNameNo2Count", 1, u"事務所.1 (2)"_s, 7, u"VJNameNo2Count_1_事務所.1 (2)_7"},
        {u"VJNameNo2Count", -2147483647 - 1, longAscii, -2147483647 - 1, nullptr},
        {u"VReferVehi", 2147483647, japanese, 2147483647, nullptr},
        {u"VPNamePriceSum", 12, japanese, 3, nullptr},
    };
    for (const Case& c : cases) {
        const QString name = DbAccess::WorkstationViewName(c.base, c.branch, c.workstation, c.operatorId);
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(name.toUtf8().size(), 63);
        if (c.whole != nullptr) {
            EXPECT_EQ(name, QString::fromUtf16(c.whole));
        }
        EXPECT_TRUE(DbAccess::IsWorkstationView(name, c.workstation));
        EXPECT_TRUE(DbAccess::IsWorkstationView(name.toUpper(), c.workstation.toLower()));
        EXPECT_FALSE(DbAccess::IsWorkstationView(name, c.workstation + u'2'));
        EXPECT_FALSE(DbAccess::IsWorkstationView(name, c.workstation.left(c.workstation.size() - 1)));
    }
}

}  // namespace
