// The text fields of the certificate as a person types them: codes typed in place of names are
// looked up, what depends on a field is derived again when it is left changed, and duplicate
// frame numbers and plates are warned of.
#include <array>
#include <limits>

#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "foundation/sys_text.h"
#include "outside/postal_codes.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/sys_join_fixed_fields.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::vehicle_info {

namespace {

// Fields whose Tag holds the text they had on focus entry, so that leaving them can tell a change.
bool marksChange(int index) {
    return index == 1 || index == 2 || (index >= 6 && index <= 18) || (index >= 27 && index <= 29) ||
           index == 31 || index == 33 || index == 34 || (index >= 41 && index <= 44) ||
           (index >= 50 && index <= 53) || (index >= 57 && index <= 59);
}

// The picker button beside a field that shows a name for a code: it keeps the text shown on
// focus entry, which a failed look-up puts back.
int pickerButtonOf(int index) {
    switch (index) {
        case 4:
            return 1;
        case 5:
            return 2;
        case 60:
            return 11;
        case 61:
            return 12;
        default:
            return -1;
    }
}

// The owner code's look-up key in the reference data, joined at run time.
constexpr std::array<std::int16_t, 5> kOwnerCodeMode = {26, 79, 86, 67, 28};

// A typed code as a plain whole number for a statement; none when the text is no number or no
// whole number a code can be.
std::optional<QString> codeOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !gv::vb::isNumeric(trimmed)) {
        return std::nullopt;
    }
    const double number = gv::vb::cdbl(gv::Value(trimmed));
    if (number != gv::vb::fix(number) || number < -2147483648.0 || number > 2147483647.0) {
        return std::nullopt;
    }
    return QString::number(std::int32_t(number));
}

// A text as a 32-bit number: 0 for an empty text, a text that is no number, or one too large.
std::int32_t numberOrZero(const QString& text) {
    return codeOf(text).value_or(QStringLiteral("0")).toInt();
}

// Two texts compared as TextToValue gives them: numbers by value, anything else as text.
bool sameValue(const QString& a, const QString& b) {
    const gv::Value x = FieldTextToValue(a);
    const gv::Value y = FieldTextToValue(b);
    if (gv::vb::isNumeric(x) && gv::vb::isNumeric(y) && x.typeId() != QMetaType::QString &&
        y.typeId() != QMetaType::QString) {
        return gv::vb::cdbl(x) == gv::vb::cdbl(y);
    }
    return gv::vb::cstr(x) == gv::vb::cstr(y);
}

// The address block that a code field belongs to: its first code field, its address lines.
struct AddressBlock {
    int firstCode;
    int line1, tyome, line2, line3;
};
constexpr AddressBlock kAddressBlocks[] = {
    {42, 37, 38, 39, 104},
    {51, 47, 48, 49, 105},
    {57, 54, 55, 56, 106},
};

}  // namespace

void FQV2XD112::refreshDerivedCodes() {
    gclsQV2XCCMNVEHI->SpecToInfoSet();
    VehiSpec_Display();
}

void FQV2XD112::xFVehi_GotFocus(int index) {
    gv::ui::Field& field = *xFVehi(index);
    if (marksChange(index)) {
        field.setTag(field.Text());
    } else if (const int button = pickerButtonOf(index); button >= 0) {
        xfCmdBtn(button)->setTag(field.Text());
    } else if (index == 20) {
        field.setSelStart(int(field.Text().size()));
    }
    // A name edited in part adds its reading to the one its reading field shows, however that came:
    // the vehicle's, the customer's or owner's taken over, or one the person corrected.
    if (index == 35) {
        xKana1()->setText(xFVehi(36)->Text());
    } else if (index == 45) {
        xKana2()->setText(xFVehi(46)->Text());
    }
    SetOwnerUserSameAs();
    if ((index >= 35 && index <= 39) || index == 104) {
        xSyInfo(0)->setVisible(false);
        xSyInfo(1)->setVisible(false);
    } else if ((index >= 45 && index <= 49) || index == 105) {
        xSiInfo(0)->setVisible(false);
        xSiInfo(1)->setVisible(false);
    } else if ((index >= 54 && index <= 56) || index == 106) {
        xHoInfo(0)->setVisible(false);
    }
}

