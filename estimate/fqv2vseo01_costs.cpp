// The estimate's money from the branch's cost items and the vehicle: the item amounts and fees of
// one cost item, the statutory costs (automobile tax by months, weight tax, compulsory insurance,
// acquisition tax), an amount under the estimate's tax setting, and the layout of the total and
// tax lines.
#include <QDate>

#include <cmath>
#include <vector>

#include "estimate/estimate_dates.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"

namespace garavio::estimate {

// Mode 0 adds the tax at the estimate's own rate, mode 1 passes the amount through, and another
// mode gives zero. A TVSE-TaxFlg of 1 overrides the mode asked for, and the change goes back to
// the caller through the reference. With a TVSE-ZeiPer of 10, an amount of 10,000 in mode 0
// becomes 11,000.
void FQV2VSEO01::CalcItemTax(gv::Currency& amount, std::int16_t& taxMode, gv::Currency& result) {
    if (numberIn(gclsCCOLEO, u"TVSE-TaxFlg") == 1) {
        taxMode = 1;
    }
    if (taxMode == 0) {
        const gv::Currency tax = amount * currencyIn(gclsCCOLEO, u"TVSE-ZeiPer") / 100;
        std::int16_t rounding = taxRoundingIn(gclsCCOLEO);
        result = amount + SysRoundAmount(tax, rounding, 0, 0);
    } else if (taxMode == 1) {
        result = amount;
    } else {
        result = gv::Currency();
    }
}

// Works in three stages whose order matters: the item amounts are copied from the grid, the
// statutory costs are worked out, and the two totals are then summed from what the earlier stages
// stored in the records.
void FQV2VSEO01::SetCostItems(std::int32_t costItem, std::int16_t& refresh) {
    gv::ui::Grid& items = *vsTVSEstOrderItem();
    const int keyColumn = items.ColIndex(QStringLiteral("TVS-SKNo"));
    int row = keyColumn < 0 ? -1 : items.FindRow(QString::number(costItem), items.FixedRows(), keyColumn);
    // An item that is not found, or a grid without the key column, falls back to row 1.
    if (row < 1) {
        row = 1;
    }
    const auto cell = [&](const QString& key) {
        // A missing column or row raises an error instead of counting as zero; amounts copied
        // before it stay in the records.
        const int col = items.ColIndex(key);
        if (col < 0 || row >= items.Rows()) {
            throw gv::VbError::invalidCall();
        }
        return gv::vb::ccur(gv::vb::textToValue(items.text(row, col)));
    };
    // The mode is taken by value, so a switch to 1 inside CalcItemTax ends with this one amount.
    const auto copy = [&](const Record& holder, const QString& from, const QString& to, std::int16_t mode) {
        gv::Currency amount = cell(from);
        gv::Currency result;
        CalcItemTax(amount, mode, result);
        holder->SetValue(to, gv::value(result));
    };
    copy(gclsCCOLEO, QStringLiteral("TVS-FreeVL3"), QStringLiteral("TVSE-FreeVL3"), 0);
    copy(gclsCCOLEO, QStringLiteral("TVS-FreeVL4"), QStringLiteral("TVSE-FreeVL4"), 0);
    for (int i = 1; i <= 15; ++i) {
        copy(gclsCCOLEOA, QStringLiteral("TVS-AgencyVL%1").arg(i), QStringLiteral("TVSE-AgencyVL%1").arg(i),
             0);
    }
    // Mode 1 keeps tax off these six whatever the estimate's tax setting.
    for (int i = 1; i <= 6; ++i) {
        copy(gclsCCOLEOL, QStringLiteral("TVS-HikaVL%1").arg(i), QStringLiteral("TVSE-HikaVL%1").arg(i), 1);
    }

    const std::int32_t months = taxMonthsFrom(gv::Clock::now().date());
    // Stored even without a tax class, because leaving the first registration later reads the
    // months back from here.
    gclsCCOLEOL->SetValue(u"TVSE-JidoTaxTuki", months);
    // The same column name means two things: in gclsCCOLEO it holds the tax class, in gclsCCOLEOL
    // the resulting amount.
    if (const double taxClass = numberIn(gclsCCOLEO, u"TVSE-JidoushaZei"); taxClass > 0) {
        gclsCCOLEOL->SetValue(u"TVSE-JidoushaZei", gv::value(gclsCJTax->GetJidoushaZei(
                                                       std::int32_t(taxClass), months, 0, 0, 0, QString())));
    }
    // The weight tax is due only when the inspection has run out by the estimate's date.
    const double expiry = numberIn(gclsCCOLEO, u"TVSE-ShakenDT");
    // An expiry on the estimate's own date counts as run out, and so does an expiry of 0.
    if (expiry <= numberIn(gclsCCOLEO, u"TVSE-SakuDT")) {
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", valueIn(gclsCCOLSVH, u"TVehi-YukoNen"));
        if (numberIn(gclsCCOLSVH, u"TVehi-JuryoZeiCD") > 0) {
            gclsCCOLEOL->SetValue(
                u"TVSE-JyuryouZei",
                gv::value(gv::Currency::fromLong(vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVH)
                                                     .GetJyuryoZeiValueH22(gv::OaDate(std::floor(expiry))))));
        }
    }
    // Two years give 24 months, or 25 when TSelfInfo-Env1057 is not 0. This has to come before the
    // insurance amount, which is looked up by these months.
    if (const double years = numberIn(gclsCCOLSVH, u"TVehi-YukoNen"); years > 0) {
        gclsCCOLEOL->SetValue(
            u"TVSE-JibaiTuki",
            std::int32_t(12 * years) + (numberIn(gclsCCOLSL, u"TSelfInfo-Env1057") == 0 ? 0 : 1));
    }
    if (numberIn(gclsCCOLSVH, u"TVehi-JibaisekiCD") > 0) {
        gclsCCOLEOL->SetValue(
            u"TVSE-Jibaiseki",
            gv::value(gv::Currency::fromLong(gclsQV2XCCVEHI->GetJibaiValue(
                valueIn(gclsCCOLSVH, u"TVehi-JibaisekiCD"), valueIn(gclsCCOLSL, u"TSelfInfo-Env1010"),
                valueIn(gclsCCOLEOL, u"TVSE-JibaiTuki")))));
    }

