#pragma once

#include <QColor>
#include <QtGlobal>

namespace gv::ui {

// A colour as the forms give it: &HBBGGRR (blue in the high byte), or a system colour with the
// high bit set (&H8000000F button face). Controls keep the value exactly as set, so a colour read
// back compares equal to the constant it was set from; only painting converts it.
using OleColor = quint32;

// The BGR value of red, green and blue parts (0 to 255 each).
constexpr OleColor rgb(int red, int green, int blue) {
    return OleColor(red & 0xFF) | OleColor(green & 0xFF) << 8 | OleColor(blue & 0xFF) << 16;
}

// System colours used as design defaults.
inline constexpr OleColor kSysButtonFace = 0x8000000F;
inline constexpr OleColor kSysButtonText = 0x80000012;
inline constexpr OleColor kSysWindow = 0x80000005;
inline constexpr OleColor kSysWindowText = 0x80000008;

// The colour to paint: system colours come from the application palette.
QColor toQColor(OleColor colour);

}  // namespace gv::ui
