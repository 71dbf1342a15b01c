#pragma once

#include <QtGlobal>

namespace gv::ui {
class Control;
}

namespace garavio {

// Sets the input method of a control's window: 0 and 2 closed, 1 open as it was, 3 no
// conversion, 4 full-width hiragana, 5 full-width katakana, 6 half-width katakana, 7
// full-width alphanumeric, 8 half-width alphanumeric. Other modes do nothing.
void SysSetImeMode(gv::ui::Control* window, qint32 mode);

// Presses a key with the modifiers of the mask (1 Shift, 2 Control, 4 Alt) held around it.
// The key arrives after the key being handled. A key code outside one byte raises overflow.
void SysSendKey(qint32 key, qint32 shiftMask);

}  // namespace garavio
