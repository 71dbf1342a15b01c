#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/date_text.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/testing/test_server.h"
#include "platform/db/value_codec.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>

#include <limits>
#include <optional>

namespace {

using gv::db::AdoType;
using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;
using gv::db::ScopedTransaction;
using gv::db::testing::TestServerDatabase;

class ServerConnection : public ::testing::Test {
  protected:
    void SetUp() override { db.openServer(schema.connectionText(), {}); }

    TestServerDatabase schema;
    Connection db;
};

long countOf(Connection& db, const QString& table) {
    Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM ") + table, db);
    return long(rs.value(0).toLongLong());
}

TEST(ServerSetting, PasswordIsRefusedNamingTheSetting) {
    struct Case {
        const char* setting;
        bool refused;
    };
    const Case cases[] = {
        {"host=db.garage dbname=suite user=staff", false},
        {"service=garavio", false},
        {"host=db.garage dbname=suite password=secret", true},
        {"host=db.garage password='a b' dbname=suite", true},
        {"postgresql://staff:secret@db.garage/suite", true},
        {"postgresql://staff@db.garage/suite", false},
        {"host=db.garage dbname=suite sslkey=/k.pem sslpassword=secret", true},
        {"postgresql://staff@db.garage/suite?sslpassword=secret", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const QString setting = QString::fromUtf8(c.setting);
        if (!c.refused) {
            EXPECT_EQ(gv::db::serverConnectionText(setting, u"DataBaseServer"), setting);
            continue;
        }
        try {
            gv::db::serverConnectionText(setting, u"DataBaseServer");
            ADD_FAILURE() << "a password was accepted";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String("DataBaseServer")));
            EXPECT_FALSE(error.description().contains(QLatin1String("secret")));
        }
    }
    EXPECT_THROW(gv::db::serverConnectionText(u"host=db.garage dbname", u"DataBaseServer"), DbError);
}

TEST(ServerSetting, UnreachableServerFailsSoonWithTheServersAnswer) {
    Connection db;
    try {
        db.openServer(QStringLiteral("host=/nonexistent-folder dbname=suite"), {});
        ADD_FAILURE() << "opened";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("/nonexistent-folder")));
    }
    EXPECT_FALSE(db.isOpen());
}

TEST_F(ServerConnection, ValuesComeBackAsTheirColumnsTypes) {
    db.executeNative(
        u"CREATE TABLE t (id integer PRIMARY KEY, small smallint, amount numeric(19,4), ratio double "
        u"precision, "
        "made timestamp(3), day date, code bpchar(6), name varchar(40), flag smallint)");
    const gv::Currency amount =
        *gv::Currency::parse(u"98765432109876.5432");  // more digits than a double holds
    const gv::OaDate made = gv::OaDate::fromParts(QDate(2026, 12, 14), QTime(9, 30, 5));
    db.execute(
        u"INSERT INTO [T] ([Id], [Small], [Amount], [Ratio], [Made], [Day], [Code], [Name], [Flag]) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {1, QVariant::fromValue(qint16(-7)), gv::value(amount), 0.1, gv::value(made),
         QStringLiteral("2026/1/5"), QStringLiteral("A1"), QStringLiteral("カー'; DROP"), true});
    db.execute(u"INSERT INTO [T] ([Id]) VALUES (?)", {2});

    Recordset rs;
    rs.open(
        u"SELECT [Id], [Small], [Amount], [Ratio], [Made], [Day], [Code], [Name], [Flag] FROM [T] ORDER BY "
        u"[Id]",
        db);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.value(u"id").metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(rs.value(u"Small").value<qint16>(), -7);
    EXPECT_EQ(rs.field(u"Small").type(), AdoType::SmallInt);
    EXPECT_EQ(rs.value(u"Amount").value<gv::Currency>(), amount);
    EXPECT_EQ(rs.field(u"Amount").type(), AdoType::Currency);
    EXPECT_EQ(rs.value(u"Ratio").toDouble(), 0.1);
    EXPECT_EQ(rs.value(u"Made").value<gv::OaDate>(), made);
    EXPECT_EQ(rs.value(u"Day").value<gv::OaDate>(), gv::OaDate::fromDate(QDate(2026, 1, 5)));
    EXPECT_EQ(rs.value(u"Code").toString(), QStringLiteral("A1    "));
    EXPECT_EQ(rs.field(u"Code").definedSize(), 6);
    EXPECT_EQ(rs.value(u"Name").toString(), QStringLiteral("カー'; DROP"));
    EXPECT_EQ(rs.field(u"Name").type(), AdoType::VarWChar);
    EXPECT_EQ(rs.field(u"Name").definedSize(), 40);
    rs.moveNext();
    for (const char* name : {"Small", "Amount", "Ratio", "Made", "Day", "Code", "Name", "Flag"}) {
        EXPECT_TRUE(rs.value(QString::fromLatin1(name)).metaType() == QMetaType::fromType<gv::DbNull>())
            << name;
    }
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(0), DbError);

    rs.open(u"SELECT [Id] FROM [T] WHERE [Id] > ?", db, {5});
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
}

