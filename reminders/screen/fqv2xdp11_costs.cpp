/*
 * Prices one row of the reminder list: it fills the cost slots, works out tax and totals, and
 * writes the results back into the row's cells. SetHiyoCodes must come first, as the calculations
 * depend on its codes and taxable flags. CalcStatutoryCosts then starts the member taxable_, and
 * CalcOtherCosts adds to it and derives the tax. ApplyWeightTaxSpecialMeasure replaces the weight
 * tax already in the row, so it belongs after the statutory step and before SumRowCosts, which
 * adds up what the cells show.
 */
#include "foundation/cmankicalc.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_rows.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::reminders {

namespace {

// Slots below this index each have a pricing rule of their own; those from it onwards are priced
// alike, by fee class.
constexpr std::size_t kStatutorySlots = 4;
const QString kTaxable = QStringLiteral("課税");

gv::Currency amountOf(const QString& text) {
    return gv::vb::ccur(TextToValue(text));
}

// Null is tested first, and text that is no number counts as zero, so a missing flag means not
// taxable. A flag of -1 counts as set, just like 1.
bool isNonZero(const gv::Value& value) {
    return !gv::vb::isNull(value) && gv::vb::isNumeric(value) && gv::vb::cdbl(value) != 0;
}

bool readsAsOne(const QString& text) {
    const gv::Value value = TextToValue(text);
    return gv::vb::isNumeric(value) && gv::vb::cdbl(value) == 1;
}

QString currencyText(gv::Currency amount) {
    return gv::vb::cstr(QVariant::fromValue(amount));
}

}  // namespace

// The rate is a percentage: 10 on 12345 gives 10 / 100 * 12345 = 1234.5, and the rounding code
// decides what becomes of the half. The product is computed in double and turned back into
// Currency before it is rounded.
gv::Currency reminderTax(gv::Currency rate, gv::Currency taxable, std::int16_t roundingCode) {
    const gv::Currency unrounded = gv::vb::ccur(gv::vb::cdbl(QVariant::fromValue(rate)) / 100 *
                                                gv::vb::cdbl(QVariant::fromValue(taxable)));
    return SysRoundAmount(unrounded, roundingCode, 0, 0);
}

// Code, name and taxable flag of the eight slots from the cost set and the cost master (soft-
// deleted costs included; the upper of two rows of one code answers).
void ReminderListBuild::SetHiyoCodes(int row) {
    const gv::RowTable& master = *services_.costMaster;
    const int masterCode = master.ColIndex(QStringLiteral("THiyo-Code"));
    const int masterName = master.ColIndex(QStringLiteral("THiyo-Name"));
    const int masterTax = master.ColIndex(QStringLiteral("THiyo-Zei"));
    for (const CostSlotColumns& slot : cols_.costs) {
        const gv::Value code = services_.costSet->GetValue(slot.field);
        // The cell keeps the code twice, as a number in its data and as text; the lookup below and
        // the later calculations use the text.
        list_.setData(row, slot.code, gv::vb::clng(code));
        list_.setText(row, slot.code, gv::vb::cstr(code));
        const int found = master.FindRow(list_.text(row, slot.code), 0, masterCode);
        // Without a match from row 1 on, the slot keeps the name and tax flag it already had.
        if (found >= 1) {
            // A cost without a name names its slot "".
            list_.setData(row, slot.name, gv::vb::cstr(master.data(found, masterName)));
            list_.setText(row, slot.name, master.text(found, masterName));
            // The flag is needed in both forms: CalcStatutoryCosts tests the data and
            // CalcOtherCosts the text.
            list_.setData(row, slot.tax, QVariant::fromValue(gv::vb::cint(master.data(found, masterTax))));
            list_.setText(row, slot.tax, master.text(found, masterTax));
        }
    }
}

// Asks the vehicle library once for each pair of code and fee class and remembers the answer, a
// fee of 0 included. Many rows share the same pair, and a price changed meanwhile is not seen by
// this build.
std::int32_t ReminderListBuild::feeOf(const QString& code, const QString& priceClass) {
    const auto [at, added] = fees_.try_emplace({code, priceClass}, 0);
    if (added) {
        at->second = services_.vehicleLibrary->GetHiyoValue(code, priceClass);
    }
    return at->second;
}

// Remembers premiums as feeOf does fees, with the months as a third part of the key, held as the
// amount's raw value.
std::int32_t ReminderListBuild::premiumOf(const QString& code, const QString& category,
                                          const gv::Currency& months) {
    const auto [at, added] = premiums_.try_emplace({code, category, months.raw()}, 0);
    if (added) {
        at->second = services_.vehicleLibrary->GetJibaiValue(code, category, QVariant::fromValue(months));
    }
    return at->second;
}

