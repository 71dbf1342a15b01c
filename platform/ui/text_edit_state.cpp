/*
 * Edits a text held with one selection, whose start and length are kept inside the text; a caret
 * is a selection of length 0. key(), extend() and character() turn key codes into the single edits
 * and moves, which work on the same fields. Which end of a selection the caret is at matters only
 * to extend(), and only while the selection is not empty.
 */
#include "platform/ui/text_edit_state.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/keys.h"

namespace gv::ui {

bool TextEditState::onlyTakesOut(QStringView before, QStringView after) {
    if (after.size() >= before.size()) {
        return false;
    }
    // The longest common start is skipped, then the rest of after must be the end of before. From
    // "hello" to "hlo", same stops at 1 and "ello" ends with "lo", so true; "hxo" gives false.
    qsizetype same = 0;
    while (same < after.size() && after[same] == before[same]) {
        ++same;
    }
    return before.mid(same).endsWith(after.mid(same));
}

void TextEditState::setText(const QString& text) {
    text_ = text;
    selStart_ = int(text_.size());
    selLength_ = 0;
}

void TextEditState::select(int start, int length) {
    selStart_ = std::clamp(start, 0, int(text_.size()));
    // The length is cut to what follows the clamped start: in a text of 5, select(3, 10) selects 2
    // characters.
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
    caretAtStart_ = false;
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

void TextEditState::insert(const QString& text) {
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
}

namespace {

// Where the line holding position pos starts, and where its text ends (before CR LF).
int lineStartOf(const QString& text, int pos) {
    // lastIndexOf takes -1 as the last character, so position 0 needs its own answer. Searching
    // from pos - 1 keeps an LF on the line it ends.
    return pos == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1;
}
int lineEndOf(const QString& text, int start) {
    int end = int(text.indexOf(QLatin1Char('\n'), start));
    if (end < 0) {
        return int(text.size());
    }
    // On an empty line end equals start, and looking at end - 1 would leave the line.
    return end > start && text.at(end - 1) == QLatin1Char('\r') ? end - 1 : end;
}

}  // namespace

bool TextEditState::lineUp() {
    const int start = lineStartOf(text_, selStart_);
    if (start == 0) {
        return false;
    }
    // start - 1 is the LF ending the line above. With "ab", CR LF, "cdef" and the caret at 7
    // (column 3), above is 0 and the caret goes to 2, the end of the shorter line.
    const int above = lineStartOf(text_, start - 1);
    select(std::min(above + selStart_ - start, lineEndOf(text_, above)), 0);
    return true;
}

bool TextEditState::lineDown() {
    const int start = lineStartOf(text_, selStart_);
    const int next = int(text_.indexOf(QLatin1Char('\n'), start));
    if (next < 0) {
        return false;
    }
    const int below = next + 1;
    select(std::min(below + selStart_ - start, lineEndOf(text_, below)), 0);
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

bool TextEditState::extend(int vk) {
    // With an empty selection both ends coincide, so a caretAtStart_ left from an earlier one does
    // no harm. Caret at 2, then Shift+Left: anchor 2, to 1, so start 1, length 1, caret at the
    // start; Shift+Right then empties it again.
    const int anchor = caretAtStart_ ? selStart_ + selLength_ : selStart_;
    const int caret = caretAtStart_ ? selStart_ : selStart_ + selLength_;
    int to = caret;
    switch (vk) {
        case VkLeft:
            to = std::max(caret - 1, 0);
            break;
        case VkRight:
            to = std::min(caret + 1, int(text_.size()));
            break;
        case VkHome:
            to = 0;
            break;
        case VkEnd:
            to = int(text_.size());
            break;
        default:
            return false;
    }
    selStart_ = std::min(anchor, to);
    selLength_ = std::abs(to - anchor);
    caretAtStart_ = to < anchor;
    return true;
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
