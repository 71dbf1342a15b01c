// The vehicle sold of step 1: its fields (the class numbers start a type-designation look-up,
// a typed type designation gives the vehicle's attributes, the office field takes a code), the
// body price with and without consumption tax, and the answers of the vehicle library's pickers
// and look-ups for the vehicle sold. Also where every handler of the wizard's own fields is
// connected to its control.

#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kNextStep = 1;

// The value a control held at focus, as its Tag keeps it, against its value now.
bool sameAsAtFocus(const gv::ui::Control& control, const gv::Value& now) {
    // Both sides must be numeric to count as the same, so a Tag that holds no number is treated as
    // a change. Comparing as numbers keeps a different spelling of the same amount from counting
    // as one.
    const gv::Value before = TextToValue(control.Tag());
    return gv::vb::isNumeric(before) && gv::vb::isNumeric(now) && gv::vb::cdbl(before) == gv::vb::cdbl(now);
}

}  // namespace

// Handlers get the control's index within its array, so one method serves a whole array. Calling
// this twice would attach the handlers a second time.
void FQV2VSEO11::wireEntryHandlers() {
    for (gv::ui::Field* field : xFVSw1.all()) {
        field->on(Ev::GotFocus, [this](Event& e) { xFVSw1_GotFocus(e.index); });
        // The key is handed on by reference, so a handler that sets it to 0 changes the event
        // itself.
        field->on(Ev::KeyPress, [this](Event& e) { xFVSw1_KeyPress(e.index, e.keyAscii); });
        field->on(Ev::LostFocus, [this](Event& e) { xFVSw1_LostFocus(e.index); });
    }
    for (gv::ui::Num* price : xNVS.all()) {
        price->on(Ev::GotFocus, [this](Event& e) { xNVS_GotFocus(e.index); });
        price->on(Ev::Change, [this](Event& e) { xNVS_Change(e.index); });
        price->on(Ev::LostFocus, [this](Event& e) { xNVS_LostFocus(e.index); });
    }
    for (gv::ui::TextBox* text : xTVSw1.all()) {
        text->on(Ev::KeyDown, [this](Event& e) { xTVSw1_KeyDown(e.index, e.keyCode); });
    }
    for (gv::ui::Combo* era : xCDgg.all()) {
        // Each era list leads a group of three date parts, the first at three times its index. Era
        // 0 goes with parts 0 to 2 and era 4 with parts 12 to 14, the groupings ApplyTradeInTaxes
        // also reads, so the two arrays must keep this numbering.
        EnterEraByMark(*era, *xNDate(3 * era->index()));
        era->on(Ev::KeyPress, [this](Event& e) { xCDgg_KeyPress(e.index, e.keyAscii); });
        era->on(Ev::LostFocus, [this](Event& e) { xCDgg_LostFocus(e.index); });
    }
    for (gv::ui::Num* part : xNDate.all()) {
        part->on(Ev::GotFocus, [this](Event& e) { xNDate_GotFocus(e.index); });
        part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_LostFocus(e.index); });
    }
    EnterEraDatesPartByPart(xNDate.all());
    for (gv::ui::Combo* list : xCVS.all()) {
        // A choice from the list raises Click, a text that names an item Change: both are the
        // list's change of value.
        list->on(Ev::Change, [this](Event& e) { xCVS_Change(e.index); });
        list->on(Ev::Click, [this](Event& e) { xCVS_Change(e.index); });
        list->on(Ev::GotFocus, [this](Event& e) { xCVS_GotFocus(e.index); });
        list->on(Ev::KeyPress, [this](Event& e) { xCVS_KeyPress(e.index, e.keyAscii); });
        list->on(Ev::LostFocus, [this](Event& e) { xCVS_LostFocus(e.index); });
    }
    for (gv::ui::Num* rate : xNTax.all()) {
        rate->on(Ev::GotFocus, [this](Event& e) { xNTax_GotFocus(e.index); });
        rate->on(Ev::Change, [this](Event& e) { xNTax_Change(e.index); });
        rate->on(Ev::LostFocus, [this](Event& e) { xNTax_LostFocus(e.index); });
        rate->on(Ev::KeyDown, [this](Event& e) { xNTax_KeyDown(e.index, e.keyCode); });
    }
    for (gv::ui::Option* option : xOpTax.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpTax_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd_Click(e.index); });
    }
    // Some of these amounts are also filled from code: row 0 by xNVS_Change, rows 13 and 14 by
    // xNVSw4_Change. The Change handler therefore cannot take it that the user typed the value.
    for (gv::ui::Num* amount : xNVSw5.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSw5_Change(e.index); });
        amount->on(Ev::GotFocus, [this](Event& e) { xNVSw5_GotFocus(e.index); });
        amount->on(Ev::LostFocus, [this](Event& e) { xNVSw5_LostFocus(e.index); });
        amount->on(Ev::KeyDown, [this](Event& e) { xNVSw5_KeyDown(e.index, e.keyCode); });
    }
    for (gv::ui::Option* option : xOpKeigen.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpKeigen_Click(e.index); });
    }
    for (gv::ui::Option* option : xOpKeigenNew.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpKeigenNew_Click(e.index); });
    }
    for (gv::ui::TextBox* name : xFVSwF2.all()) {
        name->on(Ev::GotFocus, [this](Event& e) { xFVSwF2_GotFocus(e.index); });
    }
    for (gv::ui::Num* amount : xNVSwF2.all()) {
        amount->on(Ev::GotFocus, [this](Event& e) { xNVSwF2_GotFocus(e.index); });
        amount->on(Ev::Change, [this](Event& e) { xNVSwF2_Change(e.index); });
    }
    for (gv::ui::TextBox* name : xFVSwT2.all()) {
        name->on(Ev::GotFocus, [this](Event& e) { xFVSwT2_GotFocus(e.index); });
    }
    for (gv::ui::Num* amount : xNVSwT2.all()) {
        amount->on(Ev::GotFocus, [this](Event& e) { xNVSwT2_GotFocus(e.index); });
        amount->on(Ev::Change, [this](Event& e) { xNVSwT2_Change(e.index); });
        // The key handler is shared by three arrays of amounts, in which the same index occurs
        // again, so it gets the control itself and not its index.
        amount->on(Ev::KeyDown, [this](Event& e) { rowsEnterKey(*e.source, e.keyCode); });
    }
    for (gv::ui::Num* amount : xNVSwZ3.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSwZ3_Change(e.index); });
    }
    for (gv::ui::Num* amount : xNVSwA3.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSwA3_Change(e.index); });
        amount->on(Ev::KeyDown, [this](Event& e) { rowsEnterKey(*e.source, e.keyCode); });
    }
    for (gv::ui::Num* amount : xNVSwA3r.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSwA3r_Change(e.index); });
        amount->on(Ev::KeyDown, [this](Event& e) { rowsEnterKey(*e.source, e.keyCode); });
    }
    for (gv::ui::Num* amount : xNVSwA3n.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSwA3n_Change(e.index); });
    }
    for (gv::ui::Grid* list : vsNavi.all()) {
        list->on(Ev::DblClick, [this](Event& e) { vsNavi_Choose(e.index); });
        list->on(Ev::KeyDown, [this](Event& e) { vsNavi_Choose(e.index); });
    }
}

