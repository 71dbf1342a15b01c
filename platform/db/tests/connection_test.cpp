#include "platform/db/connection.h"
#include "platform/db/catalogue.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_schema.h"
#include "platform/db/testing/test_server.h"

#include "platform/testsupport/recorded_statement_texts.h"
#include "platform/testsupport/server_statement_recording.h"
#include "platform/testsupport/statement_recording.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;

long count(Connection& db) {
    Recordset rs;
    rs.open(u"SELECT COUNT(*) FROM T", db);
    return gv::vb::clng(rs.value(0));
}

// The type the catalogue gives a column of a table or view; Empty when there is none.
gv::db::AdoType typeOf(const Connection& connection, QStringView table, QStringView column) {
    const gv::db::CatalogueTable* read = connection.catalogue().table(table);
    const gv::db::CatalogueColumn* found = read == nullptr ? nullptr : read->column(column);
    return found == nullptr ? gv::db::AdoType::Empty : found->type.type;
}

TEST(Connection, TransactionsCommitOrRollBackWhole) {
    QTemporaryDir dir;
    Connection db;
    db.open(dir.filePath(QStringLiteral("a.db")), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A INT)");

    db.rollbackTrans();  // no transaction: harmless
    db.beginTrans();
    EXPECT_TRUE(db.inTransaction());
    EXPECT_THROW(db.beginTrans(), DbError);
    db.execute(u"INSERT INTO T VALUES (1)");
    db.execute(u"INSERT INTO T VALUES (2)");
    EXPECT_EQ(count(db), 2);  // the connection sees its own uncommitted rows
    db.rollbackTrans();
    EXPECT_EQ(count(db), 0);

    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (3)");
    db.commitTrans();
    EXPECT_THROW(db.commitTrans(), DbError);

    Connection other;
    other.open(dir.filePath(QStringLiteral("a.db")));
    EXPECT_EQ(count(other), 1);
    Recordset mode;
    mode.open(u"PRAGMA journal_mode", other);
    EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
}

TEST(ScopedTransaction, AThrowInsideRollsBackAndLeavesNoTransactionOpen) {
    QTemporaryDir dir;
    Connection db;
    db.open(dir.filePath(QStringLiteral("s.db")), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A INT)");
    EXPECT_THROW(
        {
            gv::db::ScopedTransaction transaction(db);
            db.execute(u"INSERT INTO T VALUES (1)");
            db.execute(u"INSERT INTO NoSuchTable VALUES (1)");
            transaction.commit();
        },
        DbError);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(db), 0);

    // The next write, and another workstation's, get the write lock at once.
    db.execute(u"INSERT INTO T VALUES (2)");
    Connection other;
    other.open(dir.filePath(QStringLiteral("s.db")));
    other.execute(u"INSERT INTO T VALUES (3)");
    EXPECT_EQ(count(db), 2);
}

TEST(ScopedTransaction, InsideAnOpenTransactionItRollsBackOnlyItsOwnWork) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A INT)");
    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (1)");
    {
        gv::db::ScopedTransaction inner(db);
        db.execute(u"INSERT INTO T VALUES (2)");
    }  // not committed
    {
        gv::db::ScopedTransaction inner(db);
        db.execute(u"INSERT INTO T VALUES (3)");
        inner.commit();
    }
    EXPECT_TRUE(db.inTransaction());  // the caller's transaction stays the caller's
    db.commitTrans();
    Recordset rs;
    rs.open(u"SELECT SUM(A), COUNT(*) FROM T", db);
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 4);
    EXPECT_EQ(gv::vb::clng(rs.value(1)), 2);
}

TEST(ScopedTransaction, ACallerThatRollsBackItselfLeavesNothingToUndo) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A INT)");
    {
        gv::db::ScopedTransaction transaction(db);
        db.execute(u"INSERT INTO T VALUES (1)");
        db.rollbackTrans();
    }
    EXPECT_FALSE(db.inTransaction());
    db.execute(u"INSERT INTO T VALUES (2)");
    EXPECT_EQ(count(db), 1);
}

