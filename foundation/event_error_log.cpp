#include "foundation/event_error_log.h"

#include "foundation/ctrace.h"
#include "platform/db/db_error.h"
#include "platform/ui/event_error.h"

namespace garavio {

namespace {

void describe(const std::exception_ptr& error, qint64& number, QString& description) {
    try {
        std::rethrow_exception(error);
    } catch (const gv::db::DbError& e) {
        number = e.number();
        description = e.description();
    } catch (...) {
        gv::ui::describeError(error, number, description);
    }
}

void write(const gv::ui::EventError& error) {
    Ctrace& trace = ctrace();
    // The handler's own trace entries have been removed as the error left it; the form and the
    // handler stand in for them so the report says where it happened.
    Ctrace::Scope where(trace, error.formName, error.procedure);
    trace.TraceLogOut(static_cast<std::int32_t>(error.number), error.description, false);
}

}  // namespace

void installEventErrorLog() {
    gv::ui::setEventErrorSink({.describe = describe, .write = write});
}

}  // namespace garavio
