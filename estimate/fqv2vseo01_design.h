#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO01;

// The estimate form's design: places and captions of its controls.
const gv::ui::FormDesign& estimateFormDesign();
// What the design holds beyond places and captions: bindings, list statements, colour codes,
// formats, function keys and the controls hidden at design time.
void applyDesignDetails(FQV2VSEO01& form);

}  // namespace garavio::estimate
