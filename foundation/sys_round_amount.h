#pragma once

#include "platform/values/currency.h"
#include "platform/values/value.h"

#include <cstdint>

namespace garavio {

// The one business rounding of amounts. The rounding code's tens digit chooses the unit
// (1, 10, 100, 1000 yen), its units digit the method (1 half away from zero, 2 up away from
// zero, 3 down toward zero); any other code gives 0. When the line kind is the one the
// company does not round by the customer's code (kind 1 with target 2, kind 2 with target
// 1), the line is cut to whole yen and the code handed back is 3.
gv::Currency SysRoundAmount(gv::Currency amount, std::int16_t& roundingCode, std::int16_t lineKind,
                            std::int16_t roundingTarget);

// The rounding code of whole yen cut off.
inline constexpr std::int16_t kWholeYenCutOff = 3;

// The rounding code a customer's consumption tax is worked with on the cost papers and the
// reminder list. A customer without a rounding setting (none stored, or the schema's default
// 0) is taxed with whole yen cut off, code 3: code 0 is no rounding rule and would drop the
// tax from the paper altogether.
std::int16_t CustomerTaxRounding(const gv::Value& syoHasu);

// Whether a value names one of SysRoundAmount's rounding codes (1-3, 11-13, 21-23, 31-33).
bool IsTaxRoundingCode(const gv::Value& code);

}  // namespace garavio
