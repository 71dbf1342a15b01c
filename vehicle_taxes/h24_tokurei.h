#pragma once

#include "platform/values/currency.h"

#include <cstdint>

namespace garavio {

// The 2012-2015 acquisition-tax special measure for used vehicles: a category and the amount
// it deducts from the taxable value (1: 450,000, 2: 300,000, 3: 150,000 yen; 0: none).
struct H24Tokurei {
    std::int32_t category = 0;
    gv::Currency amount;
};

// The deduction of a category; 0 for any value but 1 to 3.
gv::Currency h24DeductionOf(std::int32_t category);

// The vehicle attributes the special measure is decided on.
struct H24Vehicle {
    std::int32_t shodoNen = 0;                                    // first-registration year
    std::int32_t shodoTuki = 0;                                   // and month
    std::int32_t nenryo = 0;                                      // fuel code
    std::int32_t soujyuryo1 = 0, soujyuryo2 = 0, soujyuryo3 = 0;  // gross weights, kg
    std::int32_t haiGas = 0;                                      // exhaust-gas certification code
    std::int32_t nenpi = 0;                                       // fuel-economy code
    std::int32_t hybrid = 0;                                      // hybrid code
};

// The category of the measure: vehicles first registered up to April 2015 with a qualifying
// exhaust-gas, fuel-economy or hybrid attribute.
H24Tokurei decideH24Tokurei(const H24Vehicle& vehicle);

}  // namespace garavio
