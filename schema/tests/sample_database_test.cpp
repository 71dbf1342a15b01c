/*
 * Builds the sample database, the local settings and the dealer page in temporary directories,
 * then checks them against each other and against the code that will read them. Master tables must
 * have rows and unique keys, residual rates must follow a fixed table, and era rows must match the
 * list held by SysHelper. The last test follows the path from the settings' address to the page
 * and on to the mapping rows that name its elements. An existing database or settings file must
 * survive a second creation call.
 */
#include "schema/sample_database.h"

#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

namespace {

TEST(SampleDatabase, IsBuiltWholeAtItsPathOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    // After a successful build no file with the .building suffix may be left beside the database.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".building")));

    gv::db::Connection db;
    db.open(path);
    gv::db::Recordset rs;
    rs.open(u"SELECT TDateCode FROM TDate", db);
    EXPECT_FALSE(rs.eof());

    // Each master row once, even where several families of sample rows meet.
    const QStringList keys = {QStringLiteral("TMaker:MakerCode"),
                              QStringLiteral("TPetName:[TPetNM-Code]"),
                              QStringLiteral("TBodyShape:BShapeCode"),
                              QStringLiteral("TRikuInfo:[TRiku-Code]"),
                              QStringLiteral("AdrExpCode:[AdrExpCD-Code]"),
                              QStringLiteral("TJyuryoZei01:TJyuryoZeiCode"),
                              QStringLiteral("TJibaiRyokin01:TJibaiKBN * 1000 + TJibaiCode"),
                              QStringLiteral("THiyoInfo:[THiyo-Code]"),
                              QStringLiteral("TVSJidoushaZei:[TVS-Code]"),
                              QStringLiteral("TVSShutokuZanka_New:[TVS-Code]"),
                              QStringLiteral("TTenpoInfo:BranchCD * 100 + Youto * 10 + TCODE"),
                              QStringLiteral("TUserInfo:[TUser-No]"),
                              QStringLiteral("TVehiInfo:[TVehi-No]"),
                              QStringLiteral("QVSysOption:OptNo"),
                              QStringLiteral("TJName:[TJNM-No] * 100000 + [TJNM-No2]"),
                              QStringLiteral("TJClsName:[TJCls-Code]"),
                              QStringLiteral("TPName:[TPNM-No] * 100000 + [TPNM-No2]"),
                              QStringLiteral("TPClsName:[TPCls-Code]"),
                              QStringLiteral("LSInfo:[LSInf-No]"),
                              QStringLiteral("TVSSuzukiIF:[TVS-SZNo]")};
    for (const QString& entry : keys) {
        const QString table = entry.section(u':', 0, 0), key = entry.section(u':', 1);
        gv::db::Recordset dup;
        // The query returns just the keys that occur more than once, so an empty result is the
        // passing one.
        dup.open(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1").arg(key, table), db);
        EXPECT_TRUE(dup.eof()) << table.toStdString();
        // An empty table has no duplicates either and would pass the check above, so each table
        // must also hold at least one row.
        gv::db::Recordset any;
        any.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), db);
        EXPECT_GT(any.value(0).toInt(), 0) << table.toStdString();
    }

    // Vehicles with an inspection falling due, with their owners, as the reminders list them.
    gv::db::Recordset due;
    // The inner joins leave out vehicles without an owner or without a due date. The flags pick
    // the current inspection date, and vehicles marked as deleted are excluded.
    due.open(
        u"SELECT TVehiInfo.[TVehi-No], TUserInfo.[TUser-Name1], TVehi3Info.[TVehi3-MankiBi] FROM TVehiInfo "
        u"INNER JOIN TUserInfo ON TUserInfo.[TUser-No] = TVehiInfo.[TVehi-Tokuisaki] "
        u"INNER JOIN TVehi3Info ON TVehi3Info.[TVehi3-No] = TVehiInfo.[TVehi-No] "
        u"WHERE TVehi3Info.[TVehi3-FLG] = 1 AND TVehi3Info.[TVehi3-ActiveFLG] = 0 AND "
        u"TVehiInfo.[TVehi-DlDate] = 0",
        db);
    EXPECT_GE(due.recordCount(), 4);
    for (; !due.eof(); due.moveNext()) {
        // The bound moves with the day of the run, so fixed dates in the sample would fail in
        // time. On 15 June a due date of 16 May passes and one of 15 May does not.
        EXPECT_GT(due.value(2).value<gv::OaDate>().date(), QDate::currentDate().addMonths(-1));
    }
    db.close();

    // A second run leaves the existing database alone.
    EXPECT_FALSE(gv::schema::createSampleDatabase(path, &error));
}