TEST(Connection, TheCatalogueFollowsATableChangedElsewhereWhileViewsComeAndGo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.db"));
    Connection db;
    db.open(path, Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A TEXT)");
    EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"T", u"A")));
    db.executeNative(u"CREATE VIEW V AS SELECT A FROM T");
    EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"V", u"A")));
    EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"T", u"A")));

    Connection other;
    other.open(path);
    other.executeNative(u"DROP VIEW V; DROP TABLE T; CREATE TABLE T (A INT, B DATETIME)");
    db.executeNative(u"CREATE VIEW W AS SELECT 1 AS One");  // forgets what was read
    EXPECT_TRUE(gv::db::isNumericType(typeOf(db, u"T", u"A")));
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"T", u"B")));
    EXPECT_EQ(db.catalogue().table(u"V"), nullptr);
    EXPECT_NE(db.catalogue().table(u"W"), nullptr);

    // A connection opened afterwards reads the table as it is now, not as first read.
    other.executeNative(u"ALTER TABLE T ADD COLUMN C TEXT");
    Connection third;
    third.open(path);
    EXPECT_TRUE(gv::db::isTextType(typeOf(third, u"T", u"C")));
}

// A view made again (as the suite makes its views: dropped when there, then made) changes no
// table: the tables are kept as read, the views read again, and a table another connection
// changed is read as it is now.
TEST(Connection, ViewsMadeAgainKeepTheTablesAsReadUntilAnotherConnectionChangesThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.db"));
    Connection db;
    db.open(path, Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (A TEXT)");
    db.execute(u"CREATE VIEW V AS SELECT A FROM T");
    EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"V", u"A")));
    const char16_t* const makings[] = {u"CREATE VIEW V AS SELECT A, 1 AS N FROM T",
                                       u"CREATE VIEW V AS SELECT A, 1 AS N FROM T",
                                       u"CREATE VIEW V AS SELECT 'x' AS N, A FROM T"};
    for (const char16_t* making : makings) {
        db.execute(QStringView(making));
        const gv::db::CatalogueTable* view = db.catalogue().table(u"V");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->columns.size(), 2);
        EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"T", u"A")));
        EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"V", u"A")));
    }
    EXPECT_TRUE(gv::db::isTextType(typeOf(db, u"V", u"N")));

    Connection other;
    other.open(path);
    other.executeNative(u"DROP VIEW V; DROP TABLE T; CREATE TABLE T (A INT, B DATETIME)");
    db.execute(u"CREATE VIEW V AS SELECT A, B FROM T");
    EXPECT_TRUE(gv::db::isNumericType(typeOf(db, u"T", u"A")));
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"T", u"B")));
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"V", u"B")));
    db.execute(u"CREATE VIEW V AS SELECT B FROM T");
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"V", u"B")));
    EXPECT_EQ(db.catalogue().table(u"V")->columns.size(), 1);
}

// A view's columns are typed from its query once and kept while nothing it reads changes: a
// view it reads made anew with other columns types it again, as does a table changed under it.
TEST(Connection, AViewIsTypedAgainWhenWhatItReadsChanges) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (N INT, D DATETIME)");
    db.executeNative(u"CREATE VIEW Latest AS SELECT MAX(D) AS X FROM T");
    db.executeNative(u"CREATE VIEW Outer1 AS SELECT X FROM Latest");
    db.executeNative(u"CREATE VIEW Outer2 AS SELECT X FROM Outer1");
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"Outer2", u"X")));

    db.executeNative(u"CREATE VIEW Other AS SELECT 1 AS One");  // forgets what was read
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"Outer2", u"X")));

    db.executeNative(u"DROP VIEW Latest; CREATE VIEW Latest AS SELECT MAX(N) AS X FROM T");
    EXPECT_TRUE(gv::db::isNumericType(typeOf(db, u"Outer2", u"X")));
    EXPECT_TRUE(gv::db::isNumericType(typeOf(db, u"Outer1", u"X")));

    db.executeNative(u"DROP TABLE T; CREATE TABLE T (N DATETIME, D INT)");
    EXPECT_TRUE(gv::db::isDateType(typeOf(db, u"Outer2", u"X")));
}

