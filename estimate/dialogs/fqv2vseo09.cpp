/*
 * Shows and stores the charge classes and rates of an estimate through controls that each name a
 * column. Loading fills the lists first and then copies the records' values in, because a stored
 * code can only be selected in a list that has its rows. Confirming walks the same controls the
 * other way, and both directions ask boundRecord which record a control belongs to. A list that
 * could not be filled is remembered from loading to saving. The choice between tax-inclusive and
 * tax-exclusive calculation has no bound column and is handled apart, under gblnBodyTaxRT.
 */
#include "estimate/dialogs/fqv2vseo09.h"

#include "estimate/dialogs/fqv2vseo09_design.h"
#include "estimate/dialogs/load_combo_list.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/record_values.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/event_error.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The initializer runs while the program's static objects are built, which puts the dialog under
// its name before one is asked for. The constant itself is never read.
[[maybe_unused]] const bool kFQV2VSEO09Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO09"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO09(); }});
    return true;
}();

}  // namespace

FQV2VSEO09::FQV2VSEO09() : OwnedDialog(QStringLiteral("FQV2VSEO09"), chargesDesign()) {
    addCommandBar(*Frame1(),
                  {{10, 2325, 1400, QStringLiteral("決定")}, {11, 3795, 1400, QStringLiteral("戻る")}});
    xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    applyChargesDesignDetails(*this);
    wireEvents();
}

FQV2VSEO09::~FQV2VSEO09() = default;

void FQV2VSEO09::wireEvents() {
    for (gv::ui::Combo* list : xCVS.all()) {
        list->on(Ev::Click, [this](Event& e) { xCVS_Click(e.index); });
        // A code is typed with digits; Enter does not choose, leaving the list does.
        list->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                e.keyCode = 0;
            }
        });
        list->on(Ev::KeyPress, [](Event& e) {
            const int c = e.keyAscii;
            // A keyAscii of 0 drops the character: '7' (55) passes, 'A' (65) does not.
            if (c != 8 && c != 13 && c != 37 && c != 39 && (c < '0' || c > '9')) {
                e.keyAscii = 0;
            }
        });
        list->on(Ev::LostFocus, [this](Event& e) { xCVS_LostFocus(e.index); });
    }
}

// --- opening -------------------------------------------------------------------------------

void FQV2VSEO09::loadDialog() {
    setBackColor(glngModeBackColor);
    for (gv::ui::Frame* frame : all<gv::ui::Frame>()) {
        frame->setBackColor(glngModeBackColor);
    }
    FillChargeLists();
    ShowChargeData();
}

// Callers must check for null. Since loading and saving both ask here, a value goes back to the
// record it was read from.
Record FQV2VSEO09::boundRecord(const gv::ui::Control& control) const {
    const QString& column = control.DataField();
    if (column.isEmpty()) {
        return nullptr;
    }
    if (gclsCCOLEO->Exists(column)) {
        return gclsCCOLEO;
    }
    if (gclsCCOLSVH->Exists(column)) {
        return gclsCCOLSVH;
    }
    return nullptr;
}

void FQV2VSEO09::FillChargeLists() {
    // A list that failed at an earlier loading but fills now has to be saved again.
    mFailedLists.clear();
    for (gv::ui::Combo* list : xCVS.all()) {
        try {
            // The list is shown once it is filled, not again at every row.
            const gv::ui::Combo::Batch batch(*list);
            LoadComboList(*list, DialogLists::Charges);
        } catch (...) {
            // One box for the list that could not be read; the rest of the dialog still works.
            gv::ui::reportCurrentError(this);
            // Rows read before the failure are dropped, so the list never offers just a part of
            // its codes.
            list->Clear();
            mFailedLists.insert(list->index());
        }
    }
}

// --- records and controls ------------------------------------------------------------------

void FQV2VSEO09::ShowChargeData() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        if (kind == u"xNum") {
            auto* field = static_cast<gv::ui::Num*>(control);
            field->setCancelKey(1);
            field->setLostFocusAtFullInput(true);
            field->setLostFocusAtHorzArrow(2);
            field->setLostFocusAtVertArrow(0);
            if (const Record record = boundRecord(*field)) {
                field->setValue(record->GetValue(field->DataField()));
            }
        } else if (kind == u"xCombo") {
            auto* list = static_cast<gv::ui::Combo*>(control);
            list->setLostFocusAtHorzArrow(1);
            list->setLostFocusAtVertArrow(0);
            // Lists 4 and 5 carry no column. Without this step the branch below would hide list 4,
            // the classification chooser, which has to stay usable.
            if (list->DataField().isEmpty()) {
                continue;
            }
            if (const Record record = boundRecord(*list)) {
                list->setListIndex(
                    FindComboIndexByData(gv::vb::cstr(record->GetValue(list->DataField())), *list));
            } else {
                list->setVisible(false);
            }
        }
    }
    TaxEnvPanel()->setVisible(gblnBodyTaxRT);
    if (longIn(gclsCCOLEO, u"TVSE-Making") == 2) {
        TaxEnvPanel()->setEnabled(false);
    }
    if (gblnBodyTaxRT) {
        // Only 0 selects the first option. A stored 2 shows as the second option and is saved as
        // 1.
        xOption1(longIn(gclsCCOLEO, u"TVSE-TaxFLG") == 0 ? 0 : 1)->setValue(true);
    }
}

void FQV2VSEO09::SaveChargeData() {
    for (gv::ui::Control* control : controls()) {
        const Record record = boundRecord(*control);
        if (!record) {
            continue;
        }
        const QString kind = control->kind();
        if (kind == u"xNum") {
            record->SetValue(control->DataField(), static_cast<gv::ui::Num*>(control)->Value());
        } else if (kind == u"xCombo" && !mFailedLists.contains(control->index())) {
            const auto* list = static_cast<gv::ui::Combo*>(control);
            const int chosen = list->ListIndex();
            // A list with no row chosen stores 0, not the code it was loaded with.
            record->SetValue(list->DataField(), chosen < 0 ? 0 : list->ItemData(chosen));
        }
    }
    if (gblnBodyTaxRT) {
        gclsCCOLEO->SetValue(u"TVSE-TaxFLG", xOption1(0)->Value() ? 0 : 1);
    }
}

// --- the lists -----------------------------------------------------------------------------

void FQV2VSEO09::xCVS_Click(int index) {
    // The classification chooser: its code is the smallest automobile tax class of its kind.
    if (index != 4) {
        return;
    }
    const int chosen = xCVS(4)->ListIndex();
    if (chosen < 0) {
        return;
    }
    // If a classification groups the codes 12 and 15, its row carries 12 and the class list moves
    // to code 12. The user can still pick 15 there afterwards.
    xCVS(1)->setListIndex(FindComboIndexByData(QString::number(xCVS(4)->ItemData(chosen)), *xCVS(1)));
}

void FQV2VSEO09::xCVS_LostFocus(int index) {
    gv::ui::Combo& list = *xCVS(index);
    const QString typed = list.Text();
    // A number is taken as a code, not as a row position: "7" selects the row whose data is 7. The
    // name of a chosen row is not numeric, so that choice stands. A text that leads to no row is
    // cleared below.
    if (gv::vb::isNumeric(gv::Value(typed))) {
        list.setListIndex(FindComboIndexByData(typed, list));
    }
    if (list.ListIndex() < 0) {
        list.setText(QString());
    }
}

// --- buttons -------------------------------------------------------------------------------

}  // namespace garavio::estimate
