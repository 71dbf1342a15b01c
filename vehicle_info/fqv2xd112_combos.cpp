// The combos take a code typed as a number as well as a choice from their list; a kind, use or
// private/commercial code chosen anew derives the codes that follow from it.
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::vehicle_info {

namespace {

// These four fall back in LostFocus on the code kept in their Tag; the other combos read the
// record through their DataField.
bool isEraCombo(int index) {
    return index == 0 || index == 1 || index == 8 || index == 9;
}

}  // namespace

void FQV2XD112::xCVehi_GotFocus(int index) {
    gv::ui::Combo& combo = *xCVehi(index);
    // A new vehicle's first registration is most often its registration: offered each time.
    if (index == 1 && mlngShowMode == 2) {
        // Numbers 0 and 1 are the registration's year and month, 3 and 4 those of the first
        // registration, which has no day to fill from number 2.
        xNVehi(3)->setValue(xNVehi(0)->Value());
        xNVehi(4)->setValue(xNVehi(1)->Value());
    }
    if (index >= 2 && index <= 5) {
        // LostFocus compares against this code to tell a new choice from an unchanged one; empty
        // means nothing was chosen on entry.
        combo.setTag(combo.ListIndex() < 0 ? QString() : QString::number(combo.ItemData(combo.ListIndex())));
    }
    SetOwnerUserSameAs();
}

void FQV2XD112::xCVehi_LostFocus(int index) {
    gv::ui::Combo& combo = *xCVehi(index);
    if (gv::vb::isNumeric(combo.Text())) {
        // A typed number is looked up as an item's code, not as its position in the list.
        const QString typed = combo.Text();
        combo.setListIndex(FindItemDataIndex(typed, combo));
    }
    if (combo.ListIndex() < 0) {
        if (isEraCombo(index)) {
            if (!combo.Tag().isEmpty()) {
                combo.setListIndex(FindItemDataIndex(combo.Tag(), combo));
            }
            if (!combo.Text().isEmpty() && combo.ListIndex() < 0) {
                combo.setText(QString());
            }
        } else if (!combo.Text().isEmpty()) {
            QString stored;
            if (!combo.DataField().isEmpty()) {
                mcolVehi->GetValueTo(combo.DataField(), stored);
            }
            // Unmatched text gives way to the code in the record; a combo without a DataField
            // looks up an empty text.
            combo.setListIndex(FindItemDataIndex(stored, combo));
            if (!combo.Text().isEmpty() && combo.ListIndex() < 0) {
                combo.setText(QString());
            }
            // The first item is the last resort and needs an empty Tag: a combo from 2 to 5 that
            // held a choice on entry, or combo 10 with its "*", stays empty.
            if (combo.Tag().isEmpty() && combo.ListCount() >= 1 && combo.ListIndex() < 0) {
                combo.setListIndex(0);
            }
        }
    }
    const bool selected = combo.ListIndex() >= 0;
    const std::int32_t code = selected ? combo.ItemData(combo.ListIndex()) : 0;
    switch (index) {
        case 2:
        case 3:
        case 4: {
            const bool first = combo.Tag().isEmpty() && selected;
            // With Tag "3", code 3 or no selection ends here, while code 5 goes on to the record.
            if (!first && (!selected || code == std::int32_t(gv::vb::cdbl(TextToValue(combo.Tag()))))) {
                return;
            }
            // The record takes the new code before SpecToInfoSet runs, and the display comes last.
            mcolVehi->SetValue(combo.DataField(), code);
            gclsQV2XCCMNVEHI->SpecToInfoSet();
            VehiSpec_Display();
            // A code given for the first time settles the weight tax at once.
            if (first) {
                xCVehi_Change(11);
            }
            break;
        }
        case 5:
            // Emptying the combo, or choosing a code other than 1, reruns field 31's handler with
            // its Tag cleared; code 1 empties combo 19 instead.
            if (!combo.Tag().isEmpty() && !selected) {
                xFVehi(31)->setTag(QString());
                xFVehi_LostFocus(31);
            } else if (!selected || QString::number(code) == combo.Tag()) {
                return;
            } else if (code == 1) {
                xCVehi(19)->setText(QString());
            } else {
                xFVehi(31)->setTag(QString());
                xFVehi_LostFocus(31);
            }
            break;
        default:
            break;
    }
}

}  // namespace garavio::vehicle_info