// The cells of a server's answer are read from their bytes: every text the server can send for a
// column must come out as the general conversions read it (integers, amounts, dates), and any
// other text as before.
TEST(ServerCells, ReadAsTheGeneralConversionsReadThem) {
    using gv::db::ColumnType;
    using gv::db::serverCellValue;
    const auto cell = [](const char* text, AdoType type) {
        return serverCellValue(text, int(qstrlen(text)), ColumnType{type, 8, 0});
    };
    const char* const integers[] = {"0",
                                    "-0",
                                    "7",
                                    "-7",
                                    "007",
                                    "2147483647",
                                    "-2147483648",
                                    "2147483648",
                                    "-2147483649",
                                    "999999999999999999",
                                    "-999999999999999999",
                                    "9223372036854775807",
                                    "-9223372036854775808",
                                    "",
                                    "-",
                                    "1e3",
                                    " 5",
                                    "5 ",
                                    "+5",
                                    "12a",
                                    "9223372036854775808"};
    for (const char* text : integers) {
        SCOPED_TRACE(text);
        bool ok = false;
        const qlonglong expected = QByteArray(text).toLongLong(&ok);
        const gv::Value value = cell(text, AdoType::Integer);
        if (!ok) {
            EXPECT_EQ(value, QVariant(QString::fromLatin1(text)));
        } else if (expected >= std::numeric_limits<qint32>::min() &&
                   expected <= std::numeric_limits<qint32>::max()) {
            EXPECT_EQ(value.metaType(), QMetaType::fromType<qint32>());
            EXPECT_EQ(value.toLongLong(), expected);
        } else {
            EXPECT_EQ(value.metaType(), QMetaType::fromType<double>());
            EXPECT_EQ(value.toDouble(), double(expected));
        }
        const short small = QByteArray(text).toShort(&ok);
        const gv::Value smallValue = cell(text, AdoType::SmallInt);
        if (ok) {
            EXPECT_EQ(smallValue.metaType(), QMetaType::fromType<qint16>());
            EXPECT_EQ(smallValue.value<qint16>(), small);
        } else {
            EXPECT_EQ(smallValue, QVariant(QString::fromLatin1(text)));
        }
    }
    EXPECT_EQ(cell("-32768", AdoType::SmallInt).value<qint16>(), -32768);
    EXPECT_EQ(cell("32768", AdoType::SmallInt), QVariant(QStringLiteral("32768")));

    const char* const amounts[] = {"0",
                                   "-0",
                                   "0.0001",
                                   "-0.0001",
                                   "12.3",
                                   "12.30",
                                   "-12.3456",
                                   "1234.5000",
                                   "99999999999999.9999",
                                   "-99999999999999.9999",
                                   "100000000000000",
                                   "123456789012345.5",
                                   "0.00005",
                                   "0.00015",
                                   "-2.50005",
                                   "1.",
                                   ".5",
                                   "-",
                                   "",
                                   "NaN",
                                   "1e2",
                                   "1.5e-2",
                                   "12.3.4",
                                   "--1",
                                   "1,000"};
    for (const char* text : amounts) {
        SCOPED_TRACE(text);
        for (const AdoType type : {AdoType::Currency, AdoType::Numeric}) {
            const gv::Value value = cell(text, type);
            if (const std::optional<gv::Currency> expected = gv::Currency::parse(QString::fromLatin1(text))) {
                ASSERT_EQ(value.metaType(), QMetaType::fromType<gv::Currency>());
                EXPECT_EQ(value.value<gv::Currency>(), *expected);
            } else {
                EXPECT_EQ(value, QVariant(QString::fromLatin1(text)));
            }
        }
    }

    const char* const dates[] = {"2026-12-14 09:30:05", "2026-12-14 09:30:05.123", "2026-12-14 09:30:05+09",
                                 "1899-12-30 00:00:00", "2024-02-29 23:59:59",     "2023-02-29 00:00:00",
                                 "2026-13-01 00:00:00", "2026-12-14 24:00:00",     "2026-12-14",
                                 "2026-12-14 9:30:05",  "12026-01-01 00:00:00",    "0001-01-01 00:00:00 BC",
                                 "2026/12/14 09:30:05"};
    for (const char* text : dates) {
        SCOPED_TRACE(text);
        const std::optional<gv::db::DateTimeParts> parts =
            gv::db::parseDateText(QString::fromLatin1(text).left(19));
        for (const AdoType type : {AdoType::Date, AdoType::DBDate, AdoType::DBTimeStamp}) {
            const gv::Value value = cell(text, type);
            if (parts) {
                EXPECT_EQ(value.value<gv::OaDate>(), gv::db::dateFromParts(*parts));
            } else {
                EXPECT_EQ(value, QVariant(QString::fromLatin1(text)));
            }
        }
    }
    EXPECT_EQ(cell("2026-12-14 09:30:05.9", AdoType::Date).value<gv::OaDate>(),
              gv::OaDate::fromParts(QDate(2026, 12, 14), QTime(9, 30, 5)));
}

