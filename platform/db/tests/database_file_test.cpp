#include "platform/db/database_file.h"

#include "platform/db/connection.h"
#include "platform/db/testing/record_locks.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace gv::db {
namespace {

QString fileWith(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// What lies at a database's path is told apart without opening it as a database (which would
// make an empty file an empty database).
TEST(DatabaseFile, TellsWhatLiesAtThePath) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("real.db"));
    {
        Connection made;
        made.open(database, {.create = true});
        made.executeNative(u"CREATE TABLE Notes (x INTEGER)");
    }
    const struct {
        QString path;
        DatabaseFile is;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.db")), DatabaseFile::Missing},
        {dir.path(), DatabaseFile::NotAFile},
        {fileWith(dir, QStringLiteral("empty.db"), {}), DatabaseFile::Empty},
        {fileWith(dir, QStringLiteral("text.db"), "garbage, not a database"), DatabaseFile::NotSqlite},
        {fileWith(dir, QStringLiteral("short.db"), "SQLite"), DatabaseFile::NotSqlite},
        {fileWith(dir, QStringLiteral("header.db"),
                  QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')),
         DatabaseFile::Sqlite},
        {database, DatabaseFile::Sqlite},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inspectDatabaseFile(c.path), c.is) << c.path.toStdString();
    }
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("empty.db"))).size(), 0) << "looking changed nothing";
    if (::geteuid() != 0) {  // the superuser reads every file
        const QString locked =
            fileWith(dir, QStringLiteral("locked.db"), QByteArray("SQLite format 3\0", 16));
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(inspectDatabaseFile(locked), DatabaseFile::Unreadable);
    }
}

// Looking at a database the process holds open leaves the connection's lock in place: closing a
// descriptor of our own would drop it, and another program closing the database after that would
// remove the write-ahead log the connection still writes to.
TEST(DatabaseFile, LookingAtAHeldDatabaseKeepsItsLocks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.db"));
    Connection held;
    held.open(path, {.create = true});
    held.executeNative(u"CREATE TABLE Notes (x INTEGER); INSERT INTO Notes VALUES (1)");
    const int locks = testing::recordLocksOn(path, ::getpid());
    ASSERT_GT(locks, 0);
    for (int look = 0; look < 3; ++look) {
        EXPECT_EQ(inspectDatabaseFile(path), DatabaseFile::Sqlite);
    }
    EXPECT_EQ(testing::recordLocksOn(path, ::getpid()), locks);
}

}  // namespace
}  // namespace gv::db
