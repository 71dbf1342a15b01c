/*
 * Fills the vehicle form from the record held in mcolVehi. VehiInfo_Display drives the work: it
 * loads or presets the record, lets displayPass fill the controls bound to columns, and then adds
 * what a plain binding can't give, such as names looked up by code, era dates, due dates and the
 * monthly distance. The order matters, because later steps read the text of fields that earlier
 * steps have filled. Codes and original values are kept in control tags beside the shown text, and
 * customer numbers go to mdblUserNo and mdblSeikyuUserNo.
 */
#include <algorithm>

#include "foundation/editor_form.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/input_control.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"
#include "vehicle_library/lookup_session.h"

namespace garavio::vehicle_info {

namespace {

// OLE colours keep red in the low byte, so this is a pale red.
constexpr gv::ui::OleColor kNoLabourTableColour = 0xC0C0FF;

// A date column's value as a date, none for Null or the date zero.
std::optional<gv::OaDate> dateOf(const gv::Value& v) {
    // The isDate check comes before cdate, so that text which is no date gives none instead of
    // reaching the conversion.
    if (gv::vb::isNull(v) || !v.isValid() || !gv::vb::isDate(v)) {
        return std::nullopt;
    }
    // Serial 0 is 30 December 1899 in the OLE date count. Negative serials are earlier still and
    // are also taken as no date.
    const gv::OaDate date = gv::vb::cdate(v);
    return date.serial > 0 ? std::optional<gv::OaDate>(date) : std::nullopt;
}

// Column types of the record class told apart as the display tells them.
bool isTextType(const QString& typeCode) {
    // The codes are compared as the decimal text bindDisplay makes of the column's type number. A
    // column of a type not listed here falls under the number rules of displayPass, where a 0 is
    // shown as an empty field.
    return typeCode == QStringLiteral("129") || typeCode == QStringLiteral("200") ||
           typeCode == QStringLiteral("202") || typeCode == QStringLiteral("-9");
}

// How keys leave a text or number field of the vehicle form: Escape puts the text back, a full
// field moves on, Left and Right leave at the edge of the text.
void keysOfTextKinds(gv::ui::InputControl& field) {
    field.setCancelKey(1);
    field.setLostFocusAtFullInput(true);
    field.setLostFocusAtHorzArrow(2);
    field.setLostFocusAtVertArrow(0);
}

// A stored whole number of the runtime's Integer and Long kinds, whose text, read back, is the
// same number; none for any other value. Read by its stored type: a general conversion costs
// more than the rest of showing the field.
std::optional<int> wholeNumberOf(const gv::Value& v) {
    // Each case must cast to exactly the type its id names, because constData points at the raw
    // stored value. Wider kinds, such as 64-bit or unsigned 32-bit numbers, give none, since they
    // might not fit an int; they are shown through their text.
    switch (v.metaType().id()) {
        case QMetaType::Short:
            return *static_cast<const short*>(v.constData());
        case QMetaType::UChar:
            return *static_cast<const uchar*>(v.constData());
        case QMetaType::SChar:
            return *static_cast<const signed char*>(v.constData());
        case QMetaType::Int:
            return *static_cast<const int*>(v.constData());
        case QMetaType::UShort:
            return *static_cast<const ushort*>(v.constData());
        default:
            return std::nullopt;
    }
}

// The first item of the combo carrying the code, or -1.
int itemOfData(const gv::ui::Combo& combo, int code) {
    // When several items carry the same code, the first one wins.
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) == code) {
            return i;
        }
    }
    return -1;
}

// A stored amount of whole yen, as the number its text reads back as; none for any other value.
std::optional<double> wholeAmountOf(const gv::Value& v) {
    if (gv::vb::kindOf(v) != gv::vb::Kind::Currency) {
        return std::nullopt;
    }
    const gv::Currency amount = v.value<gv::Currency>();
    // raw() counts in units of 1/kScale. With a scale of 10000, an amount of 1500 is held as
    // 15000000 and leaves no remainder, while 1500.5 is 15005000, leaves 5000 and so gives none.
    if (amount.raw() % gv::Currency::kScale != 0) {
        return std::nullopt;
    }
    return double(amount.truncated());
}

bool isDateType(const QString& typeCode) {
    return typeCode == QStringLiteral("133") || typeCode == QStringLiteral("135");
}

}  // namespace

