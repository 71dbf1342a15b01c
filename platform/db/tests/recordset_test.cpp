/*
 * Runs recordsets over small SQLite tables and checks moving, typed fields, lookup by name, find
 * and filter. A test opens a statement on its connection and compares the answers with the
 * inserted values, with a formula or with a row-by-row scan. Moves, find and setFilter all act on
 * one current row, so the order of calls matters: a check often depends on where the one before it
 * left the recordset. The fixture's tests share a three-row table, while the filter and wide-row
 * tests build larger ones of their own.
 */
#include "platform/db/recordset.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

using gv::db::AdoType;
using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;

// gtest makes a new fixture object for each test, so the table starts fresh. The recordsets are
// locals of the test bodies and are destroyed before db.
class RecordsetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.open(QString(), Connection::Options{false, true});
        // The declared types matter as much as the rows, because the field tests expect types that
        // follow from them. Row 2 brings the Nulls and a money value with four decimals; row 3
        // brings the zero date and an upper-case 'X' that is searched for as 'x'.
        db.executeNative(QStringLiteral(
            "CREATE TABLE TVehiInfo ([TVehi-No] FLOAT, [TVehi-Shubetu] SMALLINT, [TVehi-Ruibetu1] INT, "
            "[TVehi-Haikiryo] REAL, [TVehi-JuryoZei] MONEY, [TVehi-RentFlg] BIT, [TVehi-NoxDT] DATETIME, "
            "[TVehi-Katasiki] NVARCHAR(20) COLLATE NOCASE, [TVehi-PlateKana] NCHAR(2) COLLATE NOCASE, "
            "[TVehi-Kingaku] DECIMAL(12,2), [TVehi-DlDate] INT NOT NULL DEFAULT 0);"
            "INSERT INTO TVehiInfo VALUES (1, 1, 12345, 0.66, 6600, 1, '2021-03-20 00:00:00', 'DBA-ZC72S', "
            "'わ', 1.5, 0);"
            "INSERT INTO TVehiInfo VALUES (2, NULL, NULL, NULL, 1234.5678, 0, NULL, '', NULL, NULL, "
            "20200101);"
            "INSERT INTO TVehiInfo VALUES (3, 2, 1, 1.5, 0, 0, '1899-12-30 00:00:00', 'X', 'さ', 0, 0);"));
    }
    Connection db;
};

TEST_F(RecordsetTest, MovesOverTheRowsAndCountsThem) {
    Recordset rs;
    rs.open(u"SELECT [TVehi-No] FROM TVehiInfo ORDER BY [TVehi-No]", db);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveLast();
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 3);
    // One step past the last row is a state of its own: eof is true, no row is current, and
    // reading a value throws.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(0), DbError);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    // Positions count from 1, so 2 is the second vehicle. Setting one also leads back from before
    // the first row.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(gv::vb::clng(rs.value(u"tvehi-no")), 2);

    Recordset empty;
    empty.open(u"SELECT * FROM TVehiInfo WHERE [TVehi-No] = 99", db);
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.fieldCount(), 11);  // the columns are there without rows
}