// Residual rates as the used-vehicle table gives them: the whole-year rates of a useful life
// are the table's, every class of one life has the same rates, and none runs past its life.
TEST(SampleDatabase, ResidualRatesFollowTheUsedVehicleTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    gv::db::Connection db;
    db.open(path);
    // Rates by useful life in years; the entry at index n - 1 is the rate after n full years. A
    // car with a life of 6 years stands at 0.316 after three.
    const QMap<int, QList<double>> wholeYears = {{6, {0.681, 0.464, 0.316, 0.215, 0.146, 0.100}},
                                                 {4, {0.562, 0.316, 0.177, 0.100}}};
    // The useful life expected for some class codes. Codes not listed are still checked for where
    // their rates end and for agreement with other classes of the same life.
    const QMap<int, int> lifeOfClass = {{1, 6}, {5, 6}, {6, 4}, {4, 4}};
    QMap<int, QList<QVariant>> ratesOfLife;
    gv::db::Recordset rs;
    rs.open(u"SELECT * FROM TVSShutokuZanka_New ORDER BY [TVS-Code]", db);
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.value(u"TVS-Code").toInt();
        // The life is stored as text with the year sign, so "6年" has to lose the sign before it
        // converts to 6.
        const int life = rs.value(u"TVS-TYear").toString().remove(QStringLiteral("年")).toInt();
        SCOPED_TRACE(code);
        QList<QVariant> rates;
        // Ages run in tenths of a year by half-year steps, from 5 (half a year) to 120 (twelve
        // years), which makes 24 columns.
        for (int tenths = 5; tenths <= 120; tenths += 5) {
            // The column name carries the age padded to three digits: 5 reads TVS-Aft005 and 120
            // reads TVS-Aft120.
            const QVariant rate = rs.value(QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QLatin1Char('0')));
            // A database null is turned into an empty QVariant, so that the lists of two classes
            // compare equal in the ages past their life.
            rates.append(gv::vb::isNull(rate) ? QVariant() : QVariant(rate.toDouble()));
            // Rates must be present up to the end of the life and null after it. With a life of 4
            // years, age 40 has a rate and age 45 has none.
            EXPECT_EQ(gv::vb::isNull(rate), tenths > life * 10) << tenths;
            // Half-year ages are left out, as the table above has full years only. For a life of 4
            // and age 30 the index is 30 / 10 - 1 = 2, which expects 0.177.
            if (wholeYears.contains(life) && tenths % 10 == 0 && tenths <= life * 10) {
                EXPECT_NEAR(rate.toDouble(), wholeYears[life][tenths / 10 - 1], 1e-6) << tenths;
            }
        }
        if (lifeOfClass.contains(code)) {
            EXPECT_EQ(life, lifeOfClass[code]);
        }
        // The first class met with a given life sets the rates and later ones are compared with
        // them exactly, without the tolerance used against the table.
        if (ratesOfLife.contains(life)) {
            EXPECT_EQ(rates, ratesOfLife[life]);
        }
        ratesOfLife.insert(life, rates);
    }
    // The older layout carries the same passenger-car rates.
    rs.open(u"SELECT [TVS-ZankaYear], [TVS-ZankaPer] FROM TVSShutokuZanka WHERE [TVS-Shubetu] = 1", db);
    for (; !rs.eof(); rs.moveNext()) {
        // The older table has one row for each year instead of one column for each age. Its year
        // counts from 1, so year 1 reads index 0, 0.681; a year outside 1 to 6 would leave the
        // list.
        EXPECT_NEAR(rs.value(1).toDouble(), wholeYears[6][rs.value(0).toInt() - 1], 1e-6);
    }
    // Periodic-check due dates carry the vehicle's check interval as their detail.
    rs.open(
        u"SELECT COUNT(*) FROM TVehi3Info INNER JOIN TVehiInfo ON [TVehi-No] = [TVehi3-No] WHERE "
        u"[TVehi3-FLG] = "
        u"3 AND [TVehi3-FLGDitail] <> [TVehi-TenMonth]",
        db);
    EXPECT_EQ(rs.value(0).toInt(), 0);
}

// The era combos carry TDate codes as item data and the era routines convert with the
// environment class's table: both must name the same eras by the same codes.
TEST(SampleDatabase, EraRowsAgreeWithTheEnvironmentClassEraTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    gv::db::Connection db;
    db.open(path);
    gv::db::Recordset rs;
    // The loop below steps through these rows and the era list side by side, so the sort by code
    // has to match the order of the list. Deleted eras are left out, as they would shift the
    // pairing.
    rs.open(
        u"SELECT TDateCode, TDateRyaku, TDateGengo, TDateStart FROM TDate WHERE (TDateDlDate = 0) ORDER BY "
        u"TDateCode",
        db);
    for (const gv::suite::Era& era : gv::suite::SysHelper::eras()) {
        // Checked before the fields are read: with fewer rows than eras the test stops here and
        // names the era that has no row.
        ASSERT_FALSE(rs.eof()) << "no TDate row for era " << era.code;
        EXPECT_EQ(rs.value(0).toInt(), era.code);
        EXPECT_EQ(rs.value(1).toString(), era.mark.toString());
        EXPECT_EQ(rs.value(2).toString(), era.name.toString());
        EXPECT_EQ(rs.value(3).value<gv::OaDate>().date(), era.start);
        rs.moveNext();
    }
    // The loop ends with the era list, so a row still left means the table has an era more than
    // the code.
    EXPECT_TRUE(rs.eof()) << "TDate has an era the environment class does not know";
    db.close();
}