// A whole number is sent as the text the server reads back as that number, at both ends of its range.
TEST(ServerParameters, WholeNumbersAreSentAsTheirDecimalText) {
    const struct {
        gv::Value value;
        const char* text;
    } cases[] = {
        {QVariant(qlonglong(0)), "0"},
        {QVariant(qlonglong(-1)), "-1"},
        {QVariant(qlonglong(1234567890123)), "1234567890123"},
        {QVariant(std::numeric_limits<qlonglong>::max()), "9223372036854775807"},
        {QVariant(std::numeric_limits<qlonglong>::min()), "-9223372036854775808"},
        {QVariant(std::numeric_limits<qint32>::min()), "-2147483648"},
        {QVariant(2147483647), "2147483647"},
        {QVariant::fromValue(qint16(-32768)), "-32768"},
        {QVariant::fromValue(qint16(32767)), "32767"},
    };
    gv::db::ServerParameters written;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gv::db::serverParameterText(c.value, false), std::optional<QByteArray>(QByteArray(c.text)));
        written.appendValue(c.value, false, false);
    }
    EXPECT_EQ(gv::db::serverParameterText(gv::null(), false), std::nullopt);
    EXPECT_EQ(gv::db::serverParameterText(QVariant(), false), std::nullopt);

    // Written one after another into one buffer, each value reads back whole, a Null as none.
    written.appendValue(gv::null(), false, false);
    written.appendValue(QStringLiteral("カー'; DROP"), false, false);
    written.appendValue(gv::value(*gv::Currency::parse(u"-12.5")), false, true);
    written.appendValue(QStringLiteral("2026/1/5"), true, false);
    written.append(QByteArray("3.25"), 1700);
    QList<std::optional<QByteArray>> expected;
    for (const auto& c : cases) {
        expected.append(QByteArray(c.text));
    }
    expected << std::nullopt << QStringLiteral("カー'; DROP").toUtf8() << QByteArray("-12.5")
             << QByteArray("2026-01-05 00:00:00") << QByteArray("3.25");
    EXPECT_EQ(written.texts(), expected);
    const std::vector<const char*> values = written.values();
    ASSERT_EQ(values.size(), size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(values[size_t(i)] == nullptr, !expected[i].has_value()) << i;
        if (expected[i]) {
            EXPECT_EQ(QByteArray(values[size_t(i)]), *expected[i]) << i;
        }
    }
    std::vector<unsigned int> types(size_t(expected.size()), 0);
    types[types.size() - 3] = 1700;  // the amount with a fraction
    types.back() = 1700;
    EXPECT_EQ(written.types(), types);
}

