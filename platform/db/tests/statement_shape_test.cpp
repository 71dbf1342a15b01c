// Statement texts that differ only in their literals share one translation and one prepared
// statement, and each still gives its own answer.
#include "platform/db/statement_shape.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/statement_cache.h"

#include "platform/db/sqlite_functions.h"
#include "platform/testsupport/statement_recording.h"
#include "platform/values/vb.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <bit>
#include <functional>
#include <tuple>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;
using gv::db::shapeOf;
using gv::db::sql::Dialect;

// The rows of a query, each row's values joined by "|".
QStringList answerOf(Connection& db, const QString& sql) {
    Recordset rs;
    rs.open(sql, db);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            row << (gv::vb::isNull(rs.value(i)) ? QStringLiteral("<null>") : gv::vb::cstr(rs.value(i)));
        }
        out << row.join(u'|');
    }
    return out;
}

const char* const kShapeFixture = R"(
CREATE TABLE T (K INT, Name NVARCHAR(20) COLLATE NOCASE, Amount MONEY, D DATETIME, Code NVARCHAR(10) COLLATE NOCASE);
INSERT INTO T VALUES (1, 'O''Brien', -5, '2020-01-02 00:00:00', '001'),
                     (2, 'Smith', 100, '2021-03-04 00:00:00', '002'),
                     (3, '山田', -7.5, '2021-03-04 10:30:00', '003'),
                     (4, '鈴木', 0, NULL, '004');
)";

class StatementShapeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.open(QString(), Connection::Options{false, true});
        db.executeNative(QString::fromUtf8(kShapeFixture));
    }

    QStringList rows(const QString& sql) { return answerOf(db, sql); }

    Connection db;
};

TEST_F(StatementShapeTest, RowsWrittenOneAtATimeKeepTheirOwnValues) {
    // One text run again with new parameters, then texts whose literals differ in length one
    // after another and the first of them again: each row gets the values its own statement
    // carried.
    const QString marked = QStringLiteral("INSERT INTO T (K, Name, Amount) VALUES (?, ?, ?)");
    for (int k = 10; k < 13; ++k) {
        db.execute(marked, {k, QStringLiteral("p%1").arg(k), k * 1.5});
    }
    for (const char* text : {"INSERT INTO T (K, Name, Amount) VALUES (20, 'a', 1)",
                             "INSERT INTO T (K, Name, Amount) VALUES (210, 'bcd', 22.5)",
                             "INSERT INTO T (K, Name, Amount) VALUES (20, 'a', 1)",
                             "INSERT INTO T (K, Name, Amount) VALUES (3, 'O''Hara', -4)"}) {
        db.execute(QString::fromUtf8(text));
    }
    db.execute(marked, {13, QStringLiteral("p13"), 0});
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT K, Name, Amount FROM T WHERE K >= 10 OR Name = 'O''Hara' ORDER BY K, Name")),
              (QStringList{"3|O'Hara|-4", "10|p10|15", "11|p11|16.5", "12|p12|18", "13|p13|0", "20|a|1",
                           "20|a|1", "210|bcd|22.5"}));
}

