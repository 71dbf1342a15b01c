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

// The rounding code a customer's or a branch's rounding setting stands for, wherever a figure
// is made from it: line amounts, discounts from a rate, the voucher's, the costs' and the
// estimate's tax, the papers and the reminder list. A setting that names no rounding code
// (none stored, the schema's default 0, text, any other number) rounds as whole yen cut off,
// code 3: SysRoundAmount gives 0 for it, and a setting never set would bill nothing.
std::int16_t CustomerTaxRounding(const gv::Value& setting);

// How a customer's consumption tax is passed on: on each voucher (1), or not on the voucher
// (2). A method never set, or any other, is taxed on each voucher.
inline constexpr std::int32_t kTaxOnEachVoucher = 1;
inline constexpr std::int32_t kNoTaxOnTheVoucher = 2;
std::int32_t CustomerTaxPassOn(const gv::Value& setting);

// Whether a value names one of SysRoundAmount's rounding codes (1-3, 11-13, 21-23, 31-33).
bool IsTaxRoundingCode(const gv::Value& code);

}  // namespace garavio
