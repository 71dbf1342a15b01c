/*
 * Checks the functions that look up names in pop-up lists, number, colour, format and initialise
 * voucher lines, and set up the grids' columns. The first tests need no form: they build a bare
 * grid, usually with designLineGrid, and call one function on it. The LineOperations tests work on
 * an open voucher form, whose lists are filled with known entries before each test. A new line is
 * put together from several sources, the current entry of the kind list, the class lists, the
 * mechanic selected in the header and the outsourcing settings in gcolSelf, so these are set
 * before SetLineInitialize is called. Text and data value of a cell are separate and are checked
 * separately.
 */
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/line_cells.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

// A pop-up list: name, code and, with three columns, the class summary code or in/out flag.
void fillList(gv::ui::Grid& list, const QList<QStringList>& rows) {
    // Without fixed rows and columns, row 0 and column 0 hold entries like the others.
    list.setFixedRows(0);
    list.setFixedCols(0);
    // The width is taken from the first entry, so rows must not be empty and no later entry may be
    // longer than the first.
    list.setCols(int(rows.first().size()));
    list.setRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            list.setText(r, c, rows[r][c]);
        }
    }
    // The lists start on their first entry, a known position from which a lookup may move them.
    list.setRow(0);
}

struct NaviCase {
    std::int32_t code;
    int columns;
    QString name;
    // The value expected in the third argument, which goes in as 42; 42 therefore means the lookup
    // left it alone.
    std::int32_t third;
    int currentRow;
};

// Code 2 stands in rows 1 and 2, so the name, third value 7 and current row come from row 2. Its
// code is written "0002", which shows that codes are compared as numbers and not as text. Code 9
// is in no row: the name is empty, and 42 and the current row remain.
TEST(NaviGetName, LastMatchWinsAndNoMatchLeavesListAndThirdValueAlone) {
    const NaviCase cases[] = {
        {2, 3, QStringLiteral("後の行"), 7, 2},   // code in two rows: the later one
        {1, 3, QStringLiteral("一"), 5, 0},       // one match
        {9, 3, QString(), 42, 1},                 // no match: third and current row as before
        {2, 2, QStringLiteral("後の行"), 42, 2},  // two columns: third never touched
    };
    for (const NaviCase& c : cases) {
        gv::ui::Grid list;
        QList<QStringList> rows = {{QStringLiteral("一"), QStringLiteral("1"), QStringLiteral("5")},
                                   {QStringLiteral("前の行"), QStringLiteral("2"), QStringLiteral("6")},
                                   {QStringLiteral("後の行"), QStringLiteral("0002"), QStringLiteral("7")}};
        // Cuts the entries to the number of columns of the case; with two there is no third value
        // to read.
        for (QStringList& row : rows) {
            row = row.mid(0, c.columns);
        }
        fillList(list, rows);
        // Row 1 is not the result row of any matching case, so a list still on row 1 was not
        // moved.
        list.setRow(1);
        std::int32_t third = 42;
        EXPECT_EQ(NaviGetName(c.code, list, third), c.name) << c.code;
        EXPECT_EQ(third, c.third) << c.code;
        EXPECT_EQ(list.Row(), c.currentRow) << c.code;
    }
}

struct ResetCase {
    int markerRow;        // 0: no marker
    QStringList numbers;  // column 0 of rows 1-5 afterwards
};

// The tag in RowData marks the first empty line, and numbering runs from row 2 to the row before
// it. With the marker in row 5, rows 2 to 4 get their own row numbers; with the marker in row 2
// there is nothing between, and without a marker no row is numbered.
TEST(ResetLineCells, NumbersLinesBeforeTheMarkerButNeverRowOne) {
    const ResetCase cases[] = {
        {0,
         {QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
          QStringLiteral("x")}},
        {2,
         {QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
          QStringLiteral("x")}},
        {5,
         {QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("x")}},
    };
    for (const ResetCase& c : cases) {
        gv::ui::Grid lines;
        designLineGrid(lines);
        // Row 1 starts with 7 and the others with x, so a cell that was numbered differs from one
        // that was left alone, row 1 included.
        lines.setText(1, colSeq, QStringLiteral("7"));
        for (int r = 2; r <= 5; ++r) {
            lines.setText(r, colSeq, QStringLiteral("x"));
        }
        if (c.markerRow > 0) {
            lines.setRowData(c.markerRow, kFirstEmptyTag);
        }
        // The search gives the row of the tag, or -1 when no row carries it.
        EXPECT_EQ(FindFirstEmptyLine(lines), c.markerRow > 0 ? c.markerRow : -1);
        ResetLineCells(lines);
        QStringList numbers;
        for (int r = 1; r <= 5; ++r) {
            numbers << lines.text(r, colSeq);
        }
        EXPECT_EQ(numbers, c.numbers) << c.markerRow;
        if (c.markerRow == 5) {
            // The number goes into the data value as well as into the text.
            EXPECT_EQ(lines.data(3, colSeq), QVariant(3));
        }
    }
}

