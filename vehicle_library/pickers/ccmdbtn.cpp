#include "vehicle_library/pickers/ccmdbtn.h"

#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

void CCmdBtn::ClickBtnProc(int intCmdNo, int intShift) {
    if (intCmdNo != kBackCommand) {
        if (gblnCmdBusy) {
            return;
        }
        gblnCmdBusy = true;
    }
    if (CmdBtnClick) {
        CmdBtnClick(intCmdNo, intShift);
    }
}

}  // namespace garavio::vehicle
