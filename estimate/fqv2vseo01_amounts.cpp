// The price sheet while amounts are typed: the item taxes, the running totals and the tax total,
// the acquisition tax of a new vehicle's price, the trade-in tax and the plan rows' counts; the
// manual entry of the sales total and the principal; the key that opens an amount's dialog.
#include <cmath>

#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

std::int16_t roundingMode() {
    return taxRoundingIn(gclsCCOLEO);
}

bool taxAddedPerItem() {
    return doubleIn(gclsCCOLEO, u"TVSE-TaxFlg") == 1;
}

// The amount fields whose own tax is kept apart when amounts exclude tax, with the rounding
// kinds handed to the rounding.
struct ItemTax {
    int field;
    const char16_t* rate;
    const char16_t* tax;
    std::int16_t kind;
};
constexpr ItemTax kItemTaxes[] = {
    {2, u"TVSE-BodyTaxRT", u"TVSE-BodyTaxGK", 2},
    {3, u"TVSE-AccessoryRT", u"TVSE-AccessoryGK", 2},
    {4, u"TVSE-SPAccessoryRT", u"TVSE-SPAccessoryGK", 2},
    {5, u"TVSE-Free3RT", u"TVSE-Free3GK", 1},
    {6, u"TVSE-Free4RT", u"TVSE-Free4GK", 1},
    {7, u"TVSE-AgencyRT", u"TVSE-AgencyGK", 1},
};

// The item's own tax on its amount, at its rate; an item without a rate keeps the tax typed.
void putItemTax(const ItemTax& item, double amount) {
    const gv::Currency rate = currencyIn(gclsCCOLEO, item.rate);
    if (rate > gv::Currency()) {
        std::int16_t mode = roundingMode();
        const gv::Currency tax = gv::Currency::fromDouble(amount * rate.toDouble() / 100);
        gclsCCOLEO->SetValue(item.tax, gv::value(SysRoundAmount(tax, mode, item.kind, item.kind)));
    }
}

}  // namespace

void FQV2VSEO01::wireAmountHandlers() {
    for (gv::ui::Num* field : xNVS.all()) {
        field->on(Ev::Change, [this](Event& e) { xNVS_Change(e.index); });
        field->on(Ev::GotFocus, [this](Event& e) { xNVS_GotFocus(e.index); });
        field->on(Ev::LostFocus, [this](Event& e) { xNVS_LostFocus(e.index); });
        field->on(Ev::KeyDown, [this](Event& e) { xNVS_KeyDown(e.index, e.keyCode); });
    }
    // The body price with its tax ("内") or without it ("外").
    xVSCmd(16)->on(Ev::Click, [this](Event&) {
        const bool withoutTax = xVSCmd(16)->CaptionStd() == QStringLiteral("内");
        xVSCmd(16)->setCaptionStd(withoutTax ? QStringLiteral("外") : QStringLiteral("内"));
        xNVS(0)->setVisible(!withoutTax);
        xNVS(65)->setVisible(withoutTax);
        if (withoutTax) {
            xNVS(65)->setCaption(QStringLiteral("本体価格(非課税)"));
        }
        // The person types on into the price shown.
        xNVS(withoutTax ? 65 : 0)->SetFocus();
    });
}

double FQV2VSEO01::num(int index) const {
    return gv::vb::cdbl(gv::vb::nz(xNVS(index)->Value(), 0));
}

void FQV2VSEO01::setNum(int index, double value) {
    gv::ui::Num& field = *xNVS(index);
    // A field holding the same number as an amount or an integer keeps it: nothing changed.
    const gv::Value& held = field.Value();
    if (held.isValid() && gv::vb::isNumeric(held) && gv::vb::cdbl(held) == value) {
        return;
    }
    field.setValue(value);
}

bool FQV2VSEO01::numChanged(int index) const {
    return num(index) != gv::vb::cdbl(TextToValue(xNVS(index)->Tag()));
}

