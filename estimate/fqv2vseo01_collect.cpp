// The way back from the screen to the record set: the fields that need a conversion first (codes
// kept in tags, era dates, the kind of record, option groups, fitted texts), then every bound
// control into the holder its table names.
#include <QDate>
#include <QTime>

#include <cmath>

#include "estimate/estimate_dates.h"
#include "estimate/estimate_names.h"
#include "estimate/field_values.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/kana.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/run_time_error.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {}  // namespace

// The era date of the combo and fields into the column (0 first, the date when it is complete
// and valid), with the time of day of the hour and minute fields when given; answers the text.
QString FQV2VSEO01::collectEraDate(const Record& holder, QStringView column, int era, int firstField,
                                   int hourField) {
    // Overwrites the stored date up front, so an emptied, incomplete or impossible date ends as 0
    // and never as the value held before.
    holder->SetValue(column, 0);
    std::int32_t status = 0;
    const QString text = EraFieldsToDate(*mobjSysHelper, *xCDgg(era), *xNDate(firstField),
                                         *xNDate(firstField + 1), *xNDate(firstField + 2), status);
    const QDate date = dateOf(text);
    if (!text.isEmpty() && date.isValid()) {
        QTime time(0, 0);
        // Field 0 is a real hour field (the delivery date uses it), so only a negative index means
        // that no time is read. The minute sits in the field right after the hour.
        if (hourField >= 0) {
            const int hour = int(std::nearbyint(gv::vb::numberOrZero(xNTime(hourField)->Value())));
            const int minute = int(std::nearbyint(gv::vb::numberOrZero(xNTime(hourField + 1)->Value())));
            time = QTime(hour, minute);
            // An impossible time costs only the time, not the date: hour 24 or minute 60 gives
            // midnight at the start of the same day.
            if (!time.isValid()) {
                time = QTime(0, 0);
            }
        }
        holder->SetValue(column, gv::value(gv::OaDate::fromParts(date, time)));
    }
    // The text comes back even when it is no valid date and the column stayed 0, so a caller that
    // needs a real date must test it with dateOf as well.
    return text;
}

// Runs both passes and swallows any error after logging it. A caller can tell a failed run only by
// mblnCollected, which stays false; columns written before the error keep their new values.
void FQV2VSEO01::SetEstOrder() {
    mblnCollected = false;
    const Ctrace::Scope scope(ctrace(), kEstimateFormModule, QStringLiteral("SetEstOrder"));
    try {
        // Goes first: where a bound control names a column of the same record that this pass also
        // fills, the bound control's value is the one that remains.
        collectSpecialFields();
        ctrace().setSEQ(400);
        collectBoundControls();
        ctrace().setSEQ(500);
        mblnCollected = true;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        ctrace().TraceLogOut(error.number, error.description, true);
    }
}

