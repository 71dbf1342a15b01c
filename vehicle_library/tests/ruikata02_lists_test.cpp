/*
 * Exercises four linked pick lists that narrow a vehicle from maker to model name to type to
 * number pair. A list test writes or reuses the reference file, opens a ShashuLists over four bare
 * grids, loads the makers, and hands the stored value of each picked row to the next loader. The
 * loads run left to right, because each later one takes the keys picked in the earlier grids.
 * Further tests check the SQL text, the comparison function and the joined key strings without any
 * grid.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/suite/field_cipher.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/grid.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/ruikata02_lists.h"
#include "vehicle_library/ruikata_search.h"
#include "vehicle_library/tests/type_reference_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::schema::ModelRow;
using gv::ui::Grid;

// The four grids belong to the fixture and are shared by every ShashuLists a test opens, so what
// one object loaded stays in them until a later one resets it.
class ShashuListsTest : public TypeReferenceTest {
  protected:
    ShashuListsTest() {
        for (auto& grid : grids_) {
            grid = std::make_unique<Grid>();
            grid->setCols(3);
            grid->setFixedCols(0);
        }
    }
    // A failed open is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a
    // function that returns a value. The caller gets the object either way.
    std::unique_ptr<ShashuLists> open() {
        auto lists = std::make_unique<ShashuLists>(
            helper, std::array<Grid*, 4>{grids_[0].get(), grids_[1].get(), grids_[2].get(), grids_[3].get()});
        EXPECT_TRUE(lists->OpenRuikata02Db());
        return lists;
    }
    Grid& grid(int index) { return *grids_[index]; }
    // Reads downwards from row 1, below the heading, and stops at the first row whose column 0 is
    // empty. The stop test looks at column 0 whatever col is asked for, because the grids keep
    // blank rows below their entries.
    QStringList texts(int index, int col = 0) {
        QStringList list;
        for (int row = 1; row < grid(index).Rows() && !grid(index).text(row, 0).isEmpty(); ++row) {
            list << grid(index).text(row, col);
        }
        return list;
    }
    // Goes from the shown text to the data stored behind column 0. The loaders expect that stored
    // value, not the text, so the text must already be listed in the grid.
    QString key(int index, const QString& text) {
        return grid(index).data(grid(index).FindRow(text, 1, 0), 0).toString();
    }

  private:
    // Owned here and lent to ShashuLists as raw pointers, so they have to outlive any list object
    // built on them.
    std::array<std::unique_ptr<Grid>, 4> grids_;
};

TEST_F(ShashuListsTest, NarrowsFromMakerToPairsInDecipheredOrder) {
    auto lists = open();
    ASSERT_TRUE(lists->LoadMakerGrid());
    // The order is that of the readable names, katakana first and the kanji 日産 last, not that of
    // the enciphered values in the file.
    EXPECT_EQ(texts(kMakerList), (QStringList{QStringLiteral("スズキ"), QStringLiteral("トヨタ"),
                                              QStringLiteral("ホンダ"), QStringLiteral("日産")}));
    // Loading the makers prepares all four grids, so the three still without entries have their
    // full row count, an empty tag and row 1 selected as well.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(grid(index).Rows(), kShashuListRows);
        EXPECT_EQ(grid(index).Tag(), QString());
        EXPECT_EQ(grid(index).Row(), 1);
    }
    EXPECT_EQ(grid(kPairList).text(0, 0), QStringLiteral("型式指定･類別区分番号"));
    // Columns 1 and 2 carry the two numbers on their own behind the joined text of column 0, which
    // is why they are hidden.
    EXPECT_TRUE(grid(kPairList).ColHidden(1));
    EXPECT_TRUE(grid(kPairList).ColHidden(2));

    const QString toyota = key(kMakerList, QStringLiteral("トヨタ"));
    gv::suite::FieldCipher cipher;
    cipher.SetKey(ruikata02ListKey(*helper));
    EXPECT_EQ(toyota, cipher.Encipher(u"トヨタ", 0, 0));  // the key is the stored value

    ASSERT_TRUE(lists->LoadPetNameGrid(toyota));
    EXPECT_EQ(texts(kModelList), (QStringList{QStringLiteral("ハイエース"), QStringLiteral("プリウス")}));
    const QString hiace = key(kModelList, QStringLiteral("ハイエース"));
    ASSERT_TRUE(lists->LoadKatasikiGrid(toyota, hiace));
    EXPECT_EQ(texts(kTypeList), (QStringList{QStringLiteral("CBF-TRH200V"), QStringLiteral("QDF-GDH201V")}));
    ASSERT_TRUE(lists->LoadRuibetuGrid(toyota, hiace, key(kTypeList, QStringLiteral("CBF-TRH200V"))));
    EXPECT_EQ(texts(kPairList),
              (QStringList{QStringLiteral("16011 - 0007"), QStringLiteral("16011 - 0008")}));
    // The hidden cells hold integers without padding: the pair shown as "16011 - 0007" is stored
    // as 16011 and 7.
    EXPECT_EQ(grid(kPairList).data(1, 1), gv::Value(qint32(16011)));
    EXPECT_EQ(grid(kPairList).data(1, 2), gv::Value(qint32(7)));

    // Another maker empties the lists to its right.
    ASSERT_TRUE(lists->LoadPetNameGrid(key(kMakerList, QStringLiteral("ホンダ"))));
    EXPECT_EQ(texts(kModelList), QStringList{QStringLiteral("Ｎ－ＢＯＸ")});
    EXPECT_TRUE(texts(kTypeList).isEmpty());
    EXPECT_TRUE(texts(kPairList).isEmpty());
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(ShashuListsTest, ListsGrowToTheirRowsAndPairsSortByNumber) {
    QList<ModelRow> rows;
    // Written from 30 down to 1, so that a sorted list cannot come from the order of the rows in
    // the file.
    for (int i = 30; i >= 1; --i) {
        rows << ModelRow{QStringLiteral("メーカー%1").arg(i), QStringLiteral("車種"), QStringLiteral("T-1"),
                         QStringLiteral("1234"),
                         QString::number(i == 1   ? 123
                                         : i == 2 ? 56
                                                  : 1000 + i)};
    }
    writeModels(rows);
    auto lists = open();
    ASSERT_TRUE(lists->LoadMakerGrid());
    // Thirty makers plus the heading row make 31.
    EXPECT_EQ(grid(kMakerList).Rows(), 31);
    EXPECT_EQ(grid(kMakerList).text(1, 0), QStringLiteral("メーカー1"));
    // Names compare as text, so メーカー10 comes directly after メーカー1 and ahead of メーカー2.
    EXPECT_EQ(grid(kMakerList).text(2, 0), QStringLiteral("メーカー10"));

    // Pairs of one type: 1234/56 reads "01234 - 0056" and comes before 1234/123.
    writeModels({{QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("1234"),
                  QStringLiteral("123")},
                 {QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("1234"),
                  QStringLiteral("56")},
                 {QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("1234"),
                  QStringLiteral("56")}});
    // The new object is opened before the assignment destroys the former one, so for a moment both
    // refer to the same grids. The maker grid, 31 rows long before, must then go back to its usual
    // size.
    lists = open();
    ASSERT_TRUE(lists->LoadMakerGrid());
    EXPECT_EQ(grid(kMakerList).Rows(), kShashuListRows);
    const QString m = key(kMakerList, QStringLiteral("M"));
    ASSERT_TRUE(lists->LoadPetNameGrid(m));
    const QString c = key(kModelList, QStringLiteral("C"));
    ASSERT_TRUE(lists->LoadKatasikiGrid(m, c));
    ASSERT_TRUE(lists->LoadRuibetuGrid(m, c, key(kTypeList, QStringLiteral("T"))));
    // Equal pairs stay separate rows, since the pair statement has no GROUP BY. As unpadded text
    // "123" would sort before "56"; here 56 comes first.
    EXPECT_EQ(texts(kPairList), (QStringList{QStringLiteral("01234 - 0056"), QStringLiteral("01234 - 0056"),
                                             QStringLiteral("01234 - 0123")}));
    EXPECT_EQ(texts(kPairList, 2),
              (QStringList{QStringLiteral("56"), QStringLiteral("56"), QStringLiteral("123")}));
    EXPECT_EQ(grid(kPairList).data(3, 0), gv::Value(QStringLiteral("01234 - 0123")));
    EXPECT_EQ(grid(kPairList).cellAlignment(1, 0), gv::Align::Center);
}

TEST_F(ShashuListsTest, FailuresShowTheListsMessages) {
    context().titleName1 = QStringLiteral("A ");
    struct Case {
        const char* name;
        QList<ModelRow> rows;
        // Chooses the loader that has to fail: the pair loader after three good loads, or the
        // maker loader at once.
        bool loadPairs;
        const char* text;
        // What the pair grid still shows after the failure.
        QStringList keptPairs;
    };
    // In the first case 20/9 is already in the grid when 10/1a raises error 13, and it stays there
    // as "00020 - 0009". In the second the maker is a null QString, not an empty one, and reading
    // it raises error 94.
    const Case cases[] = {
        {"a class number that is not one",
         {{QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("20"),
           QStringLiteral("9")},
          {QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("10"),
           QStringLiteral("1a")}},
         true,
         "型式類別番号一覧の作成において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: "
         "13\r\n"
         "型が一致しません。",
         {QStringLiteral("00020 - 0009")}},
        {"a maker without a value",
         {{QString(), QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("20"), QStringLiteral("9")}},
         false,
         "メーカー名一覧の作成において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: "
         "94\r\n"
         "Null の使い方が不正です。",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.clearMessages();
        writeModels(c.rows);
        auto lists = open();
        if (c.loadPairs) {
            ASSERT_TRUE(lists->LoadMakerGrid());
            const QString m = key(kMakerList, QStringLiteral("M"));
            ASSERT_TRUE(lists->LoadPetNameGrid(m));
            const QString model = key(kModelList, QStringLiteral("C"));
            ASSERT_TRUE(lists->LoadKatasikiGrid(m, model));
            // The answer has to be ready before the call, because the loader shows its message box
            // before it returns false.
            env.answer(gv::ui::Answer::Ok);
            EXPECT_FALSE(lists->LoadRuibetuGrid(m, model, key(kTypeList, QStringLiteral("T"))));
        } else {
            env.answer(gv::ui::Answer::Ok);
            EXPECT_FALSE(lists->LoadMakerGrid());
        }
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_EQ(env.messages().front().title, QStringLiteral("A 車種選択 - "));
        EXPECT_EQ(env.messages().front().text, QString::fromUtf8(c.text));
        // The grids are shared by the cases, so the empty list expected in the second one also
        // shows that the pair left by the first has been cleared.
        EXPECT_EQ(texts(kPairList), c.keptPairs);
    }

    // No file: the open fails with its own message; a list then cannot start.
    env.clearMessages();
    removeFile(QStringLiteral("RuiKata02.fdb"));
    // Built directly, because open() would count the expected failure to connect as a failed test.
    ShashuLists lists(helper, {&grid(0), &grid(1), &grid(2), &grid(3)});
    env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(lists.OpenRuikata02Db());
    env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(lists.LoadMakerGrid());
    ASSERT_EQ(env.messages().size(), 2);
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("A 型式類別選択 - "));
    // Only the beginning is compared; the error number and its description are left open.
    EXPECT_TRUE(env.messages()[0].text.startsWith(
        QStringLiteral("型式類別データへの接続が失敗しました。\r\n\r\nError: ")));
    EXPECT_TRUE(env.messages()[1].text.startsWith(
        QStringLiteral("メーカー名一覧の作成開始に失敗しました。\r\n\r\n処理を中止します。\r\n\r\nError: ")));
}

TEST(ShashuListStatements, QuoteTheirKeys) {
    EXPECT_EQ(makerListStatement(),
              QStringLiteral("SELECT Table01.[Field01] FROM Table01 GROUP BY Table01.[Field01]"));
    // A quote inside a key is doubled: B'2 becomes 'B''2'. Left single, it would end the SQL
    // literal early.
    EXPECT_EQ(typeListStatement(QStringLiteral("A1"), QStringLiteral("B'2")),
              QStringLiteral("SELECT Table01.[Field05] FROM Table01 WHERE Table01.[Field01]='A1' AND "
                             "Table01.[Field02]='B''2' GROUP BY Table01.[Field05]"));
    // A key that is a single quote gives four: two that delimit the literal and the doubled one
    // between them. The blank at the end belongs to the expected statement.
    EXPECT_EQ(
        pairListStatement(QStringLiteral("'"), QStringLiteral("B"), QStringLiteral("C")),
        QStringLiteral("SELECT Table01.[Field03],Table01.[Field04] FROM Table01 WHERE Table01.[Field01]='''' "
                       "AND Table01.[Field02]='B' AND Table01.[Field05]='C' "));
}

TEST(ShashuListOrder, ComparesNumbersAsNumbersAndTextsAsTexts) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Two numeric texts compare by value, so 9 is below 10 and 2.5 equals 2.50. If either side is
    // not a number, both compare as text: "A10" is below "A9" because 1 is below 9, and "10" is
    // below "A".
    const Case cases[] = {{"9", "10", -1},   {"10", "9", 1},         {"2.5", "2.50", 0},
                          {"A10", "A9", -1}, {"トヨタ", "日産", -1}, {"10", "A", -1}};
    for (const Case& c : cases) {
        const int answer = genericCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Reduces the answer to -1, 0 or 1, so the comparison may return any magnitude. An answer
        // of -5 gives 0 - 1 = -1.
        EXPECT_EQ((answer > 0) - (answer < 0), c.sign) << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace garavio::vehicle::testing

namespace garavio::vehicle::testing {
namespace {

// The texts the library joins from key characters are those the reference files are made with.
TEST(TypeReferenceKeys, AgreeWithTheFiles) {
    const gv::suite::SysHelper helper;
    EXPECT_EQ(ruikataConnect(helper), gv::schema::typeDesignationFileKeys().connect);
    EXPECT_EQ(ruikataSearchKey(helper), gv::schema::typeDesignationFileKeys().cipherKey);
    EXPECT_EQ(ruikata02Connect(helper), gv::schema::vehicleModelFileKeys().connect);
    EXPECT_EQ(ruikata02ListKey(helper), gv::schema::vehicleModelFileKeys().cipherKey);
    // Equality alone would also hold for two empty strings; the fixed lengths rule that out.
    EXPECT_EQ(ruikataConnect(helper).size(), 19);
    EXPECT_EQ(ruikata02Connect(helper).size(), 19);
    EXPECT_EQ(ruikataSearchKey(helper).size(), 22);
    EXPECT_EQ(ruikata02ListKey(helper).size(), 24);
}

}  // namespace
}  // namespace garavio::vehicle::testing
