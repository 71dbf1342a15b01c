#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace gv::ui {
class Control;
class Form;
}  // namespace gv::ui

namespace gv::ui::test {

class TestEnv;

// What a person may put into any entry field: a long number, letters, full-width digits and a
// long Japanese text (the last two through the input method, as they arrive on screen).
struct EntryInput {
    QString text;
    bool committed = false;  // through the input method rather than key by key
};
const QList<EntryInput>& entryInputs();

// What a walk over a form's entry controls met.
struct EntryWalk {
    int typed = 0;              // inputs given, control by control
    QStringList runTimeErrors;  // "<control>: <input> -> <box text>" of every run-time error box
    QStringList refusals;       // every other box shown
    int windowsClosed = 0;      // windows an entry opened over the form, closed to go on

    // Adds what a further walk (another page of the form) met.
    EntryWalk& operator+=(const EntryWalk& other);
};

// Types each of the inputs into every entry control of the form the person can reach now (text,
// number, masked and editable combo fields), replacing what it held, and leaves it with Tab, as
// a person trying the form would; `skip` leaves controls out. Every box is answered with its
// default button and recorded; a window an entry opens over the form (a picker) is closed with its
// close box. The form may close or change under the walk: a control gone or out
// of reach is passed over.
EntryWalk walkEntryControls(Form& form, TestEnv& env, const std::function<bool(const Control&)>& skip = {});

// Whether the control lies in the container, directly or in a frame within it: a walk of one page.
bool within(const Control& control, const Control& container);

// The control's name as a form names it, with its index: "xFVehi(8)".
QString controlName(const Control& control);

}  // namespace gv::ui::test
