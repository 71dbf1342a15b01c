// The price preparation: the workstation's labour and parts work rows from the local price files
// and the price views built on them, with what the operator is told when a file or a row fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <limits>

#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/db/testing/test_server.h"
#include "platform/localdb/local_database.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb_error.h"
#include "schema/price_reference_files.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cgeneparts.h"
#include "vehicle_library/cgenepartsr.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/ctensu.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/price_view_texts.h"

namespace garavio::vehicle {
namespace {

using namespace Qt::StringLiterals;

// The same opening text goes to SetOptionData and to the file openers and copies of the price
// classes, so tests of one step and of the whole preparation open the price files alike.
const gv::Value kMode = QStringLiteral(";pwd=");

// Base of the fixtures below: a workstation's database, sample price files and a filled library
// context. The preparation takes no vehicle or workstation as an argument; it finds branch,
// computer name, operator and both records in the context. A test therefore changes the database,
// the files or the context first and runs the preparation afterwards. Because the context is
// global, it is reset both before and after each test.
class PricePreparation : public ::testing::Test {
  protected:
    // Tests run on SQLite unless a derived fixture passes another target, as
    // PriceViewsOnBothTargets does.
    explicit PricePreparation(gv::db::sql::Target target = gv::db::sql::Target::Sqlite) : site_(target) {
        context() = LibraryContext{};
        context().titleName1 = QStringLiteral("T1");
        context().titleName2 = QStringLiteral("T2");
        context().titleName3 = QStringLiteral("T3");
        const QString data = gv::InstallRoot::dataBaseDir();
        gv::schema::makeLabourPointFile(QDir(data).filePath(QStringLiteral("PriceSys.fdb")),
                                        gv::schema::sampleLabourPointTables(),
                                        gv::schema::sampleLabourPointItems());
        gv::schema::makePartsPriceFiles(data, gv::schema::samplePartsIndex(),
                                        gv::schema::samplePartsPrices());
        // These three values are the key of the work rows and the ending of the view names:
        // VJPrice becomes VJPrice_1_PC01_5, the name some tests spell out.
        workstation(1, QStringLiteral("PC01"), 5);
        useVehicle(1, 1001);
    }
    ~PricePreparation() override {
        // The shared handle to the labour point file is global as well. Dropping it here keeps a
        // test that ends early, with the file still open, from handing it on to the next one.
        gdbPriceSys.reset();
        context() = LibraryContext{};
    }