void FQV2VSEO11::connectSoldVehicleAnswers() {
    // The object is dereferenced here and must have been created before the call.
    CQV2CCMNVEHI& vehicles = *gclsQV2XCCVEHI;
    connectVehicleAnswers(vehicles, &FQV2VSEO11::gclsQV2XCCVEHI_MakerSelect,
                          &FQV2VSEO11::gclsQV2XCCVEHI_SikyokuKankuSelect,
                          &FQV2VSEO11::gclsQV2XCCVEHI_SettingRuikataData);
    // This answer is connected apart from the others because connectVehicleAnswers covers only the
    // three that both vehicles have.
    connect(&vehicles, &CQV2CCMNVEHI::SettingShashuData, this,
            [this](std::int32_t status) { gclsQV2XCCVEHI_SettingShashuData(status); });
}

// The same wiring serves the vehicle sold and the trade-in; the member pointers say which handlers
// get the answers. They are captured by value, because the parameters are gone by the time a
// signal arrives. With this as the context object, Qt drops the connections when the wizard is
// destroyed.
void FQV2VSEO11::connectVehicleAnswers(CQV2CCMNVEHI& vehicles, MakerAnswer makerAnswer,
                                       OfficeAnswer officeAnswer, LookUpAnswer typeAnswer) {
    // The signal carries one value more than the handler takes. The unnamed one, just before the
    // wide model name, is dropped, so the order of the parameters here must match the signal's.
    connect(&vehicles, &CQV2CCMNVEHI::MakerSelect, this,
            [this, makerAnswer](bool chosen, const gv::Value& maker, const gv::Value& makerName,
                                const gv::Value& indexCode, const gv::Value& modelCode, const gv::Value&,
                                const gv::Value& modelNameWide) {
                (this->*makerAnswer)(chosen, maker, makerName, indexCode, modelCode, modelNameWide);
            });
    // Of the five values only the choice, the office code and the office name are passed on; the
    // second and the fourth are dropped.
    connect(&vehicles, &CQV2CCMNVEHI::SikyokuKankuSelect, this,
            [this, officeAnswer](bool chosen, const gv::Value&, const gv::Value& office, const gv::Value&,
                                 const gv::Value& officeName) {
                (this->*officeAnswer)(chosen, office, officeName);
            });
    connect(&vehicles, &CQV2CCMNVEHI::SettingRuikataData, this,
            [this, typeAnswer](std::int32_t status) { (this->*typeAnswer)(status); });
}

