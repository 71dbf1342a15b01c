#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <vector>

#include "platform/rows/row_table.h"

namespace gv {
namespace {

TEST(RowTable, CellsKeepTextAndDataApartAndOutsideReadsAreEmpty) {
    RowTable t(3, 3);
    t.setText(1, 2, "１２３");
    t.setData(1, 2, 123);
    EXPECT_EQ(t.text(1, 2), "１２３");
    EXPECT_EQ(t.data(1, 2).toInt(), 123);
    EXPECT_FALSE(t.data(1, 1).isValid());
    EXPECT_EQ(t.text(9, 9), "");
    t.setText(9, 9, "ignored");
    EXPECT_EQ(t.Rows(), 3);
}

// A table that counts the cells it announces as changed.
class CountedTable : public RowTable {
  public:
    using RowTable::RowTable;
    int announced = 0;

  protected:
    void cellsChanged(const CellRange& range) override {
        announced += (range.row2 - range.row1 + 1) * (range.col2 - range.col1 + 1);
    }
};

TEST(RowTable, KeptContentsComeBackWritingOnlyTheCellsThatDiffer) {
    CountedTable t(4, 3);
    t.setCell(1, 1, QStringLiteral("オイル"), 1500);
    t.setCell(2, 2, QStringLiteral("1.5"), 1.5);
    t.setRowData(1, 7);
    const RowTable::Contents kept = t.contents();
    t.setText(1, 1, QStringLiteral("changed"));
    t.setData(2, 2, QVariant());
    t.setData(3, 0, 9);
    t.setRowData(1, 8);
    t.setRows(6);
    t.setText(5, 2, QStringLiteral("new row"));
    t.announced = 0;
    t.restoreContents(kept);
    EXPECT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.text(1, 1), QStringLiteral("オイル"));
    EXPECT_EQ(t.data(1, 1), QVariant(1500));
    EXPECT_EQ(t.data(2, 2), QVariant(1.5));
    EXPECT_FALSE(t.data(3, 0).isValid());
    EXPECT_EQ(t.RowData(1), QVariant(7));
    EXPECT_EQ(t.announced, 3);
    // Contents of another width are no contents of this table.
    t.setCols(4);
    t.setText(1, 1, QStringLiteral("kept"));
    t.restoreContents(kept);
    EXPECT_EQ(t.text(1, 1), QStringLiteral("kept"));
}

TEST(RowTable, RowsGrowAndCutKeepingTheRowsThatStay) {
    RowTable t(23, 2);
    t.setText(1, 1, "a");
    t.setRows(41);
    EXPECT_EQ(t.Rows(), 41);
    EXPECT_EQ(t.text(1, 1), "a");
    t.setRows(1);
    t.setRows(3);
    EXPECT_EQ(t.text(1, 1), "");
}

TEST(RowTable, AddAndRemoveRowsMoveTheRowsBelow) {
    RowTable t(3, 1, 1, 0);
    t.setText(1, 0, "one");
    t.setText(2, 0, "two");
    EXPECT_EQ(t.addRow(1), 1);
    EXPECT_EQ(t.text(2, 0), "one");
    EXPECT_EQ(t.addRow(), 4);
    t.removeRow(1);
    EXPECT_EQ(t.text(1, 0), "one");
    EXPECT_EQ(t.Rows(), 4);
}

// A table whose follower mirrors its rows from what it is told of removals, as a grid's view
// keeps its row count and selection.
class MirroredTable : public RowTable {
  public:
    using RowTable::RowTable;
    QList<int> mirror;

