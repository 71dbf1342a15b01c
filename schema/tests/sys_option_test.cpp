#include "platform/suite/sys_option.h"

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
    EXPECT_EQ(options.GetOption(23, u"option"), 2);
    EXPECT_EQ(options.GetOption(23), 0);
}

}  // namespace
