/*
 * Makes each statement of a transaction fail in turn and checks that the rollback leaves the table
 * as it was. The fixture gives each test a newly filled table, a unit of work to break and a dump
 * to compare; a StatementFaults object attached to the connection picks the statement that fails
 * and records the texts run. The last test uses no faults and checks how unusual statement texts
 * are read.
 */
#include "platform/db/testing/statement_faults.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"

#include <gtest/gtest.h>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;
using gv::db::testing::rowsOf;
using gv::db::testing::StatementFaults;

class StatementFaultsTest : public ::testing::Test {
  protected:
    StatementFaultsTest() {
        db.open(QString(), Connection::Options{false, true});
        db.executeNative(
            u"CREATE TABLE T ([T-No] FLOAT NOT NULL, [T-Seq] INT NOT NULL DEFAULT 0, [T-Name] TEXT)");
        db.executeNative(u"INSERT INTO T VALUES (1, 1, 'a'), (1, 2, 'b'), (2, 1, 'c')");
    }
    // Runs a unit of work in one transaction, as the voucher save does: an execute, a read,
    // another execute and the commit.
    void work() {
        // Stands outside the try, so a failed begin does not lead to a rollback.
        db.beginTrans();
        try {
            db.execute(u"UPDATE T SET [T-Name]='x' WHERE [T-No]=1");
            // Stays open through the DELETE and the commit; when something throws, it is destroyed
            // before the handler rolls back.
            Recordset rs;
            rs.open(u"SELECT COUNT(*) FROM T", db);
            db.execute(u"DELETE T WHERE [T-No]=2");
            // Inside the try because a commit can fail too, and the transaction must then be
            // rolled back.
            db.commitTrans();
        } catch (...) {
            db.rollbackTrans();
            throw;
        }
    }
    QList<QStringList> dump() {
        // Sorting by both columns fixes the row order, which the comparisons of whole lists depend
        // on.
        return rowsOf(db, QStringLiteral("SELECT * FROM T ORDER BY [T-No],[T-Seq]"));
    }

    Connection db;
};

TEST_F(StatementFaultsTest, EachStatementOfAUnitFailsInTurnAndLeavesNothing) {
    StatementFaults faults(db);
    const QList<QStringList> before = dump();
    // Texts as the caller wrote them, in the suite's dialect. The commit counts as the fourth
    // statement; the begin and the rollback are not in the list.
    const QStringList expected = {QStringLiteral("UPDATE T SET [T-Name]='x' WHERE [T-No]=1"),
                                  QStringLiteral("SELECT COUNT(*) FROM T"),
                                  QStringLiteral("DELETE T WHERE [T-No]=2"), QStringLiteral("COMMIT")};
    for (long n = 1; n <= long(expected.size()); ++n) {
        faults.failAt(n);
        try {
            work();
            ADD_FAILURE() << "statement " << n << " did not fail";
        } catch (const DbError& error) {
            EXPECT_EQ(error.sql(), expected.at(n - 1));
        }
        EXPECT_TRUE(faults.failed());
        // With n = 3 the record holds the UPDATE, the SELECT and the failed DELETE. It is compared
        // before dump() sends a query of its own.
        EXPECT_EQ(faults.texts(), expected.mid(0, n));
        EXPECT_EQ(dump(), before) << "after failing statement " << n;
        EXPECT_FALSE(db.inTransaction());
    }
    // Zero makes no statement fail, so the same work now completes: of three rows the DELETE takes
    // one and two remain.
    faults.failAt(0);
    work();
    EXPECT_FALSE(faults.failed());
    EXPECT_EQ(faults.count(), 4);
    EXPECT_EQ(dump().size(), 2);
}

TEST_F(StatementFaultsTest, TheConnectionRunsFreelyOnceTheFaultsEnd) {
    {
        // The inner block matters: leaving it destroys faults, after which the same DELETE must
        // succeed.
        StatementFaults faults(db);
        faults.failAt(1);
        EXPECT_THROW(db.execute(u"DELETE T WHERE [T-No]=2"), DbError);
    }
    EXPECT_NO_THROW(db.execute(u"DELETE T WHERE [T-No]=2"));
    EXPECT_EQ(dump().size(), 2);
}

// The server reads a number followed by a keyword as the two ("=123AND"), and runs statements
// separated by blanks alone one after the other.
TEST_F(StatementFaultsTest, ANumberRunIntoAKeywordAndABlankSeparatedBatchReadAsTheServerReadsThem) {
    db.execute(u"UPDATE T SET [T-Seq]=-[T-Seq] WHERE [T-No]=1AND [T-Seq] > 1");
    // Row b now has -2 and so sorts ahead of row a, which has 1.
    EXPECT_EQ(dump().value(0), (QStringList{QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("b")}));
    // Row a goes from 1 to 5, then b from -2 to 2, and c is deleted; the last DELETE matches no
    // row and must still pass.
    db.execute(
        u"UPDATE T SET [T-Seq]=5 WHERE [T-No] <> 9 AND [T-No]=1 AND [T-Seq]=1 "
        u"UPDATE T SET [T-Seq]=-[T-Seq] WHERE [T-No]=1 AND [T-Seq] < 0 "
        u"DELETE T WHERE [T-No]=2 DELETE T WHERE [T-No]=3");
    EXPECT_EQ(dump(), (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("b")},
                                          {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("a")}}));
}

}  // namespace
