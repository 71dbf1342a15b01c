// The cost information dialog's records: what it shows when it opens (the estimate's sale
// amounts, the cost record, the lines of the four tabs, the stock vehicle's purchase total,
// tax and booked expenses), what confirm writes back, the consumption tax by item, and the
// statutory costs copied into their costs.
#include <cmath>

#include "estimate/dialogs/fqv2vseo12.h"
#include "estimate/dialogs/fqv2vseo12_design.h"
#include "estimate/field_values.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/sys_round_amount.h"
#include "foundation/sys_text.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// Bound fields of an array from a record, in index order.
template <class Control>
void showArray(const gv::ui::Array<Control>& fields, const Record& record) {
    for (Control* field : fields.all()) {
        if (field->DataField().isEmpty()) {
            continue;
        }
        if constexpr (std::is_same_v<Control, gv::ui::Num>) {
            field->setValue(record->GetValue(field->DataField()));
        } else {
            field->setText(textIn(record, field->DataField()));
        }
    }
}

void storeArray(const gv::ui::Array<gv::ui::Num>& fields, const Record& record) {
    for (gv::ui::Num* field : fields.all()) {
        if (!field->DataField().isEmpty()) {
            record->SetValue(field->DataField(), shownNumber(*field));
        }
    }
}

}  // namespace

// --- load ------------------------------------------------------------------------------------

void FQV2VSEO12::LoadCostData() {
    // The keys of the fields: Escape puts the entry back, a full field and the arrows at the
    // text's edges move on.
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        if (kind != u"xNum" && kind != u"xField" && kind != u"xText") {
            continue;
        }
        auto* input = static_cast<gv::ui::InputControl*>(control);
        input->setCancelKey(1);
        input->setLostFocusAtFullInput(true);
        input->setLostFocusAtHorzArrow(2);
        input->setLostFocusAtVertArrow(0);
    }
    QString memo;
    long memoSize = 0;
    QString memoType;
    if (gclsCCOLEOG->FieldInfo(xText1()->DataField(), memo, memoSize, memoType) && memoSize > 0) {
        xText1()->setMaxLengthB(int(memoSize));
    }

    // The sales side, its free items' captions from the header's names.
    for (gv::ui::Num* sale : xNVS.all()) {
        if (gclsCCOLEO->Exists(sale->Caption())) {
            sale->setCaption(textIn(gclsCCOLEO, sale->Caption()));
        }
        if (!sale->DataField().isEmpty()) {
            sale->setValue(gclsCCOLEO->GetValue(sale->DataField()));
        }
    }
    xNGS(0)->setValue(shownNumber(*xNVS(9)));
    xNVS0(16)->setValue(shownNumber(*xNVS(3)));
    xNVS1(9)->setValue(shownNumber(*xNVS(4)));
    xNVS2(14)->setValue(shownNumber(*xNVS(7)));
    xNVS3(11)->setValue(shownNumber(*xNVS(8)));

    // A stock vehicle's purchase and expenses are the stock's, not typed here.
    if (numberIn(gclsCCOLEO, u"TVSE-StockNo") != 0) {
        for (gv::ui::Num* held : {xNGS(2), xNGS(3), xNG(0)}) {
            held->setEnabled(false);
            held->setInputAreaColor(kWhite);
        }
    }
    xNGS(3)->setValue(gclsCCOLEO->GetValue(xNGS(3)->DataField()));
    for (gv::ui::Num* cost : {xNG(0), xNG(5), xNG(6)}) {
        cost->setValue(gclsCCOLEOG->GetValue(cost->DataField()));
    }

    showArray(xTVS, gclsCCOLEOAI);
    showArray(xNVS0, gclsCCOLEOAI);
    showArray(xTVS1, gclsCCOLEOAI);
    showArray(xNVS1, gclsCCOLEOAI);
    showArray(xNG0, gclsCCOLEOG);
    showArray(xNG1, gclsCCOLEOG);
    showArray(xTVS2, gclsCCOLEOA);
    showArray(xNVS2, gclsCCOLEOA);
    showArray(xNG2, gclsCCOLEOG);
    showArray(xTVS3, gclsCCOLEOL);
    showArray(xNVS3, gclsCCOLEOL);
    showArray(xNZSpan, gclsCCOLEOL);
    showArray(xNG3, gclsCCOLEOG);
    xText1()->setText(textIn(gclsCCOLEOG, xText1()->DataField()));

    const bool breakdown = taxBreakdown();
    if (breakdown) {
        xNVPrice(3)->setCaption(xNVS(5)->Caption());
        xNVPrice(4)->setCaption(xNVS(6)->Caption());
        for (gv::ui::Num* rate : xNTax.all()) {
            rate->setValue(gclsCCOLEOG->GetValue(rate->DataField()));
        }
        // The stored amounts added up as whole yen, each step rounded half to even; in a
        // Double, as a Long overflowed on a large stored amount and the dialog no longer opened.
        double stored = 0;
        for (gv::ui::Num* tax : xNVPriceTax.all()) {
            tax->setValue(gclsCCOLEOG->GetValue(tax->DataField()));
            stored = std::nearbyint(stored + shownNumber(*tax));
        }
        // None stored yet: every item at the estimate's rate.
        if (stored == 0) {
            for (gv::ui::Num* rate : xNTax.all()) {
                rate->setValue(gclsCCOLEO->GetValue(u"TVSE-ZeiPer"));
                // A stored rate equal to the estimate's raises no change: its tax is worked
                // out all the same.
                rowTax(rate->index());
            }
        }
    }
    if (!textIn(gclsCCOLEO, u"TVSE-VehiID").isEmpty()) {
        if (breakdown) {
            xNTax(0)->setLocked(true);
        }
        loadStockVehicle();
    }
}