// The condition is SQL text handed on as it stands, so callers pass a code through codeInCondition
// before joining it in.
gv::Value FQV2XD112::readValue(QStringView table, QStringView column, const QString& condition) {
    return mobjDbAccess->ReadRow(*mcnVehiInfo, table, column, condition);
}

// The callers take the values by their place in the column list. They use value(i), which gives an
// invalid value instead of failing when the list is shorter than expected.
QList<gv::Value> FQV2XD112::readValues(QStringView table, const QStringList& columns,
                                       const QString& condition) {
    return mobjDbAccess->ReadRow(*mcnVehiInfo, table, columns, condition);
}

// An empty result means that no condition can be built from the code. The callers in this file
// then leave out the read that needed it.
std::optional<QString> FQV2XD112::codeInCondition(const gv::Value& code, QStringView column) {
    return CodeInCondition(code, column, gstrFormTitle);
}

// Gives 0 when nothing is selected, which can't be told apart from a selected item whose code is
// 0. The cast is there because xCVehi is called on a non-const form.
std::int32_t FQV2XD112::itemData(int combo) const {
    const gv::ui::Combo& c = *const_cast<FQV2XD112*>(this)->xCVehi(combo);
    return c.ListIndex() < 0 ? 0 : c.ItemData(c.ListIndex());
}

// Works out once, for each control, what displayPass would otherwise repeat for every vehicle: its
// kind, its column's position and the traits of that column. Controls of other kinds get no
// binding and are left alone by the pass.
void FQV2XD112::bindDisplay() {
    const gv::suite::clsCCOL& record = *mcolVehi;
    mDisplayBindings.clear();
    for (gv::ui::Control* c : controls()) {
        const QString kind = c->kind();
        DisplayBinding binding;
        binding.control = c;
        if (kind == QStringLiteral("xField") || kind == QStringLiteral("xKana")) {
            binding.kind = DisplayBinding::Kind::BoundText;
            binding.field = dynamic_cast<gv::ui::Field*>(c);
        } else if (kind == QStringLiteral("xTel") || kind == QStringLiteral("xZip")) {
            // Telephone and postal code fields are not tied to a column here. The pass sets their
            // keys and font but not their text.
            binding.kind = DisplayBinding::Kind::OtherText;
        } else if (kind == QStringLiteral("xNum")) {
            binding.kind = DisplayBinding::Kind::Number;
            binding.number = dynamic_cast<gv::ui::Num*>(c);
        } else if (kind == QStringLiteral("xCombo")) {
            binding.kind = DisplayBinding::Kind::Combo;
        } else {
            continue;
        }
        if (binding.kind != DisplayBinding::Kind::OtherText && !c->DataField().isEmpty()) {
            binding.column = record.position(c->DataField());
        }
        // A negative position means that the control has no DataField or that the record lacks the
        // column it names. The column traits are then left unset.
        if (binding.column >= 0) {
            const gv::db::Column& column = record.columns().at(binding.column);
            const QString typeCode = QString::number(int(column.type.type));
            binding.textColumn = isTextType(typeCode);
            binding.dateColumn = isDateType(typeCode);
            binding.definedSize = column.type.definedSize;
            // The vehicle number is marked because a 0 in it has to stay visible as "0", while
            // other number columns show 0 as empty.
            binding.vehicleNumber = c->DataField().compare(u"TVehi-No", Qt::CaseInsensitive) == 0;
        }
        mDisplayBindings.push_back(binding);
    }
    // These copies share storage with the originals until one side is changed, and that is how
    // displayPass notices that the bindings are out of date. Holding them also keeps the old
    // storage alive, so a new list can't turn up at the same address and pass for the old one.
    mBoundControls = controls();
    mBoundColumns = record.columns();
}

