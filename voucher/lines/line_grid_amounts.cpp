/*
 * Takes a typed quantity, unit price or amount into a voucher line and recalculates the cells that
 * depend on it. The cell text is the new entry and the cell data the last committed value; a
 * commit stops early when the two agree in their display format. Otherwise it writes the derived
 * texts and finishes in closeNumberCommit. The rounding, limit and closing helpers also serve the
 * cost and mechanic commits, so a change to them shifts those figures too.
 */
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/line_values.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// The commit of a line's quantity, unit price and amount, the steps that close the commit of
// every number column, and the amount a pending line brings back.

namespace garavio::voucher {

namespace {

// Quantities are kept below 1000, money below 100,000,000 yen.
constexpr double kQuantityLimit = 1000;
constexpr double kMoneyLimit = 100000000;

// The columns that link a line to its pending-work item; the voucher the item went to
// (TDenAft-DenNo) stays.
constexpr QStringView kClearedPendingLink[] = {u"TDenAft-No",      u"TDenAft-No2",      u"TDenAft-ASeq",
                                               u"TDenAft-NextDT",  u"TDenAft-Suryo",    u"TDenAft-Tanka",
                                               u"TDenAft-Kingaku", u"TDenAft-GenTanka", u"TDenAft-Genka"};

gv::Value valueOf(const gv::ui::Grid& lines, int row, int col) {
    return TextToValue(lines.text(row, col));
}

gv::Currency currencyOf(const gv::ui::Grid& lines, int row, int col) {
    return gv::vb::ccur(valueOf(lines, row, col));
}

QString plain(gv::Currency amount) {
    return amount.toString();
}

void clearSpecialKind(gv::ui::Grid& lines, int row) {
    lines.setData(row, colSpecial, 0);
    lines.setText(row, colSpecial, QStringLiteral("0"));
}

bool nonZero(const gv::Value& v) {
    return gv::vb::cdbl(gv::vb::nz(TextToValue(gv::vb::cstr(v)), 0)) != 0;
}

}  // namespace

// --- settings of a line's price and cost ------------------------------------------------------

gv::Currency LineGrid::costRate() const {
    return glngTCODE != 0 ? curOf(gcolTenpo, u"TTen-RateGenka") : curOf(gcolSelf, u"TSelfInfo-RateGenka");
}

gv::Currency LineGrid::lineRounded(gv::Currency amount, std::int32_t kind) const {
    std::int16_t mode = CustomerTaxRounding(settingOf(gcolUser, u"TUser-MeisaiHasu"));
    return SysRoundAmount(amount, mode, std::int16_t(kind),
                          std::int16_t(lngOf(gcolSelf, u"TSelfInfo-DenMHasu")));
}

gv::Currency LineGrid::cut(gv::Currency amount) const {
    // The mode is fixed and the kind is kindWork even for parts, so costs do not follow the
    // rounding setting that lineRounded reads for sales amounts.
    std::int16_t mode = 3;
    return SysRoundAmount(amount, mode, kindWork, std::int16_t(lngOf(gcolSelf, u"TSelfInfo-DenMHasu")));
}

// --- closing steps of the number columns -------------------------------------------------------

void LineGrid::restoreCommitted(std::int32_t row, int col) {
    gv::ui::Grid& lines = grid();
    // The text is rebuilt from the data, and a committed zero comes back as an empty cell. Callers
    // return straight after this, so cells derived from the old value stay as they were.
    const gv::Value committed = lines.data(row, col);
    lines.setText(
        row, col,
        nonZero(committed) ? gv::vb::format(TextToValue(gv::vb::cstr(committed)), u"##0.00") : QString());
    // The entry is not taken: the person hears why, as a field says it.
    const QString name = col == colQuantity    ? QStringLiteral("数量")
                         : col == colUnitPrice ? QStringLiteral("単価")
                         : col == colAmount    ? QStringLiteral("金額")
                         : col == colCostUnit  ? QStringLiteral("原単価")
                                               : QStringLiteral("原価");
    // These are the limits less one step, 1000 - 0.01 and 100,000,000 - 1, and must change
    // together with kQuantityLimit and kMoneyLimit.
    const QString largest = col == colQuantity ? QStringLiteral("999.99") : QStringLiteral("99,999,999");
    gv::ui::messageBox({QStringLiteral("「%1」に入力できるのは%2までです。入力した値は取り込みませんでした。")
                            .arg(name, largest),
                        form_.Caption(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

// True tells the caller to recalculate; false means the entry is unchanged or was refused, and the
// caller must stop. The comparison is made in whole numbers, so 1200.4 typed over 1200 counts as
// unchanged.
bool LineGrid::moneyEntryStands(std::int32_t row, int col) {
    gv::ui::Grid& lines = grid();
    // Text that is no number gives way to the committed value, which then compares as equal below
    // and ends the commit. An empty cell is let through, because clearing it is an entry too.
    if (!lines.text(row, col).isEmpty() && !numericText(lines, row, col)) {
        lines.setText(row, col, gv::vb::cstr(lines.data(row, col)));
    }
    const QString entered = gv::vb::format(valueOf(lines, row, col), u"#0");
    if (entered == gv::vb::format(TextToValue(gv::vb::cstr(lines.data(row, col))), u"#0")) {
        return false;
    }
    if (gv::vb::cdbl(entered) >= kMoneyLimit) {
        restoreCommitted(row, col);
        return false;
    }
    return true;
}

void LineGrid::closeNumberCommit(std::int32_t row) {
    ApplyOutsourcingSumCode(row);
    SetLineFormat(row);
}

// --- quantity, unit price, amount -----------------------------------------------------------

void LineGrid::commitQuantity(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    const auto twoDecimals = [](const gv::Value& v) { return gv::vb::format(v, u"##0.00"); };
    const gv::Value committed = TextToValue(gv::vb::cstr(lines.data(row, colQuantity)));
    if (!lines.text(row, colQuantity).isEmpty() && !numericText(lines, row, colQuantity)) {
        lines.setText(row, colQuantity, gv::vb::cstr(lines.data(row, colQuantity)));
    }
    // The text is read again because the step above may have replaced it. A second decimal point
    // brings the committed quantity back.
    const QString typed = lines.text(row, colQuantity);
    if (typed.indexOf(u'.') >= 0 && typed.indexOf(u'.', typed.indexOf(u'.') + 1) >= 0) {
        lines.setText(row, colQuantity, nonZero(committed) ? twoDecimals(committed) : QString());
    }
    if (!lines.text(row, colQuantity).isEmpty()) {
        lines.setText(row, colQuantity, twoDecimals(lines.text(row, colQuantity)));
    }
    const QString quantity = twoDecimals(valueOf(lines, row, colQuantity));
    if (quantity == twoDecimals(committed)) {
        return;
    }
    // The calculation uses the rounded quantity that the cell shows: 1.234 becomes 1.23, and at a
    // unit price of 6000 the amount before rounding is 7380, not 7404. An entry of 999.996 turns
    // into 1000.00 and is refused by the limit below.
    const double q = gv::vb::cdbl(quantity);
    if (q >= kQuantityLimit) {
        restoreCommitted(row, colQuantity);
        return;
    }
    // No quantity means no amount and no cost; both unit prices stay for the next quantity.
    if (q == 0) {
        lines.setText(row, colAmount, QString());
        lines.setText(row, colCost, QString());
        closeNumberCommit(row);
        return;
    }
    const QString kind = lines.text(row, colKind);
    if (kind == kindText(kindWork)) {
        const QString unitPrice = lines.text(row, colUnitPrice);
        // A unit price that is no number cannot be multiplied: price and amount stay.
        if (unitPrice.isEmpty() || gv::vb::isNumeric(unitPrice)) {
            // An empty unit price takes the rate from the header field, or 0 if that is null. The
            // data is written along with the text because the amount below is calculated from the
            // data.
            if (unitPrice.isEmpty()) {
                const double labourRate = gv::vb::cdbl(gv::vb::nz(form_.xNDen(2)->Value(), 0));
                lines.setText(row, colUnitPrice, gv::vb::format(labourRate, u"#,###"));
                lines.setData(row, colUnitPrice, labourRate);
            } else {
                lines.setData(row, colUnitPrice, unitPrice);
            }
            const gv::Currency price = gv::vb::ccur(TextToValue(gv::vb::cstr(lines.data(row, colUnitPrice))));
            lines.setText(row, colAmount, plain(lineRounded(product(price, q), kindWork)));
        }
        // The standard rate fills in only where the line has no cost unit price, so one already
        // entered is not overwritten.
        if (lines.text(row, colCostUnit).isEmpty()) {
            const gv::Currency rate = costRate();
            lines.setText(row, colCostUnit, gv::vb::format(gv::value(rate), u"#,###"));
            lines.setText(row, colCost, plain(cut(product(rate, q))));
        }
    } else if (kind == kindText(kindParts)) {
        if (numericText(lines, row, colUnitPrice)) {
            lines.setText(row, colAmount,
                          plain(lineRounded(product(currencyOf(lines, row, colUnitPrice), q), kindParts)));
        }
        if (numericText(lines, row, colCostUnit)) {
            lines.setText(row, colCost, plain(cut(product(currencyOf(lines, row, colCostUnit), q))));
        }
    }
    clearSpecialKind(lines, row);
    // With the special kind cleared, its name may not stay in the amount cell, so text that is no
    // number is emptied.
    if (!numericText(lines, row, colAmount)) {
        lines.setText(row, colAmount, QString());
    }
    closeNumberCommit(row);
}

void LineGrid::commitUnitPrice(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    if (!moneyEntryStands(row, colUnitPrice)) {
        return;
    }
    // The test uses the whole-number format, so a price of 0.4 counts as zero and empties the
    // amount.
    if (gv::vb::cdbl(gv::vb::format(valueOf(lines, row, colUnitPrice), u"#0")) == 0) {
        lines.setText(row, colAmount, QString());
    } else if (numericText(lines, row, colQuantity)) {
        const double q = gv::vb::cdbl(valueOf(lines, row, colQuantity));
        const gv::Currency amount = product(currencyOf(lines, row, colUnitPrice), q);
        const QString kind = lines.text(row, colKind);
        if (kind == kindText(kindWork)) {
            lines.setText(row, colAmount, plain(lineRounded(amount, kindWork)));
        } else if (kind == kindText(kindParts)) {
            lines.setText(row, colAmount, plain(lineRounded(amount, kindParts)));
        }
        clearSpecialKind(lines, row);
        // The ratio is in thousandths and applies to parts when it is above 0. With 650, a unit
        // price of 2000 gives a cost unit price of 1300, and a quantity of 3 a cost of 3900. The
        // cost is built on the already cut unit cost, so the two cells agree.
        const std::int32_t partsCostRatio = lngOf(gcolSelf, u"TSelfInfo-Env1045");
        if (partsCostRatio > 0 && gv::vb::clng(gv::vb::nz(lines.data(row, colKind), 0)) == kindParts) {
            const gv::Currency costUnit =
                cut(product(currencyOf(lines, row, colUnitPrice), double(partsCostRatio) / 1000));
            lines.setText(row, colCostUnit, plain(costUnit));
            lines.setText(row, colCost, plain(cut(product(costUnit, q))));
        }
    }
    closeNumberCommit(row);
}

// A typed amount replaces the calculated one, so an entry that gets past the unchanged check and
// the limit drops the unit price, whichever branch it takes.
void LineGrid::commitAmount(std::int32_t row) {
    gv::ui::Grid& lines = grid();
    const int sequence = lines.ColIndex(QStringLiteral("TDenAft-ASeq"));
    const int nextDate = lines.ColIndex(QStringLiteral("TDenAft-NextDT"));
    const bool special = nonZero(lines.data(row, colSpecial));
    const bool linked = nonZero(lines.data(row, sequence));
    const QString typed = lines.text(row, colAmount);
    // In a special or linked line the amount cell may hold words instead of a number, so only an
    // ordinary line gets its committed value back.
    if (!typed.isEmpty() && !gv::vb::isNumeric(typed) && !special && !linked) {
        lines.setText(row, colAmount, gv::vb::cstr(lines.data(row, colAmount)));
    }
    const QString amount = gv::vb::format(valueOf(lines, row, colAmount), u"#0");
    if (amount == gv::vb::format(TextToValue(gv::vb::cstr(lines.data(row, colAmount))), u"#0")) {
        const QString text = lines.text(row, colAmount);
        if (special && (text.isEmpty() || text == u"0")) {
            clearSpecialKind(lines, row);
        } else if (form_.mblnDenAfterInfo && !gv::vb::isNoDate(lines.data(row, nextDate))) {
            gv::Currency pending;
            // This call returns the pending amount and also resets the link columns, the next date
            // among them, so the date test has to come before it.
            AftAmount_Calc(row, pending);
            lines.setText(row, colAmount, gv::vb::format(gv::value(pending), u"#,###"));
            SetLineFormat(row);
        }
        return;
    }
    const QString text = lines.text(row, colAmount);
    if (!text.isEmpty() && !gv::vb::isNumeric(text)) {
        // A special kind's name or a pending mark stays; the line has no unit price then.
        lines.setText(row, colUnitPrice, QString());
    } else if (gv::vb::cdbl(amount) >= kMoneyLimit) {
        restoreCommitted(row, colAmount);
        return;
    } else if (gv::vb::cdbl(amount) == 0) {
        lines.setText(row, colUnitPrice, QString());
    } else {
        lines.setText(row, colUnitPrice, QString());
        if (lines.text(row, colQuantity).isEmpty() && lines.text(row, colKind) == kindText(kindWork)) {
            gv::ui::Grid& mechanics = *form_.vsNavi(4);
            std::int32_t inOut = 0;
            const std::int32_t mechanic = gv::vb::clng(gv::vb::nz(lines.data(row, colMechanic), 0));
            // The lookup must come first, because the share is read from the list's current row,
            // which is expected to be the entry found. A share of 60 turns an amount of 20000 into
            // a cost of 12000; a share of 0 leaves the cost alone.
            if (!NaviGetName(mechanic, mechanics, inOut).isEmpty()) {
                const double share = gv::vb::cdbl(gv::vb::nz(mechanics.data(mechanics.Row(), 3), 0));
                if (share != 0) {
                    lines.setText(row, colCost,
                                  plain(cut(product(currencyOf(lines, row, colAmount), share / 100))));
                    lines.setText(row, colCostUnit, QString());
                }
            }
        }
        clearSpecialKind(lines, row);
    }
    closeNumberCommit(row);
}

void LineGrid::AftAmount_Calc(std::int32_t row, gv::Currency& amount) {
    gv::ui::Grid& lines = grid();
    const int pendingAmount = lines.ColIndex(QStringLiteral("TDenAft-Kingaku"));
    // The amount column is itself among the columns cleared below, so it has to be read before the
    // loop.
    amount = gv::vb::ccur(TextToValue(gv::vb::cstr(lines.data(row, pendingAmount))));
    for (QStringView key : kClearedPendingLink) {
        const int col = lines.ColIndex(key.toString());
        lines.setData(row, col, 0);
        lines.setText(row, col, QStringLiteral("0"));
    }
}

}  // namespace garavio::voucher
