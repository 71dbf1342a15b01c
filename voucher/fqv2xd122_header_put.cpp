/*
 * Copies what the voucher form's header controls hold into the record gcolDenBase. DenHeader_Put
 * first has headerDateInto check and store the date groups, stopping at the first one refused,
 * then copies the bound controls, and last lets moveDueDates push the two due dates forward. That
 * step reads columns the earlier ones may have written, so the order matters. mDueDateMove
 * outlives the call and lets a repeated call start from the dates before the move.
 */
#include <QDate>
#include <QTime>

#include "foundation/era_fields.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

// A date column as a date; Null, Empty and 0 are the date zero (no date).
gv::OaDate dateOf(const Record& record, QStringView column) {
    const gv::Value v = record->GetValue(column);
    if (gv::vb::isNull(v) || !v.isValid()) {
        return gv::OaDate();
    }
    return gv::vb::cdate(v);
}

// The time of day is kept. QDate::addYears falls back to 28 February where the target year has no
// 29th: 2024/02/29 plus 2 years is 2026/02/28.
gv::OaDate addYears(gv::OaDate date, int years) {
    return gv::OaDate::fromParts(date.date().addYears(years), date.time());
}

void setDate(const Record& record, QStringView column, gv::OaDate date) {
    record->SetValue(column, date.isZero() ? gv::Value(0) : gv::value(date));
}

QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

}  // namespace

std::int32_t FQV2XD122::workGroupClass() const {
    const QString code = gv::vb::cstr(vsDenpyo()->data(1, 6)).trimmed();
    return gv::vb::isNumeric(code) ? gv::vb::clng(gv::Value(code)) : 0;
}

// Returns 0 when the date is stored or counts as not entered, and the group's code when it is
// refused, which leaves the column as it was. A single zero among year, month and day stores 0 for
// the whole date.
std::int32_t FQV2XD122::headerDateInto(int group) {
    const HeaderDate& d = kHeaderDates[group];
    gv::ui::Num& year = *xNDate(d.year);
    gv::ui::Num& month = *xNDate(d.year + 1);
    gv::ui::Num& day = *xNDate(d.year + 2);
    auto zero = [](const gv::ui::Num& field) { return gv::vb::cdbl(gv::vb::nz(field.Value(), 0)) == 0; };
    if (zero(year) || zero(month) || zero(day)) {
        gcolDenBase->SetValue(d.column, 0);
        return 0;
    }
    std::int32_t status = 0;
    const QString text = EraFieldsToDate(*mclsSysHelper, *xCDen(d.era), year, month, day, status);
    const QDate calendarDay = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (status != 0 || !calendarDay.isValid()) {
        return d.code;
    }
    QTime time(0, 0);
    if (group == kReservationDate) {
        // The hour field goes up to 24, which is no time of day: the date is refused.
        time = QTime(gv::vb::clng(gv::vb::nz(xNDate(6)->Value(), 0)),
                     gv::vb::clng(gv::vb::nz(xNDate(7)->Value(), 0)));
        if (!time.isValid()) {
            return d.code;
        }
    }
    gcolDenBase->SetValue(d.column, gv::value(gv::OaDate::fromParts(calendarDay, time)));
    return 0;
}

// A refused date ends the call with the earlier groups already written and the controls not yet
// copied. Otherwise the result is that of moveDueDates, or 0 when intSkipShaken is not 0.
std::int32_t FQV2XD122::DenHeader_Put(std::int16_t intSkipShaken) {
    for (int group = 0; group < int(std::size(kHeaderDates)); ++group) {
        if (const std::int32_t code = headerDateInto(group); code != 0) {
            return code;
        }
    }

    for (gv::ui::Control* control : controls()) {
        const QString column = control->DataField();
        if (column.isEmpty()) {
            continue;
        }
        if (auto* text = dynamic_cast<gv::ui::Field*>(control)) {
            gcolDenBase->SetValue(column, text->Text());
        } else if (auto* number = dynamic_cast<gv::ui::Num*>(control)) {
            gcolDenBase->SetValue(column, number->Value());
        } else if (auto* combo = dynamic_cast<gv::ui::Combo*>(control)) {
            gcolDenBase->SetValue(column, combo->ListIndex() < 0 ? 0 : combo->ItemData(combo->ListIndex()));
        }
    }

    // Comes after the control loop, which could otherwise write old vehicle values back. With
    // ShakenDT at 0, moveDueDates returns before it reads gcolVehi, which is null here.
    if (gcolVehi == nullptr &&
        (dblOf(gcolDenBase, u"TDenBase-VehiNo") != 0 || dblOf(gcolDenBaseOld, u"TDenBase-VehiNo") != 0)) {
        for (QStringView column : {u"TDenBase-VehiNo", u"TDenBase-PltRikuCD", u"TDenBase-PltNo",
                                   u"TDenBase-ShakenDT", u"TDenBase-JibaiDT"}) {
            gcolDenBase->SetValue(column, 0);
        }
        for (QStringView column :
             {u"TDenBase-PltRikuNM", u"TDenBase-PltBunrui", u"TDenBase-PltKana", u"TDenBase-PltNo2"}) {
            gcolDenBase->SetValue(column, QString());
        }
    }

    std::int32_t result = 0;
    if (intSkipShaken == 0) {
        result = moveDueDates();
    }

    gcolDenBase->SetValue(u"TDenBase-JGrpNM", trimmedRight(xCDen(1)->Text()));
    gcolDenBase->SetValue(u"TDenBase-UketukeNM", trimmedRight(xCDen(2)->Text()));
    gcolDenBase->SetValue(u"TDenBase-MechaNM", trimmedRight(xCDen(3)->Text()));
    gcolDenBase->SetValue(u"TDenBase-FuriNM", trimmedRight(xCDen(4)->Text()));
    gv::ui::Combo& group = *xCDen(1);
    gcolDenBase->SetValue(u"TDenBase-JGrpClass",
                          group.ListIndex() < 0 ? QString() : group.SubItem(group.ListIndex(), 2).trimmed());
    if (option(8) == 1) {
        const std::int32_t lease = lngOf(gcolDenBase, u"TDenBase-LDenKbn");
        if (lease == 50 || lease == 80) {
            gcolDenBase->SetValue(u"TDenBase-LDenKbn", 30);
        }
    }
    return result;
}

