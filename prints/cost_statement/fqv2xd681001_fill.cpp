/*
 * Fills the form from the vehicle, company and store records and the cost tables, and notes the
 * figures too large for the paper. GetFromDat empties the list of such figures, runs the filling
 * and then reports what was collected; printing consults the same list again through figuresFit.
 * Setting an amount, the rate or the period fires the form's handlers, so the tax and the sums
 * follow along and the order of the steps matters.
 */
#include <cmath>
#include <limits>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "platform/values/width.h"
#include "prints/cost_statement/fqv2xd681001.h"
#include "prints/template/print_library.h"
#include "prints/template/weight_tax_at_due.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

namespace {

constexpr int kStampFee = 6;
constexpr int kAgencyFee = 7;
constexpr int kRecyclingFee = 8;

// Null, Empty and empty text count as no value, but 0 does not, so codes are tested for 0 as well.
bool isEmpty(const gv::Value& value) {
    return gv::vb::isNull(value) || gv::vb::isEmpty(value) || gv::vb::cstr(value).isEmpty();
}

}  // namespace

// Fills the statement once from the caller's records, the cost tables and the vehicle library.
// An error ends the filling where it happened: it is reported and the form keeps what was
// filled before.
void FQV2XD681001::GetFromDat() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, QStringLiteral("FQV2XD681001"), QStringLiteral("GetFromDat"));
    mTooLarge.clear();
    try {
        trace.setSEQ(100);
        fillFromRecords();
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        // Leaves without the message about oversized figures; those already collected are still
        // refused at printing.
        return;
    }
    // Called for its message only; SetPrtPositDat asks again and acts on the answer.
    figuresFit();
}

bool FQV2XD681001::figuresFit() {
    // Goes by what the filling recorded, not by the fields' present values: an amount typed
    // afterwards does not lift the refusal.
    if (mTooLarge.isEmpty()) {
        return true;
    }
    const QString vehicle = VehicleNamed(xVHField(0)->Text(), xVHField(1)->Text(), xVHField(2)->Text(),
                                         xVHField(3)->Text(), library().gclsCCOLVH.get());
    TellFiguresBeyondThePaper(vehicle, mTooLarge, QStringLiteral("諸費用計算書"), Caption());
    return false;
}

