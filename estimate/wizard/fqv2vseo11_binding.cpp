// Showing the working records in the wizard's controls and collecting them back: the generic
// binding by each control's DataField ("table:column"), and the fields no binding describes
// (era dates, names shown for codes, the trade-in and tax options, the estimate number, the
// remembered fee amounts).
#include <QDate>
#include <QStringList>

#include <cmath>

#include "estimate/estimate_colours.h"
#include "estimate/estimate_dates.h"
#include "estimate/field_values.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

namespace {

// The table part and the column part of a binding DataField; empty when it binds nothing.
struct BoundColumn {
    // Stays a null string in a default-constructed BoundColumn, which is the state bound() reads
    // as no binding.
    QString table;
    QString column;
    bool bound() const { return !table.isNull(); }
};

// Splits at the colon, so "TVSEstOrderInfo:TVSE-OrderNo" gives the table TVSEstOrderInfo and the
// column TVSE-OrderNo. A DataField without a colon gives the default BoundColumn, and both passes
// over the controls then skip its control.
BoundColumn boundColumn(const QString& dataField) {
    if (dataField.isEmpty() || !dataField.contains(u':')) {
        return {};
    }
    // The colon check above guarantees at least two parts, so at(1) is in range.
    const QStringList parts = dataField.split(u':');
    return {parts.at(0), parts.at(1)};
}

// The working record a table part names; nullptr for a table part the wizard does not bind.
// The two second-record parts bind only while the estimate carries second vehicle records.
Record recordOf(const QString& table) {
    if (table == u"TVSEstOrderInfo") {
        return gclsQCCOLEO;
    }
    if (table == u"TVSEstOrderAttachItem") {
        return gclsQCCOLEOAI;
    }
    if (table == u"TVSEstOrderAgency") {
        return gclsQCCOLEOA;
    }
    // The lower-case l belongs to the name: the comparison is case-sensitive, so another spelling
    // would bind nothing.
    if (table == u"TVSEstOrderlitigation") {
        return gclsQCCOLEOL;
    }
    if (table == u"TVSEstOrderInVehi") {
        return gclsQCCOLEOI;
    }
    if (table == u"TVSVehiInfo") {
        return gclsQCCOLSVH;
    }
    if (table == u"TVSVehiInfoIn") {
        return gclsQCCOLSVHI;
    }
    // The test is on gclsCCOLSVH2, a different global from the records returned. While it is null
    // both names fall through to nullptr, and has() then makes the callers pass the control by.
    if (gclsCCOLSVH2 != nullptr && table == u"TVSVehi2Info") {
        return gclsQCCOLSVH2;
    }
    if (gclsCCOLSVH2 != nullptr && table == u"TVSVehi2InfoIn") {
        return gclsQCCOLSVHI2;
    }
    return nullptr;
}

// The null test must come first, since recordOf returns nullptr for unknown tables. Callers use
// this before GetValue, FieldInfo or SetValue, so a DataField naming a column the record lacks is
// skipped.
bool has(const Record& record, const QString& column) {
    return record != nullptr && record->Exists(column);
}

// Null and invalid values are ruled out before isNumeric, so an empty column is never looked up as
// a code in a combo's list.
bool numeric(const gv::Value& v) {
    return !gv::vb::isNull(v) && v.isValid() && gv::vb::isNumeric(v);
}

// An empty list is left alone, because it has no row 0 to select.
void firstEra(gv::ui::Combo& era) {
    if (era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

// Zero is what marks a date part as not entered: enteredDatesAreDays and the first-registration
// step of CollectEstimateData both test the parts against 0.
void clearFields(gv::ui::Num& year, gv::ui::Num& month, gv::ui::Num& day) {
    year.setValue(0);
    month.setValue(0);
    day.setValue(0);
}

// The chassis numbers are shown as stored: their leading zeros belong to them.
bool keepsLeadingZeros(const gv::ui::Control& control) {
    // Name and index must both match. Without this exception the "#" format in showBoundControls
    // would turn a number such as 0012345 into 12345, and the next collection would store the
    // shortened text.
    return (control.name() == u"xFVSw1" && control.index() == 7) ||
           (control.name() == u"xFVSw4" && control.index() == 5);
}

// Used for combo texts the user may type freely. The limit is given by the caller: 10, 30 or the
// number kept in the combo's WhatsThisHelpID.
gv::Value fitted(const QString& text, int bytes) {
    return SysFitCompanyName(gv::Value(text), bytes);
}

}  // namespace

// --- showing ---------------------------------------------------------------------------------

void FQV2VSEO11::ShowEstimateData() {
    // Here the DataField is used whole as the column name, not split into table and column as
    // boundColumn does.
    xNTax(0)->setValue(gclsQCCOLEO->GetValue(xNTax(0)->DataField()));
    // The rate's own handling runs even when the rate shown stays the same (a rate of 0 opens the
    // tax field for entry): setting an unchanged value raises nothing.
    xNTax_Change(0);
    // The generic pass comes first so that the steps below have the last word on the fields they
    // treat specially, and so that the amounts remembered at the end are those of this estimate.
    showBoundControls();

    const double orderNo = numberIn(gclsQCCOLEO, u"TVSE-OrderNo");
    xLVSInfo(0)->setCaption(orderNo == 0 ? QStringLiteral("新規見積注文")
                                         : QStringLiteral("見積書　№") + gv::vb::cstr(gv::Value(orderNo)));
    showHeaderDates();

    // The vehicle sold.
    showVehicle(gclsQCCOLSVH, 2, 3, 10, 13, xFVSw1);
    firstEra(*xCDgg(2));
    const int year = int(numberIn(gclsQCCOLSVH, u"TVehi-ShodoNen"));
    const int month = int(numberIn(gclsQCCOLSVH, u"TVehi-ShodoTuki"));
    // The record holds only a year and a month, so day 1 completes the date for the era
    // conversion: 2015 and 4 become 1 April 2015.
    if (year > 0 && month > 0 && QDate(year, month, 1).isValid()) {
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(year, month, 1)), *xCDgg(2), *xNDate(6),
                        *xNDate(7), *xNDate(8));
    } else if (year > 0 && month == 0 && QDate(year, 1, 1).isValid()) {
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(year, 1, 1)), *xCDgg(2), *xNDate(6),
                        *xNDate(7), *xNDate(8));
        // January only served to make a date for the conversion. Putting 0 back shows the year
        // alone, and a later collection again stores month 0 instead of 1.
        xNDate(7)->setValue(0);
    } else if (year <= 0) {
        // A vehicle without a first registration must not keep the previous vehicle's.
        clearFields(*xNDate(6), *xNDate(7), *xNDate(8));
    }

    // The trade-in vehicle.
    firstEra(*xCDgg(4));
    // Cleared before the test, so a trade-in without an expiry shows none instead of the one shown
    // before it. A stored 0 is the mark for no date, as CollectEstimateData writes it.
    clearFields(*xNDate(12), *xNDate(13), *xNDate(14));
    if (numberIn(gclsQCCOLEOI, u"TVSE-ShakenDT") != 0) {
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(gclsQCCOLEOI->GetValue(u"TVSE-ShakenDT")), *xCDgg(4),
                        *xNDate(12), *xNDate(13), *xNDate(14));
    }
    showVehicle(gclsQCCOLSVHI, 2, 3, 6, 9, xFVSw4);
    firstEra(*xCDgg(5));
    // Cleared up front, so a trade-in with no usable year ends up with empty fields without a
    // branch of its own.
    clearFields(*xNDate(15), *xNDate(16), *xNDate(17));
    const int tradeInYear = int(numberIn(gclsQCCOLSVHI, u"TVehi-ShodoNen"));
    const int tradeInMonth = int(numberIn(gclsQCCOLSVHI, u"TVehi-ShodoTuki"));
    if (tradeInYear > 0 && tradeInMonth > 0 && QDate(tradeInYear, tradeInMonth, 1).isValid()) {
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(tradeInYear, tradeInMonth, 1)), *xCDgg(5),
                        *xNDate(15), *xNDate(16), *xNDate(17));
    } else if (tradeInYear > 0 && tradeInMonth == 0 && QDate(tradeInYear, 1, 1).isValid()) {
        // A year without a month, as the vehicle sold shows it.
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(tradeInYear, 1, 1)), *xCDgg(5),
                        *xNDate(15), *xNDate(16), *xNDate(17));
        xNDate(16)->setValue(0);
    }

    // The amounts the fee rows held when shown, for the trade-in option to put back.
    const auto remember = [](gv::ui::Num& amount) {
        // WhatsThisHelpID serves as a spare integer slot on the control. An empty amount is kept
        // as 0, and a fraction is rounded to a whole number, halves going to the even one by
        // default: 12500.5 is kept as 12500.
        amount.setWhatsThisHelpID(int(std::nearbyint(gv::vb::numberOrZero(amount.Value()))));
    };
    for (gv::ui::Num* fee : xNVSwZ3.all()) {
        remember(*fee);
    }
    for (gv::ui::Num* cost : xNVSwA3.all()) {
        // Only the rows from index 4 on are remembered; rows 0 to 3 keep whatever their
        // WhatsThisHelpID already held.
        if (cost->index() >= 4) {
            remember(*cost);
        }
    }
    // Decides from the amounts standing in xNTax(1) to xNTax(6) which fields to open, so it must
    // follow the steps that fill the controls.
    showTaxPanels();
}

