#pragma once

#include "prints/template/print_library.h"

namespace garavio::prints {

// The weight-tax payment form library's state, once per process.
PrintLibrary& qv2xd601003();

}  // namespace garavio::prints
