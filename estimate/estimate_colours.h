#pragma once

#include "platform/ui/colour.h"

// Colours that several of the estimate's forms paint.
namespace garavio::estimate {

constexpr gv::ui::OleColor kWhite = 0xFFFFFF;
// The wizard's amount panels: the dark back (or text) of a highlighted amount and the text of
// an amount on white.
constexpr gv::ui::OleColor kWizardHighlight = 0x626231;
constexpr gv::ui::OleColor kWizardAmountText = 0xA75E5E;

}  // namespace garavio::estimate