TEST_F(RecordsetTest, FieldsCarryTheColumnTypesAndTypedValues) {
    Recordset rs;
    rs.open(u"SELECT * FROM TVehiInfo ORDER BY [TVehi-No]", db);
    struct Expect {
        const char16_t* name;
        AdoType type;
        int size;
        QMetaType valueType;
    };
    // Numbers give their size in bytes, texts the declared length in characters: NVARCHAR(20)
    // gives 20. DECIMAL(12,2) keeps its own type and a size of 19, yet its values arrive as
    // Currency.
    const Expect expected[] = {
        {u"TVehi-No", AdoType::Double, 8, QMetaType::fromType<double>()},
        {u"TVehi-Shubetu", AdoType::SmallInt, 2, QMetaType::fromType<qint16>()},
        {u"TVehi-Ruibetu1", AdoType::Integer, 4, QMetaType::fromType<qint32>()},
        {u"TVehi-Haikiryo", AdoType::Single, 4, QMetaType::fromType<float>()},
        {u"TVehi-JuryoZei", AdoType::Currency, 8, QMetaType::fromType<gv::Currency>()},
        {u"TVehi-RentFlg", AdoType::Boolean, 2, QMetaType::fromType<bool>()},
        {u"TVehi-NoxDT", AdoType::DBTimeStamp, 16, QMetaType::fromType<gv::OaDate>()},
        {u"TVehi-Katasiki", AdoType::VarWChar, 20, QMetaType::fromType<QString>()},
        {u"TVehi-PlateKana", AdoType::WChar, 2, QMetaType::fromType<QString>()},
        {u"TVehi-Kingaku", AdoType::Decimal, 19, QMetaType::fromType<gv::Currency>()},
    };
    // Row 1 is current and has no Null in these columns, so the value's own type can be checked
    // too.
    for (const Expect& e : expected) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        const gv::db::Field field = rs.field(e.name);
        EXPECT_EQ(field.type(), e.type);
        EXPECT_EQ(field.definedSize(), e.size);
        EXPECT_EQ(field.value().metaType(), e.valueType);
    }
    EXPECT_EQ(rs.value(u"TVehi-NoxDT").value<gv::OaDate>().date(), QDate(2021, 3, 20));
    EXPECT_EQ(rs.value(u"TVehi-JuryoZei").value<gv::Currency>(), gv::Currency::fromLong(6600));
    EXPECT_EQ(rs.field(4).name(), QStringLiteral("TVehi-JuryoZei"));

    rs.moveNext();  // the row of Nulls: Null, not Empty
    for (const char16_t* name : {u"TVehi-Shubetu", u"TVehi-NoxDT", u"TVehi-PlateKana"}) {
        EXPECT_TRUE(gv::vb::isNull(rs.value(name)));
        EXPECT_FALSE(gv::vb::isEmpty(rs.value(name)));
    }
    // Currency counts ten-thousandths, so 1234.5678 is the raw number 12345678 and no digit is
    // lost.
    EXPECT_EQ(rs.value(u"TVehi-JuryoZei").value<gv::Currency>(), gv::Currency::fromRaw(12345678));
    EXPECT_EQ(rs.value(u"TVehi-Katasiki").toString(), QString());

    rs.moveNext();  // the date zero reads as the date zero
    EXPECT_TRUE(rs.value(u"TVehi-NoxDT").value<gv::OaDate>().isZero());
    // An unknown name throws when its value is read, but columnIndex answers -1 for it.
    EXPECT_THROW(rs.value(u"TVehi-Nothing"), DbError);
    EXPECT_EQ(rs.columnIndex(u"TVehi-Nothing"), -1);
}

// Names are remembered by where their text lies; a text that changed in place, or a name in
// other letters, must still find its own column.
TEST_F(RecordsetTest, ANameTextChangedInPlaceFindsItsOwnColumn) {
    Recordset rs;
    rs.open(u"SELECT [TVehi-No], [TVehi-Shubetu], [TVehi-DlDate] FROM TVehiInfo ORDER BY [TVehi-No]", db);
    char16_t text[16] = u"TVehi-No";
    const auto asked = [&](std::u16string_view name) {
        // The copy writes no terminator, so the tail of a longer name stays in the buffer; the
        // length passed below cuts it off. The longest name asked has 13 units and fits the 16.
        std::copy(name.begin(), name.end(), text);
        return rs.columnIndex(QStringView(text, qsizetype(name.size())));
    };
    EXPECT_EQ(asked(u"TVehi-No"), 0);
    // Asked again unchanged, so that a remembered answer is tried as well as a first lookup.
    EXPECT_EQ(asked(u"TVehi-No"), 0);
    EXPECT_EQ(asked(u"TVehi-DlDate"), 2);
    // Same address and same length as the name before, one letter off: an answer remembered by
    // place and length alone would wrongly be 2.
    EXPECT_EQ(asked(u"TVehi-XlDate"), -1);
    EXPECT_EQ(asked(u"tvehi-shubetu"), 1);
    EXPECT_EQ(asked(u"tvehi-shubetu"), 1);
    EXPECT_EQ(asked(u"TVehi-Shubetu"), 1);
    EXPECT_EQ(asked(u"TVehi-No"), 0);
}

