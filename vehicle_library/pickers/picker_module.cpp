/*
 * Keeps the plain globals that carry codes and results between launchers and pickers, and hands
 * out one environment object to whoever asks while it is in use.
 */
#include "vehicle_library/pickers/picker_module.h"

#include "platform/suite/sys_helper.h"

namespace garavio::vehicle {

bool gblnCmdBusy = false;

std::int32_t glngCurMakerCd = 0;
std::int32_t glngCurPetNmCd = 0;
std::int32_t glngCurYoutoCd = 0;
std::int32_t glngCurBShapeCd = 0;
std::int32_t glngCurSikyokuCd = 0;

std::int16_t gintMakerRet = 0;
std::int16_t gintBShapeRet = 0;
std::int16_t gintSikyokuRet = 0;
std::int16_t gintDakokuRet = 0;
std::int16_t gintTensuChose = 0;

std::shared_ptr<gv::suite::SysHelper> shareSysHelper() {
    static std::weak_ptr<gv::suite::SysHelper> shared;
    std::shared_ptr<gv::suite::SysHelper> helper = shared.lock();
    if (!helper) {
        helper = std::make_shared<gv::suite::SysHelper>();
        // Only a weak reference stays here, so the last holder's release destroys the helper.
        shared = helper;
    }
    return helper;
}

}  // namespace garavio::vehicle