TEST(StatementShape, LiteralsWhoseValuesDecideTheStatementStayInTheShape) {
    struct Case {
        const char* text;
        int lifted;
    };
    const Case cases[] = {
        {"SELECT TOP 1 [a] FROM t WHERE k = 5 ORDER BY 2", 1},
        {"SELECT TOP (3) [a] FROM t WHERE k = -5", 1},
        {"SELECT 'x' AS a, 1 FROM t", 0},
        {"SELECT a 'alias' FROM t WHERE b = N'x'", 1},
        {"INSERT INTO t (a, b) VALUES (1, N'x''y')", 2},
        {"INSERT INTO t SELECT 1, 'x' FROM u WHERE c = 2", 3},
        {"UPDATE t SET a = CAST(5 AS VARCHAR(10)) WHERE b = 'y'", 1},
        {"SELECT a FROM t WHERE b LIKE 'x%' ESCAPE '!'", 0},
        {"SELECT a FROM t GROUP BY a HAVING COUNT(*) > 2 ORDER BY 1 DESC", 1},
        {"SELECT a FROM t WHERE b IN (SELECT c FROM u WHERE d = 4)", 1},
        {"SELECT (SELECT MAX(c) FROM u WHERE d = 4) AS m FROM t", 0},
        {"CREATE TABLE x (a INT DEFAULT 0)", 0},
        {"PRAGMA table_info('x')", 0},
        {"SELECT a FROM t WHERE b = ?1 AND c = 0x1F", 0},
        {"DELETE FROM t WHERE d = '2020/1/1'; DELETE FROM u WHERE k = 3", 2},
        {"SELECT a FROM t WHERE b = 'it''s' -- 'comment'\n AND c = 1.5e3", 2},
        {"SELECT a FROM t WHERE b = '\x01''", 0},
        // Words of any case, beside their near neighbours of the same first letter.
        {"select top 2 a from t where k = 5 order by 1", 1},
        {"SELECT a FROM t WHERE k = 5 LIMIT 10 OFFSET 20", 1},
        {"SELECT a FROM t WHERE k = 1 UNION ALL SELECT b FROM u WHERE k = 2", 2},
        {"SELECT a FROM t WHERE k = 1 INTERSECT SELECT b FROM u WHERE k = 2", 2},
        {"SELECT a FROM t WHERE k = 1 EXCEPT SELECT b FROM u WHERE k = 2", 2},
        {"SELECT asc_1 FROM t WHERE tops = 1 AND allx = 2 AND selected = 3", 3},
        {"UPDATE t SET a = CONVERT(NVARCHAR(5), 12) WHERE k = 1", 1},
        {"UPDATE t SET a = STR(5, 2), b = CAST(1 AS NUMERIC(10, 2)) WHERE k = 1", 1},
        {"UPDATE t SET a = CAST(1 AS DECIMAL(5, 1)), b = CAST('x' AS NCHAR(3)) WHERE k = 1", 1},
        {"UPDATE t SET a = CAST('x' AS CHAR(2)), b = CAST('y' AS VARCHAR(4)) WHERE k = 1", 1},
        {"INSERT INTO t (a) VALUES (1) ON CONFLICT (a) DO UPDATE SET b = 2", 2},
        {"SELECT a FROM t WHERE b LIKE N'x%' AND c = 1", 1},
        {"exec p 1", 0},
        {"EXECUTE p 1", 0},
        {"DECLARE @a INT = 1", 0},
        {"drop table t; SELECT a FROM u WHERE k = 1", 0},
        {"ALTER TABLE t ADD a INT DEFAULT 1", 0},
        {"TRUNCATE TABLE t", 0},
        {"ATTACH 'x.db' AS x", 0},
        {"DETACH x", 0},
        {"VACUUM", 0},
        {"REINDEX t", 0},
        {"ANALYZE t", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(shapeOf(QString::fromUtf8(c.text), Dialect::TSql).literals.size()), c.lifted) << c.text;
    }
    EXPECT_TRUE(shapeOf(u"SELECT a FROM t WHERE b = 'x'", Dialect::Jet).literals.empty());
    EXPECT_EQ(shapeOf(u"SELECT a FROM t WHERE b = 'x' AND c = 1", Dialect::TSql).key,
              shapeOf(u"SELECT a FROM t WHERE b = N'O''Brien' AND c = 22.5", Dialect::TSql).key);
    EXPECT_NE(shapeOf(u"SELECT a FROM t WHERE b = 'x'", Dialect::TSql).key,
              shapeOf(u"SELECT a FROM t WHERE b = 1", Dialect::TSql).key);
}

// A plainly written number reads as the general parse reads it, to the last bit; any other
// text is left to that parse.
TEST(StatementShape, PlainDecimalsReadAsTheGeneralParseReadsThem) {
    const char* const plain[] = {"0",
                                 "7",
                                 "-0",
                                 "0.0",
                                 "-0.0",
                                 "1.5",
                                 "0.1",
                                 "0.3",
                                 "-123.75",
                                 "00012.50",
                                 "99999999.99",
                                 "0.00000000000001",
                                 "123456789012345",
                                 "-999999999999999",
                                 "1."};
    for (const char* text : plain) {
        const QString written = QString::fromLatin1(text);
        const std::optional<double> read = gv::db::plainDecimal(written);
        ASSERT_TRUE(read.has_value()) << text;
        bool ok = false;
        const double general = written.toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(general)) << text;
    }
    const char* const others[] = {"",      "-",     ".",
                                  ".5",    "1.2.3", "1e5",
                                  "+1",    " 1",    "1 ",
                                  "1,000", "0x1F",  "1234567890123456",
                                  "1.-2",  "--1",   "9007199.254740993"};
    for (const char* text : others) {
        EXPECT_FALSE(gv::db::plainDecimal(QString::fromLatin1(text)).has_value()) << text;
    }
    EXPECT_FALSE(gv::db::plainDecimal(u"１２").has_value());  // full-width digits
    // Prices and quantities of every size and number of decimals.
    QRandomGenerator random(87);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = int(random.bounded(8));
        const qint64 digits = qint64(random.bounded(1e15));
        QString written = QString::number(digits).rightJustified(decimals + 1, u'0');
        if (decimals > 0) {
            written.insert(written.size() - decimals, u'.');
        }
        if (random.bounded(2) == 0) {
            written.prepend(u'-');
        }
        const std::optional<double> read = gv::db::plainDecimal(written);
        ASSERT_TRUE(read.has_value()) << written.toStdString();
        ASSERT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(written.toDouble()))
            << written.toStdString();
    }
}

