#pragma once

#include <QString>

#include "platform/ui/env.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/units.h"

// How the voucher form and the dialogs over it (the totals, the splitting dialogs, the sample
// registration) stand, answer and warn.
namespace garavio::voucher {

// The function-key buttons of a dialog's bar: xCmdBtn(0) to xCmdBtn(11).
inline constexpr int kButtonCount = 12;
// A dialog stands this far right of the voucher form's left edge.
inline constexpr gv::ui::Twips kOffsetRight = 50;
// Every command waits this long after its press, letting pending events run.
inline constexpr int kCommandPauseMs = 500;

// A warning with the exclamation icon and an OK button.
inline void tell(const QString& text, const QString& title) {
    gv::ui::messageBox({text, title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

}  // namespace garavio::voucher
