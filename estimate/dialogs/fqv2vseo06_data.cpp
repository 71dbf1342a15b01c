// The trade-in dialog's data: the three trade-in records into the controls and back, and the
// clear that invalidates the trade-in.
#include <cmath>

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/field_values.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// The type code is compared as text because FieldInfo and FieldAt hand it over as a QString. It
// decides two things: whether a column's size becomes a field's byte limit on load, and whether
// ClearTradeIn empties a column with text or with 0.
const QString kUnicodeText = QStringLiteral("202");

// The records a bound control looks its column up in, in this order: the appraisal, the vehicle,
// the vehicle's details. The first that has the column holds it.
enum class Holder { None, Appraisal, Vehicle, Details };

// Loading and saving both come through here, so a column present in two records is read from and
// written to the same one. A record that is null is passed over, and an unbound control or unknown
// column gives None.
Holder holderOf(const QString& column) {
    if (column.isEmpty()) {
        return Holder::None;
    }
    if (gclsCCOLEOI != nullptr && gclsCCOLEOI->Exists(column)) {
        return Holder::Appraisal;
    }
    if (gclsCCOLSVHI != nullptr && gclsCCOLSVHI->Exists(column)) {
        return Holder::Vehicle;
    }
    if (gclsCCOLSVHI2 != nullptr && gclsCCOLSVHI2->Exists(column)) {
        return Holder::Details;
    }
    return Holder::None;
}

// None gives nullptr, which the callers test before they read or write. For the other holders the
// pointer was already found to be set by holderOf.
Record recordOf(Holder holder) {
    switch (holder) {
        case Holder::Appraisal:
            return gclsCCOLEOI;
        case Holder::Vehicle:
            return gclsCCOLSVHI;
        case Holder::Details:
            return gclsCCOLSVHI2;
        case Holder::None:
            break;
    }
    return nullptr;
}

bool isTextField(const gv::ui::Control& control) {
    return control.kind() == u"xField" || control.kind() == u"xText";
}

void inputSettings(gv::ui::InputControl& input, int horizontal) {
    input.setCancelKey(1);
    input.setLostFocusAtFullInput(true);
    input.setLostFocusAtHorzArrow(horizontal);
    input.setLostFocusAtVertArrow(0);
}

// A number as the "#" format shows it: the nearest whole number, halves away from zero, no
// leading zeros, nothing for 0.
QString wholeNumberText(const QString& text) {
    // "0012" gives "12", "2.5" gives "3" and "0.4" gives empty text, since it rounds to 0. The
    // fixed format with no decimals keeps large values out of exponent notation.
    const double rounded = std::round(gv::vb::cdbl(gv::Value(text)));
    return rounded == 0 ? QString() : QString::number(rounded, 'f', 0);
}

// A stored date later than the zero date (1899-12-30), which stands for none.
bool isDateAfterZero(const gv::Value& value) {
    // Null, unset and empty values leave before the conversion to a number. A stored 0 fails the
    // last test, while 1 (1899-12-31) already passes it.
    if (gv::vb::isNull(value) || !value.isValid() || gv::vb::cstr(value).isEmpty()) {
        return false;
    }
    return gv::vb::cdbl(value) > 0;
}

// The entry whose text reads as the stored value; the texts are padded to a common width, which
// is display only.
int entryByText(const QString& stored, const gv::ui::Combo& list) {
    // Both sides are trimmed, so a stored "3.5" finds the entry "  3.5". An empty stored value
    // returns -1 at once and so cannot select a blank entry. With duplicate texts the first entry
    // wins.
    const QString wanted = stored.trimmed();
    if (wanted.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).trimmed() == wanted) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// A Null from the look-up becomes empty text, so the callers can put the result straight into a
// field.
QString FQV2VSEO06::readName(QStringView table, QStringView column, const QString& condition) const {
    return gv::vb::cstr(gv::vb::nz(gobjDbAccess->ReadRow(*gcnEstOrder, table, column, condition), QString()));
}