std::int32_t FQV2XD122::moveDueDates() {
    // The due dates move once per form: a later call starts again from the dates before the
    // first move, so a second register (or a register after the history picker) neither
    // advances them again nor repeats the message.
    // Dates that something else changed since (another vehicle taken in) start afresh.
    if (mDueDateMove.has_value() && (dateOf(gcolDenBase, u"TDenBase-ShakenDT") != mDueDateMove->shakenAfter ||
                                     dateOf(gcolDenBase, u"TDenBase-JibaiDT") != mDueDateMove->jibaiAfter)) {
        mDueDateMove.reset();
    }
    const bool movedBefore = mDueDateMove.has_value();
    if (movedBefore) {
        setDate(gcolDenBase, u"TDenBase-ShakenDT", mDueDateMove->shakenBefore);
        setDate(gcolDenBase, u"TDenBase-JibaiDT", mDueDateMove->jibaiBefore);
        // The dates after the move are set to the restored ones too. If a test below returns
        // early, the next call still finds the record matching and keeps the memory of the first
        // move.
        mDueDateMove->shakenAfter = mDueDateMove->shakenBefore;
        mDueDateMove->jibaiAfter = mDueDateMove->jibaiBefore;
    }
    // Runs after the restore, so the old record receives the date before any move and the
    // comparison below counts it as untouched.
    if (mlngShowMode == 2 && dateOf(gcolDenBaseOld, u"TDenBase-ShakenDT").isZero()) {
        gcolDenBaseOld->SetValue(u"TDenBase-ShakenDT", gcolDenBase->GetValue(u"TDenBase-ShakenDT"));
    }
    // Without a vehicle from the host the vehicle counts as changed only when it is not the
    // loaded voucher's.
    const double handedVehicle = gdblVehiNo != 0 ? gdblVehiNo : dblOf(gcolDenBaseOld, u"TDenBase-VehiNo");
    const bool dueDateUntouched =
        lngOf(gcolDenBaseOld, u"TDenBase-Type") < 4 &&
        dateOf(gcolDenBase, u"TDenBase-ShakenDT") == dateOf(gcolDenBaseOld, u"TDenBase-ShakenDT");
    // The move goes on for a different vehicle, or for a voucher whose old type is below 4 and
    // whose ShakenDT still equals the old one. Otherwise the date is taken as settled.
    if (mdblVehiNo == handedVehicle && !dueDateUntouched) {
        return 0;
    }
    gv::ui::Combo& type = *xCDen(0);
    const int typeCode = type.ListIndex() < 0 ? 0 : type.ItemData(type.ListIndex());
    if (typeCode != 4 && typeCode != 5) {
        return 0;
    }
    const gv::OaDate shaken = dateOf(gcolDenBase, u"TDenBase-ShakenDT");
    if (shaken.isZero() || workGroupClass() != 1) {
        return 0;
    }
    const gv::OaDate jibai = dateOf(gcolDenBase, u"TDenBase-JibaiDT");
    const gv::OaDate completed = dateOf(gcolDenBase, u"TDenBase-DeDT");
    const int years = lngOf(gcolVehi, u"TVehi-YukoNen");
    std::int32_t result = 0;
    // Both ends count. With ShakenDT 2024/06/30 the span starts on 2024/05/16; completion on
    // 2024/05/20 and 2 years give 2026/06/30, so no days are lost by coming early.
    if (gv::OaDate(shaken.serial - 45) <= completed && completed <= shaken) {
        setDate(gcolDenBase, u"TDenBase-ShakenDT", addYears(shaken, years));
        if (!jibai.isZero()) {
            setDate(gcolDenBase, u"TDenBase-JibaiDT", addYears(jibai, years));
        }
    } else if (completed.serial > 0) {
        // Outside that span the term is counted from completion and ends the day before its
        // anniversary: 2024/07/10 and 2 years give 2026/07/09.
        const gv::OaDate newShaken(addYears(completed, years).serial - 1);
        setDate(gcolDenBase, u"TDenBase-ShakenDT", newShaken);
        if (!jibai.isZero()) {
            // A JibaiDT later than completion moves from its own date; one that is the same or
            // earlier takes the new ShakenDT.
            setDate(gcolDenBase, u"TDenBase-JibaiDT", completed < jibai ? addYears(jibai, years) : newShaken);
        }
        result = 100;
    } else {
        return 0;
    }
    mDueDateMove = DueDateMove{shaken, jibai, dateOf(gcolDenBase, u"TDenBase-ShakenDT"),
                               dateOf(gcolDenBase, u"TDenBase-JibaiDT")};
    return movedBefore ? 0 : result;
}

}  // namespace garavio::voucher