// A number written with decimals is bound as the number the text writes.
TEST_F(StatementShapeTest, DecimalLiteralsAreStoredAsTheNumbersTheyWrite) {
    db.executeNative(u"CREATE TABLE F (K INT, X FLOAT)");
    const char* const numbers[] = {"0.1",      "2.675",       "1234567.891",
                                   "0.000123", "99999999.99", "12345678901234.5"};
    int k = 0;
    for (const char* number : numbers) {
        db.execute(
            QStringLiteral("INSERT INTO F (K, X) VALUES (%1, %2)").arg(++k).arg(QLatin1String(number)));
    }
    Recordset rs;
    rs.open(u"SELECT X FROM F ORDER BY K", db);
    for (const char* number : numbers) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(gv::vb::cdbl(rs.value(0)), QString::fromLatin1(number).toDouble()) << number;
        rs.moveNext();
    }
}

TEST_F(StatementShapeTest, TextsDifferingInLiteralsShareOnePreparationAndGiveTheirOwnAnswers) {
    struct Case {
        const char* first;
        const char* firstAnswer;
        const char* second;
        const char* secondAnswer;
        bool shared;
    };
    const Case cases[] = {
        {"SELECT Name FROM T WHERE K = 1", "O'Brien", "SELECT Name FROM T WHERE K = 2", "Smith", true},
        {"SELECT K FROM T WHERE Name = 'O''Brien'", "1", "SELECT K FROM T WHERE Name = 'smith'", "2", true},
        {"SELECT K FROM T WHERE Name = N'山田'", "3", "SELECT K FROM T WHERE Name = N'鈴木'", "4", true},
        {"SELECT K FROM T WHERE Amount = -5", "1", "SELECT K FROM T WHERE Amount = -7.5", "3", true},
        {"SELECT K FROM T WHERE Amount * 2 + 1 > 150", "2", "SELECT K FROM T WHERE Amount * 2 + 1 > 0", "2,4",
         true},
        // A sign is part of the shape: a negative number makes a shape of its own.
        {"SELECT K FROM T WHERE Amount > 50", "2", "SELECT K FROM T WHERE Amount > -6", "1,2,4", false},
        {"SELECT K FROM T WHERE D = '2020/01/02'", "1", "SELECT K FROM T WHERE D = '2021-03-04 10:30'", "3",
         true},
        {"SELECT K FROM T WHERE D BETWEEN '2021/3/1' AND '2021/3/31'", "2,3",
         "SELECT K FROM T WHERE D BETWEEN '20200101' AND '20200131'", "1", true},
        {"SELECT K FROM T WHERE D IN ('2020/1/2', '2021/3/4')", "1,2",
         "SELECT K FROM T WHERE D IN ('2021/3/4 10:30', '1999/1/1')", "3", true},
        {"SELECT K FROM T WHERE D = ''", "", "SELECT K FROM T WHERE D = '2020/1/2'", "1", true},
        {"SELECT K FROM T WHERE K IN (1, 2)", "1,2", "SELECT K FROM T WHERE K IN (3, 4)", "3,4", true},
        {"SELECT K FROM T WHERE K IN (1, 2)", "1,2", "SELECT K FROM T WHERE K IN (1, 2, 3)", "1,2,3", false},
        {"SELECT TOP 1 K FROM T ORDER BY K", "1", "SELECT TOP 3 K FROM T ORDER BY K", "1,2,3", false},
        {"SELECT K, Name FROM T WHERE K < 3 ORDER BY 1 DESC", "2|Smith,1|O'Brien",
         "SELECT K, Name FROM T WHERE K < 3 ORDER BY 2", "1|O'Brien,2|Smith", false},
        {"SELECT K FROM T WHERE Name LIKE 'S%'", "2", "SELECT K FROM T WHERE Name LIKE 'O%'", "1", false},
        {"SELECT K FROM T WHERE Code = '00' + '1'", "1", "SELECT K FROM T WHERE Code = '00' + '4'", "4",
         true},
        {"SELECT K FROM T WHERE CAST(Amount AS VARCHAR(3)) = '100'", "2",
         "SELECT K FROM T WHERE CAST(Amount AS VARCHAR(3)) = '-5'", "1", true},
        {"SELECT K, 'a' AS Tag FROM T WHERE K = 1", "1|a", "SELECT K, 'b' AS Tag FROM T WHERE K = 1", "1|b",
         false},
        // A number written twice is one value: texts whose numbers repeat alike share a shape,
        // a text whose numbers differ where the other's repeat has a shape of its own.
        {"SELECT K FROM T WHERE K = 1 OR K = 1", "1", "SELECT K FROM T WHERE K = 2 OR K = 2", "2", true},
        {"SELECT K FROM T WHERE K = 2 OR K = 2", "2", "SELECT K FROM T WHERE K = 3 OR K = 2", "2,3", false},
        {"SELECT K FROM T WHERE K = 3 OR K = 2", "2,3", "SELECT K FROM T WHERE K = 2 OR K = 2", "2", false},
        {"SELECT K FROM T WHERE K = 4 AND Amount = 0", "4", "SELECT K FROM T WHERE K = 0 AND Amount = 0", "",
         false},
        // The same place repeating another earlier number (the fee look-ups write a code and a
        // class, then one of them again) is a shape of its own, bound to the number it repeats.
        {"SELECT K FROM T WHERE K >= 2 AND K <= 4 AND K <> 2", "3,4",
         "SELECT K FROM T WHERE K >= 2 AND K <= 4 AND K <> 4", "2,3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SetUp();  // a fresh connection: no case finds another's shapes
        const long before = db.translationCount();
        EXPECT_EQ(rows(QString::fromUtf8(c.first)).join(u','), QString::fromUtf8(c.firstAnswer));
        EXPECT_EQ(rows(QString::fromUtf8(c.second)).join(u','), QString::fromUtf8(c.secondAnswer));
        // Again, now both from the caches.
        EXPECT_EQ(rows(QString::fromUtf8(c.first)).join(u','), QString::fromUtf8(c.firstAnswer));
        EXPECT_EQ(db.translationCount() - before, c.shared ? 1 : 2);
    }
}

TEST_F(StatementShapeTest, WritesBindTheirValuesAndDates) {
    const int statementsBefore = db.cachedStatements();
    db.execute(u"INSERT INTO T (K, Name, D) VALUES (10, 'It''s', '2022/05/06')");
    db.execute(u"INSERT INTO T (K, Name, D) VALUES (11, N'ヴェゼル', '')");
    db.execute(u"UPDATE T SET Amount = 12.25, D = '2023/7/8 9:10' WHERE K = 11");
    db.execute(u"UPDATE T SET Amount = 3, D = '2023/1/2' WHERE K = 10");
    EXPECT_EQ(db.cachedStatements() - statementsBefore, 2);  // one INSERT, one UPDATE
    EXPECT_EQ(rows(QStringLiteral("SELECT K, Name, Amount, D FROM T WHERE K >= 10 ORDER BY K")),
              QStringList({QStringLiteral("10|It's|3|2023/01/02"),
                           QStringLiteral("11|ヴェゼル|12.25|2023/07/08 9:10:00")}));
}

TEST_F(StatementShapeTest, ATextThatIsNoDateFailsWhereADateIsNeededEveryTime) {
    EXPECT_EQ(rows(QStringLiteral("SELECT K FROM T WHERE D = '2020/1/2'")), QStringList{QStringLiteral("1")});
    for (int i = 0; i < 2; ++i) {
        try {
            rows(QStringLiteral("SELECT K FROM T WHERE D = 'tomorrow'"));
            FAIL() << "no error";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("tomorrow"))) << error.what();
            EXPECT_EQ(error.sql(), QStringLiteral("SELECT K FROM T WHERE D = 'tomorrow'"));
        }
    }
}

