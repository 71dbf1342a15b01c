/*
 * Lays out the voucher's line grid, the import grid and the kind list, reads filled rows into
 * DetailLine records, and gives a new line its starting cells. A cell holds a shown text and a
 * data value separately, and much of the code keeps the two in step. Lines start at row 1, below
 * the captions, and reading stops at the first row without a sequence text. LineGrid takes
 * defaults from the form's vsNavi lists, then lets the outsourcing settings replace the sum code,
 * and last turns the texts into data and has the totals calculated.
 */
#include "voucher/lines/line_grid.h"

#include <iterator>
#include <utility>

#include "foundation/ctrace.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

struct ColumnDesign {
    QStringView key;
    QStringView caption;
    int width;
    gv::ui::Align align;
    QStringView format;
    bool hidden;
    gv::ui::Align captionAlign;
};

using gv::ui::Align;
// A column's place in this table is its index in both grids, so the order has to agree with the
// col constants. The assertion below the table checks the count only; two swapped rows would still
// compile and put values under the wrong captions.
constexpr ColumnDesign kColumns[] = {
    {u"TDenDet-Seq", u"行", 450, Align::General, u"", false, Align::General},
    {u"TDenDet-Kubun", u"区分", 510, Align::General, u"", false, Align::Center},
    {u"TDenDet-Code", u"コード", 930, Align::General, u"", false, Align::Center},
    {u"TDenDet-Code2", u"ｺｰﾄﾞ2", 615, Align::General, u"", true, Align::General},
    {u"TDenDet-Code3", u"ｺｰﾄﾞ3", 615, Align::General, u"", true, Align::General},
    {u"TDenDet-Name", u"作業名・部品名", 5295, Align::Left, u"", false, Align::Center},
    {u"TDenDet-ClassNM", u"分　類", 930, Align::General, u"", false, Align::Center},
    {u"TDenDet-SumCD", u"分類集計", 930, Align::General, u"", true, Align::General},
    {u"TDenDet-SYKbn", u"囲", 300, Align::General, u"", false, Align::Center},
    {u"TDenDet-Suryo", u"数　量", 825, Align::Right, u"##0.00", false, Align::Center},
    {u"TDenDet-Tanka", u"単　　 価", 1230, Align::Right, u"#,###", false, Align::Center},
    {u"TDenDet-Kingaku", u"金　　　額", 1230, Align::Right, u"#,###", false, Align::Center},
    {u"TDenDet-GenTanka", u"原 単 価", 1140, Align::Right, u"#,###", false, Align::Center},
    {u"TDenDet-Genka", u"原  価", 1140, Align::Right, u"#,###", false, Align::Right},
    {u"TDenDet-MechaNM", u"メカ名", 720, Align::General, u"", false, Align::General},
    {u"TDenDet-MechaIO", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenDet-SKbn", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-No", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-No2", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-ASeq", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-NextDT", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-DenNo", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-Suryo", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-Tanka", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-Kingaku", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-GenTanka", u"", 1020, Align::General, u"", true, Align::General},
    {u"TDenAft-Genka", u"", 1020, Align::General, u"", true, Align::General},
};
static_assert(std::size(kColumns) == kLineColumns);

void designColumns(gv::ui::Grid& grid) {
    grid.setCols(kLineColumns);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < kLineColumns; ++c) {
        const ColumnDesign& column = kColumns[c];
        // The pending columns at the end of the table get no grid key here, though lineColumnKey
        // names them all the same.
        if (c < colPendingFirst) {
            grid.setColKey(c, column.key.toString());
        }
        grid.setText(0, c, column.caption.toString());
        grid.setCellAlignment(0, c, column.captionAlign);
        grid.setColWidth(c, column.width);
        grid.setColAlignment(c, column.align);
        grid.setColFormat(c, column.format.toString());
        grid.setColHidden(c, column.hidden);
    }
}

gv::Value dataOf(const gv::ui::Grid& grid, int row, int col) {
    return grid.data(row, col);
}

}  // namespace

QString kindText(std::int32_t kind) {
    switch (kind) {
        case kindSummary:
            return QStringLiteral("集計");
        case kindWork:
            return QStringLiteral("作業");
        case kindParts:
            return QStringLiteral("部品");
        default:
            return {};
    }
}

