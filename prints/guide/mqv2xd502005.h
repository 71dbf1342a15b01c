#pragma once

#include "prints/guide/guide_library.h"

namespace garavio::prints {

// The Fenmor guide library's state, once per process.
GuideLibrary& qv2xd502005();

}  // namespace garavio::prints