void FQV2VSEO12::loadStockVehicle() {
    const QList<gv::Value> stock = gobjDbAccess->ReadRow(
        *gcnEstOrder, u"TVSHaiVehiInfo",
        {QStringLiteral("TVSE-HaiTotal"), QStringLiteral("TVSE-StockNo"), QStringLiteral("TVSE-BodyPrice"),
         QStringLiteral("TVSE-TaxValue"), QStringLiteral("TVSE-ZeiPer")},
        QStringLiteral("[TVSE-DlDate]=0 AND [TVSE-VehiID]='") +
            SysQuoteSql(textIn(gclsCCOLEO, u"TVSE-VehiID")) + QStringLiteral("'"));
    // No live stock row: the cost record's body cost stays and there is no stock tax.
    if (gv::vb::isNull(stock.value(1))) {
        return;
    }
    const double total = gv::vb::numberOrZero(stock.value(0));
    const double body = gv::vb::numberOrZero(stock.value(2));
    const double tax = gv::vb::numberOrZero(stock.value(3));
    if (taxBreakdown()) {
        xNG(0)->setValue(total - tax);
        Label3()->setCaption(QStringLiteral("(") + gv::vb::format(gv::Value(body - tax), u"#,##0") +
                             QStringLiteral(")"));
    } else {
        mlngStockTaxValue = gv::vb::clng(gv::Value(tax));
        xNG(0)->setValue(total);
        Label3()->setCaption(QStringLiteral("(") + gv::vb::format(gv::Value(body), u"#,##0") +
                             QStringLiteral(")"));
        // The contained tax again with the stock's tax, even when the body cost stayed.
        xNG_Change(9);
    }
    const gv::Value expenses =
        gobjDbAccess->ReadRow(*gcnEstOrder, u"TVSVehi2Info", u"TVSE-TotalGkin",
                              QStringLiteral("[TVSE-StockNo]=") +
                                  gv::db::sqlNumber(gv::vb::nz(stock.value(1), 0), u"TVSE-StockNo"));
    // No further row for the stock number: the expenses the estimate holds stay.
    if (!gv::vb::isNull(expenses) && !gv::vb::isEmpty(expenses)) {
        xNGS(3)->setValue(expenses);
    }
    if (taxBreakdown()) {
        xNTax(0)->setValue(stock.value(4));
        xNVPriceTax(0)->setValue(stock.value(3));
    }
}

