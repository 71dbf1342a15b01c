#include "platform/suite/clsccol.h"

#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/rows/row_table.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDate>

#include <limits>

namespace {

using gv::suite::clsCCOL;

// A row table as the grids keep one, for reading what LoadRows wrote.
struct TestTable : gv::db::RowSink {
    int rows = 0, columns = 0;
    QStringList keys;
    QList<int> types;
    QHash<QPair<int, int>, QPair<QString, gv::Value>> cells;
    void reset(int r, int c) override {
        rows = r;
        columns = c;
        keys = QStringList(c);
        types = QList<int>(c);
        cells.clear();
    }
    void setColumn(int c, const QString& key, int type) override {
        keys[c] = key;
        types[c] = type;
    }
    void setCell(int r, int c, const QString& text, const gv::Value& data) override {
        cells[{r, c}] = {text, data};
    }
};

class ClsCcolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::openFixture(db, {QStringLiteral("TVehiInfo")});
        db.execute(
            u"INSERT INTO TVehiInfo ([TVehi-No], [TVehi-Katasiki], [TVehi-Shubetu], [TVehi-JuryoZei], "
            u"[TVehi-NoxDT], [TVehi-ActKm]) VALUES (1, 'DBA-ZC72S', 1, 24600, '2021/03/20', 5300), "
            u"(2, NULL, 2, 0, NULL, 0)");
    }
    gv::db::Connection db;
};

// A cell's display text is the value's text as the suite writes it, empty for Null, Empty and
// the date zero: texts (null, empty, Japanese) and whole numbers of either sign and any size too.
TEST(DisplayText, IsTheValuesTextAndEmptyForNullAndTheDateZero) {
    const QList<gv::Value> values = {
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("東京都ﾄｳｷｮｳ　１２３")),
        QVariant(qint32(0)),
        QVariant(qint32(-7)),
        QVariant(std::numeric_limits<qint32>::min()),
        QVariant(std::numeric_limits<qint32>::max()),
        gv::integer(-32768),
        QVariant(1234.5),
        QVariant(true),
        gv::value(gv::Currency::fromRaw(12345678)),
        gv::value(gv::OaDate::fromDate(QDate(2026, 12, 25))),
    };
    for (const gv::Value& v : values) {
        const QString shown = gv::suite::displayText(v);
        EXPECT_EQ(shown, gv::vb::cstr(v)) << gv::vb::cstr(v).toStdString();
        EXPECT_EQ(shown.isNull(), gv::vb::cstr(v).isNull()) << gv::vb::cstr(v).toStdString();
    }
    for (const gv::Value& empty : {gv::null(), gv::Value(), gv::value(gv::OaDate())}) {
        EXPECT_TRUE(gv::suite::displayText(empty).isNull());
    }
}

TEST_F(ClsCcolTest, HoldsARowByCaseInsensitiveNames) {
    gv::db::Recordset rs;
    rs.open(
        u"SELECT [TVehi-No], [TVehi-Katasiki], [TVehi-JuryoZei], [TVehi-NoxDT], [TVehi-ActKm] FROM TVehiInfo "
        u"ORDER BY [TVehi-No]",
        db);
    clsCCOL record;
    ASSERT_TRUE(record.LoadRecord(rs));
    EXPECT_EQ(record.FieldCount(), 5);
    EXPECT_EQ(record.GetValue(u"tvehi-katasiki").toString(), QStringLiteral("DBA-ZC72S"));
    EXPECT_EQ(gv::vb::clng(record(u"Tvehi-ActKm")), 5300);
    EXPECT_FALSE(gv::vb::isNull(record.GetValue(u"TVehi-NoxDT")));
    EXPECT_FALSE(record.GetValue(u"TVehi-Nothing").isValid());  // Empty

    EXPECT_TRUE(record.SetValue(u"TVEHI-ACTKM", 6000));
    EXPECT_EQ(gv::vb::clng(record(u"TVehi-ActKm")), 6000);
    EXPECT_FALSE(record.SetValue(u"TVehi-Nothing", 1));
    EXPECT_FALSE(record.Exists(u"TVehi-Nothing"));

    QString name, text, type;
    long size = 0;
    ASSERT_TRUE(record.FieldAt(1, name, text, &type, &size));
    EXPECT_EQ(name, QStringLiteral("TVehi-No"));  // query order
    EXPECT_EQ(type, QStringLiteral("5"));
    ASSERT_TRUE(record.FieldAt(4, name, text, &type));
    EXPECT_EQ(text, QStringLiteral("2021/03/20"));
    EXPECT_EQ(type, QStringLiteral("135"));
    EXPECT_FALSE(record.FieldAt(6, name, text));
    EXPECT_FALSE(record.FieldAt(0, name, text));
    ASSERT_TRUE(record.FieldInfo(u"TVehi-Katasiki", text, size, type));
    EXPECT_EQ(size, 30);
    EXPECT_EQ(type, QStringLiteral("202"));
    EXPECT_FALSE(record.FieldInfo(u"TVehi-Nothing", text, size, type));
}

