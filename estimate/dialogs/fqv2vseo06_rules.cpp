// The trade-in dialog's field rules and the vehicle library's answers: key filters, input
// methods, codes typed into lists, the date parts, the type-designation look-up, and the
// recomputation of attributes, tax code, automobile tax, weight tax and premium.

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "foundation/sys_input.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Codes only: Backspace, Enter, the arrows' codes and the digits get through.
void digitsOnly(Event& e) {
    // The filter sees typed keys only. Text that code sets, such as the office name put into
    // xFVS(8), does not pass through it.
    if (e.keyAscii != 8 && e.keyAscii != 13 && e.keyAscii != 37 && e.keyAscii != 39 &&
        (e.keyAscii < '0' || e.keyAscii > '9')) {
        e.keyAscii = 0;
    }
}

// Enter is zeroed at KeyDown, so the lists wired with this handler never get to act on it
// themselves.
void swallowEnter(Event& e) {
    if (e.keyCode == 13) {
        e.keyCode = 0;
    }
}

// Null counts as 0 here, so an empty number box can go straight into arithmetic.
std::int32_t longOf(const gv::Value& value) {
    return gv::vb::clng(gv::vb::nz(value, 0));
}

// A code typed as text, for a condition: its plain decimal number.
QString codeText(const QString& text) {
    // "007" becomes "7". Going through a number also means that only a number can enter the
    // condition text; the caller checks isNumeric first, because the conversion needs numeric
    // text.
    return QString::number(gv::vb::cdbl(gv::Value(text)), 'f', 0);
}

}  // namespace

// Connects the controls to the handlers below, each of which gets the control's index. Indexes
// carry meaning: era list n belongs to the date boxes 3n (year), 3n+1 (month) and 3n+2 (day), so a
// control moved to another index changes its rules.
void FQV2VSEO06::wireEvents() {
    for (gv::ui::Combo* list : xCVS.all()) {
        list->on(Ev::GotFocus, [this](Event& e) { xCVS_GotFocus(e.index); });
        list->on(Ev::KeyDown, swallowEnter);
        // Lists 2 and 3 accept free text beside their entries, so they go without the digit
        // filter; xCVS_LostFocus keeps what was typed there.
        if (list->index() != 2 && list->index() != 3) {
            list->on(Ev::KeyPress, digitsOnly);
        }
        list->on(Ev::LostFocus, [this](Event& e) { xCVS_LostFocus(e.index); });
    }
    for (gv::ui::Combo* era : xCDgg.all()) {
        EnterEraByMark(*era, *xNDate(3 * era->index()));
        era->on(Ev::KeyDown, swallowEnter);
        era->on(Ev::KeyPress, digitsOnly);
        era->on(Ev::LostFocus, [this](Event& e) { xCDgg_LostFocus(e.index); });
    }
    for (gv::ui::Field* field : xFVS.all()) {
        const int index = field->index();
        if (index == 0 || index == 1) {
            field->on(Ev::GotFocus, [this](Event& e) { xFVS_GotFocus(e.index); });
        }
        // The door count too: its column is a number, and a letter in it failed the estimate's save.
        if (index == 0 || index == 1 || index == 8 || index == 15) {
            field->on(Ev::KeyPress, digitsOnly);
        }
        // Field 15 has the key filter but nothing to do on leaving, while 4 and 5 accept letters
        // and are put in upper case on leaving.
        if (index == 0 || index == 1 || index == 4 || index == 5 || index == 8) {
            field->on(Ev::LostFocus, [this](Event& e) { xFVS_LostFocus(e.index); });
        }
    }
    for (gv::ui::Num* part : xNDate.all()) {
        // The remainder tells the part: 0 is the year, 1 the month, 2 the day. The day limits no
        // other part, so its changes are not watched.
        if (part->index() % 3 != 2) {
            part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        }
        part->on(Ev::GotFocus, [this](Event& e) { xNDate_GotFocus(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_LostFocus(e.index); });
    }
    // The appraisal date, the model year (a year and a month, its day hidden) and the inspection
    // expiry.
    for (int date : {0, 1, 2}) {
        if (date == 1) {
            watchFirstRegistration(xCDgg(date)->Caption(), *xCDgg(date), *xNDate(3), *xNDate(4));
            continue;
        }
        watchEraDate(xCDgg(date)->Caption(), *xCDgg(date), *xNDate(3 * date), *xNDate(3 * date + 1),
                     *xNDate(3 * date + 2));
    }
    for (gv::ui::CmdBtn* button : xVSCmd.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd_Click(e.index); });
    }
}