// The four statutory amounts, looked up where the vehicle asks for a computed one, with their
// taxable marks; the taxable ones start the row's taxable amount.
void ReminderListBuild::CalcStatutoryCosts(int row, gv::OaDate due) {
    // Starts afresh for each row; otherwise the taxable costs of the row before would be taxed
    // again here.
    taxable_ = gv::Currency();
    CQV2CCMNVEHI& library = *services_.vehicleLibrary;
    auto text = [&](int col) { return list_.text(row, col); };
    auto data = [&](int col) { return list_.data(row, col); };
    for (std::size_t i = 0; i < kStatutorySlots; ++i) {
        const CostSlotColumns& slot = cols_.costs[i];
        // A slot without a code gets no mark and adds nothing to the taxable amount. Its amount
        // cell is left alone, and SumRowCosts still counts it.
        if (readsAsZero(text(slot.code))) {
            list_.setText(row, slot.tax, QString());
            continue;
        }
        // Empty means that the amount already in the row stands; a computed 0 is a result and
        // overwrites it.
        std::optional<std::int32_t> computed;
        // The first two slots are computed when their own tax or insurance code is not zero, the
        // last two when their mode reads as 1.
        switch (i) {
            case 0:
                if (!readsAsZero(text(cols_.juryoZeiCD))) {
                    // A registration never entered reads as 0: year and month 0.
                    const QString shodo = gv::vb::format(gv::vb::nz(data(cols_.shodo), 0), u"000000");
                    vehicle::WeightTaxAttributes a;
                    a.TVehi_JuryoZeiCD = text(cols_.juryoZeiCD);
                    // The six digits split into year and month: 201504 gives 2015 and 4.
                    a.TVehi_ShodoNen = gv::vb::clng(shodo.left(4));
                    a.TVehi_ShodoTuki = gv::vb::clng(shodo.right(2));
                    a.TVehi_Shubetu = data(cols_.shubetu);
                    a.TVehi_Youto = data(cols_.youto);
                    a.TVehi_JikaKubun = data(cols_.jikaKubun);
                    a.TVehi_SouJuryo1 = data(cols_.souJuryo1);
                    a.TVehi_SouJuryo2 = data(cols_.souJuryo2);
                    a.TVehi_SouJuryo3 = data(cols_.souJuryo3);
                    a.TVehi_Nenryo = data(cols_.nenryo);
                    a.TVehi_YukoNen = data(cols_.yukoNen);
                    a.TVehi_ExGas = data(cols_.exGas);
                    a.TVehi_FuelCost = data(cols_.fuelCost);
                    a.TVehi_Hybrid = data(cols_.hybrid);
                    computed = library.GetJyuryoZeiValueH22(due, a);
                }
                break;
            case 1:
                if (!readsAsZero(text(cols_.jibaisekiCD))) {
                    // The validity period is in years and the premium is looked up by months: 2
                    // years give 24.
                    const gv::Currency months = amountOf(text(cols_.yukoNen)) * std::int64_t(12);
                    computed = premiumOf(text(cols_.jibaisekiCD), text(cols_.jibaiBCD), months);
                }
                break;
            case 2:
                if (readsAsOne(text(cols_.insiDaiMode))) {
                    computed = feeOf(text(slot.code), text(cols_.ryokinCL));
                }
                break;
            default:
                if (readsAsOne(text(cols_.daikoRyoMode))) {
                    computed = feeOf(text(slot.code), text(cols_.ryokinCL));
                }
                break;
        }
        if (computed) {
            list_.setText(row, slot.amount, QString::number(*computed));
        }
        // The flag is read from the data because the text is about to be replaced by the mark.
        if (isNonZero(data(slot.tax))) {
            list_.setText(row, slot.tax, kTaxable);
            // Reads the cell after the write above, so the sum takes the computed amount or, if
            // there was none, the one the row came with.
            taxable_ += amountOf(text(slot.amount));
        } else {
            list_.setText(row, slot.tax, QString());
        }
    }
}

// The four other costs priced by the vehicle's fee class, the tax on the taxable costs and the
// sum of the other costs.
void ReminderListBuild::CalcOtherCosts(int row) {
    for (std::size_t i = kStatutorySlots; i < cols_.costs.size(); ++i) {
        const CostSlotColumns& slot = cols_.costs[i];
        const QString code = list_.text(row, slot.code);
        if (readsAsZero(code)) {
            list_.setText(row, slot.tax, QString());
            continue;
        }
        // Unlike the statutory slots, these have no mode to ask: a slot with a code always takes
        // the library's fee.
        const std::int32_t fee = feeOf(code, list_.text(row, cols_.ryokinCL));
        list_.setText(row, slot.amount, QString::number(fee));
        // The text must still hold the numeric flag from SetHiyoCodes, since the mark written
        // below no longer reads as a number.
        if (isNonZero(TextToValue(list_.text(row, slot.tax)))) {
            list_.setText(row, slot.tax, kTaxable);
            taxable_ += amountOf(list_.text(row, slot.amount));
        } else {
            list_.setText(row, slot.tax, QString());
        }
    }
    // By now taxable_ holds both groups of costs. If it is zero, the tax cell keeps what it had.
    if (taxable_ != gv::Currency()) {
        const std::int16_t mode = CustomerTaxRounding(TextToValue(list_.text(row, cols_.syoHasu)));
        list_.setText(row, cols_.hiyoTax, currencyText(reminderTax(services_.taxRate, taxable_, mode)));
    }
    // Sums the fees before tax; the tax has its own cell, which SumRowCosts adds separately.
    gv::Currency others;
    for (std::size_t i = kStatutorySlots; i < cols_.costs.size(); ++i) {
        others += amountOf(list_.text(row, cols_.costs[i].amount));
    }
    list_.setText(row, cols_.etcHiyoZeiSum, currencyText(others));
}

