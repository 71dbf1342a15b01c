#include "platform/ui/edit_field.h"

#include <QLineEdit>

#include "platform/ui/captioned_widget.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace gv::ui {

EditField::~EditField() = default;

void EditField::setSelStart(int start) {
    edit_.select(start, 0);
    refresh();
}

void EditField::setSelLength(int length) {
    edit_.select(edit_.selStart(), length);
    refresh();
}

void EditField::setLocked(bool locked) {
    locked_ = locked;
    refresh();
}

void EditField::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void EditField::setCaptionSize(int px) {
    captionSize_ = px;
    refresh();
}

void EditField::replaceText(const QString& text) {
    edit_.setText(text);
    refresh();
}

bool EditField::applyEdit(const TextEditState& edited) {
    if (locked_ || !accepts(edited)) {
        return false;
    }
    const bool changed = edited.text() != edit_.text();
    edit_ = edited;
    refresh();
    textEdited(changed);
    return true;
}

void EditField::leave(bool backwards, int exitCode) {
    setExitCode(exitCode);
    if (form() != nullptr) {
        form()->focusNext(backwards);
    }
}

void EditField::focusEntered() {
    entryText_ = edit_.text();
    setExitCode(0);
    refresh();
}

void EditField::focusLeaving() {
    leftByPerson();
    refresh();
}

bool EditField::defaultKeyDown(int vk, int) {
    switch (vk) {
        case VkEscape:
            if (CancelKey() == 1 && !locked_) {
                TextEditState restored;
                restored.setText(entryText_);
                applyEdit(restored);
                return true;
            }
            return false;
        case VkLeft:
        case VkRight: {
            const bool back = vk == VkLeft;
            if (LostFocusAtHorzArrow() == 1 ||
                (LostFocusAtHorzArrow() == 2 && (back ? edit_.atStart() : edit_.atEnd()))) {
                leave(back, back ? 1 : 2);
                return true;
            }
            break;
        }
        case VkUp:
        case VkDown:
            if (LostFocusAtVertArrow() == 1) {
                leave(vk == VkUp, vk == VkUp ? 1 : 2);
                return true;
            }
            return false;
        default:
            break;
    }
    TextEditState edited = edit_;
    if (!edited.key(vk)) {
        return false;
    }
    if (vk == VkDelete) {
        applyEdit(edited);
    } else {
        edit_ = edited;  // caret moves are allowed in a locked field
        refresh();
    }
    return true;
}

bool EditField::defaultKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        leave(false, 2);
        return true;
    }
    TextEditState edited = edit_;
    if (edited.character(keyAscii) && applyEdit(edited) && keyAscii != VkBack && LostFocusAtFullInput() &&
        full()) {
        leave(false, 5);
    }
    return true;
}

QWidget* EditField::createWidget(QWidget* parent) {
    auto* line = new QLineEdit;
    line_ = line;
    // Text that arrives without key strokes (an input method's conversion) is taken as typed.
    QObject::connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) {
        if (updatingWidget_) {
            return;
        }
        TextEditState edited;
        edited.setText(text);
        edited.select(line->cursorPosition(), 0);
        byPerson([&] { applyEdit(edited); });
        refresh();
    });
    line->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(line, &QLineEdit::cursorPositionChanged, this, [this, line](int, int position) {
        if (!updatingWidget_ && hasFocus()) {
            edit_.select(line->hasSelectedText() ? line->selectionStart() : position,
                         line->selectedText().size());
        }
    });
    return new CaptionedWidget(parent, line);
}

void EditField::updateWidget() {
    Control::updateWidget();
    static_cast<CaptionedWidget*>(widget())->setCaption(caption_, captionSize_);
    QLineEdit* line = line_;
    updatingWidget_ = true;
    line->setReadOnly(locked_);
    line->setAlignment(textAlignment());
    const bool editing = hasFocus();
    const QString shown = editing ? edit_.text() : shownText();
    if (line->text() != shown) {
        line->setText(shown);
    }
    if (editing) {
        line->setSelection(edit_.selStart(), edit_.selLength());
        if (edit_.selLength() == 0) {
            line->setCursorPosition(edit_.selStart());
        }
    }
    updatingWidget_ = false;
}

}  // namespace gv::ui