// Walks all controls of the form twice over in one loop: first the keyboard behaviour by kind,
// then, for bound controls only, the value from the record that the DataField names. Controls that
// are neither text, number nor combo are passed by. collectBoundControls is the counterpart, and a
// change to how a table is shown here usually needs the matching change there.
void FQV2VSEO11::showBoundControls() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const bool text = isTextKind(kind);
        if (text || kind == u"xNum") {
            auto* input = static_cast<gv::ui::InputControl*>(control);
            // These settings come before the binding test, so entry controls without a binding
            // behave the same under the keys as the bound ones.
            input->setCancelKey(1);
            input->setLostFocusAtFullInput(true);
            input->setLostFocusAtHorzArrow(2);
            input->setLostFocusAtVertArrow(0);
        } else if (kind == u"xCombo") {
            auto* input = static_cast<gv::ui::InputControl*>(control);
            input->setLostFocusAtHorzArrow(1);
            input->setLostFocusAtVertArrow(0);
        } else {
            continue;
        }
        const BoundColumn b = boundColumn(control->DataField());
        if (!b.bound()) {
            continue;
        }
        const QString& column = b.column;
        if (kind == u"xNum") {
            // The cast relies on kind(): a control that reports "xNum" must really be a Num, as
            // one reporting "xCombo" must be a Combo.
            auto& number = static_cast<gv::ui::Num&>(*control);
            if (b.table == u"TVSEstOrderInfo") {
                if (has(gclsQCCOLEO, column)) {
                    number.setValue(gclsQCCOLEO->GetValue(column));
                }
                // A caption naming a header column shows that column (the free items' names).
                if (!number.Caption().isEmpty() && gclsQCCOLEO->Exists(number.Caption())) {
                    number.setCaption(gv::vb::cstr(gclsQCCOLEO->GetValue(number.Caption())));
                }
            } else if (b.table == u"TVSEstOrderAttachItem" || b.table == u"TVSEstOrderAgency" ||
                       b.table == u"TVSEstOrderlitigation" || b.table == u"TVSVehiInfo") {
                // Number controls bound to the trade-in or second-record tables are not filled
                // here. collectBoundControls leaves out the same tables, so such a field is
                // neither shown from the record nor written to it.
                const Record record = recordOf(b.table);
                if (has(record, column)) {
                    number.setValue(record->GetValue(column));
                }
            }
        } else if (text) {
            auto& field = static_cast<gv::ui::Field&>(*control);
            // Both groups show the stored value; the vehicle tables are kept apart only because
            // their zero-filled fields are formatted below.
            const bool vehicle = b.table == u"TVSVehiInfo" || b.table == u"TVSVehiInfoIn";
            const bool plain = b.table == u"TVSEstOrderInfo" || b.table == u"TVSEstOrderAttachItem" ||
                               b.table == u"TVSEstOrderAgency" || b.table == u"TVSEstOrderlitigation" ||
                               b.table == u"TVSEstOrderInVehi" || b.table == u"TVSVehi2Info" ||
                               b.table == u"TVSVehi2InfoIn";
            const Record record = recordOf(b.table);
            QString value;
            long size = 0;
            QString type;
            // FieldInfo hands back the value, size and type through its last three arguments, so
            // they mean something only after it has returned true. If any test fails, the field
            // keeps the text it had.
            if ((vehicle || plain) && has(record, column) && record->FieldInfo(column, value, size, type)) {
                // The column's size becomes the input limit only for this type; for the others the
                // limit set on the control stands.
                if (type == u"202") {
                    field.setMaxLengthB(int(size));
                }
                // Pads a number to the width its format asks for: with a DataFormat of "0000", a
                // stored 12 appears as 0012.
                if (vehicle && field.ZeroFill() && !field.DataFormat().isEmpty()) {
                    field.setText(gv::vb::format(gv::Value(value), field.DataFormat()));
                } else {
                    field.setText(value);
                }
            }
            // True for any field with an index other than 0 outside xFVSw0, and for index 0 as
            // well in xFVSw1 and xFVSw4.
            const bool reformatted = (control->name() != u"xFVSw0" && control->index() != 0) ||
                                     control->name() == u"xFVSw1" || control->name() == u"xFVSw4";
            if (field.DataFormat().isEmpty() && reformatted && !keepsLeadingZeros(*control) &&
                gv::vb::isNumeric(field.Text())) {
                // Drops leading zeros, so "0012" becomes "12". A zero becomes an empty text,
                // because "#" prints no digit for it, and the field then looks unfilled. Fields
                // with a DataFormat of their own never get here.
                field.setText(gv::vb::format(gv::Value(gv::vb::cdbl(gv::Value(field.Text()))), u"#"));
            }
        } else {
            auto& combo = static_cast<gv::ui::Combo&>(*control);
            const Record record = recordOf(b.table);
            if (b.table == u"TVSEstOrderInfo") {
                if (has(record, column)) {
                    // A numeric value is a code and selects the list row carrying it as item data;
                    // anything else is text the user typed and goes into the edit part. A stored 3
                    // thus selects the row whose data is 3, wherever it stands in the list.
                    const gv::Value v = record->GetValue(column);
                    if (numeric(v)) {
                        combo.setListIndex(FindComboIndexByData(gv::vb::cstr(v), combo));
                    } else {
                        combo.setText(gv::vb::cstr(v));
                    }
                }
            } else if (b.table == u"TVSEstOrderInVehi") {
                if (has(record, column)) {
                    // Shown as text even when it looks like a number, since collectBoundControls
                    // stores this table's combos by their text.
                    combo.setText(gv::vb::cstr(record->GetValue(column)));
                }
            } else if (b.table == u"TVSVehiInfo" || b.table == u"TVSVehiInfoIn") {
                // These combos hold codes only. A null or non-numeric value leaves the current
                // selection as it is.
                if (has(record, column) && numeric(record->GetValue(column))) {
                    combo.setListIndex(FindComboIndexByData(gv::vb::cstr(record->GetValue(column)), combo));
                }
            } else if (b.table == u"TVSVehi2InfoIn") {
                if (has(record, column)) {
                    const gv::Value v = record->GetValue(column);
                    if (numeric(v)) {
                        combo.setListIndex(FindComboIndexByData(gv::vb::cstr(v), combo));
                    }
                    QString value;
                    long size = 0;
                    QString type;
                    if (record->FieldInfo(column, value, size, type)) {
                        combo.setText(value);
                    }
                }
            }
        }
    }
}

