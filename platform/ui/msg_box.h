#pragma once

#include <QString>

namespace gv::ui {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Exclamation, Question, Information };

// The answer of a box, numbered as the forms compare it.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// A modal message box. Texts break lines with "\r\n" or "\n". An empty title shows the
// application's name. defaultButton counts the buttons from the left, starting at 1.
struct MsgBox {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;
};

// The answer of the button at a 1-based position of a button set (the first when out of range).
Answer answerAt(MsgButtons buttons, int position);

}  // namespace gv::ui
