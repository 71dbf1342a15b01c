/*
 * Carries a changed cost unit price, cost or mechanic through to the line's cost and sum code. The
 * two cost commits pass moneyEntryStands first and end in closeNumberCommit; the mechanic commit
 * settles who the mechanic is, then recalculates the cost and sum code, then refreshes the totals.
 * ReRateLines replays that mechanic commit for the lines that still carry the header's previous
 * mechanic. The steps share the mechanic list's current row and its Tag, so their order matters.
 */
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/line_values.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// The commit of a line's cost unit price, cost and mechanic, and the voucher's mechanic
// carried over to its lines.

namespace garavio::voucher {

namespace {

gv::Value committedOf(const gv::ui::Grid& lines, int row, int col) {
    return TextToValue(gv::vb::cstr(lines.data(row, col)));
}

std::int32_t codeOf(const gv::ui::Grid& lines, int row, int col) {
    return gv::vb::clng(gv::vb::nz(committedOf(lines, row, col), 0));
}

// Only True (-1) is an in-house mechanic.
bool inHouse(const gv::Value& flag) {
    const std::optional<int> order = gv::vb::compare(flag, gv::Value(-1));
    return !gv::vb::isEmpty(flag) && order && *order == 0;
}

}  // namespace

void LineGrid::commitCostUnit(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    if (!moneyEntryStands(row, colCostUnit)) {
        return;
    }
    const gv::Value costUnit = TextToValue(lines.text(row, colCostUnit));
    if (gv::vb::cdbl(wholeNumber(costUnit)) == 0) {
        lines.setText(row, colCost, QString());
    }
    if (numericText(lines, row, colCostUnit)) {
        const double quantity = gv::vb::cdbl(TextToValue(lines.text(row, colQuantity)));
        // The cost follows the quantity: a cost unit price of 1500 at 2.5 gives 3750 before
        // cutting.
        lines.setText(row, colCost, cut(product(gv::vb::ccur(costUnit), quantity)).toString());
    }
    closeNumberCommit(row);
}

void LineGrid::commitCost(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    if (!moneyEntryStands(row, colCost)) {
        return;
    }
    const gv::Value cost = TextToValue(lines.text(row, colCost));
    // A typed cost stands on its own: the line has no cost unit price after it.
    if (gv::vb::cdbl(wholeNumber(cost)) == 0 || numericText(lines, row, colCostUnit)) {
        lines.setText(row, colCostUnit, QString());
    }
    closeNumberCommit(row);
}

// With found true, the list's current row must be the mechanic's entry, so callers run NaviGetName
// for the code right before this. The cell text holds the name and the cell data the code; a
// mechanic that is not found keeps the code in the data beside an empty name.
void LineGrid::putMechanic(std::int32_t row, std::int32_t code, bool found) {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& mechanics = *form_.vsNavi(4);
    const int entry = mechanics.Row();
    lines.setText(row, colMechanic, found ? mechanics.text(entry, 0) : QString());
    lines.setData(row, colMechanic, code);
    // A mechanic missing from the list counts as outsourced.
    lines.setData(row, colMechanicIO, found ? mechanics.data(entry, 2) : gv::Value(false));
    lines.setText(row, colMechanicIO, found ? mechanics.text(entry, 2) : gv::vb::cstr(false));
}

void LineGrid::commitMechanic(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& mechanics = *form_.vsNavi(4);
    std::int32_t flag = 0;
    const QString text = lines.text(row, colMechanic);
    if (!gv::vb::isNumeric(text)) {
        // A name (or nothing) left in the cell is the line's own mechanic: a row the person
        // moved to in the list without choosing it neither renames the mechanic nor moves
        // the line's cost to someone else.
        const QString stored = NaviGetName(codeOf(lines, row, colMechanic), mechanics, flag);
        if (!stored.isEmpty() && text != stored) {
            lines.setText(row, colMechanic, stored);
        }
    } else {
        const std::int32_t typed = gv::vb::clng(gv::vb::textToValue(text));
        if (!NaviGetName(typed, mechanics, flag).isEmpty()) {
            putMechanic(row, typed, true);
        } else {
            // Emptying the cell hands an unknown number to the fallbacks below: first the
            // committed mechanic, whose code is still in the data, then the one chosen in the
            // header.
            lines.setText(row, colMechanic, QString());
        }
    }
    if (lines.text(row, colMechanic).isEmpty()) {
        lines.setText(row, colMechanic, NaviGetName(codeOf(lines, row, colMechanic), mechanics, flag));
    }
    if (lines.text(row, colMechanic).isEmpty()) {
        // The voucher's mechanic; with none chosen in the header the cell stays empty.
        gv::ui::Combo& header = *form_.xCDen(3);
        if (header.ListIndex() >= 0) {
            const std::int32_t code = header.ItemData(header.ListIndex());
            putMechanic(row, code, !NaviGetName(code, mechanics, flag).isEmpty());
        }
    }
    // The Tag stands for the name before the edit. An equal name ends the commit here, with cost,
    // sum code and totals untouched.
    if (lines.text(row, colMechanic) == mechanics.Tag()) {
        return;
    }

    const QString kind = lines.text(row, colKind);
    if (kind == kindText(kindWork) && numericText(lines, row, colAmount)) {
        // Without a quantity the cost is the mechanic's percentage of the amount: 20000 at a share
        // of 60 gives 12000. With a quantity it is the standard rate times the quantity, whatever
        // the mechanic's share.
        if (lines.text(row, colQuantity).isEmpty()) {
            if (!NaviGetName(codeOf(lines, row, colMechanic), mechanics, flag).isEmpty()) {
                const double share = gv::vb::cdbl(gv::vb::nz(mechanics.data(mechanics.Row(), 3), 0));
                if (share != 0) {
                    const gv::Currency amount = gv::vb::ccur(TextToValue(lines.text(row, colAmount)));
                    lines.setText(row, colCost, cut(product(amount, share / 100)).toString());
                    lines.setText(row, colCostUnit, QString());
                }
                SetLineFormat(row);
            }
        } else if (numericText(lines, row, colQuantity)) {
            const gv::Currency rate = costRate();
            const double quantity = gv::vb::cdbl(TextToValue(lines.text(row, colQuantity)));
            lines.setText(row, colCostUnit, gv::vb::format(gv::value(rate), u"#,###"));
            lines.setText(row, colCost, cut(product(rate, quantity)).toString());
            SetLineFormat(row);
        }
    }

    if (outsourcingApplies()) {
        if (!inHouse(lines.data(row, colMechanicIO))) {
            ApplyOutsourcingSumCode(row);
        } else {
            // An in-house mechanic may follow an outsourced one, so the sum code is looked up
            // again from the line's class. Work and parts have separate class lists; for another
            // kind or a class not in the list the sum code stays.
            gv::ui::Grid* classes = nullptr;
            switch (codeOf(lines, row, colKind)) {
                case kindWork:
                    classes = form_.vsNavi(1);
                    break;
                case kindParts:
                    classes = form_.vsNavi(2);
                    break;
                default:
                    break;
            }
            std::int32_t sumCode = 0;
            if (classes != nullptr &&
                !NaviGetName(codeOf(lines, row, colClass), *classes, sumCode).isEmpty()) {
                lines.setText(row, colSumCode, QString::number(sumCode));
                lines.setData(row, colSumCode, sumCode);
            }
        }
    }
    DenSum_Calc(0);
}

void LineGrid::ReRateLines() {
    gv::ui::Combo& header = *form_.xCDen(3);
    // With no mechanic chosen the lines keep theirs, and the previous mechanic stays the one
    // the next choice moves them from.
    if (header.ListIndex() < 0) {
        return;
    }
    gv::ui::Grid& lines = grid();
    gv::ui::Grid& mechanics = *form_.vsNavi(4);
    // The header's Tag holds the code chosen last time. Lines with that code move to the new
    // mechanic, and a line with a different one keeps it.
    const std::int32_t previous = gv::vb::clng(TextToValue(header.Tag()));
    const std::int32_t code = header.ItemData(header.ListIndex());
    for (int row = 1; row < lines.Rows(); ++row) {
        const std::optional<int> order =
            gv::vb::compare(gv::vb::nz(lines.data(row, colMechanic), 0), previous);
        if (order && *order == 0) {
            // commitMechanic compares the new name with this Tag, so the old name must be stored
            // before putMechanic overwrites it; with a stale Tag the recalculation could be
            // skipped.
            mechanics.setTag(lines.text(row, colMechanic));
            std::int32_t flag = 0;
            putMechanic(row, code, !NaviGetName(code, mechanics, flag).isEmpty());
            vsDenpyo_AfterEdit(row, colMechanic);
        }
        // The first row without a kind ends the loop, but the test comes after the row has been
        // handled itself.
        if (lines.text(row, colKind).isEmpty()) {
            break;
        }
    }
    header.setTag(QString::number(code));
}

}  // namespace garavio::voucher
