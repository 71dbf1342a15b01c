// The generated suite database: the sample's rows and, added, the customers and vehicles with
// due dates over three years, every check interval, mail flags and previous works; the same
// count and seed give the same rows.
#include "schema/generated_database.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a query and turns each record into one string with its fields joined by '|', so a whole
// result compares with a QStringList. A record holding 1 and 600 becomes "1|600", and the list
// follows the order the query gives.
QStringList rows(gv::db::Connection& db, const QString& sql) {
    gv::db::Recordset rs;
    rs.open(sql, db);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            fields << rs.value(i).toString();
        }
        out << fields.join(u'|');
    }
    return out;
}

// Builds one database of 600 vehicles with seed 7 and queries it from several sides. Numbers above
// 100000 mark the added rows, which is how the checks keep them apart from the sample's own, such
// as vehicle 51.
TEST(GeneratedDatabase, AddsTheVehiclesAndCustomersWithTheirDueDatesAndWorks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createGeneratedDatabase(path, 600, 7, &error)) << error.toStdString();
    gv::db::Connection db;
    db.open(path);
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-No] > 100000"), QStringList{"600"});
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM TUserInfo WHERE [TUser-No] > 100000"), QStringList{"600"});
    // The inner join drops a vehicle whose customer number matches no customer row, so a count
    // still at 600 shows that no added vehicle points at a missing customer.
    EXPECT_EQ(rows(db,
                   "SELECT COUNT(*) FROM TVehiInfo v JOIN TUserInfo u ON u.[TUser-No] = v.[TVehi-Tokuisaki] "
                   "WHERE v.[TVehi-No] > 100000"),
              QStringList{"600"});
    // The sample's rows stay.
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-No] = 51"), QStringList{"1"});
    // GROUP BY 1 leaves each interval once. The order 3, 6, 12 is a numeric one; sorted as text,
    // 12 would come first.
    EXPECT_EQ(
        rows(db, "SELECT [TVehi-TenMonth] FROM TVehiInfo WHERE [TVehi-No] > 100000 GROUP BY 1 ORDER BY 1"),
        (QStringList{"3", "6", "12"}));
    EXPECT_EQ(
        rows(db,
             "SELECT [TVehi-DM], [TVehi-DM] FROM TVehiInfo WHERE [TVehi-No] > 100000 GROUP BY 1 ORDER BY 1"),
        (QStringList{"0|0", "1|1"}));
    // One current inspection and one check date each, spread over the three years from a year ago.
    EXPECT_EQ(rows(db,
                   "SELECT [TVehi3-FLG], COUNT(*) FROM TVehi3Info WHERE [TVehi3-No] > 100000 AND "
                   "[TVehi3-ActiveFLG] = 0 GROUP BY 1 ORDER BY 1"),
              (QStringList{"1|600", "3|600"}));
    // SQLite works out the three comparisons itself and answers 1 for true, hence "1|1|1". The
    // upper bound adds a day to the two years and compares with <, so a time late on the last day
    // still counts. A three-year window touches at least 36 calendar months, so none of them may
    // be skipped.
    EXPECT_EQ(
        rows(db,
             "SELECT MIN([TVehi3-MankiBi]) >= datetime('now', 'localtime', 'start of day', '-1 years'), "
             "MAX([TVehi3-MankiBi]) < datetime('now', 'localtime', 'start of day', '+2 years', '+1 days'), "
             "COUNT(DISTINCT strftime('%Y-%m', [TVehi3-MankiBi])) >= 36 FROM TVehi3Info "
             "WHERE [TVehi3-No] > 100000"),
        QStringList{"1|1|1"});
    // Previous works do not come one to a vehicle: the 600 vehicles share 400 of them, and these
    // carry four different group classes.
    EXPECT_EQ(rows(db,
                   "SELECT COUNT(*), COUNT(DISTINCT [TDenBase-JGrpClass]) FROM TDenBaseInfo "
                   "WHERE [TDenBase-VehiNo] > 100000"),
              QStringList{"400|4"});
    // The path now holds the database built above, so a further call has to fail, whatever count
    // it is given.
    EXPECT_FALSE(gv::schema::createGeneratedDatabase(path, 10, 7, &error));
}

TEST(GeneratedDatabase, TheSameSeedGivesTheSameRowsAndAnotherOthers) {
    QTemporaryDir dir;
    QStringList made[3];
    // Runs 0 and 1 share seed 7 and must match row for row; run 2 differs from them in its seed
    // alone.
    const std::uint32_t seeds[] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        // Each run gets a file name of its own, because creation refuses a path that already
        // exists.
        const QString path = dir.filePath(QStringLiteral("g%1.db").arg(i));
        ASSERT_TRUE(gv::schema::createGeneratedDatabase(path, 50, seeds[i]));
        gv::db::Connection db;
        db.open(path);
        // The fixed sort makes the lists comparable without relying on the order in which rows
        // were stored. One differing field in one row is enough to tell two seeds apart.
        made[i] = rows(db,
                       "SELECT [TVehi-No], [TVehi-TenMonth], [TVehi-DM], [TVehi-SouJuryo1], [TVehi-PlateNo] "
                       "FROM TVehiInfo WHERE [TVehi-No] > 100000 ORDER BY 1");
    }
    EXPECT_EQ(made[0], made[1]);
    EXPECT_NE(made[0], made[2]);
}

}  // namespace

// An option is never taken for the database's path: --help prints the usage, an option the
// generator does not know prints it as a mistake, and neither writes a file.
TEST(GeneratedDatabase, TheGeneratorsOptionsPrintTheUsageAndWriteNothing) {
    struct Case {
        // What is passed to the generator, the exit code expected back, and whether the usage is
        // looked for on standard error instead of standard output.
        QStringList arguments;
        int status;
        bool usageOnError;
    };
    // Help wins even after another option and exits with 0. The mistakes exit with 2, although
    // both also name a database file that could have been written.
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, false},
        {{QStringLiteral("-h")}, 0, false},
        {{QStringLiteral("--vehicles=10"), QStringLiteral("suite.db")}, 2, true},
        {{QStringLiteral("--history"), QStringLiteral("--help")}, 0, false},
        {{QStringLiteral("suite.db"), QStringLiteral("--seed")}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // A new empty directory serves as the working directory of each case, so a file written
        // under a relative name such as suite.db would appear in the listing at the end.
        QTemporaryDir dir;
        QProcess generator;
        generator.setWorkingDirectory(dir.path());
        generator.start(QStringLiteral(GARAVIO_GENERATE), c.arguments);
        // The exit code and both outputs are complete once the process has ended. A generator that
        // cannot start or runs past 60 seconds ends the whole test here, not just this case.
        ASSERT_TRUE(generator.waitForFinished(60000));
        EXPECT_EQ(generator.exitCode(), c.status);
        const QByteArray out = generator.readAllStandardOutput();
        const QByteArray error = generator.readAllStandardError();
        EXPECT_TRUE((c.usageOnError ? error : out).startsWith("usage: garavio-generate"))
            << out.data() << error.data();
        // Hidden entries are listed too, so a leftover with a dotted name would also fail the
        // case.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}
