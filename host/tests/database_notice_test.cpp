#include "host/database_notice.h"

#include "host/tests/panel_driving.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "schema/testing/workstation.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// Each way the suite database can be unusable gives a Japanese message naming the path; the
// sample database gives none.
TEST(DatabaseNotice, NamesThePathAndWhatIsWrong) {
    gv::schema::testing::Workstation workstation;
    EXPECT_EQ(suiteDatabaseProblem(), QString());

    QTemporaryDir dir;
    const auto fileWith = [&](const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    };
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.db")), QStringLiteral("見つかりません")},
        {dir.path(), QStringLiteral("ファイルではありません")},
        {fileWith(QStringLiteral("empty.db"), {}), QStringLiteral("空です")},
        {fileWith(QStringLiteral("text.db"), "garbage, not a database"),
         QStringLiteral("データベースのファイルではありません")},
        {fileWith(QStringLiteral("broken.db"), QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')),
         QStringLiteral("開けません")},
    };
    for (const auto& c : cases) {
        const QString message = databaseProblem(c.path);
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("database"))) << "no English: " << message.toStdString();
    }
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("empty.db"))).size(), 0) << "looking changed nothing";
}

// A database without the suite's tables is not taken for the suite database.
TEST(DatabaseNotice, ADatabaseOfSomethingElseIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        gv::db::Connection other;
        other.open(path, {.create = true});
        other.executeNative(u"CREATE TABLE Notes (x INTEGER)");
    }
    EXPECT_TRUE(databaseProblem(path).contains(QStringLiteral("テーブルがありません")));
}

}  // namespace
}  // namespace garavio::host