// Shows the record through the bindings, making them again first if the controls or columns have
// changed. Without withCombos the combos still get their arrow key settings, but their selection
// is not touched.
void FQV2XD112::displayPass(bool withCombos) {
    const gv::suite::clsCCOL& record = *mcolVehi;
    if (!mBoundControls.isSharedWith(controls()) || !mBoundColumns.isSharedWith(record.columns())) {
        bindDisplay();
    }
    for (const DisplayBinding& b : mDisplayBindings) {
        gv::ui::Control* c = b.control;
        switch (b.kind) {
            case DisplayBinding::Kind::BoundText:
            case DisplayBinding::Kind::OtherText: {
                keysOfTextKinds(*static_cast<gv::ui::InputControl*>(c));
                gv::ui::Field* field = b.field;
                // A date column is left to its era fields.
                if (field != nullptr && b.column >= 0 && !b.dateColumn) {
                    const gv::Value& value = record.valueAt(b.column);
                    // A number 0 shows empty, without being made text first.
                    const std::optional<int> whole = wholeNumberOf(value);
                    // Comparing an empty optional with 0 gives false, so this finds zeros of the
                    // small whole number types. Zeros of other types, such as a currency amount,
                    // are caught by the comparison with "0" further down.
                    const bool zero = !b.textColumn && !b.vehicleNumber && whole == 0;
                    const QString valueText = zero ? QString() : gv::vb::cstr(value);
                    if (b.textColumn) {
                        // The limit is counted in bytes and is set before the text, so the text
                        // goes in under this column's limit and not an earlier one. A "0" in a
                        // text column is shown as it is.
                        field->setMaxLengthB(int(b.definedSize));
                        field->setText(valueText);
                    } else if (zero || (valueText == QStringLiteral("0") && !b.vehicleNumber)) {
                        field->setText(QString());
                    } else if (!field->DataFormat().isEmpty() && field->ZeroFill()) {
                        // A whole number is formatted as itself, as its text would be, without
                        // the text being read back as a number.
                        field->setText(
                            gv::vb::format(whole ? value : gv::Value(valueText), field->DataFormat()));
                    } else {
                        field->setText(valueText);
                    }
                }
                c->setFontName(QStringLiteral("ＭＳ ゴシック"));
                break;
            }
            case DisplayBinding::Kind::Number: {
                keysOfTextKinds(*static_cast<gv::ui::InputControl*>(c));
                if (b.column >= 0) {
                    const gv::Value& value = record.valueAt(b.column);
                    // A whole number is shown as itself; any other value as its text reads.
                    if (const std::optional<int> whole = wholeNumberOf(value); b.number != nullptr && whole) {
                        // The break leaves the whole case, so the slower way through text below is
                        // not taken.
                        b.number->setValue(double(*whole));
                        break;
                    }
                    if (const std::optional<double> amount = wholeAmountOf(value);
                        b.number != nullptr && amount) {
                        b.number->setValue(*amount);
                        break;
                    }
                    const QString valueText = gv::vb::cstr(value);
                    // Text that doesn't read as a number leaves the field's value as it was; it
                    // isn't set to 0.
                    if (gv::vb::isNumeric(valueText)) {
                        c->setProp(u"Value", gv::vb::cdbl(gv::Value(valueText)));
                    }
                }
                break;
            }
            case DisplayBinding::Kind::Combo: {
                auto* combo = static_cast<gv::ui::Combo*>(c);
                combo->setLostFocusAtHorzArrow(1);
                combo->setLostFocusAtVertArrow(0);
                if (!withCombos || c->DataField().isEmpty()) {
                    break;
                }
                if (b.column >= 0) {
                    const gv::Value& value = record.valueAt(b.column);
                    if (const std::optional<int> whole = wholeNumberOf(value)) {
                        // A stored code is matched as itself, without being made text and read
                        // back as a number.
                        combo->setListIndex(itemOfData(*combo, *whole));
                        break;
                    }
                    const QString valueText = gv::vb::cstr(value);
                    // An empty value is looked up as code 0, so it selects the item for 0 if the
                    // list has one.
                    combo->setListIndex(
                        FindItemDataIndex(valueText.isEmpty() ? QStringLiteral("0") : valueText, *combo));
                } else {
                    // The combo names a column that the record doesn't have, so there is nothing
                    // it could show.
                    combo->setVisible(false);
                }
                break;
            }
        }
    }
}

