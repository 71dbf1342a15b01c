// The owner-code file: the name search into the picker's grid, the look-up by code, and what
// the operator is told when the file or one of its rows cannot be read.
#include <gtest/gtest.h>

#include <QFile>
#include <QObject>

#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/settings/install_root.h"
#include "platform/suite/field_cipher.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"
#include "schema/reference_files.h"
#include "vehicle_library/cvehiownercd.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle {
namespace {

using gv::schema::OwnerCodeRow;
using gv::ui::Grid;

// The position in this list is the grid column, so column 0 holds the owner code. Tests that read
// column 0 directly depend on that order.
const QStringList kKeys = {"OwnerCD-CD",   "OwnerCD-Name",  "所有者住所",    "OwnerCD-KankuCD", "OwnerCD-ID",
                           "OwnerCD-Furi", "OwnerCD-Jusho", "OwnerCD-Chome", "OwnerCD-Banchi"};

// Every test starts from a freshly written sample file, an empty keyed grid and a known context.
// The context is shared state outside the fixture, so it is reset both before and after a test.
class OwnerCodeTest : public ::testing::Test {
  protected:
    // The three title names are told apart by letter so that a message title shows which of them
    // it was built from: "A所有者ｺｰﾄﾞ - C" uses the first and third, "ABC" all three.
    OwnerCodeTest() {
        context() = LibraryContext{};
        context().titleName1 = QStringLiteral("A");
        context().titleName2 = QStringLiteral("B");
        context().titleName3 = QStringLiteral("C");
        EXPECT_TRUE(gv::InstallRoot::ensureCreated());
        writeFile(gv::schema::sampleOwners());
        grid.setCols(kKeys.size());
        grid.setFixedCols(0);
        // Row 0 is the heading, which leaves seven rows. That is fewer than the eight owners
        // matching 株式会社, so the sorted search test also makes the grid grow.
        grid.setRows(8);
        for (int col = 0; col < kKeys.size(); ++col) {
            grid.setColKey(col, kKeys[col]);
        }
    }
    ~OwnerCodeTest() override { context() = LibraryContext{}; }

    static QString path() { return gv::localdb::filePath(u"OwnerCD.fdb"); }
    // Tests call this again to put other owners, or the undamaged samples, in place of what the
    // constructor wrote.
    static void writeFile(const QList<OwnerCodeRow>& owners) {
        gv::schema::makeOwnerCodeFile(path(), owners);
    }
    // Changes the stored file behind the reader's back (rows no reader could have written).
    static void alter(const QString& sql) {
        gv::db::Connection file;
        file.open(path());
        file.executeNative(sql);
        // In SQLite this leaves write-ahead logging, so the change sits in the main database file
        // and not in a side file next to it.
        file.executeNative(u"PRAGMA journal_mode=DELETE");
    }
    // Gives the stored form of a text under the file's own key, so that SQL can pick out a row by
    // an enciphered column.
    static QString enciphered(const QString& plain, int selector) {
        gv::suite::FieldCipher cipher;
        cipher.SetKey(gv::schema::ownerCodeFileKeys().cipherKey);
        return cipher.Encipher(plain, selector, 1);
    }

    // The reader is new for each call while the grid is the fixture's, so whatever a second search
    // finds in place comes from the grid alone.
    bool search(const QString& text) {
        CVehiOwnerCD owners;
        owners.setGridOwnerCD(&grid);
        return owners.SetGridOwnerCD(text);
    }
    QString cell(int row, const QString& key) const { return grid.text(row, grid.ColIndex(key)); }
    // Collects names from row 1 down to the first row without a code. Rows left over below such a
    // gap would not show up here.
    QStringList names() const {
        QStringList list;
        for (int row = 1; row < grid.Rows() && !cell(row, "OwnerCD-CD").isEmpty(); ++row) {
            list << cell(row, "OwnerCD-Name");
        }
        return list;
    }

