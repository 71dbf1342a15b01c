/*
 * Checks the arguments of input-method and key requests and hands them to the UI environment.
 */
#include "foundation/sys_input.h"

#include "platform/ui/env.h"
#include "platform/values/vb_error.h"

namespace garavio {

void SysSetImeMode(gv::ui::Control* window, qint32 mode) {
    if (mode < 0 || mode > 8 || window == nullptr) {
        return;
    }
    gv::ui::Env::get().setImeMode(window, mode);
}

void SysSendKey(qint32 key, qint32 shiftMask) {
    if (key < 0 || key > 255) {
        throw gv::VbError::overflow();
    }
    // Bits above the three modifiers are dropped: 9 arrives as 1.
    gv::ui::Env::get().sendKey(key, shiftMask & 7);
}

}  // namespace garavio
