/*
 * Moves data between the supplement's in-memory records and the form's controls. GetTDenPlus first
 * fills a new row's defaults into the records and then shows them; SetDenPlus goes the other way
 * and stamps the rows as confirmed. Both walk the controls and let the DataField, or a check box's
 * Tag, choose the record. Dates spread over several controls and go through small binding tables
 * instead. The database is only read here, for the defaults, and a snapshot can put the records
 * back as they were before a write.
 */
#include "voucher_supplement/fqv2xd12k.h"

#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher_supplement/supplement_values.h"

namespace garavio::voucher_supplement {

namespace {

const QString kModule = QStringLiteral("FQV2XD12K");

bool isTextKind(const QString& kind) {
    return kind == u"xField" || kind == u"xTel" || kind == u"xZip" || kind == u"xKana";
}

// A supplement row the editor has never confirmed and the voucher save never numbered.
bool isNewRow(const Record& row) {
    return dblOf(row, u"TDenPlus-DenNo") == 0 && lngOf(row, u"TDenPlus-Type") == 0;
}

// A number as it enters a statement: plain decimal text.
QString sqlNumber(double value) {
    return gv::vb::cstr(gv::Value(value));
}

// Where a date field is shown: its record, its date group and its hour field (-1: no time).
struct DateBinding {
    const Record* record;
    QStringView field;
    int group;
    // The minute field is the next one: hour 6 means xNTime(6) and xNTime(7).
    int hour;
};

}  // namespace

// Picks the record from the field name. The voucher test comes first, so a TDenBase field goes to
// the header whatever its suffix. Names that match nothing, the empty one among them, give
// nullptr, and the callers skip the control.
Record FQV2XD12K::recordOfText(const QString& field) const {
    if (field.contains(u"TDenBase")) {
        return gcolDenSelf;
    }
    if (field.contains(u"-Text")) {
        return gcolDenPlus3;
    }
    if (field.contains(u"-Long")) {
        return gcolDenPlus2;
    }
    return nullptr;
}

// Numbers and combos have just two homes: whatever is not a TDenBase field lands in gcolDenPlus2,
// even an empty name, so the callers test for an empty field first.
Record FQV2XD12K::recordOfValue(const QString& field) const {
    return field.contains(u"TDenBase") ? gcolDenSelf : gcolDenPlus2;
}

// Works in two stages: defaults go into the records, then the records go into the controls.
// Exceptions are logged and end here, so success shows only in mblnLoadCompleted.
void FQV2XD12K::GetTDenPlus() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kModule, QStringLiteral("GetTDenPlus"));
    try {
        trace.setSEQ(100);
        // This date must be in the record before applyNewRowDefaults runs, which counts the time
        // to the inspection from it.
        if (isNewRow(gcolDenPlus1)) {
            recordOf(gcolDenPlus1)
                .SetValue(u"TDenPlus-Date01", recordOf(gcolDenSelf).GetValue(u"TDenBase-MiDT"));
        }
        // The desired completion follows the voucher's own until a reception or completion
        // date of the supplement is kept.
        if (lngOf(gcolDenSelf, u"TDenBase-Type") > 1 && dateSerialOf(gcolDenPlus1, u"TDenPlus-Date02") == 0 &&
            dateSerialOf(gcolDenPlus1, u"TDenPlus-Date04") == 0) {
            recordOf(gcolDenPlus1)
                .SetValue(u"TDenPlus-Date04", recordOf(gcolDenSelf).GetValue(u"TDenBase-DeDT"));
        }
        if (isNewRow(gcolDenPlus2)) {
            applyNewRowDefaults();
        }
        showRecordValues();
        showDates();
        // The weight is shown straight from the vehicle record: use 1 puts TVehi-Juryo1 in the
        // first number field, another use puts TVehi-SouJuryo1 in the second.
        if (lngOf(gcolVehi, u"TVehi-Youto") == 1) {
            xNPlus(0)->setValue(recordOf(gcolVehi).GetValue(u"TVehi-Juryo1"));
        } else {
            xNPlus(1)->setValue(recordOf(gcolVehi).GetValue(u"TVehi-SouJuryo1"));
        }
        // The sign carries the unit: a negative number such as -12 turns the caption from months
        // to days.
        if (gv::vb::cdbl(gv::vb::nz(xNPlus(5)->Value(), 0)) < 0) {
            xNPlus(5)->setCaption(
                QString(xNPlus(5)->Caption()).replace(QStringLiteral("月数"), QStringLiteral("日数")));
        }
        mblnLoadCompleted = true;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
}

