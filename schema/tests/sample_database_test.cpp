#include "schema/sample_database.h"

#include "platform/db/recordset.h"
#include "platform/suite/sys_helper.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(SampleDatabase, IsBuiltWholeAtItsPathOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    QString error;
    ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".building")));

    gv::db::Connection db;
    db.open(path);
    gv::db::Recordset rs;
    rs.open(u"SELECT TDateCode FROM TDate", db);
    EXPECT_FALSE(rs.eof());
    db.close();

    // A second run leaves the existing database alone.
    EXPECT_FALSE(gv::schema::createSampleDatabase(path, &error));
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
    rs.open(
        u"SELECT TDateCode, TDateRyaku, TDateGengo, TDateStart FROM TDate WHERE (TDateDlDate = 0) ORDER BY "
        u"TDateCode",
        db);
    for (const gv::suite::Era& era : gv::suite::SysHelper::eras()) {
        ASSERT_FALSE(rs.eof()) << "no TDate row for era " << era.code;
        EXPECT_EQ(rs.value(0).toInt(), era.code);
        EXPECT_EQ(rs.value(1).toString(), era.mark.toString());
        EXPECT_EQ(rs.value(2).toString(), era.name.toString());
        EXPECT_EQ(rs.value(3).value<gv::OaDate>().date(), era.start);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof()) << "TDate has an era the environment class does not know";
    db.close();
}

}  // namespace
