#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"

namespace gv::ui {

void Grid::EditCell() {
    startEdit(0);
}

// typed: the character that opened the editor (0 for EditCell); it goes through
// KeyPressEdit like every later character, so the column's filter applies to it too.
bool Grid::startEdit(int typed) {
    if (editing_) {
        return true;
    }
    const int row = Row();
    const int col = Col();
    if (row < 0 || col < 0 || RowHidden(row) || ColHidden(col)) {
        return false;
    }
    QPointer<Control> alive(this);
    for (Ev kind : {Ev::BeforeEdit, Ev::StartEdit}) {
        Event ask{.kind = kind, .row = row, .col = col};
        raise(ask);
        if (!alive || ask.cancel || row != Row() || col != Col()) {
            return false;
        }
    }
    editing_ = true;
    editRow_ = row;
    editCol_ = col;
    editor_.setText(text(row, col));
    editor_.select(0, int(editor_.text().size()));
    ShowCell(row, col);
    viewEditor();
    // The editor types with the input mode set for the grid, which forms set per column as
    // the cursor moves.
    Env::get().focusCameTo(this);
    if (typed != 0) {
        Event press{.kind = Ev::KeyPressEdit, .keyAscii = typed, .row = row, .col = col};
        raise(press);
        if (alive && editing_ && press.keyAscii != 0) {
            editKeyPress(press.keyAscii);
        }
    }
    return true;
}

QString Grid::EditText() const {
    return editing_ ? editor_.text() : text(Row(), Col());
}

void Grid::setEditText(const QString& newText) {
    if (!editing_) {
        setText(Row(), Col(), newText);
        return;
    }
    TextEditState edited = editor_;
    edited.setText(newText);
    applyEditorText(edited);
}

void Grid::applyEditorText(const TextEditState& edited) {
    const bool changed = edited.text() != editor_.text();
    editor_ = edited;
    viewEditor();
    if (changed) {
        Event change{.kind = Ev::ChangeEdit, .row = editRow_, .col = editCol_};
        raise(change);
    }
}

bool Grid::FinishEditing(bool cancel) {
    if (!editing_) {
        return true;
    }
    if (finishing_) {
        return false;  // a ValidateEdit handler moved the cursor or the focus
    }
    const int row = editRow_;
    const int col = editCol_;
    if (cancel) {
        editing_ = false;
        viewEditor();
        return true;
    }
    QPointer<Control> alive(this);
    finishing_ = true;
    Event validate{.kind = Ev::ValidateEdit, .row = row, .col = col};
    raise(validate);
    if (!alive) {
        return false;
    }
    finishing_ = false;
    if (validate.cancel || !editing_) {
        return !editing_;
    }
    editing_ = false;
    viewEditor();
    setText(row, col, editor_.text());
    Event after{.kind = Ev::AfterEdit, .row = row, .col = col};
    raise(after);
    return true;
}

bool Grid::editKeyDown(int vk, int shift) {
    TextEditState edited = editor_;
    switch (vk) {
        case VkEscape:
            FinishEditing(true);
            return true;
        case VkTab:
        case VkUp:
        case VkDown:
            if (FinishEditing()) {
                moveByKey(vk, shift);
            }
            return true;
        default:
            if (!edited.key(vk)) {
                return false;  // Enter and characters come as KeyPressEdit
            }
            applyEditorText(edited);
            return true;
    }
}

bool Grid::editKeyPress(int keyAscii) {
    if (keyAscii == VkReturn) {
        FinishEditing();
        return true;
    }
    TextEditState edited = editor_;
    if (edited.character(keyAscii)) {
        applyEditorText(edited);
    }
    return true;
}

}  // namespace gv::ui
