/*
 * Checks how the local settings decide which database DbAccess opens, against a real test server.
 * Each test writes a setting through the fixture and then opens connections, looking at both the
 * returned code and the state of the connection.
 */
#include "platform/suite/db_access.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using gv::db::Connection;
using gv::suite::DbAccess;

// Gives each test an installation of its own in a temporary folder, so settings written by one
// test do not reach another.
class DbAccessServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable has to be set before the installation is created, so that its folders arise
        // under the temporary home.
        qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    }

    void set(QStringView key, const QString& value) {
        ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", key, QStringView(value),
                                                           access.SettingsFilePath()));
    }

    QTemporaryDir home;
    gv::db::testing::TestServerDatabase schema;
    DbAccess access;
};

TEST_F(DbAccessServerTest, TheServerSettingChoosesTheServer) {
    Connection db;
    set(u"DataBaseServer", schema.connectionText());
    ASSERT_EQ(access.OpenConnection(db), 0);
    EXPECT_TRUE(db.isServer());
    // Created in lower case and then addressed as [TSelfInfo], so the statements also show that
    // bracketed, mixed-case names find the table.
    db.executeNative(u"CREATE TABLE tselfinfo (name varchar(20))");
    db.execute(u"INSERT INTO [TSelfInfo] VALUES (?)", {QStringLiteral("本店")});

    // The alternative database is the suite database unless set apart; the layouts are not.
    Connection alt;
    // The row written through the first connection is read back here, which proves that both lead
    // to the same database.
    ASSERT_EQ(access.OpenAltConnection(alt), 0);
    gv::db::Recordset rs;
    rs.open(u"SELECT [Name] FROM [TSelfInfo]", alt);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("本店"));
    Connection layout;
    // The suite's server setting is in force at this point, yet the layouts do not follow it.
    EXPECT_NE(access.OpenLayoutConnection(layout), 0);  // no layout file in this installation
    set(u"LayoutDataBaseServer", schema.connectionText());
    EXPECT_EQ(access.OpenLayoutConnection(layout), 0);
    EXPECT_TRUE(layout.isServer());

    // Emptied, the setting gives the file back (none here).
    set(u"DataBaseServer", QString());
    EXPECT_EQ(access.DataBaseServer(), QString());
    Connection file;
    EXPECT_NE(access.OpenConnection(file), 0);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(DbAccessServerTest, APasswordInTheSettingIsRefusedAndNothingOpens) {
    set(u"DataBaseServer", schema.connectionText() + QStringLiteral(" password=secret"));
    Connection db;
    EXPECT_NE(access.OpenConnection(db), 0);
    EXPECT_FALSE(db.isOpen());
    try {
        // OpenConnection reports the refusal as a code, while asking for the setting itself
        // throws, with the setting's name in the message.
        access.DataBaseServer();
        ADD_FAILURE() << "the password was taken";
    } catch (const gv::db::DbError& error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("DataBaseServer")));
    }
}

TEST_F(DbAccessServerTest, AnUnreachableServerDoesNotOpen) {
    set(u"DataBaseServer", QStringLiteral("host=/nonexistent-folder dbname=suite"));
    Connection db;
    // An unreachable server must end in a non-zero code, not in an exception.
    EXPECT_NE(access.OpenConnection(db), 0);
    EXPECT_FALSE(db.isOpen());
}

}  // namespace