TEST(SetLineColor, ColoursEveryColumnButTheLineNumber) {
    gv::ui::Grid lines;
    designLineGrid(lines);
    SetLineColor(lines, 3, kPartsColour);
    // 0 is what a cell without a colour of its own reports; the number column keeps it so that it
    // goes on looking like a fixed cell.
    EXPECT_EQ(lines.cellForeColor(3, colSeq), 0u);
    for (int c = 1; c < kLineColumns; ++c) {
        EXPECT_EQ(lines.cellForeColor(3, c), kPartsColour) << c;
    }
    // The neighbouring row shows that the colour stays within the given line.
    EXPECT_EQ(lines.cellForeColor(2, colKind), 0u);
}

TEST(LineGridDesign, ColumnsCaptionsAndKeysAsTheSaveReadsThem) {
    gv::ui::Grid lines;
    designLineGrid(lines);
    EXPECT_EQ(lines.Cols(), 27);
    EXPECT_EQ(lines.Rows(), 31);
    // Columns are found by their key, a table and field name joined by a hyphen, and must agree
    // with the column constants used everywhere else. An unknown key gives -1.
    EXPECT_EQ(lines.ColIndex(QStringLiteral("TDenDet-ClassNM")), colClass);
    EXPECT_EQ(lines.ColIndex(QStringLiteral("TDenDet-MechaNM")), colMechanic);
    EXPECT_EQ(lines.ColIndex(QStringLiteral("TDenAft-No")), -1);  // only with the pending-work table
    EXPECT_EQ(lines.text(0, colUnitPrice), QStringLiteral("単　　 価"));
    EXPECT_EQ(lines.ColFormat(colQuantity), QStringLiteral("##0.00"));
    EXPECT_TRUE(lines.ColHidden(colSumCode));
    // Fixed cells blue with white text, grid lines light red, the empty area pale blue.
    EXPECT_EQ(lines.prop(u"ForeColorFixed").toInt(), 0xFFFFFF);
    EXPECT_EQ(lines.prop(u"GridColor").toInt(), 0xFF8080);
    EXPECT_EQ(lines.prop(u"BackColorBkg").toInt(), 0xF6E7C6);
    gv::ui::Grid import;
    designImportGrid(import);
    // The import grid starts with its caption row alone, and its cost caption is spaced
    // differently from that of the line grid.
    EXPECT_EQ(import.Rows(), 1);
    EXPECT_EQ(import.text(0, colCost), QStringLiteral("原　　価"));
    EXPECT_EQ(lines.text(0, colCost), QStringLiteral("原  価"));
}

// --- operations with the voucher form ------------------------------------------------------

class LineOperations : public OpenVoucherLines {
  protected:
    void SetUp() override {
        // The base comes first because the lists filled below belong to the form it opens.
        OpenVoucherLines::SetUp();
        // For the two class lists the third column is the summary code: work classes 1 and 2 have
        // 1 and 2, parts class 1 has 11. In the mechanic list it is the in/out flag, -1 for
        // in-house and 0 for outsourced.
        fillList(*form->vsNavi(1), {{QStringLiteral("一般整備"), QStringLiteral("1"), QStringLiteral("1")},
                                    {QStringLiteral("車検整備"), QStringLiteral("2"), QStringLiteral("2")}});
        fillList(*form->vsNavi(2), {{QStringLiteral("部品"), QStringLiteral("1"), QStringLiteral("11")}});
        fillList(*form->vsNavi(4),
                 {{QStringLiteral("鈴木 健"), QStringLiteral("11"), QStringLiteral("-1")},
                  {QStringLiteral("高橋 外注"), QStringLiteral("12"), QStringLiteral("0")}});
    }

    // Called for its side effect: NaviGetName moves the kind list to the matching entry, and
    // SetLineInitialize takes the kind of the new line from there. The name and third value are
    // not needed.
    void selectKind(std::int32_t kind) {
        std::int32_t unused = 0;
        NaviGetName(kind, *form->vsNavi(0), unused);
    }

    // The switch and the two summary codes, one for work lines and one for parts lines. Tests that
    // initialise a line set all three first, since they decide its summary code.
    void setOutsourcing(int onOff, int work, int parts) {
        gcolSelf->SetValue(u"TSelfInfo-OutSClass", onOff);
        gcolSelf->SetValue(u"TSelfInfo-OutSGijutu", work);
        gcolSelf->SetValue(u"TSelfInfo-OutSBuhin", parts);
    }
};

