// The one list filler of the estimate's dialogs: codes right-aligned in their column, names
// padded where the dialog pads them, and what each dialog shows of a query's further columns.
#include "estimate/dialogs/load_combo_list.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "estimate/mqv2vsestorder.h"
#include "platform/db/db_error.h"
#include "platform/ui/combo.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/sjis.h"
#include "schema/testing/workstation.h"

namespace garavio::estimate {
namespace {

// The test framework builds a new object of this class for each test, so rows a test deletes or
// adds are gone for the next one.
class LoadComboListTest : public ::testing::Test {
  protected:
    // The three rows cover a bare name, a name with a blank on both sides, and a Null name. Their
    // codes have one, four and five digits, so right-aligning in five places gives "    1", "
    // 1234" and "12345". Ord fixes the order of the rows without relying on the codes.
    void SetUp() override {
        workstation.execute(QStringLiteral(
            "CREATE TABLE L (Code INTEGER, Name TEXT, Third TEXT, Fourth TEXT, Ord INTEGER);"
            "INSERT INTO L VALUES (1, 'Ａ', '10', '0.681', 1), (1234, ' ＡＢ ', '8', '0.464', 2), "
            "(12345, NULL, '5', '0.316', 3);"));
        // LoadComboList is handed no connection, so this global has to point at the test's own
        // database before a list is filled.
        gcnEstOrder = &workstation.db();
    }
    // The pointer does not own the database. It is cleared here because the workstation is
    // destroyed with the fixture right after, and a later use must not find a dangling address.
    void TearDown() override { gcnEstOrder = nullptr; }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
};

// At 96 dots per inch a pixel is 15 twips, so 1500 / 15 = 100.
constexpr int kBoxPixels = 100;  // the combos below are 1500 twips wide

// Every item of a combo: its text, its data and its further display columns, joined by "|".
QStringList itemsOf(const gv::ui::Combo& combo, int columns) {
    QStringList items;
    for (int i = 0; i < combo.ListCount(); ++i) {
        QStringList parts{combo.List(i), QString::number(combo.ItemData(i))};
        // Further columns count from 1, since the combo's own text takes the place of column 0.
        // With one column the first row reads "Ａ    |1|    1": name, item data, aligned code.
        for (int c = 1; c <= columns; ++c) {
            parts << combo.SubItem(i, c);
        }
        items << parts.join(u'|');
    }
    return items;
}

TEST_F(LoadComboListTest, EachDialogsListsShowTheirColumnsAndWidths) {
    struct Case {
        const char* what;
        DialogLists lists;
        bool narrow;
        QString columns;
        QList<int> widths;  // after the name column
        // The expected width of the dropped list is the name column plus this amount. For the
        // narrow trade-in list it is 0 although a code column of 60 exists, so the drop-down is
        // then no wider than the name.
        int droppedExtra;   // beyond the name column
        QStringList items;
    };
    const QString two = QStringLiteral("Code, Name");
    const QString three = QStringLiteral("Code, Name, Third");
    const QString four = QStringLiteral("Code, Name, Third, Fourth");
    // 'Ａ' and 'ＡＢ' (read as ' ＡＢ ', 6 bytes) padded to 6 bytes; the Null name has no width.
    const QStringList padded{QStringLiteral("Ａ    |1|    1"), QStringLiteral("ＡＢ  |1234| 1234"),
                             QStringLiteral("      |12345|12345")};
    const QStringList trimmed{QStringLiteral("Ａ|1|    1"), QStringLiteral("ＡＢ|1234| 1234"),
                              QStringLiteral("|12345|12345")};
    // The same query gives different columns depending on the dialog: a third column is shown as a
    // rate with "％" by the trade-in and ignored by the charges, while a fourth makes the charges
    // show both and the trade-in neither.
    const Case cases[] = {
        {"trade-in, two columns", DialogLists::TradeIn, false, two, {60}, 60, padded},
        {"trade-in, narrow", DialogLists::TradeIn, true, two, {60}, 0, padded},
        {"trade-in, three columns: a rate column",
         DialogLists::TradeIn,
         false,
         three,
         {60, 60},
         120,
         {QStringLiteral("Ａ    |1|    1|10％"), QStringLiteral("ＡＢ  |1234| 1234|8％"),
          QStringLiteral("      |12345|12345|5％")}},
        {"trade-in, four columns: nothing more", DialogLists::TradeIn, false, four, {60}, 60, padded},
        {"charges, three columns: nothing more", DialogLists::Charges, false, three, {60}, 60, padded},
        {"charges, four columns: columns 2 and 3",
         DialogLists::Charges,
         false,
         four,
         {60, 60, 60},
         0,
         {QStringLiteral("Ａ    |1|    1|10|0.681"), QStringLiteral("ＡＢ  |1234| 1234|8|0.464"),
          QStringLiteral("      |12345|12345|5|0.316")}},
        {"purchaser, two columns: names not padded", DialogLists::Purchaser, false, two, {60}, 60, trimmed},
        {"purchaser, four columns: columns 3 and 4",
         DialogLists::Purchaser,
         false,
         four,
         {60, 0, 60, 60},
         0,
         {QStringLiteral("Ａ|1|    1||10|0.681"), QStringLiteral("ＡＢ|1234| 1234||8|0.464"),
          QStringLiteral("|12345|12345||5|0.316")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gv::ui::Combo combo;
        combo.setWidth(1500);
        combo.setDataMember(QStringLiteral("SELECT %1 FROM L ORDER BY Ord").arg(c.columns));
        LoadComboList(combo, c.lists, c.narrow);
        // The name column gets what the caption leaves of the 100 pixels, so the expectation
        // follows the caption's size instead of fixing a number.
        const int name = kBoxPixels - combo.CaptionSize();
        EXPECT_EQ(combo.columnWidths(), QList<int>{name} + c.widths);
        EXPECT_EQ(combo.DroppedWidth(), name + c.droppedExtra);
        // The number of widths doubles as the number of columns to read. The purchaser's {60, 0,
        // 60, 60} therefore reads four, and its zero-width second column appears as the empty part
        // in "1||10".
        EXPECT_EQ(itemsOf(combo, int(c.widths.size())), c.items);
        EXPECT_EQ(combo.SelectedColor(), 0xC56B32u);
        // Filling leaves nothing selected; choosing an item is up to the caller.
        EXPECT_EQ(combo.ListIndex(), -1);
    }
}

TEST_F(LoadComboListTest, NamesOfOneAndTwoFullWidthCharactersBecomeFourBytes) {
    // The longest name here, '小型', takes 4 bytes in Shift-JIS, so '軽' (2 bytes) gets two blanks
    // and 'a' (1 byte) gets three.
    workstation.execute(
        QStringLiteral("DELETE FROM L; INSERT INTO L VALUES (2, '軽', NULL, NULL, 1), "
                       "(3, '小型', NULL, NULL, 2), (4, 'a', NULL, NULL, 3);"));
    for (DialogLists lists : {DialogLists::TradeIn, DialogLists::Charges}) {
        gv::ui::Combo combo;
        combo.setDataMember(QStringLiteral("SELECT Code, Name FROM L ORDER BY Ord"));
        LoadComboList(combo, lists);
        ASSERT_EQ(combo.ListCount(), 3);
        EXPECT_EQ(combo.List(0), QStringLiteral("軽  "));
        EXPECT_EQ(combo.List(1), QStringLiteral("小型"));
        EXPECT_EQ(combo.List(2), QStringLiteral("a   "));
        // The length has to be counted in Shift-JIS bytes: as QString characters the three texts
        // are 3, 2 and 4 long although they line up on the screen.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(gv::sjis::byteLength(combo.List(i)), 4) << i;
        }
    }
}

TEST_F(LoadComboListTest, TheTradeInsEraQueryListsTheNewestEraFirst) {
    gv::ui::Combo eras;
    // This reads TDate as the workstation provides it, not table L. The descending order comes
    // from the query, and the filler has to keep it.
    eras.setDataMember(QStringLiteral(
        "SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc"));
    LoadComboList(eras, DialogLists::TradeIn);
    ASSERT_EQ(eras.ListCount(), 5);
    const int codes[] = {3, 2, 1, -1, -2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(eras.ItemData(i), codes[i]) << i;
    }
    EXPECT_EQ(eras.List(0), QStringLiteral("R"));
    EXPECT_EQ(eras.SubItem(0, 1), QStringLiteral("    3"));
    // The minus sign counts as one of the five places, so -1 gets three blanks where 3 gets four.
    EXPECT_EQ(eras.SubItem(3, 1), QStringLiteral("   -1"));
}

TEST_F(LoadComboListTest, TheChargesResidualRateQueryFillsItsTwoFurtherColumns) {
    gv::ui::Combo rates;
    // The brackets are required: without them the hyphen in TVS-Shubetu would be read as a
    // subtraction.
    rates.setDataMember(QStringLiteral(
        "SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM TVSShutokuZanka WHERE "
        "([TVS-DlDate] = 0) ORDER BY [TVS-SHubetu],[TVS-Code]"));
    LoadComboList(rates, DialogLists::Charges);
    ASSERT_GT(rates.ListCount(), 1);
    // The charges pad their names, so the blanks at the end are trimmed before comparing.
    EXPECT_EQ(rates.List(0).trimmed(), QStringLiteral("自家用乗用"));
    // Column 1 holds the aligned code, so the query's third and fourth columns arrive as 2 and 3.
    EXPECT_EQ(rates.SubItem(0, 2), QStringLiteral("1"));
    EXPECT_EQ(rates.SubItem(0, 3), QStringLiteral("0.681"));
}

TEST_F(LoadComboListTest, AFailingQueryThrowsAndAddsNothing) {
    gv::ui::Combo combo;
    // The error passes through to the caller instead of being boxed here, and the combo must not
    // be left half filled.
    combo.setDataMember(QStringLiteral("SELECT Code, Name FROM Missing"));
    EXPECT_THROW(LoadComboList(combo, DialogLists::TradeIn), gv::db::DbError);
    EXPECT_EQ(combo.ListCount(), 0);
}

}  // namespace
}  // namespace garavio::estimate