void FQV2XD112::xFVehi_KeyPress(int index, gv::ui::Event& event) {
    if (index != 0 && index != 4 && index != 5 && index != 60 && index != 61) {
        return;
    }
    // A code is typed in place of the name: digits and the editing keys only. (The arrow keys
    // never arrive here as characters.)
    const int key = event.keyAscii;
    if (key != 8 && key != 13 && (key < '0' || key > '9')) {
        event.keyAscii = 0;
    }
}

void FQV2XD112::xFVehi_LostFocus(int index) {
    gv::ui::Field& field = *xFVehi(index);
    const bool changed = marksChange(index) && field.Text() != field.Tag();
    switch (index) {
        case 0:
            officeTyped();
            break;
        case 1:
            field.setText(field.Text().toUpper());
            break;
        case 4:
        case 5:
            nameCodeTyped(index);
            break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12:
        case 14:
        case 27:
        case 28:
        case 29:
            if (changed) {
                weightsChanged(index);
            }
            break;
        case 20:
            field.setText(field.Text().toUpper());
            frameNumberCheck();
            break;
        case 31:
            field.setText(field.Text().toUpper());
            if (field.Text() != field.Tag()) {
                typeDesignationChanged();
            }
            break;
        case 32:
            field.setText(field.Text().toUpper());
            break;
        case 33:
            if (!sameValue(field.Text(), field.Tag()) && !field.Text().isEmpty()) {
                xFVehi(34)->setText(QString());
            }
            break;
        case 34:
            typeLookup();
            break;
        case 40:
            ownerCodeTyped();
            break;
        case 41:
        case 50:
            if (changed && !field.Text().isEmpty()) {
                if (const std::optional<QString> number = codeOf(field.Text())) {
                    UserInfo_Display(number->toDouble(), index);
                }
            }
            break;
        case 42:
        case 43:
        case 44:
        case 51:
        case 52:
        case 53:
        case 57:
        case 58:
        case 59:
            addressCodesTyped(index);
            break;
        case 47:
        case 48:
        case 49:
        case 105:
            // While the place of use reads as the user's address, it follows it.
            if (xHoInfo(0)->Visible()) {
                const int place = index == 105 ? 106 : index + 7;
                xFVehi(place)->setText(field.Text());
            }
            break;
        case 60:
            customerTyped();
            break;
        case 61:
            billingCustomerTyped();
            break;
        default:
            break;
    }
    if (index == 35 && field.Text().isEmpty()) {
        xKana1()->setText(QString());
    } else if (index == 45 && field.Text().isEmpty()) {
        xKana2()->setText(QString());
    }
    if (index == 60 || index == 61) {
        xCVehi_Change(10);
    }
    if (index == 3) {
        plateCheck();
    }
    if ((index == 1 || index == 2) && field.Text() != field.Tag() && !field.Text().isEmpty()) {
        mcolVehi->SetValue(field.DataField(), field.Text());
        refreshDerivedCodes();
    } else if (index >= 8 && index <= 18 && changed) {
        // A corrected seat count, load or weight changes only what those decide; the
        // private/commercial class and the rental flag stay as chosen, whatever the plate's kana
        // would give, and the periods follow from that class.
        CollectSpecFields();
        gclsQV2XCCMNVEHI->WeightsToInfoSet();
        VehiSpec_Display();
    }
}

// --- code-to-name look-ups ---------------------------------------------------------------