// --- the vehicle library's answers -----------------------------------------------------------

void FQV2VSEO06::gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                            const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                            const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide) {
    // Comes before the test of the flag, so the dialog also resumes when the person chose nothing.
    resumeAfterLibrary();
    if (blnSelFlg) {
        xFVS(2)->setTag(gv::vb::cstr(vntMakerCode));
        xFVS(2)->setText(gv::vb::cstr(vntMakerName));
        const QString key = gv::vb::cstr(vntPetNmIdxCode);
        const QString pet = gv::vb::cstr(vntPetNmCode);
        // The tag holds the two pet-name codes as one pair, for example "12,345". With either of
        // them missing it is emptied, so that half a pair is never kept.
        xFVS(3)->setTag(!key.isEmpty() && !pet.isEmpty() ? key + u',' + pet : QString());
        xFVS(3)->setText(gv::vb::cstr(vntPetNameWide));
    }
    xFVS(3)->SetFocus();
}

void FQV2VSEO06::gclsQV2XCCVEHI_SikyokuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                              const gv::Value& vntSikyokuName) {
    resumeAfterLibrary();
    if (blnSelFlg) {
        // For this field the tag is the office code and the text its name; xFVS_LostFocus keeps
        // the same pairing when a code is typed.
        xFVS(8)->setTag(gv::vb::cstr(vntSikyokuCode));
        xFVS(8)->setText(gv::vb::cstr(vntSikyokuName));
    }
    xFVS(8)->SetFocus();
}

void FQV2VSEO06::gclsQV2XCCVEHI_SettingRuikataData(std::int32_t lngStatus) {
    resumeAfterLibrary();
    // With any other status the record and the fields stay as they are, and only the focus moves.
    if (lngStatus == 1 || lngStatus == 2) {
        vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVHI).SpecToInfoSet();
        deriveFromType();
        // With no class chosen the first entry is taken, because the class goes into the record
        // next and the second SpecToInfoSet follows from it.
        if (xCVS(0)->ListIndex() < 0 && xCVS(0)->ListCount() > 0) {
            xCVS(0)->setListIndex(0);
        }
        gclsCCOLSVHI->SetValue(u"TVehi-JikaKubun", xCVS(0)->ItemData(xCVS(0)->ListIndex()));
        // Runs a second time because the class has just changed in the record; leaving the class
        // list does the same.
        vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVHI).SpecToInfoSet();
        showCarName(gclsCCOLSVHI->GetValue(u"TVehi-Shamei"));
        const double key = numberIn(gclsCCOLSVHI, u"TVehi-AishouMkCd");
        const double pet = numberIn(gclsCCOLSVHI, u"TVehi-Aishou");
        // The name is looked up only from a complete pair of codes. Otherwise the pet name held as
        // text in the record is shown.
        if (key != 0 && pet != 0) {
            showPetName(key, pet, QString());
        } else {
            xFVS(3)->setText(gv::vb::cstr(gclsCCOLSVHI->GetValue(u"TVehi-Aishou2")));
        }
        xFVS(4)->setText(gv::vb::cstr(gclsCCOLSVHI->GetValue(xFVS(4)->DataField())));
        xFVS(5)->setText(gv::vb::cstr(gclsCCOLSVHI->GetValue(xFVS(5)->DataField())));
        xNVS(1)->setValue(gclsCCOLSVHI->GetValue(xNVS(1)->DataField()));
        // The order matters: showAutomobileTax reads the code that storeTaxCode writes, and the
        // weight tax and premium are worked out from the vehicle record filled above.
        storeTaxCode();
        showAutomobileTax(false);
        showWeightTax();
        showPremium();
        showDisplacement();
    }
    xFVS(3)->SetFocus();
}

