#include "platform/ui/field.h"

#include <QLineEdit>

#include "platform/ui/captioned_widget.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/values/sjis.h"

namespace gv::ui {

Field::Field(Form* form, const QString& name, int index, Control* container)
    : InputControl(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
}

Field::~Field() = default;

void Field::setText(const QString& text) {
    if (edit_.text() == text) {
        return;
    }
    edit_.setText(text);
    refresh();
    raise(Ev::Change);
}

void Field::setSelStart(int start) {
    edit_.select(start, 0);
    refresh();
}

void Field::setSelLength(int length) {
    edit_.select(edit_.selStart(), length);
    refresh();
}

void Field::setLocked(bool locked) {
    locked_ = locked;
    refresh();
}

void Field::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Field::setCaptionSize(int px) {
    captionSize_ = px;
    refresh();
}

bool Field::fits(const QString& text) const {
    return maxLengthB_ <= 0 || gv::sjis::byteLength(text) <= maxLengthB_;
}

void Field::applyEdit(const TextEditState& edited) {
    if (locked_ || !fits(edited.text())) {
        return;
    }
    const bool changed = edited.text() != edit_.text();
    edit_ = edited;
    refresh();
    if (changed) {
        raise(Ev::Change);
    }
}

bool Field::defaultKeyDown(int vk, int) {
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

bool Field::defaultKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        if (form() != nullptr) {
            form()->focusNext(false);
        }
        return true;
    }
    TextEditState edited = edit_;
    if (edited.character(keyAscii)) {
        applyEdit(edited);
    }
    return true;
}

QWidget* Field::createWidget(QWidget* parent) {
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
        applyEdit(edited);
        refresh();
    });
    line->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(line, &QLineEdit::cursorPositionChanged, this, [this, line](int, int position) {
        if (!updatingWidget_) {
            edit_.select(line->hasSelectedText() ? line->selectionStart() : position,
                         line->selectedText().size());
        }
    });
    return new CaptionedWidget(parent, line);
}

void Field::updateWidget() {
    Control::updateWidget();
    static_cast<CaptionedWidget*>(widget())->setCaption(caption_, captionSize_);
    QLineEdit* line = line_;
    updatingWidget_ = true;
    line->setReadOnly(locked_);
    if (line->text() != edit_.text()) {
        line->setText(edit_.text());
    }
    line->setSelection(edit_.selStart(), edit_.selLength());
    if (edit_.selLength() == 0) {
        line->setCursorPosition(edit_.selStart());
    }
    updatingWidget_ = false;
}

}  // namespace gv::ui
