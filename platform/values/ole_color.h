#pragma once

#include <QtGlobal>

namespace gv {

// A colour as the forms and tables give it: &HBBGGRR (blue in the high byte), or a system colour
// with the high bit set (&H8000000F button face). Kept exactly as set, so a colour read back
// compares equal to the constant it was set from; only painting converts it.
using OleColor = quint32;

}  // namespace gv