// --- the type designation --------------------------------------------------------------------

void FQV2VSEO11::ApplyTypeDesignation(gv::suite::clsCCOL& vehicle) {
    // Both vehicles come through here, each with its own record, and both use the entries of the
    // same list, xCVS(8). The results go into the record passed in, so a caller must refresh the
    // screen itself if they are to be seen.
    applyTypeDesignation(*mclsTTax, vehicle, exGasEntriesOf(*xCVS(8)), DesignationColumns::All);
}

// --- the vehicle fields ----------------------------------------------------------------------

void FQV2VSEO11::xFVSw1_GotFocus(int index) {
    // The maker, model and office fields keep their codes in the Tag: the text at focus must
    // not replace them (the picker answers move the focus into these fields).
    if (index == 2 || index == 3 || index == kSoldOfficeField) {
        return;
    }
    gv::ui::Field& field = *xFVSw1(index);
    // xFVSw1_LostFocus compares this with the text on leaving. Only fields 0, 1 and 6 have their
    // Tag read that way.
    field.setTag(field.Text());
    if (index == 7) {
        field.setSelStart(int(field.Text().size()));
    }
}

void FQV2VSEO11::xFVSw1_KeyPress(int index, int& keyAscii) {
    if (index != kSoldOfficeField) {
        return;
    }
    // Besides the digits, backspace (8) and Enter (13) must pass, or the user could neither
    // correct the code nor confirm it.
    const bool passes = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39 ||
                        (keyAscii >= '0' && keyAscii <= '9');
    if (!passes) {
        // Key 0 means that no character is entered. The trade-in's office field relies on this
        // too, through xFVSw4_KeyPress.
        keyAscii = 0;
    }
}

