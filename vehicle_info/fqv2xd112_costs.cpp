#include "foundation/cmankicalc.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::vehicle_info {

namespace {

constexpr gv::ui::OleColor kExemptColour = 0xD2D2FF;

// A number typed into a text field as a whole number (empty, or a text that is no number: 0).
std::int32_t wholeOf(const gv::ui::Field& field) {
    return gv::vb::longOrZero(field.Text());
}

// The day a date text of the era fields names (yyyy/MM/dd, as EraFieldsToDate writes a valid
// date), read without the general date parsing a typed text needs.
gv::OaDate dayOfEraText(const QString& text) {
    const QStringView v(text);
    const qsizetype slash = v.indexOf(u'/');
    return gv::OaDate::fromDate(
        QDate(v.left(slash).toInt(), v.mid(slash + 1, 2).toInt(), v.mid(slash + 4, 2).toInt()));
}

}  // namespace

void FQV2XD112::xCVehi_Change(int index) {
    if (xCVehi(index)->ListIndex() < 0 && index != 10) {
        return;
    }
    if (index == 2 || index == 3) {
        SetCategoryColors();
        SetOwnerUserSameAs();
    }
    switch (index) {
        case 10:
            if (xFVehi(60)->Tag().isEmpty()) {
                return;
            }
            feesAndTax();
            break;
        case 11:
            weightTaxBranch();
            break;
        case 12:
            premium();
            break;
        case 19:
        case 20:
        case 21:
            xCVehi_Change(11);
            break;
        default:
            break;
    }
    totalCosts();
}

void FQV2XD112::totalCosts() {
    double total = 0;
    for (int i : {13, 14, 15, 16, 17, 20}) {
        total += gv::vb::numberOrZero(xNVehi(i)->Value());
    }
    xNVehi(21)->setValue(total);
}

