#pragma once

#include <QString>

#include <cstdint>

namespace garavio {

// One entry of the exhaust-gas certification list (TGuide title 1400): the text shown and
// the item code stored in TVehi-ExGas. The tax engines read a designation against these
// entries; the screens take them from their list combos.
struct ExGasEntry {
    QString text;
    std::int32_t code = 0;
};

}  // namespace garavio