void FQV2VSEO11::showHeaderDates() {
    // One row per date: era is the index in xCDgg and firstField the first of three neighbouring
    // xNDate fields for year, month and day. The fields of era n start at 3 * n, so era 3 uses
    // xNDate(9) to xNDate(11).
    struct HeaderDate {
        QStringView column;
        int era;
        int firstField;
        bool clearedWhenEmpty;
    };
    // The estimate and order dates keep what the fields held when the column is empty; the
    // vehicle's inspection expiry must not keep the previous vehicle's.
    constexpr HeaderDate kDates[] = {
        {u"TVSE-SakuDT", 0, 0, false}, {u"TVSE-ContractDT", 1, 3, false}, {u"TVSE-ShakenDT", 3, 9, true}};
    for (const HeaderDate& d : kDates) {
        // The trade-in option is set once, on the pass for the expiry date. A stored 2 selects
        // xOpw0(0) and any other value xOpw0(1); CollectEstimateData writes 2 or 1 back by the
        // same pairing.
        if (d.era == 3) {
            if (numberIn(gclsQCCOLEO, u"TVSE-TradeIn") == 2) {
                xOpw0(0)->setValue(true);
            } else {
                xOpw0(1)->setValue(true);
            }
        }
        firstEra(*xCDgg(d.era));
        if (numberIn(gclsQCCOLEO, d.column) != 0) {
            DateToEraFields(*gobjSysHelper, gv::vb::cdate(gclsQCCOLEO->GetValue(d.column)), *xCDgg(d.era),
                            *xNDate(d.firstField), *xNDate(d.firstField + 1), *xNDate(d.firstField + 2));
        } else if (d.clearedWhenEmpty) {
            clearFields(*xNDate(d.firstField), *xNDate(d.firstField + 1), *xNDate(d.firstField + 2));
        }
    }
}

