/*
 * Builds a three-band list design and drives a report over in-memory rows, so tests can predict
 * its pages and contents. The design's text boxes take their values through field names that the
 * feeder registers and sets, so the names must agree on both sides. A run resets the feeder's
 * position, then each fetch hands over one row until none are left.
 */
#include "report_fixture.h"

namespace gv::report::test {

Design listDesign(double headerHeight, double detailHeight, double footerHeight) {
    Design d;
    d.name = QStringLiteral("TestList");
    d.caption = QStringLiteral("テスト一覧表");
    d.printWidth = 21700;
    d.paperSize = 8;
    d.orientation = 2;
    // With the default heights, A3 landscape leaves 16838 - 1440 - 2175 = 13223 twips a page, room
    // for 13 details of 975. So 27 rows make three pages and 14 make two.
    d.topMargin = d.bottomMargin = d.leftMargin = d.rightMargin = 720;
    d.sections = {{QStringLiteral("PageHeader"), headerHeight},
                  {QStringLiteral("Detail"), detailHeight},
                  {QStringLiteral("ReportFooter"), footerHeight}};
    using K = Kind;
    // Positions are fixed whatever heights are passed: the rule at 940 needs a detail band taller
    // than that.
    d.items = {
        {.section = QStringLiteral("PageHeader"),
         .kind = K::Label,
         .name = QStringLiteral("LTitle"),
         .left = 1100,
         .top = 0,
         .width = 4500,
         .height = 360,
         .text = QStringLiteral("テ ス ト 一 覧 表"),
         .size = 18},
        {.section = QStringLiteral("PageHeader"),
         .kind = K::TextBox,
         .name = QStringLiteral("FPage"),
         .left = 21100,
         .top = 120,
         .width = 600,
         .height = 240,
         .alignment = Alignment::Right},
        {.section = QStringLiteral("Detail"),
         .kind = K::TextBox,
         .name = QStringLiteral("FName"),
         .left = 0,
         .top = 0,
         .width = 4000,
         .height = 240,
         .text = QStringLiteral("Name")},
        {.section = QStringLiteral("Detail"),
         .kind = K::TextBox,
         .name = QStringLiteral("FAmount"),
         .left = 4000,
         .top = 0,
         .width = 1040,
         .height = 240,
         .text = QStringLiteral("Amount"),
         .alignment = Alignment::Right,
         .format = QStringLiteral("#,###")},
        {.section = QStringLiteral("Detail"),
         .kind = K::Line,
         .name = QStringLiteral("LnDetail"),
         .left = 0,
         .top = 940,
         .width = 21700,
         .dotted = true},
        {.section = QStringLiteral("ReportFooter"),
         .kind = K::TextBox,
         .name = QStringLiteral("FCount"),
         .left = 5160,
         .top = 30,
         .width = 1320,
         .height = 240,
         .bold = true},
    };
    return d;
}

// The handlers capture this and the report, so the feeder must stay in place, uncopied, while the
// report can raise events.
Feeder::Feeder(Report& report, std::vector<std::pair<QString, QVariant>> r) : rows(std::move(r)) {
    report.addField(QStringLiteral("Name"));
    report.addField(QStringLiteral("Amount"));
    // Starting over here lets a restarted report read the rows again, including any change made to
    // them since.
    report.on(Rev::ReportStart, [this](ReportEvent&) { next = 0; });
    report.on(Rev::FetchData, [this, &report](ReportEvent& e) {
        // Returning with eof untouched ends the data; only a delivered row clears it.
        if (next >= rows.size()) {
            return;
        }
        report.setField(QStringLiteral("Name"), rows[next].first);
        report.setField(QStringLiteral("Amount"), rows[next].second);
        ++next;
        e.eof = false;
    });
    report.on(Rev::Format, [&report](ReportEvent& e) {
        // Only the page header holds FPage, so other sections are passed over before the lookup.
        if (e.section->name() == u"PageHeader") {
            e.section->control(QStringLiteral("FPage"))->Text = QString::number(report.pageNumber());
        }
    });
}

// Row 3 is 顧客3 with 3000; a count of zero or less gives no rows.
std::vector<std::pair<QString, QVariant>> numberedRows(int count) {
    std::vector<std::pair<QString, QVariant>> rows;
    for (int i = 1; i <= count; ++i) {
        rows.emplace_back(QStringLiteral("顧客%1").arg(i), i * 1000);
    }
    return rows;
}

}  // namespace gv::report::test
