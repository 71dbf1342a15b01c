// The suite's database files stay locked by the connections that hold them while the launcher
// and its entries look at them: a descriptor of our own closed on such a file drops every record
// lock of the process on it, and a program that closes the database after it (sqlite3, a
// backup, another workstation's program) then removes the write-ahead log the suite still
// writes to. A change saved afterwards is lost when the suite ends without a clean close.
#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "platform/db/testing/record_locks.h"

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/db_access.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

using gv::db::testing::recordLocksOn;

// Reads the program's lines until one is `wanted`; false when it ended or a minute passed.
bool waitForLine(QProcess& program, const QByteArray& wanted) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        while (program.canReadLine()) {
            if (program.readLine().trimmed() == wanted) {
                return true;
            }
        }
        if (program.state() != QProcess::Running) {
            return false;
        }
        program.waitForReadyRead(1000);
    }
    return false;
}

// The suite runs with 車両一覧, 伝票一覧 and 見積注文一覧 open; from a shell, sqlite3 opens the
// database, counts the vehicles and closes it; then a change is saved in the suite, and the suite
// is killed (a power cut, a forced log-off). The change is in the database read afresh.
TEST(DatabaseLocks, AChangeSavedAfterAnotherProgramLookedOutlivesTheSuite) {
    gv::schema::testing::Workstation workstation;
    const QString path = workstation.databasePath();
    workstation.db().close();  // the suite below is the one program that holds the database

    QProcess suite;
    suite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    suite.start(QStringLiteral(GARAVIO_DATABASE_HOLDER),
                {QStringLiteral("車両一覧"), QStringLiteral("伝票一覧"), QStringLiteral("見積注文一覧")});
    ASSERT_TRUE(suite.waitForStarted());
    ASSERT_TRUE(waitForLine(suite, "opened"));
    EXPECT_GT(recordLocksOn(path, suite.processId()), 0) << "the suite's connection lost its lock";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM TVehiInfo", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")))
        << "the program that closed last removed the log the suite writes to";

    suite.write("save\n");
    ASSERT_TRUE(waitForLine(suite, "saved"));
    suite.kill();
    suite.waitForFinished();

    gv::db::Connection afresh;
    afresh.open(path);
    EXPECT_EQ(gv::db::testing::rowsOf(
                  afresh, QStringLiteral("SELECT [TVehi-ETC] FROM TVehiInfo WHERE [TVehi-No] = 1")),
              (QList<QStringList>{{QStringLiteral("saved")}}));
}

// Every entry of the launcher, opened while connections hold the suite database and the print
// layouts, leaves their locks in place: a new entry is held to it the day it is added.
TEST(DatabaseLocks, NoEntryDropsTheLocksOfTheOpenConnections) {
    gv::schema::testing::Workstation workstation;  // its connection holds the suite database
    gv::ui::test::TestEnv env;
    env.answerBoxesByDefault(true);
    gv::db::Connection layouts;
    layouts.open(gv::suite::DbAccess().LayoutDataBasePath(), {.create = true});
    layouts.executeNative(u"CREATE TABLE IF NOT EXISTS Held (x INTEGER)");
    const QStringList held{workstation.databasePath(), gv::suite::DbAccess().LayoutDataBasePath()};
    const qint64 self = ::getpid();
    for (const QString& file : held) {
        ASSERT_GT(recordLocksOn(file, self), 0) << file.toStdString();
    }

    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow launcher(entries);
    launcher.show();
    for (const QString& file : held) {
        EXPECT_GT(recordLocksOn(file, self), 0) << "the launcher, on " << file.toStdString();
    }
    for (const LauncherEntry& entry : entries) {
        entry.open(launcher);
        QApplication::processEvents();
        for (const QString& file : held) {
            EXPECT_GT(recordLocksOn(file, self), 0)
                << entry.caption.toStdString() << ", on " << file.toStdString();
        }
        qDeleteAll(launcher.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
        for (gv::ui::Form* form : gv::ui::Form::all()) {
            if (form != &launcher && form->isLoaded()) {
                form->unload();
            }
        }
    }
    launcher.unload();
}

}  // namespace
}  // namespace garavio::host
