// Gathering the form back into the vehicle record before a save, and the due dates as the save
// writes them.
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

// A code kept in a Tag or typed into a field, as a number: empty, or a text that is no number,
// counts as 0 (a tag left empty by a cleared picker must not stop the save).
double codeNumber(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || !gv::vb::isNumeric(t) ? 0 : gv::vb::cdbl(gv::Value(t));
}

std::int32_t wholeCodeOf(const QString& text) {
    return gv::vb::clng(codeNumber(text));
}

std::int32_t numberOf(const gv::ui::Num& field) {
    // An empty date part becomes 0, which the callers read as "not entered".
    const QVariant& v = field.Value();
    return !v.isValid() || v.isNull() || !gv::vb::isNumeric(v) ? 0 : gv::vb::clng(v);
}

gv::Value amountValue(const gv::ui::Num& field) {
    // Unlike numberOf, this keeps the value as it is without making it a whole number; only an
    // empty field becomes 0.
    const QVariant& v = field.Value();
    return !v.isValid() || v.isNull() ? gv::Value(0) : gv::Value(v);
}

}  // namespace

FQV2XD112::EraEntry FQV2XD112::eraEntry(int era, int yearField, bool withDay) const {
    // The control accessors are reached through a non-const pointer, but the method only reads
    // from them.
    auto* self = const_cast<FQV2XD112*>(this);
    EraEntry e;
    e.era = itemData(era);
    e.year = numberOf(*self->xNVehi(yearField));
    e.month = numberOf(*self->xNVehi(yearField + 1));
    // Without a day field the day is 0, so the caller has to supply one before checking the date.
    e.day = withDay ? numberOf(*self->xNVehi(yearField + 2)) : 0;
    return e;
}

// "yyyy/mm/dd" of an era date of the form; empty when it is no valid date.
QString FQV2XD112::eraDateText(const EraEntry& e) const {
    // Both failures, an invalid date and a year below 1, give the same empty text, which the
    // callers turn into their own error code.
    if (!mobjSysHelper->IsEraDateValid(e.era, e.year, e.month, e.day)) {
        return {};
    }
    const std::int32_t year = mobjSysHelper->EraToDate(e.era, e.year, e.month, e.day);
    if (year < 1) {
        return {};
    }
    // Month and day are padded to two digits: 2025, 4 and 9 give "2025/04/09".
    return QStringLiteral("%1/%2/%3")
        .arg(year)
        .arg(e.month, 2, 10, QLatin1Char('0'))
        .arg(e.day, 2, 10, QLatin1Char('0'));
}

