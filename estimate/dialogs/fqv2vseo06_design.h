#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO06;

// The trade-in dialog's design: places and captions of its controls.
const gv::ui::FormDesign& tradeInDesign();
// What the design holds beyond places and captions: bindings, list statements, limits, byte
// widths in the help ids, function keys and the hidden fields.
void applyTradeInDesignDetails(FQV2VSEO06& dialog);

}  // namespace garavio::estimate
