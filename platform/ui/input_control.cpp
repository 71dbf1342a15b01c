#include "platform/ui/input_control.h"

namespace gv::ui {

void InputControl::setBorderColor(OleColor colour) {
    borderColor_ = colour;
    refresh();
}

void InputControl::setCaptionColor(OleColor colour) {
    captionColor_ = colour;
    refresh();
}

void InputControl::setCaptionBackColor(OleColor colour) {
    captionBackColor_ = colour;
    refresh();
}

void InputControl::setCaptionDisabledColor(OleColor colour) {
    captionDisabledColor_ = colour;
    refresh();
}

void InputControl::setInputAreaColor(OleColor colour) {
    inputAreaColor_ = colour;
    refresh();
}

}  // namespace gv::ui