TEST_F(ClsCcolTest, AFieldFaultFailsOnlyItsRecordsPositionAndOnlyWhileItLives) {
    const QString query = QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=1");
    gv::db::Recordset rs;
    rs.open(query, db);
    clsCCOL damaged;
    ASSERT_TRUE(damaged.LoadRecord(rs));
    gv::db::Recordset again;
    again.open(query, db);
    clsCCOL sound;
    ASSERT_TRUE(sound.LoadRecord(again));
    ASSERT_GE(damaged.FieldCount(), 5);
    QString name, text;
    {
        gv::suite::testing::FieldFaults fault(damaged, 5);
        for (long i = 1; i <= damaged.FieldCount(); ++i) {
            EXPECT_EQ(damaged.FieldAt(i, name, text), i != 5) << i;
            EXPECT_TRUE(sound.FieldAt(i, name, text)) << i;
        }
    }
    EXPECT_TRUE(damaged.FieldAt(5, name, text));
}

TEST_F(ClsCcolTest, RecordOfAnEmptyResultHasEveryColumnWithTypedEmptyValues) {
    gv::db::Recordset rs;
    rs.open(u"SELECT TOP 1 * FROM TVehiInfo WHERE [TVehi-No]=99", db);
    clsCCOL record;
    ASSERT_TRUE(record.LoadRecord(rs));
    EXPECT_EQ(record.FieldCount(), rs.fieldCount());
    EXPECT_EQ(record.GetValue(u"TVehi-Katasiki").toString(), QString());
    EXPECT_EQ(record.GetValue(u"TVehi-Shubetu").metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(gv::vb::clng(record.GetValue(u"TVehi-Shubetu")), 0);
    EXPECT_EQ(record.GetValue(u"TVehi-JuryoZei").value<gv::Currency>(), gv::Currency());
    EXPECT_TRUE(record.GetValue(u"TVehi-NoxDT").value<gv::OaDate>().isZero());
    QString name, text;
    ASSERT_TRUE(record.FieldAt(1, name, text));
    EXPECT_EQ(text, QStringLiteral("0"));  // a number field joined into SQL gives 0
}

TEST_F(ClsCcolTest, LoadRowsCopiesEveryRowKeyedByFieldName) {
    gv::db::Recordset rs;
    rs.open(u"SELECT [TVehi-No], [TVehi-Katasiki], [TVehi-NoxDT] FROM TVehiInfo ORDER BY [TVehi-No]", db);
    rs.moveLast();  // the copy starts from the first row wherever the recordset stands
    TestTable table;
    clsCCOL record;
    ASSERT_TRUE(record.LoadRows(table, rs));
    EXPECT_EQ(table.rows, 3);
    EXPECT_EQ(table.columns, 3);
    EXPECT_EQ(table.keys, (QStringList{"TVehi-No", "TVehi-Katasiki", "TVehi-NoxDT"}));
    EXPECT_EQ(table.types, (QList<int>{5, 8, 7}));
    auto cell = [&](int r, int c) { return table.cells.value(qMakePair(r, c)); };
    EXPECT_FALSE(table.cells.contains(qMakePair(0, 0)));  // the heading row stays empty
    EXPECT_EQ(cell(1, 1).first, QStringLiteral("DBA-ZC72S"));
    EXPECT_EQ(cell(1, 2).first, QStringLiteral("2021/03/20"));
    EXPECT_EQ(cell(2, 1).first, QString());
    EXPECT_TRUE(gv::vb::isNull(cell(2, 2).second));
    EXPECT_TRUE(rs.eof());

    // The same into a grid's row table, where users find columns by key.
    gv::RowTable grid(5, 5, 1, 0);
    ASSERT_TRUE(record.LoadRows(grid, rs));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColIndex(QStringLiteral("tvehi-katasiki")), 1);
    EXPECT_EQ(grid.ColDataType(2), gv::ColType::Date);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("DBA-ZC72S"));
    EXPECT_EQ(gv::vb::clng(grid.data(1, 0)), 1);
}

