/*
 * Builds the guide's report by handing a library's layout and design to the template's report
 * maker, and sets the row range that prints right-aligned.
 */
#include "prints/guide/guide_report.h"

#include "platform/report/report.h"
#include "prints/guide/guide_library.h"
#include "prints/template/layout_report.h"

namespace garavio::prints {

LayoutBuild guideReportDesign(const QString& reportName) {
    return LayoutBuild{.moduleName = reportName, .rightAlignFirst = 100, .rightAlignLast = 1000};
}

std::unique_ptr<gv::report::Report> MakeGuideReport(const GuideLibrary& library,
                                                    std::function<QString()> deviceName,
                                                    const gv::ui::Rect& window) {
    std::unique_ptr<gv::report::Report> report =
        MakeLayoutReport(library.layout, library.report, std::move(deviceName), window);
    // Done before the report is handed over, so a caller receives it with the option already off.
    report->setOption(kGuideReportOption, false);
    return report;
}

}  // namespace garavio::prints
