// Column declarations changed on a table that holds rows: the table is remade, its rows,
// indexes, collations and the views over it kept.
#include "platform/db/table_rebuild.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace {

using gv::db::Connection;
using gv::db::DbError;
using gv::db::Recordset;
using gv::db::TableDefinition;

// GoogleTest makes a new fixture object for each test, so SetUp declares the table, its index, its
// view and two rows again before every body. The tests change the table through ALTER COLUMN or
// rebuildTable and then read it back with shiftSize and shifts.
class TableRebuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.open(QString(), Connection::Options{false, true});
        // The expectations lean on these details: the shift column starts at size 4 and refuses
        // NULL, and row 2 holds a lower-case 'mt', so a search for 'MT' finds it only while the
        // NOCASE collation is in place.
        db.executeNative(
            u"CREATE TABLE TVSEstOrderInfo ([TVSE-OrderNo] FLOAT NOT NULL PRIMARY KEY, "
            u"[TVSE-Shift] NVARCHAR(4) NOT NULL DEFAULT '' COLLATE NOCASE, [TVSE-ColorNM] NVARCHAR(20) "
            u"COLLATE NOCASE);"
            u"CREATE INDEX IX_Shift ON TVSEstOrderInfo ([TVSE-Shift]);"
            u"CREATE VIEW VShift AS SELECT [TVSE-OrderNo], [TVSE-Shift] FROM TVSEstOrderInfo;"
            u"INSERT INTO TVSEstOrderInfo VALUES (1, 'AT', '白'), (2, 'mt', NULL);");
    }

    // Opens a new Recordset on each call, so the size comes from the table as it is declared now,
    // not from a column description read before the rebuild.
    int shiftSize() {
        Recordset rs;
        rs.open(u"SELECT [TVSE-Shift] FROM TVSEstOrderInfo", db);
        return rs.column(0).type.definedSize;
    }
    // Returns the first column of each row as text, in the order the query gives them. The tests
    // use it for any one-column query, including those on sqlite_master, not for shifts alone.
    QStringList shifts(const QString& sql) {
        Recordset rs;
        rs.open(sql, db);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            out << gv::vb::cstr(rs.value(0));
        }
        return out;
    }

    Connection db;
};

TEST_F(TableRebuildTest, AlterColumnWidensTheColumnAndKeepsEverythingElse) {
    ASSERT_EQ(shiftSize(), 4);
    // SQLite has no statement that changes a column's declared type, so this one can only work by
    // remaking the table. The checks below go through what such a remake could lose.
    db.execute(u"ALTER TABLE TVSEstOrderInfo ALTER COLUMN [TVSE-Shift] NVARCHAR(20) NULL");
    EXPECT_EQ(shiftSize(), 20);
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Shift] FROM TVSEstOrderInfo ORDER BY [TVSE-OrderNo]")),
              (QStringList{QStringLiteral("AT"), QStringLiteral("mt")}));
    // The collation stays (case is ignored), the view still reads the table, the index is there.
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Shift] FROM VShift WHERE [TVSE-Shift] = 'MT'")),
              QStringList{QStringLiteral("mt")});
    EXPECT_TRUE(db.hasTable(u"VShift"));
    // SQLite drops a table's indexes together with the table, so IX_Shift is listed here only if
    // the rebuild created it again.
    EXPECT_EQ(
        shifts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'IX_Shift'")),
        QStringList{QStringLiteral("IX_Shift")});
    // NULL is allowed now; the key and the default stay.
    db.execute(u"INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo], [TVSE-Shift]) VALUES (3, NULL)");
    // Row 4 leaves the shift out, so the column's default fills it, while row 3 above gave NULL
    // outright. Both inserts are needed to tell a kept default from a column that merely allows
    // NULL.
    db.execute(u"INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo]) VALUES (4)");
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Shift] FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 4")),
              QStringList{QString()});
    // Order number 1 is taken since SetUp, so the insert fails only if the primary key came
    // through the rebuild.
    EXPECT_THROW(db.execute(u"INSERT INTO TVSEstOrderInfo ([TVSE-OrderNo]) VALUES (1)"), DbError);
}

TEST_F(TableRebuildTest, AlterColumnInsideATransactionRollsBackWithIt) {
    db.beginTrans();
    db.execute(u"ALTER TABLE TVSEstOrderInfo ALTER COLUMN [TVSE-Shift] NVARCHAR(20) NULL");
    // Inside the transaction the new size is already visible. After the rollback the size must be
    // 4 again with both rows present, so the rebuild may not commit the caller's transaction on
    // its way.
    EXPECT_EQ(shiftSize(), 20);
    db.rollbackTrans();
    EXPECT_EQ(shiftSize(), 4);
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Shift] FROM TVSEstOrderInfo")).size(), 2);
}

