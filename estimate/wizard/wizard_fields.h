#pragma once

// The wizard's step and field indexes that several of its topic files name.
namespace garavio::estimate {

// The trade-in step: its option (xOption1) and its page.
constexpr int kTradeInStep = 4;
// The registration office fields: the vehicle sold's (xFVSw1) and the trade-in's (xFVSw4).
constexpr int kSoldOfficeField = 10;
constexpr int kTradeInOfficeField = 6;
// The item data of the new-vehicle kind in the vehicle kind list (xCVS(1)).
constexpr int kNewVehicle = 1;

}  // namespace garavio::estimate
