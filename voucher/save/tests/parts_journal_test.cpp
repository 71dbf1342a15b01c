/*
 * Checks how TPMngJrnl_Setting condenses the part lines in the form's grid into one journal row
 * for the voucher. openWithLines replaces the lines of voucher 102 in the grid, the posting sums
 * their quantities by the definition each part code belongs to, and journal() reads back the first
 * three items. Tests that change gcolDenBase or gcolUser do so after openWithLines, so that they
 * alter the records of the opened voucher.
 */
#include "voucher/save/tests/postings_fixture.h"

#include "platform/ui/grid.h"
#include "voucher/record_values.h"

namespace garavio::voucher::save::testing {
namespace {

struct Line {
    int kind;  // 1 work, 2 parts
    // Not owned: the text must stay alive until openWithLines has copied it into the grid.
    const char* code;
    double quantity;
};

class PartsJournal : public PostingsTest {
  protected:
    // Sale 102 of vehicle 3 with these lines after its work-group line.
    void openWithLines(const QList<Line>& lines) {
        open(1, 102);
        gv::ui::Grid& grid = *form->vsDenpyo();
        // Row 0 is the heading, row 1 the kept work-group line, and one blank row closes the list:
        // three lines give 2 + 3 + 1 = 6 rows.
        grid.setRows(2 + int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            const int row = 2 + i;
            grid.setText(row, 0, QString::number(row));
            grid.setData(row, 1, lines[i].kind);
            grid.setText(row, 2, QString::fromUtf8(lines[i].code));
            grid.setData(row, 9, lines[i].quantity);
        }
        // This row may still hold a line of the stored voucher, so its number, code and kind are
        // cleared to end the list.
        const int last = grid.Rows() - 1;
        for (int col : {0, 2}) {
            grid.setText(last, col, QString());
        }
        grid.setData(last, 1, 0);
    }
    QStringList journal() {
        return rows(QStringLiteral(
            "SELECT [TPMngJrnl-Itm01CD], [TPMngJrnl-Itm01], [TPMngJrnl-Itm02CD], [TPMngJrnl-Itm02], "
            "[TPMngJrnl-Itm03CD], [TPMngJrnl-Itm03] FROM TPMngJrnl WHERE [TPMngJrnl-DenNo] = 102"));
    }
};

struct JournalCase {
    const char* name;
    QList<Line> lines;
    const char* items;  // item 01 to 03: definition|quantity
};

class JournalItems : public PartsJournal, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(JournalItems, SumsTheQuantitiesPerLiveDefinitionInTheirOrder) {
    openWithLines(GetParam().lines);
    // A part of the retired definition (tyres) is not counted.
    run(
        QStringLiteral("INSERT INTO TPMNGParts ([TPMngParts-DefNo], [TPMngParts-Code], [TPMngParts-Sort]) "
                       "VALUES (6, '5006', 6)"));
    EXPECT_EQ(postings().TPMngJrnl_Setting(connection(), 102), 0);
    EXPECT_EQ(journal(), QStringList{QString::fromLatin1(GetParam().items)});
}

// Items follow the definitions, not the lines. In Reversal, 5003 gives definition 1 its -4, 5001
// gives definition 2 its -1, and 5004 cancels to 1 - 1 = 0. NothingManaged still writes a row,
// although its lines are work, have no code, an unknown code or a retired definition.
INSTANTIATE_TEST_SUITE_P(
    Lines, JournalItems,
    ::testing::Values(
        JournalCase{"SameDefinition", {{2, "5003", 1}, {2, "5003", 3}}, "1|4|0|0|0|0"},
        JournalCase{"ThirdAndFifthDefinitions", {{2, "5004", 1}, {2, "5007", 2}}, "3|1|5|2|0|0"},
        JournalCase{
            "NothingManaged", {{1, "5003", 1}, {2, "", 1}, {2, "9999", 1}, {2, "5006", 4}}, "0|0|0|0|0|0"},
        // A reversal's negative quantities; a definition summing to 0 takes no item.
        JournalCase{"Reversal",
                    {{2, "5003", -4}, {2, "5004", 1}, {2, "5001", -1}, {2, "5004", -1}},
                    "1|-4|2|-1|0|0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PartsJournal, ReplacesTheRowWithTheVouchersDatesVehicleClassAndMileage) {
    openWithLines({{2, "5001", 1}});
    set(gcolDenBase, QStringLiteral("TDenBase-JGrpClass"), 1);
    set(gcolDenBase, QStringLiteral("TDenBase-km"), 152300);
    set(gcolUser, QStringLiteral("TUser-AdDate"), gv::value(gv::OaDate::fromDate(QDate(2018, 4, 1))));
    ASSERT_EQ(postings().TPMngJrnl_Setting(connection(), 102), 0);
    // A single row for 102 shows that the one from the earlier save is gone.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TPMngJrnl-DenNo], [TPMngJrnl-Date], [TPMngJrnl-Date2], "
                            "[TPMngJrnl-VehiNo], [TPMngJrnl-Class], [TPMngJrnl-km], [TPMngJrnl-Itm01CD], "
                            "[TPMngJrnl-Itm01] FROM TPMngJrnl WHERE [TPMngJrnl-DenNo] = 102")),
        QStringList{"102|2024/11/20|2018/04/01|3|1|152300|2|1"});
}

TEST_F(PartsJournal, ACustomerWithoutJoiningDateGivesTheDateZero) {
    openWithLines({});
    set(gcolUser, QStringLiteral("TUser-AdDate"), gv::null());
    ASSERT_EQ(postings().TPMngJrnl_Setting(connection(), 102), 0);
    // The cast shows the stored date with its time; a null date becomes day zero of the OLE date
    // count.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST([TPMngJrnl-Date2] AS NVARCHAR(20)) FROM TPMngJrnl "
                                  "WHERE [TPMngJrnl-DenNo] = 102")),
              QStringList{"1899-12-30 00:00:00"});
    EXPECT_EQ(journal(), QStringList{"0|0|0|0|0|0"});
}

TEST_F(PartsJournal, ATwentyFirstItemFailsTheWriterAndWritesNothing) {
    QList<Line> lines;
    // Owns the bytes that the lines only point to.
    QList<QByteArray> codes;
    for (int i = 1; i <= 21; ++i) {
        codes << QByteArray("P") + QByteArray::number(i);
    }
    for (const QByteArray& code : codes) {
        lines << Line{2, code.constData(), 1};
    }
    openWithLines(lines);
    // Each part gets a definition of its own, P1 under 101 up to P21 under 121, so all 21 sums are
    // nonzero and need an item.
    for (int i = 1; i <= 21; ++i) {
        run(QStringLiteral("INSERT INTO TPMNGDef ([TPMngDef-No], [TPMngDef-Name]) VALUES (%1, 'def')")
                .arg(100 + i));
        run(QStringLiteral(
                "INSERT INTO TPMNGParts ([TPMngParts-DefNo], [TPMngParts-Code], [TPMngParts-Sort]) "
                "VALUES (%1, 'P%2', %1)")
                .arg(100 + i)
                .arg(i));
    }
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(postings().TPMngJrnl_Setting(connection(), 102), -9);
    EXPECT_EQ(fixture.env.messages().size(), 1);
    // The row of the earlier save stays as it was.
    EXPECT_EQ(journal(), QStringList{"2|1|3|1|0|0"});
}

}  // namespace
}  // namespace garavio::voucher::save::testing