// The tax contained in an amount that includes it.
gv::Currency FQV2VSEO01::internalTax(gv::Currency amount, gv::Currency rate) {
    const double hundredAndRate = 100 + rate.toDouble();
    const gv::Currency tax =
        hundredAndRate == 0 ? gv::Currency()
                            : gv::Currency::fromDouble(amount.toDouble() * rate.toDouble() / hundredAndRate);
    std::int16_t mode = roundingMode();
    return SysRoundAmount(tax, mode, 0, 0);
}

void FQV2VSEO01::SumConsumptionTax() {
    setNum(2, num(0) - num(1));
    setNum(9, num(2) + num(3) + num(4) + num(5) + num(6) + num(7) + num(8));
    if (taxAddedPerItem()) {
        gv::Currency taxes;
        for (const ItemTax& item : kItemTaxes) {
            taxes += currencyIn(gclsCCOLEO, item.tax);
        }
        setNum(10, taxes.toDouble());
        setNum(9, num(9) + num(10));
    } else if (const gv::Currency rate = currencyIn(gclsCCOLEO, u"TVSE-ZeiPer"); rate != gv::Currency()) {
        // The deposited statutory costs carry no consumption tax.
        setNum(10, internalTax(gv::Currency::fromDouble(num(9) - num(8)), rate).toDouble());
    } else {
        setNum(9, num(9) + num(10));
    }
    SumPayments();
    const gv::Currency body = gv::Currency::fromDouble(num(0));
    setNum(65, (body - internalTax(body, currencyIn(gclsCCOLEO, u"TVSE-ZeiPer"))).toDouble());
}

void FQV2VSEO01::workOutTaxesAgain() {
    if (taxAddedPerItem()) {
        for (const ItemTax& item : kItemTaxes) {
            putItemTax(item, num(item.field));
        }
    }
    SumConsumptionTax();
}

void FQV2VSEO01::SumPayments() {
    setNum(16, num(11) + num(12) + num(13) - num(14));
    setNum(17, num(9) - num(16));
    setNum(19, num(18) + num(17));
    setNum(20, num(19));
}

// A new principal voids the plans' totals and the commission a chosen plan fixed.
void FQV2VSEO01::forgetPlanTotals() {
    clearComboText(*xCVS(11));
    for (int label = 1; label <= 3; ++label) {
        xLVSInfo(label)->setTag(QString());
    }
    xNVS(18)->setTag(QString());
}

// Each plan row with a number of payments, and the loan details when shown, from the principal.
void FQV2VSEO01::recomputeInstalments() {
    for (const int count : {21, 27, 33}) {
        if (num(count) != 0) {
            xNVS_LostFocus(count);
        }
    }
    if (num(51) != 0 && xNVS(51)->Visible()) {
        xNVS_LostFocus(51);
    }
}

void FQV2VSEO01::xNVS_Change(int index) {
    if (index == 17) {
        forgetPlanTotals();
    }
    if (xNVS(9)->BackColor() == xNVS(9)->LightColor()) {
        return;  // the sales total is being typed: it is worked back when it is left
    }
    if (!isShown()) {
        return;
    }
    const bool inclusive = doubleIn(gclsCCOLEO, u"TVSE-TaxFlg") == 0;
    switch (index) {
        case 0:
        case 4:
            if (!mblnWizardMode) {
                const gv::ui::Combo& state = *xCVS(0);
                if (state.ListIndex() >= 0 && state.ItemData(state.ListIndex()) == 1) {
                    acquisitionTax();
                }
            }
            SumConsumptionTax();
            break;
        case 1:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
            if (inclusive) {
                SumConsumptionTax();
            }
            xCmdBtn1(5)->setEnabled(num(0) == 0);
            break;
        case 10:
            if (inclusive) {
                SumConsumptionTax();
            }
            break;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            if (xNVS(17)->BackColor() == xNVS(9)->LightColor()) {
                return;  // the principal is being typed
            }
            SumPayments();
            break;
        case 20:
            recomputeInstalments();
            break;
        case 21:
        case 27:
        case 33:
            if (num(index) > 0) {
                setNum(index + 3, num(index) - 1);
            }
            break;
        case 67: {
            const gv::Currency tax = gv::Currency::fromDouble(num(13) * num(67) / (100 + num(67)));
            std::int16_t mode = roundingMode();
            setNum(66, SysRoundAmount(tax, mode, 1, 1).toDouble());
            break;
        }
        default:
            break;
    }
    if (taxAddedPerItem() && index <= 8) {
        for (const ItemTax& item : kItemTaxes) {
            if (item.field == index) {
                putItemTax(item, num(index));
            }
        }
        SumConsumptionTax();
    }
}