// For any other kind the answer is false and colour keeps the value the caller gave it.
bool kindColour(std::int32_t kind, gv::ui::OleColor& colour) {
    switch (kind) {
        case kindSummary:
            colour = kSummaryColour;
            return true;
        case kindWork:
            colour = kWorkColour;
            return true;
        case kindParts:
            colour = kPartsColour;
            return true;
        default:
            return false;
    }
}

QStringView lineColumnKey(int col) {
    return col >= 0 && col < kLineColumns ? kColumns[col].key : QStringView();
}

namespace {

// The cells read as values (codes, numbers, flags) and those read as the texts shown.
using ValueCell = std::pair<gv::Value DetailLine::*, int>;
using TextCell = std::pair<QString DetailLine::*, int>;
// Class and mechanic appear in this table and in the text table, because their cells hold the code
// as data and the name as text. The reader's constructor and read both walk these tables, so a new
// field needs its entry here and no change there.
constexpr ValueCell kValueCells[] = {
    {&DetailLine::kind, colKind},
    {&DetailLine::code, colCode},
    {&DetailLine::code2, colCode2},
    {&DetailLine::code3, colCode3},
    {&DetailLine::classCode, colClass},
    {&DetailLine::sumCode, colSumCode},
    {&DetailLine::quantity, colQuantity},
    {&DetailLine::unitPrice, colUnitPrice},
    {&DetailLine::amount, colAmount},
    {&DetailLine::costUnit, colCostUnit},
    {&DetailLine::cost, colCost},
    {&DetailLine::mechanicCode, colMechanic},
    {&DetailLine::mechanicIO, colMechanicIO},
    {&DetailLine::special, colSpecial},
};
constexpr TextCell kTextCells[] = {
    {&DetailLine::seq, colSeq},         {&DetailLine::name, colName},
    {&DetailLine::className, colClass}, {&DetailLine::mechanicName, colMechanic},
    {&DetailLine::bracket, colBracket},
};
// The columns a row walk reaches: the bits of a row's texts and values are these columns'.
constexpr int kWalkedColumns = 64;

}  // namespace

DetailLineReader::DetailLineReader(const gv::ui::Grid& lines, const QStringList& pendingKeys)
    : lines_(lines) {
    for (const auto& [member, col] : kValueCells) {
        // One bit for each wanted column, and a count reaching just past the highest one. Column
        // 9, for instance, sets bit 9 (512) and makes the count at least 10. Working this out once
        // lets read fetch a whole row in a single call.
        valuesWanted_ |= quint64(1) << col;
        count_ = std::max(count_, col + 1);
    }
    for (const auto& [member, col] : kTextCells) {
        textsWanted_ |= quint64(1) << col;
        count_ = std::max(count_, col + 1);
    }
    for (const QString& key : pendingKeys) {
        const int col = lines.ColIndex(key);
        // A key the grid does not know is kept as -1, so that entry i of a line's pending texts
        // still belongs to key i. A column from 64 on has no bit in the mask, and read fetches it
        // from the grid by itself.
        pendingCols_.append(col);
        if (col >= 0 && col < kWalkedColumns) {
            textsWanted_ |= quint64(1) << col;
            count_ = std::max(count_, col + 1);
        }
    }
    texts_.resize(count_);
    values_.resize(count_);
}

bool DetailLineReader::read(int row, DetailLine& line) {
    lines_.readRow(row, count_, textsWanted_, valuesWanted_, texts_.data(), values_.data());
    // An empty sequence text marks the end of the lines; line is then left untouched. Otherwise
    // the cells are moved out of the buffers, which are good for one row only and are filled again
    // by readRow on the next call.
    if (texts_[colSeq].isEmpty()) {
        return false;
    }
    for (const auto& [member, col] : kValueCells) {
        line.*member = std::move(values_[col]);
    }
    for (const auto& [member, col] : kTextCells) {
        line.*member = std::move(texts_[col]);
    }
    line.pending.resize(pendingCols_.size());
    for (qsizetype i = 0; i < pendingCols_.size(); ++i) {
        const int col = pendingCols_.at(i);
        line.pending[i] = col < 0                ? QString()
                          : col < kWalkedColumns ? std::move(texts_[col])
                                                 : lines_.text(row, col);
    }
    return true;
}

// Rows after a gap are not returned: with sequence texts 1, 2, empty, 4 the list holds two lines.
// The one DetailLine is refilled for each row, and append copies it into the list.
QList<DetailLine> detailLines(const gv::ui::Grid& lines, const QStringList& pendingKeys) {
    DetailLineReader reader(lines, pendingKeys);
    QList<DetailLine> found;
    found.reserve(lines.Rows());
    DetailLine line;
    for (int row = 1; row < lines.Rows() && reader.read(row, line); ++row) {
        found.append(line);
    }
    return found;
}

