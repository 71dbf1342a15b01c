#pragma once

#include "platform/ui/form_design.h"

namespace garavio::reminders {

class FQV2XDP11;

// The reminder screen's controls, as its designer placed them.
const gv::ui::FormDesign& reminderFormDesign();
// What the design sets beyond places and captions: colours, list statements, limits, keys.
void applyDesignDetails(FQV2XDP11& form);

}  // namespace garavio::reminders