    gv::ui::test::TestEnv env;
    Grid grid;
};

// The answer and the names are separate expectations, because a search can answer true and still
// list nobody.
struct SearchCase {
    const char* text;
    bool answer;
    QStringList names;
};

// Asterisks and apostrophes are dropped from the search text before matching. "Bri*en" therefore
// finds Brien, while "O'Brien" is searched as "OBrien" and misses the stored name, which keeps its
// apostrophe. 旧東都 answers true with an empty list, so true does not promise a row.
TEST_F(OwnerCodeTest, SearchListsTheListedOwnersWhoseNameHoldsTheText) {
    const SearchCase cases[] = {
        {"リース", true, {"ガラビオリース株式会社", "中部カーリース株式会社"}},
        {"Brien", true, {"O'Brien Leasing Japan株式会社"}},
        {"Bri*en", true, {"O'Brien Leasing Japan株式会社"}},
        {"O'Brien", false, {}},
        {"旧東都", true, {}},
        {"該当なし", false, {}},
        {"*'", false, {}},
        {"", false, {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker in the first data cell tells a search that never began, which leaves it, from
        // one that cleared the grid and found nothing.
        grid.setText(1, 0, QStringLiteral("stale"));
        EXPECT_EQ(search(QString::fromUtf8(c.text)), c.answer);
        // The same characters are stripped here as in the search, so "*'" counts as empty text
        // just like "".
        if (QString::fromUtf8(c.text).remove('*').remove('\'').isEmpty()) {
            EXPECT_EQ(grid.text(1, 0), QStringLiteral("stale")) << "nothing searched";
        } else {
            // For 該当なし this also proves the clearing: a surviving marker would count as a code and
            // add an entry to the list.
            EXPECT_EQ(names(), c.names);
        }
    }
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(OwnerCodeTest, SearchWritesEachOwnerByColumnKeySortedByDistrictAndSerial) {
    ASSERT_TRUE(search(QStringLiteral("株式会社")));
    ASSERT_EQ(names().size(), 8);
    QStringList order;
    for (int row = 1; row <= 8; ++row) {
        order << cell(row, "OwnerCD-KankuCD") + '-' + cell(row, "OwnerCD-ID");
    }
    // The district decides first and the serial only within it, so 3-5 comes before 5-1.
    EXPECT_EQ(order, (QStringList{"3-1", "3-2", "3-3", "3-4", "3-5", "5-1", "6-1", "6-2"}));
    // One heading row, eight owners and five blank rows make 14.
    EXPECT_EQ(grid.Rows(), 8 + 6) << "five blank rows after the last owner";
    EXPECT_EQ(grid.Row(), 1);

    EXPECT_EQ(cell(1, "OwnerCD-CD"), QStringLiteral("100101"));
    // The cell keeps the code as a 32-bit number although its text reads the same.
    EXPECT_EQ(grid.data(1, 0), QVariant(std::int32_t(100101)));
    // The full address is put together from its parts: 東京都港区芝公園, then 2 with 丁目, then 4-1.
    EXPECT_EQ(cell(1, "所有者住所"), QStringLiteral("東京都港区芝公園2丁目4-1"));
    EXPECT_EQ(cell(1, "OwnerCD-Jusho"), QStringLiteral("東京都港区芝公園"));
    EXPECT_EQ(cell(1, "OwnerCD-Chome"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "OwnerCD-Banchi"), QStringLiteral("4-1"));
    // With chome 0 the 丁目 part is left out altogether, and the lot number follows the town
    // directly.
    EXPECT_EQ(cell(8, "所有者住所"), QStringLiteral("富山県富山市桜町1-2-3")) << "chome 0";
    EXPECT_TRUE(cell(8, "OwnerCD-Furi").isEmpty());
}

// The first search needs 14 rows and finds 40, so nothing is resized. The second writes a single
// owner, and the empty row 2 shows that the eight earlier ones were cleared first.
TEST_F(OwnerCodeTest, AGridWithEnoughBlankRowsKeepsItsSizeAndAnotherSearchClearsIt) {
    grid.setRows(40);
    ASSERT_TRUE(search(QStringLiteral("株式会社")));
    EXPECT_EQ(grid.Rows(), 40);
    ASSERT_TRUE(search(QStringLiteral("なにわ")));
    EXPECT_EQ(names(), QStringList{"なにわ信販株式会社"});
    EXPECT_TRUE(cell(2, "OwnerCD-Name").isEmpty());
}

TEST_F(OwnerCodeTest, WithoutAGridNothingIsSearched) {
    QObject notAGrid;
    CVehiOwnerCD owners;
    owners.setGridOwnerCD(&grid);
    // An object that is not a Grid replaces the earlier grid with null; the old pointer is not
    // kept.
    owners.setGridOwnerCD(&notAGrid);
    EXPECT_EQ(owners.GridOwnerCD(), nullptr);
    // With the file gone, an attempt to open it would raise a message, so silence proves the grid
    // is checked first.
    QFile::remove(path());
    EXPECT_FALSE(owners.SetGridOwnerCD(QStringLiteral("リース")));
    EXPECT_TRUE(env.messages().isEmpty()) << "the file is not even opened";
}

TEST_F(OwnerCodeTest, AMissingFileIsReportedAndTheSearchAnswersFalse) {
    QFile::remove(path());
    // The reply has to be set before the search, because the message box asks for it while the
    // search is running.
    env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(search(QStringLiteral("リース")));
    ASSERT_EQ(env.messages().size(), 1);
    const gv::ui::MsgBox& box = env.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("A所有者ｺｰﾄﾞ - C"));
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("所有者コードデータベースへの接続が失敗しました。\r\n\r\nError: ")))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
}

struct BadRowCase {
    const char* what;
    const char* update;
};

// Both cases damage the second of the two リース matches, so one good row is already in the grid when
// reading fails. Sorting comes after the last row is read, hence that row stays where it was
// written.
TEST_F(OwnerCodeTest, AnUnreadableRowStopsTheSearchKeepingTheRowsBeforeIt) {
    const BadRowCase cases[] = {
        {"address not enciphered",
         "UPDATE TABLE01 SET Field08 = 'not stored' WHERE Field05 = '中部カーリース株式会社'"},
        {"address missing", "UPDATE TABLE01 SET Field08 = NULL WHERE Field05 = '中部カーリース株式会社'"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the row damaged by the previous case, so each case has exactly one fault.
        writeFile(gv::schema::sampleOwners());
        alter(QString::fromUtf8(c.update));
        // Messages add up in the environment, and the count of one below holds for the second case
        // only after clearing.
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        EXPECT_FALSE(search(QStringLiteral("リース")));
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_EQ(env.messages()[0].title, QStringLiteral("ABC"));
        EXPECT_TRUE(env.messages()[0].text.startsWith(QStringLiteral(
            "所有者コード検索で予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: ")));
        EXPECT_EQ(names(), QStringList{"ガラビオリース株式会社"}) << "unsorted rows written so far stay";
    }
}

// The twelve elements answered when no owner is found. Element 0 is the found flag, and the last
// one is a 32-bit 0 here but text such as "2" in a found record.
QVariantList defaults() {
    return {gv::integer(0), std::int32_t(0), 0.0,       std::int32_t(0), gv::integer(0), gv::integer(0),
            QString(),      QString(),       QString(), QString(),       QString(),      std::int32_t(0)};
}

// An empty expected list means that only the found flag is compared.
struct LookUpCase {
    const char* what;
    std::int32_t code;
    QVariantList expected;
};

TEST_F(OwnerCodeTest, LookUpByCodeAnswersTheOwnerRecordArray) {
    QList<OwnerCodeRow> owners = gv::schema::sampleOwners();
    owners.append({9, 1, QStringLiteral("三桁コード株式会社"), 123, QStringLiteral("北海道札幌市"),
                   QStringLiteral("中央区"), 0, QStringLiteral("1"), 0});
    // Three full-width letters and 42 kana are 45 characters of two bytes each. This is the
    // longest name returned as stored; the next owner adds one byte to reach 91.
    const QString ninety = QStringLiteral("ＡＢＣ") + QString(42, QChar(u'あ'));  // 90 bytes
    owners.append({9, 2, ninety, 900001, QStringLiteral("x"), QString(), 1, QString(), 0});
    owners.append({9, 3, ninety + 'D', 900002, QStringLiteral("x"), QString(), 1, QString(), 0});
    owners.append({9, 4, QStringLiteral("タブ\t入り株式会社"), 900003, QStringLiteral("x"), QString(), 1,
                   QString(), 0});
    writeFile(owners);

    const LookUpCase cases[] = {
        {"sample owner",
         100101,
         {gv::integer(1), std::int32_t(100101), 0.0, std::int32_t(0), gv::integer(0), gv::integer(0),
          QString(), QStringLiteral("ガラビオリース株式会社"), QStringLiteral("東京都港区芝公園"),
          QStringLiteral("4-1"), QString(), QStringLiteral("2")}},
        {"code written with six digits",
         123,
         {gv::integer(1), std::int32_t(123), 0.0, std::int32_t(0), gv::integer(0), gv::integer(0), QString(),
          QStringLiteral("三桁コード株式会社"), QStringLiteral("北海道札幌市中央区"), QStringLiteral("1"),
          QString(), QStringLiteral("0")}},
        {"excluded owners are found by code", 100109, {}},
        {"code 0", 0, defaults()},
        {"negative code", -5, defaults()},
        {"absent code", 999999, defaults()},
    };
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        CVehiOwnerCD reader;
        const QVariantList answer = reader.GetOwnerCD(QStringLiteral(";pwd="), c.code).toList();
        if (c.expected.isEmpty()) {
            // value(0) gives an invalid variant for an empty list, so an Empty answer fails the
            // comparison instead of reading out of range.
            EXPECT_EQ(answer.value(0), QVariant(gv::integer(1)));
            continue;
        }
        EXPECT_EQ(answer, c.expected);
        // Variants holding different number types can compare equal, so the types need a check of
        // their own.
        for (int i = 0; i < answer.size(); ++i) {
            EXPECT_EQ(answer[i].typeId(), c.expected[i].typeId()) << "index " << i;
        }
    }

    CVehiOwnerCD reader;
    EXPECT_EQ(reader.GetOwnerCD(QStringLiteral(";pwd="), 900001).toList()[7], QVariant(ninety));
    // At 91 bytes the full-width letters become ABC, while the hiragana stay as they are.
    EXPECT_EQ(reader.GetOwnerCD(QStringLiteral(";pwd="), 900002).toList()[7],
              QVariant(QStringLiteral("ABC") + QString(42, QChar(u'あ')) + 'D'));
    EXPECT_EQ(reader.GetOwnerCD(QStringLiteral(";pwd="), 900003).toList()[7],
              QVariant(QStringLiteral("タブ\t入り株式会社")));
    EXPECT_EQ(reader.GetOwnerCD(QStringLiteral(";pwd="), 100105).toList()[7],
              QVariant(QStringLiteral("GARAVIO MOTOR CREDIT JAPAN CORPORATION ｵｰﾄｸﾚｼﾞｯﾄ株式会社")));
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(OwnerCodeTest, LookUpSeeksTheEncipheredCodeAndReportsItsFailures) {
    // The code column is matched by its enciphered text, so this hits the row only if enciphering
    // the same code again gives the same result.
    alter(QStringLiteral("UPDATE TABLE01 SET Field08 = NULL WHERE Field06 = '%1'")
              .arg(enciphered("600101", 0)));
    CVehiOwnerCD reader;

    env.answer(gv::ui::Answer::Ok);
    const QVariantList broken = reader.GetOwnerCD(QStringLiteral(";pwd="), 600101).toList();
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("ABC"));
    EXPECT_TRUE(env.messages()[0].text.startsWith(
        QStringLiteral("所有者コード検索で予期しないエラーが発生しました。")));
    // The flag stays 0 although the code is already filled in, so a caller has to test element 0
    // and not the code.
    EXPECT_EQ(broken[0], QVariant(gv::integer(0)));
    EXPECT_EQ(broken[1], QVariant(std::int32_t(600101))) << "what was read before the error stays";

    env.clearMessages();
    env.answer(gv::ui::Answer::Ok);
    // A failed connection gives an invalid variant and not the default array, which keeps it apart
    // from a code that does not exist.
    EXPECT_FALSE(reader.GetOwnerCD(QStringLiteral("xxxxx"), 100101).isValid()) << "Empty";
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("A所有者ｺｰﾄﾞ - C"));
    EXPECT_TRUE(env.messages()[0].text.startsWith(
        QStringLiteral("所有者コードデータベースへの接続が失敗しました。")));

    // Code 0 still opens the file: without one the look-up answers Empty.
    QFile::remove(path());
    env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(reader.GetOwnerCD(QStringLiteral(";pwd="), 0).isValid());
    // Messages were not cleared since the failed connection above, so the second one belongs to
    // this call.
    EXPECT_EQ(env.messages().size(), 2);
}

// 45 full-width letters are exactly 90 bytes and stay. One more byte, or a 46th two-byte
// character, narrows the whole name.
TEST(OwnerNames, NarrowOnlyBeyondNinetyBytes) {
    EXPECT_EQ(ownerNameForCaller(QString(45, QChar(u'Ａ'))), QString(45, QChar(u'Ａ')));
    EXPECT_EQ(ownerNameForCaller(QString(45, QChar(u'Ａ')) + 'b'), QString(45, QChar(u'A')) + 'b');
    EXPECT_EQ(ownerNameForCaller(QString(46, QChar(u'ア'))), QString(46, QChar(u'ｱ')));
}

}  // namespace
}  // namespace garavio::vehicle
