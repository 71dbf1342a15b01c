/*
 * Answers what a person does in the supplement form: turns typed codes into list selections, keeps
 * era dates within limits, counts the time left to the inspection and prices the weight tax of two
 * plans. Changes of the tax inputs meet in xCDen_Click, which leads through recomputePlan to
 * CalcPlanJyuryoZei. Results go only into controls; SetDenPlus later carries them into the
 * records. The loading flag silences xCDen_Click, so it must be set while the load makes its
 * selections.
 */
#include "voucher_supplement/fqv2xd12k.h"

#include "foundation/cmankicalc.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/weight_tax_attributes.h"
#include "voucher_supplement/supplement_values.h"

namespace garavio::voucher_supplement {

namespace {

// An empty number field counts as 0, so the comparisons below need no null case.
double numberIn(const gv::ui::Num& field) {
    return gv::vb::cdbl(gv::vb::nz(field.Value(), 0));
}

void selectCode(gv::ui::Combo& combo, std::int32_t code) {
    combo.setListIndex(FindItemDataIndex(QString::number(code), combo));
}

}  // namespace

// --- code and era combos -------------------------------------------------------------------

void FQV2XD12K::xCDen_LostFocus(int index) {
    gv::ui::Combo& combo = *xCDen(index);
    // Digits are taken as a code, not as a position: typing 3 looks for the entry whose item data
    // is 3, wherever it stands in the list.
    if (gv::vb::isNumeric(combo.Text())) {
        combo.setListIndex(FindItemDataIndex(combo.Text(), combo));
    }
    // With nothing selected the typed text goes too, since SetDenPlus writes some of these texts
    // into the record as names beside the codes.
    if (combo.ListIndex() < 0) {
        combo.setText(QString());
    }
    // The two customer-kind combos show one field from one list; an emptied one empties the
    // other, whose text would otherwise stay behind as the name written back.
    if (index == 0 || index == 6) {
        // Copying the position works only while both combos hold the same entries in the same
        // order.
        gv::ui::Combo& other = *xCDen(index == 0 ? 6 : 0);
        other.setListIndex(combo.ListIndex());
        if (other.ListIndex() < 0) {
            other.setText(QString());
        }
    }
}

void FQV2XD12K::xCGg_LostFocus(int index) {
    gv::ui::Combo& era = *xCGg(index);
    if (gv::vb::isNumeric(era.Text())) {
        era.setListIndex(FindItemDataIndex(era.Text(), era));
    }
    // A date is read together with its era, so an unknown entry falls back to the first era; an
    // empty list is left alone.
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

void FQV2XD12K::xCDen_Click(int index) {
    // The load's own selections keep the amounts stored until a person changes an input.
    if (mblnLoading) {
        return;
    }
    if (index == 12 || index == 9) {
        recomputePlan(index);
    } else if (index == 14) {
        // The use enters the tax of both plans, so both amounts drop to 0 first. A plan whose code
        // or period is missing then stays at 0 instead of showing the tax of the former use.
        xNPlus(3)->setValue(0);
        xNPlus(4)->setValue(0);
        if (numberIn(*xNPlus(2)) > 0 && xCDen(14)->ListIndex() >= 0) {
            if (xCDen(12)->ListIndex() >= 0) {
                recomputePlan(12);
            }
            if (xCDen(9)->ListIndex() >= 0) {
                recomputePlan(9);
            }
        }
    }
}

// The plan is the index of its code combo: 12 puts the tax in xNPlus(3), 9 in xNPlus(4). Without a
// period or a use it returns before touching the amount, while a missing plan code leaves 0 there.
void FQV2XD12K::recomputePlan(int plan) {
    const gv::ui::Combo& use = *xCDen(14);
    const double years = numberIn(*xNPlus(2));
    if (years <= 0 || use.ListIndex() < 0) {
        return;
    }
    gv::ui::Num& amount = *xNPlus(plan == 12 ? 3 : 4);
    amount.setValue(0);
    const gv::ui::Combo& code = *xCDen(plan);
    if (code.ListIndex() < 0) {
        return;
    }
    const gv::Currency tax = CalcPlanJyuryoZei(code.ItemData(code.ListIndex()),
                                               gv::vb::clng(gv::Value(years)), use.ItemData(use.ListIndex()));
    amount.setValue(tax.toDouble());
}

// --- dates ---------------------------------------------------------------------------------

void FQV2XD12K::xNDate_Change(int index) {
    // Three fields make one date: index 7 gives group 2 and part 1, so fields 6 to 8 are limited
    // together with era combo 2.
    const int group = index / 3;
    LimitEraDateParts(*mobjSysHelper, *xCGg(group), *xNDate(3 * group), *xNDate(3 * group + 1),
                      *xNDate(3 * group + 2), index % 3);
}

void FQV2XD12K::xNDate_LostFocus(int index) {
    xNDate_Change(index);
    // Only the estimate's reception date counts the time left to the inspection.
    if (index > 2) {
        return;
    }
    const QString reception = dateOfGroup(0);
    if (reception.isEmpty()) {
        return;
    }
    // Without an expiry date in the header nothing is counted, as at the load.
    const double expiry = gcolDenSelf == nullptr ? 0 : dateSerialOf(gcolDenSelf, u"TDenBase-ShakenDT");
    if (expiry <= 0) {
        return;
    }
    const TimeToInspection time =
        timeToInspection(QDate::fromString(reception, u"yyyy/MM/dd"), gv::OaDate(expiry).date());
    gv::ui::Num& months = *xNPlus(5);
    // The number can be absent: it and its caption then stay as they are, but the planned month
    // below is still selected. Swapping just the unit word leaves a caption already in the right
    // unit unchanged.
    if (time.months) {
        QString caption = months.Caption();
        if (time.inDays) {
            caption.replace(QStringLiteral("月数"), QStringLiteral("日数"));
        } else {
            caption.replace(QStringLiteral("日数"), QStringLiteral("月数"));
        }
        months.setCaption(caption);
        months.setValue(*time.months);
    }
    selectCode(*xCDen(3), time.plannedMonth);
}

// --- number and text fields ----------------------------------------------------------------

void FQV2XD12K::xNPlus_GotFocus(int index) {
    // Remembers the value on entry, with empty as 0, for xNPlus_LostFocus to compare.
    xNPlus(index)->setTag(gv::vb::cstr(gv::vb::nz(xNPlus(index)->Value(), 0)));
}

void FQV2XD12K::xNPlus_LostFocus(int index) {
    if (index != 2) {
        return;
    }
    const QString before = xNPlus(2)->Tag();
    const double was = gv::vb::isNumeric(before) ? gv::vb::cdbl(gv::vb::textToValue(before)) : 0;
    // Merely passing through field 2 keeps the stored amounts: 2 on entry and 2 on leaving does
    // nothing, while 2 changed to 1 prices both plans again.
    if (numberIn(*xNPlus(2)) != was) {
        xCDen_Click(12);
        xCDen_Click(9);
    }
}

void FQV2XD12K::xFText_LostFocus(int index) {
    // "備考" is the last input of page 1: "決定" comes next.
    if (index == 9 && xCmdBtn(10)->Visible() && xCmdBtn(10)->Enabled()) {
        xCmdBtn(10)->SetFocus();
    }
}

// --- the weight tax of a plan --------------------------------------------------------------

gv::Currency FQV2XD12K::CalcPlanJyuryoZei(std::int32_t lngJuryoZeiCD, std::int32_t lngYukoNen,
                                          std::int32_t lngJikaKubun) {
    const auto field = [](QStringView name) { return lngOf(gcolVehi, name); };
    const std::int32_t shodoNen = field(u"TVehi-ShodoNen");
    const std::int32_t shodoTuki = field(u"TVehi-ShodoTuki");
    const std::int32_t shubetu = field(u"TVehi-Shubetu");
    const std::int32_t youto = field(u"TVehi-Youto");
    const std::int32_t souJuryo1 = field(u"TVehi-SouJuryo1");
    const std::int32_t souJuryo2 = field(u"TVehi-SouJuryo2");
    const std::int32_t souJuryo3 = field(u"TVehi-SouJuryo3");
    const std::int32_t nenryo = field(u"TVehi-Nenryo");
    const std::int32_t exGas = field(u"TVehi-ExGas");
    const std::int32_t fuelCost = field(u"TVehi-FuelCost");
    const std::int32_t hybrid = field(u"TVehi-Hybrid");

    // An inspection that has run out (or none recorded) is taxed as of today; the special
    // measure still looks at the recorded expiry.
    const gv::OaDate expiry(dateSerialOf(gcolDenSelf, u"TDenBase-ShakenDT"));
    const gv::OaDate today = gv::Clock::today();
    const gv::OaDate reference = expiry < today ? today : expiry;

    vehicle::WeightTaxAttributes plan;
    plan.TVehi_JuryoZeiCD = gv::Value(lngJuryoZeiCD);
    plan.TVehi_ShodoNen = gv::Value(shodoNen);
    plan.TVehi_ShodoTuki = gv::Value(shodoTuki);
    plan.TVehi_Shubetu = gv::Value(shubetu);
    plan.TVehi_Youto = gv::Value(youto);
    plan.TVehi_JikaKubun = gv::Value(lngJikaKubun);
    plan.TVehi_SouJuryo1 = gv::Value(souJuryo1);
    plan.TVehi_SouJuryo2 = gv::Value(souJuryo2);
    plan.TVehi_SouJuryo3 = gv::Value(souJuryo3);
    plan.TVehi_Nenryo = gv::Value(nenryo);
    plan.TVehi_YukoNen = gv::Value(lngYukoNen);
    plan.TVehi_ExGas = gv::Value(exGas);
    plan.TVehi_FuelCost = gv::Value(fuelCost);
    plan.TVehi_Hybrid = gv::Value(hybrid);
    // The regular tax comes first because the special measure takes it as input and it is also the
    // fallback result.
    const std::int32_t tax = mclsQV2XCCMNVEHI->GetJyuryoZeiValueH22(reference, plan);

    JyuryozeiTokureiInput measure;
    measure.shodoNen = shodoNen;
    measure.shodoTuki = shodoTuki;
    measure.mankibi = expiry;
    measure.nenryo = nenryo;
    measure.shubetu = shubetu;
    measure.youto = youto;
    measure.souJuryo1 = souJuryo1;
    measure.souJuryo2 = souJuryo2;
    measure.souJuryo3 = souJuryo3;
    measure.firstYukoNen = field(u"TVehi-1stYukoNen");
    measure.yukoNen = gv::Value(lngYukoNen);
    measure.haiGas = exGas;
    measure.nenpi = fuelCost;
    measure.hybrid = hybrid;
    measure.jyuryozeiCD = field(u"TVehi-JuryoZeiCD");
    measure.jyuryozei = tax;
    measure.ruibetu1 = field(u"TVehi-Ruibetu1");
    measure.ruibetu2 = field(u"TVehi-Ruibetu2");
    const std::array<std::int32_t, 2> reduced = mclsMankiCalc->SetJyuryozeiTokurei(measure, &mcnDenPlus);
    // The first element decides: from 1 to 100 the second element is the tax, otherwise the
    // regular tax stands. With 50 the measure's amount is returned, with 0 or 101 the regular one.
    return gv::Currency::fromLong(reduced[0] >= 1 && reduced[0] <= 100 ? reduced[1] : tax);
}

}  // namespace garavio::voucher_supplement
