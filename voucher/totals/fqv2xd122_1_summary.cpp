/*
 * Keeps the dialog's amounts consistent after an edit, with the boxes themselves as the only store
 * of the figures. A changed percentage or discount gives the row's sales, SumRows carries the rows
 * into row 21, and the sales total there becomes the billing subtotal in xNSeikyu(0). SumCosts
 * feeds the cost side of the billing in the same way. SetHasu goes in the opposite direction: it
 * takes a fraction off the billing total and spreads it back over the rows as discount. Vouchers
 * of type 9 carry negative amounts, so their comparisons are reversed.
 */
#include "foundation/ctrace.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/totals_texts.h"

namespace garavio::voucher {

namespace {

// The colour is in blue, green, red order, so this is a light yellow.
constexpr gv::ui::OleColor kRowColour = 0x0080FFFF;

// Whether leaving a box changed its value: its Tag holds the value it had on getting the focus.
bool changedSinceFocus(const gv::ui::Num& box) {
    // An empty Tag counts as unchanged. Both sides are compared as numbers, so a Tag of "20"
    // equals a value of 20.0.
    return !box.Tag().isEmpty() && gv::vb::cdbl(box.Value()) != gv::vb::cdbl(TextToValue(box.Tag()));
}

}  // namespace

void FQV2XD122_1::rowFocus(int row, bool entering) {
    const gv::ui::OleColor colour = entering ? kRowColour : kPlainColour;
    for (gv::ui::Num* box : {xNSum(row), xNPer(row), xNNeb(row), xNUri(row), xNGen(row)}) {
        box->setBackColor(colour);
    }
    xNSum(row)->setCaptionBackColor(colour);
}

// Turns a percentage into the row's discount and sales. A line total of 12,345 at 20% gives a
// discount of 2,469 and sales of 9,876. Without a change it returns early, so a discount typed by
// hand is not overwritten just by passing through the percentage box.
void FQV2XD122_1::rateLeft(int row) {
    if (!changedSinceFocus(*xNPer(row))) {
        return;
    }
    // The customer's own setting decides how the discount is rounded, not the tax rounding chosen
    // in the dialog.
    std::int16_t code = CustomerTaxRounding(settingOf(gcolUser, u"TUser-NebikiHasu"));
    const gv::Currency unrounded = gv::Currency::fromDouble(amountOf(*xNSum(row)).toDouble() *
                                                            (gv::vb::cdbl(xNPer(row)->Value()) / 100));
    const gv::Currency discount = SysRoundAmount(unrounded, code, 0, 0);
    xNNeb(row)->setValue(discount.toDouble());
    xNUri(row)->setValue((amountOf(*xNSum(row)) - discount).toDouble());
    // Row 21 has to be summed before its sales total is copied into the subtotal.
    SumRows(false);
    xNSeikyu(0)->setValue(xNUri(21)->Value());
}

void FQV2XD122_1::discountLeft(int row) {
    gv::ui::Num& discountBox = *xNNeb(row);
    if (!changedSinceFocus(discountBox)) {
        return;
    }
    const gv::Currency lineTotal = amountOf(*xNSum(row));
    const gv::Currency discount = amountOf(discountBox);
    const bool reversal = lngOf(gcolDenBase, u"TDenBase-Type") == 9;
    // A discount may equal the line total but not go past it: 6,000 on 5,000 is refused, and on a
    // reversal -6,000 on -5,000 is. The box then returns to the value it had on getting the focus.
    if ((!reversal && discount > lineTotal) || (reversal && discount < lineTotal)) {
        discountBox.setValue(gv::vb::cdbl(TextToValue(discountBox.Tag())));
    }
    // A discount entered as an amount no longer follows from a percentage, so the percentage is
    // cleared.
    xNPer(row)->setValue(0.0);
    xNUri(row)->setValue((lineTotal - amountOf(discountBox)).toDouble());
    SumRows(false);
    xNSeikyu(0)->setValue(xNUri(21)->Value());
}

// Rows 1 to 20 are summed into row 21. With blnAll false the line totals and costs keep their
// earlier sums, which is enough after a discount edit because that changes neither.
void FQV2XD122_1::SumRows(bool blnAll) {
    gv::Currency discounts, sales, lineTotals, costs;
    for (int i = 1; i <= 20; ++i) {
        discounts += amountOf(*xNNeb(i));
        sales += amountOf(*xNUri(i));
        lineTotals += amountOf(*xNSum(i));
        costs += amountOf(*xNGen(i));
    }
    xNNeb(21)->setValue(discounts.toDouble());
    xNUri(21)->setValue(sales.toDouble());
    if (blnAll) {
        xNSum(21)->setValue(lineTotals.toDouble());
        xNGen(21)->setValue(costs.toDouble());
    }
    // Sales less costs. The cost total is read from its box, so a call with blnAll true must have
    // filled it before.
    xNAra(0)->setValue((amountOf(*xNUri(21)) - amountOf(*xNGen(21))).toDouble());
}

// Splits the ten cost rows by their tax caption: box 5 gets the taxable sum and box 4 the rest. A
// row with an empty caption counts as untaxed.
void FQV2XD122_1::SumCosts() {
    gv::Currency taxable, untaxed;
    for (int k = 1; k <= 10; ++k) {
        (xFSZei(k)->Caption() == QStringLiteral("課税") ? taxable : untaxed) += amountOf(*xNSyohi(k));
    }
    xNSeikyu(4)->setValue(untaxed.toDouble());
    xNSeikyu(5)->setValue(taxable.toDouble());
}

// Takes the amount in box 10 off the billing total, works out how much of it is subtotal and how
// much is tax, and books the subtotal part as discount on the rows.
void FQV2XD122_1::SetHasu() {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2XD122_1"), QStringLiteral("SetHasu"),
                              xNSeikyu(10)->Value());
    trace.setSEQ(100);
    // The dialog is disabled so that these writes start no recomputation in the billing panel.
    setEnabled(false);
    try {
        const gv::Currency fraction = amountOf(*xNSeikyu(10));
        const gv::Currency subtotal = amountOf(*xNSeikyu(0));
        const bool reversal = lngOf(gcolDenBase, u"TDenBase-Type") == 9;
        std::int64_t d = 0;
        gv::Currency tax;
        // Without tax the whole fraction comes off the subtotal. With tax, box 11 plus the deposit
        // less the costs is the service amount with tax: 11,000 less a fraction of 500 leaves
        // 10,500. At 10%, cut to the yen, the tax in it is 954, so the subtotal becomes 9,546 and
        // falls by 454.
        if (CustomerTaxPassOn(settingOf(gcolUser, u"TUser-SyoTen")) == kNoTaxOnTheVoucher ||
            gv::vb::cdbl(xNSeikyu(1)->Value()) == 0) {
            d = wholeYen(fraction);
        } else {
            // The fraction comes off the amount with tax, and the tax is worked back from it.
            const std::int64_t u = wholeYen(amountOf(*xNSeikyu(11)) - fraction + amountOf(*xNSeikyu(9)) -
                                            amountOf(*xNSeikyu(8)));
            const gv::Currency rate = amountOf(*xNSeikyu(1));
            std::int16_t code = std::int16_t(xCDen(0)->ItemData(xCDen(0)->ListIndex()));
            tax = SysRoundAmount(
                gv::Currency::fromDouble(double(u) / (rate.toDouble() + 100) * rate.toDouble()), code, 0, 0);
            d = wholeYen(subtotal - gv::Currency::fromLong(u - tax.rounded()));
        }
        const gv::Currency reduction = gv::Currency::fromLong(d);
        // A reduction beyond the subtotal changes no amount; only the fraction box is cleared at
        // the end.
        if ((!reversal && subtotal >= reduction) || (reversal && subtotal <= reduction)) {
            xNSeikyu(11)->setValue((amountOf(*xNSeikyu(11)) - fraction).toDouble());
            xNSeikyu(0)->setValue((subtotal - reduction).toDouble());
            xNSeikyu(2)->setValue(tax.toDouble());
            xNSeikyu(3)->setValue((amountOf(*xNSeikyu(2)) + amountOf(*xNSeikyu(0))).toDouble());
            gv::Currency left = reduction;
            // The rows are used up from the first on. With 454 to spread, a row with sales of 300
            // goes to 0 and leaves 154; a next row with sales of 5,000 takes that 154 as extra
            // discount and ends the loop.
            for (int i = 1; i <= 20; ++i) {
                const gv::Currency sales = amountOf(*xNUri(i));
                const bool takesAll = reversal ? sales < left : sales > left;
                if (takesAll) {
                    xNNeb(i)->setValue((amountOf(*xNNeb(i)) + left).toDouble());
                    xNUri(i)->setValue((amountOf(*xNSum(i)) - amountOf(*xNNeb(i))).toDouble());
                    xNPer(i)->setValue(0.0);
                    break;
                }
                left = gv::Currency::fromLong(wholeYen(left - sales));
                xNNeb(i)->setValue((amountOf(*xNNeb(i)) + sales).toDouble());
                xNUri(i)->setValue(0.0);
                xNPer(i)->setValue(0.0);
            }
            SumRows(false);
        }
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
    // Reached after a logged error as well, so the dialog does not stay disabled. Amounts written
    // before the error remain.
    xNSeikyu(10)->setValue(0.0);
    setEnabled(true);
}

}  // namespace garavio::voucher
