#include "host/database_notice.h"

#include "host/tests/panel_driving.h"
#include "platform/db/connection.h"
#include "platform/db/testing/other_program.h"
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
    // A database whose first page is damaged past its header: SQLite takes it for a database and
    // fails to read its tables.
    const auto damaged = [&] {
        const QString path = dir.filePath(QStringLiteral("broken.db"));
        gv::db::testing::makeDatabaseOfAnotherProgram(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(100);
        file.write(QByteArray(400, 'x'));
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
        {damaged(), QStringLiteral("開けません")},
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
    gv::db::testing::makeDatabaseOfAnotherProgram(path);
    EXPECT_TRUE(databaseProblem(path).contains(QStringLiteral("テーブルがありません")));
}

// A missing file gets advice that fits it: the default database is made at the next start;
// another one named by the settings is to be put right, never made anew from the sample.
TEST(DatabaseNotice, AMissingFileGetsAdviceThatFitsIt) {
    gv::schema::testing::Workstation workstation;
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("branch2.db"));
    const QString other = databaseProblem(elsewhere);
    EXPECT_TRUE(other.contains(QStringLiteral("DataBasePath"))) << other.toStdString();
    EXPECT_TRUE(other.contains(gv::suite::DbAccess().SettingsFilePath())) << other.toStdString();
    EXPECT_FALSE(other.contains(QStringLiteral("消してから")))
        << "nothing to delete: " << other.toStdString();

    ASSERT_EQ(QFileInfo(workstation.databasePath()), QFileInfo(defaultSuiteDatabasePath()));
    gv::schema::testing::Workstation::removeDatabase(workstation.databasePath());
    const QString standard = databaseProblem(defaultSuiteDatabasePath());
    EXPECT_TRUE(standard.contains(QStringLiteral("起動し直すと"))) << standard.toStdString();
    EXPECT_FALSE(standard.contains(QStringLiteral("消してから"))) << standard.toStdString();
}

}  // namespace
}  // namespace garavio::host
