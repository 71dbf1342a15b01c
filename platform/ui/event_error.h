#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/ui/event.h"

namespace gv::ui {

class Form;

// The name of an event as its handlers are named ("LostFocus" in xCJCD_LostFocus).
QString eventName(Ev kind);

// An error that escaped every handler of an event that the person or the clock started.
struct EventError {
    std::exception_ptr error;
    std::int32_t number = 0;
    QString description;
    QString formName;
    QString formCaption;
    // Where it escaped, as the handler is named: "xCJCD_LostFocus", "Form_KeyDown"; empty when
    // it came from the form layer's own code rather than from a handler.
    QString procedure;
};

// Where the program writes such errors (the trace log's Error.log); without a writer nothing is
// written. Installs the writer and answers the one it replaces.
using EventErrorWriter = std::function<void(const EventError&)>;
EventErrorWriter setEventErrorWriter(EventErrorWriter writer);

// Runs what the person or the clock started on a form (a key, a click, a timer's tick). An error
// that escapes the form's handlers goes no further: it is written to the error log and shown
// in one exclamation box titled with the form's caption, and the form stays usable. The form's
// own error handling comes first: only what its handlers let escape arrives here. Answers false
// when an error was caught.
bool runFromOutside(Form* form, const std::function<void()>& action);

// Inside a catch block: writes the error being handled to the error log and, with box, shows
// it as runFromOutside does, titled with the form's caption (form may be null).
void reportCurrentError(Form* form, bool box = true);

// Notes the handler an error is escaping from; the raisers of events call it as the error
// passes, so the innermost handler is the one named.
void noteEscapingError(const QString& procedure);

}  // namespace gv::ui
