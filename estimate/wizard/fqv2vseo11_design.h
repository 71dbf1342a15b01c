#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO11;

// The wizard's design: its client area, the step options, the tab control with one panel per
// step (defined in the order 0, 5, 4, 3, 2, 1), the price-list panel and the command bar.
const gv::ui::FormDesign& wizardDesign();
// What the design table cannot say: bindings (DataField), list statements, formats, widths,
// the hidden controls and the keys of the bar.
void applyWizardDesignDetails(FQV2VSEO11& form);

}  // namespace garavio::estimate
