#pragma once

#include <QString>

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
    qint64 number = 0;
    QString description;
    QString formName;
    QString formCaption;
    // Where it escaped, as the handler is named: "xCJCD_LostFocus", "Form_KeyDown"; empty when
    // it came from the form layer's own code rather than from a handler.
    QString procedure;
};

// What the program installs to report such errors: how an error is described (number and
// description) and where it is written (the trace log's Error.log). Without a describer the
// system's run-time errors give theirs and any other error its text; without a writer nothing
// is written.
struct EventErrorSink {
    std::function<void(std::exception_ptr error, qint64& number, QString& description)> describe;
    std::function<void(const EventError&)> write;
};
// How an error is described without a describer: a run-time error of the system gives its
// number and description, another error number 0 and its text.
void describeError(const std::exception_ptr& error, qint64& number, QString& description);
// Installs the sink and answers the one it replaces.
EventErrorSink setEventErrorSink(EventErrorSink sink);

// Runs what the person or the clock started on a form (a key, a click, a timer's tick). An error
// that escapes the form's handlers goes no further: it is written to the error log and shown
// in one exclamation box titled with the form's caption, and the form stays usable. The form's
// own error handling comes first: only what its handlers let escape arrives here. Answers false
// when an error was caught.
bool runFromOutside(Form* form, const std::function<void()>& action);

// Notes the handler an error is escaping from; the raisers of events call it as the error
// passes, so the innermost handler is the one named.
void noteEscapingError(const QString& procedure);

}  // namespace gv::ui
