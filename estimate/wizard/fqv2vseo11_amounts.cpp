// The amounts of step 5 kept consistent as a person types: the discounted body price, the sales
// total and the consumption tax it contains (or the breakdown's item taxes), the payments and
// the instalment principal, which is also the payment total at the top; a new vehicle's
// acquisition tax from its body price; and the reduction options of the two acquisition-tax
// detail panels.
#include "estimate/acquisition_tax.h"
#include "estimate/estimate_colours.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// The line kinds handed to the rounding of each item's tax (amount field 2 to 7).
constexpr std::int16_t kItemKinds[] = {2, 2, 2, 1, 1, 1};

// The share of the base rate each reduction of a new vehicle leaves, from option 2 on.
struct Reduction {
    QStringView caption;
    double factor;
};
constexpr Reduction kReductions[] = {
    {u"80％軽減（税率", 0.2},  {u"60％軽減（税率", 0.4}, {u"40％軽減（税率", 0.6}, {u"20％軽減（税率", 0.8},
    {u"75％軽減（税率", 0.25}, {u"50％軽減（税率", 0.5}, {u"25％軽減（税率", 0.75}};

// The acquisition-tax rate of the vehicle sold's kind.
double baseRate() {
    return numberIn(gclsQCCOLEO, isLightVehicle(gclsQCCOLSVH) ? QStringView(u"TVSE-KSZeiPer")
                                                              : QStringView(u"TVSE-JSZeiPer"));
}

}  // namespace

void FQV2VSEO11::xNVSw5_Change(int index) {
    if (mblnLoading) {
        return;
    }
    const auto v = [this](int i) { return gv::vb::numberOrZero(xNVSw5(i)->Value()); };
    const auto set = [this](int i, double amount) { xNVSw5(i)->setValue(amount); };
    const double r0 = gv::vb::numberOrZero(xNTax(0)->Value());
    const bool breakdown = FrameTax()->Visible();
    const Record& header = gclsQCCOLEO;
    const double z = numberIn(header, u"TVSE-ZeiPer");
    const auto rounded = [&](double amount, std::int16_t kind) {
        std::int16_t mode = taxRoundingIn(header);
        return SysRoundAmount(gv::Currency::fromDouble(amount), mode, kind, kind).toDouble();
    };
    // The sales total rebuilt from its parts, each step raising the field's change.
    const auto salesTotal = [&] {
        set(9, 0);
        for (int i = 2; i <= 8; ++i) {
            set(9, v(i) + v(9));
        }
    };

    // A: the field's own sums.
    if (index == 0 || index == 1) {
        set(2, v(0) - v(1));
    } else if (index >= 2 && index <= 8) {
        salesTotal();
        if (r0 == 0 && !breakdown) {
            set(9, v(10) + v(9));
        }
    } else if (index == 9) {
        if (r0 != 0 && !breakdown) {
            set(10, rounded((v(9) - v(8)) * z / (z + 100), 0));
        }
    } else if (index == 10) {
        if (r0 == 0) {
            salesTotal();
            set(9, v(10) + v(9));
        }
    } else if ((index >= 11 && index <= 14) || index == 24) {
        set(15, 0);
        for (int i = 11; i <= 13; ++i) {
            set(15, v(i) + v(15));
        }
        set(15, v(15) - v(14));
        if (index == 13) {
            xNTax_Change(7);
        }
    }

    // B: the principal, which the payment total shows.
    set(16, v(9) - v(15));
    xNTotal()->setValue(v(16));

    // C: a new vehicle's acquisition tax follows its price.
    if ((index == 0 || index == 4) && xCVS(1)->ListIndex() >= 0 &&
        xCVS(1)->ItemData(xCVS(1)->ListIndex()) == 1) {
        newVehicleAcquisitionTax();
    }

    // D: each item taxed at its own rate.
    if (breakdown && index >= 2 && index <= 8) {
        if (index <= 7) {
            const double rate = gv::vb::numberOrZero(xNTax(index - 1)->Value());
            set(index + 16, rounded(v(index) * (rate / 100), kItemKinds[index - 2]));
        }
        set(10, itemTaxTotal());
        set(9, v(10) + v(9));
    }
}