// Fills three records: the vehicle, the header, and the payment record that takes the last six
// dates. The contract date is converted before the kind of record is decided, because that
// decision reads its text.
void FQV2VSEO01::collectSpecialFields() {
    ctrace().setSEQ(100);
    gv::suite::clsCCOL& vehicle = *gclsCCOLSVH;
    vehicle.SetValue(u"TVehi-Shamei", gv::vb::textToValue(xFVS(0)->Tag()));
    vehicle.SetValue(u"TVehi-Aishou2", xFVS(1)->Text());
    const QString carName = xFVS(1)->Tag();
    // The tag holds two codes split by a comma: "12,345" stores 12 as TVehi-AishouMkCd and 345 as
    // TVehi-Aishou. A tag without a comma, as for a name with no codes, stores 0 in both, while
    // the shown name is kept either way.
    const bool coded = carName.contains(u',');
    vehicle.SetValue(u"TVehi-AishouMkCd",
                     coded ? gv::vb::textToValue(carName.section(u',', 0, 0)) : gv::Value(0));
    vehicle.SetValue(u"TVehi-Aishou",
                     coded ? gv::vb::textToValue(carName.section(u',', 1, 1)) : gv::Value(0));
    vehicle.SetValue(u"TVehi-BodyKeijyo", gv::vb::textToValue(xFVS(6)->Tag()));
    vehicle.SetValue(u"TVehi-PlateRiku", gv::vb::textToValue(xFVS(8)->Tag()));
    // First registration: a cleared year keeps what is stored; a year alone has month 0.
    const double year = gv::vb::numberOrZero(xNDate(9)->Value());
    if (year > 0 && gv::vb::numberOrZero(xNDate(10)->Value()) > 0) {
        std::int32_t status = 0;
        const QDate date =
            dateOf(EraFieldsToDate(*mobjSysHelper, *xCDgg(3), *xNDate(9), *xNDate(10), *xNDate(35), status));
        // Year and month are taken from the converted date, not from the typed era year. If the
        // three fields make no valid date, the stored registration stays as it was.
        if (date.isValid()) {
            vehicle.SetValue(u"TVehi-ShodoNen", date.year());
            vehicle.SetValue(u"TVehi-ShodoTuki", date.month());
        }
    } else if (year > 0) {
        const std::int32_t era = selectedData(*xCDgg(3));
        vehicle.SetValue(u"TVehi-ShodoNen",
                         mobjSysHelper->EraToDate(era, std::int32_t(std::nearbyint(year))));
        vehicle.SetValue(u"TVehi-ShodoTuki", 0);
    }

    gv::suite::clsCCOL& header = *gclsCCOLEO;
    ctrace().setSEQ(200);
    const gv::Value customer = gv::vb::textToValue(xFVS(14)->Tag());
    header.SetValue(u"TVSE-TokuNo", customer);
    ctrace().setSEQ(201);
    mdblUserNo = gv::vb::cdbl(customer);
    ctrace().setSEQ(202);
    collectEraDate(gclsCCOLEO, u"TVSE-ShakenDT", 4, 11);
    ctrace().setSEQ(203);
    collectEraDate(gclsCCOLEO, u"TVSE-SakuDT", 0, 0);
    ctrace().setSEQ(204);
    const QString contract = collectEraDate(gclsCCOLEO, u"TVSE-ContractDT", 1, 3);
    // An order needs a customer, a car name and a valid contract date, and a new car or a
    // known chassis number.
    const bool order = !xFVS(14)->Text().isEmpty() && !xFVS(1)->Text().isEmpty() && !contract.isEmpty() &&
                       (selectedData(*xCVS(0)) == 1 || !xFVS(12)->Text().isEmpty()) &&
                       dateOf(contract).isValid();
    // Decided afresh on each collection, so a record that was an order goes back to 1 once, say,
    // its customer or contract date is cleared.
    header.SetValue(u"TVSE-Making", order ? 2 : 1);
    ctrace().setSEQ(205);
    collectEraDate(gclsCCOLEO, u"TVSE-DeliveryDT", 2, 6, 0);
    ctrace().setSEQ(206);
    collectEraDate(gclsCCOLEO, u"TVSE-SNextDT", 11, 32, 2);
    ctrace().setSEQ(207);
    // Options 0 to 5 are stored as 1 to 6, so the third option gives 3. With none set, the column
    // keeps its earlier value.
    for (int i = 0; i <= 5; ++i) {
        if (xOption1(i)->Value()) {
            header.SetValue(u"TVSE-Mikomi", i + 1);
            break;
        }
    }
    ctrace().setSEQ(208);
    const auto fitted = [](const gv::ui::Combo& combo, int limit) {
        return SysFitCompanyName(gv::Value(combo.Text()), limit);
    };
    header.SetValue(u"TVSE-Shift", fitted(*xCVS(1), 20));
    ctrace().setSEQ(209);
    header.SetValue(u"TVSE-ColorNM", storedColour(*xCVS(2), xCVS(2)->WhatsThisHelpID()));
    header.SetValue(u"TVSE-ColorNo", selectedData(*xCVS(2)));
    ctrace().setSEQ(210);
    // The combo's WhatsThisHelpID serves as the length limit here, so changing that property on
    // the form changes how the text is fitted.
    header.SetValue(u"TVSE-HKeitai", fitted(*xCVS(3), xCVS(3)->WhatsThisHelpID()));
    header.SetValue(u"TVSE-Hkikan", fitted(*xCVS(4), xCVS(4)->WhatsThisHelpID()));
    header.SetValue(u"TVSE-HKm", fitted(*xCVS(5), xCVS(5)->WhatsThisHelpID()));
    ctrace().setSEQ(211);
    // Only this choice resets TVSE-LoanMJN; the other branch leaves it alone.
    if (xOSM(1)->Value()) {
        header.SetValue(u"TVSE-PaymentHH", 0);
        header.SetValue(u"TVSE-LoanMJN", 0);
    } else {
        header.SetValue(u"TVSE-PaymentHH", 1);
    }
    QString staff = xCVS(6)->Text();
    // Strips plain trailing spaces only; leading and full-width ones stay.
    while (staff.endsWith(u' ')) {
        staff.chop(1);
    }
    header.SetValue(u"TVSE-TName", staff);
    // Written only if the record has this column. A check value other than 1 counts as not
    // checked.
    if (header.Exists(u"TVSE-CarTenVL1")) {
        header.SetValue(u"TVSE-CarTenVL1", xCheck1()->Value() == 1 ? 1 : 0);
    }

    ctrace().setSEQ(300);
    // One row for each date: its column, its era combo and the first of three consecutive fields.
    // TVSE-GFreeDT1 reads combo 8 and fields 23, 24 and 25.
    struct PaymentDate {
        const char16_t* column;
        int era;
        int firstField;
    };
    for (const PaymentDate& d :
         {PaymentDate{u"TVSE-GFreeDT1", 8, 23}, PaymentDate{u"TVSE-GFreeDT2", 9, 26},
          PaymentDate{u"TVSE-GFreeDT3", 10, 29}, PaymentDate{u"TVSE-FirstMDT", 5, 14},
          PaymentDate{u"TVSE-LoanFromDT", 6, 17}, PaymentDate{u"TVSE-LoanToDT", 7, 20}}) {
        collectEraDate(gclsCCOLEOP, d.column, d.era, d.firstField);
    }
}