// A statement is prepared once per text and parameter types: the same text bound to a whole
// number and then to a fraction runs as two statements, each with its parameter's type.
TEST_F(ServerConnection, OneTextBoundToAWholeNumberAndAFractionKeepsBoth) {
    db.executeNative(u"CREATE TABLE T (K integer, Amount numeric(19,4))");
    const QString insert = QStringLiteral("INSERT INTO T (K, Amount) VALUES (?, ?)");
    const QString select = QStringLiteral("SELECT K FROM T WHERE Amount = ?");
    db.execute(insert, {1, 2});
    db.execute(insert, {2, 2.25});
    db.execute(insert, {3, gv::value(*gv::Currency::parse(u"-0.0001"))});
    db.execute(insert, {4, 2});
    for (const auto& [bound, keys] :
         std::initializer_list<std::pair<gv::Value, QList<int>>>{{QVariant(2), {1, 4}},
                                                                 {QVariant(2.25), {2}},
                                                                 {QVariant(-0.0001), {3}},
                                                                 {QVariant(2.0), {1, 4}}}) {
        SCOPED_TRACE(bound.toString().toStdString());
        Recordset rs;
        rs.open(select + QStringLiteral(" ORDER BY K"), db, {bound});
        QList<int> found;
        for (; !rs.eof(); rs.moveNext()) {
            found << rs.value(0).toInt();
        }
        EXPECT_EQ(found, keys);
    }
    // Against a whole-number column the fraction is compared as a number, not refused as a whole one.
    const QString byKey = QStringLiteral("SELECT COUNT(*) FROM T WHERE K = ?");
    for (const auto& [bound, count] : std::initializer_list<std::pair<gv::Value, int>>{
             {QVariant(2), 1}, {QVariant(2.5), 0}, {QVariant(3.0), 1}}) {
        SCOPED_TRACE(bound.toString().toStdString());
        Recordset rs;
        rs.open(byKey, db, {bound});
        EXPECT_EQ(rs.value(0).toInt(), count);
    }
}