// Connections to one file share the views they typed: a view made anew through another
// connection is typed again by each, as it now reads.
TEST(Connection, ViewsTypedThroughOneConnectionServeTheFilesOthersWhileTheyStand) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.db"));
    Connection first;
    first.open(path, Connection::Options{false, true});
    first.executeNative(
        u"CREATE TABLE T (N INT, D DATETIME); CREATE VIEW Latest AS SELECT MAX(D) AS X FROM T; "
        u"CREATE VIEW Outer1 AS SELECT X FROM Latest");
    EXPECT_TRUE(gv::db::isDateType(typeOf(first, u"Outer1", u"X")));
    Connection second;
    second.open(path);
    EXPECT_TRUE(gv::db::isDateType(typeOf(second, u"Outer1", u"X")));

    second.executeNative(u"DROP VIEW Latest; CREATE VIEW Latest AS SELECT MAX(N) AS X FROM T");
    EXPECT_TRUE(gv::db::isNumericType(typeOf(second, u"Outer1", u"X")));
    first.executeNative(u"CREATE VIEW Other AS SELECT 1 AS One");  // forgets what was read
    EXPECT_TRUE(gv::db::isNumericType(typeOf(first, u"Outer1", u"X")));
    Connection third;
    third.open(path);
    EXPECT_TRUE(gv::db::isNumericType(typeOf(third, u"Outer1", u"X")));
}

// A statement's translation outlives a change of the schema that leaves what it read alone
// (a view it reads made again as it was); the view made with another column, or its table
// changed, has it translated again, and the statement answers with what is there now.
TEST(Connection, ATranslationServesOnWhileWhatItReadStands) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    db.execute(u"CREATE TABLE T (N INT, D DATETIME)");
    db.execute(u"INSERT INTO T (N, D) VALUES (7, '2026-12-16')");
    const QString asItWas = QStringLiteral("CREATE VIEW V AS SELECT N AS X FROM T");
    db.execute(asItWas);
    auto read = [&db] {
        Recordset rs;
        rs.open(u"SELECT X FROM V", db);
        return rs.value(0);
    };
    EXPECT_EQ(gv::vb::clng(read()), 7);

    db.execute(u"DROP VIEW V");
    db.execute(asItWas);
    long before = db.translationCount();
    EXPECT_EQ(gv::vb::clng(read()), 7);
    EXPECT_EQ(db.translationCount(), before) << "translated again although the view is as it was";

    db.execute(u"DROP VIEW V");
    db.execute(u"CREATE VIEW V AS SELECT D AS X FROM T");
    before = db.translationCount();
    EXPECT_EQ(gv::vb::kindOf(read()), gv::vb::Kind::Date);
    EXPECT_EQ(db.translationCount(), before + 1);

    db.execute(u"ALTER TABLE T ADD COLUMN E INT");
    before = db.translationCount();
    EXPECT_EQ(gv::vb::kindOf(read()), gv::vb::Kind::Date);
    EXPECT_EQ(db.translationCount(), before + 1);
}

TEST(Connection, TextsBoundToAStatementAreStoredAsTheirUtf8) {
    QTemporaryDir dir;
    Connection db;
    db.open(dir.filePath(QStringLiteral("a.db")), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (K INT, V TEXT)");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    const QString texts[] = {
        QString(),
        QStringLiteral("ABC 123"),
        QStringLiteral("ﾌﾞﾚｰｷﾊﾟｯﾄﾞ"),
        QStringLiteral("東京都港区 ㈱"),
        QStringLiteral("😀 and 𠮷"),   // pairs of surrogates
        QString::fromUtf16(lone, 4),  // lone ones, written as "?" as toUtf8 writes them
        QString(5000, u'店'),
    };
    // The same statement runs again and again: every run stores its own text, whatever the
    // run before bound.
    for (int k = 0; k < int(std::size(texts)); ++k) {
        db.execute(u"INSERT INTO T (K, V) VALUES (?, ?)", {k, texts[k]});
    }
    for (int k = 0; k < int(std::size(texts)); ++k) {
        SCOPED_TRACE(k);
        Recordset rs;
        rs.open(u"SELECT V, hex(V) FROM T WHERE K = ?", db, {k});
        const QByteArray expected = texts[k].toUtf8();
        EXPECT_EQ(rs.value(1).toString().toLatin1(), expected.toHex().toUpper());
        EXPECT_EQ(rs.value(0).toString(), QString::fromUtf8(expected));
    }
}

