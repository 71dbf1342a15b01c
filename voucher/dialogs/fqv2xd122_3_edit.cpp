/*
 * Reacts to the apportionment grid's events while parties are entered. A cursor move paints the
 * current cell and opens its editor, typed characters are filtered by column, and a key let go
 * sends the cursor on. When an edit ends, AfterEdit hands the cell to the party, ratio or amount
 * rule, which reads the display text and keeps the stored value as the copy to put back. A ratio
 * or amount that is taken goes on to checkAndRecompute, where AnbunRow_Check must accept the row
 * before the split is worked out again. Row 1 is the rest row; typed parties start at row 2.
 */
#include "foundation/sys_input.h"
#include "platform/ui/env.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/apportion_keys.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/entry_keys.h"
#include "voucher/mqv2xd122.h"

// Working in the apportionment grid: where the cursor may go and when a cell is edited, the
// characters each column takes, the keys that move on when they are let go, and the rules that
// take or refuse a party, a ratio, a sales amount or a tax amount.

namespace garavio::voucher {

using namespace apportion_key;
using gv::ui::Grid;

namespace {}  // namespace

void FQV2XD122_3::vsTDenBaseInfo_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol) {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    // The row just left may have been deleted, and a negative index names no cell, so only a cell
    // that still exists is repainted.
    if (oldRow <= lastRow() && oldRow >= 0 && oldCol >= 0) {
        grid.setCellBackColor(oldRow, oldCol, 0);
    }
    grid.setCellBackColor(newRow, newCol, kCurrentColour);
    for (gv::ui::Num* field : {xNHead(0), xNHead(1), xNColSum(5), xNColSum(6)}) {
        field->setBackColor(kWhite);
    }
    if (newCol == cells.col(UriKei)) {
        xNHead(0)->setBackColor(kCurrentColour);
        xNColSum(5)->setBackColor(kCurrentColour);
    } else if (newCol == cells.col(UriZei)) {
        xNHead(1)->setBackColor(kCurrentColour);
        xNColSum(6)->setBackColor(kCurrentColour);
    }
}

void FQV2XD122_3::vsTDenBaseInfo_AfterRowColChange(int newRow, int newCol) {
    if (!Frame1()->Enabled()) {
        return;  // a command runs: the cursor moves it makes start nothing
    }
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const int nameCol = cells.col(SeikyuNM);
    // The range is tested by position: a column laid out between SeikyuNM and UriZei becomes
    // reachable, while one outside sends the cursor back to the name cell.
    if (newCol < nameCol || newCol > cells.col(UriZei) || newRow < 2) {
        grid.select(newRow, nameCol);
        return;
    }
    // Reaching a last row that already names a party adds an empty one below, up to kMaxRows. An
    // unnamed last row adds nothing, so empty rows do not pile up.
    if (newRow == lastRow() && !cells.text(newRow, SeikyuNM).isEmpty() && grid.Rows() < kMaxRows) {
        grid.addRow();
        std::int16_t mode = 0;
        AnbunRow_Clear(lastRow(), mode);
    }
    grid.EditCell();
}

void FQV2XD122_3::vsTDenBaseInfo_BeforeEdit(int col, bool& cancel) {
    KeyedCells cells(*vsTDenBaseInfo());
    if (col >= cells.col(HiyoGaku) && col <= cells.col(TotalKin)) {
        cancel = true;
    }
}

void FQV2XD122_3::vsTDenBaseInfo_KeyPressEdit(int col, int& keyAscii) {
    KeyedCells cells(*vsTDenBaseInfo());
    // The codes 37, 39 and 40 pass as the arrow keys they are elsewhere.
    const bool control = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39;
    bool passes = false;
    if (col == cells.col(SeikyuNM)) {
        passes = control || keyAscii == 40 || isDigit(keyAscii);
    } else if (col == cells.col(Ritu)) {
        passes = control || isDigit(keyAscii) || keyAscii == '-' || keyAscii == '.';
    } else if (col == cells.col(UriKei) || col == cells.col(UriZei)) {
        passes = control || isDigit(keyAscii) || keyAscii == '-';
    }
    // A code of 0 drops the character. As characters, 37, 39 and 40 are also %, ' and (, so these
    // can land in a cell, and the edit rules test the finished text again with isNumberText.
    if (!passes) {
        keyAscii = 0;
    }
}

