#pragma once

#include <cstdint>
#include <memory>

namespace gv::suite {
class SysHelper;
}

namespace garavio::vehicle {

// Module state of the library's pickers, shared by every picker form and every instance of the
// entry class.

// The command bars' busy flag: True from the moment a command is accepted until its form's
// command handler has finished with it. Shared by all open pickers, so a command in one picker
// holds off commands (other than back) in another.
extern bool gblnCmdBusy;

// What the launchers hand to the picker they open (read while the picker loads).
extern std::int32_t glngCurMakerCd;
extern std::int32_t glngCurPetNmCd;  // kMakerOnly asks for the maker alone
extern std::int32_t glngCurYoutoCd;
extern std::int32_t glngCurBShapeCd;
extern std::int32_t glngCurSikyokuCd;

// The pickers' result flags: 1 after the choose button, 0 after back and while loading.
extern std::int16_t gintMakerRet;
extern std::int16_t gintBShapeRet;
extern std::int16_t gintSikyokuRet;
extern std::int16_t gintDakokuRet;
// The labour-point picker's: 1 after choose, 0 after back and while loading.
extern std::int16_t gintTensuChose;

// The model code that asks the maker picker for the maker alone.
inline constexpr std::int32_t kMakerOnly = -999999;

// The library's environment object. Each open picker holds a share from its load until it
// closes; the object lives while any picker still uses it, so closing one picker never takes
// it away from another that is still open. The first picker that finds none creates it.
std::shared_ptr<gv::suite::SysHelper> shareSysHelper();

}  // namespace garavio::vehicle