TEST_F(ServerConnection, FindAndFilterWorkOnServerRows) {
    db.executeNative(u"CREATE TABLE T (Id integer, Name varchar(20))");
    db.execute(
        u"INSERT INTO T VALUES (1, 'A'); INSERT INTO T VALUES (2, 'B'); INSERT INTO T VALUES (3, 'B')");
    Recordset rs;
    rs.open(u"SELECT Id, Name FROM T ORDER BY Id", db);
    ASSERT_TRUE(rs.find(u"[Name] = 'B'"));
    EXPECT_EQ(rs.value(u"Id").toInt(), 2);
    rs.setFilter(u"[Name] = 'B'");
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(ServerConnection, TransactionsCommitOrRollBackWhole) {
    db.executeNative(u"CREATE TABLE T (A integer)");
    db.beginTrans();
    EXPECT_TRUE(db.inTransaction());
    EXPECT_THROW(db.beginTrans(), DbError);
    db.execute(u"INSERT INTO T VALUES (1)");
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 1);
    db.rollbackTrans();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 0);

    {
        ScopedTransaction outer(db);
        db.execute(u"INSERT INTO T VALUES (1)");
        {
            ScopedTransaction inner(db);
            db.execute(u"INSERT INTO T VALUES (2)");
            EXPECT_THROW(db.execute(u"INSERT INTO T VALUES ('x')"), DbError);
        }  // the inner work is rolled back, the outer goes on
        db.execute(u"INSERT INTO T VALUES (3)");
        outer.commit();
    }
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 2);
    EXPECT_EQ(db.execute(u"UPDATE T SET A = A + 10"), 2);

    // A failed statement spoils the server's transaction: its commit fails, nothing of it stays.
    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (4)");
    EXPECT_THROW(db.execute(u"INSERT INTO T VALUES ('x')"), DbError);
    EXPECT_THROW(db.commitTrans(), DbError);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 2);
}

TEST_F(ServerConnection, RowsWrittenOneAtATimeKeepTheirOwnValues) {
    // One text run again with new parameters inside a transaction, then texts whose literals
    // differ in length: each row gets the values its own statement carried.
    db.executeNative(u"CREATE TABLE T (K integer, Name varchar(10), Amount double precision)");
    const QString marked = QStringLiteral("INSERT INTO T (K, Name, Amount) VALUES (?, ?, ?)");
    {
        ScopedTransaction rows(db);
        for (int k = 10; k < 13; ++k) {
            db.execute(marked, {k, QStringLiteral("p%1").arg(k), k * 1.5});
        }
        rows.commit();
    }
    for (const char* text : {"INSERT INTO T (K, Name, Amount) VALUES (20, 'a', 1)",
                             "INSERT INTO T (K, Name, Amount) VALUES (210, 'bcd', 22.5)",
                             "INSERT INTO T (K, Name, Amount) VALUES (20, 'a', 1)"}) {
        db.execute(QString::fromUtf8(text));
    }
    db.execute(marked, {13, QStringLiteral("p13"), 0});
    Recordset rs;
    rs.open(u"SELECT K, Name, Amount FROM T ORDER BY K", db);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        rows << QStringLiteral("%1|%2|%3")
                    .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
    }
    EXPECT_EQ(rows, (QStringList{"10|p10|15", "11|p11|16.5", "12|p12|18", "13|p13|0", "20|a|1", "20|a|1",
                                 "210|bcd|22.5"}));
}

TEST_F(ServerConnection, KnowsItsTablesAndColumnsInAnyCase) {
    db.executeNative(u"CREATE TABLE tvehicle (flgno integer)");
    EXPECT_TRUE(db.hasTable(u"tvehicle"));
    EXPECT_TRUE(db.hasColumn(u"TVEHICLE", u"flgno"));
    EXPECT_FALSE(db.hasColumn(u"TVehicle", u"Other"));
    EXPECT_FALSE(db.hasTable(u"TOther"));
}

TEST_F(ServerConnection, ServerRefusalsBecomeDbErrors) {
    db.executeNative(u"CREATE TABLE T (A integer PRIMARY KEY)");
    db.execute(u"INSERT INTO T VALUES (1)");
    try {
        db.execute(u"INSERT INTO T VALUES (1)");
        ADD_FAILURE() << "a duplicate key was taken";
    } catch (const DbError& error) {
        EXPECT_FALSE(error.isBusy());
        EXPECT_EQ(error.sql(), QStringLiteral("INSERT INTO T VALUES (1)"));
    }
    EXPECT_THROW(db.execute(u"INSERT INTO T VALUES (?)"), DbError);  // a parameter too few
    Recordset rs;
    EXPECT_THROW(rs.open(u"UPDATE T SET A = 2", db), DbError);  // answers no rows: not run
    EXPECT_EQ(countOf(db, QStringLiteral("T WHERE A = 1")), 1);

    // A row another session holds past the wait is Busy, as a locked SQLite file is.
    Connection other;
    other.openServer(schema.connectionText(), {});
    other.beginTrans();
    other.execute(u"UPDATE T SET A = 1 WHERE A = 1");
    db.executeNative(u"SET lock_timeout = 200");
    try {
        db.execute(u"UPDATE T SET A = 1 WHERE A = 1");
        ADD_FAILURE() << "the held row was written";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isBusy());
    }
    other.rollbackTrans();
}

