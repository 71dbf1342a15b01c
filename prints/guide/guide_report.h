#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/ui/units.h"
#include "prints/template/print_layout.h"

namespace gv::report {
class Report;
}

namespace garavio::prints {

struct GuideLibrary;

// The design both editions' guide reports share under their own names: the template's layout
// report with rows 100 to 1000 right-aligned.
LayoutBuild guideReportDesign(const QString& reportName);

// The report of a guide print (the edition's design, ARQV2XD502005 or ARQV2XD502003) over the
// layout the print button just read and filled, with the old report's option 307 switched off;
// its window over the guide form.
std::unique_ptr<gv::report::Report> MakeGuideReport(const GuideLibrary& library,
                                                    std::function<QString()> deviceName,
                                                    const gv::ui::Rect& window);

// The old report object's Boolean option that the guide report switches off before it chooses
// its printer; nothing on this platform reads it.
inline constexpr int kGuideReportOption = 307;

}  // namespace garavio::prints
