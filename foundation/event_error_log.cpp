#include "foundation/event_error_log.h"

#include "foundation/ctrace.h"
#include "platform/ui/event_error.h"
#include "platform/values/run_time_error.h"

namespace garavio {

namespace {

void write(const gv::ui::EventError& error) {
    Ctrace& trace = ctrace();
    // The handler's own trace entries have been removed as the error left it; the form and the
    // handler stand in for them so the report says where it happened.
    Ctrace::Scope where(trace, error.formName, error.procedure);
    trace.TraceLogOut(error.number, error.description, false);
}

}  // namespace

void installEventErrorLog() {
    gv::ui::setEventErrorWriter(write);
    gv::setEngineTextLog(
        [](std::int32_t number, const QString& text) { ctrace().MessageLogOut(number, text); });
}

}  // namespace garavio