// The record holds a code while the field shows a name, so the code travels in the field's tag.
// SaveTradeInData writes TVehi-Shamei from that tag and does not read the name shown here.
void FQV2VSEO06::showCarName(const gv::Value& makerCode) {
    const double code = gv::vb::numberOrZero(makerCode);
    if (code != 0) {
        const QString text = QString::number(code, 'f', 0);
        xFVS(2)->setTag(text);
        xFVS(2)->setText(readName(u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=") + text));
    } else {
        xFVS(2)->setText(QString());
    }
}

// A pet name is identified by maker and code together, so the look-up needs both to be nonzero.
// The vehicle's own name takes precedence over the master's name when there is one; without a full
// key it is shown alone.
void FQV2VSEO06::showPetName(const gv::Value& makerKey, const gv::Value& petCode, const QString& ownName) {
    const double key = gv::vb::numberOrZero(makerKey);
    const double pet = gv::vb::numberOrZero(petCode);
    if (key != 0 && pet != 0) {
        const QString keyText = QString::number(key, 'f', 0);
        const QString petText = QString::number(pet, 'f', 0);
        // Maker 12 with pet code 345 is kept as "12,345". SaveTradeInData splits it at the comma,
        // so the order and the separator have to match there.
        xFVS(3)->setTag(keyText + u',' + petText);
        const QString master = readName(
            u"TPetName", u"TPetNM-Name",
            QStringLiteral(" [TPetNM-Maker]=") + keyText + QStringLiteral(" AND [TPetNM-Code]=") + petText);
        xFVS(3)->setText(!ownName.isEmpty() && ownName != master ? ownName : master);
    } else {
        xFVS(3)->setText(ownName);
    }
}

// A first registration of year and month; a year without a month shows its era year alone, as
// the vehicle sold keeps it. Nothing (or no such month) shows the newest era and empty parts.
void FQV2VSEO06::showFirstRegistration(std::int32_t year, std::int32_t month) {
    // The era list's statement sorts by descending code, which makes entry 0 the newest era. These
    // defaults are set before any test, so each early return below leaves a defined state.
    if (xCDgg(1)->ListCount() > 0) {
        xCDgg(1)->setListIndex(0);
    }
    xNDate(3)->setValue(0);
    xNDate(4)->setValue(0);
    xNDate(5)->setValue(1);
    if (year <= 0) {
        return;
    }
    // For year 2010 and month 0, only the era and the era year are set; the month stays at the 0
    // given above. SaveTradeInData recognises exactly that state as a year without a month.
    if (month <= 0) {
        std::int32_t era = 0;
        std::int32_t eraYear = 0;
        gobjSysHelper->DateToEra(year, era, eraYear);
        SelectComboByItemData(QString::number(era), *xCDgg(1));
        xNDate(3)->setValue(eraYear);
        return;
    }
    const QDate first(year, month, 1);
    // A month such as 13 makes the QDate invalid, and the defaults set at the top then stay in
    // place.
    if (first.isValid()) {
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(first), *xCDgg(1), *xNDate(3), *xNDate(4),
                        *xNDate(5));
    }
}

// The loop fills the bound controls from whichever record holds their column; the dates, flags,
// maker, pet name and office follow by hand because they have no binding. The details record may
// be null, since it is reached only through holderOf, but the appraisal and the vehicle are used
// directly after the loop and must exist before the call.
void FQV2VSEO06::ShowTradeInData() {
    for (gv::ui::Control* control : controls()) {
        const QString column = control->DataField();
        const Holder holder = holderOf(column);
        const Record record = recordOf(holder);
        if (isTextField(*control)) {
            auto* field = static_cast<gv::ui::Field*>(control);
            inputSettings(*field, 2);
            // The unbound fields for car name, pet name and office get only their input settings
            // here; their text is set after the loop.
            if (column.isEmpty()) {
                continue;
            }
            if (record != nullptr) {
                QString value;
                long size = 0;
                QString type;
                record->FieldInfo(column, value, size, type);
                // Only a text column's size replaces the field's byte limit. A column of another
                // type keeps the limit set by the design, such as the 5 bytes of xFVS(0).
                if (type == kUnicodeText) {
                    field->setMaxLengthB(int(size));
                }
                field->setText(value);
            }
            // Numbers show without leading zeros; a chassis number is an identity, not a number.
            if (field != xFVS(4) && gv::vb::isNumeric(field->Text())) {
                // "007" becomes "7" and "0" becomes empty. The class number in xFVS(1) loses its
                // zeros here too, and gets them back at the end of the method.
                field->setText(wholeNumberText(field->Text()));
            }
        } else if (control->kind() == u"xNum") {
            auto* number = static_cast<gv::ui::Num*>(control);
            inputSettings(*number, 2);
            // Appraisal numbers go in as the record returns them. Vehicle and details values pass
            // through text, so a Null reaches TextToValue as an empty string.
            if (holder == Holder::Appraisal) {
                number->setValue(record->GetValue(column));
            } else if (record != nullptr) {
                number->setValue(TextToValue(gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString()))));
            }
        } else if (control->kind() == u"xCombo") {
            auto* list = static_cast<gv::ui::Combo*>(control);
            list->setLostFocusAtHorzArrow(1);
            list->setLostFocusAtVertArrow(0);
            // The era lists have no column and leave here; their selection is made with the dates
            // below.
            if (record == nullptr) {
                continue;
            }
            const QString value = gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString()));
            // Appraisal lists are stored by their visible text, so they are matched by text; a
            // value that is not in the list leaves nothing selected.
            if (holder == Holder::Appraisal) {
                list->setListIndex(entryByText(value, *list));
            } else if (holder == Holder::Details &&
                       column.compare(u"TVSE-ColorNM", Qt::CaseInsensitive) == 0) {
                // A listed colour is shown as its entry again; any other as the text stored.
                list->setListIndex(listedColour(*list, value));
                if (list->ListIndex() < 0) {
                    list->setText(value);
                }
            } else if (holder == Holder::Details && column.compare(u"TVSE-Shift", Qt::CaseInsensitive) == 0) {
                // The shift is stored as text, so it is shown as it stands, whether or not the
                // list has such an entry.
                list->setText(value);
            } else {
                // The remaining lists store the item data of their entry, the counterpart of the
                // ItemData that SaveTradeInData writes for the vehicle's lists.
                list->setListIndex(FindComboIndexByData(value, *list));
            }
        }
    }

    // A new estimate is appraised today unless a date is set.
    if (glngShowMode == 2 && numberIn(gclsCCOLEOI, u"TVSE-SateiDT") == 0) {
        // Today's date goes into the record, not into the controls, so this has to come before the
        // record is read for display just below.
        gclsCCOLEOI->SetValue(u"TVSE-SateiDT", gv::value(gv::Clock::today()));
    }
    if (const gv::Value appraised = gclsCCOLEOI->GetValue(u"TVSE-SateiDT"); isDateAfterZero(appraised)) {
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(appraised), *xCDgg(0), *xNDate(0), *xNDate(1),
                        *xNDate(2));
    }
    if (const gv::Value expiry = gclsCCOLEOI->GetValue(u"TVSE-ShakenDT"); isDateAfterZero(expiry)) {
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(expiry), *xCDgg(2), *xNDate(6), *xNDate(7), *xNDate(8));
    }
    xCkVS(0)->setValue(longIn(gclsCCOLEOI, u"TVSE-JZeiFLG") == 1 ? 1 : 0);
    // The check box and Label1(7) share one row of the design, so just one of them may be visible:
    // the box when the column exists, the label otherwise.
    if (gclsCCOLEOI->Exists(u"TVSE-SateiVLFLG")) {
        Label1(7)->setVisible(false);
        xCkVS(1)->setValue(longIn(gclsCCOLEOI, u"TVSE-SateiVLFLG") == 1 ? 1 : 0);
    } else {
        // Without the column the flag is neither shown nor stored.
        xCkVS(1)->setVisible(false);
    }

    showCarName(gclsCCOLSVHI->GetValue(u"TVehi-Shamei"));
    showPetName(gclsCCOLSVHI->GetValue(u"TVehi-AishouMkCd"), gclsCCOLSVHI->GetValue(u"TVehi-Aishou"),
                gv::vb::cstr(gv::vb::nz(gclsCCOLSVHI->GetValue(u"TVehi-Aishou2"), QString())));
    // As with the maker, the office code is kept in the tag for the save and only the looked-up
    // name is shown.
    if (const double office = numberIn(gclsCCOLSVHI, u"TVehi-PlateRiku"); office != 0) {
        const QString code = QString::number(office, 'f', 0);
        xFVS(8)->setTag(code);
        xFVS(8)->setText(readName(u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-Code]=") + code));
    } else {
        // A plate typed by hand without its office is still the plate: only the office is
        // empty, class, kana and number show what is stored, so a save keeps them.
        xFVS(8)->setText(QString());
    }
    showFirstRegistration(longIn(gclsCCOLSVHI, u"TVehi-ShodoNen"), longIn(gclsCCOLSVHI, u"TVehi-ShodoTuki"));
    // This must follow the loop, which strips leading zeros: a stored "0007" was cut to "7" there
    // and is padded back to "0007" here.
    if (const QString classNumber = xFVS(1)->Text(); gv::vb::isNumeric(classNumber)) {
        xFVS(1)->setText(gv::vb::format(gv::Value(classNumber), u"0000"));
    }
}