// The weight tax's eco-car reduction or exemption at the due date.
void ReminderListBuild::ApplyWeightTaxSpecialMeasure(int row, gv::OaDate due) {
    const QString shodo = gv::vb::cstr(list_.data(row, cols_.shodo));
    // Only a full year and month will do. An entry such as 0 ends here, whereas CalcStatutoryCosts
    // pads it to six zeros and goes on.
    if (shodo.size() != 6) {
        return;
    }
    auto whole = [&](int col) { return gv::vb::clng(list_.data(row, col)); };
    JyuryozeiTokureiInput vehicle;
    vehicle.shodoNen = shodo.left(4).toInt();
    vehicle.shodoTuki = shodo.right(2).toInt();
    vehicle.mankibi = due;
    vehicle.nenryo = whole(cols_.nenryo);
    vehicle.shubetu = whole(cols_.shubetu);
    vehicle.youto = whole(cols_.youto);
    vehicle.souJuryo1 = whole(cols_.souJuryo1);
    vehicle.souJuryo2 = whole(cols_.souJuryo2);
    vehicle.souJuryo3 = whole(cols_.souJuryo3);
    vehicle.firstYukoNen = whole(cols_.firstYukoNen);
    vehicle.yukoNen = list_.data(row, cols_.yukoNen);
    vehicle.haiGas = whole(cols_.exGas);
    vehicle.nenpi = whole(cols_.fuelCost);
    vehicle.hybrid = whole(cols_.hybrid);
    vehicle.jyuryozeiCD = gv::vb::clng(TextToValue(list_.text(row, cols_.juryoZeiCD)));
    // Taken from the text, since CalcStatutoryCosts writes its amount there.
    vehicle.jyuryozei = gv::vb::clng(TextToValue(list_.text(row, cols_.costs[0].amount)));
    vehicle.ruibetu1 = gv::vb::clng(TextToValue(gv::vb::cstr(list_.data(row, cols_.ruibetu1))));
    vehicle.ruibetu2 = gv::vb::clng(TextToValue(gv::vb::cstr(list_.data(row, cols_.ruibetu2))));
    // A specialMeasure function, when set, answers in place of the manki object. Either way the
    // first number is the rate and the second the amount to show.
    const std::array<std::int32_t, 2> answer =
        services_.specialMeasure ? services_.specialMeasure(vehicle, services_.connection)
                                 : services_.manki->SetJyuryozeiTokurei(vehicle, services_.connection);
    const std::int32_t rate = answer[0];
    // A rate of 50 shows "50%軽減" in the name cell and "50%" as the tax mark; 100 shows the
    // exemption in both. For any other rate, 0 included, the row stays as it was.
    if (rate >= 1 && rate <= 99) {
        list_.setText(row, cols_.jryouKGNM, QString::number(rate) + QStringLiteral("%軽減"));
        list_.setText(row, cols_.costs[0].tax, QString::number(rate) + u'%');
    } else if (rate == 100) {
        list_.setText(row, cols_.jryouKGNM, QStringLiteral("免税"));
        list_.setText(row, cols_.costs[0].tax, QStringLiteral("免税"));
    } else {
        return;
    }
    // The answer is the tax still due and not the saving, so it replaces the amount.
    list_.setText(row, cols_.costs[0].amount, QString::number(answer[1]));
}

void ReminderListBuild::SumRowCosts(int row) {
    gv::Currency total;
    // The other costs enter through their sum alone; adding their slots too would count them
    // twice. Others 3000, tax 300 and statutory amounts 500, 1100, 17650 and 24600 make 47150.
    for (int col : {cols_.etcHiyoZeiSum, cols_.hiyoTax, cols_.costs[3].amount, cols_.costs[2].amount,
                    cols_.costs[1].amount, cols_.costs[0].amount}) {
        total += amountOf(list_.text(row, col));
    }
    list_.setText(row, cols_.hiyoSum, currencyText(total));
}

}  // namespace garavio::reminders
