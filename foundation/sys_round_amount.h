#pragma once

#include "platform/values/currency.h"

#include <cstdint>

namespace garavio {

// The one business rounding of amounts. The rounding code's tens digit chooses the unit
// (1, 10, 100, 1000 yen), its units digit the method (1 half away from zero, 2 up away from
// zero, 3 down toward zero); any other code gives 0. When the line kind is the one the
// company does not round by the customer's code (kind 1 with target 2, kind 2 with target
// 1), the line is cut to whole yen and the code handed back is 3.
gv::Currency SysRoundAmount(gv::Currency amount, std::int16_t& roundingCode, std::int16_t lineKind,
                            std::int16_t roundingTarget);

}  // namespace garavio