// A text written into the statement is stored as the same text bound to it would be, the
// first time its shape is met and when the kept shape binds it.
TEST(Connection, TextsWrittenAsLiteralsAreStoredAsTheirUtf8) {
    QTemporaryDir dir;
    Connection db;
    db.open(dir.filePath(QStringLiteral("a.db")), Connection::Options{false, true});
    db.executeNative(u"CREATE TABLE T (K INT, V TEXT)");
    const QString texts[] = {
        QString(),
        QStringLiteral("ABC 123"),
        QStringLiteral("ﾌﾞﾚｰｷﾊﾟｯﾄﾞ"),
        QStringLiteral("東京都港区 ㈱"),
        QStringLiteral("😀 and 𠮷"),
        QStringLiteral("O'Brien の店"),
        QString(5000, u'店'),
    };
    int k = 0;
    for (const QString& text : texts) {
        for (int run = 0; run < 3; ++run) {
            db.execute(QStringLiteral("INSERT INTO T (K, V) VALUES (%1, N'%2')")
                           .arg(k++)
                           .arg(QString(text).replace(u'\'', QStringLiteral("''"))));
        }
    }
    k = 0;
    for (const QString& text : texts) {
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(k);
            Recordset rs;
            rs.open(u"SELECT V, hex(V) FROM T WHERE K = ?", db, {k++});
            EXPECT_EQ(rs.value(1).toString().toLatin1(), text.toUtf8().toHex().toUpper());
            EXPECT_EQ(rs.value(0).toString(), text);
        }
    }
}

TEST(Connection, OpeningAMissingFileFailsUnlessAskedToCreateIt) {
    QTemporaryDir dir;
    Connection db;
    EXPECT_THROW(db.open(dir.filePath(QStringLiteral("missing.db"))), DbError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(db.execute(u"SELECT 1"), DbError);
}

TEST(Connection, ReadOnlyConnectionRefusesWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.db"));
    {
        Connection db;
        db.open(path, Connection::Options{false, true});
        db.executeNative(u"CREATE TABLE T (A INT); INSERT INTO T VALUES (1);");
    }
    Connection db;
    db.open(path, Connection::Options{true, false});
    EXPECT_EQ(count(db), 1);
    EXPECT_THROW(db.execute(u"INSERT INTO T VALUES (2)"), DbError);
}

TEST(Connection, FailedStatementRaisesItsText) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    try {
        db.execute(u"SELECT x FROM NoSuchTable");
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.sql(), QStringLiteral("SELECT x FROM NoSuchTable"));
        EXPECT_TRUE(error.description().contains(QStringLiteral("NoSuchTable")));
    }
}

// A busy database is told apart by its cause, not its text: a table whose name says
// "Locked" is an ordinary failure; a write lock held by another connection past the wait,
// for a statement or a transaction that would begin, is Busy.
TEST(Connection, ABusyDatabaseIsTypedBusy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.db"));
    Connection holder, waiter;
    holder.open(path, Connection::Options{false, true});
    holder.executeNative(u"CREATE TABLE T (n INT)");
    waiter.open(path);
    waiter.executeNative(u"PRAGMA busy_timeout = 50");
    auto causeOf = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const DbError& error) {
            return error.cause();
        }
        ADD_FAILURE() << "no error";
        return DbError::Cause::Failure;
    };
    EXPECT_EQ(causeOf([&] { waiter.execute(u"SELECT * FROM TLocked"); }), DbError::Cause::Failure);
    holder.beginTrans();
    holder.execute(u"INSERT INTO T VALUES (1)");
    EXPECT_EQ(causeOf([&] { waiter.execute(u"INSERT INTO T VALUES (2)"); }), DbError::Cause::Busy);
    EXPECT_EQ(causeOf([&] { waiter.beginTrans(); }), DbError::Cause::Busy);
    EXPECT_FALSE(waiter.inTransaction());
    holder.rollbackTrans();
    waiter.execute(u"INSERT INTO T VALUES (2)");
    EXPECT_EQ(count(waiter), 1);
}

// A file with a table T (N INT), made by one connection and open on a second.
struct WriterAndReader {
    explicit WriterAndReader(const QString& name) : path(dir.filePath(name)) {
        writer.open(path, Connection::Options{false, true});
        writer.execute(u"CREATE TABLE T (N INT)");
        reader.open(path);
    }
    QTemporaryDir dir;
    QString path;
    Connection writer;
    Connection reader;
};