TEST_F(TableRebuildTest, AlterOfAMissingColumnFailsAndChangesNothing) {
    EXPECT_THROW(db.execute(u"ALTER TABLE TVSEstOrderInfo ALTER COLUMN [TVSE-Nothing] NVARCHAR(20) NULL"),
                 DbError);
    EXPECT_THROW(db.execute(u"ALTER TABLE TNothing ALTER COLUMN [TVSE-Shift] NVARCHAR(20) NULL"), DbError);
    EXPECT_EQ(shiftSize(), 4);
    // A failed ALTER may not leave a transaction of its own open, or the caller's next writes
    // would land in it.
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(TableRebuildTest, RebuildAddsColumnsInTheNewOrderAndKeepsTheRows) {
    // The new column stands second, where the shift was, so rows have to be copied by column name
    // and not by position. The old rows have no value for it and take its default: 1 joined to
    // 'AT' gives "1AT".
    gv::db::rebuildTable(
        db, QStringLiteral("TVSEstOrderInfo"),
        QStringLiteral("CREATE TABLE TVSEstOrderInfo ([TVSE-OrderNo] FLOAT NOT NULL PRIMARY KEY, "
                       "[TVSE-Making] SMALLINT NOT NULL DEFAULT 1, [TVSE-Shift] NVARCHAR(20) "
                       "COLLATE NOCASE, [TVSE-ColorNM] INT)"));
    EXPECT_EQ(TableDefinition::parse(gv::db::storedTableDefinition(db, u"TVSEstOrderInfo")).columns(),
              (QStringList{"TVSE-OrderNo", "TVSE-Making", "TVSE-Shift", "TVSE-ColorNM"}));
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Making] || [TVSE-Shift] FROM TVSEstOrderInfo ORDER BY 1")),
              (QStringList{QStringLiteral("1AT"), QStringLiteral("1mt")}));
    EXPECT_EQ(shiftSize(), 20);
}

// A number column made a text column keeps whole numbers as their digits: "123", never the
// "123.0" SQLite's own conversion of a floating-point value gives; other values as they were.
TEST_F(TableRebuildTest, ANumberColumnTurnedTextKeepsWholeNumbersAsTheirDigits) {
    // The rows cover whole, negative, fractional, zero, negative zero, very large and NULL
    // numbers. The '9.0' in Note was text before the rebuild, so it must not be shortened to 9.
    db.executeNative(
        u"CREATE TABLE TLease ([No] INT NOT NULL, [TKNo] FLOAT, [Kind] FLOAT, [Note] NVARCHAR(10));"
        u"INSERT INTO TLease VALUES (1, 123, 7, 'a'), (2, -45, 2.5, 'b'), (3, 1.5, NULL, '9.0'), "
        u"(4, NULL, 0, NULL), (5, 0, -0.0, 'c'), (6, 1e20, 1e15, 'd'), (7, 12345678901234, 3, 'e');");
    gv::db::rebuildTable(db, QStringLiteral("TLease"),
                         QStringLiteral("CREATE TABLE TLease ([No] INT NOT NULL, [TKNo] NVARCHAR(20), "
                                        "[Kind] VARCHAR(20), [Note] NVARCHAR(10))"));
    // typeof shows that the value is really stored as text, since 123 would print the same as a
    // number. 1e20 lies beyond the 64-bit whole numbers and 1e15 is where SQLite changes to an
    // exponent, so both keep that form, while 12345678901234 is written out in digits.
    EXPECT_EQ(shifts(QStringLiteral("SELECT typeof([TKNo]) || ':' || coalesce([TKNo], 'null') || '/' || "
                                    "coalesce([Kind], 'null') || '/' || coalesce([Note], 'null') "
                                    "FROM TLease ORDER BY [No]")),
              (QStringList{QStringLiteral("text:123/7/a"), QStringLiteral("text:-45/2.5/b"),
                           QStringLiteral("text:1.5/null/9.0"), QStringLiteral("null:null/0/null"),
                           QStringLiteral("text:0/0/c"), QStringLiteral("text:1.0e+20/1.0e+15/d"),
                           QStringLiteral("text:12345678901234/3/e")}));
    // A column that stays a number keeps its values as numbers.
    gv::db::rebuildTable(db, QStringLiteral("TLease"),
                         QStringLiteral("CREATE TABLE TLease ([No] FLOAT NOT NULL, [TKNo] NVARCHAR(20), "
                                        "[Kind] VARCHAR(20), [Note] NVARCHAR(10))"));
    EXPECT_EQ(shifts(QStringLiteral("SELECT typeof([No]) FROM TLease WHERE [No] = 1")),
              QStringList{QStringLiteral("real")});
}

