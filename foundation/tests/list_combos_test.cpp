// The editors' list combos: codes right-aligned in their column, names padded to the widest
// name's byte width so the code column lines up, Null names left out of the width.
#include "foundation/list_combos.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/combo.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/sjis.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

class ListCombos : public ::testing::Test {
  protected:
    void SetUp() override {
        // The database lives in memory and belongs to the fixture, so each test starts with an
        // empty table L.
        db.open(QStringLiteral(":memory:"), {.create = true, .dialect = gv::db::sql::Dialect::Jet});
        db.executeNative(
            QStringLiteral("CREATE TABLE L (Code INTEGER, Name TEXT, Second INTEGER, Ord INTEGER)"));
    }
    // The rows come in the order of Ord, whatever order they were inserted in. The columns string
    // decides whether the list gets one code column or two.
    void fill(gv::ui::Combo& combo, const QString& columns) {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT %1 FROM L ORDER BY Ord").arg(columns), db);
        fillListCombo(combo, rs);
    }
    gv::ui::test::TestEnv env;
    gv::db::Connection db;
};

TEST_F(ListCombos, NamesArePaddedToTheWidestAndCodesRightAligned) {
    db.executeNative(
        QStringLiteral("INSERT INTO L VALUES (7, ' 軽', 1, 1), (12345, '普通乗用', 22, 2), "
                       "(3, NULL, 0, 3), (40, 'ab  ', 5, 4)"));
    gv::ui::Combo combo;
    fill(combo, QStringLiteral("Code, Name"));
    ASSERT_EQ(combo.ListCount(), 4);
    const QStringList names{QStringLiteral("軽"), QStringLiteral("普通乗用"), QString(),
                            QStringLiteral("ab")};
    const QStringList codes{QStringLiteral("    7"), QStringLiteral("12345"), QStringLiteral("    3"),
                            QStringLiteral("   40")};
    const int data[] = {7, 12345, 3, 40};
    for (int i = 0; i < 4; ++i) {
        // The widest name is four double-byte characters, 8 bytes. So 軽 takes 2 bytes and 6
        // blanks, and the row with the Null name is 8 blanks.
        EXPECT_EQ(gv::sjis::byteLength(combo.List(i)), 8) << i;  // 普通乗用
        EXPECT_EQ(combo.List(i).trimmed(), names[i]) << i;
        // Codes are filled from the left to five places: 7 gets four blanks, 12345 none.
        EXPECT_EQ(combo.SubItem(i, 1), codes[i]) << i;
        EXPECT_EQ(int(combo.ItemData(i)), data[i]) << i;
        EXPECT_TRUE(combo.SubItem(i, 2).isEmpty()) << i;  // a two-column list has no second code
    }

    gv::ui::Combo threeColumns;
    fill(threeColumns, QStringLiteral("Code, Name, Second"));
    EXPECT_EQ(threeColumns.SubItem(1, 2), QStringLiteral("   22"));
}

TEST_F(ListCombos, NamesThatAreAllNullOrEmptyKeepTheirTexts) {
    // With no name that has any width there is nothing to pad to, so the texts stay empty.
    db.executeNative(QStringLiteral("INSERT INTO L VALUES (1, NULL, 0, 1), (2, '', 0, 2)"));
    gv::ui::Combo combo;
    fill(combo, QStringLiteral("Code, Name"));
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(0), QString());
    EXPECT_EQ(combo.List(1), QString());
}

TEST_F(ListCombos, StyleGivesANameColumnAndTheCodeColumns) {
    gv::ui::Combo combo;
    combo.setWidth(1500);  // 100 pixels
    styleListCombo(combo, 60, 1);
    // The name column takes the control's 100 pixels less the caption size. The code column's 60
    // come on top, so the dropped list is wider than the control: 100 + 60 less the caption size.
    EXPECT_EQ(combo.columnWidths(), QList<int>({100 - combo.CaptionSize(), 60}));
    EXPECT_EQ(combo.DroppedWidth(), 160 - combo.CaptionSize());
}

TEST_F(ListCombos, FillFromSqlAppendsTheStatementsRowsInItsOrder) {
    db.executeNative(
        QStringLiteral("INSERT INTO L VALUES (7, ' 平成17年基準 ', 0, 2), (123456, 'ＡＢＣ', 0, 3), "
                       "(1234, NULL, 0, 1)"));
    gv::ui::Combo combo;
    combo.setWidth(1500);
    combo.setListSql(QStringLiteral("SELECT Code, Name FROM L ORDER BY Ord"));
    FillComboFromSql(combo, db);
    FillComboFromSql(combo, db);  // not cleared: a second call appends
    ASSERT_EQ(combo.ListCount(), 6);
    struct Expected {
        QString text;
        int data;
        QString code;
    };
    // The expected rows follow Ord, so the Null name comes first. A code of six digits is wider
    // than the five places and is kept whole, not cut.
    const Expected expected[] = {{QString(), 1234, QStringLiteral(" 1234")},
                                 {QStringLiteral("平成17年基準"), 7, QStringLiteral("    7")},
                                 {QStringLiteral("ＡＢＣ"), 123456, QStringLiteral("123456")}};
    // Two fills of three rows make six items, so i % 3 finds the expected row in both halves.
    for (int i = 0; i < 6; ++i) {
        const Expected& e = expected[i % 3];
        EXPECT_EQ(combo.List(i), e.text) << i;  // names are trimmed, not padded
        EXPECT_EQ(int(combo.ItemData(i)), e.data) << i;
        EXPECT_EQ(combo.SubItem(i, 1), e.code) << i;
    }
    // The fill sets the column widths too: nothing here calls styleListCombo, yet the code column
    // is 60 wide.
    EXPECT_EQ(combo.columnWidths(), QList<int>({100 - combo.CaptionSize(), 60}));

    // A statement that fails throws to the caller and leaves the list without items.
    gv::ui::Combo broken;
    broken.setListSql(QStringLiteral("SELECT Code, Name FROM Missing"));
    EXPECT_THROW(FillComboFromSql(broken, db), gv::db::DbError);
    EXPECT_EQ(broken.ListCount(), 0);
}

}  // namespace
}  // namespace garavio