// DataField names the column and DataMember the record, except for combos, which carry both in
// DataField. Unbound controls, other kinds and columns the record lacks are passed over without an
// error.
void FQV2VSEO01::collectBoundControls() {
    // Both loan combos carry the loan company: the payment details' choice is the one an order
    // keeps, so it goes last, after the plan's, whatever the order of the controls.
    QList<gv::ui::Control*> walk = controls();
    gv::ui::Control* paymentLoan = xCVS(10);
    // Appended only if it was found in the list, so the combo is visited at most once.
    if (walk.removeOne(paymentLoan)) {
        walk.append(paymentLoan);
    }
    for (gv::ui::Control* control : walk) {
        const QString kind = control->kind();
        const QString& bound = control->DataField();
        if (bound.isEmpty()) {
            continue;
        }
        if (kind == u"xTel" || kind == u"xZip") {
            // The kind name alone decides the cast below, so a kind added to a branch must really
            // be of that control class.
            const Record holder = boundHolder(kind, control->DataMember());
            if (holder && holder->Exists(bound)) {
                const QString text = static_cast<gv::ui::Field*>(control)->Text();
                // A mask shown empty starts with its placeholder: nothing was typed.
                holder->SetValue(bound, text.startsWith(u'_') ? QString() : text);
            }
        } else if (kind == u"xField" || kind == u"xKana" || kind == u"xText") {
            const Record holder = boundHolder(kind, control->DataMember());
            if (holder && holder->Exists(bound)) {
                holder->SetValue(bound, static_cast<gv::ui::Field*>(control)->Text());
            }
        } else if (kind == u"xNum") {
            const Record holder = boundHolder(kind, control->DataMember());
            if (holder && holder->Exists(bound)) {
                // An emptied number is stored as 0, not as an empty value.
                holder->SetValue(bound, gv::vb::numberOrZero(static_cast<gv::ui::Num*>(control)->Value()));
            }
        } else if (kind == u"xCombo") {
            // The binding reads as record, colon, column, split at the first colon: "A:B" writes
            // column B of record A. A combo bound without a colon is not collected here.
            const qsizetype colon = bound.indexOf(u':');
            if (colon < 0) {
                continue;
            }
            const Record holder = boundHolder(kind, bound.left(colon));
            const QString column = bound.mid(colon + 1);
            if (holder && holder->Exists(column)) {
                // Stores the data of the selected entry, not the text shown.
                holder->SetValue(column, selectedData(*static_cast<gv::ui::Combo*>(control)));
            }
        }
    }
}

}  // namespace garavio::estimate