// A query reads the file once for its look at the schema, its plan and its rows, and lets the
// read go when it is done, answered or failed: what another connection writes afterwards is
// read at the next query.
TEST(Connection, AQueryLeavesNoReadOfTheFileOpenAfterIt) {
    WriterAndReader files(QStringLiteral("reads.db"));
    Connection& writer = files.writer;
    Connection& reader = files.reader;
    const auto failsWith = [&](QStringView text) {
        Recordset rs;
        EXPECT_THROW(rs.open(text, reader), DbError) << text.toString().toStdString();
    };
    const std::function<void()> queries[] = {
        [&] { count(reader); },
        [&] {
            Recordset rs;
            rs.open(u"SELECT N FROM T WHERE N > ? ORDER BY N", reader, {0});
        },
        [&] { failsWith(u"SELECT Missing FROM T"); },  // fails in its planning
        [&] { failsWith(u"SELECT N FROM Missing"); },
        [&] { failsWith(u"SELECT ABS(-9223372036854775807 - 1) FROM T"); },  // fails in its rows
    };
    long written = 0;
    for (const auto& query : queries) {
        writer.execute(u"INSERT INTO T (N) VALUES (1)");
        ++written;
        query();
        writer.execute(u"INSERT INTO T (N) VALUES (2)");
        ++written;
        EXPECT_EQ(count(reader), written);
    }
}

// Queries under one read hold read the file as it stood at the first of them. A write on the
// connection ends the hold before it (it would fail under a read older than another
// connection's write), and when the hold ends, what others wrote is read at the next query.
TEST(Connection, QueriesUnderAReadHoldReadOneMomentUntilItEndsOrTheyWrite) {
    WriterAndReader files(QStringLiteral("held.db"));
    Connection& writer = files.writer;
    Connection& reader = files.reader;
    const QString& path = files.path;
    {
        const gv::db::ReadHold hold(reader);
        EXPECT_EQ(count(reader), 0);
        writer.execute(u"INSERT INTO T (N) VALUES (1)");
        EXPECT_EQ(count(reader), 0);
        {
            const gv::db::ReadHold inner(reader);  // leaves the outer hold's read as it is
        }
        EXPECT_EQ(count(reader), 0);
        reader.execute(u"INSERT INTO T (N) VALUES (2)");
        EXPECT_EQ(count(reader), 2);
        writer.execute(u"INSERT INTO T (N) VALUES (3)");
        EXPECT_EQ(count(reader), 3);
    }
    {
        const gv::db::ReadHold hold(reader);
        EXPECT_EQ(count(reader), 3);
        writer.execute(u"INSERT INTO T (N) VALUES (4)");
        EXPECT_EQ(count(reader), 3);
    }
    EXPECT_EQ(count(reader), 4);
    {
        const gv::db::ReadHold hold(reader);
        reader.close();  // the hold ends with the connection
        reader.open(path);
        writer.execute(u"INSERT INTO T (N) VALUES (5)");
        EXPECT_EQ(count(reader), 5);
    }
    writer.execute(u"INSERT INTO T (N) VALUES (6)");
    EXPECT_EQ(count(reader), 6);
}

// Two workstations on one database: one makes a view again with columns of other types (the
// estimate widening a column, a price view made anew), the other, which read the view before,
// reads the new types at once, on a file as on a server.
class TwoConnections : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void SetUp() override {
        if (GetParam() == gv::db::sql::Target::Server) {
            server = std::make_unique<gv::db::testing::TestServerDatabase>();
            maker.openServer(server->connectionText(), {});
            gv::db::installServerSupport(maker);
            reader.openServer(server->connectionText(), {});
        } else {
            const QString path = dir.filePath(QStringLiteral("shared.db"));
            maker.open(path, Connection::Options{false, true});
            reader.open(path);
        }
    }

    std::unique_ptr<gv::db::testing::TestServerDatabase> server;
    QTemporaryDir dir;
    Connection maker;
    Connection reader;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, TwoConnections, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A connection opened from another's source, on another thread (a list's count), opens the same
