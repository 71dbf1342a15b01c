#pragma once

#include <functional>

namespace garavio::vehicle {

// The click relay of a picker's command bar. It filters the presses through the library-wide
// busy flag: while a command is being handled every other command is dropped, except back (12),
// which always gets through and never marks the library busy.
class CCmdBtn {
  public:
    static constexpr int kBackCommand = 12;

    // The form's command handler (command number, shift state).
    std::function<void(int, int)> CmdBtnClick;

    void ClickBtnProc(int intCmdNo, int intShift);
};

}  // namespace garavio::vehicle