struct FormatCase {
    int col;
    QString text;
    QVariant data;
    QString textAfter;
};

// The data value gets the formatted number while the text stays as typed: "1,234.5" is stored as
// "1235", and "-2.5" as "-3", so halves round away from zero. A zero text is emptied in the
// quantity and cost unit columns but not in the amount. A text that is no number, allowed in the
// amount, gives the data value 0 and is kept.
TEST_F(LineOperations, SetLineFormatStoresFormattedDataAndEmptiesZeroTexts) {
    const FormatCase cases[] = {
        {colUnitPrice, QStringLiteral("1,234.5"), QStringLiteral("1235"), QStringLiteral("1,234.5")},
        {colQuantity, QString(), QStringLiteral("0.00"), QString()},
        {colQuantity, QStringLiteral("1.005"), QStringLiteral("1.01"), QStringLiteral("1.005")},
        {colQuantity, QStringLiteral("0"), QStringLiteral("0.00"), QString()},
        {colCost, QStringLiteral("-2.5"), QStringLiteral("-3"), QStringLiteral("-2.5")},
        {colCostUnit, QStringLiteral("0"), QStringLiteral("0"), QString()},
        {colAmount, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},  // stays visible
        {colAmount, QStringLiteral("12,000"), QStringLiteral("12000"), QStringLiteral("12,000")},
        {colAmount, QStringLiteral("サービス"), 0, QStringLiteral("サービス")},
    };
    for (const FormatCase& c : cases) {
        lines->setText(2, c.col, c.text);
        // A value no format could produce, so a cell that was not written would show.
        lines->setData(2, c.col, QStringLiteral("stale"));
        form->lines().SetLineFormat(2);
        EXPECT_EQ(lines->data(2, c.col), c.data) << c.col << " " << c.text.toStdString();
        EXPECT_EQ(lines->text(2, c.col), c.textAfter) << c.col << " " << c.text.toStdString();
    }
}

struct OutsourcingCase {
    int onOff, work, parts;
    std::int32_t kind;
    QVariant inOut;
    QVariant sumCode;
};

// The summary code is replaced only if the switch is on, both company codes are non-zero, the kind
// is work or parts and the flag is not true. A work line keeps its 5 with codes 91 and 0, although
// its own code is set. As in-house count true and -1; 0, 1 and an empty flag all count as
// outsourced.
TEST_F(LineOperations, OutsourcedLinesCountInTheCompanysOutsourcingClasses) {
    const QVariant kept = QStringLiteral("5");
    const OutsourcingCase cases[] = {
        {1, 91, 92, kindWork, false, 91},      {1, 91, 92, kindWork, 0, 91},
        {1, 91, 92, kindWork, 1, 91},          {1, 91, 92, kindWork, QVariant(), 91},
        {1, 91, 92, kindWork, true, kept},     {1, 91, 92, kindWork, -1, kept},
        {1, 91, 92, kindParts, false, 92},     {1, 91, 92, kindParts, true, kept},
        {1, 91, 92, kindSummary, false, kept}, {1, 91, 0, kindWork, false, kept},
        {1, 0, 92, kindParts, false, kept},    {0, 91, 92, kindWork, false, kept},
    };
    for (const OutsourcingCase& c : cases) {
        setOutsourcing(c.onOff, c.work, c.parts);
        lines->setData(2, colKind, c.kind);
        lines->setData(2, colMechanicIO, c.inOut);
        // Put back for every case, as the one before may have replaced it.
        lines->setData(2, colSumCode, kept);
        form->lines().ApplyOutsourcingSumCode(2);
        // Compared as numbers, because the kept code is a string and the company's codes are
        // integers.
        EXPECT_EQ(gv::vb::clng(lines->data(2, colSumCode)), gv::vb::clng(c.sumCode))
            << c.onOff << "/" << c.work << "/" << c.parts << " kind " << c.kind << " "
            << c.inOut.toString().toStdString();
    }
}