// database the same way: it reads what the other's connections wrote, with the other's statement
// timeout and, on a server, the session's settings and search path; a closed connection's source
// opens nothing.
TEST_P(TwoConnections, AConnectionOpenedFromAnothersSourceOnAnotherThreadIsOpenedAsItWas) {
    const Connection closed;
    EXPECT_FALSE(closed.source().isOpen());
    Connection nowhere;
    EXPECT_THROW(nowhere.open(closed.source()), gv::db::DbError);
    EXPECT_FALSE(nowhere.isOpen());

    maker.execute(u"CREATE TABLE T (N INT)");
    maker.execute(u"INSERT INTO T (N) VALUES (1), (2)");
    reader.setCommandTimeout(7);
    const Connection::Source source = reader.source();
    const QString settingsSql = QStringLiteral(
        "SELECT current_setting('search_path'), current_setting('statement_timeout'), "
        "current_setting('DateStyle'), current_setting('TimeZone')");
    struct Seen {
        bool open = false;
        bool server = false;
        int timeout = 0;
        long rows = 0;
        QStringList settings;
        QString failure;
    } seen;
    std::thread([&] {
        try {
            Connection another;
            another.open(source);
            seen.open = another.isOpen();
            seen.server = another.isServer();
            seen.timeout = another.commandTimeout();
            Recordset rs;
            rs.open(u"SELECT COUNT(*) FROM T", another);
            seen.rows = long(rs.value(0).toLongLong());
            rs.close();
            if (another.isServer()) {
                rs.open(settingsSql, another);
                for (int i = 0; i < 4; ++i) {
                    seen.settings << rs.value(i).toString();
                }
            }
        } catch (const gv::db::DbError& e) {
            seen.failure = e.description();
        }
    }).join();
    ASSERT_TRUE(seen.failure.isEmpty()) << seen.failure.toStdString();
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.server, GetParam() == gv::db::sql::Target::Server);
    EXPECT_EQ(seen.timeout, 7);
    EXPECT_EQ(seen.rows, 2);
    if (GetParam() == gv::db::sql::Target::Server) {
        Recordset rs;
        rs.open(settingsSql, reader);
        ASSERT_EQ(seen.settings.size(), 4);
        EXPECT_EQ(seen.settings[0], rs.value(0).toString());
        EXPECT_EQ(seen.settings[1], QStringLiteral("7s"));
        EXPECT_EQ(seen.settings[2], rs.value(2).toString());
        EXPECT_EQ(seen.settings[3], rs.value(3).toString());
    }
}

// The statements of a connection on another thread (a list's count) are recorded while the test's
// thread reads, clears and stops the recording: each statement read is whole, and none is lost or
// torn by the other thread's recording.
TEST_P(TwoConnections, StatementsRecordedOnAnotherThreadAreReadWholeMeanwhile) {
    const bool onServer = GetParam() == gv::db::sql::Target::Server;
    maker.execute(u"CREATE TABLE T (N INT)");
    const Connection::Source source = reader.source();
    const auto install = [onServer] {
        if (onServer) {
            gv::bench::ServerStatementTrace::install();
            gv::bench::ServerStatementTrace::setRecording(true);
        } else {
            gv::bench::StatementTrace::install();
            gv::bench::StatementTrace::setRecording(true);
        }
    };
    const auto uninstall = [onServer] {
        if (onServer) {
            gv::bench::ServerStatementTrace::setRecording(false);
            gv::bench::ServerStatementTrace::uninstall();
        } else {
            gv::bench::StatementTrace::setRecording(false);
            gv::bench::StatementTrace::uninstall();
        }
    };
    // Each statement read: its text, which must be the other thread's count.
    const auto texts = [onServer] { return gv::bench::recordedStatementTexts(onServer); };
    const auto clear = [onServer] {
        if (onServer) {
            gv::bench::ServerStatementTrace::clear();
        } else {
            gv::bench::StatementTrace::clear();
        }
    };
    // SQLite's trace sits on the connections opened after it is installed; the server's first
    // statement reads the catalogue, left out of what is read here.
    if (!onServer) {
        gv::bench::StatementTrace::install();
    }
    std::atomic<bool> done = false;
    std::atomic<int> counts = 0;
    QString failure;
    std::thread counting([&] {
        try {
            Connection another;
            another.open(source);
            while (!done) {
                Recordset rs;
                rs.open(u"SELECT COUNT(*) FROM T", another);
                ++counts;
            }
        } catch (const gv::db::DbError& e) {
            failure = e.description();
            counts = -1;
        }
    });
    while (counts == 0) {
        std::this_thread::yield();
    }
    install();
    int torn = 0;
    for (int round = 0; round < 20000 || (counts >= 0 && counts < 1000); ++round) {
        for (const QString& text : texts()) {
            torn += text.contains(QStringLiteral("COUNT")) ? 0 : 1;
        }
        if (round % 100 == 0) {
            clear();
        }
        if (round % 50 == 0) {
            uninstall();
            install();
        }
    }
    done = true;
    counting.join();
    uninstall();
    clear();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(torn, 0);
}