// Returns 0, or -100, -101 or -102 for the registration, first-registration or NOx date. The
// record is filled step by step, so after an error it already holds everything written before the
// failing date, and the caller must not save it.
std::int32_t FQV2XD112::VehiInfo_Collect() {
    gv::suite::clsCCOL& vehicle = *mcolVehi;

    vehicle.SetValue(u"TVehi-PlateRiku", codeNumber(xFVehi(0)->Tag()));
    vehicle.SetValue(u"TVehi-Tokuisaki", codeNumber(xFVehi(60)->Tag()));

    // A billing customer equal to what the customer's own record already bills to is kept as 0:
    // 0 stands for the arrangement registered with the customer.
    const QString billingTag = xFVehi(61)->Tag();
    if (!billingTag.isEmpty() && billingTag != QStringLiteral("0")) {
        const gv::Value registered = mobjDbAccess->ReadRow(
            *mcnVehiInfo, u"TUserInfo", u"TUser-SeikyuNo",
            QStringLiteral("[TUser-No]=") + gv::vb::cstr(gv::Value(codeNumber(xFVehi(60)->Tag()))));
        const double registeredNo =
            gv::vb::isNull(registered) || !gv::vb::isNumeric(registered) ? 0 : gv::vb::cdbl(registered);
        const double billing = codeNumber(billingTag);
        // Two cases become 0. If customer 120 is registered as billing to 300, a choice of 300 is
        // stored as 0; if nothing is registered, a choice of 120 itself is. Any other choice, such
        // as 500, is kept.
        if (billing == registeredNo || (registeredNo == 0 && billing == codeNumber(xFVehi(60)->Tag()))) {
            // The Tag itself is changed, and the SetValue for TVehi-SeikyuNo just after reads it,
            // so this has to come first.
            xFVehi(61)->setTag(QStringLiteral("0"));
        }
    }

    vehicle.SetValue(u"TVehi-SeikyuNo", codeNumber(xFVehi(61)->Tag()));
    vehicle.SetValue(u"TVehi-Shamei", wholeCodeOf(xFVehi(5)->Tag()));
    const QString model = xFVehi(19)->Tag();
    // A Tag of "3,27" stores 3 and 27. Without a comma both columns keep what the record already
    // held.
    if (model.contains(u',')) {
        const QStringList parts = model.split(u',');
        vehicle.SetValue(u"TVehi-AishouMkCd", wholeCodeOf(parts.value(0)));
        vehicle.SetValue(u"TVehi-Aishou", wholeCodeOf(parts.value(1)));
    }
    vehicle.SetValue(u"TVehi-BodyKeijyo", wholeCodeOf(xFVehi(4)->Tag()));
    vehicle.SetValue(u"TVehi-DlDate", 0);
    vehicle.SetValue(u"BranchCD", glngBCODE);

    // Controls without a DataField take no part. This runs after the codes from the Tags, so a
    // control bound to one of those columns would overwrite the value set above.
    for (gv::ui::Control* c : controls()) {
        const QString& column = c->DataField();
        if (column.isEmpty()) {
            continue;
        }
        const QString kind = c->kind();
        if (kind == QStringLiteral("xField") || kind == QStringLiteral("xKana")) {
            const QString text = static_cast<gv::ui::Field*>(c)->Text();
            // A help ID of 1 marks a field whose text is converted by TextToValue; the others
            // store their text unchanged, even when empty.
            vehicle.SetValue(column, c->WhatsThisHelpID() == 1 ? TextToValue(text) : gv::Value(text));
        } else if (kind == QStringLiteral("xNum")) {
            // Combos are the only kind that must find their column already in the record; one with
            // no selection stores 0.
            vehicle.SetValue(column, static_cast<gv::ui::Num*>(c)->Value());
        } else if (kind == QStringLiteral("xCombo") && vehicle.Exists(column)) {
            auto* combo = static_cast<gv::ui::Combo*>(c);
            vehicle.SetValue(column, combo->ListIndex() < 0 ? 0 : combo->ItemData(combo->ListIndex()));
        }
    }

    const struct {
        QStringView switchColumn;
        double typed;
        QStringView amountColumn;
        int field;
    } amounts[] = {{u"TVehi-JuryoZeiCD", 0, u"TVehi-JuryoZei", 13},
                   {u"TVehi-JibaisekiCD", 0, u"TVehi-Jibaiseki", 14},
                   {u"TVehi-InsiDaiMode", 2, u"TVehi-InsiDai", 15},
                   {u"TVehi-DaikoRyoMode", 2, u"TVehi-DaikoRyo", 16}};
    // Must follow the control loop, which may have just updated the switch columns. An amount is
    // kept only when its switch equals the typed value, 0 for the two codes and 2 for the two
    // modes; otherwise, or when the switch is null, it is stored as 0.
    for (const auto& a : amounts) {
        const gv::Value code = vehicle.GetValue(a.switchColumn);
        const bool typed = !gv::vb::isNull(code) && gv::vb::isNumeric(code) && gv::vb::cdbl(code) == a.typed;
        vehicle.SetValue(a.amountColumn, typed ? amountValue(*xNVehi(a.field)) : gv::Value(0));
    }

    // The registration, first-registration and NOx dates; the first that fails decides.
    const EraEntry registered = eraEntry(0, 0, true);
    // One filled part is enough to demand a whole date: a year without month and day fails with
    // -100 instead of being dropped.
    if (registered.year != 0 || registered.month != 0 || registered.day != 0) {
        const QString text = eraDateText(registered);
        if (text.isEmpty()) {
            return -100;
        }
        vehicle.SetValue(u"TVehi-TourokuBi", text);
    } else {
        vehicle.SetValue(u"TVehi-TourokuBi", QString());
    }

    const EraEntry first = eraEntry(1, 3, false);
    if (first.year != 0 && first.month != 0) {
        // The form has no day for this date, so the first of the month stands in for the check and
        // the conversion.
        if (!mobjSysHelper->IsEraDateValid(first.era, first.year, first.month, 1)) {
            return -101;
        }
        const std::int32_t year = mobjSysHelper->EraToDate(first.era, first.year, first.month, 1);
        if (year < 1) {
            return -101;
        }
        vehicle.SetValue(u"TVehi-ShodoNen", year);
        vehicle.SetValue(u"TVehi-ShodoTuki", first.month);
    } else if (first.year != 0) {
        const std::int32_t year = mobjSysHelper->EraToDate(first.era, first.year);
        if (year < 1) {
            return -101;
        }
        vehicle.SetValue(u"TVehi-ShodoNen", year);
    } else {
        vehicle.SetValue(u"TVehi-ShodoNen", 0);
        vehicle.SetValue(u"TVehi-ShodoTuki", 0);
    }

    const EraEntry nox = eraEntry(18, 22, true);
    if (nox.year != 0 || nox.month != 0 || nox.day != 0) {
        const QString text = eraDateText(nox);
        if (text.isEmpty()) {
            return -102;
        }
        vehicle.SetValue(u"TVehi-NOxDT", text);
    } else {
        vehicle.SetValue(u"TVehi-NOxDT", QString());
    }

    // Only the seating layout the vehicle uses is kept.
    const gv::Value child = vehicle.GetValue(u"TVehi-ChildFlg");
    // A null or non-numeric flag counts as not 1, so the ordinary seats stay and the child seats
    // are cleared. It has to come after the control loop, which could fill these columns again.
    if (!gv::vb::isNull(child) && gv::vb::isNumeric(child) && gv::vb::cdbl(child) == 1) {
        for (QStringView column : {u"TVehi-Teiin1", u"TVehi-Teiin2", u"TVehi-Teiin3"}) {
            vehicle.SetValue(column, 0);
        }
    } else {
        for (QStringView column : {u"TVehi-ChildTeiin1", u"TVehi-ChildTeiin2"}) {
            vehicle.SetValue(column, 0);
        }
    }
    return 0;
}