// Rows read in parts: each further part goes below the rows there, and a field beyond its type in
// it is told by the row it now has in the table, so that the row left out is its vehicle's.
TEST_F(ClsCcolTest, AppendedRowsGoBelowAndAnUnreadableFieldIsToldByItsRowInTheTable) {
    // Written past the suite's own check on amounts, as another program writes.
    db.executeNative(u"UPDATE TVehiInfo SET [TVehi-JuryoZei] = 999999999999999 WHERE [TVehi-No] = 2");
    const QString query =
        QStringLiteral("SELECT [TVehi-No], [TVehi-JuryoZei] FROM TVehiInfo WHERE [TVehi-No] = ?");
    const clsCCOL record;
    gv::RowTable table(5, 5, 1, 0);
    std::vector<gv::suite::UnreadableField> unreadable;
    const int parts[] = {1, 1, 2};
    for (const int& vehicle : parts) {
        gv::db::Recordset rs;
        rs.open(query, db, {vehicle});
        if (&vehicle == parts) {
            ASSERT_TRUE(record.LoadRows(table, rs, &unreadable));
        } else {
            ASSERT_TRUE(record.AppendRows(table, rs, &unreadable));
        }
    }
    ASSERT_EQ(table.Rows(), 4);
    EXPECT_EQ(gv::vb::clng(table.data(1, 0)), 1);
    EXPECT_EQ(table.text(2, 1), QStringLiteral("24600"));
    EXPECT_EQ(gv::vb::clng(table.data(3, 0)), 2);
    EXPECT_EQ(table.text(3, 1), QString());
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].row, 3);
    EXPECT_EQ(unreadable[0].field, QStringLiteral("TVehi-JuryoZei"));

    // A part of other columns is no part of these rows.
    gv::db::Recordset other;
    other.open(u"SELECT [TVehi-No] FROM TVehiInfo", db);
    EXPECT_THROW(record.AppendRows(table, other), gv::RunTimeError);
    EXPECT_EQ(table.Rows(), 4);
}

// A grid on screen hears of a load once, after every cell is written, and then shows them all; a
// load of another shape (more rows, fewer columns) tells it of the new rows and columns as well.
TEST_F(ClsCcolTest, AGridOnScreenHearsOfALoadOnceAndShowsEveryCell) {
    gv::ui::test::TestEnv env;
    gv::ui::Form form{"F"};
    gv::ui::Grid* grid = form.add<gv::ui::Grid>("vsList");
    grid->move({0, 0, 6000, 3000});
    form.show();
    QAbstractItemModel* model = static_cast<QAbstractItemView*>(grid->widget())->model();
    int changes = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    const QString query = QStringLiteral(
        "SELECT [TVehi-No], [TVehi-Katasiki], [TVehi-NoxDT] FROM TVehiInfo ORDER BY [TVehi-No]");
    const clsCCOL record;
    for (const int columnsBefore : {3, 5}) {
        grid->setCols(columnsBefore);
        changes = 0;
        gv::db::Recordset rs;
        rs.open(query, db);
        ASSERT_TRUE(record.LoadRows(*grid, rs));
        EXPECT_EQ(changes, 1) << columnsBefore;
        ASSERT_EQ(model->rowCount(), 2);
        ASSERT_EQ(model->columnCount(), 3);
        for (int r = 1; r <= 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(model->index(r - 1, c).data(Qt::DisplayRole).toString(), grid->text(r, c))
                    << r << c;
            }
        }
        EXPECT_EQ(model->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("DBA-ZC72S"));
    }
}

