#pragma once

#include "platform/ui/colour.h"

// Colours that several of the voucher's forms and grids paint.
namespace garavio::voucher {

// The back colour of the voucher's forms and dialogs.
inline constexpr gv::ui::OleColor kFormColour = 0xFAE4D2;
// The current cell of a grid, and the marked sum fields.
inline constexpr gv::ui::OleColor kCurrentColour = 0x80FFFF;
inline constexpr gv::ui::OleColor kWhite = 0xFFFFFF;
// The text of a line's fixed columns.
inline constexpr gv::ui::OleColor kFixedTextColour = 0xFFFFFF;

}  // namespace garavio::voucher
