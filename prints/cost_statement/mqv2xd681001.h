#pragma once

#include "prints/template/print_library.h"

namespace garavio::prints {

// The cost statement library's state, once per process.
PrintLibrary& qv2xd681001();

}  // namespace garavio::prints
