#include "platform/db/database_file.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/testing/other_program.h"
#include "platform/db/testing/record_locks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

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
    testing::makeDatabaseOfAnotherProgram(database);
    const struct {
        QString path;
        DatabaseFile is;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.db")), DatabaseFile::Missing},
        {dir.path(), DatabaseFile::NotAFile},
        {fileWith(dir, QStringLiteral("empty.db"), {}), DatabaseFile::Empty},
        {fileWith(dir, QStringLiteral("text.db"), "garbage, not a database"), DatabaseFile::NotSqlite},
        {fileWith(dir, QStringLiteral("short.db"), "SQLite"), DatabaseFile::NotSqlite},
        // The right first bytes before a page size no database has: SQLite reads no page of it.
        {fileWith(dir, QStringLiteral("header.db"),
                  QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')),
         DatabaseFile::NotSqlite},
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

// A database another program holds in SQLite's exclusive locking mode cannot be read past the
// wait, yet it is a database: taken for an unreadable file, the clerk would be told to delete a
// live one.
TEST(DatabaseFile, ADatabaseAnotherProgramHoldsExclusivelyIsADatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("held.db"));
    testing::makeDatabaseOfAnotherProgram(path);
    testing::OtherProgram other(path);
    ASSERT_TRUE(other.run(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; SELECT COUNT(*) FROM Notes;")));
    {
        Connection reader;
        reader.open(path, {.readOnly = true, .busyTimeoutMs = 100});
        EXPECT_THROW(reader.execute(u"SELECT COUNT(*) FROM Notes"), DbError) << "the shell holds the file";
    }
    EXPECT_EQ(inspectDatabaseFile(path, 200), DatabaseFile::Sqlite);
    other.end();
    EXPECT_EQ(inspectDatabaseFile(path, 200), DatabaseFile::Sqlite);
}

// A database in a folder of another account's or open to others' writes, with a file of another
// account's beside it, or reached through another account's link, could be read or swapped under
// the clerk (SQLite makes its log and shared memory with the database's rights): it is refused
// naming the database, the entry and why, and nothing is made or changed beside it.
TEST(DatabaseFile, ADatabaseOthersCouldReadOrSwapIsRefusedNamingTheEntry) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || other == nullptr) {
        GTEST_SKIP() << "only the administrator can make files of another account";
    }
    struct Case {
        const char* entry;  // in the temporary folder; "shop/suite.db" is the database
        const char* kind;   // "folder", "file" or "link" (to the shop's database)
        bool another;       // another account's
        mode_t rights;
        const char* said;
    };
    const Case cases[] = {
        {"shop", "folder", true, 0700, "nobody"},
        {"shop", "folder", false, 01777, "1777"},
        {"shop", "folder", false, 0770, "0770"},
        {"shop/suite.db", "file", true, 0600, "nobody"},
        {"shop/suite.db-wal", "file", true, 0666, "nobody"},
        {"shop/suite.db-shm", "file", true, 0600, "nobody"},
        {"shop/suite.db-journal", "file", true, 0600, "nobody"},
        {"shop/LockSessions", "link", false, 0, "LockSessions"},
        {"shop/LockSessions", "folder", true, 0700, "nobody"},
        {"shop/LockSessions/other.lock", "link", true, 0, "nobody"},
        {"current", "link", true, 0, "nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("shop"))));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("shop"))).constData(), 0700), 0);
        fileWith(dir, QStringLiteral("shop/suite.db"), "SQLite format 3");
        const QString entry = dir.filePath(QString::fromLatin1(c.entry));
        const QByteArray name = QFile::encodeName(entry);
        if (std::strcmp(c.kind, "link") == 0) {
            ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("shop/suite.db")), entry) ||
                        (QDir().mkpath(QFileInfo(entry).absolutePath()) &&
                         QFile::link(dir.filePath(QStringLiteral("shop/suite.db")), entry)));
        } else if (std::strcmp(c.kind, "folder") == 0) {
            ASSERT_TRUE(QDir().mkpath(entry));
        } else if (!QFileInfo::exists(entry)) {
            fileWith(dir, QString::fromLatin1(c.entry), "");
        }
        if (c.another) {
            ASSERT_EQ(::lchown(name.constData(), other->pw_uid, other->pw_gid), 0);
        }
        if (std::strcmp(c.kind, "link") != 0) {
            ASSERT_EQ(::chmod(name.constData(), c.rights), 0);
        }
        const QString database = dir.filePath(
            QString::fromLatin1(std::strcmp(c.entry, "current") == 0 ? "current" : "shop/suite.db"));
        const QStringList before =
            QDir(dir.filePath(QStringLiteral("shop"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const QString refusal = privacyRefusal(database);
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("データベース %1 を使えません。").arg(database)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(entry)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.said))) << refusal.toStdString();
        EXPECT_EQ(
            QDir(dir.filePath(QStringLiteral("shop"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            before);
    }
}

// The account's own database in its own folder is used; its files left open to others are
// narrowed, as the installation root's are, and a folder others may only read stays as it is.
TEST(DatabaseFile, TheAccountsOwnDatabaseIsUsedAndItsFilesNarrowed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString database = fileWith(dir, QStringLiteral("shop/suite.db"), "SQLite format 3");
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0666), 0);
    EXPECT_EQ(privacyRefusal(database).toStdString(), "");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(database).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    EXPECT_EQ(privacyRefusal(QStringLiteral(":memory:")).toStdString(), "");
}

}  // namespace
}  // namespace gv::db