// A rebuild that fails half way (the rows cannot go into the new table) leaves the table as
// it was, on its own or inside the caller's transaction, and the next write goes through.
TEST_F(TableRebuildTest, AFailedRebuildLeavesTheTableAsItWas) {
    // The added column is NOT NULL and has no default, so the two rows already in the table have
    // nothing to put there and the copy must fail.
    const QString refused = QStringLiteral(
        "CREATE TABLE TVSEstOrderInfo ([TVSE-OrderNo] FLOAT NOT NULL PRIMARY KEY, [TVSE-Making] SMALLINT "
        "NOT NULL, [TVSE-Shift] NVARCHAR(20) COLLATE NOCASE, [TVSE-ColorNM] NVARCHAR(20))");
    // Takes the declarations of all tables, indexes and views, so a half-made table left behind
    // would show up in the comparison as well as a changed one.
    const QStringList before = shifts(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
    for (const bool insideCallersTransaction : {false, true}) {
        if (insideCallersTransaction) {
            db.beginTrans();
            db.execute(u"INSERT INTO TVSEstOrderInfo VALUES (3, 'CVT', NULL)");
        }
        EXPECT_THROW(gv::db::rebuildTable(db, QStringLiteral("TVSEstOrderInfo"), refused), DbError);
        // The rebuild has to end a transaction it began itself but leave the caller's open, so the
        // state after the failure must equal the state before the call.
        EXPECT_EQ(db.inTransaction(), insideCallersTransaction);
        EXPECT_EQ(shifts(QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")), before);
        EXPECT_EQ(shiftSize(), 4);
        if (insideCallersTransaction) {
            // The caller's own work stays for it to commit.
            db.commitTrans();
        }
        db.execute(u"UPDATE TVSEstOrderInfo SET [TVSE-Shift] = 'CVT' WHERE [TVSE-OrderNo] = 2");
    }
    // Row 2 was set to 'CVT' by the update after each pass, and row 3 was inserted in the second
    // pass before the failed rebuild. Its presence shows that the failure did not undo the
    // caller's insert.
    EXPECT_EQ(shifts(QStringLiteral("SELECT [TVSE-Shift] FROM TVSEstOrderInfo ORDER BY [TVSE-OrderNo]")),
              (QStringList{QStringLiteral("AT"), QStringLiteral("CVT"), QStringLiteral("CVT")}));
}

TEST(TableDefinition, TakesACreateTableApart) {
    const TableDefinition t = TableDefinition::parse(
        u"CREATE TABLE [TJPriceWork] (\n  [TJPrice-Code] INT NOT NULL, -- the code\n"
        u"  [TJPrice-Name] NVARCHAR(40) COLLATE NOCASE, Price DECIMAL(10, 2) DEFAULT (0),\n"
        u"  PRIMARY KEY ([TJPrice-Code], Price))");
    ASSERT_TRUE(t.isValid());
    EXPECT_EQ(t.columns(), (QStringList{"TJPrice-Code", "TJPrice-Name", "Price"}));
    // Three columns and the PRIMARY KEY clause make four items. The commas inside DECIMAL(10, 2)
    // and inside the key's brackets do not divide items, and the "--" comment is not taken for a
    // column.
    ASSERT_EQ(t.items().size(), 4);
    // Names are found without regard to case and the position counts from 0: "price" finds Price
    // at 2. A name that is not there gives -1.
    EXPECT_EQ(t.columnItem(u"price"), 2);
    EXPECT_EQ(t.columnItem(u"Nothing"), -1);
    EXPECT_EQ(TableDefinition::declaration(t.items()[1]), QStringLiteral("NVARCHAR(40) COLLATE NOCASE"));
    // The fourth item is a table constraint, not a column, so its column name is empty.
    EXPECT_EQ(TableDefinition::columnName(t.items()[3]), QString());
    EXPECT_EQ(TableDefinition::nullableColumn(t.items()[0]), QStringLiteral("[TJPrice-Code] INT"));
    // The two blanks between NOT and NULL do not hide the constraint, and what follows it, here
    // UNIQUE, is kept.
    EXPECT_EQ(TableDefinition::nullableColumn(u"[TSam-No] INT NOT  NULL UNIQUE"),
              QStringLiteral("[TSam-No] INT UNIQUE"));
    EXPECT_EQ(TableDefinition::nullableColumn(u"[A] NVARCHAR(20) NULL COLLATE NOCASE"),
              QStringLiteral("[A] NVARCHAR(20) COLLATE NOCASE"));
    EXPECT_FALSE(TableDefinition::parse(u"CREATE INDEX X ON T (a)").isValid());
    // The closing bracket is missing, so the text is refused instead of being read as far as it
    // goes.
    EXPECT_FALSE(TableDefinition::parse(u"CREATE TABLE T (a INT").isValid());
    // Put together again, the text makes the same table.
    Connection db;
    db.open(QString(), Connection::Options{false, true});
    db.executeNative(t.toSql());
    EXPECT_EQ(TableDefinition::parse(gv::db::storedTableDefinition(db, u"tjpricework")).columns(),
              t.columns());
}

}  // namespace
