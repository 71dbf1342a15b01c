/*
 * Checks how SysOption answers option numbers from QVSysOption, both through the database under
 * GARAVIO_HOME and through a connection the caller hands in. Tests that depend on the home
 * directory point the variable at a fresh temporary folder and create the install root before
 * asking anything. A missing database, table or row must all give 0.
 */
#include "platform/suite/sys_option.h"

#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(SysOption, AnswersTheStoredOptionsAndZeroOtherwise) {
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    EXPECT_EQ(gv::suite::SysOption().GetOption(6), 0);  // no database: every option off

    gv::db::Connection db;
    db.open(QDir(gv::InstallRoot::dataBaseDir()).filePath(QStringLiteral("suite.db")),
            gv::db::Connection::Options{false, true});
    gv::schema::createSuiteTables(db, {QStringLiteral("QVSysOption")});
    db.execute(
        u"INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('', 6, 1), ('', 13, 1), ('OPTION', 23, "
        u"2)");

    gv::suite::SysOption options;
    EXPECT_EQ(options.GetOption(6), 1);
    EXPECT_EQ(options.GetOption(13), 1);
    EXPECT_EQ(options.GetOption(7), 0);
    EXPECT_EQ(options.GetOption(23, u"OPTION"), 2);
    // The category matches without regard to letter case, yet it is part of the key: option 23 is
    // stored only under OPTION, so the question without a category gives 0.
    EXPECT_EQ(options.GetOption(23, u"option"), 2);
    EXPECT_EQ(options.GetOption(23), 0);
}

class SysOptionOnConnection : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(SysOptionOnConnection, ReadsThroughTheCallersConnectionOnceAtTheFirstQuestion) {
    // No settings name a database here: whatever the object answers came through the
    // connection it was given.
    QTemporaryDir home;
    qputenv("GARAVIO_HOME", home.path().toLocal8Bit());
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    gv::db::testing::TestTarget target(GetParam());
    gv::schema::createSuiteTables(target.db(), {QStringLiteral("QVSysOption")});
    target.db().execute(
        u"INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('', 6, 1), ('OPTION', 23, 2)");

    gv::suite::SysOption options(target.db());
    EXPECT_EQ(options.GetOption(6), 1);
    EXPECT_EQ(options.GetOption(23, u"option"), 2);
    EXPECT_EQ(options.GetOption(7), 0);
    // Read once: a later change reaches the next object, not this one.
    target.db().execute(u"UPDATE QVSysOption SET Value = 0 WHERE OptNo = 6");
    EXPECT_EQ(options.GetOption(6), 1);
    // Same table and connection, but a new object: it sees the updated 0, so the 1 above came from
    // values the old object had kept.
    EXPECT_EQ(gv::suite::SysOption(target.db()).GetOption(6), 0);
}

TEST_P(SysOptionOnConnection, AConnectionWithoutTheTableAnswersZero) {
    gv::db::testing::TestTarget target(GetParam());
    gv::suite::SysOption options(target.db());
    // An exception would fail the test as well, so the failed read must end in a plain 0.
    EXPECT_EQ(options.GetOption(6), 0);
}

INSTANTIATE_TEST_SUITE_P(BothTargets, SysOptionOnConnection, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