  protected:
    void rowsRemoved(int at, int count) override {
        ASSERT_GE(at, 0);
        ASSERT_LE(at + count, mirror.size());
        mirror.remove(at, count);
    }
};

// Rows removed together leave the rows that stay in their order, and whoever follows the table
// hears of the removals so that it ends as the table does.
TEST(RowTable, RowsRemovedTogetherCloseUpInOrderAndAreToldInTurn) {
    struct Case {
        const char* what;
        QList<int> removed;
        QList<int> left;
    };
    const Case cases[] = {
        {"scattered, in any order, with a repeat", {7, 1, 4, 4, 2}, {0, 3, 5, 6, 8, 9}},
        {"a run at the end", {9, 8, 7}, {0, 1, 2, 3, 4, 5, 6}},
        {"every row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"numbers outside the table", {-1, 10, 3}, {0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {"none", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MirroredTable t(10, 1, 0, 0);
        for (int r = 0; r < 10; ++r) {
            t.setData(r, 0, r);
            t.mirror.append(r);
        }
        t.select(9, 0);
        t.removeRows(c.removed);
        QList<int> left;
        for (int r = 0; r < t.Rows(); ++r) {
            left.append(t.data(r, 0).toInt());
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(t.mirror, c.left);
        EXPECT_LT(t.Row(), std::max(1, t.Rows()));
    }
}

TEST(RowTable, ColumnKeysAreFoundWithoutRegardToCase) {
    RowTable t(1, 3);
    t.setColKey(1, "TUser-No");
    t.setColKey(2, "TVehi-Manki2");
    EXPECT_EQ(t.ColIndex("tuser-no"), 1);
    EXPECT_EQ(t.ColIndex("TVEHI-MANKI2"), 2);
    EXPECT_EQ(t.ColIndex("absent"), -1);
}

// Keys changed, repeated or cut off after they were looked up are found where they now are.
TEST(RowTable, ColumnKeysAreFoundWhereTheyAreAfterEveryChange) {
    RowTable t(1, 4);
    t.setColKey(1, "TUser-No");
    t.setColKey(2, "TVehi-No");
    t.setColKey(3, "ＴＵｓｅｒ");
    struct Step {
        std::function<void()> change;
        int user;  // where TUSER-NO, tvehi-no and ｔｕｓｅｒ are then found
        int vehicle;
        int wide;
    };
    const std::vector<Step> steps = {
        {[] {}, 1, 2, 3},
        {[&t] { t.setColKey(0, "tvehi-no"); }, 1, 0, 3},
        {[&t] { t.setColKey(0, "Other"); }, 1, 2, 3},
        {[&t] { t.setColKey(1, "TVehi-No"); }, -1, 1, 3},
        {[&t] { t.setCols(2); }, -1, 1, -1},
        {[&t] { t.setCols(5); }, -1, 1, -1},
        {[&t] { t.setColKey(4, "tuser-no"); }, 4, 1, -1},
        {[&t] { t.setColKey(1, "TVehi-No"); }, 4, 1, -1},  // the key it had
        {[&t] { t.setColKey(1, "TVEHI-NO"); }, 4, 1, -1},
        {[&t] { t.setColKey(1, "ｔｕｓｅｒ"); }, 4, -1, 1},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        EXPECT_EQ(t.ColIndex("TUSER-NO"), steps[i].user) << "step " << i;
        EXPECT_EQ(t.ColIndex("tvehi-no"), steps[i].vehicle) << "step " << i;
        EXPECT_EQ(t.ColIndex("ｔｕｓｅｒ"), steps[i].wide) << "step " << i;
    }
}

TEST(RowTable, FindRowLooksAtRowDataOrAtAColumnsText) {
    RowTable t(5, 2);
    t.setRowData(3, "*");
    t.setText(2, 1, "x");
    t.setText(4, 1, "x");
    EXPECT_EQ(t.FindRow("*", 1), 3);
    EXPECT_EQ(t.FindRow("*", 4), -1);
    EXPECT_EQ(t.FindRow("x", 3, 1), 4);
}

TEST(RowTable, ClearingTheScrollableAreaKeepsTheHeadersAndTheRowCount) {
    RowTable t(3, 2);
    t.setText(0, 1, "ｺｰﾄﾞ");
    t.setText(2, 1, "5");
    t.setData(2, 1, 5);
    t.setCellBackColor(2, 1, 0xE0E0E0);
    t.clear(RowTable::Scope::Scrollable, RowTable::What::Contents);
    EXPECT_EQ(t.text(0, 1), "ｺｰﾄﾞ");
    EXPECT_EQ(t.text(2, 1), "");
    EXPECT_EQ(t.cellBackColor(2, 1), 0xE0E0E0u);
    t.clear();
    EXPECT_EQ(t.text(0, 1), "");
    EXPECT_EQ(t.cellBackColor(2, 1), 0u);
    EXPECT_EQ(t.Rows(), 3);
}

// The fixed column of a scrollable row keeps its text, value and looks through a clear of the
// scrollable area; columns cut off and added again come back empty.
TEST(RowTable, ClearsAndCutColumnsEmptyExactlyTheCellsTheyCover) {
    RowTable t(3, 12);
    for (int c = 0; c < 12; ++c) {
        t.setCell(2, c, QStringLiteral("行%1").arg(c), QVariant(c));
        t.setCellBackColor(2, c, 0x100 + c);
    }
    t.clear(RowTable::Scope::Scrollable, RowTable::What::Everything);
    EXPECT_EQ(t.text(2, 0), QStringLiteral("行0"));
    EXPECT_EQ(t.data(2, 0), QVariant(0));
    EXPECT_EQ(t.cellBackColor(2, 0), 0x100u);
    EXPECT_TRUE(t.text(2, 1).isNull());
    EXPECT_FALSE(t.data(2, 11).isValid());
    EXPECT_EQ(t.cellBackColor(2, 11), 0u);
    for (int c = 0; c < 12; ++c) {
        t.setCell(2, c, QStringLiteral("行%1").arg(c), QVariant(c));
        t.setCellBold(2, c, true);
    }
    t.setCols(9);
    t.setCols(12);
    EXPECT_EQ(t.text(2, 8), QStringLiteral("行8"));
    EXPECT_TRUE(t.cellBold(2, 8));
    EXPECT_TRUE(t.text(2, 9).isNull());
    EXPECT_FALSE(t.data(2, 11).isValid());
    EXPECT_FALSE(t.cellBold(2, 9));
}

TEST(RowTable, RangesPaintEveryCellInside) {
    RowTable t(4, 4);
    t.setCellBackColor({1, 0, 3, 2}, 0xE0E0E0);
    EXPECT_EQ(t.cellBackColor(3, 2), 0xE0E0E0u);
    EXPECT_EQ(t.cellBackColor(3, 3), 0u);
    EXPECT_EQ(t.cellBackColor(0, 0), 0u);
}

TEST(RowTable, CellAlignmentFallsBackToTheColumns) {
    RowTable t(2, 2);
    t.setColAlignment(1, Align::Right);
    t.setCellAlignment(0, 1, Align::Center);
    EXPECT_EQ(t.cellAlignment(0, 1), Align::Center);
    EXPECT_EQ(t.cellAlignment(1, 1), Align::Right);
}

TEST(RowTable, SortIsStableAndComparesByTheColumnsDataType) {
    RowTable t(6, 3, 1, 0);
    t.setColDataType(0, ColType::Long);
    t.setColDataType(1, ColType::Date);
    t.setColDataType(2, ColType::String);
    const QList<std::tuple<QString, QVariant, QString>> rows = {
        {"10", QDate(2024, 3, 1), "a"}, {"9", QDate(2023, 12, 31), "b"}, {"10", QDate(2024, 1, 5), "c"},
        {"1,000", QVariant(), "d"},     {"9", QDate(2023, 12, 31), "e"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        t.setText(i + 1, 0, std::get<0>(rows[i]));
        t.setData(i + 1, 1, std::get<1>(rows[i]));
        t.setText(i + 1, 2, std::get<2>(rows[i]));
    }
    t.sort({0, 1}, 1, 5);
    QStringList order;
    for (int r = 1; r <= 5; ++r) {
        order << t.text(r, 2);
    }
    EXPECT_EQ(order, (QStringList{"b", "e", "c", "a", "d"}));  // 9 < 10 < 1,000; ties by date; b before e
    EXPECT_EQ(t.text(0, 2), "");                               // the header row stays where it is
}

// By text the shown texts decide, whatever data the cells carry: numbers as numbers, empty
// cells first ascending and last descending, equal rows in their order both ways.
TEST(RowTable, SortByTextComparesTheShownTextsEitherWay) {
    RowTable t(7, 2, 1, 0);
    const QList<std::pair<QString, QString>> rows = {
        {"10", "a"}, {"9", "b"}, {"", "c"}, {"abc", "d"}, {"9", "e"}, {"1,000", "f"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        t.setText(i + 1, 0, rows[i].first);
        t.setData(i + 1, 0, 100 - i);  // data that would order the rows the other way
        t.setText(i + 1, 1, rows[i].second);
    }
    const auto order = [&t] {
        QStringList letters;
        for (int r = 1; r <= 6; ++r) {
            letters << t.text(r, 1);
        }
        return letters;
    };
    t.sort({0}, 1, 6, SortOrder::Ascending, SortBy::Text);
    EXPECT_EQ(order(), (QStringList{"c", "b", "e", "a", "f", "d"}));
    t.sort({0}, 1, 6, SortOrder::Descending, SortBy::Text);
    EXPECT_EQ(order(), (QStringList{"d", "f", "a", "b", "e", "c"}));
    t.setColDataType(0, ColType::Long);
    t.sort({0}, 1, 6, SortOrder::Descending, SortBy::Value);  // by the data: 100 - i
    EXPECT_EQ(order(), (QStringList{"a", "b", "c", "d", "e", "f"}));
}

// A sort by the texts shown reads every text QString::toDouble takes as a number, whatever its
// signs (U+2212 too), spaces, group commas or exponent; other texts, a date's among them, sort
// as texts (here after every number's text, so the order is the same whichever pairs meet).
TEST(RowTable, ASortByTextReadsEveryNumberTextAsItsNumber) {
    const QStringList texts = {QStringLiteral("10"),
                               QStringLiteral("令和9/01/05"),
                               QStringLiteral("\u22125"),
                               QStringLiteral(" 1,000 "),
                               QStringLiteral("2e2"),
                               QStringLiteral("ｱ10"),
                               QStringLiteral("-.5"),
                               QStringLiteral("+3"),
                               QStringLiteral("inf"),
                               QStringLiteral("007"),
                               QStringLiteral("-12"),
                               QStringLiteral("0"),
                               QStringLiteral("-0"),
                               QStringLiteral("1234567890123456"),
                               QStringLiteral("999999999999999")};
    RowTable t(int(texts.size()) + 1, 1, 1, 0);
    for (int i = 0; i < texts.size(); ++i) {
        t.setText(i + 1, 0, texts[i]);
    }
    t.sort({0}, 1, t.Rows() - 1, SortOrder::Ascending, SortBy::Text);
    QStringList order;
    for (int r = 1; r < t.Rows(); ++r) {
        order << t.text(r, 0);
    }
    EXPECT_EQ(order, (QStringList{"-12", "\u22125", "-.5", "0", "-0", "+3", "007", "10", "2e2", " 1,000 ",
                                  "999999999999999", "1234567890123456", "inf", "令和9/01/05", "ｱ10"}));
}

// Of several keys, one whose cells all read as numbers is compared by its numbers; a column of
// numbers and texts keeps its texts for the comparisons across the two.
TEST(RowTable, ASortBySeveralKeysComparesTextsWhereAColumnMixesThem) {
    const QList<std::pair<QString, QString>> rows = {{"10", "1"}, {"!x", "1"}, {"9", "1"},
                                                     {"3", "0"},  {"b", "0"},  {"a", "0"}};
    RowTable t(int(rows.size()) + 1, 2, 1, 0);
    for (int i = 0; i < rows.size(); ++i) {
        t.setText(i + 1, 0, rows[i].first);
        t.setText(i + 1, 1, rows[i].second);
    }
    t.sort({1, 0}, 1, t.Rows() - 1, SortOrder::Ascending, SortBy::Text);
    QStringList order;
    for (int r = 1; r < t.Rows(); ++r) {
        order << t.text(r, 0);
    }
    EXPECT_EQ(order, (QStringList{"3", "a", "b", "!x", "9", "10"}));
}

TEST(RowTable, TheCursorStaysInsideTheScrollableArea) {
    RowTable t(5, 3);
    EXPECT_EQ(t.Row(), 1);  // below the fixed row
    EXPECT_EQ(t.Col(), 1);
    t.setRow(0);  // code may put it on a fixed row
    EXPECT_EQ(t.Row(), 0);
    EXPECT_FALSE(t.select(5, 1));
    t.setRow(4);
    t.setRows(3);
    EXPECT_EQ(t.Row(), 2);
    t.setRows(1);
    EXPECT_EQ(t.Row(), -1);  // no scrollable row left
    t.setRows(2);
    EXPECT_EQ(t.Row(), 1);
}

TEST(RowTable, AMovedRowTakesItsCellsAndTagWithIt) {
    RowTable t(5, 1, 1, 0);
    for (int r = 1; r < 5; ++r) {
        t.setText(r, 0, QString::number(r));
        t.setRowData(r, r * 10);
    }
    t.moveRow(1, 3);
    EXPECT_EQ((QStringList{t.text(1, 0), t.text(2, 0), t.text(3, 0), t.text(4, 0)}),
              (QStringList{"2", "3", "1", "4"}));
    EXPECT_EQ(t.RowData(3), 10);
    t.moveRow(4, 1);
    EXPECT_EQ((QStringList{t.text(1, 0), t.text(2, 0)}), (QStringList{"4", "2"}));
}

// A column of texts alone orders by the texts, an equal text leaving the next key to decide and
// an empty cell coming first (last descending), as a column of numbers orders by its numbers;
// rows equal on every key keep their order either way.
TEST(RowTable, ASortByTextsAndNumbersKeepsEqualTextsForTheNextKey) {
    const QList<std::tuple<QString, QString, QString>> rows = {
        {"ヤマダ", "12", "a"}, {"", "3", "b"},    {"アオキ", "7", "c"}, {"ヤマダ", "2", "d"},
        {"アオキ", "7", "e"},  {"ｱｵｷ", "1", "f"}, {"", "1", "g"},       {"ヤマダ", "", "h"}};
    RowTable t(int(rows.size()) + 1, 3, 1, 0);
    for (int i = 0; i < rows.size(); ++i) {
        t.setText(i + 1, 0, std::get<0>(rows[i]));
        t.setText(i + 1, 1, std::get<1>(rows[i]));
        t.setText(i + 1, 2, std::get<2>(rows[i]));
    }
    const auto order = [&t] {
        QStringList letters;
        for (int r = 1; r < t.Rows(); ++r) {
            letters << t.text(r, 2);
        }
        return letters;
    };
    t.sort({0, 1}, 1, t.Rows() - 1, SortOrder::Ascending, SortBy::Text);
    EXPECT_EQ(order(), (QStringList{"g", "b", "c", "e", "h", "d", "a", "f"}));
    t.sort({0, 1}, 1, t.Rows() - 1, SortOrder::Descending, SortBy::Text);
    EXPECT_EQ(order(), (QStringList{"f", "a", "d", "h", "c", "e", "b", "g"}));
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

// A table that tells what it hears of its rows and cells, as a grid's view follows them.
class ToldTable : public RowTable {
  public:
    using RowTable::RowTable;
    QStringList told;

  protected:
    void rowsInserted(int at, int count) override {
        told.append(QStringLiteral("rows %1+%2").arg(at).arg(count));
    }
    void cellsChanged(const CellRange& r) override {
        told.append(QStringLiteral("cells %1-%2 %3-%4").arg(r.row1).arg(r.row2).arg(r.col1).arg(r.col2));
    }
};

// Rows loaded into a table of their own join a list below its last row with their texts, values,
// looks and tags; the table they came from keeps its heading alone and can be written again, and
// the list's follower hears of the new rows and their cells once.
TEST(RowTable, RowsAppendedFromAnotherTableKeepEverythingAndLeaveItsHeading) {
    ToldTable list(2, 3);
    list.setCell(1, 1, QStringLiteral("初回"), 1);
    RowTable part(3, 3);
    part.setText(0, 1, QStringLiteral("見出し"));
    part.setCell(1, 1, QStringLiteral("車検"), 2);
    part.setCell(2, 2, QStringLiteral("点検"), QVariant());
    part.setCellBold(2, 2, true);
    part.setRowData(2, 42);
    list.told.clear();
    list.appendRowsOf(part);
    ASSERT_EQ(list.Rows(), 4);
    EXPECT_EQ(list.text(1, 1), "初回");
    EXPECT_EQ(list.text(2, 1), "車検");
    EXPECT_EQ(list.data(2, 1).toInt(), 2);
    EXPECT_EQ(list.text(3, 2), "点検");
    EXPECT_FALSE(list.data(3, 2).isValid());
    EXPECT_TRUE(list.cellBold(3, 2));
    EXPECT_EQ(list.RowData(3).toInt(), 42);
    EXPECT_EQ(list.told, QStringList({QStringLiteral("rows 2+2"), QStringLiteral("cells 2-3 0-2")}));
    ASSERT_EQ(part.Rows(), 1);
    EXPECT_EQ(part.text(0, 1), "見出し");
    part.setRows(2);
    part.setCell(1, 0, QStringLiteral("次"), 3);
    EXPECT_EQ(part.text(1, 0), "次");
    EXPECT_EQ(list.text(2, 0), "");
}

TEST(RowTable, RowsOfAnotherNumberOfColumnsAreRefused) {
    RowTable list(2, 3);
    RowTable part(2, 4);
    part.setText(1, 3, QStringLiteral("余り"));
    EXPECT_ANY_THROW(list.appendRowsOf(part));
    EXPECT_EQ(list.Rows(), 2);
    EXPECT_EQ(part.text(1, 3), "余り");
}

}  // namespace
}  // namespace gv