// An era combo and its year field from a western year and month (0: the year alone): the era
// is the one of the first day of that month, so the months before an era change keep the old
// era.
void FQV2XD112::showEraYear(int era, int yearField, std::int32_t year, std::int32_t month) {
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    // For January 1989 the date asked about is 1 January, which gives Showa 64 although Heisei
    // began on the 8th of that month. A month outside 1 to 12 falls back to the year alone and so
    // never makes an invalid date.
    if (month >= 1 && month <= 12) {
        mobjSysHelper->DateToEra(QDate(year, month, 1), code, eraYear);
    } else {
        mobjSysHelper->DateToEra(year, code, eraYear);
    }
    xCVehi(era)->setListIndex(FindItemDataIndex(QString::number(code), *xCVehi(era)));
    // The tag keeps the era code itself, whatever place the list gives it.
    xCVehi(era)->setTag(QString::number(code));
    xNVehi(yearField)->setValue(eraYear);
}

// An era combo and its year, month and day fields from a date column; for no date, or an era the
// list lacks, the combo shows its first era (the fields stay as they are for no date). The combo
// is set once: each change of a combo is laid out again and raises its change.
void FQV2XD112::showEraDate(int era, int yearField, const gv::Value& date) {
    const std::optional<gv::OaDate> day = dateOf(date);
    if (!day) {
        xCVehi(era)->setListIndex(0);
        return;
    }
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    mobjSysHelper->DateToEra(day->date(), code, eraYear);
    // An index of -1 for an era not in the list is raised to 0, the first era. The tag set below
    // still holds the era code that was worked out.
    xCVehi(era)->setListIndex(std::max(FindItemDataIndex(QString::number(code), *xCVehi(era)), 0));
    // The year, month and day fields must be numbered in a row: with yearField 22 they are fields
    // 22, 23 and 24.
    DateToEraFields(*mobjSysHelper, *day, *xCVehi(era), *xNVehi(yearField), *xNVehi(yearField + 1),
                    *xNVehi(yearField + 2));
    xCVehi(era)->setTag(QString::number(code));
}