TEST_F(LineOperations, NewWorkLineTakesDefaultClassHeaderMechanicAndEmptyCells) {
    setOutsourcing(0, 0, 0);
    selectHeaderMechanic(*form, 11);
    selectKind(kindWork);
    // Leftovers in the row: initialising must clear the code and the amount but leave the name.
    lines->setText(2, colCode, QStringLiteral("123"));
    lines->setText(2, colAmount, QStringLiteral("9,999"));
    lines->setText(2, colName, QStringLiteral("そのまま"));
    bool keepMechanic = false;
    form->lines().SetLineInitialize(2, keepMechanic);
    EXPECT_EQ(lines->text(2, colKind), QStringLiteral("作業"));
    EXPECT_EQ(gv::vb::clng(lines->data(2, colKind)), 1);
    EXPECT_EQ(lines->text(2, colClass), QStringLiteral("一般整備"));
    EXPECT_EQ(gv::vb::clng(lines->data(2, colClass)), 1);
    EXPECT_EQ(gv::vb::clng(lines->data(2, colSumCode)), 1);
    EXPECT_EQ(lines->text(2, colCode), QString());
    EXPECT_EQ(lines->text(2, colAmount), QString());
    // The emptied cells still have data values, the number 0 for the amount and the formatted
    // "0.00" for the quantity, while the special cell shows its 0 as text.
    EXPECT_EQ(lines->data(2, colAmount), QVariant(0));
    EXPECT_EQ(lines->data(2, colQuantity), QStringLiteral("0.00"));
    EXPECT_EQ(lines->text(2, colSpecial), QStringLiteral("0"));
    EXPECT_EQ(lines->text(2, colName), QStringLiteral("そのまま"));
    EXPECT_EQ(lines->text(2, colMechanic), QStringLiteral("鈴木 健"));
    EXPECT_EQ(gv::vb::clng(lines->data(2, colMechanic)), 11);
    EXPECT_EQ(gv::vb::clng(lines->data(2, colMechanicIO)), -1);
    EXPECT_EQ(lines->cellForeColor(2, colName), kWorkColour);
}

struct MechanicCase {
    int headerMechanic;  // 0: no item selected
    bool keep;
    QString name;
    std::int32_t code;
    std::int32_t inOut;
    std::int32_t sumCode;
};

// The summary code follows the flag that ends up in the line. Header mechanic 12 brings flag 0, so
// a parts line gets 92 instead of its class's 11. With no mechanic chosen the flag is 0 as well
// and the result is again 92. When the mechanic is kept, the header's 12 is ignored and the old
// flag -1 leaves 11.
TEST_F(LineOperations, NewLineMechanicFollowsTheHeaderUnlessKept) {
    setOutsourcing(1, 91, 92);
    const MechanicCase cases[] = {
        {11, false, QStringLiteral("鈴木 健"), 11, -1, 11},   // in-house: the class's own summary
        {12, false, QStringLiteral("高橋 外注"), 12, 0, 92},  // outsourced
        {0, false, QString(), 0, 0, 92},                      // none chosen in the header
        {12, true, QStringLiteral("前の人"), 77, -1, 11},     // kept as it was
    };
    for (const MechanicCase& c : cases) {
        // Name, code and flag of an earlier mechanic are written for each case, since the previous
        // pass changed them.
        lines->setText(3, colMechanic, QStringLiteral("前の人"));
        lines->setData(3, colMechanic, 77);
        lines->setData(3, colMechanicIO, -1);
        selectHeaderMechanic(*form, c.headerMechanic);
        selectKind(kindParts);
        bool keep = c.keep;
        form->lines().SetLineInitialize(3, keep);
        EXPECT_EQ(lines->text(3, colMechanic), c.name) << c.headerMechanic;
        EXPECT_EQ(gv::vb::clng(lines->data(3, colMechanic)), c.code) << c.headerMechanic;
        EXPECT_EQ(gv::vb::clng(lines->data(3, colMechanicIO)), c.inOut) << c.headerMechanic;
        EXPECT_EQ(gv::vb::clng(lines->data(3, colSumCode)), c.sumCode) << c.headerMechanic;
        EXPECT_EQ(lines->cellForeColor(3, colName), kPartsColour);
    }
}

TEST_F(LineOperations, MechanicMissingFromTheListGivesAnEmptyNameWithTheCodeAndFlagFalse) {
    setOutsourcing(0, 0, 0);
    gv::ui::Combo& combo = *form->xCDen(3);
    // The new item is selected through the index AddItem returns. Its code 99 is known to the
    // header's combo but not to the mechanic list vsNavi(4).
    combo.setListIndex(combo.AddItem(QStringLiteral("退職者"), 99));
    selectKind(kindWork);
    bool keep = false;
    form->lines().SetLineInitialize(2, keep);
    // The name is looked up in the mechanic list and not copied from the combo, so it is empty
    // although the header shows one; the code still comes from the header.
    EXPECT_EQ(lines->text(2, colMechanic), QString());
    EXPECT_EQ(gv::vb::clng(lines->data(2, colMechanic)), 99);
    EXPECT_EQ(gv::vb::clng(lines->data(2, colMechanicIO)), 0);
}

}  // namespace
}  // namespace garavio::voucher
