#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/report.h"

namespace garavio::prints {

// Writes the items of a print's report design band by band: captions fitted to their boxes,
// text boxes a run fills, and rules across the print width.
class DesignWriter {
  public:
    DesignWriter(gv::report::Design& design, double ruleWidth) : d_(design), ruleWidth_(ruleWidth) {}

    // The band the next items go to.
    DesignWriter& section(const QString& name);
    // A caption; one wider than its box is printed smaller until it fits.
    DesignWriter& label(const QString& name, const QString& text, double left, double top, double width,
                        double height = 240, double size = 10,
                        gv::report::Alignment align = gv::report::Alignment::Left, bool bold = false);
    // A caption given the lines its text needs at its size, at least `height` and at most `mostLines`
    // lines high (a text needing more is printed smaller to fit them). Answers the box's height,
    // for the items below it to follow.
    double lines(const QString& name, const QString& text, double left, double top, double width,
                 double height, double size, int mostLines,
                 gv::report::Alignment align = gv::report::Alignment::Left, bool bold = false);
    // A text box of 10 points a run fills record by record.
    DesignWriter& box(const QString& name, double left, double top, double width, gv::report::Alignment align,
                      double height = 240);
    // A rule across the print width.
    DesignWriter& rule(const QString& name, double top, int weight = 1);

  private:
    gv::report::Design& d_;
    double ruleWidth_;
    QString section_;
};

// The width of an A4 portrait sheet, in twips.
inline constexpr double kA4PortraitWidth = 11906;

// The design of a sheet on A4 portrait with one margin all round; what lies between the margins
// is its print width.
gv::report::Design a4PortraitDesign(const QString& name, const QString& caption, double margin);

// A sheet's report that prints its lines one a detail record.
template <typename Line>
struct LineReport {
    std::unique_ptr<gv::report::Report> report;
    // The line being formatted; nullptr before the first.
    std::shared_ptr<const Line*> current;
};

// Makes the report of `design` (captioned as the design) for `device`, fed `lines` one a record:
// the page header's "LPage" reads the page number, `formatLine` fills the detail band for each
// line. The sheet adds its own handlers, then initialises the report.
template <typename Line>
LineReport<Line> makeLineReport(const gv::report::Design& design, const QString& device,
                                std::vector<Line> lines,
                                std::function<void(gv::report::Section&, const Line&)> formatLine) {
    using gv::report::ReportEvent;
    using gv::report::Rev;
    LineReport<Line> made{std::make_unique<gv::report::Report>(design),
                          std::make_shared<const Line*>(nullptr)};
    gv::report::Report* r = made.report.get();
    r->Caption = design.caption;
    r->printer().DeviceName = device;
    auto next = std::make_shared<std::size_t>(0);
    auto current = made.current;
    const auto feed = std::make_shared<const std::vector<Line>>(std::move(lines));
    r->on(Rev::ReportStart, [next](ReportEvent&) { *next = 0; });
    r->on(Rev::FetchData, [next, current, feed](ReportEvent& e) {
        if (*next < feed->size()) {
            *current = &(*feed)[(*next)++];
            e.eof = false;
        }
    });
    r->on(Rev::Format, [r, current, format = std::move(formatLine)](ReportEvent& e) {
        if (e.section->name() == u"PageHeader") {
            e.section->control(QStringLiteral("LPage"))->Caption =
                QStringLiteral("%1 頁").arg(r->pageNumber());
            return;
        }
        if (e.section->name() != u"Detail" || *current == nullptr) {
            return;
        }
        format(*e.section, **current);
    });
    return made;
}

}  // namespace garavio::prints