    // Changes the context alone. Rows and views already made for the earlier workstation stay in
    // the database, which lets one test prepare several workstations side by side.
    void workstation(int branch, const QString& name, int id) {
        context().branchCode = branch;
        context().computerName = name;
        context().operatorId = id;
    }
    std::shared_ptr<gv::suite::clsCCOL> record(const QString& sql) {
        // The recordset ends with this function, so the returned record has to stand on its own;
        // the context then shares ownership of it.
        gv::db::Recordset rs;
        rs.open(sql, db_);
        auto row = std::make_shared<gv::suite::clsCCOL>();
        row->LoadRecord(rs);
        return row;
    }
    // Both records are read at the time of the call. A test that updates TVehiInfo must call this
    // again, or the preparation goes on working with the values loaded before the update.
    void useVehicle(int vehicle, int customer) {
        context().vehicleRecord =
            record(QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=%1").arg(vehicle));
        context().seikyuRecord =
            record(QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=%1").arg(customer));
    }
    // In these tests option 6 governs the labour work rows, 7 the parts work rows and 8 the lease
    // prices. This is a plain UPDATE, so the option's row must already exist; for an unknown
    // number nothing would change and no error would show.
    void option(int number, int value) {
        db_.execute(
            QStringLiteral("UPDATE QVSysOption SET [Value]=%1 WHERE [OptNo]=%2").arg(value).arg(number));
    }
    // Reads the first row without asking whether there is one, so the statement has to yield a row
    // whatever the data. COUNT(*) without grouping does, giving 0 for an empty table.
    long count(const QString& sql) {
        gv::db::Recordset rs;
        rs.open(sql, db_);
        return rs.value(0).toInt();
    }
    // The rows as texts, fields joined by "|".
    QStringList rows(const QString& sql) { return gv::db::testing::joined(site_.rows(sql)); }
    // Runs `call` on a price class given the database object and its own suite connection, as
    // the price preparation hands them over.
    template <class PriceClass, class Call>
    static auto onConnection(Call call) {
        // The access object and the connection are declared before the price object, which is
        // given pointers to both. Destruction runs in reverse, so the price object goes first and
        // never outlives what it points to.
        gv::suite::DbAccess access;
        gv::db::Connection connection;
        // A fatal ASSERT cannot be used in a function that returns a value. A failed opening is
        // recorded here and the call still runs, so look at this failure first when several are
        // reported.
        EXPECT_EQ(access.OpenConnection(connection), 0);
        PriceClass object;
        object.setCCDB(&access);
        object.setAdoConn(&connection);
        return call(object, connection);
    }
    // Gives the name in brackets, ready to be put into a statement, for example
    // [VJPrice_1_PC01_5]. It reads the context at each call, so the result follows the last
    // workstation() call; hasTable needs the name without the brackets.
    QString view(const char* base) const {
        return u'[' +
               gv::suite::DbAccess::WorkstationViewName(QString::fromLatin1(base), context().branchCode,
                                                        context().computerName, context().operatorId) +
               u']';
    }

    // The order of these members matters: db_ binds to the connection inside site_, and the
    // constructor body already reads the vehicle through db_.
    gv::schema::testing::Workstation site_;
    gv::db::Connection& db_ = site_.db();
    gv::ui::test::TestEnv env_;
};

TEST_F(PricePreparation, WritesTheWorkstationsRowsAndTenViewsLeavingOtherWorkstationsAlone) {
    // Code 999 belongs to PC02 and must survive. Codes 998 and 997 are leftovers under the keys of
    // PC01 and O'NEIL-PC, two workstations the loop prepares, and must be gone at the end.
    db_.execute(
        u"INSERT INTO TJPriceWork ([TJPrice-BranchCD],[TJPrice-MID],[TJPrice-ID],[TJPrice-Code]) VALUES "
        u"(2,'PC02',6,999),(1,'PC01',5,998),(1,'O''NEIL-PC',5,997)");
    db_.execute(
        u"INSERT INTO TPPriceWork ([TPWork-BranchCD],[TPWork-MID],[TPWork-ID],[TPWork-No]) VALUES "
        u"(2,'PC02',6,999),(1,'PC01',5,998)");
    // The names are chosen for the characters that end something in SQL: the apostrophe ends a
    // text, the closing bracket ends a bracketed name. PC01 is the plain case.
    for (const QString& name :
         {QStringLiteral("PC01"), QStringLiteral("O'NEIL-PC"), QStringLiteral("PC]02")}) {
        SCOPED_TRACE(name.toStdString());
        workstation(1, name, 5);
        CQV2CCMNVEHI library;
        EXPECT_TRUE(library.SetOptionData(kMode));
        // sqlLiteral supplies the quotes and doubles an apostrophe inside the name, so the pattern
        // must not put quotes around %1 itself.
        const QString key = QStringLiteral("[TJPrice-BranchCD]=1 AND [TJPrice-MID]=%1 AND [TJPrice-ID]=5")
                                .arg(gv::db::sqlLiteral(name));
        // One row per live item of the vehicle's table, with the table's amounts.
        EXPECT_EQ(
            rows(QStringLiteral("SELECT [TJPrice-Code],[TJPrice-Code2],[TJPrice-TenkenS],[TJPrice-TenkenP],"
                                "[TJPrice-IppanP],[TJPrice-Katasiki] FROM TJPriceWork WHERE %1 ORDER BY 1")
                     .arg(key)),
            (QStringList{"101|1|0.3|7000|7700|DAA-ZVW30", "103|10000|0.9|7000|7700|DAA-ZVW30",
                         "104|1|0.5|7000|7700|DAA-ZVW30"}));
        // The two work tables use the same key columns under different prefixes, so swapping the
        // prefix turns [TJPrice-MID] into [TPWork-MID] and leaves the values as they are.
        const QString partsKey = QString(key).replace(QStringLiteral("TJPrice"), QStringLiteral("TPWork"));
        // Repeated price rows once; running numbers per name code; aliases replace the names.
        EXPECT_EQ(rows(QStringLiteral(
                           "SELECT [TPWork-No],[TPWork-No2],[TPWork-Class],[TPWork-Source],[TPWork-Name],"
                           "[TPWork-Tanka],[TPWork-Hinmei] FROM TPPriceWork WHERE %1 ORDER BY 1, 2")
                           .arg(partsKey)),
                  (QStringList{"5001|10000|10|888|オイルフィルタ|1320|04152-37010",
                               "5001|10001|10|888|オイルフィルタ|1540|04152-YZZA1",
                               "5004|10000|10|888|ブレーキパッド|12650|04465-47060",
                               "5101|10000|10|888|ｴｱｺﾝﾌｨﾙﾀ|3080|87139-47010"}));
        for (const char* base :
             {"VJNameNo2Count", "VJPriceNo3Count", "VJPrice", "VJNamePriceSum", "VJNamePriceDet",
              "VSetNamePrice", "VPPrice", "VPNamePriceDet", "VPNameNo2Count", "VPNamePriceSum"}) {
            // mid(1) takes off the opening bracket and chopped(1) the closing one, because
            // hasTable looks for the bare name.
            EXPECT_TRUE(db_.hasTable(view(base).mid(1).chopped(1))) << base;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TJPriceWork WHERE [TJPrice-MID]='PC02' AND [TJPrice-Code]=999"_qs),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TPPriceWork WHERE [TPWork-MID]='PC02' AND [TPWork-No]=999"_qs), 1);
    // The leftovers are looked for without a key, so they would be found under any workstation.
    // The new labour rows carry codes 101, 103 and 104 and cannot be mistaken for them.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TJPriceWork WHERE [TJPrice-Code] IN (997, 998)"_qs), 0);
    EXPECT_TRUE(env_.messages().isEmpty());
}

TEST_F(PricePreparation, OptionsOffDeleteTheRowsAndStillMakeTheViews) {
    // With both options off the preparation has no work rows to write, yet it still has to clear
    // the ones an earlier run left. The row inserted below plays that earlier run.
    option(6, 0);
    option(7, 0);
    db_.execute(
        u"INSERT INTO TJPriceWork ([TJPrice-BranchCD],[TJPrice-MID],[TJPrice-ID]) VALUES (1,'PC01',5)");
    CQV2CCMNVEHI library;
    EXPECT_TRUE(library.SetOptionData(kMode));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TJPriceWork"_qs), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TPPriceWork"_qs), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SOURCE=888").arg(view("VPPrice"))), 0);
    // Reading VSetNamePrice shows more than its existence: it has to give rows from the standard
    // data alone, since both work tables are empty by now.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(view("VSetNamePrice"))), 0);
}

TEST_F(PricePreparation, FailingDeleteRollsBackAndReachesTheCaller) {
    // The labour row is there to be deleted first. If it is still present after the parts delete
    // fails, both deletes ran in one transaction.
    db_.execute(
        u"INSERT INTO TJPriceWork ([TJPrice-BranchCD],[TJPrice-MID],[TJPrice-ID]) VALUES (1,'PC01',5)");
    // The trigger is SQLite's own syntax and goes through executeNative, which suits this
    // fixture's default target.
    db_.executeNative(
        u"CREATE TRIGGER NoDelete BEFORE DELETE ON TPPriceWork BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    // SQLite fires a delete trigger once per row, so on an empty table the DELETE would succeed
    // and nothing would be tested.
    db_.execute(u"INSERT INTO TPPriceWork ([TPWork-BranchCD],[TPWork-MID],[TPWork-ID]) VALUES (1,'PC01',5)");
    CQV2CCMNVEHI library;
    // Unlike the failures of the price copies below, which show a message and answer false, this
    // one leaves SetOptionData as an exception.
    EXPECT_ANY_THROW(library.SetOptionData(kMode));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TJPriceWork"_qs), 1);  // the first delete rolled back
    // The connection was closed: another writer gets the database at once.
    db_.beginTrans();
    db_.rollbackTrans();
}

TEST_F(PricePreparation, ViewsChooseClassesSourcesAndSetLines) {
    // Vehicle 1 of rate class 1: of code 101's class-0 and class-1 prices only the latter.
    db_.execute(u"UPDATE TVehiInfo SET [TVehi-RyokinCL]=1 WHERE [TVehi-No]=1"_qs);
    // The update above changed the database only; the context still holds the record with the old
    // rate class until it is loaded again.
    useVehicle(1, 1001);
    CQV2CCMNVEHI library;
    ASSERT_TRUE(library.SetOptionData(kMode));
    // Code 101 costs 2000 in class 0 and 1800 in class 1. For this vehicle 1800 replaces 2000
    // instead of standing beside it, and the work row with 7000 comes in addition.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TJPrice-TenkenP],SOURCE FROM %1 WHERE [TJPrice-Code]=101 ORDER BY 2")
                 .arg(view("VJPrice"))),
        (QStringList{"1800|1", "7000|888"}));
    // Standard and work rows for one code: the work row wins.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT SOURCE,TENKENP FROM %1 WHERE CODE1=101").arg(view("VJNamePriceSum"))),
        (QStringList{"888|7000"}));
    // Parts: the highest price of a name; a name without price; the soft-deleted price is out.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT CODE1,SOURCE,TANKA,PNAME2,NO2COUNT FROM %1 WHERE CODE1 IN (5001,5005) "
                            "ORDER BY 1")
                 .arg(view("VPNamePriceSum"))),
        (QStringList{"5001|888|1540|オイルフィルタ|3", "5005|0|0||1"}));
    // Code 5002 checks the same exclusion in the detail view, where a deleted price would show as
    // an extra row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [TPPrice-Code]=5002").arg(view("VPPrice"))),
              1);
    // Set lines: an uncoded labour line carries its own values, a coded parts line its name's prices.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT GYOUNO,SOURCE,KINGAKU1,KINGAKU2,NO2COUNT FROM %1 WHERE SETCODE=1 AND "
                            "GYOUNO IN (2,3) ORDER BY 1")
                 .arg(view("VSetNamePrice"))),
        (QStringList{"2|888|0|1540|3", "3|0|500|550|1"}));
}

