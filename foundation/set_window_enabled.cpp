/*
 * Switches a form's window on or off and reports whether it was disabled before.
 */
#include "foundation/set_window_enabled.h"

#include "platform/ui/env.h"
#include "platform/ui/form.h"

namespace garavio {

std::int32_t SetWindowEnabled(gv::ui::Form* window, std::int16_t flag) {
    if ((flag != -1 && flag != 0) || window == nullptr) {
        return 0;
    }
    // Read before the switch, which changes the state.
    const bool wasDisabled = !window->Enabled();
    gv::ui::Env::get().enableWindow(window, flag == -1);
    return wasDisabled ? 1 : 0;
}

}  // namespace garavio
