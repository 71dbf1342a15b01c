/*
 * Lays out the apportionment dialog, wires its events and fills it on opening. LoadDialogRows puts
 * the voucher's amounts in the header and the list's rows in the grid; then the ratio base is set,
 * ColSum_Calc totals the columns and reconcile compares those totals with the voucher. The header
 * sums come from events: an amount set there raises Change, and xNHead_Change carries it on to the
 * grand total. voucherSales, voucherTax and voucherTotal read the header fields back for the
 * recomputation.
 */
#include "voucher/dialogs/fqv2xd122_3.h"

#include "outside/entry_registry.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/apportion_keys.h"
#include "voucher/mqv2xd122.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

GV_ENTRY_CLASS("FQV2XD122_3", FQV2XD122_3);

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;
using namespace apportion_key;

namespace {

// An OLE colour keeps red in its low byte and blue in its high one, so 0x0000FF is red, not blue.
constexpr gv::ui::OleColor kMatchedColour = 0x0000FF;
constexpr gv::ui::OleColor kCostCaptionColour = 0x00C000;

// Positions are relative to the parent named in the entry. The xNColSum fields share index and
// width with the entries of kApportionColumns and stand under those columns: without the two
// columns flagged false, 1485 + 4245 = 5730 leads to field 4 at x = 5760, width 1005. xNSum 12
// spans fields 7 and 8, 1605 + 1815 = 3420. A column width changed there needs the same change
// here.
constexpr gv::ui::ControlDesign kApportionControls[] = {
    {kind<gv::ui::Frame>, u"MainPanel", -1, {0, 0, 15240, 6960}},
    {kind<gv::ui::Label>,
     u"xLGijutu",
     7,
     {0, 60, 15240, 420},
     {u"MainPanel"},
     u"《　請　求　按　分　》",
     {u"ＭＳ ゴシック", 14, true}},
    // the voucher's amounts
    {kind<gv::ui::Frame>, u"SubPanel", 0, {225, 645, 15000, 1110}, {u"MainPanel"}},
    {kind<gv::ui::Frame>, u"SubPanel", 1, {120, 540, 15000, 1110}, {u"MainPanel"}},
    {kind<gv::ui::Label>, u"xLGijutu", 0, {60, 90, 1200, 930}, {u"SubPanel", 1}, u" 請求金額 "},
    {kind<gv::ui::Label>, u"xLGijutu", 2, {1320, 90, 6360, 300}, {u"SubPanel", 1}, u"　整備金額　"},
    {kind<gv::ui::Num>, u"xNHead", 0, {1320, 480, 2100, kSplitFieldHeight}, {u"SubPanel", 1}, u"売上金額"},
    {kind<gv::ui::Num>, u"xNHead", 1, {3450, 480, 2100, kSplitFieldHeight}, {u"SubPanel", 1}, u"消費税金額"},
    {kind<gv::ui::Num>, u"xNHead", 2, {5580, 480, 2100, kSplitFieldHeight}, {u"SubPanel", 1}, u"売上合計"},
    {kind<gv::ui::Label>, u"xLGijutu", 1, {7800, 90, 5220, 300}, {u"SubPanel", 1}, u"　諸費用金額　"},
    {kind<gv::ui::Num>, u"xNHead", 3, {7800, 480, 1800, kSplitFieldHeight}, {u"SubPanel", 1}, u"非課税金額"},
    {kind<gv::ui::Num>, u"xNHead", 4, {9630, 480, 1800, kSplitFieldHeight}, {u"SubPanel", 1}, u"課税金額"},
    {kind<gv::ui::Num>, u"xNHead", 5, {11460, 480, 1800, kSplitFieldHeight}, {u"SubPanel", 1}, u"課税消費税"},
    {kind<gv::ui::Num>, u"xNHead", 6, {13080, 90, 1860, kSplitFieldHeight}, {u"SubPanel", 1}, u"諸費用合計"},
    {kind<gv::ui::Num>, u"xNHead", 7, {13080, 480, 1860, kSplitFieldHeight}, {u"SubPanel", 1}, u"伝票合計"},
    // the parties
    {kind<gv::ui::Grid>,
     u"vsTDenBaseInfo",
     -1,
     {120, 1830, 15000, 2640},
     {u"MainPanel"},
     {},
     {u"ＭＳ ゴシック", 12, true}},
    // the column totals
    {kind<gv::ui::Frame>, u"SubPanel", 2, {120, 4530, 15000, 900}, {u"MainPanel"}},
    {kind<gv::ui::Label>, u"xLGijutu", 3, {60, 60, 1200, kSplitFieldHeight}, {u"SubPanel", 2}, u"合計"},
    {kind<gv::ui::Num>, u"xNColSum", 4, {5760, 60, 1005, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 5, {6765, 60, 1605, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 6, {8370, 60, 1500, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 7, {9870, 60, 1605, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 8, {11475, 60, 1815, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>, u"xNColSum", 9, {13290, 60, 1500, kSplitFieldHeight}, {u"SubPanel", 2}},
    {kind<gv::ui::Num>,
     u"xNSum",
     12,
     {9870, 480, 3420, kSplitFieldHeight},
     {u"SubPanel", 2},
     u"按分伝票合計"},
    {kind<gv::ui::Label>,
     u"xLabel1",
     -1,
     {120, 5520, 9000, 300},
     {u"MainPanel"},
     u"※ご請求先のご請求金額額０円は確定時に消去されます。"},
};

constexpr gv::ui::FormDesign kApportionDesign{
    .width = 15240, .height = 7965, .font = {u"ＭＳ ゴシック", 10}, .controls = kApportionControls};

constexpr SplitColumn kApportionColumns[] = {
    {apportion_key::No, u"伝票番号", 1140, false, gv::Align::Center},
    {apportion_key::ANo, u"按分番号", 1140, false, gv::Align::General},
    {SeikyuNo, u"請求先ｺｰﾄﾞ", 1485, true, gv::Align::Right},
    {SeikyuNM, u"請求先名", 4245, true, gv::Align::General},
    {Ritu, u"按分率", 1005, true, gv::Align::Right},
    {UriKei, u"売上合計", 1605, true, gv::Align::Right},
    {UriZei, u"売上消費税", 1500, true, gv::Align::Right},
    {HiyoGaku, u"諸費用金額", 1605, true, gv::Align::Right},
    {TotalKin, u"ご請求金額", 1815, true, gv::Align::Right},
    {Hikiate, u"引当済額", 1500, true, gv::Align::General},
};

// The header fields filled from the voucher record; the others are derived.
constexpr std::pair<int, QStringView> kHeaderFields[] = {
    {0, u"TDenBase-UriKei"},   {1, u"TDenBase-UriZeiGaku"},  {3, u"TDenBase-HikaZeiKei"},
    {4, u"TDenBase-KaZeiKei"}, {5, u"TDenBase-HiyoZeiGaku"},
};

// The sources of header fields 3, 4 and 5. LoadDialogRows writes them into row 1 of the list, then
// adds the same three columns up for each party.
constexpr QStringView kCostColumns[] = {u"TDenBase-HikaZeiKei", u"TDenBase-KaZeiKei",
                                        u"TDenBase-HiyoZeiGaku"};

gv::Currency numValue(const gv::ui::Num& field) {
    return gv::vb::amountOrZero(field.Value());
}

}  // namespace

FQV2XD122_3::FQV2XD122_3()
    : SplitDialog(QStringLiteral("FQV2XD122_3"), kApportionDesign,
                  {{0, u"確定"}, {4, u"請求先検索"}, {10, u"削除"}, {11, u"戻る"}}) {
    SubPanel(0)->setBackColor(kShadowColour);
    SubPanel(1)->setBackColor(kHeaderPanelColour);
    for (gv::ui::Label* label : xLGijutu.all()) {
        label->setBackColor(label->index() == 7 ? kDialogBackColour : kHeaderPanelColour);
    }
    // LoadDialogRows fills just the fields that have a data field, so 2, 6 and 7, which get none
    // here, are left to xNHead_Change.
    for (const auto& [index, field] : kHeaderFields) {
        xNHead(index)->setDataField(field.toString());
    }
    for (gv::ui::Num* field : xNHead.all()) {
        // The voucher's amounts are shown, never typed: the voucher keeps them.
        showFigure(*field, QStringLiteral("#,###"));
        // The handler has to be in place before loadDialog sets the amounts, as the derived sums
        // come from it alone.
        field->on(Ev::Change, [this](Event& e) { xNHead_Change(e.index); });
    }
    for (gv::ui::Num* field : xNColSum.all()) {
        showFigure(*field, field->index() == 4 ? QStringLiteral("##0.00") : QStringLiteral("#,###"));
    }
    showFigure(*xNSum(12), QStringLiteral("#,###"));
    xLabel1()->setVisible(false);

    gv::ui::Grid& grid = *vsTDenBaseInfo();
    designGrid(grid, kApportionColumns);

    grid.on(Ev::BeforeRowColChange,
            [this](Event& e) { vsTDenBaseInfo_BeforeRowColChange(e.oldRow, e.oldCol, e.newRow, e.newCol); });
    grid.on(Ev::AfterRowColChange,
            [this](Event& e) { vsTDenBaseInfo_AfterRowColChange(e.newRow, e.newCol); });
    grid.on(Ev::BeforeEdit, [this](Event& e) { vsTDenBaseInfo_BeforeEdit(e.col, e.cancel); });
    grid.on(Ev::KeyPressEdit, [this](Event& e) { vsTDenBaseInfo_KeyPressEdit(e.col, e.keyAscii); });
    grid.on(Ev::KeyUp, [this](Event& e) { vsTDenBaseInfo_KeyUp(e.keyCode, e.shift); });
    grid.on(Ev::Click, [this](Event&) { vsTDenBaseInfo_Click(); });
    grid.on(Ev::AfterEdit, [this](Event& e) { vsTDenBaseInfo_AfterEdit(e.row, e.col); });
    // A picker still open when the dialog closes answers no one.
    on(Ev::Unload, [this](Event& e) {
        // A cancelled unload leaves the dialog open, so the picker stays connected and its answer
        // is still handled.
        if (!e.cancel && mclsQV2XD101 != nullptr) {
            QObject::disconnect(mclsQV2XD101.get(), nullptr, this, nullptr);
        }
    });
}

// Defaulted here because the header only declares CustomerPickerLibrary, and unique_ptr needs the
// complete type to delete it.
FQV2XD122_3::~FQV2XD122_3() = default;

// --- opening -----------------------------------------------------------------------------------

void FQV2XD122_3::loadDialog() {
    gv::ui::Grid& grid = *vsTDenBaseInfo();
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCellBackColor(1, c, kCurrentColour);
        grid.setCellForeColor(1, c, kRestRowTextColour);
        grid.setCellBold(1, c, true);
    }
    KeyedCells cells(grid);
    grid.setCellBackColor(0, cells.col(HiyoGaku), kCostCaptionColour);
    grid.setCellBackColor(2, cells.col(SeikyuNM), kCurrentColour);

    LoadDialogRows();
    // Row 1's ratio tells how the loaded rows were split: a text of 60.00 gives the base 100,
    // split by ratio, and an empty one gives 0, split by amount. The base is set before reconcile,
    // which may run Anbun_Calc and so depends on it.
    mcurRituTotal =
        gv::Currency::fromLong(gv::vb::amountOrZero(cells.text(1, Ritu)) == gv::Currency() ? 0 : 100);
    // reconcile compares xNColSum 5 and 6 and xNSum 12 with the voucher, so these totals have to
    // be current before it runs.
    ColSum_Calc();
    reconcile();
    xLabel1()->setVisible(applyScreenMode({0, 4, 10}));
}

void FQV2XD122_3::LoadDialogRows() {
    for (gv::ui::Num* field : xNHead.all()) {
        if (!field->DataField().isEmpty() && gcolDenBase != nullptr) {
            field->setValue(gv::value(gv::vb::amountOrZero(gcolDenBase->GetValue(field->DataField()))));
        }
    }
    if (gvsTDenBaseSInfo == nullptr) {
        return;
    }
    KeyedCells list(*gvsTDenBaseSInfo);
    // Row 1 bears the voucher's costs, so their current amounts replace the list's text there
    // before the rows are read below. Without a voucher record they become 0.
    for (QStringView column : kCostColumns) {
        const QVariant value = gcolDenBase != nullptr ? gcolDenBase->GetValue(column) : QVariant(0);
        list.setText(1, column, gv::vb::cstr(gv::vb::nz(value, 0)));
    }

    gv::ui::Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const int listRows = gvsTDenBaseSInfo->Rows();
    if (listRows > kSplitDesignRows) {
        grid.setRows(listRows);
    }
    for (int i = 1; i < listRows; ++i) {
        const QString customerText = list.text(i, SeikyuNo);
        if (isNumberText(customerText) && gv::vb::amountOrZero(customerText) == gv::Currency()) {
            continue;  // no party in this row: the grid row stays empty
        }
        for (int c = 0; c < gvsTDenBaseSInfo->Cols(); ++c) {
            const QString key = gvsTDenBaseSInfo->ColKey(c);
            const int gc = grid.ColIndex(key);
            // The name is the customer's as it stands now, looked up by number: a customer no
            // longer there shows none.
            if (gc < 0 || key.compare(SeikyuNM, Qt::CaseInsensitive) == 0) {
                continue;
            }
            const QString text = gvsTDenBaseSInfo->text(i, c);
            if (key.compare(Ritu, Qt::CaseInsensitive) == 0) {
                // The stored value keeps the ratio even where the cell shows nothing: 33.3 is
                // stored and shown as 33.30, while 0 is stored as 0.00 and shown as an empty cell.
                const QString ratio = gv::vb::format(text, u"0.00");
                grid.setData(i, gc, ratio);
                grid.setText(i, gc, gv::vb::amountOrZero(text) > gv::Currency() ? ratio : QString());
            } else if (key.compare(UriKei, Qt::CaseInsensitive) == 0 ||
                       key.compare(UriZei, Qt::CaseInsensitive) == 0) {
                grid.setData(i, gc, text);
                grid.setText(i, gc, yenText(text));
            } else {
                grid.setData(i, gc, gvsTDenBaseSInfo->data(i, c));
                grid.setText(i, gc, text);
            }
            if (key.compare(SeikyuNo, Qt::CaseInsensitive) == 0) {
                QString name;
                // Text that is no number runs no query and leaves the name empty. Otherwise the
                // condition is built from the converted number, not from the cell's text.
                if (gv::vb::isNumeric(text)) {
                    const QList<gv::Value> parts = mobjDbAccess->ReadRow(
                        mcnAnbun, u"TUserInfo",
                        {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2")},
                        QStringLiteral("[TUser-No]=") + gv::vb::cstr(gv::vb::cdbl(TextToValue(text))));
                    // The first name decides: when it is null or empty, the party shows no name
                    // and the second one is ignored.
                    if (!gv::vb::isNull(parts.value(0)) && !gv::vb::cstr(parts.value(0)).isEmpty()) {
                        name = gv::vb::cstr(parts.value(0)) + u' ' +
                               gv::vb::cstr(gv::vb::nz(parts.value(1), QString()));
                    }
                }
                cells.set(i, SeikyuNM, name, name);
            }
        }
        // Costs and billed amount are computed, not copied. Sales of 10,000, tax of 1,000 and
        // costs of 830 show 11,830; a party without costs shows sales plus tax.
        gv::Currency costs;
        for (QStringView column : kCostColumns) {
            costs += list.amount(i, column);
        }
        cells.setText(i, HiyoGaku, yenText(gv::value(costs)));
        cells.setText(i, TotalKin,
                      yenText(gv::value(list.amount(i, UriKei) + list.amount(i, UriZei) + costs)));
    }

    // An empty last row is kept for the next party, so one is added when a party fills the last
    // row and the grid is below kMaxRows. lastRow() is asked again after addRow, so the clearing
    // reaches the new row and not the party above it.
    const int last = lastRow();
    if (!cells.text(last, SeikyuNM).isEmpty() && grid.Rows() < kMaxRows) {
        grid.addRow();
        std::int16_t mode = 0;
        AnbunRow_Clear(lastRow(), mode);
    }

    const double number = gv::vb::cdbl(voucherNumber());
    if (number > 0) {
        gv::db::Recordset rs;
        rs.open(QStringLiteral(
                    "SELECT [TBalance-ANo],SUM([TBalance-Hikiate1]) AS Hikiate1,SUM([TBalance-Hikiate2]) "
                    "AS Hikiate2 ") +
                    QStringLiteral("FROM TBalance ") + QStringLiteral("WHERE TBalance.[TBalance-UriNo] = ") +
                    gv::vb::cstr(number) + QStringLiteral(" ") +
                    QStringLiteral("AND TBalance.[TBalance-DlDate] = 0 ") +
                    QStringLiteral("GROUP BY [TBalance-UriNo],[TBalance-ANo]"),
                mcnAnbun);
        // ColSum_Calc leaves field 9 alone, so its figure comes from here. reconcile reads it to
        // choose how a shrunken voucher is handled.
        gv::Currency matchedTotal = numValue(*xNColSum(9));
        for (; !rs.eof(); rs.moveNext()) {
            const int row = grid.FindRow(rs.value(0), 0, cells.col(apportion_key::ANo));
            // Receipts under a number that no grid row carries stay out of the total too.
            if (row <= 0) {
                continue;
            }
            const gv::Currency matched =
                gv::vb::amountOrZero(rs.value(1)) + gv::vb::amountOrZero(rs.value(2));
            // Sums of 300 and 200 give 500. A non-zero amount in this cell later keeps deleteRow
            // and the customer search off the row.
            cells.set(row, Hikiate, yenText(gv::value(matched)), gv::value(matched));
            grid.setCellForeColor(row, cells.col(Hikiate), kMatchedColour);
            matchedTotal += matched;
        }
        xNColSum(9)->setValue(gv::value(matchedTotal));
    }
}

void FQV2XD122_3::xNHead_Change(int index) {
    // The sums go into fields of the same array, so setting one raises Change for the next level:
    // sales of 10,000 and tax of 1,000 put 11,000 in field 2, and costs of 500, 300 and 30 put 830
    // in field 6. Either change updates field 7, which ends at 11,830. Field 7 itself falls to the
    // default, and the chain stops.
    auto sum = [this](std::initializer_list<int> fields) {
        gv::Currency total;
        for (int field : fields) {
            total += numValue(*xNHead(field));
        }
        return gv::value(total);
    };
    switch (index) {
        case 0:
        case 1:
            xNHead(2)->setValue(sum({1, 0}));
            break;
        case 3:
        case 4:
        case 5:
            xNHead(6)->setValue(sum({4, 5, 3}));
            break;
        case 2:
        case 6:
            xNHead(7)->setValue(sum({6, 2}));
            break;
        default:
            break;
    }
}

void FQV2XD122_3::enterGrid() {
    gv::ui::Env::get().doEvents();
    editCell(2, KeyedCells(*vsTDenBaseInfo()).col(SeikyuNM));
}

void FQV2XD122_3::editCell(int row, int col) {
    gv::ui::Grid& grid = *vsTDenBaseInfo();
    // EditCell takes no position and works on the current cell, so the cell is selected first.
    grid.select(row, col);
    grid.EditCell();
    grid.SetFocus();
}

// --- figures of the voucher --------------------------------------------------------------------

int FQV2XD122_3::lastRow() const {
    // Rows counts the heading row 0 as well, so a grid of 3 rows gives 2.
    return vsTDenBaseInfo()->Rows() - 1;
}

gv::Currency FQV2XD122_3::voucherSales() const {
    return numValue(*xNHead(0));
}

gv::Currency FQV2XD122_3::voucherTax() const {
    return numValue(*xNHead(1));
}

gv::Currency FQV2XD122_3::voucherTotal() const {
    // Field 7 ends the xNHead_Change chain, so this total includes tax and costs.
    return numValue(*xNHead(7));
}

QVariant FQV2XD122_3::voucherNumber() const {
    // A missing record and a null number both give 0, which LoadDialogRows takes as no voucher to
    // look up receipts for.
    return gcolDenBase != nullptr ? gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-No"), 0) : QVariant(0);
}

QString FQV2XD122_3::voucherNumberText() const {
    return gv::vb::cstr(voucherNumber());
}

}  // namespace garavio::voucher
