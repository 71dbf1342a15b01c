#pragma once

#include "prints/template/print_library.h"

namespace garavio::prints {

// The light-vehicle weight-tax payment form library's state, once per process.
PrintLibrary& qv2xd621001();

}  // namespace garavio::prints