// Works from the cell the cursor is in when the key is let go. Moves are sent as further keys, so
// they pass through the grid's own cursor events and AfterRowColChange opens the editor where they
// arrive.
void FQV2XD122_3::vsTDenBaseInfo_KeyUp(int keyCode, int /*shift*/) {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const int col = grid.Col();
    if (col < 0) {
        return;
    }
    const int row = grid.Row();
    const bool nameCol = col == cells.col(SeikyuNM);
    const bool taxCol = col == cells.col(UriZei);
    const bool ratioOrSales = col == cells.col(Ritu) || col == cells.col(UriKei);
    if (!nameCol && !taxCol && !ratioOrSales) {
        return;
    }
    switch (keyCode) {
        case gv::ui::VkReturn:
            if (taxCol) {
                SysSendKey(gv::ui::VkDown, 0);
                SysSendKey(gv::ui::VkHome, 0);
            } else {
                SysSendKey(gv::ui::VkRight, 0);
            }
            break;
        case gv::ui::VkRight:
            if (nameCol) {
                SysSendKey(gv::ui::VkRight, 0);
            }
            break;
        case gv::ui::VkLeft:
            if (nameCol) {
                if (row == 2) {
                    grid.EditCell();
                } else {
                    SysSendKey(gv::ui::VkUp, 0);
                }
            }
            break;
        case gv::ui::VkUp:
            if (row == 2) {
                grid.EditCell();
            }
            break;
        case gv::ui::VkDown:
            if (row == lastRow()) {
                grid.EditCell();
            }
            break;
        default:
            break;
    }
}

void FQV2XD122_3::vsTDenBaseInfo_Click() {
    Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    // A click on an unnamed row goes to the first unnamed one, so parties fill up from the top
    // without gaps: with names in rows 2 and 3, a click on row 5 edits row 4.
    if (!cells.text(grid.Row(), SeikyuNM).isEmpty()) {
        return;
    }
    for (int row = 2; row <= lastRow(); ++row) {
        const bool empty = cells.text(row, SeikyuNM).isEmpty();
        gv::ui::Env::get().doEvents();
        if (empty) {
            editCell(row, cells.col(SeikyuNM));
            return;
        }
    }
}

void FQV2XD122_3::vsTDenBaseInfo_AfterEdit(int row, int col) {
    KeyedCells cells(*vsTDenBaseInfo());
    if (col == cells.col(SeikyuNM)) {
        partyEdited(row);
    } else if (col == cells.col(Ritu)) {
        ratioEdited(row, col);
    } else if (col == cells.col(UriKei) || col == cells.col(UriZei)) {
        amountEdited(row, col);
    }
}

void FQV2XD122_3::partyEdited(int row) {
    KeyedCells cells(*vsTDenBaseInfo());
    const QString text = cells.text(row, SeikyuNM);
    // isNumberText accepts an empty text, so emptiness needs its own test here.
    if (cells.amount(row, Hikiate) == gv::Currency() && !text.isEmpty() && isNumberText(text)) {
        Seikyu_Check(gv::vb::cdbl(TextToValue(text)));
        return;
    }
    // A party with matched receipts keeps its customer; emptying a name removes no party; a
    // text that is no customer number ("1'2", too many digits) names no one.
    cells.setText(row, SeikyuNM, gv::vb::cstr(cells.stored(row, SeikyuNM)));
}

void FQV2XD122_3::ratioEdited(int row, int col) {
    KeyedCells cells(*vsTDenBaseInfo());
    const QVariant stored = cells.stored(row, Ritu);
    const QString text = cells.text(row, Ritu);
    if (cells.text(row, SeikyuNM).isEmpty()) {
        cells.setText(row, Ritu, QString());
        return;
    }
    auto storedBack = [&] {
        cells.setText(row, Ritu,
                      gv::vb::amountOrZero(stored) != gv::Currency() ? ratioText(stored) : QString());
    };
    if (text.count(u'.') > 1 || !isNumberText(text)) {
        // A second point, or a text that is no number ("-", "1-2"): the stored ratio comes back.
        storedBack();
        return;
    }
    const gv::Currency value = gv::vb::amountOrZero(text);
    // Both sides are compared as shown, with two decimals. A stored 33.333 and a typed 33.33 both
    // read 33.33, so the finer stored ratio stays and no amount moves.
    if (ratioText(gv::value(value)) == ratioText(stored)) {
        return;
    }
    // Row 1's ratio is the upper limit: with 70.00 there, a typed 75 is blanked. An empty rest
    // ratio sets no limit. A value such as 0.004, which would show as 0.00, is blanked too.
    const QString rest = cells.text(1, Ritu);
    if ((!rest.isEmpty() && value > gv::vb::amountOrZero(rest)) ||
        ratioText(gv::value(value)) == ratioText(0)) {
        cells.setText(row, Ritu, QString());
    } else {
        cells.setText(row, Ritu, ratioText(gv::value(value)));
    }
    // Read back from the cell, so the share follows the two decimals shown: a typed 33.337 counts
    // as 33.34, a blanked ratio as 0.
    const gv::Currency percent = cells.amount(row, Ritu);
    const gv::Currency sales = voucherSales();
    const gv::Currency tax = voucherTax();
    if (sales == gv::Currency() || gv::vb::amountOrZero(xNColSum(9)->Value()) != gv::Currency()) {
        // No sales to split, or receipts already matched: a ratio cannot split the voucher.
        cells.setText(row, Ritu, QString());
        cells.setText(row, UriKei, QString());
        return;
    }
    cells.setText(row, UriKei, yenText(gv::value(shareOf(percent, sales))));
    // Set before the check, because AnbunRow_Check puts it back to 0 when it refuses a row that
    // had no ratio before.
    mcurRituTotal = gv::Currency::fromLong(100);
    cells.setText(row, UriZei, tax != gv::Currency() ? yenText(gv::value(shareOf(percent, tax))) : QString());
    checkAndRecompute(row, col);
}