TEST_F(RecordsetTest, ExpressionColumnsGetATypeFromTheStatementOrTheirValues) {
    Recordset rs;
    rs.open(
        u"SELECT COUNT(*) AS N, MAX([TVehi-JuryoZei]) AS M, [TVehi-Katasiki] + 'x' AS K, "
        u"CAST(NULL AS datetime) AS D FROM TVehiInfo",
        db);
    // The aggregates make this a single row. M keeps the money type of its column, K must be a
    // text although SQLite's own + adds numbers, and D holds just a Null, so its type can come
    // from nowhere but the CAST.
    EXPECT_EQ(rs.field(u"N").type(), AdoType::Integer);
    EXPECT_EQ(rs.field(u"M").type(), AdoType::Currency);
    EXPECT_EQ(rs.field(u"K").type(), AdoType::VarWChar);
    EXPECT_EQ(rs.field(u"D").type(), AdoType::DBTimeStamp);
}

TEST_F(RecordsetTest, FindAndFilterTakeCriteriaTexts) {
    Recordset rs;
    rs.open(u"SELECT * FROM TVehiInfo ORDER BY [TVehi-No]", db);
    EXPECT_TRUE(rs.find(u"[TVehi-Katasiki]='x'"));
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 3);
    // find looks from the current row onwards and includes it. From row 3 the match in row 1 would
    // be missed; from row 1 it is found at once, at position 1.
    rs.moveFirst();
    EXPECT_TRUE(rs.find(u"[TVehi-Ruibetu1]=12345"));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_FALSE(rs.find(u"[TVehi-Ruibetu1]=7"));
    EXPECT_TRUE(rs.eof());

    // DlDate is 0 in rows 1 and 3, but 0.66 fails the second condition and 1.5 meets it, which
    // leaves row 3.
    rs.setFilter(u"[TVehi-DlDate]=0 AND [TVehi-Haikiryo] >= 1 ");
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(gv::vb::clng(rs.value(0)), 3);
    rs.setFilter(u"[TVehi-Katasiki] LIKE '*ZC*'");
    EXPECT_EQ(rs.recordCount(), 1);
    rs.setFilter(u"");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_THROW(rs.setFilter(u"[TVehi-No] = = 1"), DbError);
}

// Filters asked once per vehicle on one recordset (the special-measure table) answer what a
// look at every row answers: the matching rows in order, the first one current.
TEST(RecordsetFilter, RepeatedNumberFiltersAnswerAsAFullScan) {
    Connection db;
    db.open(QStringLiteral(":memory:"), {.create = true});
    db.executeNative(QStringLiteral("CREATE TABLE T (ID INTEGER, A INTEGER, F INTEGER, U INTEGER, Q TEXT)"));
    // The remainders give repeated values in known ranges: A 0 to 6, F 0 to 4, U from F to F + 2.
    // ID 8 gets A 1, F 3, U 5 and Q 'x', so it matches A = 1 with a bound of 3, 4 or 5.
    for (int id = 1; id <= 60; ++id) {
        db.execute(QStringLiteral("INSERT INTO T VALUES (%1, %2, %3, %4, '%5')")
                       .arg(id)
                       .arg(id % 7)
                       .arg(id % 5)
                       .arg(id % 5 + id % 3)
                       .arg(id % 4 == 0 ? QStringLiteral("x") : QString::number(id % 6)));
    }
    Recordset rs;
    rs.open(u"SELECT * FROM T ORDER BY ID", db);
    // The keys -1 and 7 lie just outside A's range, so filters that match nothing are compared
    // too.
    for (int a = -1; a <= 7; ++a) {
        for (int c = 0; c <= 6; ++c) {
            const QString criteria = QStringLiteral("[A]=%1 AND [F] <= %2 AND [U] >= %2 ").arg(a).arg(c);
            QList<int> scan;
            // The moveNext steps off the row just found; without it find would stop on the same
            // row again and the loop would not end.
            for (rs.moveFirst(); rs.find(criteria); rs.moveNext()) {
                scan.append(gv::vb::clng(rs.value(u"ID")));
            }
            rs.moveFirst();
            rs.setFilter(criteria);
            EXPECT_EQ(rs.recordCount(), scan.size()) << criteria.toStdString();
            QList<int> filtered;
            // There is no moveFirst here: setFilter itself has to leave the first match current,
            // or the lists would differ.
            for (; !rs.eof(); rs.moveNext()) {
                filtered.append(gv::vb::clng(rs.value(u"ID")));
            }
            EXPECT_EQ(filtered, scan) << criteria.toStdString();
            // The next scan needs all 60 rows back, or it would search within this filter's
            // result.
            rs.setFilter(u"");
        }
    }
    // The number 3 must match the text '3'. IDs 3, 9, 15 and so on to 57 hold it: ten rows, all
    // odd, so none was turned into 'x'.
    rs.setFilter(u"[Q] = 3");  // a text column holding numbers and other texts
    EXPECT_EQ(rs.recordCount(), 10);
    rs.setFilter(u"");
    EXPECT_EQ(rs.recordCount(), 60);
}