void FQV2XD112::feesAndTax() {
    const gv::suite::clsCCOL& vehicle = *mcolVehi;
    // The customer who pays: the billing customer named, else the one the customer is billed
    // to, else the customer.
    // A customer whose rounding was never set, or none found, is taxed with whole yen cut off,
    // as the cost statement is.
    gv::Value setting;
    const QString billingTag = xFVehi(61)->Tag();
    // The customers' numbers the fields keep, read from the vehicle's record, written as the numbers
    // they are: one that is no number (the display said so) looks up no customer.
    auto tagNumber = [](const QString& tag) {
        return gv::db::sqlNumber(gv::vb::numberOrZero(TextToValue(tag)));
    };
    if (!billingTag.isEmpty() && billingTag != QStringLiteral("0")) {
        setting =
            readValue(u"TUserInfo", u"TUser-SyoHasu", QStringLiteral("[TUser-No]=") + tagNumber(billingTag));
    } else {
        // The customer's own rounding and, through the customer he is billed to, that one's, in
        // one read: a customer billed to no one (or to a number no customer has) has no match.
        gv::db::Recordset own;
        own.open(
            QStringLiteral("SELECT TOP 1 [Own].[TUser-SyoHasu], [Own].[TUser-SeikyuNo], "
                           "[Payer].[TUser-SyoHasu] AS [PayerSyoHasu] FROM [TUserInfo] AS [Own] "
                           "LEFT JOIN [TUserInfo] AS [Payer] ON [Payer].[TUser-No] = [Own].[TUser-SeikyuNo] "
                           "WHERE [Own].[TUser-No]=") +
                tagNumber(xFVehi(60)->Tag()),
            *mcnVehiInfo);
        if (!own.eof()) {
            const bool billedToAnother = gv::vb::numberOrZero(own.value(1)) != 0;
            setting = own.value(billedToAnother ? 2 : 0);
        }
    }
    // The four amounts start from 0 and are shown once found: each value shown lays the field's
    // text out anew, and showing 0 first and the amount after was most of the form's painting in
    // a display. A look-up that fails shows what was found before it, as showing each at once did.
    struct {
        gv::Value stamp = 0;   // field 15
        gv::Value agency = 0;  // field 16
        gv::Value others = 0;  // field 17
        gv::Value tax = 0;     // field 20
    } fees;
    auto show = [this, &fees] {
        xNVehi(15)->setValue(fees.stamp);
        xNVehi(16)->setValue(fees.agency);
        xNVehi(17)->setValue(fees.others);
        xNVehi(20)->setValue(fees.tax);
    };
    try {
        const QList<gv::Value> set =
            readValues(u"THiyoCtlInfo",
                       {QStringLiteral("THiyoCtl-Etc1"), QStringLiteral("THiyoCtl-Etc2"),
                        QStringLiteral("THiyoCtl-Etc3"), QStringLiteral("THiyoCtl-Etc4"),
                        QStringLiteral("THiyoCtl-Insi"), QStringLiteral("THiyoCtl-DaikoRyo")},
                       QStringLiteral("[THiyoCtl-No]=1"));
        const gv::Value priceClass = itemData(10);
        auto amountOf = [this, &priceClass](std::int32_t code) {
            return gv::Currency::fromLong(gv::vb::clng(gclsQV2XCCMNVEHI->GetHiyoValue(code, priceClass)));
        };
        auto taxable = [this](std::int32_t code) {
            return gv::vb::numberOrZero(readValue(u"THiyoInfo", u"THiyo-Zei",
                                                  QStringLiteral("[THiyo-Code]=") + QString::number(code))) !=
                   0;
        };

        // A fee typed with the vehicle (its mode 2) or looked up by its code, and 0 where the fee
        // set leaves it out.
        auto fee = [&](QStringView mode, std::int32_t code, QStringView typed, int inSet) {
            const gv::Value amount = gv::vb::numberOrZero(vehicle.GetValue(mode)) != 2
                                         ? gv::value(amountOf(code))
                                         : gv::vb::nz(vehicle.GetValue(typed), 0);
            return gv::vb::numberOrZero(set.value(inSet)) == 0 ? gv::Value(0) : amount;
        };
        fees.stamp = fee(u"TVehi-InsiDaiMode", 6, u"TVehi-InsiDai", 4);
        const bool agencyTaxable = taxable(7);
        fees.agency = fee(u"TVehi-DaikoRyoMode", 7, u"TVehi-DaikoRyo", 5);
        const double agencyFee = gv::vb::numberOrZero(fees.agency);
        gv::Currency base =
            agencyFee != 0 && agencyTaxable ? gv::Currency::fromDouble(agencyFee) : gv::Currency();
        double others = 0;
        for (int i = 0; i < 4; ++i) {
            const std::int32_t code = gv::vb::clng(gv::vb::numberOrZero(set.value(i)));
            if (code == 0) {
                continue;
            }
            const bool itemTaxable = taxable(code);
            const gv::Currency amount = amountOf(code);
            if (amount != gv::Currency() && itemTaxable) {
                base = base + amount;
            }
            others += amount.toDouble();
            fees.others = others;
        }
        if (base != gv::Currency()) {
            const double rate = gv::vb::numberOrZero(mcolSelf->GetValue(u"TSelfInfo-ZeiPer"));
            const gv::Currency tax = gv::Currency::fromDouble(base.toDouble() * (rate / 100));
            std::int16_t rounding = CustomerTaxRounding(setting);
            fees.tax = gv::value(SysRoundAmount(tax, rounding, 0, 0));
        }
    } catch (...) {
        show();
        throw;
    }
    show();
}

void FQV2XD112::premium() {
    if (xCVehi(12)->ListIndex() < 0 || xCVehi(13)->ListIndex() < 0 ||
        gv::vb::numberOrZero(xNVehi(9)->Value()) == 0) {
        return;
    }
    xNVehi(14)->setValue(gclsQV2XCCMNVEHI->GetJibaiValue(itemData(12), itemData(13),
                                                         gv::vb::numberOrZero(xNVehi(9)->Value()) * 12));
    xNVehi(14)->setBackColor(kComputedColour);
}

