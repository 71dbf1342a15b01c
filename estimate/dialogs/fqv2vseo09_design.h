#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO09;

// The charges dialog's design: places and captions of its controls.
const gv::ui::FormDesign& chargesDesign();
// What the design holds beyond places and captions: columns, list queries, formats, colour codes
// and the controls hidden at design time.
void applyChargesDesignDetails(FQV2VSEO09& dialog);

}  // namespace garavio::estimate
