#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO12;

// The cost information dialog's design: places and captions of its controls.
const gv::ui::FormDesign& costInformationDesign();
// What the design holds beyond places and captions: bindings, formats, colours, tab stops,
// tool tips, function keys and the controls hidden or disabled at design time.
void applyCostDesignDetails(FQV2VSEO12& dialog);

// The lines of the four cost tabs and the index of each tab's total.
inline constexpr int kSectionLines[4] = {16, 9, 14, 11};

}  // namespace garavio::estimate