void designLineGrid(gv::ui::Grid& lines) {
    designColumns(lines);
    lines.setRows(kLineRowsAtStart);
    lines.setFontName(QStringLiteral("ＭＳ ゴシック"));
    lines.setFontSize(10.5);
    lines.setBackColor(0xFFFFFF);
    lines.setForeColor(0x000000);
    lines.setBackColorFixed(0xA75E5E);
    lines.setForeColorFixed(0xFFFFFF);
    lines.setBackColorSel(0x80FFFF);
    lines.setGridColor(0xFF8080);
    lines.setBackColorBkg(0xF6E7C6);
    // Tab (the Enter rule sends one) moves to the next cell, from the last column to the next row.
    lines.setTabBehavior(gv::ui::TabBehavior::Cells);
    // The person types no more digits than a stored line holds: its quantity is a DECIMAL(10,2),
    // its prices, amount and costs DECIMAL(12,0).
    lines.setColEditDigits(colQuantity, 8, 2);
    for (int col : {colUnitPrice, colAmount, colCostUnit, colCost}) {
        lines.setColEditDigits(col, 12);
    }
}

void designImportGrid(gv::ui::Grid& import) {
    // Sharing the column design gives a line the same column indexes in both grids. The caption is
    // changed afterwards because designColumns writes its own.
    designColumns(import);
    // Its column 13 is captioned with full-width spaces, unlike the line grid's.
    import.setText(0, colCost, QStringLiteral("原　　価"));
    import.setRows(1);
    import.setVisible(false);
}

void designKindList(gv::ui::Grid& kinds) {
    kinds.setFixedRows(0);
    kinds.setFixedCols(0);
    kinds.setCols(2);
    kinds.setRows(2);
    // The row is the kind less one, so these two kinds must be 1 and 2 to fit the two rows. The
    // number goes in the hidden column 1, where SetLineInitialize reads the selected kind; summary
    // is not offered.
    for (std::int32_t kind : {kindWork, kindParts}) {
        kinds.setText(kind - 1, 0, kindText(kind));
        kinds.setText(kind - 1, 1, QString::number(kind));
    }
    kinds.setColHidden(1, true);
    kinds.setRow(0);
}

// --- operations on the grid alone ----------------------------------------------------------

QString NaviGetName(std::int32_t code, gv::ui::Grid& list, std::int32_t& third) {
    // Column 0 of the list is the name, column 1 the code and column 2 the third value. The walk
    // goes on after a match, so of duplicate codes the last one wins, and the list's current row
    // moves to it. Without a match the name is empty, and third and the current row stay as they
    // were.
    QString name;
    const gv::Value wanted(code);
    for (int r = 0; r < list.Rows(); ++r) {
        const std::optional<int> order = gv::vb::compare(gv::vb::textToValue(list.text(r, 1)), wanted);
        if (order && *order == 0) {
            list.setRow(r);
            name = list.text(r, 0);
            if (list.Cols() > 2) {
                // A Boolean field (the mechanic's in/out flag) shows as "True" or "False".
                const gv::Value value = gv::vb::textToValue(list.text(r, 2));
                // "True" gives -1, the value ApplyOutsourcingSumCode looks for as in-house,
                // "False" gives 0, and a number stays itself.
                third = gv::vb::isNumeric(value) ? gv::vb::clng(value) : (gv::vb::cbool(value) ? -1 : 0);
            }
        }
    }
    return name;
}

std::int32_t FindFirstEmptyLine(const gv::ui::Grid& lines) {
    // The row is found by its tag and not by looking at cells, so the tag has to move along as
    // lines are added or removed.
    return lines.FindRow(kFirstEmptyTag);
}

// Only shown texts count, so a cell with data 0 and no text is empty. Class and mechanic are not
// looked at, since SetLineInitialize fills them on a line nobody has typed in.
bool HoldsOnlyItsKind(const gv::ui::Grid& lines, int row) {
    for (const int col :
         {colCode, colName, colBracket, colQuantity, colUnitPrice, colAmount, colCostUnit, colCost}) {
        if (lines.hasText(row, col)) {
            return false;
        }
    }
    return true;
}