TEST_F(StatementShapeTest, CachesStayBoundedAndEvictionKeepsAnswersRight) {
    // More distinct shapes than the connection keeps (the column alias stays in the shape).
    const int shapes = Connection::kCachedShapes + 50;
    for (int i = 0; i < shapes; ++i) {
        const int k = i % 4 + 1;
        EXPECT_EQ(rows(QStringLiteral("SELECT K AS c%1 FROM T WHERE K = %2").arg(i).arg(k)),
                  QStringList{QString::number(k)});
    }
    EXPECT_LE(db.cachedTranslations(), Connection::kCachedShapes);
    EXPECT_LE(db.cachedStatements(), Connection::kCachedShapes);
    // The first shapes were let go: they are made again and still answer right.
    for (int i = 0; i < 10; ++i) {
        const int k = (i + 2) % 4 + 1;
        EXPECT_EQ(rows(QStringLiteral("SELECT K AS c%1 FROM T WHERE K = %2").arg(i).arg(k)),
                  QStringList{QString::number(k)});
    }
    // Many texts of one shape take one entry each way.
    const int translations = db.cachedTranslations();
    const int statements = db.cachedStatements();
    for (int i = 0; i < 2000; ++i) {
        db.execute(QStringLiteral("UPDATE T SET Name = 'n%1', Amount = %2 WHERE K = 4").arg(i).arg(i * 0.5));
    }
    EXPECT_LE(db.cachedTranslations() - translations, 1);
    EXPECT_LE(db.cachedStatements() - statements, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Name, Amount FROM T WHERE K = 4")),
              QStringList{QStringLiteral("n1999|999.5")});
}

