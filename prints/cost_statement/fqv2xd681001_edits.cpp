#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "prints/cost_statement/fqv2xd681001.h"
#include "prints/template/print_library.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;

namespace {
constexpr int kTaxField = 11;
}  // namespace

// Another addressee may round the tax by another rule: the tax follows at once.
void FQV2XD681001::addresseeRoundingChosen(std::int16_t syoHasu) {
    mintSyoHasu = syoHasu;
    xHYkin_Recalc(kTaxField);
}

void FQV2XD681001::wireEdits() {
    for (gv::ui::Num* amount : xHYkin.all()) {
        amount->on(Ev::Change, [this](Event& e) { xHYkin_Recalc(e.index); });
    }
    // A new rate is a new tax at once: the paper never shows a tax worked at the old rate.
    xCNkin(2)->on(Ev::Change, [this](Event&) { xHYkin_Recalc(kTaxField); });
    gv::ui::Combo& period = *xComb(0);
    period.on(Ev::Click, [this](Event& e) { xComb_InsurancePeriod(e.index); });
    period.on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    period.on(Ev::KeyPress, [](Event& e) { DigitsOnlyKey(e, true); });
    period.on(Ev::LostFocus, [this](Event& e) { xComb_LostFocus(e.index); });
}

// Subtotal A, the consumption tax on the taxed costs (and the agency fee when it is taxed),
// subtotal B and the total; the computed fields themselves start nothing.
void FQV2XD681001::xHYkin_Recalc(int index) {
    if (index == 7 || index == 12 || index == 13) {
        return;
    }
    auto amount = [this](int i) { return gv::vb::ccur(xHYkin(i)->Value()); };
    gv::Currency subtotalA;
    for (int i = 0; i <= 6; ++i) {
        subtotalA = amount(i) + subtotalA;
    }
    xHYkin(7)->setValue(QVariant::fromValue(subtotalA));
    gv::Currency base = amount(9) + amount(10);
    if (mAgencyFeeTaxable == 1) {
        base = base + amount(8);
    }
    const gv::Currency raw = base * gv::vb::ccur(xCNkin(2)->Value()) / 100;
    std::int16_t mode = mintSyoHasu;
    xHYkin(kTaxField)->setValue(QVariant::fromValue(SysRoundAmount(raw, mode, 0, 0)));
    xHYkin(12)->setValue(QVariant::fromValue(amount(8) + amount(9) + amount(10) + amount(11)));
    xHYkin(13)->setValue(QVariant::fromValue(amount(12) + amount(7)));
}

// The compulsory-insurance premium of the chosen period: the stored premium for insurance code
// 0, else the price table's; nothing chosen, none.
void FQV2XD681001::xComb_InsurancePeriod(int index) {
    gv::ui::Combo& period = *xComb(0);
    if (index != 0 || period.ListCount() == 0) {
        return;
    }
    mPremiumPeriod = period.ListIndex();
    if (period.ListIndex() < 0) {
        xHYkin(0)->setValue(0);
        return;
    }
    const auto& vehicle = library().gclsCCOLVH;
    if (vehicle == nullptr) {
        return;
    }
    if (gv::vb::clng(vehicle->GetValue(u"TVehi-JibaisekiCD")) == 0) {
        xHYkin(0)->setValue(gv::vb::clng(vehicle->GetValue(u"TVehi-Jibaiseki")));
        return;
    }
    xHYkin(0)->setValue(vehicleLibrary()->GetJibaiValue(vehicle->GetValue(u"TVehi-JibaisekiCD"),
                                                        vehicle->GetValue(u"TVehi-JibaiBCD"),
                                                        period.ItemData(period.ListIndex())));
}

void FQV2XD681001::xComb_LostFocus(int index) {
    gv::ui::Combo& period = *xComb(index);
    if (gv::vb::isNumeric(period.Text())) {
        period.setListIndex(FindItemDataIndex(period.Text(), period));
    }
    // Typing takes the selection away without a click: the premium follows all the same.
    if (period.ListIndex() != mPremiumPeriod) {
        xComb_InsurancePeriod(index);
    }
    if (period.ListIndex() < 0) {
        period.setText(QString());
    }
}

}  // namespace garavio::prints
