/*
 * Keeps the billing panel consistent while the user works in it. A changed amount recalculates its
 * tax, its group total and the billing total at once, while rates, typed taxes and the deposit
 * wait until their box is left and are compared with the value stored in its Tag on entry.
 * CheckDeposit judges the deposit both here, silently, and in the closing check, with messages.
 * The date parts and era combos are limited and corrected here as well, since the closing check
 * reads them as they stand.
 */
#include "foundation/era_fields.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/totals_texts.h"

namespace garavio::voucher {

namespace {

constexpr gv::ui::OleColor kNegativeColour = 0x000000FF;

}  // namespace

// --- amounts -------------------------------------------------------------------------------

gv::Currency FQV2XD122_1::taxOf(int amountBox, int rateBox) {
    // A customer without tax on the voucher keeps every tax at 0, as the voucher's own summary
    // does.
    if (CustomerTaxPassOn(settingOf(gcolUser, u"TUser-SyoTen")) == kNoTaxOnTheVoucher) {
        return {};
    }
    // The rate is a percentage: a rate of 10 on 1005 gives 100.5 before rounding, which becomes
    // 100 when cut. Combo 0 holds the customer's rounding kind.
    const double rate = amountOf(*xNSeikyu(rateBox)).toDouble() / 100;
    const gv::Currency unrounded = gv::Currency::fromDouble(rate * amountOf(*xNSeikyu(amountBox)).toDouble());
    // With no rounding kind selected the tax is cut to whole yen, as the voucher's own is.
    std::int16_t kind = CustomerTaxRounding(gv::Value(xCDen(0)->ItemData(xCDen(0)->ListIndex())));
    return SysRoundAmount(unrounded, kind, 0, 0);
}

// Box 11 is box 3 plus box 8 less the deposit in box 9: a service total of 11000, costs of 5000
// and a deposit of 2000 give 14000.
void FQV2XD122_1::billingTotal() {
    xNSeikyu(11)->setValue(
        (amountOf(*xNSeikyu(3)) + amountOf(*xNSeikyu(8)) - amountOf(*xNSeikyu(9))).toDouble());
}

void FQV2XD122_1::xNSeikyu_Change(int index) {
    // Code fills the boxes with the dialog disabled (loading, the fraction step): nothing runs.
    if (!Enabled()) {
        return;
    }
    auto costsTotal = [this] {
        xNSeikyu(8)->setValue(
            (amountOf(*xNSeikyu(4)) + amountOf(*xNSeikyu(5)) + amountOf(*xNSeikyu(7))).toDouble());
        billingTotal();
    };
    switch (index) {
        case 0:
            xNSeikyu(2)->setValue(taxOf(0, 1).toDouble());
            xNSeikyu(3)->setValue((amountOf(*xNSeikyu(0)) + amountOf(*xNSeikyu(2))).toDouble());
            billingTotal();
            break;
        case 1:
        case 6:
            // A tax can be typed only where the rate is 0.
            xNSeikyu(index + 1)->setEnabled(gv::vb::cdbl(xNSeikyu(index)->Value()) == 0);
            break;
        case 4:
            costsTotal();
            break;
        case 5:
            xNSeikyu(7)->setValue(taxOf(5, 6).toDouble());
            costsTotal();
            break;
        case 11:
            xNSeikyu(11)->setForeColor(gv::vb::cdbl(xNSeikyu(11)->Value()) < 0 ? kNegativeColour : 0);
            break;
        default:
            break;
    }
}

void FQV2XD122_1::xNSeikyu_GotFocus(int index) {
    xNSeikyu(index)->setTag(gv::vb::cstr(xNSeikyu(index)->Value()));
}

void FQV2XD122_1::xNSeikyu_LostFocus(int index) {
    const gv::ui::Num& box = *xNSeikyu(index);
    // Merely passing through a box must change nothing: without this test, leaving rate box 1 at
    // rate 0 would put a calculated 0 over a tax typed by hand.
    if (box.Tag().isEmpty() || gv::vb::cdbl(box.Value()) == gv::vb::cdbl(TextToValue(box.Tag()))) {
        return;
    }
    auto serviceTotal = [this] {
        xNSeikyu(3)->setValue((amountOf(*xNSeikyu(0)) + amountOf(*xNSeikyu(2))).toDouble());
        billingTotal();
    };
    auto costsTotal = [this] {
        xNSeikyu(8)->setValue(
            (amountOf(*xNSeikyu(4)) + amountOf(*xNSeikyu(5)) + amountOf(*xNSeikyu(7))).toDouble());
        billingTotal();
    };
    switch (index) {
        case 1:
            xNSeikyu(2)->setValue(taxOf(0, 1).toDouble());
            serviceTotal();
            break;
        case 2:
            serviceTotal();
            break;
        case 6:
            xNSeikyu(7)->setValue(taxOf(5, 6).toDouble());
            costsTotal();
            break;
        case 7:
            costsTotal();
            break;
        case 9:
            depositStep();
            costsTotal();
            break;
        case 10:
            SetHasu();
            break;
        default:
            break;
    }
}

// --- deposit -------------------------------------------------------------------------------

void FQV2XD122_1::depositStep() {
    // The silent check may still fill the date and move the focus. A standing deposit turns button
    // 7 off; a deposit back at 0 turns it on and clears the deposit date. A refused amount, 100,
    // changes nothing here and is reported at closing.
    const std::int16_t answer = CheckDeposit(0);
    if (answer == 200) {
        xCmdBtn(7)->setEnabled(false);
    } else if (answer == 0 && gvsTDenBaseSInfo != nullptr) {
        const bool deposit = gv::vb::cdbl(xNSeikyu(9)->Value()) != 0;
        xCmdBtn(7)->setEnabled(!deposit);
        if (!deposit) {
            for (int i = 0; i <= 2; ++i) {
                xNDate(i)->setValue(0);
            }
        }
    }
}

std::int16_t FQV2XD122_1::CheckDeposit(std::int16_t intMsg) {
    const gv::Currency deposit = amountOf(*xNSeikyu(9));
    if (deposit == gv::Currency()) {
        return 0;
    }
    const gv::Currency billing = amountOf(*xNSeikyu(3)) + amountOf(*xNSeikyu(8));
    std::int16_t answer = 0;
    // The deposit must carry the sign of the billing and not go beyond it: for a billing of -1000,
    // a deposit of -1000 passes while 500 and -1500 are refused. A billing of 0 accepts no
    // deposit.
    const bool negative = billing < gv::Currency();
    if ((!negative && deposit < gv::Currency()) || (negative && deposit > gv::Currency())) {
        answer = 100;
        if (intMsg != 0) {
            tell(QStringLiteral("預り金の入力金額が不正です。"), gstrFormTitle);
        }
    } else if ((!negative && deposit > billing) || (negative && deposit < billing)) {
        answer = 100;
        if (intMsg != 0) {
            tell(QStringLiteral("預り金が請求金額を超えています。"), gstrFormTitle);
        }
    }
    // One missing part counts as no date. The 200 set below replaces a 100 from the amount, so a
    // caller sees only the date failure when both are wrong.
    if (gv::vb::cdbl(xNDate(0)->Value()) == 0 || gv::vb::cdbl(xNDate(1)->Value()) == 0 ||
        gv::vb::cdbl(xNDate(2)->Value()) == 0) {
        if (intMsg != 0) {
            tell(QStringLiteral("預り金入力の入金日付は必須です。"), gstrFormTitle);
        }
        // The date in TDenBase-IriDT is offered as a proposal, but the answer stays 200: the user
        // gets to see the date, and the next attempt passes if the amount is right.
        const gv::OaDate intake = gv::vb::cdate(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-IriDT"), 0));
        if (intake.serial > 0) {
            gv::ui::Combo& era = *xCDen(1);
            DateToEraFields(*mclsSysHelper, intake, era, *xNDate(0), *xNDate(1), *xNDate(2));
            // xCDen_LostFocus goes back to the era code in the Tag when the combo is left without
            // a valid choice.
            era.setTag(QString::number(era.ItemData(era.ListIndex())));
        }
        xNDate(0)->SetFocus();
        answer = 200;
    }
    return answer;
}

// --- dates and combos ----------------------------------------------------------------------

void FQV2XD122_1::xNDate_Change(int index) {
    // Goes back to the first box of the date: box 5 gives 3, hence era combo 2, and 5 % 3 = 2
    // names its third part.
    const int first = index - index % 3;
    LimitEraDateParts(*mclsSysHelper,
                      *xCDen(first == 0   ? 1
                             : first == 3 ? 2
                                          : 3),
                      *xNDate(first), *xNDate(first + 1), *xNDate(first + 2), index % 3);
}

void FQV2XD122_1::xCDen_LostFocus(int index) {
    gv::ui::Combo& combo = *xCDen(index);
    // A number typed into the combo is taken as an item's code, not as its text.
    if (gv::vb::isNumeric(combo.Text())) {
        combo.setListIndex(FindItemDataIndex(combo.Text(), combo));
    }
    if (combo.ListIndex() >= 0) {
        return;
    }
    // An era without a match returns to the code in its Tag; if that is not found either, the text
    // is cleared and the era stays unchosen.
    if (index >= 1 && index <= 3) {
        if (!combo.Tag().isEmpty()) {
            combo.setListIndex(FindItemDataIndex(combo.Tag(), combo));
        }
        if (!combo.Text().isEmpty() && combo.ListIndex() < 0) {
            combo.setText(QString());
        }
        return;
    }
    if (combo.Text().isEmpty()) {
        return;
    }
    // The other combos return to the value the voucher's record holds. The first item is taken
    // only if that fails too and the Tag is empty.
    combo.setListIndex(FindItemDataIndex(gv::vb::cstr(gcolDenBase->GetValue(combo.DataField())), combo));
    if (!combo.Text().isEmpty() && combo.ListIndex() < 0) {
        combo.setText(QString());
    }
    if (combo.Tag().isEmpty() && combo.ListCount() > 0 && combo.ListIndex() < 0) {
        combo.setListIndex(0);
    }
}

}  // namespace garavio::voucher
