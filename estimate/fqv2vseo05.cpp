/*
 * Copies the statutory cost columns between gclsCCOLEOL and the dialog's controls, and keeps the
 * amounts in step while they are edited. The constructor sets up the controls and their columns
 * and only then attaches the handlers; opening loads the values and OK writes them back. A changed
 * recycling part refreshes row 10, which refreshes the subtotal in row 11, and a changed period
 * recalculates the amount of its own row. The weight-tax period goes into gclsCCOLSVH at once, so
 * cancel has to put the value from opening back.
 */
#include "estimate/fqv2vseo05.h"
#include "estimate/field_values.h"

#include "estimate/dialogs/dialog_bar.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/fqv2vseo05_design.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/input_control.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {}  // namespace

FQV2VSEO05::FQV2VSEO05() : OwnedDialog(QStringLiteral("FQV2VSEO05"), statutoryCostsDesign()) {
    // The bar's buttons stand at their function keys' places; only 0, 10 and 11 are used.
    for (int i = 1; i < kDialogBarButtons - 2; ++i) {
        // These hidden fillers must exist before useCommandBar takes the whole array below.
        add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), i, Frame1())->setVisible(false);
    }
    // Runs before wireEvents, so setting formats and limits cannot start a recalculation.
    applyStatutoryDesignDetails(*this);
    useCommandBar(xCmdBtn.all(), *Frame1());
    wireEvents();
}

// Defaulted here because the header only forward-declares CQV2CCMNVEHI, and the unique_ptr needs
// the complete type to delete it.
FQV2VSEO05::~FQV2VSEO05() = default;

void FQV2VSEO05::wireEvents() {
    for (gv::ui::Num* amount : xNVS.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVS_Change(e.index); });
    }
    for (gv::ui::Num* period : xNZSpan.all()) {
        period->on(Ev::GotFocus, [this](Event& e) { xNZSpan_GotFocus(e.index); });
        period->on(Ev::LostFocus, [this](Event& e) { xNZSpan_LostFocus(e.index); });
    }
    for (gv::ui::CmdBtn* button : xVSCmd3.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd3_Click(e.index); });
    }
    for (gv::ui::Combo* list : xCVS.all()) {
        list->on(Ev::Click, [this](Event& e) { xCVS_Change(e.index); });
        // The lists are chosen from, never typed into: Enter does nothing, and only Backspace,
        // Enter and the codes of the left and right arrows get through as characters.
        list->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                e.keyCode = 0;
            }
        });
        list->on(Ev::KeyPress, [](Event& e) {
            if (e.keyAscii != 8 && e.keyAscii != 13 && e.keyAscii != 37 && e.keyAscii != 39) {
                e.keyAscii = 0;
            }
        });
    }
    for (gv::ui::Num* figure : xNVSwA3.all()) {
        figure->on(Ev::Change, [this](Event& e) { xNVSwA3_Change(e.index); });
    }
    for (gv::ui::Num* figure : xNVSwA3n.all()) {
        figure->on(Ev::Change, [this](Event& e) { xNVSwA3n_Change(e.index); });
    }
    for (gv::ui::Option* option : xOpKeigen.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpKeigen_Click(e.index); });
    }
    for (gv::ui::Option* option : xOpKeigenNew.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpKeigenNew_Click(e.index); });
    }
}

// --- opening and closing -------------------------------------------------------------------

void FQV2VSEO05::loadDialog() {
    mclsVehiLib = std::make_unique<CQV2CCMNVEHI>();
    mclsVehiLib->setVehiInfo(gclsCCOLSVH);
    // Must be read before any period can be edited, since xNZSpan_LostFocus overwrites this value
    // in the record.
    mvntYukoNen = gclsCCOLSVH->GetValue(u"TVehi-YukoNen");
    setBackColor(glngModeBackColor);
    for (gv::ui::Frame* frame : all<gv::ui::Frame>()) {
        frame->setBackColor(glngModeBackColor);
    }
    // Picture2(6) is a frame too, so its caption colour has to be set after the loop that paints
    // every frame.
    Picture2(6)->setBackColor(glngModeCaptionColor);
    LoadStatutoryData();
    prepareDetail();
}

void FQV2VSEO05::releaseDialog() {
    mclsVehiLib.reset();
}

// --- the statutory list --------------------------------------------------------------------

void FQV2VSEO05::LoadStatutoryData() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const bool text = kind == u"xField" || kind == u"xText";
        if (!text && kind != u"xNum") {
            continue;
        }
        auto* input = static_cast<gv::ui::InputControl*>(control);
        input->setCancelKey(1);
        input->setLostFocusAtFullInput(true);
        input->setLostFocusAtHorzArrow(2);
        input->setLostFocusAtVertArrow(0);
        // Unbound inputs, such as the subtotal and the detail's figures, get the key behaviour
        // above but no value from the record.
        if (control->DataField().isEmpty()) {
            continue;
        }
        if (text) {
            QString value;
            long size = 0;
            QString type;
            gclsCCOLEOL->FieldInfo(control->DataField(), value, size, type);
            auto* field = static_cast<gv::ui::Field*>(control);
            field->setMaxLengthB(int(size));
            field->setText(value);
        } else {
            static_cast<gv::ui::Num*>(control)->setValue(gclsCCOLEOL->GetValue(control->DataField()));
        }
    }
    // A company without the fund management fee shows it only where an estimate holds one.
    if (longIn(gclsCCOLSL, u"TSelfInfo-Env1003") == 1 && shownAmount(*xNVS(18)) == gv::Currency()) {
        xNVS(18)->setVisible(false);
    }
}

