#include "platform/ui/event_error.h"

#include <QPointer>

#include <utility>

#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/values/run_time_error.h"

namespace gv::ui {

namespace {

EventErrorWriter& writer() {
    static EventErrorWriter w;
    return w;
}

// The error in flight and the innermost handler it escaped from. The error itself is kept to
// tell a new error from the same one passing outer handlers, and from an error that a handler
// caught and handled on its own.
struct EscapeSite {
    std::exception_ptr error;
    QString procedure;
};
EscapeSite& site() {
    static EscapeSite s;
    return s;
}

}  // namespace

QString eventName(Ev kind) {
    static const std::pair<Ev, const char*> kNames[] = {
        {Ev::Click, "Click"},
        {Ev::DblClick, "DblClick"},
        {Ev::Change, "Change"},
        {Ev::GotFocus, "GotFocus"},
        {Ev::LostFocus, "LostFocus"},
        {Ev::KeyDown, "KeyDown"},
        {Ev::KeyUp, "KeyUp"},
        {Ev::KeyPress, "KeyPress"},
        {Ev::MouseDown, "MouseDown"},
        {Ev::MouseMove, "MouseMove"},
        {Ev::MouseUp, "MouseUp"},
        {Ev::Timer, "Timer"},
        {Ev::Reading, "Reading"},
        {Ev::Load, "Load"},
        {Ev::Activate, "Activate"},
        {Ev::Deactivate, "Deactivate"},
        {Ev::Resize, "Resize"},
        {Ev::QueryUnload, "QueryUnload"},
        {Ev::Unload, "Unload"},
        {Ev::BeforeRowColChange, "BeforeRowColChange"},
        {Ev::AfterRowColChange, "AfterRowColChange"},
        {Ev::CellEntered, "CellEntered"},
        {Ev::AfterScroll, "AfterScroll"},
        {Ev::BeforeEdit, "BeforeEdit"},
        {Ev::StartEdit, "StartEdit"},
        {Ev::KeyDownEdit, "KeyDownEdit"},
        {Ev::KeyPressEdit, "KeyPressEdit"},
        {Ev::ChangeEdit, "ChangeEdit"},
        {Ev::ValidateEdit, "ValidateEdit"},
        {Ev::AfterEdit, "AfterEdit"},
        {Ev::BeforeMouseDown, "BeforeMouseDown"},
        {Ev::BeforeMoveRow, "BeforeMoveRow"},
        {Ev::AfterMoveRow, "AfterMoveRow"},
    };
    for (const auto& [event, name] : kNames) {
        if (event == kind) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("Event%1").arg(int(kind));
}

EventErrorWriter setEventErrorWriter(EventErrorWriter w) {
    EventErrorWriter previous = std::move(writer());
    writer() = std::move(w);
    return previous;
}

void noteEscapingError(const QString& procedure) {
    std::exception_ptr error = std::current_exception();
    if (site().error != error) {
        site() = {std::move(error), procedure};
    }
}

bool runFromOutside(Form* form, const std::function<void()>& action) {
    const Form::Running running(form);
    try {
        action();
        return true;
    } catch (...) {
        reportCurrentError(form);
        return false;
    }
}

void reportCurrentError(Form* form, bool box) {
    QPointer<Form> alive(form);
    const ErrorReport what = currentErrorReport();
    EventError report{
        .error = std::current_exception(), .number = what.number, .description = what.description};
    if (site().error == report.error) {
        report.procedure = site().procedure;
    }
    site() = {};
    if (alive != nullptr) {
        report.formName = alive->name();
        report.formCaption = alive->Caption();
    }
    if (writer()) {
        try {
            writer()(report);
        } catch (...) {
            // A log that cannot be written must not take the form down with it.
        }
    }
    if (!box) {
        return;
    }
    MsgBox message;
    // A lost link to the server is no fault of the program: the person reads what happened.
    message.text =
        what.saysWhatHappened
            ? report.description
            : QStringLiteral("実行時エラー '%1':\r\n\r\n%2").arg(report.number).arg(report.description);
    message.title = report.formCaption;
    message.icon = MsgIcon::Exclamation;
    messageBox(message);
}

}  // namespace gv::ui