    const gv::Currency assessed = currencyIn(gclsCCOLEO, u"TVSE-SHyoukaKin");
    const double residual = numberIn(gclsCCOLEO, u"TVSE-SZeiZanPer");
    // The residual is a fraction, 1 for a new vehicle. An assessed 1,000,000 with a residual of
    // 0.5 and a rate of 3 gives 1,000,000 * 0.9 * 0.5 * 0.03 = 13,500, stored below as 13,000.
    if (assessed > gv::Currency() && residual > 0) {
        const double kind = numberIn(gclsCCOLSVH, u"TVehi-Shubetu");
        double tax = 0;
        if (kind != 0) {
            const bool light = kind == 1;
            const gv::Currency lowest =
                currencyIn(gclsCCOLSL, light ? u"TSelfInfo-KSLowKin" : u"TSelfInfo-JSLowKin");
            const double rate = numberIn(gclsCCOLEO, light ? u"TVSE-KSZeiPer" : u"TVSE-JSZeiPer");
            // An assessed price equal to the limit is still untaxed; it has to exceed it.
            if (lowest > gv::Currency() && rate > 0 && lowest < assessed) {
                tax =
                    gv::Currency::fromDouble(assessed.toDouble() * 0.9 * residual * (rate / 100)).toDouble();
            }
        }
        if (tax > 0) {
            gclsCCOLEO->SetValue(u"TVSE-BodyPrice", gv::value(assessed));
            // Whole thousands of yen, as the tax office levies it.
            gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", std::trunc(tax / 1000) * 1000);
        }
    }

    gv::Currency agency;
    // The amounts summed here already carry their tax, rounded item by item, so no tax is added to
    // the sum.
    for (int i = 1; i <= 15; ++i) {
        agency += currencyIn(gclsCCOLEOA, QStringLiteral("TVSE-AgencyVL%1").arg(i));
    }
    gclsCCOLEO->SetValue(u"TVSE-Agency", gv::value(agency));
    gv::Currency statutory;
    for (int i = 1; i <= 6; ++i) {
        statutory += currencyIn(gclsCCOLEOL, QStringLiteral("TVSE-HikaVL%1").arg(i));
    }
    // With the six above, these are the same columns that setStatutoryTotal adds up; a column
    // added to one sum has to be added to the other, or the total changes when a date is left.
    for (const QStringView column :
         {u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki", u"TVSE-ShutokuZei", u"TVSE-RecyclVL"}) {
        statutory += currencyIn(gclsCCOLEOL, column);
    }
    gclsCCOLEO->SetValue(u"TVSE-Litigation", gv::value(statutory));

    // Without a refresh of 1 only the records change and the form keeps its old figures. Field 0
    // is shown again only when the selected state's item data is 1.
    if (refresh == 1) {
        const gv::ui::Combo& state = *xCVS(0);
        std::vector<int> shown{7, 8};
        if (state.ListIndex() >= 0 && state.ItemData(state.ListIndex()) == 1) {
            shown.insert(shown.begin(), 0);
        }
        for (const int i : shown) {
            xNVS(i)->setValue(gv::vb::nz(gclsCCOLEO->GetValue(xNVS(i)->DataField()), 0));
        }
    }
}

// The two lines swap places: with flag 0 the tax stands below the total as a part of it, with flag
// 1 above it as an amount of its own. Another flag leaves the layout alone, but the recalculation
// can still run.
void FQV2VSEO01::SetTaxTotalCaption(std::int32_t taxFlag, std::int32_t recalculate) {
    if (taxFlag == 0) {
        xNVS(9)->setTop(2865);
        xNVS(10)->setTop(3285);
        xNVS(10)->setCaption(QStringLiteral("内消費税額"));
        xVSCmd(13)->setVisible(false);
        xVSCmd(16)->setVisible(true);
        xNVS(65)->setVisible(false);
        for (const QStringView column : {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK",
                                         u"TVSE-Free3GK", u"TVSE-Free4GK", u"TVSE-AgencyGK"}) {
            gclsCCOLEO->SetValue(column, 0);
        }
    } else if (taxFlag == 1) {
        xNVS(9)->setTop(3195);
        xNVS(10)->setTop(2865);
        xNVS(10)->setCaption(QStringLiteral("消費税額合計"));
        xVSCmd(13)->setVisible(true);
        xVSCmd(16)->setVisible(false);
        xNVS(65)->setVisible(false);
    }
    if (recalculate == 1) {
        // The item taxes and totals follow the new setting.
        for (const int field : {2, 3, 4, 5, 6, 7}) {
            // Runs the field's change handler as if the amount had just been entered; empty and
            // zero fields are passed over.
            if (gv::vb::cdbl(gv::vb::nz(xNVS(field)->Value(), 0)) != 0) {
                xNVS_Change(field);
            }
        }
    }
}

}  // namespace garavio::estimate