// Writes every bound control back, hidden ones included, so a hidden amount must never hold a
// figure the user has not seen.
void FQV2VSEO05::SaveStatutoryData() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        if (control->DataField().isEmpty()) {
            continue;
        }
        if (kind == u"xField" || kind == u"xText") {
            gclsCCOLEOL->SetValue(control->DataField(), static_cast<gv::ui::Field*>(control)->Text());
        } else if (kind == u"xNum") {
            gclsCCOLEOL->SetValue(control->DataField(), static_cast<gv::ui::Num*>(control)->Value());
        }
    }
    // The subtotal has no column of its own, so the loop above skips it; an empty one is stored as
    // 0.
    gclsCCOLEO->SetValue(u"TVSE-Litigation", gv::vb::numberOrZero(xNVS(11)->Value()));
    // Without a prepared detail the price field says nothing about the vehicle, so the record
    // keeps its price.
    if (mblnDetail) {
        gclsCCOLSVH->SetValue(u"TVehi-NewBodyPrice", xNVSwA3(12)->Value());
    }
}

// Works as a chain through the fields' own Change events. With 10,000 in row 0, 20,000 in row 1,
// and 380 and 6,000 in rows 13 and 14, row 10 becomes 6,380, and its change then makes row 11
// 36,380. Index 11 falls in neither range, which ends the chain.
void FQV2VSEO05::xNVS_Change(int index) {
    if (index >= 0 && index <= 10) {
        gv::Currency subtotal;
        for (int i = 0; i <= 10; ++i) {
            subtotal += shownAmount(*xNVS(i));
        }
        xNVS(11)->setValue(gv::value(subtotal));
    } else if (index >= 13 && index <= 18) {
        gv::Currency recycling;
        for (int i = 13; i <= 18; ++i) {
            recycling += shownAmount(*xNVS(i));
        }
        xNVS(10)->setValue(gv::value(recycling));
    }
}

// Keeps the period as text in the Tag, for xNZSpan_LostFocus to tell an edit from merely passing
// through the field.
void FQV2VSEO05::xNZSpan_GotFocus(int index) {
    xNZSpan(index)->setTag(gv::vb::cstr(xNZSpan(index)->Value()));
}

void FQV2VSEO05::xNZSpan_LostFocus(int index) {
    const double period = gv::vb::numberOrZero(xNZSpan(index)->Value());
    // An unchanged period leaves the amount alone, so a figure typed by hand survives tabbing
    // through. Empty and 0 count as the same period.
    if (gv::vb::numberOrZero(TextToValue(xNZSpan(index)->Tag())) == period) {
        return;
    }
    switch (index) {
        case 0: {
            // Joins year and month into one number: 2016 and 4 give 201604. Without the padding
            // April would give 20164.
            const std::int32_t registered = gv::vb::clng(
                gv::Value(QString::number(longIn(gclsCCOLSVH, u"TVehi-ShodoNen")) +
                          QString::number(longIn(gclsCCOLSVH, u"TVehi-ShodoTuki")).rightJustified(2, u'0')));
            // The tax passed in comes from the estimate record, not from the amount now shown in
            // row 0.
            xNVS(0)->setValue(gv::value(gclsCJTax->GetJidoushaZei(
                longIn(gclsCCOLEO, u"TVSE-JidoushaZei"), gv::vb::clng(gv::Value(period)), registered,
                longIn(gclsCCOLSVH, u"TVehi-Shubetu"), longIn(gclsCCOLSVH, u"TVehi-Nenryo"),
                gv::vb::cstr(valueIn(gclsCCOLEO, u"TVSE-SakuDT")))));
            break;
        }
        case 1: {
            // The weight tax is collected only when the inspection has run out by the estimate date.
            const double expiry = numberIn(gclsCCOLEO, u"TVSE-ShakenDT");
            // An expiry of 0 means no date is held and goes on to the look-up. An expiry on the
            // estimate date itself still stops here: 43191 against 43191 leaves row 1 as it is.
            if (expiry != 0 && expiry >= numberIn(gclsCCOLEO, u"TVSE-SakuDT")) {
                break;
            }
            if (period != 0) {
                // The look-up below is handed the vehicle record rather than the period, so the
                // period must be stored first. A period of 0 leaves the stored one in place.
                gclsCCOLSVH->SetValue(u"TVehi-YukoNen", xNZSpan(1)->Value());
            }
            xNVS(1)->setValue(
                vehicleLookUps(*mclsVehiLib, gclsCCOLSVH).GetJyuryoZeiValueH22(gv::OaDate(expiry)));
            break;
        }
        case 2:
            xNVS(2)->setValue(mclsVehiLib->GetJibaiValue(valueIn(gclsCCOLSVH, u"TVehi-JibaisekiCD"),
                                                         valueIn(gclsCCOLSL, u"TSelfInfo-Env1010"),
                                                         gv::Value(period)));
            break;
        default:
            break;
    }
}

// --- buttons -------------------------------------------------------------------------------

void FQV2VSEO05::runCommand(int index) {
    switch (index) {
        case 0:
            xNVS(13)->setValue(valueIn(gclsCCOLSL, u"TSelfInfo-Env1004"));
            // LoadStatutoryData may have hidden this fee; filling it then would save an amount
            // nobody sees.
            if (xNVS(18)->Visible()) {
                xNVS(18)->setValue(valueIn(gclsCCOLSL, u"TSelfInfo-Env1005"));
            }
            xNVS(13)->SetFocus();
            break;
        case 10:
            SaveStatutoryData();
            closeWith(10);
            commandBar().keepBusy();
            break;
        case 11:
            // A period changed while the dialog was open is not kept when it is cancelled.
            gclsCCOLSVH->SetValue(u"TVehi-YukoNen", mvntYukoNen);
            closeWith(11);
            commandBar().keepBusy();
            break;
        default:
            break;
    }
}

}  // namespace garavio::estimate
