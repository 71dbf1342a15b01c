#pragma once

#include <QColor>

#include "platform/values/ole_color.h"

namespace gv::ui {

using gv::OleColor;

// The BGR value of red, green and blue parts (0 to 255 each).
constexpr OleColor rgb(int red, int green, int blue) {
    return OleColor(red & 0xFF) | OleColor(green & 0xFF) << 8 | OleColor(blue & 0xFF) << 16;
}

// System colours used as design defaults.
inline constexpr OleColor kSysButtonFace = 0x8000000F;
inline constexpr OleColor kSysButtonText = 0x80000012;
inline constexpr OleColor kSysWindow = 0x80000005;
inline constexpr OleColor kSysWindowText = 0x80000008;
inline constexpr OleColor kSysGrayText = 0x80000011;
inline constexpr OleColor kSysHighlight = 0x8000000D;
inline constexpr OleColor kSysButtonShadow = 0x80000010;

// The colour to paint: system colours come from the application palette.
QColor toQColor(OleColor colour);

}  // namespace gv::ui
