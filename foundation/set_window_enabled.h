#pragma once

#include <cstdint>

namespace gv::ui {
class Form;
}

namespace garavio {

// Enables (flag -1) or disables (flag 0) a form's window; any other flag, or no window, does
// nothing and answers 0. Answers non-zero when the window was disabled before the call.
std::int32_t SetWindowEnabled(gv::ui::Form* window, std::int16_t flag);

}  // namespace garavio