// The session ended under the program (the server restarted, an administrator ended it):
// outside a transaction the next statement opens it again; inside one the work is lost and
// the statement fails.
TEST_F(ServerConnection, ALostSessionIsOpenedAgainOutsideATransaction) {
    db.executeNative(u"CREATE TABLE t (a integer)");
    db.execute(u"INSERT INTO T VALUES (1)");
    auto endSession = [&] {
        Recordset pid;
        pid.open(u"SELECT pg_backend_pid()", db);
        Connection admin;
        admin.openServer(schema.connectionText(), {});
        admin.execute(u"SELECT pg_terminate_backend(?)", {pid.value(0).toInt()});
    };
    endSession();
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 1);
    db.setCommandTimeout(7);  // the session's settings are made again
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 1);

    db.beginTrans();
    db.execute(u"INSERT INTO T VALUES (2)");
    endSession();
    EXPECT_THROW(db.execute(u"INSERT INTO T VALUES (3)"), DbError);
    EXPECT_EQ(countOf(db, QStringLiteral("T")), 1);
}

// Statements are prepared once per shape; a view made anew with other columns is read with
// its new columns, not a statement prepared for the old ones.
TEST_F(ServerConnection, PreparedStatementsFollowChangedViews) {
    db.executeNative(u"CREATE TABLE t (a integer, b integer); INSERT INTO t VALUES (1, 2)");
    db.execute(u"CREATE VIEW [V] AS SELECT A FROM T");
    Recordset rs;
    rs.open(u"SELECT * FROM V", db);
    EXPECT_EQ(rs.fieldCount(), 1);
    db.execute(u"CREATE VIEW [V] AS SELECT B, A FROM T");
    rs.open(u"SELECT * FROM V", db);
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.value(0).toInt(), 2);
}

// A closed connection's session serves the next connection to the same database (a look-up
// connects and closes each time), with what it left open rolled back and its settings reset.
TEST_F(ServerConnection, AClosedConnectionsSessionServesTheNextOne) {
    db.executeNative(u"CREATE TABLE t (a integer)");
    auto backend = [](Connection& connection) {
        Recordset pid;
        pid.open(u"SELECT pg_backend_pid()", connection);
        return pid.value(0).toInt();
    };
    Connection first;
    first.openServer(schema.connectionText(), {});
    const int pid = backend(first);
    first.executeNative(u"SET lock_timeout = 1");
    first.beginTrans();
    first.execute(u"INSERT INTO T VALUES (1)");
    first.close();

    Connection second;
    second.openServer(schema.connectionText(), {});
    EXPECT_EQ(backend(second), pid);
    EXPECT_FALSE(second.inTransaction());
    EXPECT_EQ(countOf(second, QStringLiteral("T")), 0);
    Recordset timeout;
    timeout.open(u"SELECT current_setting('lock_timeout')", second);
    EXPECT_EQ(timeout.value(0).toString(), QStringLiteral("30s"));
}

// Readings of the tables' columns (not of the views' alone) the connections' catalogues send.
class TableReadings {
  public:
    TableReadings() {
        gv::db::ServerSession::setTrace(
            [this](const QString& sql, const QList<std::optional<QByteArray>>&, const QList<unsigned int>&) {
                if (sql.contains(QLatin1String("pg_attribute")) &&
                    !sql.contains(QLatin1String("relkind = 'v'"))) {
                    ++count;
                }
            });
    }
    ~TableReadings() { gv::db::ServerSession::setTrace({}); }
    int count = 0;
};