// The shape of a text run once is not kept (a save's texts, each with its row's values, mostly
// never come again); a text run again keeps it, and answers the same each time.
TEST_F(StatementShapeTest, AShapeIsKeptForATextRunAgain) {
    const int before = db.cachedShapes();
    for (int i = 0; i < 300; ++i) {
        db.execute(QStringLiteral("UPDATE T SET Name = 'n%1' WHERE K = 4").arg(i));
    }
    EXPECT_EQ(db.cachedShapes(), before);
    const QString load = QStringLiteral("SELECT Name FROM T WHERE K = 4 AND Amount = 0");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        db.execute(QStringLiteral("UPDATE T SET Amount = 0 WHERE K = %1").arg(run + 1));
        EXPECT_EQ(rows(load), QStringList{QStringLiteral("n299")});
        EXPECT_EQ(db.cachedShapes(), before + (run == 0 ? 0 : 1));
    }
    for (int i = 0; i < 300; ++i) {
        db.execute(QStringLiteral("UPDATE T SET Name = 'm%1' WHERE K = 4").arg(i));
    }
    EXPECT_EQ(db.cachedShapes(), before + 1);
    EXPECT_EQ(rows(load), QStringList{QStringLiteral("m299")});
}

// A text run often is planned once, and planned again when what its plan was made for changes:
// the kinds of its parameters (a text column compared with a number compares as a number), or
// the database, when the connection is opened on another file whose view of that name gives
// numbers where the first one's gave dates.
TEST_F(StatementShapeTest, ATextRunOftenIsPlannedAgainForOtherParametersOrAnotherFile) {
    const QString byCode = QStringLiteral("SELECT K FROM T WHERE Code = ?");
    const auto keys = [this](const QString& sql, const gv::db::Parameters& parameters = {}) {
        Recordset rs;
        rs.open(sql, db, parameters);
        QStringList found;
        for (; !rs.eof(); rs.moveNext()) {
            found << gv::vb::cstr(rs.value(0));
        }
        return found.join(u',');
    };
    // Each text runs after another, as a form's look-ups do (a text run twice in a row is
    // planned once either way).
    const QString other = QStringLiteral("SELECT K FROM T WHERE K = 4");
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(keys(byCode, {QStringLiteral("2")}), QString()) << run;
        EXPECT_EQ(keys(other), QStringLiteral("4"));
    }
    EXPECT_EQ(keys(byCode, {2}), QStringLiteral("2"));
    EXPECT_EQ(keys(other), QStringLiteral("4"));
    EXPECT_EQ(keys(byCode, {QStringLiteral("002")}), QStringLiteral("2"));

    QTemporaryDir dir;
    for (const auto& [file, view, answer] :
         {std::tuple{"dates.db", "SELECT MAX(D) AS X FROM T", "2021/03/04"},
          std::tuple{"counts.db", "SELECT COUNT(*) AS X FROM T", "4"}}) {
        SCOPED_TRACE(file);
        db.open(dir.filePath(QString::fromLatin1(file)), Connection::Options{false, true});
        db.executeNative(QString::fromUtf8(kShapeFixture));
        db.execute(QStringLiteral("CREATE VIEW V AS ") + QString::fromLatin1(view));
        for (int run = 0; run < 3; ++run) {
            Recordset rs;
            rs.open(u"SELECT X FROM V", db);
            const gv::Value x = rs.value(0);
            EXPECT_EQ(
                gv::vb::kindOf(x) == gv::vb::Kind::Date ? gv::vb::format(x, u"yyyy/mm/dd") : gv::vb::cstr(x),
                QString::fromLatin1(answer))
                << run;
            EXPECT_EQ(keys(other), QStringLiteral("4"));
        }
    }
}