// --- derivations -----------------------------------------------------------------------------

void FQV2VSEO06::deriveFromType() {
    // Shared by the library's answer and by a type typed into xFVS(5). It works on the vehicle
    // record, so the type must be stored there before the call.
    applyTypeDesignation(*mclsTTax, *gclsCCOLSVHI, exGasEntriesOf(*xCVS(4)), DesignationColumns::All);
}

void FQV2VSEO06::storeTaxCode() {
    // The code is worked out from the vehicle record but stored in gclsCCOLEOI, where
    // showAutomobileTax picks it up.
    gclsCCOLEOI->SetValue(u"TVSE-JidoushaZeiCD", gclsCJTax->GetJidousyaCD(*gclsCCOLSVHI));
}

// Shows the tax for the code already stored, so storeTaxCode must have run after any change to the
// vehicle. Without the first registration, the date, kind and fuel are all passed as 0. With it,
// the date comes from the dialog's fields, not from the record.
void FQV2VSEO06::showAutomobileTax(bool withFirstRegistration) {
    const std::int32_t code = longIn(gclsCCOLEOI, u"TVSE-JidoushaZeiCD");
    std::int32_t registered = 0;
    std::int32_t kind = 0;
    std::int32_t fuel = 0;
    if (withFirstRegistration) {
        std::int32_t year = 0;
        if (xCDgg(1)->ListIndex() >= 0) {
            year = gobjSysHelper->EraToDate(
                xCDgg(1)->ItemData(xCDgg(1)->ListIndex()),
                std::int32_t(gv::vb::intFloor(gv::vb::numberOrZero(xNDate(3)->Value()))));
        }
        // Year and month are packed into one number: 2008 and 4 give 200804.
        registered = year * 100 + longOf(xNDate(4)->Value());
        kind = longIn(gclsCCOLSVHI, u"TVehi-Shubetu");
        fuel = longIn(gclsCCOLSVHI, u"TVehi-Nenryo");
    }
    xNVS(3)->setValue(gv::value(gclsCJTax->GetJidoushaZei(code, 12, registered, kind, fuel, QString())));
}

// Depends on today's date and on the vehicle record, not on the fields shown. A changed first
// registration must therefore be in the record before this is called.
void FQV2VSEO06::showWeightTax() {
    xNVS(4)->setValue(vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVHI).GetJyuryoZeiValueH22(gv::Clock::today()));
}

// The term passed is twelve times TVehi-YukoNen, so 2 there asks for 24. The column is read from
// the record, where Null counts as no term.
void FQV2VSEO06::showPremium() {
    xNVS(5)->setValue(vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVHI)
                          .GetJibaiValue(gclsCCOLSVHI->GetValue(u"TVehi-JibaisekiCD"),
                                         gclsCCOLSL->GetValue(u"TSelfInfo-Env1010"),
                                         12 * longIn(gclsCCOLSVHI, u"TVehi-YukoNen")));
}

// The record holds litres and the field shows a rounded figure: 1.998 gives "2000" and 0.658 gives
// "660". With no displacement the text is empty and the field keeps what it showed.
void FQV2VSEO06::showDisplacement() {
    const QString text =
        displacementText(numberIn(gclsCCOLSVHI, u"TVehi-Haikiryo"), longIn(gclsCCOLSVHI, u"TVehi-Haikiryo2"));
    if (!text.isEmpty()) {
        xFVS(14)->setText(text);
    }
}

// --- lists -----------------------------------------------------------------------------------