// Records share the names of their statement's columns: a record loaded from one statement and
// then another (the same number of columns, the same names in another order, or other names),
// or from the same text on another database, finds each name where that statement put it.
class ClsCcolSharedNamesTest : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(ClsCcolSharedNamesTest, EachRecordFindsTheNamesOfTheStatementItWasLoadedFrom) {
    gv::db::testing::TestTarget first(GetParam());
    gv::db::testing::TestTarget second(GetParam());
    first.db().execute(u"CREATE TABLE W ([Code] INT, [Name] VARCHAR(20))");
    first.db().execute(u"INSERT INTO W ([Code], [Name]) VALUES (1, 'one'), (2, 'two')");
    second.db().execute(u"CREATE TABLE W ([Kind] INT, [Label] VARCHAR(20))");
    second.db().execute(u"INSERT INTO W ([Kind], [Label]) VALUES (7, 'seven')");

    struct Load {
        gv::db::Connection* db;
        const char16_t* text;
        // What the record then answers for Code, Name, Kind and Label ("" when it has no such field).
        QStringList values;
    };
    const QList<Load> loads = {
        {&first.db(), u"SELECT [Code], [Name] FROM W WHERE [Code]=1", {"1", "one", "", ""}},
        {&first.db(),
         u"SELECT [Name] AS [Code], [Code] AS [Name] FROM W WHERE [Code]=2",
         {"two", "2", "", ""}},
        {&first.db(), u"SELECT [Code], [Name] FROM W WHERE [Code]=2", {"2", "two", "", ""}},
        {&second.db(), u"SELECT * FROM W", {"", "", "7", "seven"}},
        {&first.db(), u"SELECT * FROM W WHERE [Code]=1", {"1", "one", "", ""}},
        {&first.db(),
         u"SELECT [Code] AS [Kind], [Name] AS [Label] FROM W WHERE [Code]=1",
         {"", "", "1", "one"}},
        {&second.db(), u"SELECT * FROM W", {"", "", "7", "seven"}},
        {&first.db(),
         u"SELECT [Name] AS [Code], [Code] AS [Name] FROM W WHERE [Code]=1",
         {"one", "1", "", ""}},
    };
    const auto answers = [](const clsCCOL& record) {
        QStringList values;
        for (const char16_t* name : {u"Code", u"Name", u"Kind", u"Label"}) {
            QString text;
            values << (record.GetValueTo(QStringView(name), text) ? text : QString());
        }
        return values;
    };
    clsCCOL reused;  // one record loaded again and again, as the forms keep theirs
    std::vector<std::unique_ptr<clsCCOL>> kept;  // and one record per load, all alive together
    for (const Load& load : loads) {
        gv::db::Recordset rs;
        rs.open(QStringView(load.text), *load.db);
        ASSERT_TRUE(reused.LoadRecord(rs));
        EXPECT_EQ(answers(reused), load.values) << QString::fromUtf16(load.text).toStdString();
        kept.push_back(std::make_unique<clsCCOL>());
        ASSERT_TRUE(kept.back()->LoadRecord(rs));
        // A value changed in one record stays in that record.
        EXPECT_TRUE(kept.back()->SetValue(load.values[0].isEmpty() ? u"Kind" : u"Code", QStringLiteral("x")));
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        QStringList expected = loads[qsizetype(i)].values;
        expected[expected[0].isEmpty() ? 2 : 0] = QStringLiteral("x");
        EXPECT_EQ(answers(*kept[i]), expected) << QString::fromUtf16(loads[qsizetype(i)].text).toStdString();
    }
}