// The back end gives a statement back to the entry it borrowed it from by that entry's address
// while the cache's count of entries let go stands: finding and adding entries must leave the
// count and every value where it is, and letting one go (evicted, replaced, dropped, cleared)
// must move the count.
TEST(StatementCache, AValueStaysWhereItIsUntilAnEntryIsLetGo) {
    gv::db::LruCache<int> cache(3);
    const auto none = [](int&) {};
    int* first = &cache.insert(QStringLiteral("a"), 1, none);
    cache.insert(QStringLiteral("b"), 2, none);
    quint64 removals = cache.removals();
    EXPECT_EQ(cache.find(QStringLiteral("b")), cache.peek(QStringLiteral("b")));
    cache.insert(QStringLiteral("c"), 3, none);
    cache.find(QStringLiteral("a"));
    EXPECT_EQ(cache.removals(), removals);
    EXPECT_EQ(first, cache.peek(QStringLiteral("a")));
    EXPECT_EQ(*first, 1);

    const std::function<void()> lettingGo[] = {
        [&] { cache.insert(QStringLiteral("d"), 4, none); },  // evicts the least recently used
        [&] { cache.insert(QStringLiteral("a"), 5, none); },  // replaces a value
        [&] { cache.removeIf([](int v) { return v == 4; }, none); },
        [&] { cache.clear(none); },
    };
    for (const auto& letGo : lettingGo) {
        letGo();
        EXPECT_NE(cache.removals(), removals);
        removals = cache.removals();
    }
}

TEST_F(StatementShapeTest, ParametersAndLiteralsOfOneTextBindInTheirPlaces) {
    Recordset rs;
    rs.open(u"SELECT K FROM T WHERE Name = ? AND Amount > -10 AND K < ?", db, {QStringLiteral("山田"), 5});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 3);
    rs.open(u"SELECT K FROM T WHERE Name = ? AND Amount > 50 AND K < ?", db, {QStringLiteral("Smith"), 5});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 2);
}

