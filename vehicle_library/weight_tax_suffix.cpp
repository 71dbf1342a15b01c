/*
 * Picks the rate suffix by trying the rules in a fixed order, and the first that fits wins. The
 * vehicle's attributes alone may earn "n"; failing that, its fuel-economy code is held against a
 * threshold from the table of uses, weights, fuels and exhaust codes. Only then does age count,
 * with 18 years tried before 13. An old vehicle that meets an environmental rule therefore gets
 * "n", not an age suffix.
 */
#include "vehicle_library/weight_tax_suffix.h"

#include <algorithm>
#include <initializer_list>

namespace garavio::vehicle {
namespace {

bool anyOf(std::int32_t v, std::initializer_list<std::int32_t> set) {
    return std::ranges::find(set, v) != set.end();
}

bool environmentalByAttributes(const WeightTaxProfile& v) {
    if (v.exGas == 10) {
        return true;
    }
    // Fuels 8 and 2 are settled by the exhaust code alone or with the use, so the hybrid code
    // counts only for the other fuels.
    switch (v.nenryo) {
        case 8:
            return v.exGas >= 540;
        case 2:
            return ((v.exGas >= 510 && v.exGas <= 530) || (v.exGas >= 1210 && v.exGas <= 1240)) &&
                   v.youto == 1;
        default:
            return v.hybrid == 2;
    }
}

// The fuel-economy code a vehicle must reach for the environmental rate; 0 when no row applies.
std::int32_t fuelEconomyThreshold(const WeightTaxProfile& v, gv::OaDate reference) {
    const bool petrol = anyOf(v.nenryo, {1, 3, 6, 11});
    const bool diesel = anyOf(v.nenryo, {2, 12});
    const std::int32_t w = v.grossWeight;
    // Use 1 returns inside this block, so the weight bands below apply to every other use. A
    // weight of 0 fits no band.
    if (v.youto == 1) {
        if (petrol && anyOf(v.exGas, {130, 330, 530, 1230, 1240})) {
            // The stricter standard holds for inspections from 1 May 2018, whatever the time of day.
            return reference.date() >= QDate(2018, 5, 1) ? 410 : 330;
        }
        return 0;
    }
    if (w >= 1 && w <= 2500) {
        return petrol && anyOf(v.exGas, {130, 330, 530, 1230, 1240}) ? 320 : 0;
    }
    if (w >= 2501 && w <= 3500) {
        if (petrol && anyOf(v.exGas, {130, 530, 1230, 1240})) {
            return 310;
        }
        if (petrol && anyOf(v.exGas, {120, 520, 1220})) {
            return 320;
        }
        if (diesel && anyOf(v.exGas, {540, 640, 1210})) {
            return 310;
        }
        if (diesel && anyOf(v.exGas, {510, 520, 530, 610})) {
            return 320;
        }
        return 0;
    }
    if (w >= 3501) {
        return diesel && anyOf(v.exGas, {540, 640, 1110}) ? 310 : 0;
    }
    return 0;
}

// Light vehicles count whole years with December as the turn; others count months when the
// month of first registration is known.
bool olderThan(const WeightTaxProfile& v, gv::OaDate reference, int years) {
    const int y = reference.year() - v.shodoNen;
    if (v.shubetu == 1) {
        return y > years || (y == years && reference.month() == 12);
    }
    if (v.shodoTuki > 0) {
        const int months = 12 * y + (reference.month() - v.shodoTuki);
        // The limit is one month short of the full years: for 18 years it is 215, so April 2000
        // gives 214 in February 2018 (not yet) and 215 in March (reached).
        return months >= 12 * years - 1;
    }
    return y >= years;
}

}  // namespace

QString weightTaxSuffix(const WeightTaxProfile& vehicle, gv::OaDate reference) {
    if (environmentalByAttributes(vehicle)) {
        return QStringLiteral("n");
    }
    const std::int32_t threshold = fuelEconomyThreshold(vehicle, reference);
    // Threshold 0 means no row, and without the first test a fuel-economy code of 0 would pass it.
    if (threshold > 0 && vehicle.fuelCost >= threshold) {
        return QStringLiteral("n");
    }
    // An unknown year would otherwise count as some two thousand years of age and give "o".
    if (vehicle.shodoNen <= 0) {
        return {};
    }
    if (olderThan(vehicle, reference, 18)) {
        return QStringLiteral("o");
    }
    if (olderThan(vehicle, reference, 13)) {
        return QStringLiteral("o13");
    }
    return {};
}

}  // namespace garavio::vehicle
