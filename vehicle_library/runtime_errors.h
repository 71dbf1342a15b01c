#pragma once

#include "platform/values/vb_error.h"

namespace garavio::vehicle {

// Run-time errors the library raises itself, with the numbers and texts callers log.
gv::VbError objectNotSet();      // 91: no current vehicle record
gv::VbError invalidUseOfNull();  // 94: a field without a value read as text or number

}  // namespace garavio::vehicle
