/*
 * Lays out and fills the dialog that divides a voucher's work and parts amounts among mechanics.
 * On opening, the pick list is copied from the voucher form first, then the saved rows are copied
 * into the grid, and last the column totals are added up. The hidden rows of the pick list are the
 * record of who is already placed: look-ups by code skip them, so a mechanic placed once is not
 * found again. The voucher is reached through module pointers, each tested for null, so without
 * them the figures are zero and the lists empty.
 */
#include "voucher/dialogs/fqv2xd122_2.h"

#include "outside/entry_registry.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/mechanic_keys.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {

GV_ENTRY_CLASS("FQV2XD122_2", FQV2XD122_2);

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;
using namespace mechanic_key;

namespace {

constexpr gv::ui::OleColor kTotalsColour = 0x9C6212;
// The list opens this far below the name cell's lower edge.
constexpr gv::ui::Twips kListGap = 30;

// SubPanel 0 has the size of SubPanel 1 but lies 105 further right and down, which makes it the
// shadow of that panel. The xNColSum fields stand under the grid columns they total and share
// their widths, so a column's width and its field have to change together.
constexpr gv::ui::ControlDesign kMechanicControls[] = {
    {kind<gv::ui::Frame>, u"MainPanel", -1, {0, 0, 15240, 6960}},
    {kind<gv::ui::Label>,
     u"xLGijutu",
     7,
     {0, 60, 15240, 420},
     {u"MainPanel"},
     u"《　メ　カ　按　分　》",
     {u"ＭＳ ゴシック", 14, true}},
    // the voucher's totals the dialog divides
    {kind<gv::ui::Frame>, u"SubPanel", 0, {4905, 645, 10200, 1110}, {u"MainPanel"}},
    {kind<gv::ui::Frame>, u"SubPanel", 1, {4800, 540, 10200, 1110}, {u"MainPanel"}},
    {kind<gv::ui::Label>, u"xLabel", 0, {60, 60, 4020, 300}, {u"SubPanel", 1}, u"作業"},
    {kind<gv::ui::Num>, u"xNSum", 0, {60, 390, 1980, kSplitFieldHeight}, {u"SubPanel", 1}, u"作業売上金額"},
    {kind<gv::ui::Num>, u"xNSum", 1, {2100, 390, 1980, kSplitFieldHeight}, {u"SubPanel", 1}, u"作業原価金額"},
    {kind<gv::ui::Label>, u"xLabel", 1, {4200, 60, 4020, 300}, {u"SubPanel", 1}, u"部品"},
    {kind<gv::ui::Num>, u"xNSum", 2, {4200, 390, 1980, kSplitFieldHeight}, {u"SubPanel", 1}, u"部品売上金額"},
    {kind<gv::ui::Num>, u"xNSum", 3, {6240, 390, 1980, kSplitFieldHeight}, {u"SubPanel", 1}, u"部品原価金額"},
    {kind<gv::ui::Label>, u"xLabel", 2, {8340, 60, 1800, 300}, {u"SubPanel", 1}, u"売上合計"},
    {kind<gv::ui::Num>, u"xNSum", 4, {8340, 390, 1800, kSplitFieldHeight}, {u"SubPanel", 1}, u"売上金額"},
    {kind<gv::ui::Num>, u"xNSum", 5, {8340, 750, 1800, kSplitFieldHeight}, {u"SubPanel", 1}, u"原価金額"},
    // the mechanics
    {kind<gv::ui::Grid>,
     u"vsTDenEmploInfo",
     -1,
     {120, 1830, 15000, 2640},
     {u"MainPanel"},
     {},
     {u"ＭＳ ゴシック", 12, true}},
    // the column totals
    {kind<gv::ui::Frame>, u"SubPanel", 2, {120, 4530, 15000, 900}, {u"MainPanel"}},
    {kind<gv::ui::Label>, u"xLGijutu", 3, {60, 60, 1200, kSplitFieldHeight}, {u"SubPanel", 2}, u"合計"},
    {kind<gv::ui::Num>, u"xNColSum", 4, {4155, 60, 1575, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 5, {5730, 60, 1815, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 6, {7545, 60, 1815, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 7, {9360, 60, 1575, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 8, {10935, 60, 1815, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 9, {12750, 60, 1815, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNSum", 12, {7545, 480, 3390, kSplitFieldHeight}, {u"SubPanel", 2}, u"売上金額"},
    {kind<gv::ui::Num>, u"xNSum", 13, {10935, 480, 3630, kSplitFieldHeight}, {u"SubPanel", 2}, u"原価金額"},
    // the mechanics to choose from, shown under a name cell
    {kind<gv::ui::Grid>, u"vsNavi", 0, {0, 0, 3900, 1800}, {u"MainPanel"}},
};

constexpr gv::ui::FormDesign kMechanicDesign{
    .width = 15240, .height = 7965, .font = {u"ＭＳ ゴシック", 10}, .controls = kMechanicControls};

// The order fixes the column indexes: SaRT is 4 and BuGen is 9, the same numbers the xNColSum
// fields carry. The widths fix the places of those fields: 1380 + 2745 = 4125 for code and name,
// and the first total starts at 4155, the next at 4155 + 1575 = 5730. The two columns marked false
// do not count in that sum.
constexpr SplitColumn kMechanicColumns[] = {
    {mechanic_key::No, u"伝票番号", 1140, false, gv::Align::Center},
    {mechanic_key::ANo, u"按分番号", 1140, false, gv::Align::General},
    {MechaCD, u"メカコード", 1380, true, gv::Align::Center},
    {MechaNM, u"メカ担当者名", 2745, true, gv::Align::General},
    {SaRT, u"作業按分率", 1575, true, gv::Align::Right},
    {SaKin, u"作業売上金額", 1815, true, gv::Align::Right},
    {SaGen, u"作業原価金額", 1815, true, gv::Align::Right},
    {BuRT, u"部品按分率", 1575, true, gv::Align::Right},
    {BuKin, u"部品売上金額", 1815, true, gv::Align::Right},
    {BuGen, u"部品原価金額", 1815, true, gv::Align::Right},
};

// Adds the numbered entries from first to last, both included: the prefix TDenSum-Ato with 11 and
// 20 adds TDenSum-Ato11 to TDenSum-Ato20. Without class sums the loop does not start and the
// result is zero.
gv::Currency classSum(QStringView prefix, int first, int last) {
    gv::Currency sum;
    for (int n = first; n <= last && gcolDenSum != nullptr; ++n) {
        sum += gv::vb::amountOrZero(gcolDenSum->GetValue(prefix.toString() + QString::number(n)));
    }
    return sum;
}

}  // namespace

FQV2XD122_2::FQV2XD122_2()
    : SplitDialog(QStringLiteral("FQV2XD122_2"), kMechanicDesign,
                  {{0, u"確定"}, {10, u"削除"}, {11, u"戻る"}}) {
    SubPanel(0)->setBackColor(kShadowColour);
    SubPanel(1)->setBackColor(kHeaderPanelColour);
    SubPanel(2)->setBackColor(kTotalsColour);
    xLGijutu(7)->setBackColor(kDialogBackColour);
    for (gv::ui::Num* field : xNSum.all() + xNColSum.all()) {
        // The name is tested as well as the index, because xNSum has a field 4 too, and that one
        // holds an amount, not a ratio.
        const bool ratio = field->name() == u"xNColSum" && (field->index() == 4 || field->index() == 7);
        showFigure(*field, ratio ? QStringLiteral("##0.00") : QStringLiteral("#,###"));
    }

    gv::ui::Grid& grid = *vsTDenEmploInfo();
    designGrid(grid, kMechanicColumns);
    grid.setCellAlignment(0, 3, gv::Align::Left);

    gv::ui::Grid& list = *vsNavi(0);
    list.setVisible(false);
    list.setCols(2);
    // No heading row: entries count from 0 here, while the mechanics in the grid count from 1.
    // Column 0 holds the name and column 1 the code.
    list.setRows(0);
    list.setFixedRows(0);
    list.setFixedCols(0);
    list.setColWidth(0, 2565);
    list.setColWidth(1, 1005);
    list.setSelectionMode(gv::ui::SelectionMode::ByRow);

    grid.on(Ev::CellEntered, [this](Event&) { vsTDenEmploInfo_EnterCell(); });
    grid.on(Ev::BeforeRowColChange,
            [this](Event& e) { vsTDenEmploInfo_BeforeRowColChange(e.oldRow, e.oldCol, e.newRow, e.newCol); });
    grid.on(Ev::AfterRowColChange,
            [this](Event& e) { vsTDenEmploInfo_AfterRowColChange(e.newRow, e.newCol); });
    grid.on(Ev::KeyPressEdit, [this](Event& e) { vsTDenEmploInfo_KeyPressEdit(e.row, e.col, e.keyAscii); });
    grid.on(Ev::KeyUp, [this](Event& e) { vsTDenEmploInfo_KeyUp(e.keyCode, e.shift); });
    grid.on(Ev::Click, [this](Event&) { startEdit(); });
    grid.on(Ev::AfterEdit, [this](Event& e) { vsTDenEmploInfo_AfterEdit(e.row, e.col); });
    list.on(Ev::DblClick, [this](Event&) { vsNavi_Choose(); });
    list.on(Ev::KeyDown, [this](Event& e) {
        if (e.keyCode == gv::ui::VkReturn) {
            vsNavi_Choose();
        }
    });
    list.on(Ev::KeyUp, [this](Event& e) { vsNavi_KeyUp(e.keyCode); });
}

FQV2XD122_2::~FQV2XD122_2() = default;

// --- opening -----------------------------------------------------------------------------------

void FQV2XD122_2::loadDialog() {
    setCaption(gstrFormTitle);
    // The list has to be filled before the rows are, since LoadDialogRows takes the mechanics'
    // names from it.
    MechaNavi_Load();
    LoadDialogRows();
    KeyedCells cells(*vsTDenEmploInfo());
    // Work and parts are judged apart, each by row 1 alone: a work ratio of 60 there gives a total
    // of 100, an empty or zero one gives 0, whatever the later rows hold. The rows must therefore
    // be loaded by now.
    mcurSaRituTotal = gv::Currency::fromLong(cells.amount(1, SaRT) == gv::Currency() ? 0 : 100);
    mcurBuRituTotal = gv::Currency::fromLong(cells.amount(1, BuRT) == gv::Currency() ? 0 : 100);
    ColSum_Calc();
    gv::ui::Grid& grid = *vsTDenEmploInfo();
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCellBackColor(1, c, kCurrentColour);
        grid.setCellForeColor(1, c, kRestRowTextColour);
        grid.setCellBold(1, c, true);
    }
    // Names the buttons for confirming (0) and deleting (10); the one for going back (11) is left
    // out.
    applyScreenMode({0, 10});
}

// Copies names and codes from the voucher form's own list. Without a voucher form the list gets no
// rows, which also keeps the loop from touching the null pointer.
void FQV2XD122_2::MechaNavi_Load() {
    gv::ui::Grid& list = *vsNavi(0);
    const gv::ui::Grid* voucherList = gfrmDenpyo != nullptr ? gfrmDenpyo->vsNavi(4) : nullptr;
    list.setRows(voucherList != nullptr ? voucherList->Rows() : 0);
    for (int row = 0; row < list.Rows(); ++row) {
        list.setText(row, 0, voucherList->text(row, 0));
        list.setText(row, 1, voucherList->text(row, 1));
    }
    const QString mainMechanic =
        gcolDenBase != nullptr ? gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-MechaCD")) : QString();
    const int row = list.FindRow(mainMechanic, 1, 1);
    // Scrolls to the voucher's main mechanic, so that the name cell's list starts there:
    // vsTDenEmploInfo_EnterCell selects the top row. A match in row 0 needs no scrolling.
    if (row > 0) {
        list.setTopRow(row);
    }
}

// Hides or shows every row with the code, without stopping at the first. Codes are compared as
// text, so a list entry has to be written as a plain number: 11 matches "11" but not "011".
void FQV2XD122_2::MechaNavi_Hide(std::int32_t code, bool hide) {
    gv::ui::Grid& list = *vsNavi(0);
    const QString text = QString::number(code);
    for (int row = 0; row < list.Rows(); ++row) {
        if (list.text(row, 1) == text) {
            list.setRowHidden(row, hide);
        }
    }
}

// Selects the mechanic's row and returns the code, or returns 0 and leaves the selection alone
// when the code is unknown or its row is hidden. Should a code occur twice, the last visible row
// counts.
std::int32_t FQV2XD122_2::MechaNavi_FindCode(std::int32_t code) {
    gv::ui::Grid& list = *vsNavi(0);
    const QString text = QString::number(code);
    int found = -1;
    for (int row = 0; row < list.Rows(); ++row) {
        if (!list.RowHidden(row) && list.text(row, 1) == text) {
            found = row;
        }
    }
    if (found < 0) {
        return 0;
    }
    // A list without a current column reports a negative one; column 0 is taken then.
    list.select(found, list.Col() < 0 ? 0 : list.Col());
    return gv::vb::clng(TextToValue(list.text(found, 1)));
}

// Unlike MechaNavi_FindCode this leaves the selection as it is. The name is empty for an unknown
// code and for a mechanic whose row is hidden.
QString FQV2XD122_2::MechaNavi_GetName(std::int32_t code) {
    gv::ui::Grid& list = *vsNavi(0);
    const QString text = QString::number(code);
    QString name;
    for (int row = 0; row < list.Rows(); ++row) {
        if (!list.RowHidden(row) && list.text(row, 1) == text) {
            name = list.text(row, 0);
        }
    }
    return name;
}

// Classes 1 to 10 are work and 11 to 20 are parts. The overall figures add the fields just filled,
// so they have to come after them: work sales of 6000 and parts sales of 3000 show 9000 in field
// 4.
void FQV2XD122_2::LoadDialogRows() {
    xNSum(0)->setValue(gv::value(classSum(u"TDenSum-Ato", 1, 10)));
    xNSum(1)->setValue(gv::value(classSum(u"TDenSum-Genka", 1, 10)));
    xNSum(2)->setValue(gv::value(classSum(u"TDenSum-Ato", 11, 20)));
    xNSum(3)->setValue(gv::value(classSum(u"TDenSum-Genka", 11, 20)));
    xNSum(4)->setValue(
        gv::value(gv::vb::amountOrZero(xNSum(0)->Value()) + gv::vb::amountOrZero(xNSum(2)->Value())));
    xNSum(5)->setValue(
        gv::value(gv::vb::amountOrZero(xNSum(1)->Value()) + gv::vb::amountOrZero(xNSum(3)->Value())));
    if (gvsTDenEmploInfo == nullptr) {
        return;
    }
    gv::ui::Grid& rows = *gvsTDenEmploInfo;
    gv::ui::Grid& grid = *vsTDenEmploInfo();
    KeyedCells cells(grid);
    // The grid only grows: a voucher with fewer rows keeps the designed number, the rest staying
    // free for further mechanics.
    if (rows.Rows() > kSplitDesignRows) {
        grid.setRows(rows.Rows());
    }
    for (int i = 1; i < rows.Rows(); ++i) {
        for (int c = 0; c < rows.Cols(); ++c) {
            const QString key = rows.ColKey(c);
            const int gc = grid.ColIndex(key);
            // The name comes from the mechanic list by code: a mechanic no longer in the list,
            // or placed in an earlier row already, shows no name.
            if (gc < 0 || key.compare(MechaNM, Qt::CaseInsensitive) == 0) {
                continue;
            }
            // The stored value and the shown text are copied separately; the steps below then
            // reformat the text alone.
            grid.setData(i, gc, rows.data(i, c));
            grid.setText(i, gc, rows.text(i, c));
            if (key.compare(SaRT, Qt::CaseInsensitive) == 0 || key.compare(BuRT, Qt::CaseInsensitive) == 0) {
                const gv::Currency ratio = gv::vb::amountOrZero(grid.text(i, gc));
                // A ratio of zero is shown as an empty cell.
                grid.setText(i, gc, ratio == gv::Currency() ? QString() : ratioText(grid.text(i, gc)));
            } else if (key.compare(SaKin, Qt::CaseInsensitive) == 0 ||
                       key.compare(SaGen, Qt::CaseInsensitive) == 0 ||
                       key.compare(BuKin, Qt::CaseInsensitive) == 0 ||
                       key.compare(BuGen, Qt::CaseInsensitive) == 0) {
                grid.setText(i, gc, yenText(grid.text(i, gc)));
            } else if (key.compare(MechaCD, Qt::CaseInsensitive) == 0) {
                const std::int32_t code = gv::vb::clng(gv::vb::nz(rows.data(i, c), 0));
                // The name has to be read before the row is hidden, as MechaNavi_GetName passes
                // over hidden rows. If two rows carry code 11, the first shows the name and the
                // second stays blank.
                const QString name = MechaNavi_GetName(code);
                cells.set(i, MechaNM, name, name);
                MechaNavi_Hide(code, true);
            }
        }
    }
}

// Totals every row from 1 to the last, row 1 included. The number in each pair is both the
// column's index and that of its xNColSum field.
void FQV2XD122_2::ColSum_Calc() {
    KeyedCells cells(*vsTDenEmploInfo());
    constexpr std::pair<int, QStringView> kSums[] = {{4, SaRT}, {5, SaKin}, {6, SaGen},
                                                     {7, BuRT}, {8, BuKin}, {9, BuGen}};
    gv::Currency totals[std::size(kSums)];
    for (int row = 1; row <= lastRow(); ++row) {
        for (size_t s = 0; s < std::size(kSums); ++s) {
            totals[s] += cells.amount(row, kSums[s].second);
        }
    }
    for (size_t s = 0; s < std::size(kSums); ++s) {
        xNColSum(kSums[s].first)->setValue(gv::value(totals[s]));
    }
    // The totals are addressed by their place in kSums, not by field number: 1 and 4 are work and
    // parts sales, 2 and 5 work and parts cost. Reordering kSums would mix these sums up.
    xNSum(12)->setValue(gv::value(totals[4] + totals[1]));
    xNSum(13)->setValue(gv::value(totals[5] + totals[2]));
}

void FQV2XD122_2::vsTDenEmploInfo_EnterCell() {
    for (gv::ui::Grid* list : vsNavi.all()) {
        list->setVisible(false);
    }
    gv::ui::Grid& grid = *vsTDenEmploInfo();
    // Row 1 gets no list, so its mechanic is not chosen here; names are picked from row 2 on.
    if (grid.Row() == 1 || grid.Col() != KeyedCells(grid).col(MechaNM)) {
        return;
    }
    gv::ui::Grid& list = *vsNavi(0);
    const gv::ui::Rect cell = grid.cellRect(grid.Row(), grid.Col());
    const gv::ui::Twips rowHeight =
        grid.RowHeight(1) < 0 ? gv::ui::Grid::kDefaultRowHeight : grid.RowHeight(1);
    // The cell's position is relative to the grid and the list's to the panel, so the grid's own
    // offset is added. A cell at 600 in the grid at 1830, with rows 300 high, puts the list at
    // 1830 + 600 + 300 + 30 = 2760. A negative row height stands for the default one.
    list.move(
        {grid.Left() + cell.left, grid.Top() + cell.top + rowHeight + kListGap, list.Width(), list.Height()});
    if (list.Rows() > 0) {
        list.select(list.TopRow(), 0);
    }
    // The list appears only if a mechanic is left to choose; once all are placed it stays hidden.
    for (int row = 0; row < list.Rows(); ++row) {
        if (!list.RowHidden(row)) {
            list.setVisible(true);
            return;
        }
    }
}

void FQV2XD122_2::enterGrid() {
    gv::ui::Grid& grid = *vsTDenEmploInfo();
    grid.select(2, KeyedCells(grid).col(MechaNM));
    grid.EditCell();
    grid.SetFocus();
    if (vsNavi(0)->Rows() > 0) {
        vsNavi(0)->select(0, 0);
    }
    // Called directly, so the list opens whether or not the selection above raised CellEntered.
    vsTDenEmploInfo_EnterCell();
}

void FQV2XD122_2::startEdit() {
    vsTDenEmploInfo()->EditCell();
}

int FQV2XD122_2::lastRow() const {
    return vsTDenEmploInfo()->Rows() - 1;
}

// Answers 0 both without a voucher header and when its number is null, so callers need no null
// test.
QVariant FQV2XD122_2::voucherNumber() const {
    return gcolDenBase != nullptr ? gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-No"), 0) : QVariant(0);
}

}  // namespace garavio::voucher