void FQV2XD12K::applyNewRowDefaults() {
    gv::suite::clsCCOL& row = recordOf(gcolDenPlus2);
    const gv::suite::clsCCOL& voucher = recordOf(gcolDenSelf);
    row.SetValue(u"TDenPlus-Long01", voucher.GetValue(u"TDenBase-UketukeCD"));

    // An earlier live sales, transfer or reversal voucher before the estimate date makes a
    // returning customer or vehicle (2), else a new one (1).
    const QString earlier = QStringLiteral("[TDenBase-DlDate] = 0 AND [TDenBase-Type] >= 4 ") +
                            QStringLiteral("AND [TDenBase-UriDT] < '") +
                            gv::vb::cstr(voucher.GetValue(u"TDenBase-MiDT")) + QStringLiteral("' ");
    // A nonzero mintUserKubun names the column to read: 3 gives TUser-KeyCD3 of the voucher's
    // customer. A non-numeric or zero code leaves TDenPlus-Long03 as it was and does not fall back
    // to the count.
    if (mintUserKubun != 0) {
        const gv::Value kept = mobjDbAccess->ReadRow(
            mcnDenPlus, u"TUserInfo", QStringLiteral("TUser-KeyCD%1").arg(mintUserKubun),
            QStringLiteral("[TUser-No]=") + sqlNumber(dblOf(gcolDenSelf, u"TDenBase-TokuNo")));
        const QString text = gv::vb::cstr(kept);
        if (gv::vb::isNumeric(text) && gv::vb::clng(gv::vb::textToValue(text)) != 0) {
            row.SetValue(u"TDenPlus-Long03", gv::vb::clng(gv::vb::textToValue(text)));
        }
    } else {
        const long count = mobjDbAccess->CountRows(mcnDenPlus, u"TDenBaseInfo",
                                                   earlier + QStringLiteral("AND [TDenBase-TokuNo] = ") +
                                                       sqlNumber(dblOf(gcolDenSelf, u"TDenBase-TokuNo")) +
                                                       QStringLiteral(" "));
        row.SetValue(u"TDenPlus-Long03", count != 0 ? 2 : 1);
    }
    // The vehicle is already loaded, so its key code comes from gcolVehi without a query and is
    // taken over even when it is 0.
    if (mintVehiKubun != 0) {
        row.SetValue(u"TDenPlus-Long04",
                     recordOf(gcolVehi).GetValue(QStringLiteral("TVehi-KeyCD%1").arg(mintVehiKubun)));
    } else {
        const long count = mobjDbAccess->CountRows(mcnDenPlus, u"TDenBaseInfo",
                                                   earlier + QStringLiteral("AND [TDenBase-VehiNo] = ") +
                                                       sqlNumber(dblOf(gcolDenSelf, u"TDenBase-VehiNo")) +
                                                       QStringLiteral(" "));
        row.SetValue(u"TDenPlus-Long04", count != 0 ? 2 : 1);
    }

    const double expiry = dateSerialOf(gcolDenSelf, u"TDenBase-ShakenDT");
    const double reception = dateSerialOf(gcolDenPlus1, u"TDenPlus-Date01");
    // Both dates are needed; otherwise the time left and the planned month are not set. When only
    // the number of months is absent, the planned month is still written.
    if (expiry > 0 && reception > 0) {
        const TimeToInspection time =
            timeToInspection(gv::OaDate(reception).date(), gv::OaDate(expiry).date());
        if (time.months) {
            row.SetValue(u"TDenPlus-Long12", *time.months);
        }
        row.SetValue(u"TDenPlus-Long11", time.plannedMonth);
    }

    // Class 1 starts from the vehicle's own tax code and period. Other classes start with both at
    // 0, and TDenPlus-Long15 is not written for them.
    if (lngOf(gcolDenSelf, u"TDenBase-JGrpClass") == 1) {
        const gv::suite::clsCCOL& vehicle = recordOf(gcolVehi);
        row.SetValue(u"TDenPlus-Long15", vehicle.GetValue(u"TVehi-JikaKubun"));
        row.SetValue(u"TDenPlus-Long29", vehicle.GetValue(u"TVehi-JuryoZeiCD"));
        row.SetValue(u"TDenPlus-Long16", vehicle.GetValue(u"TVehi-YukoNen"));
    } else {
        row.SetValue(u"TDenPlus-Long29", 0);
        row.SetValue(u"TDenPlus-Long16", 0);
    }
}

