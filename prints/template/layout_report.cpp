/*
 * Builds the report object at once but leaves its page to a ReportStart handler, so the device
 * name and the layout rows are read when the run starts. A failure on either of the handler's two
 * steps, device then layout, cancels the event.
 */
#include "prints/template/layout_report.h"

#include "foundation/ctrace.h"
#include "platform/report/report.h"
#include "platform/values/run_time_error.h"

namespace garavio::prints {

std::unique_ptr<gv::report::Report> MakeLayoutReport(const PrintLayout& layout, const LayoutBuild& build,
                                                     std::function<QString()> deviceName,
                                                     const gv::ui::Rect& window) {
    gv::report::Design design;
    design.name = build.moduleName;
    design.sections = {{QStringLiteral("Detail"), 0}};
    auto report = std::make_unique<gv::report::Report>(design);
    report->window = window;
    gv::report::Report* self = report.get();
    // The handler keeps a copy of build but only a reference to layout, so the layout must outlive
    // the report; PrintForm drops its report before it replaces the layout. The raw self pointer
    // avoids the report owning itself.
    report->on(gv::report::Rev::ReportStart,
               [self, &layout, build, deviceName](gv::report::ReportEvent& event) {
                   Ctrace& trace = ctrace();
                   Ctrace::Scope scope(trace, build.moduleName, QStringLiteral("ActiveReport_ReportStart"));
                   try {
                       trace.setSEQ(100);
                       trace.setSEQ(200);
                       self->printer().DeviceName = deviceName ? deviceName() : QString();
                       trace.setSEQ(300);
                   } catch (const gv::RunTimeError& error) {
                       trace.TraceLogOut(error.number(), error.description(), true);
                       event.cancel = true;
                       return;
                   }
                   // Stands outside the try block, so a run-time error raised here is not logged
                   // by the catch above.
                   const std::int32_t built = SetPrnLayout(*self, layout, build);
                   trace.setSEQ(400);
                   if (built < 0) {
                       event.cancel = true;
                   }
               });
    report->initialize();
    return report;
}

}  // namespace garavio::prints
