// The reminder list reads its later statements (the whole rows after the first statement's, the
// previous works) on a second connection on another thread, which loads the rows it reads into a
// table of its own, on a server under the snapshot of the screen's connection. Its rows are those
// the screen's connection reads alone, and a later read that fails leaves no half list behind.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

#include "foundation/cmankicalc.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/tests/reminder_fixture.h"
#include "schema/generated_database.h"

namespace garavio::reminders {
namespace {

using gv::db::sql::Target;
using testing::ReminderFixture;
using namespace Qt::StringLiterals;

// Every cell's text and value, and every column's key and type, a row a line.
QStringList gridLines(const gv::ui::Grid& list) {
    QStringList lines;
    QStringList columns;
    for (int col = 0; col < list.Cols(); ++col) {
        columns.append(list.ColKey(col) + u'=' + QString::number(int(list.ColDataType(col))));
    }
    lines.append(columns.join(u'|'));
    for (int row = 1; row < list.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < list.Cols(); ++col) {
            cells.append(list.text(row, col) + u'~' + list.data(row, col).toString());
        }
        lines.append(cells.join(u'|'));
    }
    return lines;
}

class ReminderLaterReads : public ::testing::TestWithParam<Target> {};

// On a file more vehicles due than one statement reads whole (three statements of rows, a score of
// works), on a server the sample; the last listed with an amount beyond the money type: the rows,
// their columns' types and the vehicle named for it are those the screen's connection reads alone,
// one statement after the other inside a transaction of its own.
TEST_P(ReminderLaterReads, TheListsRowsAreThoseTheScreensConnectionReadsAlone) {
    ReminderFixture f(GetParam());
    const bool onServer = GetParam() == Target::Server;
    if (!onServer) {
        gv::schema::generateSuiteRows(f.ws.db(), 11000, gv::schema::kGeneratedSeed);
    }
    f.makeView();
    FQV2XDP11& s = *f.open();
    testing::DueDateServices listServices;
    const ReminderListBuild::Services services = listServices.services();
    const QDate from(2020, 1, 1);
    const QDate to(2030, 12, 31);
    // Written past the suite's own check on amounts, as another program writes.
    const auto setAmount = [&](const QString& vehicle, const QString& amount) {
        if (onServer) {
            f.ws.db().executeNative(QStringLiteral("UPDATE %1 SET %2=%3 WHERE %4=%5")
                                        .arg(gv::db::sql::serverName(u"TVehiInfo"_s),
                                             gv::db::sql::serverName(u"TVehi-Jibaiseki"_s), amount,
                                             gv::db::sql::serverName(u"TVehi-No"_s), vehicle));
        } else {
            f.ws.execute(
                u"UPDATE TVehiInfo SET [TVehi-Jibaiseki]=%1 WHERE [TVehi-No]=%2"_s.arg(amount, vehicle));
        }
    };
    for (const bool checks : {false, true}) {
        SCOPED_TRACE(checks ? "periodic checks" : "inspections");
        QString conditions = s.MailCondition();
        s.AddMonthFilter(conditions, checks, from, to);
        const auto read = [&] {
            gv::ui::Grid list;
            QString statement;
            std::vector<gv::suite::UnreadableField> unreadable;
            s.ReadDueRows(list, checks, conditions, from, to, false, services, &unreadable, statement);
            QStringList lines = gridLines(list);
            for (const gv::suite::UnreadableField& field : unreadable) {
                lines.append(field.field + u'@' + list.text(field.row, list.ColIndex(u"TVehi-No"_s)));
            }
            return lines;
        };
        const QStringList first = read();
        ASSERT_GT(first.size(), onServer ? 3 : 8193);
        // The last row listed is some later statement's.
        gv::ui::Grid probe;
        {
            QString statement;
            s.ReadDueRows(probe, checks, conditions, from, to, false, services, nullptr, statement);
        }
        const QString broken = probe.text(probe.Rows() - 1, probe.ColIndex(u"TVehi-No"_s));
        setAmount(broken, QStringLiteral("999999999999999"));
        const QStringList shared = read();
        s.connection().executeNative(u"BEGIN");
        const QStringList alone = read();
        s.connection().executeNative(u"ROLLBACK");
        setAmount(broken, QStringLiteral("0"));
        // The inspection list alone shows the amount.
        if (!checks) {
            EXPECT_EQ(shared.size(), first.size() + 1);
            EXPECT_EQ(shared.back(), QStringLiteral("TVehi-Jibaiseki@") + broken);
        }
        EXPECT_EQ(shared, alone);
        // Some vehicle has a previous work, which a later read read.
        EXPECT_TRUE(alone.join(u'\n').contains(QStringLiteral("km")));
        EXPECT_FALSE(s.connection().inTransaction());
    }
}

// The works' statement fails (a column it names is gone; the view, which holds its columns by
// position, still reads): the clerk is told, the list is empty, and the screen lists again once the
// column is back.
TEST_P(ReminderLaterReads, AFailedLaterReadIsToldAndLeavesAnEmptyList) {
    ReminderFixture f(GetParam());
    f.makeView();
    gv::db::Connection& db = f.ws.db();
    const bool onServer = GetParam() == Target::Server;
    const auto renameClass = [&](const char* from, const char* to) {
        db.executeNative(QStringLiteral("ALTER TABLE TDenBaseInfo RENAME COLUMN \"%1\" TO \"%2\"")
                             .arg(QLatin1String(from), QLatin1String(to)));
    };
    renameClass(onServer ? "tdenbase-jgrpclass" : "TDenBase-JGrpClass", "tdenbase-jgrpclassgone");
    FQV2XDP11& s = *f.open();
    f.env.answer(gv::ui::Answer::Ok);
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    ASSERT_EQ(f.env.messages().size(), 1);
    EXPECT_TRUE(f.env.messages().front().text.contains(QStringLiteral("Error.log")));
    EXPECT_EQ(listedRows(s), 0);
    EXPECT_FALSE(s.connection().inTransaction());

    renameClass("tdenbase-jgrpclassgone", onServer ? "tdenbase-jgrpclass" : "TDenBase-JGrpClass");
    const qsizetype told = f.env.messages().size();
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    EXPECT_EQ(f.env.messages().size(), told);
    EXPECT_GT(listedRows(s), 0);
}

// A listing whose statement naming `part` on the screen's connection fails (`error` makes the error
// for the statement's text): the clerk
// is told once, the list is empty and the screen's connection is in no transaction, and the next
// listing lists with no box and ends in none.
void expectAFailedListingIsToldAndTheNextLists(Target target, const QString& part,
                                               const std::function<gv::db::DbError(const QString&)>& error) {
    ReminderFixture f(target);
    f.makeView();
    FQV2XDP11& s = *f.open();
    s.connection().setStatementProbe([&](const QString& text, const gv::db::Parameters&) {
        if (text.contains(part)) {
            throw error(text);
        }
    });
    f.env.answer(gv::ui::Answer::Ok);
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    s.connection().setStatementProbe({});
    ASSERT_EQ(f.env.messages().size(), 1);
    EXPECT_EQ(listedRows(s), 0);
    EXPECT_FALSE(s.connection().inTransaction());

    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    EXPECT_EQ(f.env.messages().size(), 1);
    EXPECT_GT(listedRows(s), 0);
    EXPECT_FALSE(s.connection().inTransaction());
}

// The window's thread fails its own read of the first rows while the second connection reads the
// works: the other thread is waited for and let go.
TEST_P(ReminderLaterReads, AReadThatStopsOnTheWindowsThreadLetsTheOtherThreadGo) {
    expectAFailedListingIsToldAndTheNextLists(GetParam(), QStringLiteral("IN (?,"), [&](const QString& text) {
        return GetParam() == Target::Server
                   ? gv::db::connectionLost(QStringLiteral("server closed the connection unexpectedly"), text)
                   : gv::db::DbError(QStringLiteral("disk I/O error"), text);
    });
}

// The screen's connection cannot export its snapshot (the server refuses the statement): the
// read-only transaction the list began is not left open on the screen's connection, whose next
// listing would read in it and whose saves would fail.
TEST(ReminderServerReads, AFailedSnapshotExportLeavesNoTransactionOpen) {
    expectAFailedListingIsToldAndTheNextLists(
        Target::Server, QStringLiteral("pg_export_snapshot"), [](const QString& text) {
            return gv::db::DbError(QStringLiteral("canceling statement due to statement timeout"), text);
        });
}

// Another session asks for a table of the view whole (an upgrade re-making it) while the screen
// reads its first rows. The screen's connection holds that table's read lock from the due dates,
// so the session waits for it; the other connection's reads, asked after the session, queue behind
// it. The screen lets its lock go once the other connection holds the snapshot, rather than after
// the reads it waits for: the session has its turn, and the list comes whole, with no box.
TEST(ReminderServerReads, ASessionWaitingForATableOfTheViewKeepsNoReadOfTheListWaiting) {
    ReminderFixture f(Target::Server);
    f.makeView();
    FQV2XDP11& s = *f.open();
    gv::db::Connection upgrade;
    upgrade.open(s.connection().source());
    gv::db::Connection watch;
    watch.open(s.connection().source());
    gv::db::Recordset pid;
    pid.open(u"SELECT pg_backend_pid() AS Pid", upgrade);
    const QString waiting =
        QStringLiteral("SELECT COUNT(*) AS N FROM pg_locks WHERE NOT granted AND pid = %1")
            .arg(pid.value(0).toInt());
    pid.close();
    std::thread session;
    s.connection().setStatementProbe([&](const QString& text, const gv::db::Parameters&) {
        if (session.joinable() || !text.contains(QStringLiteral("IN (?,"))) {
            return;
        }
        session = std::thread([&] {
            upgrade.executeNative(u"BEGIN; LOCK TABLE tdenbaseinfo IN ACCESS EXCLUSIVE MODE");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            upgrade.executeNative(u"ROLLBACK");
        });
        for (int tries = 0; tries < 1000; ++tries) {
            gv::db::Recordset rs;
            rs.open(waiting, watch);
            if (rs.value(0).toInt() > 0) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    s.connection().setStatementProbe({});
    ASSERT_TRUE(session.joinable());
    session.join();
    EXPECT_TRUE(f.env.messages().empty());
    EXPECT_GT(listedRows(s), 0);
    EXPECT_FALSE(s.connection().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderLaterReads, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::reminders
