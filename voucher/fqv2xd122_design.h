#pragma once

#include "platform/ui/form_design.h"

namespace garavio::voucher {

class FQV2XD122;

// The voucher form's design: places, captions and fonts of its controls.
const gv::ui::FormDesign& voucherFormDesign();
// What the design holds beyond places and captions: list statements, tags, colours, function
// keys, hidden controls and the line grid's columns.
void applyDesignDetails(FQV2XD122& form);

}  // namespace garavio::voucher