void ResetLineCells(gv::ui::Grid& lines) {
    const std::int32_t firstEmpty = FindFirstEmptyLine(lines);
    if (firstEmpty <= 0) {
        return;
    }
    // Row 1 is not rewritten. With the first empty line at 5, rows 2, 3 and 4 get the numbers 2, 3
    // and 4, as text and as data alike, because the reader goes by the text.
    for (std::int32_t r = 2; r < firstEmpty; ++r) {
        lines.setText(r, colSeq, QString::number(r));
        lines.setData(r, colSeq, r);
    }
}

void SetLineColor(gv::ui::Grid& lines, std::int32_t row, gv::ui::OleColor colour) {
    // Starts at column 1 so that the fixed sequence column keeps its own colour.
    lines.setCellForeColor(gv::CellRange{row, 1, row, lines.Cols() - 1}, colour);
}

// --- operations with the form --------------------------------------------------------------

LineGrid::LineGrid(FQV2XD122& form) : form_(form) {}

gv::ui::Grid& LineGrid::grid() const {
    return *form_.vsDenpyo();
}

// Tells whether a line is still as SetLineInitialize left it. Because that gives it a class, the
// class counts as typed only if it differs from the first in its kind's list: with 5 first there,
// a line with 5 or no class passes and one with 7 does not. On a summary line any class other than
// 0 counts as typed.
bool LineGrid::HoldsOnlyItsStart(int row) const {
    const gv::ui::Grid& lines = grid();
    if (!HoldsOnlyItsKind(lines, row)) {
        return false;
    }
    const std::int32_t kind = gv::vb::clng(gv::vb::nz(lines.data(row, colKind), 0));
    const gv::ui::Grid* classes = kind == kindWork    ? form_.vsNavi(1)
                                  : kind == kindParts ? form_.vsNavi(2)
                                                      : nullptr;
    // A summary line starts without a class; a work or parts line with its list's first. A line
    // without a class was given none either.
    const double startingClass = classes == nullptr || classes->Rows() == 0
                                     ? 0
                                     : gv::vb::cdbl(gv::vb::nz(gv::vb::textToValue(classes->text(0, 1)), 0));
    const gv::Value lineClass = lines.data(row, colClass);
    const double given = gv::vb::isNumeric(lineClass) ? gv::vb::cdbl(lineClass) : 0;
    return given == 0 || given == startingClass;
}

// Builds the line from the kind selected in vsNavi(0). The order matters: the kind decides the
// default class, and kind and in/out flag together decide the outsourcing sum code. With
// keepMechanic the mechanic cells stay, and the flag already in the row is used. An error is
// logged and not passed on, so the caller gets no sign of it and the line may be half filled.
void LineGrid::SetLineInitialize(std::int32_t row, bool& keepMechanic) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2XD122"), QStringLiteral("SetLineInitialize"));
    try {
        gv::ui::Grid& lines = grid();
        trace.setSEQ(100);
        gv::ui::Grid& kinds = *form_.vsNavi(0);
        const int kindRow = kinds.Row();
        const gv::Value kind = gv::vb::textToValue(kinds.text(kindRow, 1));
        lines.setText(row, colKind, kinds.text(kindRow, 0));
        lines.setData(row, colKind, kind);
        trace.setSEQ(101);

        // The first row of the class list supplies the default: name, class code and sum code from
        // columns 0, 1 and 2. HoldsOnlyItsStart compares against the same row.
        const auto defaultClass = [&](gv::ui::Grid& classes, gv::ui::OleColor colour) {
            lines.setData(row, colClass, gv::vb::textToValue(classes.text(0, 1)));
            lines.setText(row, colClass, classes.text(0, 0));
            const QString sumCode = classes.text(0, 2);
            lines.setText(row, colSumCode, sumCode);
            lines.setData(row, colSumCode, gv::vb::textToValue(sumCode));
            SetLineColor(lines, row, colour);
        };
        switch (gv::vb::clng(kind)) {
            case kindSummary:
                SetLineColor(lines, row, kSummaryColour);
                break;
            case kindWork:
                defaultClass(*form_.vsNavi(1), kWorkColour);
                break;
            case kindParts:
                defaultClass(*form_.vsNavi(2), kPartsColour);
                break;
            default:
                break;
        }

        trace.setSEQ(102);
        // The data becomes 0 but the text stays empty, which is what lets HoldsOnlyItsKind see the
        // line as unused.
        for (int col :
             {colCode, colCode2, colCode3, colQuantity, colUnitPrice, colAmount, colCostUnit, colCost}) {
            lines.setData(row, col, 0);
            lines.setText(row, col, QString());
        }
        lines.setData(row, colSpecial, 0);
        lines.setText(row, colSpecial, QStringLiteral("0"));

        if (!keepMechanic) {
            trace.setSEQ(103);
            // With no mechanic chosen in the header the new line gets none.
            gv::ui::Combo& mechanicCombo = *form_.xCDen(3);
            const int selected = mechanicCombo.ListIndex();
            std::int32_t inOut = 0;
            if (selected >= 0) {
                const std::int32_t mechanic = std::int32_t(mechanicCombo.ItemData(selected));
                lines.setText(row, colMechanic, NaviGetName(mechanic, *form_.vsNavi(4), inOut));
                lines.setData(row, colMechanic, mechanic);
            } else {
                lines.setText(row, colMechanic, QString());
                lines.setData(row, colMechanic, 0);
            }
            lines.setText(row, colMechanicIO, QString::number(inOut));
            lines.setData(row, colMechanicIO, inOut);
        }

        if (outsourcingApplies()) {
            trace.setSEQ(104);
        }
        // Has to follow the class default, whose sum code it may replace, and the mechanic step,
        // whose flag it reads.
        ApplyOutsourcingSumCode(row);
        trace.setSEQ(105);
        SetLineFormat(row);
        trace.setSEQ(106);
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
}

