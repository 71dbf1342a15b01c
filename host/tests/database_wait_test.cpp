// The window the start shows while another program holds the suite database.
#include "host/database_wait.h"

#include "platform/db/connection.h"
#include "platform/db/testing/other_program.h"
#include "schema/suite_database.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// The person stops waiting from the window: the start gives up at once, the window closes, and
// nothing was changed in the database.
TEST(DatabaseWait, StoppingTheWaitEndsTheStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suite.db"));
    gv::db::testing::makeDatabaseOfAnotherProgram(path);
    gv::db::testing::OtherProgram other(path);
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO Notes VALUES (1);")));

    DatabaseWaitWindow waiting(path);
    bool shownWhenStopped = false;
    QTimer::singleShot(1500, &waiting, [&] {
        shownWhenStopped = waiting.isVisible();
        waiting.stopButton()->click();
    });
    int waits = 0;
    QString message;
    const bool ready = gv::schema::prepareSuiteDatabase(path, QStringLiteral("WS"), &message, [&] {
        ++waits;
        return waiting.waitAMoment();
    });
    EXPECT_FALSE(ready);
    EXPECT_TRUE(shownWhenStopped);
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(waiting.stopped());
    EXPECT_FALSE(waiting.isVisible());
    EXPECT_FALSE(waiting.waitAMoment()) << "a stopped wait stays stopped";
    EXPECT_TRUE(waiting.text().contains(QStringLiteral("別のプログラムが使用中です")));
    other.end();
    gv::db::Connection db;
    db.open(path, {.readOnly = true});
    EXPECT_FALSE(db.hasTable(u"TDenBaseInfo")) << "nothing was made while the start waited";
}

}  // namespace
}  // namespace garavio::host