// This mirrors ShowTradeInData: bound controls first, through the same holderOf look-up, then the
// values moved by hand. The appraisal and vehicle records must exist here as well.
void FQV2VSEO06::SaveTradeInData() {
    for (gv::ui::Control* control : controls()) {
        const QString column = control->DataField();
        const Holder holder = holderOf(column);
        const Record record = recordOf(holder);
        if (record == nullptr) {
            continue;
        }
        if (isTextField(*control)) {
            record->SetValue(column, static_cast<gv::ui::Field*>(control)->Text());
        } else if (control->kind() == u"xNum") {
            record->SetValue(column, static_cast<gv::ui::Num*>(control)->Value());
        } else if (control->kind() == u"xCombo") {
            auto* list = static_cast<gv::ui::Combo*>(control);
            if (holder == Holder::Appraisal) {
                // The entries are padded for display, so the padding is removed before storing;
                // entryByText compares trimmed texts when the value is shown again.
                record->SetValue(column, list->Text().trimmed());
            } else if (holder == Holder::Vehicle) {
                // A vehicle list with nothing selected is stored as 0, because item data can only
                // be read for a valid index.
                record->SetValue(column, list->ListIndex() >= 0 ? gv::Value(list->ItemData(list->ListIndex()))
                                                                : gv::Value(std::int32_t(0)));
            } else if (column.compare(u"TVSE-ColorNM", Qt::CaseInsensitive) == 0) {
                // The help id carries the column's width in bytes, set to 20 for this list by the
                // design.
                record->SetValue(column, storedColour(*list, list->WhatsThisHelpID()));
            } else {
                record->SetValue(column, SysFitCompanyName(list->Text(), list->WhatsThisHelpID()));
            }
        }
    }

    std::int32_t status = 0;
    const QString appraised =
        EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
    // An empty or unusable appraisal date leaves the stored one unchanged, unlike the inspection
    // expiry below, which is reset first.
    if (!appraised.isEmpty() && gv::vb::isDate(gv::Value(appraised))) {
        gclsCCOLEOI->SetValue(u"TVSE-SateiDT", gv::value(gv::vb::cdate(gv::Value(appraised))));
    }
    // Resetting before the conversion lets emptied fields remove a stored expiry; isDateAfterZero
    // reads this 0 as no date.
    gclsCCOLEOI->SetValue(u"TVSE-ShakenDT", 0);
    status = 0;
    const QString expiry =
        EraFieldsToDate(*gobjSysHelper, *xCDgg(2), *xNDate(6), *xNDate(7), *xNDate(8), status);
    if (!expiry.isEmpty() && gv::vb::isDate(gv::Value(expiry))) {
        gclsCCOLEOI->SetValue(u"TVSE-ShakenDT", gv::value(gv::vb::cdate(gv::Value(expiry))));
    }
    gclsCCOLEOI->SetValue(u"TVSE-JZeiFLG", std::int32_t(xCkVS(0)->Value() == 1 ? 1 : 0));
    // The same column test as in ShowTradeInData, so the flag is written only where its check box
    // was offered.
    if (gclsCCOLEOI->Exists(u"TVSE-SateiVLFLG")) {
        gclsCCOLEOI->SetValue(u"TVSE-SateiVLFLG", std::int32_t(xCkVS(1)->Value() == 1 ? 1 : 0));
    }

    // The code comes from the tag left by showCarName, so the displayed name never reaches this
    // column.
    gclsCCOLSVHI->SetValue(u"TVehi-Shamei", TextToValue(xFVS(2)->Tag()));
    gclsCCOLSVHI->SetValue(u"TVehi-Aishou2", xFVS(3)->Text());
    // "12,345" is split into maker 12 and pet code 345. A tag without a comma leaves both codes in
    // the record as they are, which after ClearTradeIn means the zeros it wrote.
    if (const QString key = xFVS(3)->Tag(); key.contains(u',')) {
        const qsizetype comma = key.indexOf(u',');
        gclsCCOLSVHI->SetValue(u"TVehi-AishouMkCd", TextToValue(key.left(comma)));
        gclsCCOLSVHI->SetValue(u"TVehi-Aishou", TextToValue(key.mid(comma + 1)));
    }
    gclsCCOLSVHI->SetValue(u"TVehi-PlateRiku", TextToValue(xFVS(8)->Tag()));

    // The first registration is a month (its hidden day is the first); a year without a month
    // is kept as that year alone.
    gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", 0);
    // Year and month are both zeroed first, so a date that cannot be formed leaves no remains of
    // the old one, and a year alone keeps month 0.
    gclsCCOLSVHI->SetValue(u"TVehi-ShodoTuki", 0);
    xNDate(5)->setValue(1);
    const std::int32_t eraYear = gv::vb::clng(gv::vb::nz(xNDate(3)->Value(), 0));
    const std::int32_t month = gv::vb::clng(gv::vb::nz(xNDate(4)->Value(), 0));
    // Era year 5 with month 0 and a selected era takes this branch: EraToDate gives the calendar
    // year and the month stays 0. With a month, with era year 0 or with no era selected, the full
    // conversion below decides instead.
    if (eraYear != 0 && month == 0 && xCDgg(1)->ListIndex() >= 0) {
        const std::int32_t year =
            gobjSysHelper->EraToDate(xCDgg(1)->ItemData(xCDgg(1)->ListIndex()), eraYear);
        if (year > 0) {
            gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", year);
        }
    } else {
        status = 0;
        const QString first =
            EraFieldsToDate(*gobjSysHelper, *xCDgg(1), *xNDate(3), *xNDate(4), *xNDate(5), status);
        // The converted date carries the hidden day 1, but only its year and month are stored.
        if (!first.isEmpty() && gv::vb::isDate(gv::Value(first))) {
            const QDate date = gv::vb::cdate(gv::Value(first)).date();
            gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", std::int32_t(date.year()));
            gclsCCOLSVHI->SetValue(u"TVehi-ShodoTuki", std::int32_t(date.month()));
        }
    }
}