TEST_F(PricePreparation, LeasePricesFollowTheNewestContractOrClassZero) {
    option(8, 1);
    struct Case {
        const char* name;
        const char* contracts;
        QStringList lease;
    };
    // The cases share one database and run in this order. The second deletes the contracts for
    // good, so a case that needs a contract has to come before it.
    const Case cases[] = {
        {"newest contract's class", "", {"101|1400"}},
        {"no contract: class 0", "DELETE FROM LSInfo", {"101|1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.contracts != '\0') {
            db_.execute(QString::fromLatin1(c.contracts));
        }
        // Vehicle 6 is the one with lease contracts and customer 9001 is a lease company; lease
        // prices need the customer to be one.
        useVehicle(6, 9001);
        CQV2CCMNVEHI library;
        ASSERT_TRUE(library.SetOptionData(kMode));
        // The newest contract has class 2, whose price for code 101 is 1400. Without a contract
        // the class falls to 0, and the price becomes 1500.
        EXPECT_EQ(rows(QStringLiteral("SELECT [TJPrice-Code],[TJPrice-TenkenP] FROM %1 WHERE SOURCE=777 AND "
                                      "[TJPrice-Code]=101")
                           .arg(view("VJPrice"))),
                  c.lease);
    }
    // A customer who is no lease company: no lease prices.
    useVehicle(6, 1001);
    CQV2CCMNVEHI library;
    ASSERT_TRUE(library.SetOptionData(kMode));
    // The contracts are deleted by now, but that alone would still give the class 0 price, as the
    // second case showed. The empty result is therefore due to customer 1001.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SOURCE=777").arg(view("VJPrice"))), 0);
}

TEST_F(PricePreparation, FailingLabourViewStopsAfterThreeViews) {
    // VJPrice reads this table. In the order labourViews lists the views, VJPriceNo3Count comes
    // before VJPrice and VJNamePriceSum after it.
    db_.executeNative(u"DROP TABLE TJPrice");
    onConnection<CTensu>([](CTensu& tensu, gv::db::Connection& connection) {
        // The failure comes back as false, not as an exception. Views made before the failing one
        // stay in the database, as the check on VJPriceNo3Count shows, and the ones after it are
        // not attempted.
        EXPECT_FALSE(tensu.CreateSagyoPriceView());
        EXPECT_TRUE(connection.hasTable(u"VJPriceNo3Count_1_PC01_5"));
        EXPECT_FALSE(connection.hasTable(u"VJPrice_1_PC01_5"));
        EXPECT_FALSE(connection.hasTable(u"VJNamePriceSum_1_PC01_5"));
    });
}

// A view the name count reads dropped on its own (SQLite leaves the views that read it): the
// preparation makes the views again as at first, the name count's stand-in first.
TEST_F(PricePreparation, AViewTheNameCountReadsDroppedAloneIsMadeAgain) {
    CQV2CCMNVEHI library;
    ASSERT_TRUE(library.SetOptionData(kMode));
    // A plain DROP VIEW in SQLite does not touch dependents, so VJNameNo2Count remains as a name
    // whose source is gone.
    db_.executeNative(QStringLiteral("DROP VIEW %1").arg(view("VJNamePriceDet")));
    ASSERT_TRUE(library.SetOptionData(kMode));
    // Only a read proves the repair. SQLite keeps a view with a missing source and complains when
    // it is queried, so hasTable would answer true even for a broken one.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(view("VJNamePriceSum"))), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(view("VJNameNo2Count"))), 0);
    EXPECT_TRUE(env_.messages().isEmpty());
}

// The view texts as they are handed to the database: which parts the options add, and the
// workstation's names and texts in them.
TEST_F(PricePreparation, ViewTextsFollowTheOptionsAndTheWorkstation) {
    // The access object and the connection are opened here because the text functions take them
    // directly. No view is created in this test; the texts are built and compared as strings.
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    ASSERT_EQ(access.OpenConnection(connection), 0);
    // Returns the first view with the given base name. VJNameNo2Count is listed twice, so asking
    // for it here gives the text of constants, not the real count. An unknown base gives an empty
    // text, which would pass a check that something is not contained.
    auto text = [](const QList<price_views::ViewText>& views, QStringView base) {
        for (const auto& view : views) {
            if (view.base == base) {
                return view.text;
            }
        }
        return QString();
    };
    option(6, 0);
    option(8, 0);
    // The options are read while the list is built. Changing an option later has no effect on a
    // list already returned, which is why labour is built again further down.
    QList<price_views::ViewText> labour = price_views::labourViews(access, connection);
    QStringList order;
    for (const auto& view : labour) {
        order << view.base.toString();
    }
    // The name count stands at both ends. Its real text reads VJNamePriceDet, so it can only be
    // made after that view; the first entry is the text of constants checked next, with the same
    // two columns, CODE1 and RecCount.
    EXPECT_EQ(order, (QStringList{"VJNameNo2Count", "VJPriceNo3Count", "VJPrice", "VJNamePriceSum",
                                  "VJNamePriceDet", "VJNameNo2Count"}));
    EXPECT_EQ(gv::test::firstOf(labour).text,
              u"SELECT CAST(0 AS INT) AS CODE1,CAST(0 AS INT) AS RecCount"_qs);
    // The standard prices alone: the text ends with the class choice, its blank kept.
    EXPECT_TRUE(text(labour, u"VJPrice").endsWith(u"TJPrice2.[TJPrice-Class] DESC) "_qs))
        << text(labour, u"VJPrice").right(60).toStdString();
    // With options 6 and 8 off, neither work rows nor lease prices are joined on, so the text must
    // hold no UNION at all.
    EXPECT_FALSE(text(labour, u"VJPrice").contains(u"UNION"_qs));
    // Option 8 is still off from above, so switching off the parts work rows leaves the parts view
    // with the standard prices alone.
    option(7, 0);
    EXPECT_FALSE(text(price_views::partsViews(access, connection), u"VPPrice").contains(u"UNION"_qs));

    // Work rows and lease prices (vehicle 6 of lease company 9001, newest contract class 2).
    option(6, 1);
    // Options 6 and 8 concern the labour view and 7 the parts view; all three are on from here, so
    // each text shows its longest form.
    option(7, 1);
    option(8, 1);
    useVehicle(6, 9001);
    labour = price_views::labourViews(access, connection);
    const QString price = text(labour, u"VJPrice");
    // The parts of the text follow a fixed order: standard prices, lease prices, work rows. This
    // check ties the lease part to the end of the standard part.
    EXPECT_TRUE(price.contains(u"DESC) UNION ALL SELECT dbo.LSJPrice."_qs));
    // Class 2 comes from the newest contract of vehicle 6 and company 9001 from the customer. Both
    // stand in the text as numbers, so a different contract class means a different text and the
    // view has to be made again.
    EXPECT_TRUE(price.contains(u"LSJPrice2.[LSJPrice-Class]=2) AND"_qs));
    EXPECT_TRUE(price.contains(u"(LSJPrice2.[LSJPrice-Company]=9001)"_qs));
    // The work rows must come last, so the whole tail is compared. The outer join keeps a work row
    // that has no entry in VJPriceNo3Count; its count is then Null and turned into 0. Where there
    // is an entry, the count is shown only if Code2 is above 0, and a row with Code2 0 gives 0
    // too.
    EXPECT_TRUE(price.endsWith(
        u"DESC) UNION ALL SELECT dbo.TJPriceWork.[TJPrice-Code],dbo.TJPriceWork.[TJPrice-Code2],"
        u"dbo.TJPriceWork.[TJPrice-Code3],CAST(888 AS INT) AS SOURCE,dbo.TJPriceWork.[TJPrice-TenkenS],"
        u"dbo.TJPriceWork.[TJPrice-IppanS],dbo.TJPriceWork.[TJPrice-TenkenP],dbo.TJPriceWork.[TJPrice-IppanP]"
        u","
        u"CAST(0 AS INT) AS NO2COUNT,CASE WHEN dbo.[VJPriceNo3Count_1_PC01_5].[TuikaCnt] Is Null THEN CAST(0 "
        u"AS "
        u"INT) ELSE CASE WHEN dbo.TJPriceWork.[TJPrice-Code2] > 0 THEN "
        u"CAST(dbo.[VJPriceNo3Count_1_PC01_5].[TuikaCnt] AS INT) ELSE CAST(0 AS INT) END END As NO3COUNT "
        u"FROM "
        u"dbo.TJPriceWork LEFT OUTER JOIN [VJPriceNo3Count_1_PC01_5] ON "
        u"dbo.TJPriceWork.[TJPrice-Code]=dbo.[VJPriceNo3Count_1_PC01_5].[TJPrice-Code] WHERE "
        u"dbo.TJPriceWork.[TJPrice-BranchCD]=1 AND dbo.TJPriceWork.[TJPrice-MID]='PC01' AND "
        u"dbo.TJPriceWork.[TJPrice-ID]=5"_qs));
    // For the parts only the traces of the extra prices are checked: something is joined on, and
    // the lease company's number is in the text.
    const QString parts = text(price_views::partsViews(access, connection), u"VPPrice");
    EXPECT_TRUE(parts.contains(u"UNION ALL"_qs));
    EXPECT_TRUE(parts.contains(u"=9001"_qs));

    // Another workstation: every name and the set-job view's sources carry it; a name with an
    // apostrophe stays one text.
    const struct {
        int branch;
        const char* name;
        int id;
        const char* viewName;
        const char* inText;
        const char* partsSource;
    } workstations[] = {
        {12, "SHOP-3", 7, "VJPrice_12_SHOP-3_7", "[TJPrice-MID]='SHOP-3'",
         "dbo.[VPNamePriceSum_12_SHOP-3_7]"},
        {1, "O'NEIL-PC", 5, "VJPrice_1_O'NEIL-PC_5", "[TJPrice-MID]='O''NEIL-PC'",
         "dbo.[VPNamePriceSum_1_O'NEIL-PC_5]"},
    };
    // An apostrophe is treated in two ways. Inside a bracketed name it stays single, as in
    // [VPNamePriceSum_1_O'NEIL-PC_5], while inside a text it is doubled, as in 'O''NEIL-PC'.
    for (const auto& w : workstations) {
        workstation(w.branch, QString::fromUtf8(w.name), w.id);
        // viewName takes no workstation; like the texts, it reads the context just set by
        // workstation().
        EXPECT_EQ(price_views::viewName(u"VJPrice"), QString::fromUtf8(w.viewName));
        EXPECT_TRUE(text(price_views::labourViews(access, connection), u"VJPriceNo3Count")
                        .contains(QString::fromUtf8(w.inText)));
        // The set-job view builds on the summaries of the same workstation. A name without the
        // ending, or with another one, would show one workstation the prices prepared by another.
        EXPECT_TRUE(price_views::setJobView().text.contains(QString::fromUtf8(w.partsSource))) << w.name;
    }
}

// The same on either database, the server's as the workstations share it.
class PriceViewsOnBothTargets : public PricePreparation,
                                public ::testing::WithParamInterface<gv::db::sql::Target> {
  protected:
    // The target has to reach the base constructor, because the database is created there, before
    // any body of this class runs.
    PriceViewsOnBothTargets() : PricePreparation(GetParam()) {}
    // How often the price library's connection has read the schema anew: each view it makes has
    // it (and every other connection to the database) do so.
    static int schemaReadings() {
        // The session is opened for this one reading and ends with the function. Two equal
        // readings mean that no view was made in between.
        LookupSession session({}, {});
        EXPECT_TRUE(session.open(true));
        return session.connection().catalogue().generation();
    }
};

// A preparation makes the views once: preparing the same vehicle's prices again leaves them as
// they stand, while a change of what their texts are made from (the vehicle's rate class, the
// options, the newest lease contract) makes them again at the next preparation, a view another
// program dropped is made again, and a changed price shows through the views as they stand.
TEST_P(PriceViewsOnBothTargets, AreMadeOnceAndFollowWhatTheyAreMadeFrom) {
    // The view name is fixed here, once. That holds for the whole test because the workstation
    // does not change; only the vehicle and customer do.
    const QString price =
        QStringLiteral("SELECT SOURCE,[TJPrice-TenkenP] FROM %1 WHERE [TJPrice-Code]=101 ORDER BY 1")
            .arg(view("VJPrice"));
    const QString lease = QStringLiteral(
                              "SELECT SOURCE,[TJPrice-TenkenP] FROM %1 WHERE SOURCE=777 AND "
                              "[TJPrice-Code]=101")
                              .arg(view("VJPrice"));
    // One instance runs the first preparation and every step, as a program that stays open between
    // two vehicles would.
    CQV2CCMNVEHI library;
    ASSERT_TRUE(library.SetOptionData(kMode));
    // The starting point for the steps: the class 0 standard price 2000 and the work row's 7000.
    EXPECT_EQ(rows(price), (QStringList{"1|2000", "888|7000"})) << rows(price).join(u' ').toStdString();
    struct Step {
        const char* what;
        // Runs before the preparation and stands for what happens between two of them, whether in
        // the context, in the options or by another program.
        std::function<void()> change;
        // False demands an unchanged schema reading. True demands no particular reading; for these
        // steps the queried rows show that the views follow the change.
        bool madeAgain;
        QString query;
        QStringList rows;
    };
    // The steps build on each other and cannot be reordered freely. The class change brings up
    // 1800, the price change looks for that 1800 and makes it 1900, and the 1900 then stays when
    // option 6 removes the 888 row. The dropped view is not the one queried in its step; it is
    // caught by the VSetNamePrice check at the end of the loop.
    const Step steps[] = {
        {"the same vehicle again", [] {}, false, price, {"1|2000", "888|7000"}},
        {"the vehicle's rate class changed",
         [&] {
             // Updating the table is half of the change; the record in the context has to be
             // loaded again for the preparation to see rate class 1.
             db_.execute(u"UPDATE TVehiInfo SET [TVehi-RyokinCL]=1 WHERE [TVehi-No]=1"_qs);
             useVehicle(1, 1001);
         },
         true,
         price,
         {"1|1800", "888|7000"}},
        {"a price changed",
         [&] { db_.execute(u"UPDATE TJPrice SET [TJPrice-TenkenP]=1900 WHERE [TJPrice-TenkenP]=1800"_qs); },
         false,
         price,
         {"1|1900", "888|7000"}},
        {"the work rows' option off", [&] { option(6, 0); }, true, price, {"1|1900"}},
        {"a view dropped by another program",
         [&] { db_.execute(QStringLiteral("DROP VIEW %1").arg(view("VSetNamePrice"))); },
         true,
         price,
         {"1|1900"}},
        {"lease prices on",
         [&] {
             // Both lines are needed: the option allows lease prices, and the vehicle and customer
             // supply a contract and a lease company. Contract class 2 gives 1400.
             option(8, 1);
             useVehicle(6, 9001);
         },
         true,
         lease,
         {"777|1400"}},
        {"a newer lease contract of class 0",
         [&] {
             // MAX plus 1 makes this the newest contract of vehicle 6 whatever numbers the sample
             // data uses. Its class 0 moves the price from 1400 to 1500.
             db_.execute(
                 u"INSERT INTO LSInfo ([LSInf-No],[LSInf-VehiNo],[LSInf-Class]) SELECT MAX([LSInf-No])+1,6,0 "
                 u"FROM LSInfo"_qs);
         },
         true,
         lease,
         {"777|1500"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Taken after the change, since a change such as DROP VIEW alters the schema itself; only
        // what the preparation does should lie between the two readings.
        const int readings = schemaReadings();
        ASSERT_TRUE(library.SetOptionData(kMode));
        if (!step.madeAgain) {
            EXPECT_EQ(schemaReadings(), readings);
        }
        EXPECT_EQ(rows(step.query), step.rows) << rows(step.query).join(u' ').toStdString();
        // Checked after every step because this view sits on top of the others, and because it is
        // the one the dropping step removes.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(view("VSetNamePrice"))), 0);
    }
    EXPECT_TRUE(env_.messages().isEmpty());
}

// A workstation of any name gets its ten views, each named within the server's 63 bytes and
// apart from a workstation whose name begins the same, reads a work's price through them, and
// its next start finds them again as its own to drop.
TEST_P(PriceViewsOnBothTargets, AWorkstationOfALongOrJapaneseNameGetsItsViewsAndItsPrices) {
    const QString hostName =
        QStringLiteral("garage-reception-workstation-number-012.branch-office.example.jp");
    // The name alone is one byte over the limit, so no view name can contain it in full; it has to
    // be shortened.
    ASSERT_EQ(hostName.toUtf8().size(), 64);
    const QString japanese = QStringLiteral("本社サービス工場受付カウンター左側一号端末");
    // Each of these characters takes three bytes in UTF-8. The 21 characters make 63 bytes, and
    // even the first 20 make 60, which leaves too little for a base name such as VJNameNo2Count.
    ASSERT_EQ(japanese.size(), 21);
    const QString price =
        QStringLiteral("SELECT SOURCE,[TJPrice-TenkenP] FROM %1 WHERE [TJPrice-Code]=101 ORDER BY 1");
    // Collects the names over all three workstations. Two equal names would mean that one
    // workstation replaces or reads another's views.
    QStringList made;
    // The second and third names share their first 20 characters and differ by one added at the
    // end. Cutting the name to length would give both the same view names.
    for (const QString& name : {hostName, japanese.left(20), japanese.left(20) + u'二'}) {
        SCOPED_TRACE(name.toStdString());
        workstation(1, name, 5);
        CQV2CCMNVEHI library;
        ASSERT_TRUE(library.SetOptionData(kMode));
        for (const char* base :
             {"VJNameNo2Count", "VJPriceNo3Count", "VJPrice", "VJNamePriceSum", "VJNamePriceDet",
              "VSetNamePrice", "VPPrice", "VPNamePriceDet", "VPNameNo2Count", "VPNamePriceSum"}) {
            const QString view =
                gv::suite::DbAccess::WorkstationViewName(QString::fromLatin1(base), 1, name, 5);
            EXPECT_LE(view.toUtf8().size(), 63) << base;
            EXPECT_TRUE(db_.hasTable(view)) << view.toStdString();
            // The shortened name must still be recognised as belonging to the full computer name,
            // or the views could not be found again at the next start.
            EXPECT_TRUE(gv::suite::DbAccess::IsWorkstationView(view, name));
            EXPECT_FALSE(made.contains(view)) << view.toStdString();
            made.append(view);
        }
        // The long names have to work inside the view texts as well, since VJPrice joins another
        // view of the same workstation by its name.
        EXPECT_EQ(rows(price.arg(view("VJPrice"))), (QStringList{"1|2000", "888|7000"}));
    }
    // The 20-character name is the beginning of the 21-character one. Its view must not pass as
    // the longer name's own, or one workstation would drop the other's views.
    EXPECT_FALSE(gv::suite::DbAccess::IsWorkstationView(
        gv::suite::DbAccess::WorkstationViewName(u"VJPrice", 1, japanese.left(20), 5), japanese));
    EXPECT_TRUE(env_.messages().isEmpty());
}

// Runs each TEST_P above once for every target in kTargets, with the target also giving the case
// its name.
INSTANTIATE_TEST_SUITE_P(BothTargets, PriceViewsOnBothTargets, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Tests the labour copy by itself, without the rest of the preparation. copy() fills TJPriceWork
// and makes no views, so a test that reads a view has to call CreateSagyoPriceView too.
class LabourPointCopy : public PricePreparation {
  protected:
    bool copy() {
        return onConnection<CTensu>([](CTensu& tensu, auto&) { return tensu.SetTensuData(kMode); });
    }
    long workRows() { return count(u"SELECT COUNT(*) FROM TJPriceWork"_qs); }
    QString labourFile() const { return gv::localdb::filePath(u"PriceSys.fdb"); }
};

TEST_F(LabourPointCopy, AnswersAndMessages) {
    // No table named: nothing opened, nothing written.
    context().vehicleRecord->SetValue(u"TVehi-ETC", QString());
    // With the file out of the way, a copy that tried to open it would show a message. The empty
    // message list therefore proves that the missing table name was noticed first.
    QFile::rename(labourFile(), labourFile() + QStringLiteral(".away"));
    EXPECT_TRUE(copy());
    EXPECT_TRUE(env_.messages().isEmpty());

    // The file missing: its message, True, no rows.
    context().vehicleRecord->SetValue(u"TVehi-ETC", QStringLiteral("2019010001"));
    // The answer is laid ready before the call, because the message is shown and answered while
    // copy() is running.
    env_.answer(gv::ui::Answer::Ok);
    EXPECT_TRUE(copy());
    // Fatal on purpose: the next lines read the first message, which must exist.
    ASSERT_EQ(env_.messages().size(), 1);
    EXPECT_TRUE(env_.messages()[0].text.startsWith(
        QStringLiteral("点数表データへの接続が失敗しました。\r\n\r\nError: ")));
    EXPECT_EQ(env_.messages()[0].title, QStringLiteral("T1点数表 - T3"));
    EXPECT_EQ(workRows(), 0);
    // The rename has to be undone before the part below, which needs the file, and the message
    // list emptied for whatever follows.
    QFile::rename(labourFile() + QStringLiteral(".away"), labourFile());
    env_.clearMessages();

    // The picker holds the shared handle: the copy reads through its own.
    CTensu picker;
    ASSERT_TRUE(picker.DbsOpen(kMode));
    EXPECT_TRUE(copy());
    // Three rows, codes 101, 103 and 104, the same as the full preparation writes for this
    // vehicle.
    EXPECT_EQ(workRows(), 3);
    // The copy must leave the shared handle open, since the picker still uses it. Only the
    // picker's own DbsClose releases it.
    EXPECT_NE(gdbPriceSys, nullptr);
    EXPECT_TRUE(picker.DbsClose());
    EXPECT_EQ(gdbPriceSys, nullptr);
}

// The file's points are single-precision numbers: they reach the work rows and the views as
// the numbers they print as, without the digits of their double.
TEST_F(LabourPointCopy, PointsAreWrittenAsTheyPrint) {
    const QString prius = QStringLiteral("2019010001");
    // Most of these have no exact single-precision form. As a Single, 0.3 is about 0.3000000119
    // once widened to a double, and that tail must not reach the database; 12.5 and 2 are exact
    // and serve as plain cases.
    const double points[] = {0.3, 0.35, 1.1, 12.5, 2, 0.07, 123.4567};
    QList<gv::schema::LabourPointItem> items;
    for (int i = 0; i < int(std::size(points)); ++i) {
        // The item code 101 + i ties each work row to its point, and the doubled value checks the
        // second points column with a number of its own.
        items.append({prius, 101 + i, 1, 0, points[i], points[i] * 2, 0});
    }
    // Replaces the labour file written by the fixture. It has to be done before copy(), which
    // reads the file when it runs.
    gv::schema::makeLabourPointFile(labourFile(), gv::schema::sampleLabourPointTables(), items);
    ASSERT_TRUE(copy());
    for (int i = 0; i < int(std::size(points)); ++i) {
        SCOPED_TRACE(points[i]);
        const QString sql =
            QStringLiteral(
                "SELECT COUNT(*) FROM TJPriceWork WHERE [TJPrice-Code]=%1 AND "
                "[TJPrice-TenkenS]=%2 AND [TJPrice-IppanS]=%3")
                .arg(101 + i)
                .arg(QString::number(points[i], 'g', 15), QString::number(points[i] * 2, 'g', 15));
        // The comparison is exact. Had 0.3000000119 been stored, it would not equal 0.3, and the
        // count would be 0 instead of 1.
        EXPECT_EQ(count(sql), 1);
    }
    // The view is made from the rows just written, so the check after it shows that the value also
    // passes through VJPrice unchanged.
    ASSERT_TRUE(onConnection<CTensu>([](CTensu& tensu, auto&) { return tensu.CreateSagyoPriceView(); }));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SOURCE=888 AND [TJPrice-TenkenS]=0.3")
                        .arg(view("VJPrice"))),
              1);
}

TEST_F(LabourPointCopy, NullClassStopsWithNothingWritten) {
    QList<gv::schema::LabourPointTable> tables = gv::schema::sampleLabourPointTables();
    // An empty class becomes Null in the file. Reading it as a number raises error 94, the invalid
    // use of Null, which the message then quotes.
    tables[0].priceClass.reset();
    gv::schema::makeLabourPointFile(labourFile(), tables, gv::schema::sampleLabourPointItems());
    env_.answer(gv::ui::Answer::Ok);
    // A missing file answers true and lets the preparation go on; an unexpected error while
    // copying answers false and stops it.
    EXPECT_FALSE(copy());
    ASSERT_EQ(env_.messages().size(), 1);
    EXPECT_TRUE(env_.messages()[0].text.startsWith(QStringLiteral(
        "点数表データ作成で予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: 94")));
    EXPECT_EQ(env_.messages()[0].title, QStringLiteral("T1T2T3"));
    EXPECT_EQ(workRows(), 0);
}

class GenuineParts : public PricePreparation {
  protected:
    // Works in two ways. Without an argument it performs the whole copy and returns its result.
    // With a pointer it only opens the files and reads the index, stores the number of keys and
    // always returns true, so the caller must look at the number and not at the answer.
    bool copy(long* keys = nullptr) {
        return onConnection<CGenePartsR>([keys](CGenePartsR& parts, auto&) {
            if (keys != nullptr) {
                QStringList list;
                EXPECT_TRUE(parts.OpenPriceDbs(kMode));
                EXPECT_TRUE(parts.ReadPartsIndex(*keys, list));
                return true;
            }
            return parts.SetGeneParts(kMode);
        });
    }
    long workRows() { return count(u"SELECT COUNT(*) FROM TPPriceWork"_qs); }
};

TEST_F(GenuineParts, IndexFileByTypeNumberAndClassFallback) {
    // Types 8899 and 8900 sit on either side of the border between two index files. For type
    // 17505, class 12 has two keys and class 13 has one; classes 99 and 0 match nothing, so the
    // search falls back to the type alone and finds 2 + 1 = 3.
    const struct {
        int type;
        int cls;
        long keys;
    } cases[] = {{8899, 1, 1}, {8900, 1, 0}, {17505, 12, 2}, {17505, 13, 1}, {17505, 99, 3}, {17505, 0, 3}};
    for (const auto& c : cases) {
        // Changes the record in the context only, without an update of TVehiInfo, so a later
        // useVehicle would bring the stored values back.
        context().vehicleRecord->SetValue(u"TVehi-Ruibetu1", c.type);
        context().vehicleRecord->SetValue(u"TVehi-Ruibetu2", c.cls);
        // Starting from -1 tells a count of 0 that was really read from one that was never
        // written.
        long keys = -1;
        copy(&keys);
        EXPECT_EQ(keys, c.keys) << c.type << "/" << c.cls;
    }
}

TEST_F(GenuineParts, FailuresAnswerFalseAndWriteNothing) {
    const QString data = gv::InstallRoot::dataBaseDir();
    // This is a price file, not the index, so the failure comes after the index could be read.
    const QString p000 = QDir(data).filePath(QStringLiteral("PriceSysP000.fdb"));
    QFile::rename(p000, p000 + QStringLiteral(".away"));
    env_.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(copy());
    ASSERT_EQ(env_.messages().size(), 1);
    EXPECT_TRUE(env_.messages()[0].text.startsWith(
        QStringLiteral("純正部品単価データベース(000)への接続が失敗しました。")));
    EXPECT_EQ(env_.messages()[0].title, QStringLiteral("T1純正部品 - T3"));
    QFile::rename(p000 + QStringLiteral(".away"), p000);
    env_.clearMessages();

    // The trigger refuses only name number 5004. The other rows of the batch would be accepted, so
    // the final count of 0 shows that they are taken back together with the refused one.
    db_.executeNative(
        u"CREATE TRIGGER NoInsert BEFORE INSERT ON TPPriceWork WHEN NEW.[TPWork-No]=5004 "
        u"BEGIN SELECT RAISE(ABORT, 'full'); END;");
    env_.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(copy());
    ASSERT_EQ(env_.messages().size(), 1);
    EXPECT_TRUE(env_.messages()[0].text.startsWith(QStringLiteral(
        "純正部品単価の作業領域作成において予期しないエラーが発生しました。\r\n処理を中止します。")));
    // The end of the message carries LastError as well, which the message for a missing file is
    // not checked for.
    EXPECT_TRUE(env_.messages()[0].text.contains(QStringLiteral("\r\nLastError:")));
    EXPECT_EQ(workRows(), 0);
}

TEST_F(GenuineParts, NameOutsideTheCodePageIsABlankUnlessAnAliasReplacesIt) {
    QList<gv::schema::PartsPriceEntry> prices = gv::schema::samplePartsPrices();
    for (auto& p : prices) {
        // Every price gets the same unusable name, so any readable name found afterwards must come
        // from an alias.
        p.name = QStringLiteral("𠮷");
    }
    gv::schema::makePartsPriceFiles(gv::InstallRoot::dataBaseDir(), gv::schema::samplePartsIndex(), prices);
    EXPECT_TRUE(copy());
    // 5001 and 5004 have aliases and keep their names. 5101 has none, so its name comes out as one
    // blank; the row itself is still written.
    EXPECT_EQ(rows(u"SELECT DISTINCT [TPWork-No],[TPWork-Name] FROM TPPriceWork ORDER BY 1"_qs),
              (QStringList{"5001|オイルフィルタ", "5004|ブレーキパッド", "5101| "}));
}

// The four-file edition of the parts prices on the sample files and keys.
class FourFileParts : public PricePreparation {
  protected:
    // Runs after the base constructor has made the context and the other price files, and adds the
    // four-file edition's own files next to them.
    FourFileParts() { writeFiles(gv::schema::sampleFourFileIndex(), gv::schema::sampleFourFilePrices()); }

    // Writes the index and the prices together, since a price row is reached through the group and
    // sub number of an index row. Tests call it again to put their own data in place of the
    // sample.
    static void writeFiles(const QList<gv::schema::FourFileIndexEntry>& index,
                           const QList<gv::schema::FourFilePriceEntry>& prices) {
        gv::schema::makeFourFilePartsFiles(gv::InstallRoot::dataBaseDir(), index, prices);
    }
    // Sets the four fields the index search uses: type, class, and year and month of first
    // registration. A year or month of 0 stands for not known.
    void vehicleAs(int typeNo, int classNo, int year, int month) {
        context().vehicleRecord->SetValue(u"TVehi-Ruibetu1", typeNo);
        context().vehicleRecord->SetValue(u"TVehi-Ruibetu2", classNo);
        context().vehicleRecord->SetValue(u"TVehi-ShodoNen", year);
        context().vehicleRecord->SetValue(u"TVehi-ShodoTuki", month);
    }
    bool write() {
        return onConnection<CGeneParts>([](CGeneParts& parts, auto&) { return parts.SetGeneParts(kMode); });
    }
    // Reads the index alone. The object gets no database and no connection, so this step depends
    // only on the files. The group number is returned through the pointer if the caller wants it.
    QList<PartsIndexRow> index(QString* group = nullptr) {
        CGeneParts parts;
        EXPECT_TRUE(parts.OpenPriceDbs(kMode));
        long count = -1;
        QList<PartsIndexRow> rows;
        QString first;
        EXPECT_TRUE(parts.ReadPartsIndex(count, rows, first));
        // The method reports the number of rows separately; it must agree with the list, or a
        // caller relying on one of them would go wrong.
        EXPECT_EQ(count, rows.size());
        if (group != nullptr) {
            *group = first;
        }
        return rows;
    }
    // Orders by name number, price and part number, so the expected lists do not depend on the
    // order in which rows were written.
    QStringList workRows() {
        return rows(
            u"SELECT [TPWork-No],[TPWork-Tanka],[TPWork-Hinmei],[TPWork-Name],[TPWork-Class],"
            u"[TPWork-Source] FROM TPPriceWork ORDER BY 1, 2, 3"_qs);
    }
    // Lowest, highest and number of running numbers per name. If the highest minus the lowest plus
    // 1 equals the number of rows, the numbering has no gap and no repeat.
    QStringList runningNumbers() {
        return rows(
            u"SELECT [TPWork-No],MIN([TPWork-No2]),MAX([TPWork-No2]),COUNT(*) FROM TPPriceWork "
            u"GROUP BY [TPWork-No] ORDER BY 1"_qs);
    }
};

TEST_F(FourFileParts, SampleFilesGiveTheVehiclesPartsRows) {
    // Vehicle 2: one index row of group 0009, the price file P03, its flag 1 of block 0.
    useVehicle(2, 1001);
    QString group;
    const QList<PartsIndexRow> rowsOfTwo = index(&group);
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(rowsOfTwo.size(), 1);
    EXPECT_EQ(group, u"0009"_qs);
    // The applicability number chooses a block and a flag in it. 1 is flag 1 of block 0 and 81 is
    // flag 1 of block 1, so a block covers 80 numbers.
    EXPECT_EQ(rowsOfTwo[0].applicability, 1);
    // Dates are year times 100 plus month: this index row covers 2017/12 to 2024/12.
    EXPECT_EQ(rowsOfTwo[0].latest, 202412);
    EXPECT_EQ(rowsOfTwo[0].earliest, 201712);
    EXPECT_TRUE(write());
    EXPECT_EQ(workRows(), QStringList{"5001|1100|15400-RTA-003|ｵｲﾙﾌｨﾙﾀ|10|888"});
    EXPECT_EQ(runningNumbers(), QStringList{"5001|10000|10000|1"});
    EXPECT_TRUE(
        onConnection<CGeneParts>([](CGeneParts& parts, auto&) { return parts.CreatePartsPriceView(); }));
    EXPECT_EQ(rows(QStringLiteral("SELECT [TPPrice-Tanka] FROM %1 WHERE SOURCE=888").arg(view("VPPrice"))),
              QStringList{"1100"});

    // Vehicle 1: its class has two index rows, applicability 81 (block 1, flag 1) and 3; an
    // unknown class finds them by the type alone.
    useVehicle(1, 1001);
    // Class 12 is found directly. Class 99 has no index row, so the search drops the class and
    // must end at the same two rows.
    for (const int classNo : {12, 99}) {
        context().vehicleRecord->SetValue(u"TVehi-Ruibetu2", classNo);
        QList<int> applicability;
        for (const PartsIndexRow& row : index()) {
            applicability << row.applicability;
        }
        // The order of the index rows is not part of what is promised here, so the numbers are
        // sorted before comparing.
        std::sort(applicability.begin(), applicability.end());
        EXPECT_EQ(applicability, (QList<int>{3, 81})) << classNo;
    }
    EXPECT_TRUE(env_.messages().isEmpty());
}

TEST_F(FourFileParts, NoIndexRowOrAGroupNoFileHoldsWritesNothing) {
    useVehicle(1, 1001);
    // No index row has type 0, so the result is empty and the group reads 0000. Having nothing to
    // write still counts as success.
    vehicleAs(0, 0, 2016, 3);
    QString group;
    EXPECT_TRUE(index(&group).isEmpty());
    EXPECT_EQ(group, u"0000"_qs);
    EXPECT_TRUE(write());

    // This index row does match the vehicle: type 17505, class 12, and 2016/03 lies between
    // 2009/05 and 2023/12. The missing result is therefore due to group 0002, not to the search.
    writeFiles({{u"0002"_qs, u"01"_qs, u"17505"_qs, u"0012"_qs, 202312, 200905, 1}},
               {{u"0002"_qs, u"01"_qs, u"001"_qs, u"100"_qs, u"X"_qs, u"5001"_qs, 0, u"1"_qs, u"X-1"_qs}});
    vehicleAs(17505, 12, 2016, 3);
    EXPECT_TRUE(write());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TPPriceWork"_qs), 0);
    EXPECT_TRUE(env_.messages().isEmpty());
}

TEST_F(FourFileParts, FlagsRegistrationAndRepeatsDecideTheRows) {
    const QString g = u"0001"_qs;
    // Sub 01 (2009/05 to 2023/12) is applicability 81, given twice; sub 02 (1990 to 1995) is 2.
    writeFiles({{g, u"01"_qs, u"17505"_qs, u"0012"_qs, 202312, 200905, 81},
                {g, u"01"_qs, u"17505"_qs, u"0012"_qs, 202312, 200905, 81},
                {g, u"02"_qs, u"17505"_qs, u"0012"_qs, 199512, 199001, 2}},
               {
                   {g, u"01"_qs, u"001"_qs, u"1000"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, u"1"_qs, u"A"_qs},
                   {g, u"01"_qs, u"001"_qs, u"1000"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, u"1"_qs, u"A"_qs},
                   {g, u"01"_qs, u"001"_qs, u"1100"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, u"1"_qs, u"A"_qs},
                   {g, u"01"_qs, u"001"_qs, u"1100"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, u"1"_qs, u"B'S"_qs},
                   {g, u"01"_qs, u"001"_qs, u"9"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 0, u"1"_qs, u"block 0"_qs},
                   {g, u"01"_qs, u"001"_qs, u"8"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, u"0"_qs, u"flag off"_qs},
                   {g, u"01"_qs, u"001"_qs, u"7"_qs, u"ﾌｨﾙﾀ"_qs, u"5001"_qs, 1, QString(), u"no flags"_qs},
                   {g, u"02"_qs, u"001"_qs, u"500"_qs, u"ｸﾘｯﾌﾟ"_qs, u"5002"_qs, 0, u"01"_qs, u"C"_qs},
               });
    // Seven price rows belong to sub 01. The one in block 0, the one with flag 0 and the one
    // without flags drop out, and the repeated first row counts once, leaving three. Rows that
    // differ only in price or only in part number stay apart.
    const QStringList sub01 = {"5001|1000|A|ﾌｨﾙﾀ|10|888", "5001|1100|A|ﾌｨﾙﾀ|10|888",
                               "5001|1100|B'S|ﾌｨﾙﾀ|10|888"};
    // Applicability 2 means the second flag of block 0, and the flags 01 have it set.
    const QString sub02 = u"5002|500|C|ｸﾘｯﾌﾟ|10|888"_qs;
    const struct {
        const char* what;
        int year;
        int month;
        // Counts index rows after repeats are removed: sub 01 is given twice in the file but
        // counts as one.
        int indexRows;
        QStringList rows;
    } cases[] = {
        {"registered 2016/03: sub 01", 2016, 3, 1, sub01},
        {"no registration year: both", 0, 0, 2, sub01 + QStringList{sub02}},
        {"1995 without a month: sub 02 by whole years", 1995, 0, 1, {sub02}},
        {"a year no row admits: both after all", 2030, 1, 2, sub01 + QStringList{sub02}},
    };
    useVehicle(1, 1001);
    // 2016/03 becomes 201603, inside 200905 to 202312 and after 199512, so sub 01 remains. 1995
    // without a month is compared by year and fits 1990 to 1995. For 2030/01 neither row fits, and
    // instead of ending with nothing the search keeps both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the table so that the rows compared below come from this case alone.
        db_.execute(u"DELETE FROM TPPriceWork"_qs);
        vehicleAs(17505, 12, c.year, c.month);
        EXPECT_EQ(index().size(), c.indexRows);
        EXPECT_TRUE(write());
        EXPECT_EQ(workRows(), c.rows);
    }
    // Running numbers per parts name number, from 10000.
    EXPECT_EQ(runningNumbers(), (QStringList{"5001|10000|10002|3", "5002|10000|10000|1"}));
    EXPECT_TRUE(env_.messages().isEmpty());
}

TEST_F(FourFileParts, FailuresAnswerFalseAndWriteNothing) {
    useVehicle(2, 1001);
    const QString p00 = gv::localdb::filePath(u"PriceSysP00.fdb");
    // P00 holds prices, not the index, so the index is still readable when the opening fails.
    QFile::rename(p00, p00 + u".away"_qs);
    env_.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(write());
    ASSERT_EQ(env_.messages().size(), 1);
    EXPECT_TRUE(env_.messages()[0].text.startsWith(
        u"純正部品単価データベース(00)への接続が失敗しました。\r\n\r\nError: "_qs));
    EXPECT_EQ(env_.messages()[0].title, u"T1純正部品 - T3"_qs);
    QFile::rename(p00 + u".away"_qs, p00);

    const struct {
        const char* what;
        const char* trigger;
        // Replaces the name number of the last sample price, which is a row vehicle 2 uses; 50X1
        // fails when it is turned into a number.
        QString nameNo;
    } cases[] = {
        {"the batch fails",
         "CREATE TRIGGER NoInsert BEFORE INSERT ON TPPriceWork BEGIN SELECT RAISE(ABORT, 'full'); END;",
         u"5001"_qs},
        {"a parts name number that is no number", "", u"50X1"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env_.clearMessages();
        QList<gv::schema::FourFilePriceEntry> prices = gv::schema::sampleFourFilePrices();
        prices.last().nameNo = c.nameNo;
        writeFiles(gv::schema::sampleFourFileIndex(), prices);
        if (*c.trigger != '\0') {
            db_.executeNative(QString::fromLatin1(c.trigger));
        } else {
            // The trigger of the first case outlives its round. Left in place it would make the
            // second case fail too, and the bad name number would go untested.
            db_.executeNative(u"DROP TRIGGER IF EXISTS NoInsert"_qs);
        }
        env_.answer(gv::ui::Answer::Ok);
        EXPECT_FALSE(write());
        ASSERT_EQ(env_.messages().size(), 1);
        EXPECT_TRUE(env_.messages()[0].text.startsWith(
            u"純正部品単価の作業領域作成において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: "_qs));
        // The message shows a LastError of 0 in both cases, whether the insert failed or the
        // number could not be read.
        EXPECT_TRUE(env_.messages()[0].text.contains(u"\r\nLastError:0\r\n"_qs))
            << env_.messages()[0].text.toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TPPriceWork"_qs), 0);
    }
}

}  // namespace
}  // namespace garavio::vehicle