void FQV2VSEO06::xCVS_GotFocus(int index) {
    SysSetImeMode(xCVS(index), index == 2 ? 6 : 2);
}

void FQV2VSEO06::xCVS_LostFocus(int index) {
    // List 1 keeps its text and choice untouched on leaving.
    if (index == 1) {
        return;
    }
    gv::ui::Combo& list = *xCVS(index);
    // A typed number is matched with the entries' data, not with their position in the list.
    if (gv::vb::isNumeric(list.Text())) {
        list.setListIndex(FindComboIndexByData(list.Text(), list));
    }
    if (index == 2) {
        return;
    }
    if (index == 3) {
        list.setText(list.Text().toUpper());
        return;
    }
    // For the remaining lists, text that matches no entry is removed, so they show either an entry
    // or nothing.
    if (list.ListIndex() < 0) {
        list.setText(QString());
    }
    if (index != 0) {
        return;
    }
    // The class goes into the record first, since every step below reads it from there; no choice
    // is stored as 0. The code is stored before the automobile tax is shown, and here that tax
    // takes the first registration into account.
    gclsCCOLSVHI->SetValue(u"TVehi-JikaKubun", list.ListIndex() >= 0 ? list.ItemData(list.ListIndex()) : 0);
    vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVHI).SpecToInfoSet();
    xNVS(1)->setValue(gclsCCOLSVHI->GetValue(u"TVehi-YukoNen"));
    storeTaxCode();
    showAutomobileTax(true);
    showWeightTax();
    showPremium();
}

void FQV2VSEO06::xCDgg_LostFocus(int index) {
    gv::ui::Combo& era = *xCDgg(index);
    if (gv::vb::isNumeric(era.Text())) {
        era.setListIndex(FindComboIndexByData(era.Text(), era));
    }
    // An era list with entries is never left without a choice: blank or unmatched input falls back
    // to the first one.
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

// --- text fields ------------------------------------------------------------------------------

void FQV2VSEO06::xFVS_GotFocus(int index) {
    // Keeps the text as it was on entry, for xFVS_LostFocus to compare. This is wired for fields 0
    // and 1 only; on fields such as 8 it would overwrite the code kept in the tag.
    xFVS(index)->setTag(xFVS(index)->Text());
}

void FQV2VSEO06::xFVS_LostFocus(int index) {
    gv::ui::Field& field = *xFVS(index);
    switch (index) {
        case 0:
        case 1: {
            const QString before = gv::vb::cstr(TextToValue(field.Tag()));
            const QString now = gv::vb::cstr(TextToValue(field.Text()));
            // The look-up starts only when the number really changed and both halves are filled,
            // so merely passing through the fields does not overwrite what was entered since. The
            // owner form and the record are set first, because the answer is worked into that same
            // record.
            if (before != now && !xFVS(0)->Text().isEmpty() && !xFVS(1)->Text().isEmpty()) {
                gclsQV2XCCVEHI->setOwnerForm(gfrmEstOrder);
                gclsQV2XCCVEHI->setVehiInfo(gclsCCOLSVHI);
                gclsQV2XCCVEHI->GetRuikataData(gv::Value(xFVS(0)->Text()), gv::Value(xFVS(1)->Text()));
            }
            break;
        }
        case 4:
            field.setText(field.Text().toUpper());
            break;
        case 5:
            field.setText(field.Text().toUpper());
            // Emptying the type leaves the record's type and everything derived from it unchanged.
            if (!field.Text().isEmpty()) {
                gclsCCOLSVHI->SetValue(u"TVehi-Katasiki", field.Text());
                deriveFromType();
            }
            break;
        case 8: {
            const QString typed = field.Text();
            if (typed.isEmpty()) {
                // "0" stands for no office. Text that is not a number falls through both branches,
                // so an office name already shown keeps its code when the field is merely left.
                field.setTag(QStringLiteral("0"));
            } else if (gv::vb::isNumeric(typed)) {
                const QString code = codeText(typed);
                // Only rows whose TRiku-DlDate is 0 can be chosen by typing. An unknown code
                // clears the name and the code together, so the two never disagree.
                const QString name = readName(u"TRikuInfo", u"TRiku-Name",
                                              QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]=") + code);
                if (!name.isEmpty()) {
                    field.setTag(code);
                    field.setText(name);
                } else {
                    field.setText(QString());
                    field.setTag(QStringLiteral("0"));
                }
            }
            break;
        }
        default:
            break;
    }
}

// --- date parts -------------------------------------------------------------------------------

void FQV2VSEO06::xNDate_Change(int index) {
    // Index 7, for example, is date 2 with its first box at 6, and its remainder 1 makes it the
    // month.
    const int date = index / 3;
    const int first = date * 3;
    // Needed although day boxes have no Change handler: xNDate_LostFocus calls this for every
    // part.
    if (index % 3 == 2) {
        return;
    }
    LimitEraDateParts(*gobjSysHelper, *xCDgg(date), *xNDate(first), *xNDate(first + 1), *xNDate(first + 2),
                      index % 3);
}

void FQV2VSEO06::xNDate_GotFocus(int index) {
    // Remembers the value on entry, Null as "0", so that xNDate_LostFocus can tell whether it
    // changed.
    xNDate(index)->setTag(gv::vb::cstr(gv::vb::nz(xNDate(index)->Value(), 0)));
    // Today is offered only on entering the year of date 0, and only while all three parts are 0;
    // a date partly given is left alone.
    if (index == 0 && gv::vb::numberOrZero(xNDate(0)->Value()) == 0 &&
        gv::vb::numberOrZero(xNDate(1)->Value()) == 0 && gv::vb::numberOrZero(xNDate(2)->Value()) == 0) {
        DateToEraFields(*gobjSysHelper, gv::Clock::today(), *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2));
    }
}

