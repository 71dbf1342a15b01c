#pragma once

#include "platform/ui/form_design.h"

namespace garavio::vehicle_info {

class FQV2XD112;

// The vehicle form's design: places and captions of its controls.
const gv::ui::FormDesign& vehicleFormDesign();
// What the design holds beyond places and captions: bindings, list statements, formats, tags,
// colours, function keys and the controls hidden at design time.
void applyDesignDetails(FQV2XD112& form);

}  // namespace garavio::vehicle_info
