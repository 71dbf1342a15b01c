#pragma once

#include "prints/guide/guide_library.h"

namespace garavio::prints {

// The Sunvale guide library's state, once per process.
GuideLibrary& qv2xd502003();

}  // namespace garavio::prints
