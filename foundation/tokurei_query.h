#pragma once

#include <QString>

#include <cstdint>

namespace garavio::mankicalc {

// The statement that asks TTax for the row of a type designation and class number; each
// edition of the special measure keeps its rows in its own block of IDs, chosen by the
// first-registration period (yyyymm).
QString TokureiQuery(std::int32_t period, std::int32_t typeNumber, std::int32_t classNumber);

}  // namespace garavio::mankicalc