void FQV2XD122_3::amountEdited(int row, int col) {
    KeyedCells cells(*vsTDenBaseInfo());
    const QString key = vsTDenBaseInfo()->ColKey(col);
    const bool salesCol = key == UriKei;
    const QVariant stored = cells.stored(row, key);
    const QString text = cells.text(row, key);
    if (cells.text(row, SeikyuNM).isEmpty()) {
        cells.setText(row, key, QString());
        return;
    }
    auto storedBack = [&] {
        cells.setText(row, key, gv::vb::amountOrZero(stored) != gv::Currency() ? yenText(stored) : QString());
    };
    if (!isNumberText(text)) {
        storedBack();  // "-" or "1-2": no amount; the stored one comes back
        return;
    }
    const gv::Currency value = gv::vb::amountOrZero(text);
    // Amounts are compared in whole yen without separators. An editor left as it opened, say
    // "30,000" over a stored 30000, gives 30000 on both sides and ends here without a
    // recomputation.
    const QString whole = gv::vb::format(gv::value(value), u"#0");
    if (whole == gv::vb::format(gv::value(gv::vb::amountOrZero(stored)), u"#0")) {
        return;
    }
    if (gv::vb::amountOrZero(whole) >= gv::Currency::fromLong(100000000)) {
        storedBack();
    } else if (gv::vb::amountOrZero(whole) == gv::Currency()) {
        cells.setText(row, key, QString());
        mcurRituTotal = gv::Currency();
    } else {
        // An amount may exceed neither the voucher's own figure nor what row 1 bills beyond its
        // matched receipts. With 78,000 billed there and 5,000 matched, 73,000 passes the second
        // limit and 73,001 is blanked.
        const gv::Currency limit = salesCol ? voucherSales() : voucherTax();
        const gv::Currency open = cells.amount(1, TotalKin) - cells.amount(1, Hikiate);
        if (value > limit || value > open) {
            cells.setText(row, key, QString());
        } else {
            cells.setText(row, key, yenText(gv::value(value)));
            if (salesCol) {
                mcurRituTotal = gv::Currency();
            }
        }
    }
    // Reached after a blanked entry too, since an emptied cell changes the split as much as a new
    // amount does.
    checkAndRecompute(row, col);
}

void FQV2XD122_3::checkAndRecompute(int row, int col) {
    if (AnbunRow_Check(row, col) == 0) {
        std::int32_t edited = row;
        Anbun_Calc(edited);
        ColSum_Calc();
    }
}

// Answers 0 when the row may stand, and 100 when it was refused and put back. A party must bill at
// least what is matched to it: with 5,000 matched, a row cut to 4,000 is refused. Below zero the
// comparison turns round, and for a voucher total of zero only the voucher-wide test applies.
std::int16_t FQV2XD122_3::AnbunRow_Check(std::int32_t row, std::int32_t col) {
    KeyedCells cells(*vsTDenBaseInfo());
    const gv::Currency billed =
        cells.amount(row, UriKei) + cells.amount(row, UriZei) + cells.amount(row, HiyoGaku);
    const gv::Currency paid = cells.amount(row, Hikiate);
    const gv::Currency total = voucherTotal();
    const gv::Currency zero;
    // More matched than the voucher bills, measured away from zero: a reversal bills below it.
    const gv::Currency matched = gv::vb::amountOrZero(xNColSum(9)->Value());
    const bool overMatched = total < zero ? matched < total : matched > total;
    const bool refused = overMatched || (total > zero && billed < paid) || (total < zero && billed > paid);
    if (!refused) {
        return 0;
    }
    if (col == cells.col(Ritu)) {
        const QVariant stored = cells.stored(row, Ritu);
        if (gv::vb::amountOrZero(stored) == zero) {
            cells.setText(row, Ritu, QString());
            mcurRituTotal = zero;
        } else {
            cells.setText(row, Ritu, ratioText(stored));
            mcurRituTotal = gv::Currency::fromLong(100);
        }
    }
    // All three go back whichever cell was typed, because a ratio rewrites sales and tax together.
    for (QStringView key : {UriKei, UriZei, HiyoGaku}) {
        cells.setText(row, key, yenText(cells.stored(row, key)));
    }
    return 100;
}

}  // namespace garavio::voucher