void FQV2VSEO11::xFVSw1_LostFocus(int index) {
    gv::ui::Field& field = *xFVSw1(index);
    switch (index) {
        case 0:
        case 1: {
            // Without a look-up no answer is on its way, so the model year of the present vehicle
            // must stay.
            if (!classNumbersLeft(field, *xFVSw1(0), *xFVSw1(1), gclsQCCOLSVH, *gclsQV2XCCVEHI)) {
                return;
            }
            // The answer comes when the look-up window closes; the model year belongs to the
            // vehicle it finds and is cleared meanwhile.
            xNDate(6)->setValue(0);
            xNDate(7)->setValue(0);
            // The year and month are cleared in the record as well as on the screen, so that the
            // two agree. This happens after the look-up has been started; an answer given within
            // that call would lose the year it brought.
            gclsQCCOLSVH->SetValue(u"TVehi-ShodoNen", gv::Value(std::int16_t(0)));
            gclsQCCOLSVH->SetValue(u"TVehi-ShodoTuki", gv::Value(std::int16_t(0)));
            break;
        }
        case 6:
        case 7: {
            field.setText(field.Text().toUpper());
            // Leaving field 7 comes here as well, but only field 6 is compared with its text at
            // focus. Its capitals are set beforehand, so a difference in case alone starts
            // nothing.
            if (xFVSw1(6)->Text() != xFVSw1(6)->Tag()) {
                gclsQCCOLSVH->SetValue(u"TVehi-Katasiki", gv::Value(xFVSw1(6)->Text()));
                ApplyTypeDesignation(*gclsQCCOLSVH);
            }
            break;
        }
        case kSoldOfficeField:
            officeFieldLeft(field);
            break;
        default:
            break;
    }
}

// Starts the type-designation look-up for either vehicle and returns true only if it did so. Both
// numbers must be filled in: leaving the first while the second is still empty returns false, and
// leaving the second then starts the look-up. The result comes later, through the
// SettingRuikataData answer connected in connectVehicleAnswers.
bool FQV2VSEO11::classNumbersLeft(const gv::ui::Field& left, const gv::ui::Field& typeNumber,
                                  const gv::ui::Field& classNumber, const Record& vehicle,
                                  CQV2CCMNVEHI& library) {
    const gv::Value before = TextToValue(left.Tag());
    const gv::Value now = TextToValue(left.Text());
    // Two numbers are compared by value, so "0123" at focus and "123" now are the same. If either
    // side is not numeric, the texts are compared.
    const bool same = gv::vb::isNumeric(before) && gv::vb::isNumeric(now)
                          ? gv::vb::cdbl(before) == gv::vb::cdbl(now)
                          : gv::vb::cstr(before) == gv::vb::cstr(now);
    if (typeNumber.Text().isEmpty() || classNumber.Text().isEmpty() || same) {
        return false;
    }
    // This comes before the record is tested and handed over, so that the look-up starts from the
    // estimate as it stands now.
    CollectEstimateData();
    // The test follows the collecting so that a 0 left by it is caught too. A value other than 0
    // is kept.
    if (numberIn(vehicle, u"TVehi-JikaKubun") == 0) {
        vehicle->SetValue(u"TVehi-JikaKubun", gv::Value(std::int16_t(1)));
    }
    // The record and the owner form must be set before GetRuikataData. The object is given the
    // wizard's own record, the one that the answer handler then reads.
    library.setVehiInfo(vehicle);
    library.setOwnerForm(this);
    library.GetRuikataData(gv::Value(typeNumber.Text()), gv::Value(classNumber.Text()));
    return true;
}