void FQV2VSEO06::xNDate_LostFocus(int index) {
    // The limits are applied before the comparison below, so it sees the value that finally stands
    // in the box.
    xNDate_Change(index);
    if (index != 3 && index != 4) {
        return;
    }
    // A month without its year, or a year its era does not have, is no first registration: the
    // trade-in and its tax keep the last whole one until it is given (決定 refuses it meanwhile).
    if (gv::vb::cstr(gv::vb::nz(xNDate(index)->Value(), 0)) == xNDate(index)->Tag() ||
        IsImpossibleFirstRegistration(*gobjSysHelper, *xCDgg(1), *xNDate(3), *xNDate(4))) {
        return;
    }
    // Can run before the record is updated because it reads era, year and month from the fields.
    // The weight tax reads the record, so showWeightTax comes after the SetValue calls below.
    showAutomobileTax(true);
    std::int32_t status = 0;
    const QString first =
        EraFieldsToDate(*gobjSysHelper, *xCDgg(1), *xNDate(3), *xNDate(4), *xNDate(5), status);
    const bool clearedWhole =
        gv::vb::numberOrZero(xNDate(3)->Value()) == 0 && gv::vb::numberOrZero(xNDate(4)->Value()) == 0;
    // The record takes the calendar year, not the era's year, and the month. When there is no date
    // and the parts are not both 0, neither branch runs and the record keeps its last first
    // registration.
    if (!first.isEmpty()) {
        const QDate date = gv::vb::cdate(gv::Value(first)).date();
        gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", std::int32_t(date.year()));
        gclsCCOLSVHI->SetValue(u"TVehi-ShodoTuki", std::int32_t(date.month()));
        showWeightTax();
    } else if (clearedWhole) {
        // Cleared whole, the trade-in has no first registration, as the dialog shows.
        gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", 0);
        gclsCCOLSVHI->SetValue(u"TVehi-ShodoTuki", 0);
        showWeightTax();
    }
}

}  // namespace garavio::estimate
