#include "schema/sample_database.h"

#include "platform/db/recordset.h"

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
    rs.open(u"SELECT TDateGengo, TDateStart FROM TDate WHERE TDateCode = 5", db);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("令和"));
    EXPECT_EQ(rs.value(1).value<gv::OaDate>().date(), QDate(2019, 5, 1));
    db.close();

    // A second run leaves the existing database alone.
    EXPECT_FALSE(gv::schema::createSampleDatabase(path, &error));
}

}  // namespace
