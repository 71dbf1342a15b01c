#include <QScopeGuard>

#include <algorithm>

#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/width.h"

namespace gv::ui {

namespace {

struct DigitCount {
    int integer = 0;
    int decimals = 0;
};

DigitCount digitsOf(const QString& text) {
    DigitCount count;
    bool point = false;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++(point ? count.decimals : count.integer);
        }
    }
    return count;
}

}  // namespace

void Grid::setColEditDigits(int col, int integerDigits, int decimals) {
    if (integerDigits <= 0) {
        editDigits_.remove(col);
    } else {
        editDigits_.insert(col, {integerDigits, std::max(0, decimals)});
    }
}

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

// A person's edit of the editor's text (a key, a character, the input method's text), taken
// as its column's digit limit allows; answers whether it was taken.
bool Grid::editByPerson(const TextEditState& typed) {
    const auto limit = editDigits_.constFind(editCol_);
    if (limit == editDigits_.constEnd()) {
        applyEditorText(typed);
        return true;
    }
    TextEditState edited = typed;
    if (const QString text = width::asciiNumber(typed.text()); text != typed.text()) {
        edited.setText(text);
        edited.select(typed.selStart(), typed.selLength());
    }
    // More digits than the column holds are refused, but a text code set beyond the limit may
    // still lose digits.
    const DigitCount before = digitsOf(editor_.text());
    const DigitCount after = digitsOf(edited.text());
    if (after.integer > std::max(limit->integer, before.integer) ||
        after.decimals > std::max(limit->decimals, before.decimals)) {
        viewEditor();  // the editor on screen may show the refused text of an input method
        return false;
    }
    applyEditorText(edited);
    return true;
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
    Event validate{.kind = Ev::ValidateEdit, .row = row, .col = col};
    {
        // Cleared on every way out, an error escaping the handler included: a guard left set
        // would refuse every later end of the edit, and the editor would stay open for good.
        finishing_ = true;
        const auto cleared = qScopeGuard([this, alive] {
            if (alive) {
                finishing_ = false;
            }
        });
        raise(validate);
    }
    if (!alive) {
        return false;
    }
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
            editByPerson(edited);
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
        editByPerson(edited);
    }
    return true;
}

}  // namespace gv::ui