void FQV2XD112::weightTaxBranch() {
    gv::ui::Num& tax = *xNVehi(13);
    // Setting a tip lays the field out again even when it does not change.
    if (!tax.ToolTipText().isEmpty()) {
        tax.setToolTipText(QString());
    }
    tax.setCaption(QStringLiteral("重量税"));
    if (xCVehi(11)->ListIndex() < 0 || xCVehi(4)->ListIndex() < 0 ||
        gv::vb::numberOrZero(xNVehi(9)->Value()) == 0) {
        return;
    }
    JyuryoZei_Calc();
    tax.setBackColor(kComputedColour);
    for (int combo : {1, 8, 7, 2, 3}) {
        if (xCVehi(combo)->ListIndex() < 0) {
            return;
        }
    }
    if (gv::vb::numberOrZero(xNVehi(4)->Value()) <= 0) {
        return;
    }
    const std::int32_t month = gv::vb::clng(gv::vb::numberOrZero(xNVehi(4)->Value()));
    const std::int32_t year = mobjSysHelper->EraToDate(
        itemData(1), gv::vb::clng(gv::vb::numberOrZero(xNVehi(3)->Value())), month, 1);
    std::int32_t status = 0;
    const QString due =
        EraFieldsToDate(*mobjSysHelper, *xCVehi(8), *xNVehi(6), *xNVehi(7), *xNVehi(8), status);
    if (due.isEmpty() || year <= 0) {
        return;
    }
    JyuryozeiTokureiInput input;
    input.shodoNen = year;
    input.shodoTuki = month;
    input.mankibi = dayOfEraText(due);
    input.nenryo = itemData(7);
    input.shubetu = itemData(2);
    input.youto = itemData(3);
    input.souJuryo1 = wholeOf(*xFVehi(16));
    input.souJuryo2 = wholeOf(*xFVehi(17));
    input.souJuryo3 = wholeOf(*xFVehi(18));
    input.firstYukoNen = gv::vb::clng(gv::vb::numberOrZero(mcolVehi->GetValue(u"TVehi-1stYukoNen")));
    input.yukoNen = gv::vb::numberOrZero(xNVehi(9)->Value());
    input.haiGas = itemData(19);
    input.nenpi = itemData(21);
    input.hybrid = itemData(20);
    input.jyuryozeiCD = itemData(11);
    input.jyuryozei = gv::vb::clng(gv::vb::numberOrZero(tax.Value()));
    input.ruibetu1 = wholeOf(*xFVehi(33));
    input.ruibetu2 = wholeOf(*xFVehi(34));
    const std::array<std::int32_t, 2> measure = mclsMankiCalc->SetJyuryozeiTokurei(input, mcnVehiInfo.get());
    if (measure[0] == 100) {
        tax.setToolTipText(QStringLiteral("免税"));
        tax.setCaption(tax.ToolTipText());
        tax.setValue(measure[1]);
        tax.setBackColor(kExemptColour);
    }
}

void FQV2XD112::JyuryoZei_Calc() {
    const std::int32_t code = itemData(11);
    std::int32_t year = 0;
    std::int32_t month = 0;
    const std::int32_t eraYear = gv::vb::clng(gv::vb::numberOrZero(xNVehi(3)->Value()));
    const std::int32_t eraMonth = gv::vb::clng(gv::vb::numberOrZero(xNVehi(4)->Value()));
    if (eraYear != 0 && eraMonth != 0) {
        if (mobjSysHelper->IsEraDateValid(itemData(1), eraYear, eraMonth, 1)) {
            year = mobjSysHelper->EraToDate(itemData(1), eraYear, eraMonth, 1);
            month = year < 1 ? 0 : eraMonth;
            year = year < 1 ? 0 : year;
        }
    } else if (eraYear != 0) {
        year = mobjSysHelper->EraToDate(itemData(1), eraYear);
        year = year < 1 ? 0 : year;
    }
    std::int32_t status = 0;
    const QString due =
        EraFieldsToDate(*mobjSysHelper, *xCVehi(8), *xNVehi(6), *xNVehi(7), *xNVehi(8), status);
    const gv::OaDate dueDate = due.isEmpty() ? gv::Clock::today() : dayOfEraText(due);
    vehicle::WeightTaxAttributes a;
    a.TVehi_JuryoZeiCD = gv::Value(code);
    a.TVehi_ShodoNen = gv::Value(year);
    a.TVehi_ShodoTuki = gv::Value(month);
    a.TVehi_Shubetu = gv::Value(itemData(2));
    a.TVehi_Youto = gv::Value(itemData(3));
    a.TVehi_JikaKubun = gv::Value(itemData(4));
    a.TVehi_SouJuryo1 = gv::Value(wholeOf(*xFVehi(16)));
    a.TVehi_SouJuryo2 = gv::Value(wholeOf(*xFVehi(17)));
    a.TVehi_SouJuryo3 = gv::Value(wholeOf(*xFVehi(18)));
    a.TVehi_Nenryo = gv::Value(itemData(7));
    a.TVehi_YukoNen = gv::Value(gv::vb::clng(gv::vb::numberOrZero(xNVehi(9)->Value())));
    a.TVehi_ExGas = gv::Value(itemData(19));
    a.TVehi_FuelCost = gv::Value(itemData(21));
    a.TVehi_Hybrid = gv::Value(itemData(20));
    xNVehi(13)->setValue(gclsQV2XCCMNVEHI->GetJyuryoZeiValueH22(dueDate, a));
}

}  // namespace garavio::vehicle_info
