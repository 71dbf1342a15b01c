#include "platform/settings/install_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(InstallRoot, CreatesProgramsDataBaseAndOutputUnderGaravioHome) {
    QTemporaryDir scratch;
    const QString root = scratch.path() + QStringLiteral("/nested/garavio");
    qputenv("GARAVIO_HOME", root.toLocal8Bit());

    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    EXPECT_EQ(gv::InstallRoot::home(), root);
    EXPECT_TRUE(QDir(root + QStringLiteral("/Programs")).exists());
    EXPECT_TRUE(QDir(root + QStringLiteral("/DataBase")).exists());
    EXPECT_TRUE(QDir(root + QStringLiteral("/Output")).exists());
    EXPECT_TRUE(QDir(root + QStringLiteral("/Temp")).exists());
    EXPECT_EQ(gv::InstallRoot::tempDir(), root + QStringLiteral("/Temp"));
    // A second call on an existing root succeeds and changes nothing.
    EXPECT_TRUE(gv::InstallRoot::ensureCreated());
}

TEST(InstallRoot, DefaultsToTheUsersDataFolder) {
    qunsetenv("GARAVIO_HOME");
    EXPECT_EQ(gv::InstallRoot::home(), QDir::homePath() + QStringLiteral("/.local/share/garavio"));
}

// Makes the path another account's (nobody's) with the rights; false when this account may not.
bool giveAway(const QString& path, mode_t rights) {
    const passwd* other = ::getpwnam("nobody");
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() != 0 || other == nullptr) {
        return false;
    }
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        return false;
    }
    if (S_ISLNK(status.st_mode)) {
        return ::lchown(name.constData(), other->pw_uid, other->pw_gid) == 0;
    }
    return ::chown(name.constData(), other->pw_uid, other->pw_gid) == 0 &&
           ::chmod(name.constData(), rights) == 0;
}

// A root another account made, or with a folder, a settings or database file or a link of
// another account's in it, lets that account swap in files of its own (a suite.db the clerk's
// next start opens): the start is refused, saying which entry and why, and stays refused.
TEST(InstallRoot, ARootWithAnythingOfAnotherAccountIsRefusedSayingWhich) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the administrator can make files of another account";
    }
    struct Case {
        const char* entry;  // inside the root; empty for the root itself
        mode_t rights;
    };
    for (const Case& c :
         {Case{"", 01777}, Case{"DataBase", 0777}, Case{"Programs/LocalSetting.ini", 0666},
          Case{"DataBase/suite.db", 0666}, Case{"DataBase/layout.db", 0600}, Case{"Programs/Error.log", 0}}) {
        QTemporaryDir scratch;
        const QString root = scratch.path() + QStringLiteral("/garavio");
        qputenv("GARAVIO_HOME", root.toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Programs")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/DataBase")));
        const QString entry = QString::fromLatin1(c.entry);
        const QString path = entry.isEmpty() ? root : root + u'/' + entry;
        if (entry == u"Programs/Error.log") {
            ASSERT_TRUE(
                QFile::link(root + QStringLiteral("/DataBase/suite.db"), path));  // a link, not a file
        } else if (entry.endsWith(u".ini") || entry.endsWith(u".db")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(giveAway(path, c.rights)) << c.entry;

        QString refusal;
        EXPECT_FALSE(gv::InstallRoot::ensureCreated(&refusal)) << c.entry;
        EXPECT_TRUE(refusal.contains(path)) << c.entry << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("nobody"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("GARAVIO_HOME"))) << refusal.toStdString();
        EXPECT_FALSE(gv::InstallRoot::ensureCreated()) << c.entry;  // and again later in the process
    }
}

// A root of the account's own that an earlier build or a person left open to others is narrowed
// and used.
TEST(InstallRoot, ARootOfTheAccountsOwnLeftOpenIsNarrowedAndUsed) {
    QTemporaryDir scratch;
    const QString root = scratch.path() + QStringLiteral("/garavio");
    qputenv("GARAVIO_HOME", root.toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/DataBase")));
    QFile file(root + QStringLiteral("/DataBase/suite.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 01777), 0);
    QString refusal;
    EXPECT_TRUE(gv::InstallRoot::ensureCreated(&refusal)) << refusal.toStdString();
    EXPECT_TRUE(refusal.isEmpty());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file.fileName()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