// A connection waiting for another's lock on its own thread (a list's count) is interrupted from
// the test's thread: the wait ends at once with an error, where it would have lasted the busy wait
// or the server's lock timeout (30 s); until it resumes, a statement that would wait fails at once
// too; resumed, it waits and writes again once the lock is free.
TEST_P(TwoConnections, AConnectionInterruptedFromAnotherThreadStopsWaitingForALockAtOnce) {
    maker.execute(u"CREATE TABLE T (N INT)");
    maker.execute(u"INSERT INTO T (N) VALUES (1)");
    maker.beginTrans();
    maker.execute(u"UPDATE T SET N = 2");

    const auto update = [this] {
        try {
            reader.execute(u"UPDATE T SET N = 3");
        } catch (const DbError& error) {
            return error.description();
        }
        return QStringLiteral("written");
    };
    std::atomic<bool> ended = false;
    std::atomic<qint64> endedAt = 0;
    QString failure;
    QString again;
    QElapsedTimer clock;
    clock.start();
    std::thread waiter([&] {
        failure = update();
        endedAt = clock.elapsed();
        ended = true;
        again = update();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const bool waitedMeanwhile = !ended;
    const qint64 interruptedAt = clock.elapsed();
    reader.interrupt();
    waiter.join();
    const qint64 stoppedAfter = clock.elapsed() - interruptedAt;
    EXPECT_TRUE(waitedMeanwhile) << "the statement did not wait for the lock: " << failure.toStdString();
    EXPECT_NE(failure, QStringLiteral("written"));
    EXPECT_LT(endedAt - interruptedAt, 1000 + gv::db::testing::kLoadedMachineSlackMs);
    EXPECT_LT(stoppedAfter, 1000 + gv::db::testing::kLoadedMachineSlackMs) << "the next statement waited";
    EXPECT_NE(again, QStringLiteral("written"));

    reader.resume();
    std::thread resumed([&] { again = update(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    maker.rollbackTrans();
    resumed.join();
    EXPECT_EQ(again, QStringLiteral("written"));
    Recordset rs;
    rs.open(u"SELECT N FROM T", maker);
    EXPECT_EQ(rs.value(0).toLongLong(), 3);
}

TEST_P(TwoConnections, AViewMadeAgainWithAnotherTypeIsReadAsItIsNow) {
    maker.execute(u"CREATE TABLE T (N INT, M MONEY, D DATETIME, S NVARCHAR(20))");
    maker.execute(u"INSERT INTO T (N, M, D, S) VALUES (1, 1.25, '2026-12-16', 'a'), (2, 2.5, NULL, 'b')");
    struct Making {
        const char16_t* select;
        gv::vb::Kind kind;
        const char* value;
    };
    const Making makings[] = {
        {u"SELECT MAX(D) AS X FROM T", gv::vb::Kind::Date, "2026/12/16"},
        {u"SELECT COUNT(*) AS X FROM T", gv::vb::Kind::Long, "2"},
        {u"SELECT MAX(S) AS X FROM T", gv::vb::Kind::String, "b"},
        {u"SELECT MIN(M) AS X FROM T", gv::vb::Kind::Currency, "1.25"},
        {u"SELECT MAX(D) AS X FROM T", gv::vb::Kind::Date, "2026/12/16"},
    };
    // The same texts each time: the reader's translation and description of them were made before.
    const auto read = [this] {
        Recordset rs;
        rs.open(u"SELECT X FROM V", reader);
        return rs.value(0);
    };
    const auto readWhere = [this] {
        Recordset rs;
        rs.open(u"SELECT X FROM V WHERE X IS NOT NULL", reader);
        return rs.value(0);
    };
    for (const Making& making : makings) {
        const QString select = QString::fromUtf16(making.select);
        SCOPED_TRACE(select.toStdString());
        // As the suite makes its views: a view of that name is replaced.
        maker.execute(QStringLiteral("CREATE VIEW V AS ") + select);
        const gv::Value value = read();
        EXPECT_EQ(gv::vb::kindOf(value), making.kind);
        const QString text = gv::vb::kindOf(value) == gv::vb::Kind::Date
                                 ? gv::vb::format(value, u"yyyy/mm/dd")
                                 : gv::vb::cstr(value);
        EXPECT_EQ(text, QString::fromLatin1(making.value));
        EXPECT_EQ(gv::vb::kindOf(readWhere()), making.kind);
    }
}

}  // namespace