// With blnNoRead 0 the vehicle is read from the database and everything is shown. Otherwise the
// record is shown as mcolVehi already holds it, and the customer, due dates, average and costs are
// left out. A dblVehiNo of 0 stands for a new vehicle and brings in the preset values.
void FQV2XD112::VehiInfo_Display(double dblVehiNo, std::int16_t blnNoRead) {
    // The vehicle, its names and its fees read at one moment, in one read of the file: the
    // library's look-ups read through the form's connection.
    const gv::db::ReadHold read(*mcnVehiInfo);
    // Both objects last to the end of the method and end in reverse order, so the look-up batch is
    // closed before the read hold is released.
    const vehicle::LookupBatch lookups(*mcnVehiInfo);
    gv::suite::clsCCOL& vehicle = *mcolVehi;
    if (blnNoRead == 0) {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 TVehiInfo.* FROM TVehiInfo WHERE [TVehi-No] = ") +
                    gv::vb::cstr(gv::Value(dblVehiNo)) + QStringLiteral(" ORDER BY [TVehi-No] ASC;"),
                *mcnVehiInfo);
        vehicle.LoadRecord(rs);
    }
    // The presets go into the record before displayPass, so that the bound fields show them. The
    // customer is the one mdblUserNo holds at this moment.
    if (dblVehiNo == 0) {
        vehicle.SetValue(u"TVehi-Tokuisaki", mdblUserNo);
        vehicle.SetValue(u"TVehi-PlateRiku", mcolSelf->GetValue(u"TSelfInfo-IniRCode"));
        vehicle.SetValue(u"TVehi-JibaiBCD", mcolSelf->GetValue(u"TSelfInfo-Env1035"));
        vehicle.SetValue(u"TVehi-DM", mcolSelf->GetValue(u"TSelfInfo-Env1032"));
        vehicle.SetValue(u"TVehi-InsiDaiMode", std::int16_t(1));
        vehicle.SetValue(u"TVehi-DaikoRyoMode", std::int16_t(1));
        // With a glngTCODE above 0, these two values from mcolTenpo replace the ones just taken
        // from mcolSelf. The other presets stay.
        if (glngTCODE > 0) {
            vehicle.SetValue(u"TVehi-PlateRiku", mcolTenpo->GetValue(u"TTen-IniRCode"));
            vehicle.SetValue(u"TVehi-JibaiBCD", mcolTenpo->GetValue(u"TTen-Env1005"));
        }
    }
    displayPass(blnNoRead == 0);
    // This has to follow displayPass, which sets the limit of a bound text field from its column's
    // size and would undo this one.
    for (int i : {37, 38, 39, 104, 47, 48, 49, 105, 54, 55, 56, 106}) {
        xFVehi(i)->setMaxLengthB(40);
    }
    // A vehicle read shows its due dates' eras below, each set once.
    if (blnNoRead != 0) {
        xCVehi(8)->setListIndex(0);
        xCVehi(9)->setListIndex(0);
    }
    // "Null" is the starting value for no due date. showDueDates replaces it with a quoted date
    // when it finds one.
    xLabel(32)->setTag(QStringLiteral("Null"));
    xLabel(34)->setTag(QStringLiteral("Null"));

    if (blnNoRead == 0) {
        const QString office = gv::vb::cstr(vehicle.GetValue(u"TVehi-PlateRiku"));
        // The tag keeps the office code, while the text is replaced by the office's name when the
        // code can be looked up.
        xFVehi(0)->setTag(office);
        if (office != QStringLiteral("0")) {
            if (const auto code = codeInCondition(vehicle.GetValue(u"TVehi-PlateRiku"), u"TVehi-PlateRiku")) {
                xFVehi(0)->setText(gv::vb::cstr(
                    readValue(u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-Code]=") + *code)));
            }
        }
        showEraDate(0, 0, vehicle.GetValue(u"TVehi-TourokuBi"));
        const std::int32_t firstYear =
            gv::vb::clng(gv::vb::numberOrZero(vehicle.GetValue(u"TVehi-ShodoNen")));
        if (firstYear > 0) {
            showEraYear(1, 3, firstYear,
                        gv::vb::clng(gv::vb::numberOrZero(vehicle.GetValue(u"TVehi-ShodoTuki"))));
        } else {
            xCVehi(1)->setListIndex(0);
        }
        showEraDate(18, 22, vehicle.GetValue(u"TVehi-NOxDT"));
        showCustomer();
        showDueDates();
        // Read after field 0 has received the office name, so the plate text is made from the name
        // and not from the code.
        const QString plate[] = {xFVehi(0)->Text(), xFVehi(1)->Text(), xFVehi(2)->Text(), xFVehi(3)->Text()};
        xLabel(0)->setTag(gv::suite::SysHelper::PlateText(&plate[0], &plate[1], &plate[2], &plate[3]));
        showMonthlyAverage();
        xCmdBtn1(4)->setVisible(gv::vb::numberOrZero(vehicle.GetValue(u"TVehi-Type")) == 1000 &&
                                option(8) == 1);

        // Each row pairs a switch column with the value that marks its amount as typed in: 0 for
        // the first two and 2 for the last two. With TVehi-InsiDaiMode at 2, for example, the
        // stored TVehi-InsiDai goes into field 15 and the field is coloured; with 1 this loop
        // leaves field 15 alone.
        const struct {
            QStringView switchColumn;
            double typed;
            QStringView amountColumn;
            int field;
        } stored[] = {{u"TVehi-JuryoZeiCD", 0, u"TVehi-JuryoZei", 13},
                      {u"TVehi-JibaisekiCD", 0, u"TVehi-Jibaiseki", 14},
                      {u"TVehi-InsiDaiMode", 2, u"TVehi-InsiDai", 15},
                      {u"TVehi-DaikoRyoMode", 2, u"TVehi-DaikoRyo", 16}};
        for (const auto& s : stored) {
            if (gv::vb::numberOrZero(vehicle.GetValue(s.switchColumn)) == s.typed) {
                xNVehi(s.field)->setValue(gv::vb::nz(vehicle.GetValue(s.amountColumn), 0));
                xNVehi(s.field)->setBackColor(kTypedColour);
            }
        }
        xCVehi_Change(10);
        xCVehi_Change(11);
        xCVehi_Change(12);
        totalCosts();
    }
    showSpecNames();
    xCheck1(0)->setValue(gv::vb::cstr(vehicle.GetValue(u"TVehi-ChildFlg")) == QStringLiteral("1") ? 1 : 0);
    // Both are copied after displayPass, so they take over what this display put into fields 36
    // and 46.
    xKana1()->setText(xFVehi(36)->Text());
    xKana2()->setText(xFVehi(46)->Text());
    VehiSpec_Display();
    // The button is coloured when option 6 is on and TVehi-ETC holds no number other than 0; a
    // value that gives no number counts as 0.
    if (option(6) != 0 &&
        gv::vb::cdbl(gv::vb::nz(TextToValue(gv::vb::cstr(vehicle.GetValue(u"TVehi-ETC"))), 0)) == 0) {
        xCmdBtn1(0)->setBackColor(kNoLabourTableColour);
    }
}

// Shows the customer in field 60 and the billing customer in field 61, each as number, ※ and
// names. The billing number comes from the vehicle first, then from the customer's own record;
// failing both, field 61 repeats field 60. For customer 120 whose record names 300, and a vehicle
// without a billing number, field 61 starts with "300※" and mdblSeikyuUserNo becomes 300.
void FQV2XD112::showCustomer() {
    const gv::suite::clsCCOL& vehicle = *mcolVehi;
    const QString customer = gv::vb::cstr(vehicle.GetValue(u"TVehi-Tokuisaki"));
    xFVehi(60)->setTag(customer);
    mdblUserNo = gv::vb::numberOrZero(vehicle.GetValue(u"TVehi-Tokuisaki"));
    xFVehi(61)->setTag(QStringLiteral("0"));
    // The billing customer number follows what field 61 shows: 0 for the customer himself or
    // none, so a later check of a billing customer's deletion never looks at a former one.
    mdblSeikyuUserNo = 0;
    if (customer == QStringLiteral("0") || customer.isEmpty()) {
        return;
    }
    auto nameOf = [](const QString& number, const QList<gv::Value>& names) {
        return number + QStringLiteral("※") + gv::vb::cstr(names.value(0)) + gv::vb::cstr(names.value(1));
    };
    const std::optional<QString> customerCode =
        codeInCondition(vehicle.GetValue(u"TVehi-Tokuisaki"), u"TVehi-Tokuisaki");
    if (!customerCode) {
        return;
    }
    // The order of the columns counts below: places 0 and 2 are the names and place 1 is the
    // customer's own billing number.
    const QList<gv::Value> own = readValues(
        u"TUserInfo",
        {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-SeikyuNo"), QStringLiteral("TUser-Name2")},
        QStringLiteral("[TUser-No]=") + *customerCode);
    xFVehi(60)->setText(nameOf(customer, {own.value(0), own.value(2)}));
    const QString billing = gv::vb::cstr(vehicle.GetValue(u"TVehi-SeikyuNo"));
    // The tag holds the vehicle's own billing number, even when the text shown comes from the
    // customer's record.
    xFVehi(61)->setTag(billing);
    const double customerNo = mdblUserNo;
    auto showBilling = [&](const QString& number, QStringView column) {
        // A customer billed to himself has his names read already, in the same read of the file.
        QList<gv::Value> names{own.value(0), own.value(2)};
        if (number != customer) {
            const std::optional<QString> code = codeInCondition(gv::Value(number), column);
            if (!code) {
                return;
            }
            names = readValues(u"TUserInfo", {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-Name2")},
                               QStringLiteral("[TUser-No]=") + *code);
        }
        xFVehi(61)->setText(nameOf(number, names));
        // Compared as numbers. A customer billed to himself gives 0, the same as no separate
        // billing customer.
        const double billingNo = gv::vb::cdbl(gv::Value(number));
        mdblSeikyuUserNo = billingNo == customerNo ? 0 : billingNo;
    };
    if (billing != QStringLiteral("0") && !billing.isEmpty()) {
        showBilling(billing, u"TVehi-SeikyuNo");
    } else if (gv::vb::numberOrZero(own.value(1)) != 0) {
        showBilling(gv::vb::cstr(own.value(1)), u"TUser-SeikyuNo");
    } else {
        // No billing customer is named anywhere, so mdblSeikyuUserNo stays at the 0 set above.
        xFVehi(61)->setText(xFVehi(60)->Text());
    }
}

// The vehicle number is taken from the text of field 63, so that field has to be filled before
// this is called.
void FQV2XD112::showDueDates() {
    const QString shown = xFVehi(63)->Text();
    // Each row ties a kind of due date to its controls. Flag 1 uses label 32, era combo 8 and
    // fields 6 to 8; flag 2 uses label 34, era combo 9 and fields 10 to 12.
    const struct {
        int flag;
        int label;
        int era;
        int year;
    } dues[] = {{1, 32, 8, 6}, {2, 34, 9, 10}};
    if (shown == QStringLiteral("0") || shown.isEmpty()) {
        for (const auto& due : dues) {
            xCVehi(due.era)->setListIndex(0);
        }
        return;
    }
    const std::optional<QString> number = codeInCondition(gv::Value(shown), u"TVehi-No");
    if (!number) {
        return;
    }
    for (const auto& due : dues) {
        const gv::Value date = readValue(
            u"TVehi3Info", u"TVehi3-MankiBi",
            QStringLiteral("[TVehi3-FLG]=%1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=").arg(due.flag) +
                *number);
        const std::optional<gv::OaDate> day = dateOf(date);
        // Without a date the label's tag keeps the "Null" that VehiInfo_Display gave it, and
        // showEraDate puts the combo on its first era.
        if (day) {
            // As the save writes a due date into SQL, so that an untouched date compares equal.
            xLabel(due.label)->setTag(QStringLiteral("'") +
                                      day->date().toString(QStringLiteral("yyyy/MM/dd")) +
                                      QStringLiteral("'"));
        }
        showEraDate(due.era, due.year, date);
    }
}

// Works out the distance driven per 31 days from two sales of the vehicle that have an odometer
// reading. With 24000 km on 20 April and 25000 km on 20 June, 1000 km in 61 days gives about 508.
// If either sale is missing, field 19 keeps its value and tag.
void FQV2XD112::showMonthlyAverage() {
    const QString shown = xFVehi(63)->Text();
    if (shown.isEmpty() || shown == QStringLiteral("0")) {
        return;
    }
    const std::optional<QString> vehicleNumber = codeInCondition(gv::Value(shown), u"TVehi-No");
    if (!vehicleNumber) {
        return;
    }
    const QString& number = *vehicleNumber;
    const QStringList columns{QStringLiteral("TDenBase-DeDT"), QStringLiteral("TDenBase-km")};
    // The latest sale is the one with the highest TDenBase-No, not the one with the latest date.
    const QList<gv::Value> latest = readValues(
        u"TDenbaseInfo", columns,
        QStringLiteral(
            "[TDenBase-DlDate]=0 AND [TDenBase-Type]=4 AND [TDenBase-km] <> 0 AND [TDenBase-VehiNo] = ") +
            number + QStringLiteral(" ORDER BY [TDenBase-No] DESC"));
    const std::optional<gv::OaDate> latestDate = dateOf(latest.value(0));
    if (!latestDate) {
        return;
    }
    // Of the sales dated before the latest one, this again takes the one with the highest number.
    const QList<gv::Value> earlier = readValues(
        u"TDenbaseInfo", columns,
        QStringLiteral(
            "[TDenBase-DlDate]=0 AND [TDenBase-Type]=4 AND [TDenBase-km] <> 0 AND [TDenBase-DeDT] < ") +
            gv::db::sqlLiteral(gv::vb::cstr(latest.value(0))) + QStringLiteral(" AND [TDenBase-VehiNo] = ") +
            number + QStringLiteral(" ORDER BY [TDenBase-No] DESC"));
    const std::optional<gv::OaDate> earlierDate = dateOf(earlier.value(0));
    if (!earlierDate) {
        return;
    }
    const double distance =
        double(gv::vb::clng(gv::vb::numberOrZero(latest.value(1)) - gv::vb::numberOrZero(earlier.value(1))));
    // The condition above compares whole date values, so two sales at different times of one day
    // can both be found and leave 0 days between them.
    const int days = gv::daysBetween(*earlierDate, *latestDate);
    // Two sales on one day give no average rather than a division by zero.
    if (days == 0) {
        return;
    }
    xNVehi(19)->setTag(QString::number(days));
    // The distance is a double, so the division keeps its fraction. The tag set above keeps the
    // number of days the average rests on.
    xNVehi(19)->setValue(distance / days * 31);
}

// Puts names in place of the codes for maker, model and body shape. When a look-up finds no name,
// the field keeps the text it already had.
void FQV2XD112::showSpecNames() {
    const gv::suite::clsCCOL& vehicle = *mcolVehi;
    const QString maker = gv::vb::cstr(vehicle.GetValue(u"TVehi-Shamei"));
    xFVehi(5)->setTag(maker);
    if (maker != QStringLiteral("0") && !maker.isEmpty()) {
        if (const auto code = codeInCondition(vehicle.GetValue(u"TVehi-Shamei"), u"TVehi-Shamei")) {
            const QString name =
                gv::vb::cstr(readValue(u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=") + *code));
            if (!name.isEmpty()) {
                xFVehi(5)->setText(name);
            }
        }
    }
    const QString modelMaker = gv::vb::cstr(vehicle.GetValue(u"TVehi-AishouMkCd"));
    const QString model = gv::vb::cstr(vehicle.GetValue(u"TVehi-Aishou"));
    xFVehi(19)->setTag(modelMaker);
    if (modelMaker != QStringLiteral("0") && model != QStringLiteral("0")) {
        const std::optional<QString> makerCode =
            codeInCondition(vehicle.GetValue(u"TVehi-AishouMkCd"), u"TVehi-AishouMkCd");
        // The model code is worked out only when the maker code is usable. A model code therefore
        // implies a maker code, and the condition below can use both.
        const std::optional<QString> modelCode =
            makerCode ? codeInCondition(vehicle.GetValue(u"TVehi-Aishou"), u"TVehi-Aishou") : std::nullopt;
        const QString name =
            !modelCode ? QString()
                       : gv::vb::cstr(readValue(u"TPetName", u"TPetNM-Name",
                                                QStringLiteral(" [TPetNM-Maker]=") + *makerCode +
                                                    QStringLiteral(" AND [TPetNM-Code]=") + *modelCode));
        if (!name.isEmpty()) {
            xFVehi(19)->setText(gv::width::narrow(name));
        }
        // The tag holds both codes with a comma between them: maker 3 and model 45 give "3,45".
        xFVehi(19)->setTag(modelMaker + QStringLiteral(",") + model);
    } else {
        xFVehi(19)->setTag(QString());
        // Model code 0 means that the name was not chosen by code, so the text stored in
        // TVehi-Aishou2 is shown. The tag is empty in this case, as there is no pair of codes to
        // keep.
        if (model == QStringLiteral("0")) {
            xFVehi(19)->setText(gv::vb::cstr(vehicle.GetValue(u"TVehi-Aishou2")));
        }
    }
    const QString shape = gv::vb::cstr(vehicle.GetValue(u"TVehi-BodyKeijyo"));
    xFVehi(4)->setTag(shape);
    if (shape != QStringLiteral("0") && !shape.isEmpty()) {
        if (const auto code = codeInCondition(vehicle.GetValue(u"TVehi-BodyKeijyo"), u"TVehi-BodyKeijyo")) {
            const QString name = gv::vb::cstr(
                readValue(u"TBodyShape", u"BShapeName", QStringLiteral("[BShapeCode]=") + *code));
            if (!name.isEmpty()) {
                xFVehi(4)->setText(name);
            }
        }
    }
}

// Selects the specification combos straight from the record. A new vehicle needs this, because
// displayPass leaves combo selections alone when no vehicle is read.
void FQV2XD112::VehiSpec_Display() {
    const gv::suite::clsCCOL& vehicle = *mcolVehi;
    auto select = [this, &vehicle](int combo, QStringView column) {
        xCVehi(combo)->setListIndex(
            FindItemDataIndex(gv::vb::cstr(vehicle.GetValue(column)), *xCVehi(combo)));
    };
    select(7, u"TVehi-Nenryo");
    select(6, u"TVehi-Haikiryo2");
    xNVehi(9)->setValue(gv::vb::nz(vehicle.GetValue(u"TVehi-YukoNen"), 0));
    select(2, u"TVehi-Shubetu");
    select(3, u"TVehi-Youto");
    select(4, u"TVehi-JikaKubun");
    // The caption is set in both cases, so the wording for a rental vehicle doesn't stay when
    // another vehicle is shown next.
    xLabel(4)->setCaption(gv::vb::numberOrZero(vehicle.GetValue(u"TVehi-RentFlg")) == 1
                              ? QStringLiteral("用途(貸渡)")
                              : QStringLiteral("用途"));
    select(12, u"TVehi-JibaisekiCD");
    select(11, u"TVehi-JuryoZeiCD");
}

}  // namespace garavio::vehicle_info