void FQV2XD112::CollectSpecFields() {
    // Covers fields 8 to 18 only and converts each text with TextToValue whatever its help ID,
    // unlike the loop in VehiInfo_Collect.
    for (int i = 8; i <= 18; ++i) {
        gv::ui::Field& field = *xFVehi(i);
        if (!field.DataField().isEmpty()) {
            mcolVehi->SetValue(field.DataField(), TextToValue(field.Text()));
        }
    }
}

// Kind 1 reads the inspection date from combo 8 and fields 6 to 8; any other kind reads combo 9
// and fields 10 to 12. On an error the literal is left unchanged, so the result must be tested
// before it is used.
std::int32_t FQV2XD112::GetDueDateSql(std::int16_t kind, QString& literal) {
    const bool inspection = kind == 1;
    const EraEntry e = inspection ? eraEntry(8, 6, true) : eraEntry(9, 10, true);
    if (e.year == 0 && e.month == 0 && e.day == 0) {
        // An unentered date is the bare SQL word, without the quotes a real date gets, as in
        // '2026/03/31'.
        literal = QStringLiteral("Null");
        return 0;
    }
    const QString text = eraDateText(e);
    if (text.isEmpty()) {
        return inspection ? -100 : -101;
    }
    literal = u'\'' + text + u'\'';
    return 0;
}

}  // namespace garavio::vehicle_info
