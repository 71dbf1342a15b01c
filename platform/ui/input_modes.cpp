/*
 * Walks a form's controls once and hands Env an input-method mode for each edit field or combo,
 * Kana excepted, starting from closed and letting a matching design entry replace it.
 */
#include "platform/ui/input_modes.h"

#include "platform/ui/combo.h"
#include "platform/ui/edit_field.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/kana.h"

namespace gv::ui {

void applyInputModes(Form& form, std::span<const InputModeDesign> named) {
    Env& env = Env::get();
    for (Control* control : form.controls()) {
        const bool typedInto =
            (dynamic_cast<EditField*>(control) != nullptr || dynamic_cast<Combo*>(control) != nullptr) &&
            dynamic_cast<Kana*>(control) == nullptr;
        if (!typedInto) {
            continue;
        }
        int mode = kImeClosed;
        // The search goes on after a match, so where entries overlap on a control the last one
        // listed wins.
        for (const InputModeDesign& design : named) {
            const int last = design.last < 0 ? design.first : design.last;
            if (control->name() == design.name && control->index() >= design.first &&
                control->index() <= last) {
                mode = design.mode;
            }
        }
        env.setImeMode(control, mode);
    }
}

}  // namespace gv::ui