// Shows the records by walking the controls once. The static casts below rest on kind() naming the
// control's real class.
void FQV2XD12K::showRecordValues() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const QString& field = control->DataField();
        if (isTextKind(kind) || kind == u"xNum") {
            control->setProp(u"CancelKey", 1);
            control->setProp(u"LostFocusAtFullInput", true);
            control->setProp(u"LostFocusAtHorzArrow", 2);
            control->setProp(u"LostFocusAtVertArrow", 0);
        }
        if (isTextKind(kind)) {
            const Record record = recordOfText(field);
            if (field.isEmpty() || record == nullptr) {
                continue;
            }
            // A text control on a Long field holds a number, so it is formatted here and read back
            // through TextToValue in SetDenPlus.
            if (record == gcolDenPlus2) {
                control->setProp(u"Text", gv::vb::format(record->GetValue(field), u"#"));
            } else {
                QString value;
                long size = 0;
                QString type;
                recordOf(record).FieldInfo(field, value, size, type);
                // The field's own size becomes the input limit, so typed text cannot outgrow the
                // record field.
                control->setProp(u"MaxLengthB", qint64(size));
                control->setProp(u"Text", value);
            }
        } else if (kind == u"xNum") {
            if (field.isEmpty()) {
                continue;
            }
            QString text;
            recordOf(recordOfValue(field)).GetValueTo(field, text);
            if (gv::vb::isNumeric(text)) {
                control->setProp(u"Value", gv::vb::textToValue(text));
            }
        } else if (kind == u"xCombo") {
            control->setProp(u"LostFocusAtHorzArrow", 1);
            control->setProp(u"LostFocusAtVertArrow", 0);
            if (field.isEmpty()) {
                continue;
            }
            QString text;
            recordOf(recordOfValue(field)).GetValueTo(field, text);
            auto& combo = static_cast<gv::ui::Combo&>(*control);
            // An empty field is looked up as code 0, the same code SetDenPlus writes for a combo
            // without a selection.
            combo.setListIndex(FindItemDataIndex(text.isEmpty() ? QStringLiteral("0") : text, combo));
        } else if (kind == u"xCheck") {
            const QString& tag = control->Tag();
            if (!tag.isEmpty()) {
                static_cast<gv::ui::Check&>(*control).setValue(lngOf(gcolDenPlus2, tag) == 1 ? 1 : 0);
            }
        }
    }
}

// A serial of 0 or less means no date and leaves the controls as they are. A group covers three
// date fields: TDenPlus-Date02 is group 4, so it shows in xNDate(12) to xNDate(14), with its time
// in xNTime(6) and xNTime(7).
void FQV2XD12K::showDates() {
    const DateBinding dates[] = {{&gcolDenPlus1, u"TDenPlus-Date01", 0, 0},
                                 {&gcolDenPlus1, u"TDenPlus-Date02", 4, 6},
                                 {&gcolDenPlus1, u"TDenPlus-Date03", 1, -1},
                                 {&gcolDenPlus1, u"TDenPlus-Date04", 3, 4},
                                 {&gcolDenSelf, u"TDenBase-YoDT", 2, 2}};
    for (const DateBinding& d : dates) {
        const double serial = dateSerialOf(*d.record, d.field);
        if (serial <= 0) {
            continue;
        }
        const gv::OaDate date(serial);
        DateToEraFields(*mobjSysHelper, date, *xCGg(d.group), *xNDate(3 * d.group), *xNDate(3 * d.group + 1),
                        *xNDate(3 * d.group + 2));
        if (d.hour >= 0) {
            xNTime(d.hour)->setValue(date.time().hour());
            xNTime(d.hour + 1)->setValue(date.time().minute());
        }
    }
}

// --- writing back --------------------------------------------------------------------------

