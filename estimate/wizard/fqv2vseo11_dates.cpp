// The wizard's six era dates: the era lists take a typed code, the month and day parts keep
// within their limits, and leaving a changed part does the date's work at once: the estimate
// date decides whether the reduction periods apply, the first registration of the vehicle sold
// gives its residual rate, its used-vehicle acquisition tax and its automobile and weight taxes,
// its inspection expiry the weight tax, and the trade-in's first registration its automobile tax.
#include <QDate>

#include "estimate/estimate_dates.h"
#include "estimate/field_values.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {

namespace {

// The reduction periods the detail panels offer: their options apply to acquisitions within.
const QDate kReductionsFrom(2015, 4, 1);
// Both ends count as inside the period, because xNDate_LostFocus compares with < and >: 31 March
// 2019 still offers the reductions, 1 April 2019 does not.
const QDate kReductionsTo(2019, 3, 31);

}  // namespace

// --- the era lists -----------------------------------------------------------------------------

void FQV2VSEO11::xCDgg_KeyPress(int /*index*/, int& keyAscii) {
    const bool passes = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39 ||
                        (keyAscii >= '0' && keyAscii <= '9');
    if (!passes) {
        // A zero discards the key, as in VB's KeyPress event. Digits pass because the era can be
        // chosen by typing its code, which xCDgg_LostFocus then looks up.
        keyAscii = 0;
    }
}

// A typed number selects the row with that item data. If no row is selected afterwards, the first
// one is taken, so an era list with entries is never left without an era for the date conversions.
void FQV2VSEO11::xCDgg_LostFocus(int index) {
    gv::ui::Combo& era = *xCDgg(index);
    if (gv::vb::isNumeric(gv::Value(era.Text()))) {
        era.setListIndex(FindComboIndexByData(era.Text(), era));
    }
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

// --- the date parts ----------------------------------------------------------------------------

void FQV2VSEO11::xNDate_GotFocus(int index) {
    // Keeps the value on entry for the change test in xNDate_LostFocus. An empty part is noted as
    // 0, so going from empty to 0 does not count as a change.
    xNDate(index)->setTag(gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNDate(index)->Value()))));
}

void FQV2VSEO11::xNDate_Change(int index) {
    // The fields lie in groups of three per date: index 7 is group 2, whose first field is 6, and
    // part 1, the month.
    const int frame = index / 3;
    const int first = frame * 3;
    const int part = index % 3;
    if (part == 2) {
        // The day is the last part, so no further part has to be limited after it.
        return;
    }
    LimitEraDateParts(*gobjSysHelper, *xCDgg(frame), *xNDate(first), *xNDate(first + 1), *xNDate(first + 2),
                      part);
}

void FQV2VSEO11::xNDate_LostFocus(int index) {
    // Applies the limits once more before the comparison, so that the change test and the date
    // work see the limited value.
    xNDate_Change(index);
    // Must convert exactly as xNDate_GotFocus does, or equal values would compare as different
    // texts.
    const auto changed = [this, index] {
        return gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNDate(index)->Value()))) != xNDate(index)->Tag();
    };
    const auto dateText = [this](int frame) {
        std::int32_t status = 0;
        return EraFieldsToDate(*gobjSysHelper, *xCDgg(frame), *xNDate(frame * 3), *xNDate(frame * 3 + 1),
                               *xNDate(frame * 3 + 2), status);
    };
    // An invalid date stores 0 for both parts, so the record does not keep the earlier
    // registration.
    const auto storeFirstRegistration = [](const QDate& first) {
        gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen",
                               gv::Value(std::int16_t(first.isValid() ? first.year() : 0)));
        gclsQCCOLSVH->SetValue(u"TVehi-ShodoTuki",
                               gv::Value(std::int16_t(first.isValid() ? first.month() : 0)));
    };

    switch (index) {
        case 0:
        case 1:
        case 2: {
            if (!changed()) {
                return;
            }
            const QDate estimate = dateOf(dateText(0));
            // While the estimate date is incomplete nothing is stored and the reduction panels
            // stay as they are.
            if (!estimate.isValid()) {
                return;
            }
            Frame11()->setVisible(true);
            gclsQCCOLEO->SetValue(u"TVSE-SakuDT", dateValue(estimate));
            // Outside the period the panels are hidden and both option groups go back to their
            // first entry; otherwise a reduction picked under an earlier estimate date would stay
            // selected out of sight.
            if (estimate > kReductionsTo || estimate < kReductionsFrom) {
                Frame11()->setVisible(false);
                xOpKeigen(0)->setValue(true);
                Frame13()->setVisible(false);
                xOpKeigenNew(0)->setValue(true);
            }
            return;
        }
        case 6:
        case 7:
            soldFirstRegistrationLeft(index, changed());
            return;
        case 9:
        case 10:
        case 11: {
            if (!changed()) {
                return;
            }
            // The day of the first registration is not entered, so it is set to 1 before the date
            // is put together.
            xNDate(8)->setValue(1);
            storeFirstRegistration(dateOf(dateText(2)));
            const QDate inspection = dateOf(dateText(3));
            gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", dateValue(inspection));
            // Comes last, so that the registration and the expiry in the records are already the
            // new ones.
            xNZSpan_LostFocus(1);
            return;
        }
        case 15:
        case 16: {
            // There is no change test here: the trade-in's tax is worked out anew each time a part
            // is left, provided both year and month are given.
            if (gv::vb::numberOrZero(xNDate(15)->Value()) == 0 ||
                gv::vb::numberOrZero(xNDate(16)->Value()) == 0) {
                return;
            }
            const std::int32_t year =
                gobjSysHelper->EraToDate(selectedData(*xCDgg(5)), shownWhole(*xNDate(15)));
            // The tax lookup takes year and month as one number: 2015 and 4 give 201504.
            const std::int32_t firstRegistration = year * 100 + shownWhole(*xNDate(16));
            // The second argument is fixed at 12 here, where soldFirstRegistrationLeft passes the
            // value of xNZSpan(0).
            gclsQCCOLEOI->SetValue(u"TVSE-JidoushaZei",
                                   gv::value(gclsCJTax->GetJidoushaZei(
                                       longIn(gclsQCCOLEOI, u"TVSE-JidoushaZeiCD"), 12, firstRegistration,
                                       longIn(gclsQCCOLSVHI, u"TVehi-Shubetu"),
                                       longIn(gclsQCCOLSVHI, u"TVehi-Nenryo"), dateText(0))));
            xNDate(17)->setValue(1);
            if (const QDate first = dateOf(dateText(5)); first.isValid()) {
                gclsQCCOLSVHI->SetValue(u"TVehi-ShodoNen", gv::Value(std::int16_t(first.year())));
                gclsQCCOLSVHI->SetValue(u"TVehi-ShodoTuki", gv::Value(std::int16_t(first.month())));
            }
            return;
        }
        default:
            return;
    }
}

