#pragma once

#include "platform/ui/form_design.h"

namespace garavio::voucher_supplement {

class FQV2XD12K;

// The supplement form's design: places and captions of its controls, in tab order (page 0,
// "決定" and "戻る", then page 1).
const gv::ui::FormDesign& supplementFormDesign();
// What the design holds beyond places and captions: the record field each control shows
// (DataField; a check box's in its Tag), the list query of each combo (DataMember), caption
// widths, limits, function keys, tab stops and the controls hidden at design time.
void applyDesignDetails(FQV2XD12K& form);

}  // namespace garavio::voucher_supplement