// Rows wider than the store's steps between remembered cell positions, over several blocks,
// read by name backwards, found and filtered on a far column, and moved over both ways.
TEST(RecordsetWide, FieldsReadInAnyOrderAreTheirRowsOwn) {
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    QStringList declarations, values;
    for (int c = 0; c < 40; ++c) {
        const bool text = c % 3 == 1;
        declarations << QStringLiteral("C%1 %2").arg(c).arg(text ? QStringLiteral("NVARCHAR(50)")
                                                                 : QStringLiteral("INT"));
        values << (text ? QStringLiteral("'部品' || (n * %1)").arg(c)
                        : QStringLiteral("n * %1 - 500").arg(c));
    }
    db.executeNative(
        QStringLiteral("CREATE TABLE W (%1); WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                       "FROM seq WHERE n < 150) INSERT INTO W SELECT %2 FROM seq;")
            .arg(declarations.join(u','), values.join(u',')));
    // Repeats in C++ the formulas of the INSERT above, so the two must change together. For n =
    // 100, column 37 is the text 部品3700 and column 38 the number 3300.
    auto expected = [](int n, int c) {
        return c % 3 == 1 ? QVariant(QStringLiteral("部品%1").arg(n * c)) : QVariant(n * c - 500);
    };
    Recordset rs;
    // C3 is 3n - 500 and rises with n, so row n stands at position n. C0 would not do: it is -500
    // in all rows.
    rs.open(u"SELECT * FROM W ORDER BY C3", db);
    ASSERT_EQ(rs.recordCount(), 150);
    rs.moveLast();
    for (int n = 150; n >= 1; --n, rs.movePrevious()) {
        for (int c = 39; c >= 0; --c) {
            // The names are asked in lower case though declared in upper case. ASSERT stops at the
            // first wrong cell instead of reporting up to 6000 of them.
            ASSERT_EQ(rs.value(QStringLiteral("c%1").arg(c)), expected(n, c)) << n << " " << c;
        }
    }
    EXPECT_TRUE(rs.bof());
    rs.moveFirst();
    ASSERT_TRUE(rs.find(u"[C37] = '部品3700'"));
    EXPECT_EQ(rs.absolutePosition(), 100);
    EXPECT_EQ(rs.value(u"C38"), expected(100, 38));
    rs.setFilter(u"[C38] >= 5000");
    EXPECT_EQ(rs.recordCount(), 6);  // 38n - 500 >= 5000 from n = 145 (5010) to 150
    // The filter moved the current row from n = 100 to its first match, n = 145, where C1 is
    // 部品145.
    EXPECT_EQ(rs.value(u"C1"), expected(145, 1));
}

}  // namespace
