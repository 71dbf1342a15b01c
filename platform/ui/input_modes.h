#pragma once

#include <QStringView>

#include <span>

namespace gv::ui {

class Form;

// Input-method modes (Env::setImeMode) of a form's design.
inline constexpr int kImeClosed = 2;
inline constexpr int kImeHiragana = 4;
inline constexpr int kImeHalfKatakana = 6;

// The mode a form's design gives a control, or the controls first to last of a control array.
struct InputModeDesign {
    QStringView name;
    int first = -1;
    int last = -1;  // -1: `first` alone
    int mode = kImeHiragana;
};

// Gives a form's fields their input-method modes as its design says: the controls named take
// theirs, and every other control the person types into (field, number, list) is closed, so
// that codes, numbers and dates are typed with the input method off whatever the field before
// left it in. The hidden kana-capture controls take none.
void applyInputModes(Form& form, std::span<const InputModeDesign> named);

}  // namespace gv::ui
