#include "foundation/sys_round_amount.h"

#include "platform/values/vb.h"

#include <cmath>

namespace garavio {

gv::Currency SysRoundAmount(gv::Currency amount, std::int16_t& roundingCode, std::int16_t lineKind,
                            std::int16_t roundingTarget) {
    if ((lineKind == 1 && roundingTarget == 2) || (lineKind == 2 && roundingTarget == 1)) {
        roundingCode = 3;
    }
    const int unitDigit = roundingCode / 10;
    const int method = roundingCode % 10;
    if (roundingCode < 1 || unitDigit > 3 || method < 1 || method > 3) {
        return gv::Currency{};
    }
    std::int64_t unit = 1;
    for (int i = 0; i < unitDigit; ++i) {
        unit *= 10;
    }
    // Digits below a tenth of the unit are dropped before rounding: count whole tenths of
    // the unit, truncated toward zero, then round that count to whole units.
    const std::int64_t tenthsPerRaw = unit * gv::Currency::kScale / 10;
    const std::int64_t tenths = amount.raw() / tenthsPerRaw;
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::int64_t units = 0;
    switch (method) {
        case 1:
            units = (magnitude + 5) / 10;
            break;
        case 2:
            units = (magnitude + 9) / 10;
            break;
        default:
            units = magnitude / 10;
            break;
    }
    return gv::Currency::fromRaw((tenths < 0 ? -units : units) * unit * gv::Currency::kScale);
}

bool IsTaxRoundingCode(const gv::Value& code) {
    if (gv::vb::isNull(code) || gv::vb::isEmpty(code) || !gv::vb::isNumeric(code)) {
        return false;
    }
    const double number = gv::vb::cdbl(code);
    if (number < 1 || number > 33 || number != std::floor(number)) {
        return false;
    }
    const int method = int(number) % 10;
    return method >= 1 && method <= 3;
}

std::int16_t CustomerTaxRounding(const gv::Value& setting) {
    return IsTaxRoundingCode(setting) ? gv::vb::cint(setting) : kWholeYenCutOff;
}

std::int32_t CustomerTaxPassOn(const gv::Value& setting) {
    // Null, a date and text that is no number are not numeric; Empty reads as 0.
    return gv::vb::isNumeric(setting) && gv::vb::cdbl(setting) == kNoTaxOnTheVoucher ? kNoTaxOnTheVoucher
                                                                                     : kTaxOnEachVoucher;
}

}  // namespace garavio