// The controls are emptied, every column of the vehicle record is reset, and three appraisal
// columns are zeroed. The details and the other bound appraisal columns are not touched here; they
// take the emptied controls when SaveTradeInData runs.
void FQV2VSEO06::ClearTradeIn() {
    for (gv::ui::Control* control : controls()) {
        if (isTextField(*control)) {
            auto* field = static_cast<gv::ui::Field*>(control);
            field->setText(QString());
            // The tags hold the maker, pet name and office codes that the save writes, so they
            // have to go with the texts or the old codes would return.
            field->setTag(QString());
        } else if (control->kind() == u"xNum") {
            static_cast<gv::ui::Num*>(control)->setValue(0);
        } else if (control->kind() == u"xCombo") {
            // The era lists keep their selection, so a date typed after the clear still has an era
            // to be converted with.
            if (control->name() != u"xCDgg") {
                auto* list = static_cast<gv::ui::Combo*>(control);
                list->setListIndex(-1);
                list->setText(QString());
            }
        } else if (control->kind() == u"xCheck") {
            static_cast<gv::ui::Check*>(control)->setValue(0);
        }
    }
    // The first registration stays a month: a year and month typed after the clear are kept.
    xNDate(5)->setValue(1);
    // FieldAt counts from 1, so the loop includes FieldCount itself. Each column is reset
    // according to its type: empty text for a text column, 0 for the others.
    for (long i = 1; i <= gclsCCOLSVHI->FieldCount(); ++i) {
        QString name;
        QString valueText;
        QString type;
        gclsCCOLSVHI->FieldAt(i, name, valueText, &type);
        gclsCCOLSVHI->SetValue(name,
                               type == kUnicodeText ? gv::Value(QString()) : gv::Value(std::int32_t(0)));
    }
    // TVSE-JidoushaZeiCD has no control bound to it, so the save's loop would not clear it; the
    // other two are bound but are zeroed in the record at once.
    gclsCCOLEOI->SetValue(u"TVSE-Jikaiseki", 0);
    gclsCCOLEOI->SetValue(u"TVSE-JidoushaZeiCD", 0);
    gclsCCOLEOI->SetValue(u"TVSE-JidoushaZei", 0);
}

}  // namespace garavio::estimate
