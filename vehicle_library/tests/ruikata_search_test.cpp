/*
 * Checks the search for a vehicle by its designation and class numbers, and the copy of a chosen
 * hit into the vehicle record. A test puts the numbers into the record or the library context,
 * writes its own reference rows where the sample file does not serve, and calls search(), which
 * fills a fresh grid and returns the status. One hit shows codes; several show names and keep the
 * codes as cell data. RuikataToInfoSet then reads a row of that same grid, so a search has to come
 * before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/suite/clsccol.h"
#include "platform/suite/field_cipher.h"
#include "platform/ui/grid.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/ruikata_search.h"
#include "vehicle_library/tests/type_reference_fixture.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio::vehicle::testing {
namespace {

using gv::schema::PlainRow;
using gv::ui::Grid;

// grid and result describe the latest search only. The cell helpers use grid, which is null until
// search() has run once.
class RuikataSearchTest : public TypeReferenceTest {
  protected:
    // Runs one search into a fresh hit grid.
    std::int32_t search() {
        // A new grid for each search keeps rows, headings and flags of the previous case out of
        // the next one.
        grid = std::make_unique<Grid>();
        designHitGrid(*grid);
        RuikataSearch searcher(helper);
        std::int32_t status = 0;
        // The status and the returned flag say different things: a search that lacks usable
        // numbers ends in kRuikataFailed and still returns true, so result does not stand for a
        // hit.
        result = searcher.SearchRuikata(*grid, status);
        // The database has to be closed after failed searches too, since later cases rewrite or
        // remove the file.
        EXPECT_FALSE(searcher.isOpen());
        return status;
    }
    QString cellText(int row, const QString& key) const { return grid->text(row, grid->ColIndex(key)); }
    // The stored value behind the cell, which can differ from its text: with several hits a model
    // name cell reads ハイエース while its data is the code 107.
    gv::Value cellData(int row, const QString& key) const { return grid->data(row, grid->ColIndex(key)); }

    std::unique_ptr<Grid> grid;
    bool result = false;
};

struct SampleCase {
    int designationNo;
    int classNo;
    std::int32_t status;
    // Includes the heading row. None, one and three hits all give 11, so the grid does not shrink
    // to its hits.
    int rows;
    const char* maker;  // the text of the maker cell of row 1
    const char* modelCode;
};

TEST_F(RuikataSearchTest, FindsTheSampleRowsWithCodesForOneHitAndNamesForSeveral) {
    const SampleCase cases[] = {
        // One hit shows codes; the row of code "1" with the same numbers is never found.
        {17505, 12, kRuikataOneHit, 11, "1", "DAA-ZVW30"},
        {18722, 3, kRuikataOneHit, 11, "3", "6BA-JF3"},
        {19304, 9, kRuikataOneHit, 11, "131", "5AA-MH55S"},  // code "2" is offered too
        {16011, 7, kRuikataChoose, 11, "トヨタ", "CBF-TRH200V"},
        {99999, 1, kRuikataNoHit, 11, "", ""},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.designationNo);
        useVehicle({{QStringLiteral("TVehi-Ruibetu1"), c.designationNo},
                    {QStringLiteral("TVehi-Ruibetu2"), c.classNo}});
        EXPECT_EQ(search(), c.status);
        EXPECT_TRUE(result);
        EXPECT_EQ(grid->Rows(), c.rows);
        EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Shamei")), QString::fromUtf8(c.maker));
        EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Katasiki")), QString::fromUtf8(c.modelCode));
    }
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(RuikataSearchTest, SeveralHitsShowNamesKeepCodesAndMergeTheTwoNumbers) {
    useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
    ASSERT_EQ(search(), kRuikataChoose);
    // These numbers have three hits in the sample file; row 4, checked below, is already blank.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->text(row, 0), QStringLiteral("16011"));
        EXPECT_EQ(grid->data(row, 1), gv::Value(qint32(7)));
        EXPECT_EQ(cellText(row, QStringLiteral("TVehi-Aishou")), QStringLiteral("ハイエース"));
        EXPECT_EQ(cellData(row, QStringLiteral("TVehi-Aishou")), gv::Value(qint32(107)));
        EXPECT_EQ(cellText(row, QStringLiteral("TVehi-Shubetu")), QStringLiteral("普通"));
        // The name is only on display. The data keeps the code with its own value type, so a copy
        // of the row can still use it.
        EXPECT_EQ(cellData(row, QStringLiteral("TVehi-Shubetu")), gv::integer(3));
        EXPECT_EQ(cellText(row, QStringLiteral("TVehi-Youto")), QStringLiteral("貨物"));
        EXPECT_EQ(cellText(row, QStringLiteral("TVehi-BodyKeijyo")), QStringLiteral("バン"));
    }
    // The hits share their numbers and model name but differ in fuel and engine, which is what the
    // user chooses by.
    EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Nenryo")), QStringLiteral("ガソリン"));
    EXPECT_EQ(cellText(3, QStringLiteral("TVehi-Nenryo")), QStringLiteral("軽油"));
    EXPECT_EQ(cellText(3, QStringLiteral("TVehi-Haikiryo2")), QStringLiteral("ターボ"));
    EXPECT_TRUE(grid->text(4, 0).isEmpty());
    EXPECT_EQ(grid->MergeCells(), gv::ui::MergeMode::FixedOnly);
    EXPECT_TRUE(grid->ColMerge(0));
    EXPECT_TRUE(grid->ColMerge(1));
    // Column 2 is the first one after the two numbers and must stay unmerged.
    EXPECT_FALSE(grid->ColMerge(2));
}

TEST_F(RuikataSearchTest, TheRecordsNumbersComeFirstThenTheNumbersHandedIn) {
    struct Case {
        bool record;
        int recordNo1;
        int recordNo2;
        int handed1;
        int handed2;
        std::int32_t status;
        const char* modelCode;
    };
    // Each pair of numbers has its own model code, so the code found tells which pair the search
    // used.
    writeTypes({typeRow(12345, 7, {{QStringLiteral("Field41"), QStringLiteral("REC-A1")}}),
                typeRow(17505, 12, {{QStringLiteral("Field41"), QStringLiteral("ARG-B2")}})});
    // The record's pair counts only when both numbers are set: 12345/0 is passed over as a whole
    // and 17505/12 is searched, with no mixing of the two sources. The handed pair must be
    // complete as well, so 12345/0 fails there. Without a record the search fails even though
    // 17505/12 was handed in.
    const Case cases[] = {
        {true, 12345, 7, 17505, 12, kRuikataOneHit, "REC-A1"},
        {true, 12345, 0, 17505, 12, kRuikataOneHit, "ARG-B2"},
        {true, 0, 0, 12345, 7, kRuikataOneHit, "REC-A1"},
        {true, 0, 0, 0, 0, kRuikataFailed, ""},
        {true, 0, 0, 12345, 0, kRuikataFailed, ""},
        {false, 0, 0, 17505, 12, kRuikataFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.recordNo1 << "/" << c.recordNo2 << " " << c.handed1 << "/" << c.handed2);
        // Drops the record of the previous case; otherwise the last case, which needs none, would
        // search with an old one.
        context().vehicleRecord.reset();
        if (c.record) {
            useVehicle({{QStringLiteral("TVehi-Ruibetu1"), c.recordNo1},
                        {QStringLiteral("TVehi-Ruibetu2"), c.recordNo2}});
        }
        context().lngRui1 = c.handed1;
        context().lngRui2 = c.handed2;
        EXPECT_EQ(search(), c.status);
        EXPECT_TRUE(result);
        EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Katasiki")), QString::fromUtf8(c.modelCode));
    }
    // Missing numbers end in kRuikataFailed silently, without a message box.
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(RuikataSearchTest, TheStatementQuotesItsEncipheredNumbersPaddedToSixDigits) {
    gv::suite::FieldCipher cipher;
    cipher.SetKey(ruikataSearchKey(*helper));
    const QString statement = ruikataSearchStatement(cipher, 12345, 7);
    EXPECT_TRUE(
        statement.startsWith(QStringLiteral("SELECT Table01.* FROM Table01 WHERE (Table01.Field01='")));
    // The number is padded first and enciphered afterwards: 12345 becomes 012345 and 7 becomes
    // 000007. The statement compares cipher texts, so a different padding would give a different
    // value to look for.
    EXPECT_TRUE(
        statement.contains(QStringLiteral("Table01.Field02='") + cipher.Encipher(u"012345", 0, 1) + u'\''));
    EXPECT_TRUE(
        statement.contains(QStringLiteral("Table01.Field03='") + cipher.Encipher(u"000007", 0, 1) + u'\''));
    // A number of more than six digits keeps them all.
    EXPECT_TRUE(ruikataSearchStatement(cipher, 1234567, 1).contains(cipher.Encipher(u"1234567", 0, 1)));
}

TEST_F(RuikataSearchTest, ColumnsComeFromTheTableWhateverTheFieldOrder) {
    const QStringList all = gv::schema::typeDesignationFieldNames();
    QStringList reversed(all.rbegin(), all.rend());
    QStringList lowerCase = all;
    // Field names are matched by exact case when the columns are set up. With "field02" the query
    // still finds its row, but column 0 gets neither key nor heading.
    lowerCase[1] = QStringLiteral("field02");
    QStringList withoutField42 = all;
    // Takes Field42, the source of the fuel cost column, out of the table.
    withoutField42.removeLast();

    struct Case {
        const char* name;
        QStringList fields;
        bool designationColumn;
        bool fuelCostFromField;
    };
    const Case cases[] = {
        {"table order", all, true, true},
        {"reversed", reversed, true, true},
        {"field02 in lower case", lowerCase, false, true},
        {"no Field42", withoutField42, true, false},
    };
    useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTypes({typeRow(16011, 7, {{QStringLiteral("Field42"), QStringLiteral("12")}})}, c.fields);
        ASSERT_EQ(search(), kRuikataOneHit);
        ASSERT_EQ(grid->Cols(), kRuikataColumnCount);
        int shown = 0;
        for (int col = 0; col < grid->Cols(); ++col) {
            shown += grid->ColHidden(col) ? 0 : 1;
        }
        EXPECT_EQ(shown, 25);  // a column whose field is missing stays shown
        EXPECT_EQ(grid->ColKey(0), c.designationColumn ? QStringLiteral("TVehi-Ruibetu1") : QString());
        EXPECT_EQ(grid->text(0, 0), c.designationColumn ? QStringLiteral("型式指定") : QString());
        // Column 1 is filled in all four cases, also when column 0 next to it has lost its field.
        EXPECT_EQ(grid->text(1, 1), QStringLiteral("7"));
        EXPECT_EQ(grid->ColKey(31), QStringLiteral("TVehi-ShataiNo"));
        EXPECT_EQ(grid->text(0, 31), QStringLiteral("車体番号"));
        EXPECT_TRUE(grid->ColHidden(31));
        EXPECT_EQ(grid->cellAlignment(0, 31), gv::Align::Center);
        EXPECT_EQ(grid->ColAlignment(18), gv::Align::Right);
        EXPECT_EQ(grid->ColDataType(28), gv::ColType::Single);
        // Column 32 keeps its key, heading and hidden state without Field42; only the field name
        // and the value are missing.
        EXPECT_EQ(grid->ColKey(32), QStringLiteral("TVehi-FuelCost"));
        EXPECT_EQ(grid->text(0, 32), QStringLiteral("燃費基準区分"));
        EXPECT_TRUE(grid->ColHidden(32));
        // The data behind the heading cell names the field that feeds the column, apart from the
        // heading text the user sees.
        EXPECT_EQ(grid->data(0, 32).toString(), c.fuelCostFromField ? QStringLiteral("Field42") : QString());
        EXPECT_EQ(grid->text(1, 32), c.fuelCostFromField ? QStringLiteral("12") : QString());
    }
}

// The model name is looked up by the row's model-name maker code: the same names whatever the
// order of the table's fields.
TEST_F(RuikataSearchTest, SeveralHitsShowTheSameNamesWhateverTheFieldOrder) {
    const QStringList all = gv::schema::typeDesignationFieldNames();
    QStringList modelBeforeMaker = all;
    modelBeforeMaker.swapItemsAt(modelBeforeMaker.indexOf(QStringLiteral("Field07")),
                                 modelBeforeMaker.indexOf(QStringLiteral("Field08")));
    // Makes sure that the swap really put Field08 first; otherwise this case would merely repeat
    // the table order.
    ASSERT_LT(modelBeforeMaker.indexOf(QStringLiteral("Field08")),
              modelBeforeMaker.indexOf(QStringLiteral("Field07")));
    const QStringList reversed(all.rbegin(), all.rend());
    struct Case {
        const char* name;
        QStringList fields;
    };
    const Case cases[] = {
        {"table order", all}, {"Field08 before Field07", modelBeforeMaker}, {"reversed", reversed}};
    useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second row differs only in its model code. Two hits are needed, because names are
        // shown for several hits and a single one would show codes.
        writeTypes({typeRow(16011, 7),
                    typeRow(16011, 7, {{QStringLiteral("Field41"), QStringLiteral("CBF-TRH200K")}})},
                   c.fields);
        ASSERT_EQ(search(), kRuikataChoose);
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(cellText(row, QStringLiteral("TVehi-Shamei")), QStringLiteral("トヨタ"));
            EXPECT_EQ(cellText(row, QStringLiteral("TVehi-Aishou")), QStringLiteral("ハイエース"));
            EXPECT_EQ(cellData(row, QStringLiteral("TVehi-Aishou")), gv::Value(qint32(107)));
            // The maker code that goes with the model name has to be in place whichever of the two
            // fields is read first.
            EXPECT_EQ(cellData(row, QStringLiteral("TVehi-AishouMkCd")), gv::Value(qint32(1)));
            EXPECT_EQ(cellText(row, QStringLiteral("TVehi-BodyKeijyo")), QStringLiteral("バン"));
        }
    }
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(RuikataSearchTest, RowsDeriveTheFrameStemAndDropLineBreaksAndTabs) {
    struct Case {
        const char* modelCode;
        const char* frameNo;
        const char* shownFrame;
        bool derived;
    };
    // With no frame number in the file, the stem is what follows the first hyphen of the model
    // code, plus a hyphen: ABC-DE12F gives DE12F- and X-Y-Z gives Y-Z-. A code without a hyphen is
    // taken whole. A frame number in the file is shown as it is, and if both are empty the cell
    // stays empty instead of showing a lone hyphen.
    const Case cases[] = {
        {"ABC-DE12F", "", "DE12F-", true},
        {"X-Y-Z", "", "Y-Z-", true},
        {"DE12F", "", "DE12F-", true},
        {"ABC-DE12F", "DE12F-0001", "DE12F-0001", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelCode);
        writeTypes({typeRow(16011, 7,
                            {{QStringLiteral("Field41"), QString::fromUtf8(c.modelCode)},
                             {QStringLiteral("Field38"), QString::fromUtf8(c.frameNo)},
                             {QStringLiteral("Field40"), QStringLiteral("ハイエース\r\nバン\tロング")}})});
        useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
        ASSERT_EQ(search(), kRuikataOneHit);
        EXPECT_EQ(cellText(1, QStringLiteral("TVehi-ShataiNo")), QString::fromUtf8(c.shownFrame));
        EXPECT_EQ(cellData(1, QStringLiteral("TVehi-ShataiNo")).toString(), QString::fromUtf8(c.shownFrame));
        // The row's flag separates a stem made from the model code from a frame number read from
        // the file. The copy into the record treats the two differently.
        EXPECT_EQ(grid->RowData(1).toBool(), c.derived);
        // Line breaks and tabs are removed without a blank in their place, so the three parts join
        // into one word.
        EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Aishou2")), QStringLiteral("ハイエースバンロング"));
    }
}

TEST_F(RuikataSearchTest, HitCountsSizeTheGridAndAnUnlistedKindShowsNoName) {
    QList<PlainRow> rows;
    for (int i = 0; i < 11; ++i) {
        // The first row gets kind code 9, which has no name, and the other ten get code 3.
        rows << typeRow(16011, 7,
                        {{QStringLiteral("Field09"), i == 0 ? QStringLiteral("9") : QStringLiteral("3")}});
    }
    writeTypes(rows);
    useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
    EXPECT_EQ(search(), kRuikataChoose);
    // Eleven hits and the heading need 12 rows, one more than the size used for fewer hits.
    EXPECT_EQ(grid->Rows(), 12);
    // A code without a name leaves the text empty but stays in the data, and the search still
    // succeeds.
    EXPECT_EQ(cellText(1, QStringLiteral("TVehi-Shubetu")), QString());
    EXPECT_EQ(cellData(1, QStringLiteral("TVehi-Shubetu")), gv::integer(9));
    EXPECT_EQ(cellText(2, QStringLiteral("TVehi-Shubetu")), QStringLiteral("普通"));
}

TEST_F(RuikataSearchTest, FailuresShowTheirMessageAndEndInFailure) {
    struct Case {
        const char* name;
        // Prepares the file for its case. It runs after the vehicle is set and directly before the
        // search.
        std::function<void(RuikataSearchTest&)> arrange;
        const char* firstLine;
        // Empty when the message goes from its first line straight to the error.
        const char* secondLine;
    };
    // The first case removes the file and the other two write it again. In the last one the table
    // has only Field02, while the statement also names Field01 and Field03, so the query cannot
    // run.
    const Case cases[] = {
        {"no file", [](RuikataSearchTest& t) { t.removeFile(QStringLiteral("RuiKata.fdb")); },
         "型式類別データへの接続が失敗しました。", ""},
        {"a number that is not one",
         [](RuikataSearchTest& t) {
             t.writeTypes({typeRow(16011, 7, {{QStringLiteral("Field21"), QStringLiteral("1a")}})});
         },
         "型式類別データ検索処理でエラーが発生しました。", ""},
        {"query refused",
         [](RuikataSearchTest& t) { t.writeTypes({typeRow(16011, 7)}, {QStringLiteral("Field02")}); },
         "型式類別データ検索開始処理に失敗しました。", "処理を中止します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.clearMessages();
        context().titleName1 = QStringLiteral("整備 ");
        context().titleName3 = QStringLiteral(" 本店");
        useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
        c.arrange(*this);
        env.answer(gv::ui::Answer::Ok);
        EXPECT_EQ(search(), kRuikataFailed);
        ASSERT_EQ(env.messages().size(), 1);
        const gv::ui::MsgBox& box = env.messages().front();
        // The title is put together from titleName1, the fixed "型式類別選択 - " and titleName3. The
        // blank that begins titleName3 accounts for the two blanks before 本店.
        EXPECT_EQ(box.title, QStringLiteral("整備 型式類別選択 -  本店"));
        EXPECT_EQ(box.icon, gv::ui::MsgIcon::Exclamation);
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], QString::fromUtf8(c.firstLine));
        EXPECT_EQ(lines[1], QString());
        // A blank line follows each part of the text, so "Error: " stands at index 2, or at index
        // 4 when there is a second line. One line of description comes after it, which makes 4 or
        // 6 lines in all.
        const int errorLine = QString::fromUtf8(c.secondLine).isEmpty() ? 2 : 4;
        if (errorLine == 4) {
            EXPECT_EQ(lines[2], QString::fromUtf8(c.secondLine));
        }
        EXPECT_TRUE(lines[errorLine].startsWith(QStringLiteral("Error: "))) << lines[errorLine].toStdString();
        EXPECT_EQ(lines.size(), errorLine + 2);
    }
}

// The copy of a chosen hit into the vehicle record.
TEST_F(RuikataSearchTest, ChoosingCopiesTheRowAndZeroesTheSecondaryColumns) {
    struct Case {
        const char* name;
        int designationNo;
        int classNo;
        int row;
        const char* frameBefore;
        const char* frameAfter;
        bool changed;
    };
    // A derived stem only fills an empty frame number: ZVW30-1234567 stays, while an empty one
    // becomes ZVW30-. Row 2 of 16011/7 brings a frame number from the file, and TRH200- replaces
    // TRH200-0456123. Row 5 lies below the three hits and 99999/1 has none, so both leave the
    // record as it was.
    const Case cases[] = {
        {"one hit keeps a frame number", 17505, 12, 1, "ZVW30-1234567", "ZVW30-1234567", true},
        {"one hit fills an empty frame number", 17505, 12, 1, "", "ZVW30-", true},
        {"row 3 of several", 16011, 7, 3, "", "GDH201V-", true},
        {"a row of the file's own frame number", 16011, 7, 2, "TRH200-0456123", "TRH200-", true},
        {"an empty row", 16011, 7, 5, "X", "X", false},
        {"no hit", 99999, 1, 1, "X", "X", false},
    };
    const QStringList secondary{QStringLiteral("TVehi-Katasiki2"), QStringLiteral("TVehi-Teiin3"),
                                QStringLiteral("TVehi-Sekisai3"),  QStringLiteral("TVehi-Juryo2"),
                                QStringLiteral("TVehi-SouJuryo3"), QStringLiteral("TVehi-Nagasa2"),
                                QStringLiteral("TVehi-Haba2"),     QStringLiteral("TVehi-Takasa2")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields fields{{QStringLiteral("TVehi-Ruibetu1"), c.designationNo},
                      {QStringLiteral("TVehi-Ruibetu2"), c.classNo},
                      {QStringLiteral("TVehi-ShataiNo"), QString::fromUtf8(c.frameBefore)},
                      {QStringLiteral("TVehi-Katasiki"), QStringLiteral("OLD")},
                      {QStringLiteral("TVehi-Katasiki2"), QStringLiteral("K2")}};
        // The first entry, TVehi-Katasiki2, holds text and is already set to "K2" above; the other
        // columns start at 5. None begins as 0, so a zero afterwards can only come from the copy.
        for (const QString& column : secondary.mid(1)) {
            fields.emplace_back(column, 5);
        }
        auto record = useVehicle(fields);
        // The status is not looked at, because the cases include a search without hits; the copy
        // has to cope with any grid it is given.
        search();
        RuikataToInfoSet(*grid, c.row, record.get());
        EXPECT_EQ(record->GetValue(u"TVehi-ShataiNo").toString(), QString::fromUtf8(c.frameAfter));
        // Compares two truth values: "OLD" has to be gone exactly when the case expects a change,
        // so one check covers both outcomes.
        EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString() == QStringLiteral("OLD"), !c.changed);
        for (const QString& column : secondary) {
            EXPECT_EQ(record->GetValue(column).toString() == QStringLiteral("0"), c.changed)
                << column.toStdString();
        }
    }
}

TEST_F(RuikataSearchTest, OneHitFillsTheSpecificationOfSampleVehicleOne) {
    auto record = useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 17505},
                              {QStringLiteral("TVehi-Ruibetu2"), 12},
                              {QStringLiteral("TVehi-ShataiNo"), QStringLiteral("ZVW30-1234567")}});
    ASSERT_EQ(search(), kRuikataOneHit);
    RuikataToInfoSet(*grid, 1, record.get());
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QStringLiteral("DAA-ZVW30"));
    // The value is a single-precision float, so it is compared within rounding and not for exact
    // equality.
    EXPECT_FLOAT_EQ(record->GetValue(u"TVehi-Haikiryo").toFloat(), 1.79f);
    EXPECT_EQ(record->GetValue(u"TVehi-Aishou").toInt(), 101);
    EXPECT_EQ(record->GetValue(u"TVehi-AishouMkCd").toInt(), 1);
    EXPECT_EQ(record->GetValue(u"TVehi-Juryo1").toInt(), 1350);
    EXPECT_EQ(record->GetValue(u"TVehi-FuelCost").toInt(), 330);
    // The stem derived for this hit would be ZVW30-, so the full number shows that the copy left
    // the record's own entry alone.
    EXPECT_EQ(record->GetValue(u"TVehi-ShataiNo").toString(), QStringLiteral("ZVW30-1234567"));
}

}  // namespace
}  // namespace garavio::vehicle::testing
