#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/report/report.h"

namespace gv::report::test {

// A list on A3 landscape with the reminder lists' margins: a page header with a title and the
// page number, a detail record of a name and an amount over a dotted rule, a report footer.
// Band heights are the test's.
Design listDesign(double headerHeight = 2175, double detailHeight = 975, double footerHeight = 360);

// Feeds rows of (name, amount) to a report and numbers its pages in FPage.
struct Feeder {
    explicit Feeder(Report& report, std::vector<std::pair<QString, QVariant>> rows);
    std::vector<std::pair<QString, QVariant>> rows;
    std::size_t next = 0;
};

std::vector<std::pair<QString, QVariant>> numberedRows(int count);

}  // namespace gv::report::test