// A table of searches run twice: through texts that share shapes (each after texts of its
// shape with other values) and, on a second connection, each text translated with its
// literals written in. Every answer must be the same.
TEST(StatementShapes, AnswerAsTheTextsWrittenOut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shapes.db"));
    Connection shaped, exact;
    shaped.open(path, Connection::Options{false, true});
    shaped.executeNative(
        u"CREATE TABLE TCmp ([No] INT, [Name] NVARCHAR(40) COLLATE NOCASE, [PlateNo] NVARCHAR(8) COLLATE "
        u"NOCASE, [Code] INT, [DT] DATETIME, [Amount] MONEY);"
        u"INSERT INTO TCmp VALUES (1, 'ｶｰｺﾞ', '01234', 7, '2024-01-05 00:00:00', 10.5),"
        u"(2, 'カーゴ', '1234 ', 8, '2024-01-06 00:00:00', -3),"
        u"(3, 'かーご', '12a', 9, NULL, 0),"
        u"(4, 'ガーゴ', '', 10, '2023-12-31 00:00:00', 100),"
        u"(5, 'ABC  ', NULL, 11, NULL, NULL),"
        u"(6, 'ａｂｃ', '9', 12, '2024-01-05 10:30:00', 7),"
        u"(7, 'abd', '09', 13, NULL, 7.25),"
        u"(8, '[A]', '10', 14, NULL, 1),"
        u"(9, 'O''Brien', 'A1', 15, NULL, 2),"
        u"(10, '100%', '1300', 16, NULL, 3);");
    shaped.execute(
        u"CREATE VIEW VCmp AS SELECT [No], CASE WHEN [No] < 3 THEN [DT] ELSE NULL END AS CaseDT, [Name] "
        u"FROM TCmp");
    shaped.execute(
        u"CREATE VIEW VCmpMax AS SELECT [Code] AS [No], MAX([DT]) AS MaxDT FROM TCmp GROUP BY [Code]");
    exact.open(path, Connection::Options{true, false, Dialect::TSql, false});

    const char* const texts[] = {
        "SELECT [No] FROM TCmp WHERE [PlateNo] = 1234",  // a text column against a number
        "SELECT [No] FROM TCmp WHERE [PlateNo] = 9",
        "SELECT [No] FROM TCmp WHERE [PlateNo] = 1234.0",
        "SELECT [No] FROM TCmp WHERE [PlateNo] = '1234'",  // ... against a text
        "SELECT [No] FROM TCmp WHERE [PlateNo] = '09'",
        "SELECT [No] FROM TCmp WHERE [PlateNo] < 10",
        "SELECT [No] FROM TCmp WHERE [PlateNo] < 1300",
        "SELECT [No] FROM TCmp WHERE [PlateNo] IN (1234, 9)",
        "SELECT [No] FROM TCmp WHERE [PlateNo] IN (10, 1300)",
        "SELECT [No] FROM TCmp WHERE [PlateNo] IN ('09', '10')",
        "SELECT [No] FROM TCmp WHERE [Code] = '8'",  // a number column against a text
        "SELECT [No] FROM TCmp WHERE [Code] = '13'",
        "SELECT [No] FROM TCmp WHERE [Code] + 1 = 9",
        "SELECT [No] FROM TCmp WHERE [Code] + 1 = 15",
        "SELECT [No] FROM TCmp WHERE [Code] BETWEEN 8 AND 10",
        "SELECT [No] FROM TCmp WHERE [Code] BETWEEN 12 AND 14",
        "SELECT [No] FROM TCmp WHERE [Amount] > -1",
        "SELECT [No] FROM TCmp WHERE [Amount] > -5",
        "SELECT [No] FROM TCmp WHERE [Amount] = 7.25",
        "SELECT [No] FROM TCmp WHERE [Amount] = 7",
        "SELECT [No] FROM TCmp WHERE [Name] = 'カーゴ'",  // the suite's equality rule
        "SELECT [No] FROM TCmp WHERE [Name] = 'abc'",
        "SELECT [No] FROM TCmp WHERE [Name] = 'O''Brien'",
        "SELECT [No] FROM TCmp WHERE [Name] = N'ガーゴ'",
        "SELECT [No] FROM TCmp WHERE [Name] + 'x' = 'abcx'",
        "SELECT [No] FROM TCmp WHERE [Name] + 'x' = 'ｶｰｺﾞx'",
        "SELECT [No] FROM TCmp WHERE 'ABC' = [Name]",
        "SELECT [No] FROM TCmp WHERE [Name] LIKE 'ab%'",
        "SELECT [No] FROM TCmp WHERE [Name] LIKE 'ｶ%'",
        "SELECT [No] FROM TCmp WHERE [Name] LIKE '[A]%'",
        "SELECT [No] FROM TCmp WHERE [Name] LIKE '100%'",
        "SELECT [No] FROM TCmp WHERE [Name] LIKE 'O''%'",
        "SELECT [No] FROM TCmp WHERE [DT] = '2024/1/5'",  // dates
        "SELECT [No] FROM TCmp WHERE [DT] = '2024-01-06'",
        "SELECT [No] FROM TCmp WHERE [DT] = '2024/1/5 10:30'",
        "SELECT [No] FROM TCmp WHERE [DT] = ''",
        "SELECT [No] FROM TCmp WHERE [DT] >= '2024/01/05'",
        "SELECT [No] FROM TCmp WHERE [DT] >= '2023/12/31 0:00:00'",
        "SELECT [No] FROM TCmp WHERE [DT] BETWEEN '2024/1/1' AND '2024/1/5'",
        "SELECT [No] FROM TCmp WHERE [DT] BETWEEN '2023/1/1' AND '2024/12/31'",
        "SELECT [No] FROM TCmp WHERE [DT] IN ('2024/1/5', '2024/1/6')",
        "SELECT [No] FROM TCmp WHERE [DT] IN ('2023/12/31', '1999/1/1')",
        "SELECT [No] FROM VCmp WHERE [CaseDT] = '2024/1/6'",  // dates through views
        "SELECT [No] FROM VCmp WHERE [CaseDT] = '2024/1/5'",
        "SELECT [No] FROM VCmp WHERE [CaseDT] < '2024/01/06'",
        "SELECT [No] FROM VCmpMax WHERE [MaxDT] >= '2024/1/1'",
        "SELECT [No] FROM VCmpMax WHERE [MaxDT] >= '2023/1/1'",
        "SELECT TOP 2 [No] FROM TCmp WHERE [Code] > 8",  // TOP stays in the text
        "SELECT TOP 3 [No] FROM TCmp WHERE [Code] > 9",
        "SELECT [No] FROM TCmp WHERE [No] IN (1, 2)",  // IN lists: one shape a length
        "SELECT [No] FROM TCmp WHERE [No] IN (3, 4)",
        "SELECT [No] FROM TCmp WHERE [No] IN (1, 2, 9)",
        "SELECT [No] FROM TCmp WHERE [No] IN (SELECT [No] FROM TCmp WHERE [Code] = 8)",
        "SELECT [No] FROM TCmp WHERE [No] IN (SELECT [No] FROM TCmp WHERE [Code] = 12)",
        "SELECT [No] FROM TCmp WHERE CASE WHEN [Code] > 10 THEN 'big' ELSE 'small' END = 'big'",
        "SELECT [No] FROM TCmp WHERE CASE WHEN [Code] > 12 THEN 'big' ELSE 'small' END = 'small'",
        "SELECT [No], 'a' AS Tag, [Code] * 2 FROM TCmp WHERE [Code] = 9",
        "SELECT [No], 'b' AS Tag, [Code] * 3 FROM TCmp WHERE [Code] = 10",
        "SELECT [No] FROM TCmp WHERE [No] < 5 ORDER BY 1 DESC",
        "SELECT [No] FROM TCmp WHERE [No] < 4 ORDER BY 1 DESC",
        "SELECT [No] FROM TCmp WHERE [Code] = 8 OR [Code] = 8",
        "SELECT [No] FROM TCmp WHERE [Code] = 9 OR [Code] = 8",
        "SELECT [No] FROM TCmp WHERE [Code] = 8 OR [Code] = 9",
        "SELECT [No] FROM TCmp WHERE [No] = 1 AND [Code] = 1",
        "SELECT [No] FROM TCmp WHERE [No] = 1 AND [Code] = 8",
        "SELECT [No] FROM TCmp WHERE [Code] = '8' OR [Code] = 8",
        "SELECT [No] FROM TCmp WHERE [Code] = 8.0 OR [Code] = 8",
    };
    auto answer = [](Connection& db, const QString& text) {
        return answerOf(
                   db, text.contains(QLatin1String("ORDER BY")) ? text : text + QStringLiteral(" ORDER BY 1"))
            .join(u',');
    };
    for (const char* text : texts) {
        const QString sql = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(answer(shaped, sql), answer(exact, sql));
    }
    // Once more, every text now meeting the shapes the others left behind.
    for (const char* text : texts) {
        const QString sql = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(answer(shaped, sql), answer(exact, sql));
    }
    EXPECT_LT(shaped.translationCount(), exact.translationCount());
}