// All three settings are needed. If the one for work is 12 and the one for parts is 0, the rule is
// off for both kinds, and lines keep their class's sum code.
bool LineGrid::outsourcingApplies() const {
    return lngOf(gcolSelf, u"TSelfInfo-OutSClass") == 1 && lngOf(gcolSelf, u"TSelfInfo-OutSGijutu") != 0 &&
           lngOf(gcolSelf, u"TSelfInfo-OutSBuhin") != 0;
}

void LineGrid::ApplyOutsourcingSumCode(std::int32_t row) {
    if (!outsourcingApplies()) {
        return;
    }
    gv::ui::Grid& lines = grid();
    const gv::Value inOut = dataOf(lines, row, colMechanicIO);
    // Only True (-1) is an in-house mechanic; False, 0, 1 and no value count as outsourced.
    const std::optional<int> inHouse = gv::vb::compare(inOut, gv::Value(-1));
    // An in-house mechanic's line keeps the sum code it has.
    if (!gv::vb::isEmpty(inOut) && inHouse && *inHouse == 0) {
        return;
    }
    QStringView company;
    switch (gv::vb::clng(gv::vb::nz(dataOf(lines, row, colKind), 0))) {
        case kindWork:
            company = u"TSelfInfo-OutSGijutu";
            break;
        case kindParts:
            company = u"TSelfInfo-OutSBuhin";
            break;
        default:
            return;
    }
    const std::int32_t sumCode = lngOf(gcolSelf, company);
    lines.setText(row, colSumCode, QString::number(sumCode));
    lines.setData(row, colSumCode, sumCode);
}

// Brings a row's data into line with its shown texts, so it belongs after a change to those texts.
// A text that is not a number stays visible in the amount cell while its data becomes 0; the other
// four cells lose their text when their value rounds to zero.
void LineGrid::SetLineFormat(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    const QString amount = lines.text(row, colAmount);
    // A special kind's name or a pending mark in the amount cell counts as no amount.
    lines.setData(row, colAmount,
                  gv::vb::isNumeric(amount) ? gv::Value(gv::vb::format(gv::vb::textToValue(amount), u"#0"))
                                            : gv::Value(0));
    // The data values stay the formatted texts; every reader converts them to numbers.
    const auto normalise = [&](int col, QStringView pattern) {
        // A quantity shown as 2 is stored as 2.00, while 0.001 is stored as 0.00 and its text is
        // cleared.
        const QString formatted = gv::vb::format(gv::vb::textToValue(lines.text(row, col)), pattern);
        lines.setData(row, col, formatted);
        // A unit price of 0.4 is stored as 0, and shown as no price.
        const std::optional<int> order = gv::vb::compare(gv::vb::textToValue(formatted), gv::Value(0));
        if (order && *order == 0) {
            lines.setText(row, col, QString());
        }
    };
    normalise(colQuantity, u"##0.00");
    normalise(colUnitPrice, u"#0");
    normalise(colCostUnit, u"#0");
    normalise(colCost, u"#0");
    // Comes last so that the calculation starts with this row's data already brought up to date.
    DenSum_Calc(0);
}

}  // namespace garavio::voucher
