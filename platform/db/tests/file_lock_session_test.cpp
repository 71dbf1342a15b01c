#include "platform/db/file_lock_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace gv::db {
namespace {

void makeFile(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void pointLink(const QString& link, const QString& target) {
    QFile::remove(link);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

bool sessionIn(const QString& folder, const QString& token) {
    return QFileInfo::exists(
        QDir(folder).filePath(QStringLiteral("LockSessions/") + token + QStringLiteral(".lock")));
}

// A database reached through a link keeps its session beside the real file, and one whose link
// is pointed at another database's file or folder holds its session there from the next check
// on: a session left behind in the old folder would let the other programs on the new database
// take this program's edit locks over.
TEST(FileLockSession, FollowsALinkPointedElsewhere) {
    const struct {
        const char* what;
        QString link;      // relative to the temporary folder
        QString database;  // the path the program opens, through the link
        QString first;     // the link's targets, relative to the temporary folder
        QString second;
    } cases[] = {
        {"a link to the folder", QStringLiteral("current"), QStringLiteral("current/suite.db"),
         QStringLiteral("a"), QStringLiteral("b")},
        {"a link to the file", QStringLiteral("suite.db"), QStringLiteral("suite.db"),
         QStringLiteral("a/suite.db"), QStringLiteral("b/suite.db")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        makeFile(dir.filePath(QStringLiteral("a/suite.db")));
        makeFile(dir.filePath(QStringLiteral("b/suite.db")));
        const QString database = dir.filePath(c.database);

        pointLink(dir.filePath(c.link), dir.filePath(c.first));
        const QString token = file_lock_session::token(database);
        ASSERT_FALSE(token.isEmpty());
        EXPECT_TRUE(sessionIn(dir.filePath(QStringLiteral("a")), token));
        EXPECT_EQ(file_lock_session::token(database), token);

        pointLink(dir.filePath(c.link), dir.filePath(c.second));
        EXPECT_EQ(file_lock_session::token(database), token);
        EXPECT_TRUE(sessionIn(dir.filePath(QStringLiteral("b")), token));
        EXPECT_FALSE(file_lock_session::hasEnded(database, token));
    }
}

// A database's folder renamed while the program runs (the link pointed at its new name): the
// session is looked for beside the file, never made again under the folder's former name, where
// no other program would look for it.
TEST(FileLockSession, NeverRemakesTheFolderOfAFormerName) {
    QTemporaryDir dir;
    makeFile(dir.filePath(QStringLiteral("shop/suite.db")));
    pointLink(dir.filePath(QStringLiteral("current")), dir.filePath(QStringLiteral("shop")));
    const QString database = dir.filePath(QStringLiteral("current/suite.db"));
    const QString token = file_lock_session::token(database);
    ASSERT_FALSE(token.isEmpty());

    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("shop"), QStringLiteral("shop-2026")));
    pointLink(dir.filePath(QStringLiteral("current")), dir.filePath(QStringLiteral("shop-2026")));
    file_lock_session::token(database);
    EXPECT_TRUE(sessionIn(dir.filePath(QStringLiteral("shop-2026")), token));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("shop"))));
    EXPECT_FALSE(file_lock_session::hasEnded(database, token));
}

// The session file is made at its own name: a link left there, whoever left it, is taken away and
// never followed to make or lock a file elsewhere.
TEST(FileLockSession, MakesItsFileWithoutFollowingALinkAtItsName) {
    QTemporaryDir dir;
    makeFile(dir.filePath(QStringLiteral("a/suite.db")));
    makeFile(dir.filePath(QStringLiteral("b/suite.db")));
    const QString token = file_lock_session::token(dir.filePath(QStringLiteral("a/suite.db")));
    ASSERT_FALSE(token.isEmpty());

    const QString name = dir.filePath(QStringLiteral("b/LockSessions/") + token + QStringLiteral(".lock"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
    pointLink(name, elsewhere);

    const QString database = dir.filePath(QStringLiteral("b/suite.db"));
    EXPECT_EQ(file_lock_session::token(database), token);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    const QFileInfo made(name);
    EXPECT_TRUE(made.exists());
    EXPECT_FALSE(made.isSymLink());
    EXPECT_FALSE(file_lock_session::hasEnded(database, token));
}

// A link put at the session folder's name (a database in a folder others could write) is never
// followed: what it leads to is neither listed nor removed, even the session files there that no
// program holds, and no session is held on it, so no lock is taken under it.
TEST(FileLockSession, NeverFollowsALinkAtTheSessionFolder) {
    QTemporaryDir dir;
    makeFile(dir.filePath(QStringLiteral("shop/suite.db")));
    const QString precious = dir.filePath(QStringLiteral("precious"));
    makeFile(precious + QStringLiteral("/ended.lock"));
    makeFile(precious + QStringLiteral("/notes.lock"));
    pointLink(dir.filePath(QStringLiteral("shop/LockSessions")), precious);
    const QString database = dir.filePath(QStringLiteral("shop/suite.db"));

    EXPECT_TRUE(file_lock_session::token(database).isEmpty());
    EXPECT_FALSE(file_lock_session::hasEnded(database, QStringLiteral("ended")));
    EXPECT_TRUE(file_lock_session::othersHold(database));  // cannot be told
    EXPECT_EQ(QDir(precious).entryList(QDir::Files).join(u' ').toStdString(), "ended.lock notes.lock");
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("shop/LockSessions"))).isSymLink());
}

// The session folder and files are the account's alone; a session file's name that is a link
// goes as the link, and the file it leads to outside the folder stays.
TEST(FileLockSession, SessionsArePrivateAndALinkAtASessionsNameLeadsNowhere) {
    QTemporaryDir dir;
    makeFile(dir.filePath(QStringLiteral("shop/suite.db")));
    const QString outside = dir.filePath(QStringLiteral("outside.lock"));
    makeFile(outside);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("shop/LockSessions"))));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("shop/LockSessions"))).constData(), 0777),
              0);
    pointLink(dir.filePath(QStringLiteral("shop/LockSessions/gone.lock")), outside);
    const QString database = dir.filePath(QStringLiteral("shop/suite.db"));

    const QString token = file_lock_session::token(database);
    ASSERT_FALSE(token.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("shop/LockSessions/gone.lock"))).isSymLink());
    struct stat status {};
    ASSERT_EQ(
        ::stat(QFile::encodeName(dir.filePath(QStringLiteral("shop/LockSessions"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    const QString session =
        dir.filePath(QStringLiteral("shop/LockSessions/") + token + QStringLiteral(".lock"));
    ASSERT_EQ(::lstat(QFile::encodeName(session).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace gv::db
