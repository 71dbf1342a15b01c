#pragma once

#include <QString>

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
    // A text box of 10 points a run fills record by record.
    DesignWriter& box(const QString& name, double left, double top, double width,
                      gv::report::Alignment align);
    // A rule across the print width.
    DesignWriter& rule(const QString& name, double top, int weight = 1);

  private:
    gv::report::Design& d_;
    double ruleWidth_;
    QString section_;
};

}  // namespace garavio::prints