// Does all the work that follows a new first registration of the vehicle sold: residual rate,
// stored year and month, acquisition tax detail, expiry, and then the automobile and weight taxes.
// The caller has already compared the field with its Tag.
void FQV2VSEO11::soldFirstRegistrationLeft(int index, bool changed) {
    if (!changed) {
        return;
    }
    xNDate(8)->setValue(1);
    std::int32_t status = 0;
    gv::ui::Num& month = gv::vb::numberOrZero(xNDate(7)->Value()) != 0 ? *xNDate(7) : *xNDate(1);
    const QDate first =
        QDate::fromString(EraFieldsToDate(*gobjSysHelper, *xCDgg(2), *xNDate(6), month, *xNDate(8), status),
                          QStringLiteral("yyyy/MM/dd"));
    status = 0;
    const QString estimateText =
        EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
    status = 0;
    const QDate inspection = QDate::fromString(
        EraFieldsToDate(*gobjSysHelper, *xCDgg(3), *xNDate(9), *xNDate(10), *xNDate(11), status),
        QStringLiteral("yyyy/MM/dd"));

    const std::int32_t shubetu = longIn(gclsQCCOLSVH, u"TVehi-Shubetu");
    // Vehicle type 1 gives kind 1, types 2 and 3 give kind 2, and any other type gives 0, for
    // which no residual rate is looked up.
    const std::int16_t kind = shubetu == 1 ? 1 : (shubetu == 2 || shubetu == 3 ? 2 : 0);
    // This simple rate is used only while there is no gclsCSTax; with one, the detail branch below
    // takes over.
    if (first.isValid() && kind != 0 && gclsCSTax == nullptr) {
        gclsQCCOLEO->SetValue(u"TVSE-SZeiZanPer", gv::value(GetResidualRate(kind, first)));
        xNVSwA3(14)->setValue(gclsQCCOLEO->GetValue(u"TVSE-SZeiZanPer"));
    }
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen", gv::Value(std::int16_t(first.isValid() ? first.year() : 0)));
    gclsQCCOLSVH->SetValue(u"TVehi-ShodoTuki", gv::Value(std::int16_t(first.isValid() ? first.month() : 0)));

    // Only leaving the year (index 6) rebuilds the detail, not leaving the month. The ListIndex
    // test also protects the ItemData call, which needs a selected row.
    if (xCVS(1)->ListIndex() >= 0 && index == 6 && gclsCSTax != nullptr) {
        ResetShutokuDetail();
        const int carState = xCVS(1)->ItemData(xCVS(1)->ListIndex());
        // State 1 takes the fixed rate 1 without a calculation; states 2 and 3 go through the
        // used-vehicle calculation. For other values the detail stays as ResetShutokuDetail left
        // it.
        if (carState == 1) {
            gclsQCCOLEO->SetValue(u"TVSE-SZeiZanPer", gv::Value(1));
            xVSCmd3(1)->setEnabled(true);
            xNVSwA3(14)->setValue(1);
        } else if (carState == 2 || carState == 3) {
            xVSCmd3(1)->setEnabled(true);
            usedAcquisitionDetail(estimateText);
        }
    }

    gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", dateValue(inspection));

    const std::int32_t year = gobjSysHelper->EraToDate(selectedData(*xCDgg(2)), shownWhole(*xNDate(6)));
    // With an empty month the number ends in 00, as in 201500 for the year 2015.
    const std::int32_t firstRegistration = year * 100 + shownWhole(*xNDate(7));
    xNVSwA3(0)->setValue(gv::value(gclsCJTax->GetJidoushaZei(
        longIn(gclsQCCOLEO, u"TVSE-JidoushaZei"), shownWhole(*xNZSpan(0)), firstRegistration, shubetu,
        longIn(gclsQCCOLSVH, u"TVehi-Nenryo"), estimateText)));
    // Runs after the registration and expiry have been stored, as in the expiry case of
    // xNDate_LostFocus.
    xNZSpan_LostFocus(1);
}