// A record holds the row as it was loaded, however the recordset moves, closes or opens again
// and whatever the table holds since: a record of a result's only row reads its fields when
// first asked for, one of many rows reads them at once.
TEST_P(ClsCcolSharedNamesTest, ARecordKeepsItsRowAsLoadedWhateverItsRecordsetAndTableDoAfter) {
    gv::db::testing::TestTarget target(GetParam());
    gv::db::Connection& db = target.db();
    db.execute(u"CREATE TABLE W ([Code] INT, [Name] VARCHAR(20), [Price] MONEY, [Day] DATETIME)");
    db.execute(
        u"INSERT INTO W ([Code], [Name], [Price], [Day]) VALUES (1, 'one', 10.5, '2024/01/02'), "
        u"(2, 'two', NULL, NULL), (3, 'three', 30, '2024/03/04')");

    struct Case {
        const char16_t* text;
        int moves;           // MoveNext before the load
        QStringList loaded;  // Code, Name, Price, Day as text
    };
    const QList<Case> cases = {
        {u"SELECT TOP 1 * FROM W WHERE [Code]=1", 0, {"1", "one", "10.5", "2024/01/02"}},
        {u"SELECT * FROM W ORDER BY [Code]", 1, {"2", "two", "", ""}},
        {u"SELECT * FROM W ORDER BY [Code]", 2, {"3", "three", "30", "2024/03/04"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " after " + std::to_string(c.moves));
        clsCCOL record;
        {
            gv::db::Recordset rs;
            rs.open(QStringView(c.text), db);
            for (int i = 0; i < c.moves; ++i) {
                rs.moveNext();
            }
            ASSERT_TRUE(record.LoadRecord(rs));
            // The recordset moves on to the end and opens another statement of other columns.
            while (!rs.eof()) {
                rs.moveNext();
            }
            rs.open(u"SELECT [Name] AS [Code], [Code] AS [Day] FROM W WHERE [Code]=3", db);
        }
        db.execute(u"UPDATE W SET [Name]='changed', [Price]=99");
        EXPECT_TRUE(record.SetValue(u"Price", 7));  // a field set before it was ever read
        QStringList values;
        for (const char16_t* name : {u"Code", u"Name", u"Price", u"Day"}) {
            QString text;
            EXPECT_TRUE(record.GetValueTo(QStringView(name), text));
            values << text;
        }
        QStringList expected = c.loaded;
        expected[2] = QStringLiteral("7");
        EXPECT_EQ(values, expected);
        EXPECT_TRUE(gv::vb::isNull(record.GetValue(u"Day")) == c.loaded[3].isEmpty());
        db.execute(u"UPDATE W SET [Name]=CASE [Code] WHEN 1 THEN 'one' WHEN 2 THEN 'two' ELSE 'three' END");
        db.execute(u"UPDATE W SET [Price]=CASE [Code] WHEN 1 THEN 10.5 WHEN 2 THEN NULL ELSE 30 END");

        // Cleared, every field keeps its name and type and takes the empty value of its type.
        record.ClearValues();
        EXPECT_EQ(record.FieldCount(), 4);
        EXPECT_EQ(gv::vb::clng(record.GetValue(u"Code")), 0);
        EXPECT_EQ(record.GetValue(u"Name").toString(), QString());
        EXPECT_EQ(record.GetValue(u"Price").value<gv::Currency>(), gv::Currency());
        EXPECT_TRUE(record.GetValue(u"Day").value<gv::OaDate>().isZero());
        EXPECT_TRUE(record.SetValue(u"Name", QStringLiteral("set")));
        EXPECT_EQ(record.GetValue(u"Name").toString(), QStringLiteral("set"));
    }
}

// A table loaded from a result holds every cell as the recordset reads it and the record class
// shows it, whatever kind the value is and however often a date recurs: the same value (type and
// contents), the same text (a null text apart from an empty one), packed in the same bytes as a
// cell written with both.
TEST_P(ClsCcolSharedNamesTest, ALoadedTableHoldsEveryKindOfValueAsTheRecordsetReadsAndShowsIt) {
    gv::db::testing::TestTarget target(GetParam());
    gv::db::Connection& db = target.db();
    db.execute(
        u"CREATE TABLE K ([No] INT, [I] INT, [S] SMALLINT, [B] BIGINT, [F] FLOAT, [R] REAL, [M] MONEY, "
        u"[D] DATETIME, [V] VARCHAR(40), [N] NVARCHAR(40))");
    db.execute(
        u"INSERT INTO K ([No], [I], [S], [B], [F], [R], [M], [D], [V], [N]) VALUES "
        u"(1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        u"(2, 0, 0, 0, 0, 0, 0, '1899/12/30', '', N''), "
        u"(3, -1, -32768, 3000000000, -2.5, 0.25, 12.3456, '2027/01/05', 'abc 123', N'山田 太郎'), "
        u"(4, 2147483647, 32767, -2147483648, 1e300, -1.5, -99999.99, '2026/12/25 13:45:10', 'café', N'ｾｲｾｲ "
        u"ｺｷｬｸ10000'), "
        u"(5, -2147483648, 7, 2147483648, 123456789.125, 3, 1000000, '2000/02/29', '-12', N'車 🚗'), "
        u"(6, 5, 5, 5, 5, 5, 5, '2027/01/05', 'again', N'同じ日'), (7, 7, 7, 7, 7, 7, 7, '2027/01/05', '', "
        u"N'')");
    // The columns as stored, and computed ones whose type the statement does not declare.
    gv::db::Recordset rs;
    rs.open(u"SELECT *, [No] * -2 AS [Next], [V] + N'様' AS [Named], NULL AS [Nothing] FROM K ORDER BY [No]",
            db);
    const int columns = rs.fieldCount();
    // What a cell held when the load made each value and its text.
    gv::RowTable made(1, columns, 1, 0);
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
        made.setRows(r + 1);
        for (int c = 0; c < columns; ++c) {
            const gv::Value value = rs.value(c);
            made.setCell(r, c, gv::suite::displayText(value), value);
        }
    }
    const clsCCOL loader;
    gv::RowTable loaded;
    ASSERT_TRUE(loader.LoadRows(loaded, rs));
    ASSERT_EQ(loaded.Rows(), 8);
    ASSERT_EQ(loaded.Cols(), columns);
    const gv::RowTable::Contents expected = made.contents();
    const gv::RowTable::Contents read = loaded.contents();
    for (int r = 1; r < loaded.Rows(); ++r) {
        for (int c = 0; c < columns; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", " + rs.column(c).name.toStdString());
            const QVariant want = made.data(r, c);
            const QVariant got = loaded.data(r, c);
            EXPECT_EQ(got.metaType(), want.metaType());
            EXPECT_EQ(got, want);
            EXPECT_EQ(loaded.text(r, c), made.text(r, c));
            EXPECT_EQ(loaded.text(r, c).isNull(), made.text(r, c).isNull());
        }
        EXPECT_EQ(read.cells[r].bytes(), expected.cells[r].bytes()) << "row " << r;
    }
    // The kinds the rows were to hold, as the record class shows them.
    EXPECT_TRUE(gv::vb::isNull(loaded.data(1, 1)));
    EXPECT_TRUE(loaded.text(1, 9).isNull());
    EXPECT_EQ(loaded.text(2, 7), QString());  // the date zero shows as nothing
    EXPECT_FALSE(loaded.text(2, 8).isNull());
    EXPECT_EQ(loaded.text(3, 9), QStringLiteral("山田 太郎"));
    EXPECT_EQ(loaded.text(4, 1), QStringLiteral("2147483647"));
    EXPECT_EQ(loaded.data(5, 1).typeId(), QMetaType::Int);
    EXPECT_EQ(loaded.text(5, 1), QStringLiteral("-2147483648"));
    EXPECT_EQ(loaded.text(5, 9), QStringLiteral("車 🚗"));
    EXPECT_EQ(loaded.text(3, 11), QStringLiteral("abc 123様"));
    // A date met again is the same date, shown the same.
    EXPECT_EQ(loaded.data(7, 7), loaded.data(3, 7));
    EXPECT_EQ(loaded.text(7, 7), QStringLiteral("2027/01/05"));
    EXPECT_EQ(loaded.text(6, 7), loaded.text(3, 7));
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ClsCcolSharedNamesTest, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