// Turns a typed office code into the office's name, with the code kept in the Tag. A text that is
// neither empty nor a number is taken as a name already found and left alone with its Tag, so
// leaving the field again does not look the name up as a code.
void FQV2VSEO11::officeFieldLeft(gv::ui::Field& field) {
    const QString text = field.Text();
    if (text.isEmpty()) {
        // A Tag of "0" stands for no office, both here and when the code is not found.
        field.setTag(QStringLiteral("0"));
    } else if (gv::vb::isNumeric(gv::Value(text))) {
        // Only digits reach the field, so the code goes into the condition as a number.
        const QString code = QString::number(qlonglong(gv::vb::cdbl(gv::Value(text))));
        const QString name =
            gv::vb::cstr(gobjDbAccess->ReadRow(*gcnEstOrder, u"TRikuInfo", u"TRiku-Name",
                                               QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]=") + code));
        if (!name.isEmpty()) {
            // The Tag takes the code as typed, from the copy made at the start, since the next
            // line replaces the field's text with the name.
            field.setTag(text);
            field.setText(name);
        } else {
            // An unknown code is not left standing: text and code are both reset, as if the field
            // had been left empty.
            field.setText(QString());
            field.setTag(QStringLiteral("0"));
        }
    }
}

void FQV2VSEO11::makerAnswered(bool chosen, gv::ui::Field& maker, gv::ui::Field& carName,
                               const gv::Value& vntMakerCode, const gv::Value& vntMakerName,
                               const gv::Value& vntPetNmIdxCode, const gv::Value& vntPetNmCode,
                               const gv::Value& vntPetNameWide) {
    // If the picker was closed without a choice, the texts and codes stay as they were and only
    // the focus moves.
    if (chosen) {
        maker.setTag(gv::vb::cstr(vntMakerCode));
        maker.setText(gv::vb::cstr(vntMakerName));
        const QString index = gv::vb::cstr(vntPetNmIdxCode);
        const QString model = gv::vb::cstr(vntPetNmCode);
        // The Tag holds both codes joined by a comma: index 12 and model 345 give "12,345". If
        // either is missing the Tag is emptied, so half a code is never stored, though the name is
        // still shown.
        carName.setTag(!index.isEmpty() && !model.isEmpty() ? index + u',' + model : QString());
        carName.setText(gv::vb::cstr(vntPetNameWide));
    }
    // The GotFocus handlers leave the Tag of this field alone, so the code set above survives the
    // move.
    carName.SetFocus();
}

void FQV2VSEO11::officeAnswered(bool chosen, gv::ui::Field& office, gv::ui::Field& next,
                                const gv::Value& vntSikyokuCode, const gv::Value& vntSikyokuName) {
    // Without a choice the office keeps its name and code, yet the focus still goes on to the next
    // field.
    if (chosen) {
        office.setTag(gv::vb::cstr(vntSikyokuCode));
        office.setText(gv::vb::cstr(vntSikyokuName));
    }
    next.SetFocus();
}

// --- the body price with and without tax ------------------------------------------------------

void FQV2VSEO11::xNVS_GotFocus(int index) {
    // The amount is stored as a number's text, and a blank price as 0, so xNVS_LostFocus does not
    // see a blank price left blank as a change.
    xNVS(index)->setTag(gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNVS(index)->Value()))));
}

void FQV2VSEO11::xNVS_Change(int index) {
    // Only the price with tax is followed at each change. The price without tax is handled in
    // xNVS_LostFocus, so writing it at the end of this method does not lead back here.
    if (index != 0) {
        return;
    }
    xNVSw5(0)->setValue(xNVS(0)->Value());
    const gv::Currency price = gv::Currency::fromDouble(gv::vb::numberOrZero(xNVS(0)->Value()));
    const double rate = numberIn(gclsQCCOLEO, u"TVSE-ZeiPer");
    std::int16_t mode = taxRoundingIn(gclsQCCOLEO);
    // The tax is taken out of a price that contains it: at a rate of 10, a price of 1,100,000
    // gives 1,100,000 * 10 / 110 = 100,000, which leaves 1,000,000. The result is rounded in the
    // estimate's own rounding mode.
    const gv::Currency tax =
        SysRoundAmount(gv::Currency::fromDouble(price.toDouble() * rate / (100 + rate)), mode, 0, 0);
    xNVS(1)->setValue(gv::value(price - tax));
}

void FQV2VSEO11::xNVS_LostFocus(int index) {
    if (index != 1) {
        return;
    }
    const gv::Value now(gv::vb::numberOrZero(xNVS(1)->Value()));
    // If the price without tax was not altered, the price with tax is left untouched and the
    // display does not switch back.
    if (sameAsAtFocus(*xNVS(1), now)) {
        return;
    }
    const gv::Currency price = gv::Currency::fromDouble(gv::vb::numberOrZero(xNVS(1)->Value()));
    const double rate = numberIn(gclsQCCOLEO, u"TVSE-ZeiPer");
    std::int16_t mode = taxRoundingIn(gclsQCCOLEO);
    // Here the tax is added on top, so the divisor is 100 and not 100 plus the rate: 1,000,000 at
    // a rate of 10 gives 100,000 and a price of 1,100,000.
    const gv::Currency tax =
        SysRoundAmount(gv::Currency::fromDouble(price.toDouble() * (rate / 100)), mode, 0, 0);
    // This price is the leading one: xNVS_Change carries it to the amounts step and works out the
    // price without tax from it again.
    xNVS(0)->setValue(gv::value(price + tax));
    xNVS(1)->setVisible(false);
    // The field must be visible before it is given the focus below, as a hidden control cannot
    // take it.
    xNVS(0)->setVisible(true);
    xVSCmd(16)->setCaption(QStringLiteral("内"));
    xNVS(0)->SetFocus();
}

