#include "platform/settings/install_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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

}  // namespace
