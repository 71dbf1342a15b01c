// The deposited statutory costs of the working copy: automobile tax, weight tax, compulsory
// insurance and the used vehicle's acquisition tax after the vehicle or its cost class changed,
// the consumption tax a price-list amount carries, the three period fields of the list and the
// acquisition-tax detail panel's reset.
#include <QDate>

#include <cmath>

#include "estimate/estimate_dates.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "platform/values/width.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"

namespace garavio::estimate {

namespace {

// Anything that is not a number becomes 0 before the conversion, so an empty date field does not
// make it fail.
std::int32_t whole(const gv::Value& v) {
    return gv::vb::clng(gv::Value(gv::vb::numberOrZero(v)));
}

// Wraps the amount as a Currency value, so that the cost columns written through it hold that type
// and not a plain double.
gv::Value money(double amount) {
    return gv::value(gv::Currency::fromDouble(amount));
}

}  // namespace

// The conversion status is dropped here; xNZSpan_LostFocus recognises a missing date by the empty
// text instead.
QString FQV2VSEO11::estimateDate() const {
    std::int32_t status = 0;
    return EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
}

// Works on the records, not on the amount fields, so the screen has to be filled afterwards, as
// the stock vehicle load does with ShowEstimateData. The steps depend on their order: the tax
// class and the months are stored before the look-ups that use them, and the cost class is applied
// last.
void FQV2VSEO11::RecalcStatutoryCosts(std::int32_t mode) {
    const Record& header = gclsQCCOLEO;
    const Record& costs = gclsQCCOLEOL;
    const Record& vehicle = gclsQCCOLSVH;
    const QDate today = gv::Clock::now().date();

    // Only mode 0 looks the tax class up from the vehicle. A stock vehicle load passes 1 because
    // it may just have stored the class of the stock record, which a look-up would replace.
    if (mode == 0) {
        header->SetValue(u"TVSE-JidoushaZei", gclsCJTax->GetJidousyaCD(*vehicle));
    }

    const gv::Value displacement =
        TextToValue(gv::vb::cstr(gv::vb::nz(header->GetValue(u"TVSE-KHaikiryou"), QString())));
    // Only a displacement of zero is filled in, and empty text reads as zero too. A figure already
    // there, or text that is no number, is kept.
    if (gv::vb::isNumeric(displacement) && gv::vb::cdbl(displacement) == 0) {
        const double litres = numberIn(vehicle, u"TVehi-Haikiryo");
        if (numberIn(vehicle, u"TVehi-Haikiryo2") == 1) {
            // Here the litres are doubled and not rounded: 0.654 becomes 1308.
            header->SetValue(u"TVSE-KHaikiryou", gv::vb::cstr(gv::Value(litres * 2 * 1000)));
        } else if (const double cc = litres * 1000; cc != 0) {
            double shown = 0;
            // The vehicle's litres are turned into the rounded figure: 658 cc falls in the second
            // band and becomes 660, while 1.498 litres takes the last branch, where 14.98 plus 0.5
            // is floored to 15 and gives 1500.
            if (cc >= 1 && cc <= 599) {
                shown = 550;
            } else if (cc >= 600 && cc <= 699) {
                shown = 660;
            } else {
                shown = std::floor(litres * 10 + 0.5) * 100;
            }
            header->SetValue(u"TVSE-KHaikiryou", gv::vb::cstr(gv::Value(shown)));
        }
    }

    const std::int32_t taxMonths = taxMonthsFrom(today);
    costs->SetValue(u"TVSE-JidoTaxTuki", taxMonths);

    // Each amount is set to zero ahead of its condition, so that a vehicle without the code does
    // not keep the amount of the one before it.
    costs->SetValue(u"TVSE-JidoushaZei", money(0));
    if (const std::int32_t code = longIn(header, u"TVSE-JidoushaZei"); code > 0) {
        // Year and month in one number: year 2015 and month 4 give 201504.
        const std::int32_t firstRegistration =
            longIn(vehicle, u"TVehi-ShodoNen") * 100 + longIn(vehicle, u"TVehi-ShodoTuki");
        costs->SetValue(u"TVSE-JidoushaZei",
                        gv::value(gclsCJTax->GetJidoushaZei(
                            code, taxMonths, firstRegistration, longIn(vehicle, u"TVehi-Shubetu"),
                            longIn(vehicle, u"TVehi-Nenryo"), estimateDate())));
    }

    const gv::OaDate expiry = gv::OaDate(numberIn(header, u"TVSE-ShakenDT"));
    // An inspection that ends today still counts as running; a date of zero counts as expired.
    const bool expired = expiry.date() < today || expiry.isZero();
    costs->SetValue(u"TVSE-JyuryouZei", money(0));
    costs->SetValue(u"TVSE-JyuryouKikan", vehicle->GetValue(u"TVehi-YukoNen"));
    if (longIn(vehicle, u"TVehi-JuryoZeiCD") > 0 && xCVS(1)->ListIndex() >= 0) {
        std::int32_t amount = 0;
        // A vehicle whose inspection still runs owes no weight tax now and keeps the amount 0,
        // unless it is sold as new.
        if (xCVS(1)->ItemData(xCVS(1)->ListIndex()) == kNewVehicle || expired) {
            amount = soldVehicleLookUps().GetJyuryoZeiValueH22(expiry);
        }
        costs->SetValue(u"TVSE-JyuryouZei", money(amount));
    }

    costs->SetValue(u"TVSE-Jibaiseki", money(0));
    if (const std::int32_t years = longIn(vehicle, u"TVehi-YukoNen"); years > 0) {
        std::int32_t months = 0;
        if (expired) {
            // A new term is counted in full years, with one month more when the setting is not 0:
            // two years give 24 or 25 months. A running inspection is insured for the months left
            // until it ends.
            months = 12 * years + (longIn(gclsCCOLSL, u"TSelfInfo-Env1057") == 0 ? 0 : 1);
        } else {
            months = monthsBetween(today, expiry.date());
        }
        costs->SetValue(u"TVSE-JibaiTuki", months);
    }
    // The months are read back from the cost record, so this look-up has to come after the block
    // that stores them.
    if (const std::int32_t insurance = longIn(vehicle, u"TVehi-JibaisekiCD"); insurance > 0) {
        costs->SetValue(u"TVSE-Jibaiseki", money(soldVehicleLookUps().GetJibaiValue(
                                               insurance, valueIn(gclsCCOLSL, u"TSelfInfo-Env1010"),
                                               valueIn(costs, u"TVSE-JibaiTuki"))));
    }

    const double value = numberIn(header, u"TVSE-SHyoukaKin");
    const double residual = numberIn(header, u"TVSE-SZeiZanPer");
    if (value > 0 && residual > 0) {
        gv::Currency tax;
        if (const std::int32_t kind = longIn(vehicle, u"TVehi-Shubetu"); kind != 0) {
            const double limit = numberIn(gclsCCOLSL, kind == 1 ? QStringView(u"TSelfInfo-KSLowKin")
                                                                : QStringView(u"TSelfInfo-JSLowKin"));
            const double rate =
                numberIn(header, kind == 1 ? QStringView(u"TVSE-KSZeiPer") : QStringView(u"TVSE-JSZeiPer"));
            if (limit > 0 && rate > 0 && value > limit) {
                // The residual rate is a fraction and the tax rate a percentage: 1,000,000 at 0.5
                // and 3 percent gives 13,500. A value at or below the limit, or a vehicle kind of
                // 0, leaves the tax at zero.
                tax = gv::Currency::fromDouble(value * 0.9 * residual * rate / 100);
            }
        }
        // Without a tax both columns keep what they held, for example the acquisition tax taken
        // over from a stock record.
        if (tax > gv::Currency()) {
            header->SetValue(u"TVSE-BodyPrice", header->GetValue(u"TVSE-SHyoukaKin"));
            // Whole-number division cuts the tax to thousands: 13,500 becomes 13 and then 13,000.
            costs->SetValue(u"TVSE-ShutokuZei", double(tax.truncated() / 1000 * 1000));
        }
    }

    // The cost class "AA" carries no statutory costs.
    // The list pads its names to one width: the blanks are not part of the class.
    if (gv::width::wide(xCVS(7)->Text().trimmed()) == u"ＡＡ") {
        // This must stay behind the calculations above, which would otherwise fill the columns
        // again.
        for (QStringView column : {u"TVSE-JyuryouZei", u"TVSE-Jibaiseki"}) {
            costs->SetValue(column, money(0));
        }
        costs->SetValue(u"TVSE-ShutokuZei", 0.0);
        for (int i = 1; i <= 6; ++i) {
            costs->SetValue(QStringLiteral("TVSE-HikaVL%1").arg(i), money(0));
        }
        // For this class only vehicle kind 1 loses its automobile tax; the other kinds keep the
        // amount worked out above.
        if (longIn(vehicle, u"TVehi-Shubetu") == 1) {
            costs->SetValue(u"TVSE-JidoushaZei", money(0));
        }
    }
}

// The mode is passed by reference: while the tax frame is visible it is set to 1 and the caller
// sees that. Mode 0 returns the amount with tax added, mode 1 returns it unchanged, and any other
// mode returns zero.
gv::Currency FQV2VSEO11::AddConsumptionTax(gv::Currency amount, std::int16_t& mode) {
    if (FrameTax()->Visible()) {
        mode = 1;
    }
    if (mode == 0) {
        const double rate = numberIn(gclsQCCOLEO, u"TVSE-ZeiPer");
        const gv::Currency product = amount * gv::Currency::fromDouble(rate);
        // An amount of 12,345 at 10 percent makes a product of 123,450 and a tax of 1,234.5, which
        // is then rounded in the way the estimate record prescribes.
        const gv::Currency tax = gv::Currency::fromDouble(product.toDouble() / 100);
        std::int16_t rounding = taxRoundingIn(gclsQCCOLEO);
        return amount + SysRoundAmount(tax, rounding, 0, 0);
    }
    if (mode == 1) {
        return amount;
    }
    return {};
}

void FQV2VSEO11::xNZSpan_GotFocus(int index) {
    // Keeps the value found on entry, so that leaving the field can tell whether it was changed.
    xNZSpan(index)->setTag(gv::vb::cstr(gv::vb::nz(gv::Value(xNZSpan(index)->Value()), QString())));
}

// Works the matching amount out again only when the period differs as a number, so passing through
// a field does not overwrite an amount typed by hand. The result goes into the amount field, not
// into the cost record.
void FQV2VSEO11::xNZSpan_LostFocus(int index) {
    gv::ui::Num& period = *xNZSpan(index);
    const gv::Value before = TextToValue(period.Tag());
    const double now = gv::vb::numberOrZero(period.Value());
    if (gv::vb::isNumeric(before) && gv::vb::cdbl(before) == now) {
        return;
    }
    const Record& vehicle = gclsQCCOLSVH;
    switch (index) {
        case 0: {
            const std::int32_t era =
                xCDgg(2)->ListIndex() >= 0 ? xCDgg(2)->ItemData(xCDgg(2)->ListIndex()) : 0;
            // With no era chosen the code handed over is 0.
            const std::int32_t year = gobjSysHelper->EraToDate(era, whole(xNDate(6)->Value()));
            const std::int32_t firstRegistration = year * 100 + whole(xNDate(7)->Value());
            xNVSwA3(0)->setValue(gv::value(gclsCJTax->GetJidoushaZei(
                longIn(gclsQCCOLEO, u"TVSE-JidoushaZei"), std::int32_t(now), firstRegistration,
                longIn(vehicle, u"TVehi-Shubetu"), longIn(vehicle, u"TVehi-Nenryo"), estimateDate())));
            break;
        }
        case 1: {
            const QString estimate = estimateDate();
            std::int32_t status = 0;
            const QString inspection =
                EraFieldsToDate(*gobjSysHelper, *xCDgg(3), *xNDate(9), *xNDate(10), *xNDate(11), status);
            if (estimate.isEmpty()) {
                return;
            }
            // The new period is stored before the sale state is looked at, so it is kept even when
            // no state is chosen. Without an estimate date it is not stored.
            vehicle->SetValue(u"TVehi-YukoNen", period.Value());
            if (xCVS(1)->ListIndex() < 0) {
                return;
            }
            const gv::OaDate expiry = gv::OaDate(numberIn(gclsQCCOLEO, u"TVSE-ShakenDT"));
            const auto weightTax = [&] { return soldVehicleLookUps().GetJyuryoZeiValueH22(expiry); };
            // Here the inspection date from the fields is compared with the estimate date, not
            // with today as in RecalcStatutoryCosts. An inspection ending after the estimate date
            // costs nothing; one ending on that very day is taxed.
            if (xCVS(1)->ItemData(xCVS(1)->ListIndex()) == kNewVehicle || inspection.isEmpty()) {
                xNVSwA3(1)->setValue(weightTax());
            } else if (QDate::fromString(inspection, QStringLiteral("yyyy/MM/dd")) >
                       QDate::fromString(estimate, QStringLiteral("yyyy/MM/dd"))) {
                xNVSwA3(1)->setValue(0);
            } else {
                xNVSwA3(1)->setValue(weightTax());
            }
            break;
        }
        case 2:
            xNVSwA3(2)->setValue(soldVehicleLookUps().GetJibaiValue(valueIn(vehicle, u"TVehi-JibaisekiCD"),
                                                                    valueIn(gclsCCOLSL, u"TSelfInfo-Env1010"),
                                                                    gv::Value(now)));
            break;
        default:
            break;
    }
}

void FQV2VSEO11::ResetShutokuDetail() {
    const auto clearList = [](gv::ui::Combo& list) {
        list.setText(QString());
        list.setListIndex(-1);
    };
    clearList(*xCVS(13));
    xFVSw3(0)->setText(QString());
    xFVSw3(1)->setText(QString());
    clearList(*xCVS(14));
    xFVSw3(2)->setText(QString());
    // Only the detail fields above the subtotal are cleared. Going upwards matters, because
    // xNVSwA3_Change writes its results to higher indexes, and those are cleared after it.
    for (int i = 12; i <= 19; ++i) {
        xNVSwA3(i)->setValue(0);
    }
    xOpKeigen(0)->setValue(true);
    Frame10()->setVisible(false);
    Label1(20)->setVisible(false);
}

}  // namespace garavio::estimate