void FQV2VSEO11::xTVSw1_KeyDown(int index, int keyCode) {
    // Only Enter in field 0 moves on to the next step.
    if (index == 0 && keyCode == 13) {
        gv::ui::Env::get().doEvents();
        xCmdBtn(kNextStep)->SetFocus();
    }
}

// --- the answers of the vehicle library ------------------------------------------------------

void FQV2VSEO11::gclsQV2XCCVEHI_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                            const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                            const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide) {
    makerAnswered(blnSelFlg, *xFVSw1(2), *xFVSw1(3), vntMakerCode, vntMakerName, vntPetNmIdxCode,
                  vntPetNmCode, vntPetNameWide);
}

void FQV2VSEO11::gclsQV2XCCVEHI_SikyokuKankuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                                   const gv::Value& vntSikyokuName) {
    officeAnswered(blnSelFlg, *xFVSw1(kSoldOfficeField), *xFVSw1(11), vntSikyokuCode, vntSikyokuName);
}

void FQV2VSEO11::gclsQV2XCCVEHI_SettingRuikataData(std::int32_t lngStatus) {
    // The costs are worked out before the screen is refreshed, so that it shows the new ones.
    // xNVSwA3_Change is called directly at the end, so its work is done even if no amount in that
    // array has changed.
    const auto recalculate = [this] {
        RecalcStatutoryCosts(0);
        ShowEstimateData();
        xNVSwA3_Change(0);
    };
    if (lngStatus == 1 || lngStatus == 2) {
        soldVehicleLookUps().SpecToInfoSet();
        ApplyTypeDesignation(*gclsQCCOLSVH);
        // The first test keeps ItemData from being asked for item -1 when nothing is chosen.
        if (xCVS(1)->ListIndex() >= 0 && xCVS(1)->ItemData(xCVS(1)->ListIndex()) == 1) {
            // An item with the value 1 sets the term to 3 years, in the record and on the screen.
            // This must follow the two calls above, so that the 3 replaces any term they set, and
            // come before the recalculation, so that the costs are based on it.
            gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", gv::Value(std::int16_t(3)));
            xNZSpan(1)->setValue(3);
        }
        // With the GO mark on button 8 and the second records present, the recalculation also runs
        // for a status other than 1 or 2, but on the vehicle data as it was.
        recalculate();
    } else if (gclsQCCOLSVH2 != nullptr && gclsCCOLSVH2 != nullptr && gclsCCOLSVH2->Exists(u"TVSE-OrderNo") &&
               xCmdBtn(8)->Tag() == u"GO") {
        recalculate();
    }
    // The mark is cleared after every answer, so a later look-up without a result does not
    // recalculate because of an old mark.
    xCmdBtn(8)->setTag(QString());
}

void FQV2VSEO11::gclsQV2XCCVEHI_SettingShashuData(std::int32_t lngStatus) {
    // A status other than 1 or 2 leaves the vehicle, the costs and the screen unchanged; the GO
    // mark plays no part here.
    if (lngStatus != 1 && lngStatus != 2) {
        return;
    }
    soldVehicleLookUps().SpecToInfoSet();
    // The order is the same as after a type-designation look-up: vehicle data first, then the
    // costs, then the screen, and the direct call of the change handler last. The type designation
    // is not applied on this path.
    RecalcStatutoryCosts(0);
    ShowEstimateData();
    xNVSwA3_Change(0);
}

}  // namespace garavio::estimate
