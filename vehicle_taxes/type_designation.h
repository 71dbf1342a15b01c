#pragma once

#include "vehicle_taxes/cttax.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gv::suite {
class clsCCOL;
}

namespace garavio {

// What a type designation such as "DBA-ZRR70G" tells of its vehicle: the codes its prefix
// letters give, 0 where they give none. Every screen that takes a designation derives them
// here, so the vehicle editor, the estimate and its dialogs read a designation alike.
struct DesignationCodes {
    std::int32_t exhaustGas = 0;   // the item data of the exhaust-gas list entry
    std::int32_t hybrid = 0;       // 0, 1, 2
    std::int32_t fuel = 0;         // 0, 1, 2, 8
    std::int32_t use = 0;          // 0, 1, 2
    std::int32_t grossWeight = 0;  // 0, 2500, 3500, 3600
    std::int32_t fuelEconomy = 0;  // 0, 310, 320, 330, 340
};

DesignationCodes designationCodes(const CTTax& tax, const QString& designation,
                                  std::span<const ExGasEntry> exhaustGasList);

// The frame number's start a designation gives: its model part followed by "-" ("ABC-XYZ10"
// gives "XYZ10-", "XYZ10" gives "XYZ10-"); none for "" or a designation with nothing after its
// first "-", which leave the frame number as it is.
std::optional<QString> framePrefixOf(const QString& designation);

// Which of a vehicle record's columns follow its designation.
enum class DesignationColumns {
    ExhaustGasAndHybrid,  // TVehi-ExGas and TVehi-Hybrid
    All,                  // also TVehi-Nenryo, TVehi-Youto and TVehi-SouJuryo1
};

// Writes the codes of the record's TVehi-Katasiki into the record. The exhaust-gas and hybrid
// codes are always written, 0 included; the fuel only when the designation gives one; the use
// and the gross weight only when the designation gives one and the record holds none yet, so
// what the staff entered stays.
void applyTypeDesignation(const CTTax& tax, gv::suite::clsCCOL& vehicle,
                          std::span<const ExGasEntry> exhaustGasList, DesignationColumns columns);

}  // namespace garavio