// A look-up that writes one number twice, [Class] = 0 OR [Class] = 0 ORDER BY [Class] DESC (the
// fee of a price class or of class 0 before it), is planned as the number written out: the class
// is one value, so the rows are not sorted, where two parameters would need a sort of them.
TEST(StatementShapes, ANumberWrittenTwiceIsOneValueToThePlan) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fees.db"));
    gv::bench::StatementTrace::clear();
    gv::bench::StatementTrace::install();
    Connection db;
    db.open(path, Connection::Options{false, true});
    db.executeNative(
        u"CREATE TABLE Fee (Code INT, Class INT, Amount INT);"
        u"INSERT INTO Fee VALUES (6, 0, 1000), (6, 2, 1500), (7, 0, 700), (6, 5, 2000);");
    gv::bench::StatementTrace::setRecording(true);
    const QStringList classZero = answerOf(
        db, QStringLiteral("SELECT TOP 1 Amount FROM Fee WHERE Code = 6 AND (Class = 0 OR Class = 0) "
                           "ORDER BY Class DESC"));
    const QStringList classTwo = answerOf(
        db, QStringLiteral("SELECT TOP 1 Amount FROM Fee WHERE Code = 6 AND (Class = 2 OR Class = 0) "
                           "ORDER BY Class DESC"));
    gv::bench::StatementTrace::setRecording(false);
    gv::bench::StatementTrace::uninstall();
    EXPECT_EQ(classZero, QStringList{QStringLiteral("1000")});
    EXPECT_EQ(classTwo, QStringList{QStringLiteral("1500")});

    // Their plans, asked of SQLite for the statements as they were prepared.
    QStringList sorted;
    int planned = 0;
    sqlite3* bare = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    gv::db::registerSqlFunctions(bare, Dialect::TSql);
    for (const gv::bench::TracedStatement& statement : gv::bench::StatementTrace::statements()) {
        if (statement.shape.find("Fee") == std::string::npos) {
            continue;
        }
        ++planned;
        sqlite3_stmt* plan = nullptr;
        const std::string explain = "EXPLAIN QUERY PLAN " + statement.shape;
        ASSERT_EQ(sqlite3_prepare_v2(bare, explain.c_str(), -1, &plan, nullptr), SQLITE_OK)
            << statement.shape;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString step =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (step.contains(QLatin1String("TEMP B-TREE"))) {
                sorted << QString::fromStdString(statement.sql);
            }
        }
        sqlite3_finalize(plan);
    }
    sqlite3_close(bare);
    EXPECT_EQ(planned, 2);
    // The class 2 look-up has two values and sorts its rows; the class 0 one does not.
    EXPECT_EQ(sorted.size(), 1) << sorted.join(u'\n').toStdString();
    gv::bench::StatementTrace::clear();
}

}  // namespace
