#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/ui/units.h"

namespace gv::ui {
class CommandBar;
class Form;
class Frame;
}  // namespace gv::ui

namespace garavio::estimate {

// A button a dialog's bar shows: its index (function key F(index + 1)), where it stands in the
// bar and its caption.
struct DialogBarButton {
    int index;
    gv::ui::Twips left;
    gv::ui::Twips width;
    QString caption;
};

// The buttons of a dialog's bar: xCmdBtn(0) to xCmdBtn(11), one per function key.
constexpr int kDialogBarButtons = 12;

// The bar of function-key buttons under a dialog's input frame: xCmdBtn(0) to xCmdBtn(11) in
// the frame, each on its function key, only the listed ones shown. A press runs command(index)
// once the button has the focus and pending events ran (the field being left finishes first).
std::unique_ptr<gv::ui::CommandBar> addDialogBar(gv::ui::Form& dialog, gv::ui::Frame& bar,
                                                 std::initializer_list<DialogBarButton> shown,
                                                 std::function<void(int index)> command);

}  // namespace garavio::estimate