void FQV2XD112::officeTyped() {
    gv::ui::Field& office = *xFVehi(0);
    const std::optional<QString> code = codeOf(office.Text());
    if (office.Text() != office.Tag() && code) {
        office.setText(gv::vb::cstr(readValue(u"TRikuInfo", u"TRiku-Name",
                                              QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]=") + *code)));
        if (!office.Text().isEmpty() && !gv::vb::isNumeric(office.Text())) {
            office.setTag(*code);
        }
    } else if (office.Text().isEmpty()) {
        office.setTag(QStringLiteral("0"));
    }
    // A code that names no live office shows the office held before again.
    if (!office.Tag().isEmpty() && office.Text().isEmpty()) {
        office.setText(gv::vb::cstr(
            readValue(u"TRikuInfo", u"TRiku-Name",
                      QStringLiteral("[TRiku-Code]=") + QString::number(numberOrZero(office.Tag())))));
    }
}

void FQV2XD112::nameCodeTyped(int index) {
    gv::ui::Field& field = *xFVehi(index);
    const QString remembered = xfCmdBtn(pickerButtonOf(index))->Tag();
    const std::optional<QString> code = codeOf(field.Text());
    if (field.Text() != field.Tag() && code) {
        const QString name =
            index == 4 ? gv::vb::cstr(
                             readValue(u"TBodyShape", u"BShapeName", QStringLiteral("[BShapeCode]=") + *code))
                       : gv::vb::cstr(readValue(u"TMaker", u"MakerName",
                                                QStringLiteral("[MakerDldate]=0 AND [MakerCode]=") + *code));
        if (name.isEmpty()) {
            field.setText(remembered);
            return;
        }
        field.setTag(*code);
        field.setText(name);
        if (index == 4) {
            mcolVehi->SetValue(u"TVehi-BodyKeijyo", *code);
            refreshDerivedCodes();
        }
        return;
    }
    if (field.Text().isEmpty()) {
        field.setTag(QStringLiteral("0"));
        if (index == 5) {
            xFVehi(19)->setTag(QStringLiteral("0,0"));
            xFVehi(19)->setText(QString());
        }
        return;
    }
    if (!remembered.isEmpty()) {
        field.setText(remembered);
    }
}

void FQV2XD112::customerTyped() {
    gv::ui::Field& customer = *xFVehi(60);
    const QString remembered = xfCmdBtn(11)->Tag();
    const std::optional<QString> number = codeOf(customer.Text());
    if (customer.Text() != customer.Tag() && number) {
        UserInfo_Display(number->toDouble(), 11);
        if (customer.Text().isEmpty() || gv::vb::isNumeric(customer.Text())) {
            customer.setText(remembered);
        }
    } else if (!remembered.isEmpty()) {
        customer.setText(remembered);
    }
}

void FQV2XD112::billingCustomerTyped() {
    gv::ui::Field& billing = *xFVehi(61);
    const std::optional<QString> number = codeOf(billing.Text());
    if (billing.Text() != billing.Tag() && number) {
        const QList<gv::Value> row = readValues(
            u"TUserInfo",
            {QStringLiteral("TUser-Name1"), QStringLiteral("TUser-SeikyuNo"), QStringLiteral("TUser-Name2")},
            QStringLiteral("[TUser-DlDate]=0 AND [TUser-No]=") + *number);
        if (!gv::vb::cstr(row.value(0)).isEmpty()) {
            xfCmdBtn(12)->setTag(QString());
            // The customer typed is the one billed, as when the picker chose him.
            mdblSeikyuUserNo = number->toDouble();
            billing.setTag(*number);
            billing.setText(*number + QStringLiteral("※") + gv::vb::cstr(row.value(0)) +
                            gv::vb::cstr(row.value(2)));
            return;
        }
    }
    const QString remembered = xfCmdBtn(12)->Tag();
    if (!remembered.isEmpty()) {
        billing.setText(remembered);
    }
}

// --- duplicates ----------------------------------------------------------------------------

void FQV2XD112::frameNumberCheck() {
    const QString frame = xFVehi(20)->Text();
    // A frame number still ending in the "-" the type designation puts there is not checked.
    if (frame.isEmpty() || frame.endsWith(u'-')) {
        return;
    }
    const gv::Value own = mcolVehi->GetValue(u"TVehi-No");
    const QString ownNumber = gv::vb::cstr(gv::Value(gv::vb::isNumeric(own) ? gv::vb::cdbl(own) : 0.0));
    const gv::Value other =
        readValue(u"TVehiInfo", u"TVehi-No",
                  QStringLiteral("[TVehi-DlDate] = 0 AND [TVehi-No] <> ") + ownNumber +
                      QStringLiteral(" AND [TVehi-ShataiNo] = '") + SysQuoteSql(frame) + QStringLiteral("'"));
    const double number = gv::vb::isNumeric(other) ? gv::vb::cdbl(other) : 0;
    if (number != 0) {
        gv::ui::messageBox({QStringLiteral("車両番号：") + gv::vb::cstr(gv::Value(number)) +
                                QStringLiteral("　で既に車台番号は登録されています。"),
                            gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
}

void FQV2XD112::plateCheck() {
    const QString office = xFVehi(0)->Text();
    const QString serial = xFVehi(3)->Text();
    const QString key = SysJoinFixedFields(office, xFVehi(1)->Text(), xFVehi(2)->Text(), serial);
    if (key == xLabel(0)->Tag() || serial.isEmpty() || office.isEmpty()) {
        return;
    }
    const QList<gv::Value> found =
        readValues(u"TVehiInfo", {QStringLiteral("TVehi-No"), QStringLiteral("TVehi-DlDate")},
                   QStringLiteral("[TVehi-PlateRiku]=") + QString::number(numberOrZero(xFVehi(0)->Tag())) +
                       QStringLiteral(" AND [TVehi-PlateBunrui]='") + SysQuoteSql(xFVehi(1)->Text()) +
                       QStringLiteral("' AND [TVehi-PlateKana]='") + SysQuoteSql(xFVehi(2)->Text()) +
                       QStringLiteral("' AND [TVehi-PlateNo]=") + QString::number(numberOrZero(serial)));
    const gv::Value numberRead = found.value(0);
    const double number = gv::vb::isNumeric(numberRead) ? gv::vb::cdbl(numberRead) : 0;
    if (number == 0) {
        return;
    }
    const gv::Value deleted = found.value(1);
    if (gv::vb::isNumeric(deleted) && gv::vb::cdbl(deleted) > 0) {
        gv::ui::messageBox({QStringLiteral("入力された登録番号は既に削除済です。"), gstrFormTitle,
                            gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return;
    }
    if (mlngShowMode != 2) {
        gv::ui::messageBox({QStringLiteral("入力された登録番号は既に登録済です。"), gstrFormTitle,
                            gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        return;
    }
    const gv::ui::Answer answer =
        gv::ui::messageBox({QStringLiteral("入力された登録番号は既に登録済です。再読み込みますか？"),
                            gstrFormTitle, gv::ui::MsgButtons::YesNo, gv::ui::MsgIcon::Exclamation, 1});
    if (answer != gv::ui::Answer::Yes) {
        return;
    }
    mlngShowMode = 1;
    mdblVehiNo = number;
    VehiInfo_Display(number, 0);
    SetCategoryColors();
    SetScreenMode(false, 1);
    xCmdBtn(0)->SetFocus();
}

// --- specification ---------------------------------------------------------------------------

void FQV2XD112::typeDesignationChanged() {
    const QString type = xFVehi(31)->Text();
    if (const std::optional<QString> framePrefix = framePrefixOf(type)) {
        xFVehi(20)->setText(*framePrefix);
    }
    const DesignationCodes codes = designationCodes(*mclsTTax, type, exGasEntriesOf(*xCVehi(19)));
    selectCode(19, QString::number(codes.exhaustGas), true);
    selectCode(20, QString::number(codes.hybrid), true);
    if (codes.fuelEconomy >= 1) {
        selectCode(21, QString::number(codes.fuelEconomy), false);
    }
}

void FQV2XD112::selectCode(int combo, const QString& code, bool emptyWhenNone) {
    gv::ui::Combo& list = *xCVehi(combo);
    list.setListIndex(FindItemDataIndex(code, list));
    if (emptyWhenNone && list.ListIndex() < 0) {
        list.setText(QString());
    }
}

void FQV2XD112::typeLookup() {
    gv::ui::Field& classNumber = *xFVehi(34);
    if (sameValue(classNumber.Text(), classNumber.Tag()) || xFVehi(33)->Text().isEmpty() ||
        classNumber.Text().isEmpty()) {
        return;
    }
    VehiInfo_Collect();
    gclsQV2XCCMNVEHI->setOwnerForm(this);
    gclsQV2XCCMNVEHI->GetRuikataData(gv::Value(xFVehi(33)->Text()), gv::Value(classNumber.Text()));
}

void FQV2XD112::ownerCodeTyped() {
    gv::ui::Field& owner = *xFVehi(40);
    if (owner.Text().isEmpty() || sameValue(owner.Text(), owner.Tag())) {
        return;
    }
    // An owner code that is no number names no owner.
    const std::optional<QString> code = codeOf(owner.Text());
    if (!code) {
        return;
    }
    const QString mode = gv::suite::joinKeyChars(*mobjSysHelper, kOwnerCodeMode);
    ownerChosen(gclsQV2XCCMNVEHI->GetOwnerCD(mode, code->toInt()));
}

void FQV2XD112::addressCodesTyped(int index) {
    gv::ui::Field& field = *xFVehi(index);
    if (numberOrZero(field.Text()) == numberOrZero(field.Tag())) {
        return;
    }
    const AddressBlock* block = nullptr;
    for (const AddressBlock& b : kAddressBlocks) {
        if (index >= b.firstCode && index <= b.firstCode + 2) {
            block = &b;
        }
    }
    if (block == nullptr) {
        return;
    }
    QString address;
    const bool found = postalCodeLibrary().GetJCdAddress(xFVehi(block->firstCode)->Text(),
                                                         xFVehi(block->firstCode + 1)->Text(),
                                                         xFVehi(block->firstCode + 2)->Text(), address);
    if (found) {
        for (int line : {block->line1, block->tyome, block->line2, block->line3}) {
            xFVehi(line)->setText(QString());
        }
        gv::outside::fitAddressLines(address, *xFVehi(block->line1), *xFVehi(block->line2));
    }
    // The look-up object lives for this one look-up.
    mclsQV2CZIP.release()->deleteLater();
}

// --- seats, loads and weights --------------------------------------------------------------

void FQV2XD112::weightsChanged(int index) {
    const auto calculate = [this, index] {
        const bool infants = xCheck1(0)->Value() == 1;
        switch (index) {
            case 6:
            case 7:
                return !infants || CalcGrossWeightChild();
            case 8:
                return infants || CalcGrossWeight1();
            case 9:
            case 12:
                return infants || CalcGrossWeight2();
            case 11:
                return infants ? CalcGrossWeightChild() : CalcGrossWeight1();
            case 14:
                if (infants) {
                    return CalcGrossWeightChild() && CalcRearAxleWeight();
                }
                return CalcGrossWeight1() && (!xFVehi(12)->Visible() || CalcGrossWeight2()) &&
                       CalcRearAxleWeight();
            default:
                return CalcRearAxleWeight();
        }
    };
    if (calculate()) {
        return;
    }
    // The entry goes back to what the field had on entry, and the weights with it.
    gv::ui::Field& field = *xFVehi(index);
    const QString caption = field.captionForMessages();
    field.setText(field.Tag());
    calculate();
    gv::ui::messageBox(
        {QStringLiteral(
             "「%1」の値では重量が大きすぎて保存できません（%2 kg まで）。入力した値は取り込みませんでした。")
             .arg(caption.isEmpty() ? QStringLiteral("この欄") : caption)
             .arg(std::numeric_limits<std::int32_t>::max()),
         gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    field.SetFocus();
}

}  // namespace garavio::vehicle_info