// The acquisition tax of a new vehicle from its price and special specification without their
// consumption tax; the statutory total follows the difference to the tax held before.
void FQV2VSEO01::acquisitionTax() {
    const gv::Currency rate = currencyIn(gclsCCOLEO, u"TVSE-ZeiPer");
    const gv::Currency special = gv::Currency::fromDouble(num(4));
    const gv::Currency body = gv::Currency::fromDouble(num(0));
    const gv::Currency assessed =
        gv::Currency::fromDouble(num(4) + num(0)) - (internalTax(special, rate) + internalTax(body, rate));
    gclsCCOLEO->SetValue(u"TVSE-SHyoukaKin", gv::value(assessed));
    const gv::Currency old = currencyIn(gclsCCOLEOL, u"TVSE-ShutokuZei");
    const double factor = doubleIn(gclsCCOLEO, u"TVSE-SZeiZanPer");
    if (assessed > gv::Currency() && factor > 0) {
        gv::Currency tax;
        const double kind = doubleIn(gclsCCOLSVH, u"TVehi-Shubetu");
        if (kind != 0) {
            const bool light = kind == 1;
            const gv::Currency limit =
                currencyIn(gclsCCOLSL, light ? u"TSelfInfo-KSLowKin" : u"TSelfInfo-JSLowKin");
            const double taxRate = doubleIn(gclsCCOLEO, light ? u"TVSE-KSZeiPer" : u"TVSE-JSZeiPer");
            if (limit > gv::Currency() && taxRate > 0 && assessed > limit) {
                const double base = std::trunc(0.9 * assessed.toDouble() / 1000) * 1000;
                tax = gv::Currency::fromDouble(base * factor * taxRate / 100);
            }
        }
        if (tax > gv::Currency()) {
            gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei",
                                  gv::value(gv::Currency::fromLong(tax.truncated() / 100 * 100)));
        }
    }
    // Without a new tax the old one stays, and so does the statutory total.
    setNum(8,
           (gv::Currency::fromDouble(num(8)) - old + currencyIn(gclsCCOLEOL, u"TVSE-ShutokuZei")).toDouble());
}

void FQV2VSEO01::xNVS_GotFocus(int index) {
    xNVS(index)->setTag(gv::vb::cstr(gv::vb::nz(xNVS(index)->Value(), 0)));
    gv::ui::Num& total = *xNVS(9);
    if (index == 9) {
        total.setBackColor(total.LightColor());
    } else if (index == 17) {
        total.setBackColor(glngModeCaptionColor);
        xNVS(17)->setBackColor(total.LightColor());
    } else {
        total.setBackColor(glngModeCaptionColor);
    }
    vsUserNavi()->setVisible(false);
}

// W opens the dialog of the amount: accessories, special specification, agency fees,
// statutory costs, trade-in.
void FQV2VSEO01::xNVS_KeyDown(int index, int keyCode) {
    if (keyCode != 87) {
        return;
    }
    const std::pair<int, int> dialogs[] = {{3, 4}, {4, 5}, {7, 6}, {8, 7}, {13, 8}};
    for (const auto& [field, button] : dialogs) {
        if (field == index) {
            xVSCmd(button)->raise(Ev::Click);
        }
    }
}

}  // namespace garavio::estimate
