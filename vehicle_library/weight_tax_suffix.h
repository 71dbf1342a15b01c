#pragma once

#include <cstdint>

#include <QString>

#include "platform/values/oa_date.h"

namespace garavio::vehicle {

// What decides which rate column of TJyuryoZei01 applies to a vehicle at an inspection.
struct WeightTaxProfile {
    std::int32_t shodoNen = 0;     // year of first registration
    std::int32_t shodoTuki = 0;    // month of first registration, 0 or less when unknown
    std::int32_t shubetu = 0;      // vehicle kind
    std::int32_t youto = 0;        // use
    std::int32_t grossWeight = 0;  // the heaviest gross weight, kg
    std::int32_t nenryo = 0;       // fuel code
    std::int32_t exGas = 0;        // exhaust-emission code
    std::int32_t fuelCost = 0;     // fuel-economy code
    std::int32_t hybrid = 0;       // hybrid code
};

// The column suffix by the 2010 rules at the reference date: "n" for the environmental-performance
// rate, "o" for vehicles 18 years or older, "o13" for 13 years or older, "" for the base rate.
QString weightTaxSuffix(const WeightTaxProfile& vehicle, gv::OaDate reference);

}  // namespace garavio::vehicle
