#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "platform/suite/clsccol.h"
#include "platform/values/value.h"

namespace garavio::vehicle::testing {

using Fields = std::vector<std::pair<QString, gv::Value>>;

// A vehicle record holding every column the specification rules read and write, 0 (or empty text
// for the plate) unless the test sets it.
std::shared_ptr<gv::suite::clsCCOL> vehicleRecord(const Fields& fields = {});

// Makes the record the library's current vehicle record.
std::shared_ptr<gv::suite::clsCCOL> useVehicle(const Fields& fields = {});

}  // namespace garavio::vehicle::testing