bool FQV2XD12K::SetDenPlus() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kModule, QStringLiteral("SetDenPlus"));
    try {
        trace.setSEQ(100);
        for (gv::ui::Control* control : controls()) {
            const QString kind = control->kind();
            const QString& field = control->DataField();
            if (isTextKind(kind)) {
                const Record record = recordOfText(field);
                if (field.isEmpty() || record == nullptr) {
                    continue;
                }
                const QString text = control->prop(u"Text").toString();
                recordOf(record).SetValue(field,
                                          record == gcolDenPlus2 ? TextToValue(text) : gv::Value(text));
            } else if (kind == u"xNum") {
                if (!field.isEmpty()) {
                    recordOf(recordOfValue(field))
                        .SetValue(field, static_cast<gv::ui::Num&>(*control).Value());
                }
            } else if (kind == u"xCombo") {
                if (!field.isEmpty()) {
                    const auto& combo = static_cast<const gv::ui::Combo&>(*control);
                    const std::int32_t code = combo.ListIndex() >= 0 ? combo.ItemData(combo.ListIndex()) : 0;
                    recordOf(recordOfValue(field)).SetValue(field, code);
                }
            } else if (kind == u"xCheck") {
                const QString& tag = control->Tag();
                if (!tag.isEmpty()) {
                    recordOf(gcolDenPlus2)
                        .SetValue(tag, static_cast<gv::ui::Check&>(*control).Value() == 1 ? 1 : 0);
                }
            }
        }
        trace.setSEQ(200);
        // Type 11 ends the new-row state: isNewRow then fails, so a later load of this record
        // keeps the values instead of putting defaults over them.
        recordOf(gcolDenPlus1).SetValue(u"TDenPlus-Type", 11);
        // Groups and hour fields must match the table in showDates, or a date would be read from
        // other controls than those it was shown in.
        const DateBinding dates[] = {{&gcolDenPlus1, u"TDenPlus-Date01", 0, 0},
                                     {&gcolDenPlus1, u"TDenPlus-Date02", 4, 6},
                                     {&gcolDenPlus1, u"TDenPlus-Date04", 3, 4},
                                     {&gcolDenPlus1, u"TDenPlus-Date03", 1, -1},
                                     {&gcolDenSelf, u"TDenBase-YoDT", 2, 2}};
        for (const DateBinding& d : dates) {
            const QString day = dateOfGroup(d.group);
            // No date is stored as 0, which showDates and the defaults treat as absent.
            if (day.isEmpty()) {
                recordOf(*d.record).SetValue(d.field, 0);
                continue;
            }
            // A date without time fields is stored at midnight, and an empty time field counts as
            // 0.
            QTime time(0, 0);
            if (d.hour >= 0) {
                time = QTime(gv::vb::clng(gv::vb::nz(xNTime(d.hour)->Value(), 0)),
                             gv::vb::clng(gv::vb::nz(xNTime(d.hour + 1)->Value(), 0)));
            }
            recordOf(*d.record).SetValue(
                d.field, gv::value(gv::OaDate::fromParts(QDate::fromString(day, u"yyyy/MM/dd"), time)));
        }
        recordOf(gcolDenPlus2).SetValue(u"TDenPlus-Type", 11);
        trace.setSEQ(300);
        gv::suite::clsCCOL& texts = recordOf(gcolDenPlus3);
        texts.SetValue(u"TDenPlus-Type", 11);
        // The names shown in six combos are kept beside their codes: i = 2 writes the text of
        // xCDen(6) to TDenPlus-Text03. This runs after the control loop, so it wins over a text
        // control bound to the same field.
        const int named[] = {1, 13, 6, 7, 4, 5};
        for (int i = 0; i < 6; ++i) {
            texts.SetValue(QStringLiteral("TDenPlus-Text%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                           xCDen(named[i])->Text());
        }
        return true;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        return false;
    }
}

// The status is dropped because the callers go by the text alone: empty means no date, otherwise
// they parse it as yyyy/MM/dd.
QString FQV2XD12K::dateOfGroup(int group) {
    std::int32_t status = 0;
    return EraFieldsToDate(*mobjSysHelper, *xCGg(group), *xNDate(3 * group), *xNDate(3 * group + 1),
                           *xNDate(3 * group + 2), status);
}

// --- the records as they were --------------------------------------------------------------

FQV2XD12K::RecordsSnapshot FQV2XD12K::takeSnapshot() const {
    RecordsSnapshot snapshot;
    for (const Record& record : {gcolDenSelf, gcolDenPlus1, gcolDenPlus2, gcolDenPlus3}) {
        if (record == nullptr) {
            continue;
        }
        RecordsSnapshot::Row row{record, {}};
        // Fields are counted from 1. The text from FieldAt is dropped in favour of GetValue, so
        // that restore writes back the value itself.
        for (long i = 1; i <= record->FieldCount(); ++i) {
            QString name;
            QString text;
            if (record->FieldAt(i, name, text)) {
                row.fields.append({name, record->GetValue(name)});
            }
        }
        snapshot.rows.append(row);
    }
    return snapshot;
}

// Writes through the record handle kept in each row, not through the globals, and sets only the
// captured fields; a field added since then would remain.
void FQV2XD12K::RecordsSnapshot::restore() const {
    for (const Row& row : rows) {
        for (const auto& [name, value] : row.fields) {
            row.record->SetValue(name, value);
        }
    }
}

}  // namespace garavio::voucher_supplement