// Turns the vehicle's codes into names read from the code tables. The code goes into the field's
// Tag and the name into its text; collectVehicleCodes later reads the maker and office from the
// Tag alone, so whoever changes the text to another entry must change the Tag with it. The four
// numbers are positions in the given field array.
void FQV2VSEO11::showVehicle(const Record& vehicle, int maker, int carName, int office, int lastPlate,
                             gv::ui::Array<gv::ui::Field>& fields) {
    const auto name = [](QStringView table, QStringView column, const QString& condition) {
        return gv::vb::cstr(gobjDbAccess->ReadRow(*gcnEstOrder, table, column, condition));
    };
    // A code of 0 leaves no code of an earlier vehicle behind in the field's Tag.
    const double makerCode = numberIn(vehicle, u"TVehi-Shamei");
    if (makerCode != 0) {
        const QString code = gv::vb::cstr(gv::Value(makerCode));
        fields(maker)->setTag(code);
        fields(maker)->setText(name(u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=") + code));
    } else {
        fields(maker)->setTag(QStringLiteral("0"));
        fields(maker)->setText(QString());
    }
    const double carMaker = numberIn(vehicle, u"TVehi-AishouMkCd");
    const double carCode = numberIn(vehicle, u"TVehi-Aishou");
    const QString freeName = gv::vb::cstr(vehicle->GetValue(u"TVehi-Aishou2"));
    // A car name is identified by maker and car code together, so one without the other is treated
    // as no code. The Tag holds both with a comma between: maker 5 and car 12 give "5,12", which
    // collectVehicleCodes splits again.
    if (carMaker != 0 && carCode != 0) {
        const QString makerText = gv::vb::cstr(gv::Value(carMaker));
        const QString carText = gv::vb::cstr(gv::Value(carCode));
        fields(carName)->setTag(makerText + u',' + carText);
        fields(carName)->setText(name(u"TPetName", u"TPetNM-Name",
                                      QStringLiteral(" [TPetNM-Maker]=") + makerText +
                                          QStringLiteral(" AND [TPetNM-Code]=") + carText));
        // A name typed by the user wins over the table's name, while the Tag keeps the codes, so
        // the vehicle stays linked to its table entry.
        if (!freeName.isEmpty() && freeName != fields(carName)->Text()) {
            fields(carName)->setText(freeName);
        }
    } else {
        // An empty Tag has no comma, which makes collectVehicleCodes store 0 for both codes and
        // keep just the free name.
        fields(carName)->setTag(QString());
        fields(carName)->setText(freeName);
    }
    const double officeCode = numberIn(vehicle, u"TVehi-PlateRiku");
    if (officeCode != 0) {
        const QString code = gv::vb::cstr(gv::Value(officeCode));
        fields(office)->setTag(code);
        fields(office)->setText(name(u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-Code]=") + code));
    } else {
        fields(office)->setTag(QStringLiteral("0"));
        // Without an office the whole plate is blanked, including the parts the generic pass may
        // have filled just before. This is why showVehicle has to run after showBoundControls.
        for (int i = office; i <= lastPlate; ++i) {
            fields(i)->setText(QString());
        }
    }
}

void FQV2VSEO11::showTaxPanels() {
    for (gv::ui::Control* panel :
         std::initializer_list<gv::ui::Control*>{TaxEnvPanel(), xNTax(7), xLVSInfo(21), xNVSw5(24)}) {
        panel->setVisible(gblnBodyTaxRT);
    }
    // With the panel hidden the tax options are left as they stand.
    if (!TaxEnvPanel()->Visible()) {
        return;
    }
    // Only 0 and 1 are acted on; another flag leaves the options and the frame unchanged.
    const double flag = numberIn(gclsQCCOLEO, u"TVSE-TaxFLG");
    if (flag == 0) {
        xOpTax(0)->setValue(true);
        FrameTax()->setVisible(false);
    } else if (flag == 1) {
        for (int i = 1; i <= 6; ++i) {
            // An amount of 0 opens the matching entry field for typing and paints it white. Amount
            // i belongs to xNVSw5(17 + i), so the six amounts map to fields 18 to 23.
            if (gv::vb::numberOrZero(xNTax(i)->Value()) == 0) {
                xNVSw5(17 + i)->setEnabled(true);
                xNVSw5(17 + i)->setBackColor(kWhite);
            }
        }
        xOpTax(1)->setValue(true);
        FrameTax()->setVisible(true);
    }
}

// --- collecting ------------------------------------------------------------------------------

void FQV2VSEO11::CollectEstimateData() {
    // Has to run first: the trade-in amounts below are copied out of gclsQCCOLEO, which this pass
    // fills from the screen.
    collectBoundControls();

    // Reads one era combo and three neighbouring parts. The result is an invalid QDate when the
    // parts form no date, and the callers test for that.
    const auto eraDate = [this](int era, int first) {
        std::int32_t status = 0;
        return dateOf(EraFieldsToDate(*gobjSysHelper, *xCDgg(era), *xNDate(first), *xNDate(first + 1),
                                      *xNDate(first + 2), status));
    };
    // An unusable or empty date is stored as 0, the value the showing side tests for before it
    // converts anything.
    const auto storeDate = [&eraDate](const Record& record, QStringView column, int era, int first) {
        const QDate date = eraDate(era, first);
        record->SetValue(column, date.isValid() ? dateValue(date) : gv::Value(0));
    };
    storeDate(gclsQCCOLEO, u"TVSE-SakuDT", 0, 0);
    storeDate(gclsQCCOLEO, u"TVSE-ContractDT", 1, 3);
    gclsQCCOLEO->SetValue(u"TVSE-TradeIn", xOpw0(0)->Value() ? 2 : 1);
    storeDate(gclsQCCOLEO, u"TVSE-ShakenDT", 3, 9);

    // A first registration is a year and a month; a year without a month is stored as such.
    const auto storeFirstRegistration = [this, &eraDate](const Record& vehicle, int era, int first) {
        // The conversion needs a day, and the registration has none, so 1 is put in. Both columns
        // are then zeroed, so parts that form no date leave no earlier registration in the record.
        xNDate(first + 2)->setValue(1);
        vehicle->SetValue(u"TVehi-ShodoNen", 0);
        vehicle->SetValue(u"TVehi-ShodoTuki", 0);
        if (const QDate date = eraDate(era, first); date.isValid()) {
            vehicle->SetValue(u"TVehi-ShodoNen", date.year());
            vehicle->SetValue(u"TVehi-ShodoTuki", date.month());
        }
        // The year-only case: month 1 is put in just long enough to get the calendar year. Heisei
        // 27 with an empty month is stored as year 2015 and month 0.
        if (gv::vb::numberOrZero(xNDate(first)->Value()) != 0 &&
            gv::vb::numberOrZero(xNDate(first + 1)->Value()) == 0) {
            xNDate(first + 1)->setValue(1);
            if (const QDate date = eraDate(era, first); date.isValid()) {
                vehicle->SetValue(u"TVehi-ShodoNen", date.year());
                vehicle->SetValue(u"TVehi-ShodoTuki", 0);
            }
            // The month stays empty on screen, so that a second collection stores no January.
            xNDate(first + 1)->setValue(0);
        }
    };

    collectVehicleCodes(gclsQCCOLSVH, xFVSw1, 2, 3, 10);
    storeFirstRegistration(gclsQCCOLSVH, 2, 6);

    storeDate(gclsQCCOLEOI, u"TVSE-ShakenDT", 4, 12);
    // The trade-in record repeats amounts that are kept in the header and in the trade-in
    // vehicle's record. They are overwritten on each collection, so a change made only in
    // gclsQCCOLEOI is lost.
    gclsQCCOLEOI->SetValue(u"TVSE-SateiVL", gclsQCCOLEO->GetValue(u"TVSE-InVehiVL"));
    gclsQCCOLEOI->SetValue(u"TVSE-InVehiZan", gclsQCCOLEO->GetValue(u"TVSE-InVehiLoanZan"));
    gclsQCCOLEOI->SetValue(u"TVSE-RecyclVL", gclsQCCOLSVHI->GetValue(u"TVehiRecycle-Total"));

    collectVehicleCodes(gclsQCCOLSVHI, xFVSw4, 2, 3, 6);
    storeFirstRegistration(gclsQCCOLSVHI, 5, 15);

    // Reads back the expiry stored a few lines above, so it must stay after that storeDate;
    // otherwise the weight tax would be worked out from the previous date.
    const gv::OaDate expiry = gv::vb::cdate(valueIn(gclsQCCOLEOI, u"TVSE-ShakenDT"));
    gclsQCCOLEOI->SetValue(u"TVSE-JyuuryouZei",
                           gv::value(gv::Currency::fromLong(tradeInLookUps().GetJyuryoZeiValueH22(expiry))));
}

// Goes through the dates in table order and stops at the first that fails: it shows the message,
// opens the wizard step holding the date, puts the focus on the part to correct and returns false.
// True means no date of an enabled step was objected to.
bool FQV2VSEO11::enteredDatesAreDays() {
    struct EntryDate {
        // Index into xCDgg; the date's parts are xNDate(3 * era) and the two after it.
        int era;
        // Index of the xOption1 button that opens the step on which the date is entered.
        int step;
        bool day;  // false: a first registration, a year and a month (its day hidden)
    };
    // The estimate and order dates, the vehicle sold's first registration and inspection expiry,
    // and the trade-in's.
    constexpr EntryDate kDates[] = {{0, 0, true}, {1, 0, true}, {2, 1, false},
                                    {3, 1, true}, {4, 4, true}, {5, 4, false}};
    const auto given = [](const gv::ui::Num& part) { return gv::vb::numberOrZero(part.Value()) != 0; };
    for (const EntryDate& d : kDates) {
        // A disabled step cannot be opened to correct a date, so its dates are not checked.
        if (!xOption1(d.step)->Enabled()) {
            continue;
        }
        gv::ui::Num& year = *xNDate(3 * d.era);
        gv::ui::Num& month = *xNDate(3 * d.era + 1);
        gv::ui::Num& day = *xNDate(3 * d.era + 2);
        // A date given only in part (a day cleared) would be stored as no date without a word; a
        // date wholly empty is none. A first registration may be a year alone, not a month alone.
        gv::ui::Num* firstEmpty = nullptr;
        if (d.day ? IsPartEraDate(year, month, day)
                  : IsImpossibleFirstRegistration(*gobjSysHelper, *xCDgg(d.era), year, month)) {
            // Looks for the first missing part in the order year, month, day. The hidden day of a
            // first registration is left out, since the user could not fill it in.
            for (gv::ui::Num* part : {&year, &month, &day}) {
                if (!given(*part) && (d.day || part != &day)) {
                    firstEmpty = part;
                    break;
                }
            }
        } else if (!d.day || !given(year) || !given(month) || !given(day)) {
            // Partly filled dates were caught above, so a full date with a missing part is wholly
            // empty here and counts as not given. A first registration needs no further test.
            continue;
        } else if (std::int32_t status = 0;
                   !EraFieldsToDate(*gobjSysHelper, *xCDgg(d.era), year, month, day, status).isEmpty()) {
            // All three parts are given but may still form no day, such as 30 February; an empty
            // text from the conversion is taken as that.
            continue;
        }
        gv::ui::messageBox({.text = xCDgg(d.era)->Caption() + QStringLiteral("が正しくありません。"),
                            .title = gstrCaption,
                            .icon = gv::ui::MsgIcon::Exclamation});
        // Setting an option that is already chosen raises no event, so the click handler is called
        // directly when the step is the current one.
        if (xOption1(d.step)->Value()) {
            xOption1_Click(d.step);
        } else {
            xOption1(d.step)->setValue(true);
        }
        // When no part is missing the date as a whole is wrong, and the user starts again at the
        // year.
        gv::ui::Num& focus = firstEmpty != nullptr ? *firstEmpty : year;
        if (focus.isShownInForm() && focus.isEnabledInForm()) {
            focus.SetFocus();
        }
        return false;
    }
    return true;
}

// Writes the bound controls back to their records. What is stored depends on table and column: a
// row's code, a typed text fitted to a length, or the plain value. Second-record controls are
// skipped while recordOf returns nullptr for them.
void FQV2VSEO11::collectBoundControls() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const BoundColumn b = boundColumn(control->DataField());
        if (!b.bound()) {
            continue;
        }
        const QString& column = b.column;
        const Record record = recordOf(b.table);
        if (!has(record, column)) {
            continue;
        }
        if (kind == u"xCombo") {
            auto& combo = static_cast<gv::ui::Combo&>(*control);
            if (b.table == u"TVSEstOrderInfo") {
                if (column == u"TVSE-ColorNM") {
                    record->SetValue(column, storedColour(combo, 20));
                } else if (column == u"TVSE-HKeitai" || column == u"TVSE-Hkikan" || column == u"TVSE-HKm") {
                    // These three take free text, so the text is stored and not the code of the
                    // selected row; the other header combos store the code.
                    record->SetValue(column, fitted(combo.Text(), 30));
                } else {
                    record->SetValue(column, selectedData(combo));
                }
            } else if (b.table == u"TVSEstOrderInVehi") {
                record->SetValue(column, fitted(combo.Text(), 10));
            } else if (b.table == u"TVSVehi2InfoIn") {
                if (column == u"TVSE-ColorNM") {
                    // One combo feeds two columns, the colour's text and its code, and both must
                    // be written together to agree. The text limit is read from WhatsThisHelpID,
                    // so these combos must carry it there.
                    record->SetValue(column, storedColour(combo, combo.WhatsThisHelpID()));
                    record->SetValue(u"TVSE-ColorNo", selectedData(combo));
                } else if (column == u"TVSE-Shift") {
                    record->SetValue(column, fitted(combo.Text(), combo.WhatsThisHelpID()));
                } else {
                    record->SetValue(column, selectedData(combo));
                }
            } else if (b.table == u"TVSVehiInfo" || b.table == u"TVSVehiInfoIn") {
                record->SetValue(column, selectedData(combo));
            }
        } else if (kind == u"xNum") {
            if (b.table == u"TVSEstOrderInfo" || b.table == u"TVSEstOrderAttachItem" ||
                b.table == u"TVSEstOrderAgency" || b.table == u"TVSEstOrderlitigation" ||
                b.table == u"TVSVehiInfo") {
                record->SetValue(column, static_cast<gv::ui::Num&>(*control).Value());
            }
        } else if (isTextKind(kind)) {
            // Text is stored as it stands, whichever bound table it belongs to. showBoundControls
            // limits the input length for type 202 columns.
            record->SetValue(column, static_cast<gv::ui::Field&>(*control).Text());
        }
    }
}

// The reverse of showVehicle: the codes come from the Tags, and of the three texts only the car
// name is stored. The field positions must be those showVehicle was given for the same array.
void FQV2VSEO11::collectVehicleCodes(const Record& vehicle, gv::ui::Array<gv::ui::Field>& fields, int maker,
                                     int carName, int office) {
    vehicle->SetValue(u"TVehi-Shamei", TextToValue(fields(maker)->Tag()));
    vehicle->SetValue(u"TVehi-Aishou2", fields(carName)->Text());
    const QString tag = fields(carName)->Tag();
    // "5,12" is stored as maker 5 and car 12. A Tag without a comma means a free name only, and
    // both codes are zeroed so that no earlier link remains.
    if (tag.contains(u',')) {
        const QStringList parts = tag.split(u',');
        vehicle->SetValue(u"TVehi-AishouMkCd", TextToValue(parts.at(0)));
        vehicle->SetValue(u"TVehi-Aishou", TextToValue(parts.at(1)));
    } else {
        vehicle->SetValue(u"TVehi-AishouMkCd", 0);
        vehicle->SetValue(u"TVehi-Aishou", 0);
    }
    vehicle->SetValue(u"TVehi-PlateRiku", TextToValue(fields(office)->Tag()));
}

}  // namespace garavio::estimate