void FQV2XD681001::fillFromRecords() {
    PrintLibrary& lib = library();
    if (lib.gclsCCOLVH == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    const gv::suite::clsCCOL& vehicle = *lib.gclsCCOLVH;
    gv::suite::DbAccess& db = *dbAccess();
    gv::db::Connection& cn = connection();
    auto v = [&vehicle](const char16_t* column) { return vehicle.GetValue(QStringView(column)); };
    // A code the vehicle keeps, written into a condition as the number it must be.
    auto number = [&v](const char16_t* column) { return gv::db::sqlNumber(v(column), column); };

    for (gv::ui::Field* part : xVHField.all()) {
        if (!part->DataField().isEmpty()) {
            part->setText(gv::vb::cstr(vehicle.GetValue(part->DataField())));
        }
    }
    // The field holds the region's code at this point and gets the name in its place; a code
    // without a name empties it.
    if (!xVHField(0)->Text().isEmpty()) {
        const gv::Value name =
            db.ReadRow(cn, u"TRikuInfo", u"TRiku-Name",
                       QStringLiteral("[TRiku-Code]=") +
                           gv::db::sqlNumber(xVHField(0)->Text(), xVHField(0)->DataField()));
        xVHField(0)->setText(isEmpty(name) ? QString() : gv::vb::cstr(name));
    }
    if (gv::vb::clng(v(u"TVehi-Shamei")) != 0) {
        const gv::Value maker =
            db.ReadRow(cn, u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=") + number(u"TVehi-Shamei"));
        xVHField(4)->setText(gv::width::wide(isEmpty(maker) ? QString() : gv::vb::cstr(maker)));
    }
    QString model;
    // The name table needs both codes. Codes that find nothing give an empty model; the free text
    // is used only when one of them is 0.
    if (gv::vb::clng(v(u"TVehi-AishouMkCd")) != 0 && gv::vb::clng(v(u"TVehi-Aishou")) != 0) {
        const gv::Value name =
            db.ReadRow(cn, u"TPetName", u"TPetNM-Name",
                       QStringLiteral(" [TPetNM-Maker]=") + number(u"TVehi-AishouMkCd") +
                           QStringLiteral(" AND [TPetNM-Code]=") + number(u"TVehi-Aishou"));
        model = isEmpty(name) ? QString() : gv::vb::cstr(name);
    } else {
        model = gv::vb::cstr(v(u"TVehi-Aishou2"));
    }
    xVHField(5)->setText(gv::width::wide(model));

    const QString months = QString::number(gv::vb::clng(v(u"TVehi-YukoNen")) * 12);
    // Two years of validity look up 24 months. Selecting the period raises the combo's click,
    // which fills the premium, so no line here sets xHYkin 0.
    xComb(0)->setListIndex(FindItemDataIndex(months, *xComb(0)));

    // A stored tax or stamp duty beyond the calculator's whole numbers is beyond the statement.
    if (const auto tax = NextInspectionTaxWithin(lib.gclsCCOLVH, *vehicleLibrary(), db, cn, *mankiCalc())) {
        xHYkin(1)->setValue(tax->amount);
    } else {
        mTooLarge << QStringLiteral("重量税");
    }
    const gv::Value priceClass = v(u"TVehi-RyokinCL");
    // Mode 2 takes the duty kept with the vehicle, another mode the price table's. The size is
    // tested as a double before the conversion to 32 bits: 999,999,999,999 is above 2,147,483,647,
    // so it is listed as too large and the field is left alone.
    if (gv::vb::clng(v(u"TVehi-InsiDaiMode")) != 2) {
        xHYkin(2)->setValue(vehicleLibrary()->GetHiyoValue(kStampFee, priceClass));
    } else if (const double stamp = gv::vb::cdbl(gv::vb::nz(v(u"TVehi-InsiDai"), gv::Value(0)));
               std::abs(stamp) <= std::numeric_limits<std::int32_t>::max()) {
        xHYkin(2)->setValue(gv::vb::clng(v(u"TVehi-InsiDai")));
    } else {
        mTooLarge << QStringLiteral("印紙代");
    }
    if (lib.gclsCCOLSL == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    xCNkin(2)->setValue(gv::vb::cdbl(lib.gclsCCOLSL->GetValue(u"TSelfInfo-ZeiPer")));
    const gv::Value agencyTaxed = db.ReadRow(cn, u"THiyoInfo", u"THiyo-Zei", u"[THiyo-Code]=7");
    // Set before the fee itself, whose change works out the tax with this flag: at 10 %, a fee of
    // 10,000 adds 1,000 to the unrounded tax when it is 1. A missing cost row counts as untaxed.
    mAgencyFeeTaxable = !isEmpty(agencyTaxed) && gv::vb::cbool(agencyTaxed) ? 1 : 0;
    xHYkin(8)->setValue(gv::vb::clng(v(u"TVehi-DaikoRyoMode")) == 2
                            ? gv::vb::clng(v(u"TVehi-DaikoRyo"))
                            : vehicleLibrary()->GetHiyoValue(kAgencyFee, priceClass));

    const QList<gv::Value> costSet =
        db.ReadRow(cn, u"THiyoCtlInfo",
                   {QStringLiteral("THiyoCtl-Etc1"), QStringLiteral("THiyoCtl-Etc2"),
                    QStringLiteral("THiyoCtl-Etc3"), QStringLiteral("THiyoCtl-Etc4")},
                   u"[THiyoCtl-No]=1");
    for (const gv::Value& code : costSet) {
        if (isEmpty(code) || gv::vb::clng(code) == 0) {
            continue;
        }
        const QList<gv::Value> cost = db.ReadRow(
            cn, u"THiyoInfo",
            {QStringLiteral("THiyo-Name"), QStringLiteral("THiyo-Zei"), QStringLiteral("THiyo-DlDate")},
            QStringLiteral("[THiyo-Code]=") + gv::db::sqlNumber(code, u"THiyoCtl-Etc"));
        if (isEmpty(cost.value(0)) && isEmpty(cost.value(1))) {
            continue;  // no such cost
        }
        if (!isEmpty(cost.value(2)) && gv::vb::cdbl(cost.value(2)) != 0) {
            continue;
        }
        const QString name = gv::vb::cstr(cost.value(0));
        const bool taxed = !isEmpty(cost.value(1)) && gv::vb::cbool(cost.value(1));
        // Taxed costs go to part B's two free lines, untaxed ones to part A's three, each taking
        // the first without a name. Codes 8, 12, 13 and 15, with 12 and 13 taxed, land in 1, 4, 5
        // and 2. A cost that finds its lines taken is left off.
        for (int slot : taxed ? QList<int>{4, 5} : QList<int>{1, 2, 3}) {
            if (!xCField(slot)->Text().isEmpty()) {
                continue;
            }
            xCField(slot)->setText(name);
            const bool recycling = !taxed && gv::vb::clng(code) == kRecyclingFee;
            // Names 1 to 3 pair with amounts 4 to 6, names 4 and 5 with amounts 9 and 10.
            xHYkin(slot <= 3 ? slot + 3 : slot + 5)
                ->setValue(recycling ? gv::vb::clng(v(u"TVehiRecycle-Total"))
                                     : vehicleLibrary()->GetHiyoValue(code, priceClass));
            break;
        }
    }

    const bool ownCompany = lib.glngTCODE < 1;
    const std::shared_ptr<gv::suite::clsCCOL>& issuer = ownCompany ? lib.gclsCCOLSL : lib.gclsCCOLTM;
    if (issuer == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    // Both lists keep one order, two names, two address lines and the telephone, because the loop
    // below puts column i into xVHField 6 + i.
    const QStringList columns =
        ownCompany ? QStringList{u"TSelfInfo-Name1"_qs, u"TSelfInfo-Name2"_qs, u"TSelfInfo-Jusho1"_qs,
                                 u"TSelfInfo-Jusho2"_qs, u"TSelfInfo-TEL"_qs}
                   : QStringList{u"TTen-Name1"_qs, u"TTen-Name2"_qs, u"TTen-Jusho1"_qs, u"TTen-Jusho2"_qs,
                                 u"TTen-TEL"_qs};
    for (int i = 0; i < columns.size(); ++i) {
        xVHField(6 + i)->setText(gv::vb::cstr(issuer->GetValue(columns[i])));
    }
}

}  // namespace garavio::prints