TEST(SampleLocalSettings, MakeAHeadOfficeWorkstationAndLeaveAnExistingFileAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LocalSetting.ini"));
    ASSERT_TRUE(gv::schema::createSampleLocalSettings(path));
    // Reads one key of the LocalSetting section. A missing key gives the empty default, which then
    // fails the comparison.
    const auto read = [&](const char* key) {
        return gv::profile::GetPrivateProfileString(u"LocalSetting", QString::fromLatin1(key), u"", 255, path)
            .text;
    };
    EXPECT_EQ(read("BranchCode"), QStringLiteral("1"));
    EXPECT_EQ(read("TenpoCode"), QStringLiteral("1"));

    // The branch is changed to a value the sample does not write. If the second call wrote the
    // file again, it would read 1. That call still returns true, whereas creating the sample
    // database over an existing one returns false.
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"BranchCode"),
                                                       QStringView(u"2"), path));
    ASSERT_TRUE(gv::schema::createSampleLocalSettings(path));
    EXPECT_EQ(read("BranchCode"), QStringLiteral("2"));
}

// The sample dealer page written on first run carries what the sample mapping rows read, and
// the sample settings open it in the suite's browser as a dealer estimate page.
TEST(SampleDealerWeb, TheFirstRunPageCarriesTheMappedElementsAndTheSettingsOpenIt) {
    QTemporaryDir dir;
    // Set before the settings are written and the page path is asked for, because the page is
    // expected to lie under this directory, as checked below.
    qputenv("GARAVIO_HOME", dir.path().toUtf8());
    const QString settings = dir.filePath(QStringLiteral("LocalSetting.ini"));
    ASSERT_TRUE(gv::schema::createSampleLocalSettings(settings));
    const auto read = [&](const char* key) {
        return gv::profile::GetPrivateProfileString(u"LocalSetting", QString::fromLatin1(key), u"", 255,
                                                    settings)
            .text;
    };
    EXPECT_TRUE(read("JAAINetURL").startsWith(u"https://"));
    const QUrl address(read("DealerWebURL"));
    const QString page = gv::schema::sampleDealerPagePath();
    // The comparison takes the local file path of the address, without query or fragment; the
    // check after it looks at the address as a whole.
    EXPECT_EQ(address.toLocalFile(), page);
    EXPECT_TRUE(address.toString().contains(u"SNCA8013Action.do"));
    EXPECT_TRUE(page.startsWith(dir.path()));

    // Writing the settings and asking for the path do not create the page, so it must still be
    // absent until it is written explicitly.
    EXPECT_FALSE(QFile::exists(page));
    ASSERT_TRUE(gv::schema::writeSampleDealerPage(page));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(html.contains(u"<meta charset=\"UTF-8\">"));
    EXPECT_TRUE(html.contains(u"<option value=\"36\" selected>"));
    EXPECT_TRUE(html.contains(u"value=\"スズキ\""));

    const QString database = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(database, &error)) << error.toStdString();
    gv::db::Connection db;
    db.open(database);
    gv::db::Recordset rs;
    rs.open(u"SELECT [TVS-SZNo], [TVS-SZFlg], [TVS-SZWebNM] FROM TVSSuzukiIF ORDER BY [TVS-SZNo]", db);
    // Mapping numbers are split by TVS-SZFlg: 0 puts a number among those in use, any other value
    // among the skipped.
    QList<int> used;
    QList<int> skipped;
    for (; !rs.eof(); rs.moveNext()) {
        const int number = rs.value(0).toInt();
        const QString element = rs.value(2).toString();
        (rs.value(1).toInt() == 0 ? used : skipped).append(number);
        // Mapping 34 and 101 fall back on the selected option and on 0 when the page lacks them.
        const bool onPage = html.contains(QStringLiteral("name=\"%1\"").arg(element));
        // The page must name the element of each mapping except 34 and 101, which it must not
        // contain. The skipped mapping 120 is held to this too, as the check runs before any
        // distinction by flag.
        EXPECT_EQ(onPage, number != 34 && number != 101) << number << " " << element.toStdString();
    }
    // These numbers must be among the used ones, though others may be as well. The skipped list is
    // compared exactly, so a second skipped mapping would fail.
    for (int number : {34, 36, 38, 95, 101, 104, 111, 112, 113, 114, 115}) {
        EXPECT_TRUE(used.contains(number)) << number;
    }
    EXPECT_EQ(skipped, QList<int>{120});

    gv::db::Recordset branch;
    branch.open(u"SELECT [TSelfInfo-Env1033] FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD] = 1", db);
    EXPECT_EQ(branch.value(0).toInt(), 1);
    gv::db::Recordset fuel;
    // Looks for names that occur twice under title 307; no row returned means that each name there
    // is unique.
    fuel.open(
        u"SELECT COUNT(*) FROM TGuide WHERE [TGuide-TitleNo] = 307 GROUP BY [TGuide-Name] "
        u"HAVING COUNT(*) > 1",
        db);
    EXPECT_TRUE(fuel.eof());
    db.close();
    // The variable belongs to the whole process, so it is removed again for the tests that run
    // after this one.
    qunsetenv("GARAVIO_HOME");
}

}  // namespace
