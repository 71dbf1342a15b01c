#pragma once

#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"

// Rules of the acquisition tax that the statutory-costs dialog and the wizard share.
namespace garavio::estimate {

// The deductions of the residual-value options, by option index (0: none).
constexpr double kResidualValueDeductions[] = {0, 450000, 350000, 250000, 150000, 50000};

// A light vehicle (kind 1) takes the light vehicles' rate.
inline bool isLightVehicle(const Record& vehicle) {
    return longIn(vehicle, u"TVehi-Shubetu") == 1;
}

}  // namespace garavio::estimate
