#pragma once

#include "platform/ui/form_design.h"

namespace garavio::tax_update {

class FQV2TTaxExc;

// The update screen's controls, as its designer placed them.
const gv::ui::FormDesign& taxExcFormDesign();
// What the design sets beyond places and captions: colours, the list statement, the reset
// choice, what is hidden at the start.
void applyDesignDetails(FQV2TTaxExc& form);

}  // namespace garavio::tax_update
