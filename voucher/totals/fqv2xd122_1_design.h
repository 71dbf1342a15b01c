#pragma once

#include "platform/ui/form_design.h"

namespace garavio::voucher {

class FQV2XD122_1;

// The totals dialog's design: places, captions and fonts of its controls.
const gv::ui::FormDesign& totalsDialogDesign();
// What the design holds beyond places and captions: bound columns, formats, limits, list
// statements, function keys and hidden controls.
void applyTotalsDesignDetails(FQV2XD122_1& form);

}  // namespace garavio::voucher
