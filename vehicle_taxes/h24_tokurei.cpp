/*
 * Decides the special-measure category of a vehicle and the yen it deducts. The registration month
 * is checked first, then two groups of rules are tried in turn, and the second is asked only when
 * the first gives 0. The resulting category is translated into an amount by a fixed table. Nothing
 * is stored between calls.
 */
#include "vehicle_taxes/h24_tokurei.h"

#include "vehicle_taxes/table_access.h"

#include <algorithm>
#include <initializer_list>

namespace garavio {

namespace {

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Category by the fuel-economy code in the five bands ">= 350", "330-349", "320-329",
// "310-319", "< 310" (0 = no category).
std::int32_t byNenpi(std::int32_t nenpi, std::initializer_list<std::int32_t> categories) {
    // The list must hold five entries, since the last band reads c[4] without looking at the size.
    const std::int32_t* c = categories.begin();
    if (nenpi >= 350) {
        return c[0];
    }
    if (nenpi >= 330) {
        return c[1];
    }
    if (nenpi >= 320) {
        return c[2];
    }
    if (nenpi >= 310) {
        return c[3];
    }
    return c[4];
}

// The first test that fits the fuel ends the decision: a fuel 2 vehicle outside the weight or gas
// band gets 0 here even with hybrid 2. Gas code 10 wins before fuel or weight is looked at.
std::int32_t firstGroup(std::int32_t fuel, std::int32_t weight, std::int32_t gas, std::int32_t hybrid) {
    if (gas == 10) {
        return 1;
    }
    if (isOneOf(fuel, {2, 11, 12, 13})) {
        return between(weight, 1, 2500) && between(gas, 510, 530) ? 1 : 0;
    }
    if (fuel == 8) {
        return gas >= 540 ? 1 : 0;
    }
    return hybrid == 2 ? 1 : 0;
}

// Example: fuel 1, 1800 kg, gas 130 and nenpi 325 reach the band from 320 and give category 3, so
// 150,000 yen. A weight of 0 lies in no band and gives 0.
std::int32_t secondGroup(std::int32_t fuel, std::int32_t weight, std::int32_t gas, std::int32_t nenpi,
                         std::int32_t hybrid) {
    if (isOneOf(fuel, {1, 3, 6, 11})) {
        if (between(weight, 1, 2500) && (gas == 130 || gas == 330)) {
            return byNenpi(nenpi, {1, 2, 3, 3, 0});
        }
        if (between(weight, 2501, 3500) && gas == 120) {
            return byNenpi(nenpi, {2, 2, 3, 0, 0});
        }
        if (between(weight, 2501, 3500) && gas == 130) {
            return byNenpi(nenpi, {1, 1, 2, 3, 0});
        }
        return 0;
    }
    if (isOneOf(fuel, {2, 12}) && weight >= 3501 && hybrid == 1) {
        if (gas >= 540) {
            return byNenpi(nenpi, {1, 1, 2, 3, 0});
        }
        if (gas == 510) {
            return byNenpi(nenpi, {2, 2, 3, 0, 0});
        }
    }
    return 0;
}

}  // namespace

gv::Currency h24DeductionOf(std::int32_t category) {
    switch (category) {
        case 1:
            return gv::Currency::fromLong(450000);
        case 2:
            return gv::Currency::fromLong(300000);
        case 3:
            return gv::Currency::fromLong(150000);
        default:
            return {};
    }
}

H24Tokurei decideH24Tokurei(const H24Vehicle& v) {
    // Vehicles first registered after April 2015 do not qualify.
    if (v.shodoNen <= 0 || std::int64_t{v.shodoNen} * 100 + v.shodoTuki > 201504) {
        return {};
    }
    // The heaviest of the three weights decides, so entries left at 0 have no effect.
    const std::int32_t weight = std::max({v.soujyuryo1, v.soujyuryo2, v.soujyuryo3});
    std::int32_t category = firstGroup(v.nenryo, weight, v.haiGas, v.hybrid);
    if (category == 0) {
        category = secondGroup(v.nenryo, weight, v.haiGas, v.nenpi, v.hybrid);
    }
    return {category, h24DeductionOf(category)};
}

}  // namespace garavio