namespace garavio::vehicle {
namespace {

TEST(PriceNumbers, AParameterHoldsWhatTheNumbersTextWouldHaveWritten) {
    // Work rows are written with parameters: each must hold the integer or the double the
    // number's text in a statement stood for.
    struct Case {
        const char* name;
        gv::Value value;
        gv::Value expected;
    };
    // Whole values become 64-bit integers, even from a double such as 3.0 or the text 0123. 1e20
    // is whole but too large for that and stays a double. A Single keeps the seven digits it
    // prints: 12345678 prints as 1.234568E+07 and so becomes 12345680, as a double.
    const Case cases[] = {
        {"an integer", 5, qint64(5)},
        {"a whole double", 3.0, qint64(3)},
        {"a fraction", 0.1, 0.1},
        {"a Single to the digits it prints", QVariant::fromValue(0.3f), 0.3},
        {"a whole Single", QVariant::fromValue(2.0f), qint64(2)},
        {"a Single of eight digits", QVariant::fromValue(12345678.0f), 12345680.0},
        {"a small Single", QVariant::fromValue(0.000123f), 0.000123},
        {"a negative Single", QVariant::fromValue(-1.25f), -1.25},
        {"a text of digits", QStringLiteral("0123"), qint64(123)},
        {"a text with a fraction", QStringLiteral("12.50"), 12.5},
        {"a double beyond whole numbers", 1e20, 1e20},
        {"a negative integer", -7, qint64(-7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gv::Value value = price_views::numberValue(c.value);
        // The type is compared separately because QVariant treats numbers of different types as
        // equal when their values match, so 3 and 3.0 would pass the next check alike.
        EXPECT_EQ(value.typeId(), c.expected.typeId());
        EXPECT_EQ(value, c.expected);
        // The parameter and the text form must name the same number, since either may carry a
        // price into the database.
        EXPECT_DOUBLE_EQ(value.toDouble(), price_views::numberText(c.value).toDouble());
    }
    // The refusals use the Visual Basic error numbers: 94 for Null, 13 for a type mismatch, 6 for
    // an overflow. An infinite value counts as an overflow whether it is a double or a Single.
    const struct {
        const char* name;
        gv::Value value;
        std::int32_t error;
    } refused[] = {
        {"Null", gv::null(), 94},
        {"a text that is no number", QStringLiteral("abc"), 13},
        {"an infinite double", std::numeric_limits<double>::infinity(), 6},
        {"an infinite Single", QVariant::fromValue(std::numeric_limits<float>::infinity()), 6},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        try {
            price_views::numberValue(r.value);
            // Reached only if the call returned normally. The explicit try block is used because
            // the error number has to be read from the caught exception.
            ADD_FAILURE() << "no error";
        } catch (const gv::RunTimeError& error) {
            EXPECT_EQ(error.number(), r.error);
        }
    }
}

}  // namespace
}  // namespace garavio::vehicle
