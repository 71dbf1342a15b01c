/*
 * Describes the cost statement's paper as tables and carries the screen's values into the layout
 * rows for printing. The base form receives the control table; the constructor then tags the
 * printed controls with their row numbers and attaches the edit handlers. SetPrtPositDat first
 * asks whether the vehicle's figures fit, then copies the tagged controls, rewrites the plate's
 * row and adds the amounts' digits. It answers 0 on success and a negative error number otherwise.
 */
#include "prints/cost_statement/fqv2xd681001.h"

#include "foundation/ctrace.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/cost_statement/cost_statement_rows.h"
#include "prints/cost_statement/mqv2xd681001.h"
#include "prints/template/layout_transfer.h"

namespace garavio::prints {

using gv::ui::kind;
using Fd = gv::ui::Field;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;

namespace {

// The paper's columns and rows (twips, inside the paper).
constexpr int kH = 330;
constexpr int kNameX = 120;
constexpr int kNameW = 2400;
constexpr int kMidX = 2640;
constexpr int kAmountX = 9600;
constexpr int kAmountW = 2400;
constexpr int kCostTop = 3240;
constexpr int kStep = 345;
// Cost rows count from 0 at the top of part A: row(7) is 3240 + 7 * 345 = 5655. The step is 15
// twips more than a control's height, so neighbouring rows do not touch.
constexpr int row(int n) {
    return kCostTop + n * kStep;
}

constexpr gv::ui::DesignRef kPaper{u"Picture1"};

// The index of an xHYkin is also its cost row: 0 to 6 are part A's amounts with subtotal 7, and 8
// to 10 are part B's with tax 11, subtotal 12 and total 13. The sums and the filling address the
// amounts by these numbers, so they must change together.
constexpr gv::ui::ControlDesign kDocument[] = {
    {kind<gv::ui::Drop>, u"xDrop", -1, {9600, 120, 2400, kH}, kPaper},
    {kind<Fd>, u"xCField", 0, {kNameX, 120, 6000, kH}, kPaper},
    {kind<Fd>, u"xSUField", 0, {kNameX, 540, 5400, kH}, kPaper},
    {kind<Fd>, u"xSUField", 1, {kNameX, 900, 5400, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 13, {5580, 900, 330, kH}, kPaper, u"様"},
    {kind<gv::ui::Combo>, u"xCDgg", 0, {6600, 540, 2640, kH}, kPaper, u"提出年月日"},
    {kind<Nm>, u"xNNkin", 0, {9240, 540, 840, kH}, kPaper},
    {kind<Nm>, u"xNNkin", 1, {10080, 540, 840, kH}, kPaper},
    {kind<Nm>, u"xNNkin", 2, {10920, 540, 840, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 0, {kNameX, 1440, 1200, kH}, kPaper, u"登録番号"},
    {kind<Fd>, u"xVHField", 0, {1320, 1440, 1500, kH}, kPaper},
    {kind<Fd>, u"xVHField", 1, {2820, 1440, 720, kH}, kPaper},
    {kind<Fd>, u"xVHField", 2, {3540, 1440, 480, kH}, kPaper},
    {kind<Fd>, u"xVHField", 3, {4020, 1440, 900, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 1, {kNameX, 1800, 1200, kH}, kPaper, u"車　　名"},
    {kind<Fd>, u"xVHField", 4, {1320, 1800, 2700, kH}, kPaper},
    {kind<Fd>, u"xVHField", 5, {4020, 1800, 2700, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 3, {7200, 1440, 1200, kH}, kPaper, u"自社情報"},
    {kind<Fd>, u"xVHField", 6, {8400, 1440, 4080, kH}, kPaper},
    {kind<Fd>, u"xVHField", 7, {8400, 1800, 4080, kH}, kPaper},
    {kind<Fd>, u"xVHField", 8, {8400, 2160, 4080, kH}, kPaper},
    {kind<Fd>, u"xVHField", 9, {8400, 2520, 4080, kH}, kPaper},
    {kind<Fd>, u"xVHField", 10, {8400, 2880, 4080, kH}, kPaper},
    // part A: the statutory costs and the untaxed costs
    {kind<Lb>, u"xLabel1", 2, {kNameX, row(0), kNameW, kH}, kPaper, u"自賠責保険料"},
    {kind<gv::ui::Combo>, u"xComb", 0, {kMidX, row(0), 3000, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 0, {kAmountX, row(0), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 4, {kNameX, row(1), kNameW, kH}, kPaper, u"自動車重量税"},
    {kind<Nm>, u"xHYkin", 1, {kAmountX, row(1), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 5, {kNameX, row(2), kNameW, kH}, kPaper, u"印紙代"},
    {kind<Nm>, u"xHYkin", 2, {kAmountX, row(2), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 6, {kNameX, row(3), kNameW, kH}, kPaper, u"自動車税"},
    {kind<Nm>, u"xCNkin", 0, {kMidX, row(3), 600, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 8, {3300, row(3), 330, kH}, kPaper, u"～"},
    {kind<Nm>, u"xCNkin", 1, {3690, row(3), 600, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 3, {kAmountX, row(3), kAmountW, kH}, kPaper},
    {kind<Fd>, u"xCField", 1, {kNameX, row(4), 5520, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 4, {kAmountX, row(4), kAmountW, kH}, kPaper},
    {kind<Fd>, u"xCField", 2, {kNameX, row(5), 5520, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 5, {kAmountX, row(5), kAmountW, kH}, kPaper},
    {kind<Fd>, u"xCField", 3, {kNameX, row(6), 5520, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 6, {kAmountX, row(6), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 7, {6600, row(7), 2880, kH}, kPaper, u"小　計　（Ａ）"},
    {kind<Nm>, u"xHYkin", 7, {kAmountX, row(7), kAmountW, kH}, kPaper},
    // part B: the agency fee and the taxed costs under the consumption tax
    {kind<Lb>, u"xLabel1", 9, {kNameX, row(8), kNameW, kH}, kPaper, u"代行料"},
    {kind<Nm>, u"xHYkin", 8, {kAmountX, row(8), kAmountW, kH}, kPaper},
    {kind<Fd>, u"xCField", 4, {kNameX, row(9), 5520, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 9, {kAmountX, row(9), kAmountW, kH}, kPaper},
    {kind<Fd>, u"xCField", 5, {kNameX, row(10), 5520, kH}, kPaper},
    {kind<Nm>, u"xHYkin", 10, {kAmountX, row(10), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 10, {kNameX, row(11), kNameW, kH}, kPaper, u"消費税"},
    {kind<Nm>, u"xCNkin", 2, {kMidX, row(11), 900, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 14, {3570, row(11), 330, kH}, kPaper, u"％"},
    {kind<Nm>, u"xHYkin", 11, {kAmountX, row(11), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 11, {6600, row(12), 2880, kH}, kPaper, u"小　計　（Ｂ）"},
    {kind<Nm>, u"xHYkin", 12, {kAmountX, row(12), kAmountW, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 12, {6600, row(13), 2880, kH}, kPaper, u"合　計　（Ａ＋Ｂ）"},
    {kind<Nm>, u"xHYkin", 13, {kAmountX, row(13), kAmountW, kH}, kPaper},
};

constexpr gv::ui::FormDesign kDocumentDesign{0, 0, {}, {}, kDocument};

constexpr PrintFrameLook kLook{
    u"検　査　諸　費　計　算　書", {1260, 405, 12645, 9285}, {1380, 585, 12585, 9210}, 0xE1FFFF};

// The layout rows each control prints.
struct TagOf {
    QStringView name;
    int index;
    // One row number, or several parted by commas: the total's "121,135" puts it in two places.
    QStringView tag;
};
// Amount i prints at row 122 + i, so the tax, amount 11, is at 133. xVHField 1 to 3 have no row
// because the plate's four parts print together at the row of xVHField 0. An entry must name a
// control the form has, since the constructor uses the control it looks up at once.
constexpr TagOf kTags[] = {
    {u"xCField", 0, u"1"},   {u"xSUField", 0, u"2"},  {u"xSUField", 1, u"3"},   {u"xVHField", 0, u"4"},
    {u"xVHField", 4, u"5"},  {u"xVHField", 5, u"6"},  {u"xCDgg", 0, u"7"},      {u"xNNkin", 0, u"8"},
    {u"xNNkin", 1, u"9"},    {u"xNNkin", 2, u"10"},   {u"xVHField", 6, u"11"},  {u"xVHField", 7, u"12"},
    {u"xVHField", 8, u"13"}, {u"xVHField", 9, u"14"}, {u"xVHField", 10, u"15"}, {u"xLabel1", 2, u"22"},
    {u"xComb", 0, u"23"},    {u"xHYkin", 0, u"122"},  {u"xLabel1", 4, u"30"},   {u"xHYkin", 1, u"123"},
    {u"xLabel1", 5, u"37"},  {u"xHYkin", 2, u"124"},  {u"xLabel1", 6, u"44"},   {u"xCNkin", 0, u"45"},
    {u"xCNkin", 1, u"46"},   {u"xHYkin", 3, u"125"},  {u"xCField", 1, u"53"},   {u"xHYkin", 4, u"126"},
    {u"xCField", 2, u"60"},  {u"xHYkin", 5, u"127"},  {u"xCField", 3, u"67"},   {u"xHYkin", 6, u"128"},
    {u"xHYkin", 7, u"129"},  {u"xLabel1", 9, u"80"},  {u"xHYkin", 8, u"130"},   {u"xCField", 4, u"87"},
    {u"xHYkin", 9, u"131"},  {u"xCField", 5, u"94"},  {u"xHYkin", 10, u"132"},  {u"xLabel1", 10, u"101"},
    {u"xCNkin", 2, u"102"},  {u"xHYkin", 11, u"133"}, {u"xHYkin", 12, u"134"},  {u"xHYkin", 13, u"121,135"},
};

constexpr QStringView kPlateColumns[] = {u"TVehi-PlateRiku", u"TVehi-PlateBunrui", u"TVehi-PlateKana",
                                         u"TVehi-PlateNo"};

// A period's code is its number of months; the filling relies on this when it looks up 24 for two
// years of validity. Entries with a nonzero [TGuide-DlDate] are not offered.
const QString kPeriodList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1301 AND [TGuide-DlDate] = 0 "
    "ORDER "
    "BY  [TGuide-TitleNo],[TGuide-Sort],[TGuide-Code]");

}  // namespace

FQV2XD681001::FQV2XD681001() : PrintForm(qv2xd681001(), kLook, kDocumentDesign) {
    setCaption(QStringLiteral("諸費用計算書"));
    for (const TagOf& t : kTags) {
        item<gv::ui::Control>(t.name, t.index)->setTag(t.tag.toString());
    }
    // fillFromRecords copies a vehicle column straight into a field that has a data field. The
    // other xVHField entries need a lookup, a choice or another record, so they get none.
    for (int i = 0; i < 4; ++i) {
        xVHField(i)->setDataField(kPlateColumns[i].toString());
    }
    for (gv::ui::Label* label : xLabel1.all()) {
        label->setBackColor(0xE1FFFF);
    }
    // Amounts read as on the sheet: thousands separators, nothing for 0.
    for (gv::ui::Num* amount : xHYkin.all()) {
        amount->setFormat(QStringLiteral("#,###"));
    }
    xComb(0)->setListSql(kPeriodList);
    // From here on a changed amount, rate or period recomputes by itself, so the later filling
    // sets values without adding up the sums.
    wireEdits();
}

FQV2XD681001::~FQV2XD681001() = default;

// The periods must be listed before fillFromRecords selects one, because it searches the combo's
// item data; with an empty list no premium is worked out.
void FQV2XD681001::FillDocumentLists() {
    FillComboFromSql(*xComb(0));
}

gv::ui::Control* FQV2XD681001::firstField() {
    return xSUField(0);
}

std::int32_t FQV2XD681001::SetPrtPositDat(LayoutRows& rows) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, QStringLiteral("FQV2XD681001"), QStringLiteral("SetPrtPositDat"));
    // A figure of the vehicle beyond the statement prints nothing.
    if (!figuresFit()) {
        // figuresFit has already told the person, so nothing is traced here.
        return -gv::VbError::overflow().number();
    }
    try {
        TransferTaggedControls(*this, rows);
        // Must follow the transfer: that takes xVHField 0 alone, the region, to row 4, and this
        // puts the whole plate there.
        PlateRow(rows, xVHField(0)->Tag(), xVHField(0)->Text(), xVHField(1)->Text(), xVHField(2)->Text(),
                 xVHField(3)->Text());
        std::array<gv::Value, 14> amounts;
        for (int i = 0; i < 14; ++i) {
            amounts[std::size_t(i)] = gv::value(gv::vb::ccur(xHYkin(i)->Value()));
        }
        // The amounts are told apart by position only, so they go in as xHYkin 0 to 13, the total
        // last.
        AmountDigitRows(rows, amounts);
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        // The rows may already hold part of the statement at this point; the negative result tells
        // the caller that they are incomplete.
        return -error.number();
    }
    return 0;
}

}  // namespace garavio::prints