// Fills the acquisition tax detail for a used vehicle. It calls gclsCSTax without a test, so the
// caller must have made sure it exists.
void FQV2VSEO11::usedAcquisitionDetail(const QString& estimateText) {
    const QDate estimate = QDate::fromString(estimateText, QStringLiteral("yyyy/MM/dd"));
    // Without a whole estimate date there is no reference date for the calculator.
    if (!estimate.isValid()) {
        return;
    }
    const auto plain = [](double v) { return gv::vb::cstr(gv::Value(v)); };
    xFVSw3(0)->setText(xCDgg(2)->Text() + plain(gv::vb::numberOrZero(xNDate(6)->Value())) +
                       QStringLiteral("年"));
    xFVSw3(1)->setText(xCDgg(0)->Text() + plain(gv::vb::numberOrZero(xNDate(0)->Value())) +
                       QStringLiteral("年") + plain(gv::vb::numberOrZero(xNDate(1)->Value())) +
                       QStringLiteral("月"));
    std::int32_t status = 0;
    std::int32_t category = 0;
    QString years;
    // Besides the tax, the call hands back msngZankaRT and category, which choose the residual
    // rate and the reduction below, so those steps cannot be moved ahead of it.
    const gv::Currency tax =
        gclsCSTax->GetShutokuzei(gv::OaDate::fromDate(estimate),
                                 gv::vb::clng(gv::Value(numberIn(gclsQCCOLSVH, u"TVehi-NewBodyPrice"))),
                                 status, msngZankaRT, category, years);
    // Vehicle type 1 takes its rate from TVSE-KSZeiPer, every other type from TVSE-JSZeiPer.
    xNVSwA3(18)->setValue(gclsQCCOLEO->GetValue(longIn(gclsQCCOLSVH, u"TVehi-Shubetu") == 1
                                                    ? QStringView(u"TVSE-KSZeiPer")
                                                    : QStringView(u"TVSE-JSZeiPer")));
    // Price and tax are shown only when the residual table stands on a row; otherwise these fields
    // keep their contents.
    if (gvsTVSShutokuZanka != nullptr && gvsTVSShutokuZanka->Row() > 0) {
        const gv::RowTable& residuals = *gvsTVSShutokuZanka;
        const int col = residuals.ColIndex(QStringLiteral("TVS-Code"));
        // A missing column gives an empty value, which nz turns into an empty text for the search.
        const gv::Value code = col < 0 ? gv::Value() : gv::Value(residuals.data(residuals.Row(), col));
        xCVS(13)->setListIndex(FindComboIndexByData(gv::vb::cstr(gv::vb::nz(code, QString())), *xCVS(13)));
        xNVSwA3(12)->setValue(gclsQCCOLSVH->GetValue(u"TVehi-NewBodyPrice"));
        xNVSwA3(3)->setValue(gv::value(tax));
    }
    // The list carries the rates as thousandths in its item data, so a rate of 0.25 is looked up
    // as 250. A rate of 0 leaves the selection alone.
    if (msngZankaRT != 0) {
        xCVS(14)->setListIndex(
            FindComboIndexByData(gv::vb::cstr(gv::Value(msngZankaRT * 1000.0f)), *xCVS(14)));
    }
    // Choosing an option already chosen raises nothing, so option 1 is selected first to make the
    // return to option 0 a real change.
    if (category == 0) {
        xOpKeigen(1)->setValue(true);
        xOpKeigen(0)->setValue(true);
    }
    // The range check keeps a category without an option button from indexing outside the array.
    if (category >= 0 && category < int(xOpKeigen.all().size())) {
        xOpKeigen(category)->setValue(true);
    }
}

}  // namespace garavio::estimate