void FQV2VSEO11::newVehicleAcquisitionTax() {
    const Record& header = gclsQCCOLEO;
    const auto v = [this](int i) { return gv::vb::numberOrZero(xNVSw5(i)->Value()); };
    const double z = numberIn(header, u"TVSE-ZeiPer");
    const auto containedTax = [&](double amount) {
        std::int16_t mode = taxRoundingIn(header);
        return SysRoundAmount(gv::Currency::fromDouble(amount * z / (100 + z)), mode, 0, 0);
    };
    const gv::Currency special = containedTax(v(4));
    const gv::Currency body = containedTax(v(0));
    const gv::Currency value = gv::Currency::fromDouble(v(4) + v(0)) - (special + body);
    header->SetValue(u"TVSE-SHyoukaKin", gv::value(value));
    xNVSwA3n(0)->setValue(gv::value(value));
    const double acquisition = value.toDouble();
    const double residual = numberIn(header, u"TVSE-SZeiZanPer");
    if (acquisition <= 0 || residual <= 0) {
        return;
    }
    double tax = 0;
    if (const std::int32_t kind = longIn(gclsQCCOLSVH, u"TVehi-Shubetu"); kind != 0) {
        const double limit = numberIn(
            gclsCCOLSL, kind == 1 ? QStringView(u"TSelfInfo-KSLowKin") : QStringView(u"TSelfInfo-JSLowKin"));
        const double rate =
            numberIn(header, kind == 1 ? QStringView(u"TVSE-KSZeiPer") : QStringView(u"TVSE-JSZeiPer"));
        if (limit > 0 && rate > 0 && limit < acquisition) {
            const double base = fix(acquisition * 0.9 / 1000) * 1000;
            tax = gv::Currency::fromDouble(base * residual * (rate / 100)).toDouble();
        }
    }
    if (tax > 0) {
        gclsQCCOLEOL->SetValue(u"TVSE-ShutokuZei", gv::value(gv::Currency::fromDouble(fix(tax / 100) * 100)));
    }
    xNVSwA3(3)->setValue(gclsQCCOLEOL->GetValue(u"TVSE-ShutokuZei"));
}

void FQV2VSEO11::xNVSw5_GotFocus(int index) {
    if (index >= 18 && index <= 23) {
        xNVSw5(index)->setTag(gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNVSw5(index)->Value()))));
    } else if (index == 24) {
        xNVSw5(13)->setBackColor(kWizardHighlight);
        xNVSw5(13)->setForeColor(kWhite);
    }
}

void FQV2VSEO11::xNVSw5_LostFocus(int index) {
    if (index == 24) {
        xNVSw5(13)->setBackColor(kWhite);
        xNVSw5(13)->setForeColor(kWizardAmountText);
    } else if (index >= 18 && index <= 23 &&
               gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNVSw5(index)->Value()))) !=
                   xNVSw5(index)->Tag()) {
        xNVSw5(10)->setValue(itemTaxTotal());
        xNVSw5_Change(2);
    }
}

void FQV2VSEO11::xNVSw5_KeyDown(int index, int keyCode) {
    if (index == 12 && keyCode == 13 && !FrameTax()->Visible() && !xNTax(7)->Visible()) {
        gv::ui::Env::get().doEvents();
        xCmdBtn(0)->SetFocus();
    }
}

// --- the reduction options ---------------------------------------------------------------------

void FQV2VSEO11::xOpKeigen_Click(int index) {
    const double base = gv::vb::clng(gv::Value(baseRate()));
    if (!xOpKeigen(index)->Value() || index < 0 || index >= int(std::size(kResidualValueDeductions))) {
        return;
    }
    xNVSwA3(16)->setValue(kResidualValueDeductions[index]);
    xNVSwA3(18)->setValue(base);
}

void FQV2VSEO11::xOpKeigenNew_Click(int index) {
    xNVSwA3n(1)->setValue(baseRate());
    const double rate = gv::vb::numberOrZero(xNVSwA3n(1)->Value());
    for (int i = 0; i < int(std::size(kReductions)); ++i) {
        if (gv::ui::Option* option = xOpKeigenNew(i + 2); option != nullptr) {
            option->setCaption(kReductions[i].caption.toString() +
                               gv::vb::cstr(gv::Value(rate * kReductions[i].factor)) +
                               QStringLiteral("％）"));
        }
    }
    if (index == 1) {
        xNVSwA3n(1)->setValue(0);
    } else if (index >= 2 && index <= 8) {
        xNVSwA3n(1)->setValue(rate * kReductions[index - 2].factor);
    }
}

}  // namespace garavio::estimate
