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

// The report of a layout print: one empty Detail band, its window over the print form; when it
// starts it takes the device the form's printer list shows and builds its page from the layout
// (read and filled by then). A layout that did not build cancels the run, so a half-built form
// is neither previewed nor printed. An error before the layout is built is reported through the
// trace and cancels too.
std::unique_ptr<gv::report::Report> MakeLayoutReport(const PrintLayout& layout, const LayoutBuild& build,
                                                     std::function<QString()> deviceName,
                                                     const gv::ui::Rect& window);

}  // namespace garavio::prints
