#pragma once

#include "platform/ui/form_design.h"

namespace garavio::estimate {

class FQV2VSEO05;

// The statutory costs dialog's design: places and captions of its controls, narrow.
const gv::ui::FormDesign& statutoryCostsDesign();
// What the design holds beyond places and captions: bindings, formats, locks, tool tips,
// function keys, colour codes and the panels hidden at design time.
void applyStatutoryDesignDetails(FQV2VSEO05& dialog);

}  // namespace garavio::estimate
