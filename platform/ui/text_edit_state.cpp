#include "platform/ui/text_edit_state.h"

#include <algorithm>

#include "platform/ui/keys.h"

namespace gv::ui {

void TextEditState::setText(const QString& text) {
    text_ = text;
    selStart_ = int(text_.size());
    selLength_ = 0;
}

void TextEditState::select(int start, int length) {
    selStart_ = std::clamp(start, 0, int(text_.size()));
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
}

bool TextEditState::type(QChar c) {
    text_.replace(selStart_, selLength_, c);
    selStart_ += 1;
    selLength_ = 0;
    return true;
}

bool TextEditState::backspace() {
    if (selLength_ > 0) {
        text_.remove(selStart_, selLength_);
        selLength_ = 0;
        return true;
    }
    if (selStart_ == 0) {
        return false;
    }
    text_.remove(--selStart_, 1);
    return true;
}

bool TextEditState::deleteForward() {
    if (selLength_ > 0) {
        text_.remove(selStart_, selLength_);
        selLength_ = 0;
        return true;
    }
    if (selStart_ >= text_.size()) {
        return false;
    }
    text_.remove(selStart_, 1);
    return true;
}

bool TextEditState::left() {
    if (selLength_ > 0) {
        selLength_ = 0;
        return true;
    }
    if (selStart_ == 0) {
        return false;
    }
    --selStart_;
    return true;
}

bool TextEditState::right() {
    if (selLength_ > 0) {
        selStart_ += selLength_;
        selLength_ = 0;
        return true;
    }
    if (selStart_ >= text_.size()) {
        return false;
    }
    ++selStart_;
    return true;
}

void TextEditState::home() {
    select(0, 0);
}
void TextEditState::end() {
    select(int(text_.size()), 0);
}

bool TextEditState::key(int vk) {
    switch (vk) {
        case VkLeft:
            left();
            return true;
        case VkRight:
            right();
            return true;
        case VkHome:
            home();
            return true;
        case VkEnd:
            end();
            return true;
        case VkDelete:
            deleteForward();
            return true;
        default:
            return false;
    }
}

bool TextEditState::character(int keyAscii) {
    if (keyAscii == VkBack) {
        backspace();
        return true;
    }
    if (keyAscii >= 32) {
        type(QChar(keyAscii));
        return true;
    }
    return false;
}

}  // namespace gv::ui