// Whether a new connection's catalogue knows the column, and how often it read the tables for it.
std::pair<bool, int> newConnectionKnows(const QString& connectionText, const QString& table,
                                        const QString& column) {
    const TableReadings readings;
    Connection db;
    db.openServer(connectionText, {});
    const gv::db::CatalogueTable* read = db.catalogue().table(table);
    return {read != nullptr && read->column(column) != nullptr, readings.count};
}

// A new connection takes the suite's tables as another connection of the program read them (each
// look-up and form opens its own, and the reading is the server's work as much as the program's),
// while the schema's recorded version and what the program itself changed leave them standing; a
// change either way, or another database, is read afresh.
TEST_F(ServerConnection, NewConnectionsReadTheTablesAgainOnlyAfterAChange) {
    db.executeNative(
        u"CREATE TABLE gv_schema_version (version integer NOT NULL); INSERT INTO gv_schema_version VALUES "
        u"(1); "
        u"CREATE TABLE t (a integer)");
    struct Case {
        const char* change;
        const char* column;
        std::function<QString()> make;  // the change; answers the connection text to read on
        int readings;
    };
    std::unique_ptr<TestServerDatabase> another;
    const Case cases[] = {
        {"none", "a", [&] { return schema.connectionText(); }, 0},
        {"an upgrade by another program", "b",
         [&] {
             gv::db::ServerSession other(schema.connectionText());
             other.runNative(
                 u"BEGIN; ALTER TABLE t ADD COLUMN b integer; DELETE FROM gv_schema_version; INSERT INTO "
                 u"gv_schema_version VALUES (2); COMMIT");
             return schema.connectionText();
         },
         1},
        {"a table altered here", "c",
         [&] {
             db.executeNative(u"ALTER TABLE t ADD COLUMN c integer");
             return schema.connectionText();
         },
         1},
        {"a table altered in a transaction here, read elsewhere before its commit", "d",
         [&] {
             db.beginTrans();
             db.executeNative(u"ALTER TABLE t ADD COLUMN d integer");
             EXPECT_FALSE(
                 newConnectionKnows(schema.connectionText(), QStringLiteral("T"), QStringLiteral("D")).first);
             db.commitTrans();
             return schema.connectionText();
         },
         1},
        {"another database", "e",
         [&] {
             another = std::make_unique<TestServerDatabase>();
             gv::db::ServerSession other(another->connectionText());
             other.runNative(
                 u"CREATE TABLE gv_schema_version (version integer NOT NULL); INSERT INTO gv_schema_version "
                 u"VALUES (2); CREATE TABLE t (e integer)");
             return another->connectionText();
         },
         1},
    };
    // Read once by a connection of the program.
    EXPECT_TRUE(newConnectionKnows(schema.connectionText(), QStringLiteral("T"), QStringLiteral("A")).first);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const QString connectionText = c.make();
        const auto [known, readings] =
            newConnectionKnows(connectionText, QStringLiteral("T"), QString::fromLatin1(c.column));
        EXPECT_TRUE(known);
        EXPECT_EQ(readings, c.readings);
        // Read, it serves the next connection.
        EXPECT_EQ(newConnectionKnows(connectionText, QStringLiteral("T"), QString::fromLatin1(c.column)),
                  std::make_pair(true, 0));
    }
}

TEST_F(ServerConnection, CommandTimeoutStopsALongStatement) {
    db.setCommandTimeout(1);
    QElapsedTimer timer;
    timer.start();
    Recordset rs;
    try {
        rs.open(u"SELECT pg_sleep(60)", db);
        ADD_FAILURE() << "ran to its end";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.isBusy());
    }
    EXPECT_LT(timer.elapsed(), 1000 + gv::db::testing::kLoadedMachineSlackMs);
}

}  // namespace