// --- save ------------------------------------------------------------------------------------

void FQV2VSEO12::SaveCostData() {
    for (gv::ui::Num* cost : {xNG(0), xNG(5), xNG(6), xNG(10)}) {
        gclsCCOLEOG->SetValue(cost->DataField(), shownNumber(*cost));
    }
    storeArray(xNG0, gclsCCOLEOG);
    storeArray(xNG1, gclsCCOLEOG);
    storeArray(xNG2, gclsCCOLEOG);
    storeArray(xNG3, gclsCCOLEOG);
    gclsCCOLEOG->SetValue(xText1()->DataField(), xText1()->Text());
    if (taxBreakdown()) {
        storeArray(xNTax, gclsCCOLEOG);
        storeArray(xNVPriceTax, gclsCCOLEOG);
    } else if (gblnBodyTaxRT) {
        // Contained tax: no item rates or taxes of the cost are kept.
        for (gv::ui::Num* rate : xNTax.all()) {
            gclsCCOLEOG->SetValue(rate->DataField(), gv::integer(0));
        }
        for (gv::ui::Num* tax : xNVPriceTax.all()) {
            gclsCCOLEOG->SetValue(tax->DataField(), gv::integer(0));
        }
    }
    gclsCCOLEO->SetValue(xNGS(2)->DataField(), shownNumber(*xNGS(2)));
    gclsCCOLEO->SetValue(xNGS(3)->DataField(), shownNumber(*xNGS(3)));
}

// --- the tax tab -----------------------------------------------------------------------------

void FQV2VSEO12::rowTax(int row) {
    const double rate = gv::Currency::fromDouble(shownNumber(*xNTax(row))).toDouble() / 100;
    std::int16_t mode = 1;
    const gv::Currency tax =
        SysRoundAmount(gv::Currency::fromDouble(shownNumber(*xNVPrice(row)) * rate), mode, 2, 2);
    gv::ui::Num* amount = xNVPriceTax(row);
    amount->setValue(tax.toDouble());
    // A rate of 0 leaves the tax to be typed.
    const bool typed = shownNumber(*xNTax(row)) == 0;
    amount->setEnabled(typed);
    amount->setInputAreaColor(typed ? kYellow : kDesignBack);
}

void FQV2VSEO12::xNVPrice_Change(int index) {
    rowTax(index);
}

void FQV2VSEO12::xNTax_Change(int index) {
    rowTax(index);
}

void FQV2VSEO12::xNVPriceTax_Change(int /*index*/) {
    double sum = 0;
    for (gv::ui::Num* tax : xNVPriceTax.all()) {
        sum += shownNumber(*tax);
    }
    xNG(10)->setValue(sum);
}

void FQV2VSEO12::xNTax_GotFocus(int index) {
    xNVPrice(index)->setBackColor(kYellow);
    xNVPrice(index)->setInputAreaColor(kYellow);
    xNG(index + 2)->setInputAreaColor(kYellow);
}

void FQV2VSEO12::xNTax_LostFocus(int index) {
    xNVPrice(index)->setBackColor(kWhite);
    xNVPrice(index)->setInputAreaColor(kWhite);
    const int cost = index + 2;
    xNG(cost)->setInputAreaColor(cost == 5 || cost == 6 ? kLightYellow : kWhite);
    if (index == 5) {
        xOption1(0)->SetFocus();
    }
}

// --- the statutory costs copied in -----------------------------------------------------------

void FQV2VSEO12::transferStatutoryCosts() {
    // Lines 0 to 9; the recycling fee's cost is left as it is.
    for (int line = 0; line <= 9; ++line) {
        xNG3(line)->setValue(shownNumber(*xNVS3(line)));
    }
    // A vehicle of kind 1 takes no automobile-tax cost.
    if (numberIn(gclsCCOLSVH, u"TVehi-Shubetu") == 1) {
        xNG3(0)->setValue(0.0);
    }
}

}  // namespace garavio::estimate
