// The estimate or order on A4 portrait: the customer, the dealer and the vehicle at the top of
// every page, the price list line by line below them, and after the last line the totals, the
// trade-in, the payment, the documents kept and the special notes.
#include "platform/report/report.h"
#include "platform/values/sjis.h"
#include "prints/estimate/estimate_sheet.h"
#include "prints/template/design_writer.h"

namespace garavio::prints {

namespace {

using gv::report::Alignment;
using gv::report::Design;

constexpr double kSheetMargin = 720;
constexpr double kPrintWidth = kA4PortraitWidth - 2 * kSheetMargin;
constexpr double kLineHeight = 270;
constexpr double kItemHeight = 240;
// The price list's columns: the group, the item, the amount (room for "-999,999,999,999" at 10
// points, the item's name of its column's full length taking the rest).
constexpr double kNameLeft = 1900;
constexpr double kAmountLeft = 8400;
// The closing part's right column.
constexpr double kRightLeft = 5400;

// One caption and its text per row from `top`; the text right-aligned for amounts. Answers the
// top of the row after the last.
double writeItems(DesignWriter& w, const QString& prefix, const std::vector<SheetItem>& items, double left,
                  double width, double captionWidth, double top, bool amounts) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString n = QString::number(i + 1);
        w.label(prefix + u"Caption"_qs + n, items[i].caption, left, top, captionWidth - 60, kItemHeight, 9);
        // A name or an address of its column's full length takes up to three lines.
        top += w.lines(prefix + n, items[i].text, left + captionWidth, top, width - captionWidth, kItemHeight,
                       9, 3, amounts ? Alignment::Right : Alignment::Left);
    }
    return top;
}

double writeBlock(DesignWriter& w, const QString& prefix, const SheetBlock& block, double left, double width,
                  double top, double captionWidth = 1500) {
    if (block.heading.isEmpty()) {
        return top;
    }
    w.label(prefix + u"Heading"_qs, block.heading, left, top, width, 250, 9, Alignment::Left, true);
    return writeItems(w, prefix, block.items, left + 100, width - 100, captionWidth, top + 260, false) + 120;
}

double pageHeader(const EstimateSheet& s, DesignWriter& w) {
    w.section(u"PageHeader"_qs);
    w.label(u"LTitle"_qs, s.title, 0, 0, kPrintWidth, 460, 18, Alignment::Centre, true);
    w.label(u"LNumber"_qs, QStringLiteral("№ ") + s.number, 6000, 560, kPrintWidth - 6000, 240, 10,
            Alignment::Right);
    w.label(u"LPage"_qs, {}, 6000, 820, kPrintWidth - 6000, 240, 9, Alignment::Right);

    // The customer on the left, the dealer on the right.
    // Each text is given the lines it needs at its size, and the next follows below it.
    double left = 560;
    for (int i = 0; i < s.customerAddress.size(); ++i) {
        left += w.lines(u"LAddress%1"_qs.arg(i + 1), s.customerAddress[i], 0, left, 5800, 230, 9, 3);
    }
    left = std::max(left + 30, 820.0);
    left += w.lines(u"LCustomer"_qs, s.customer, 0, left, 5800, 380, 14, 2, Alignment::Left, true) + 40;
    if (!s.customerTel.isEmpty()) {
        w.label(u"LTel"_qs, QStringLiteral("TEL ") + s.customerTel, 0, left, 5800, 240, 9);
        left += 260;
    }
    left = writeItems(w, u"LDate"_qs, s.dates, 0, 5800, 1200, left + 40, false);
    left = writeItems(w, u"LParty"_qs, s.parties, 0, 5800, 1200, left, false);

    double right = 1100;
    for (int i = 0; i < s.issuer.size(); ++i) {
        right += w.lines(u"LIssuer%1"_qs.arg(i), s.issuer[i], 6000, right, kPrintWidth - 6000, 240,
                         i == 0 ? 10 : 9, 2, Alignment::Left, i == 0);
    }
    if (!s.salesperson.isEmpty()) {
        right += w.lines(u"LSalesperson"_qs, QStringLiteral("担当　") + s.salesperson, 6000, right,
                         kPrintWidth - 6000, 240, 9, 2);
    }

    // The vehicle in two columns of captions and texts; a text too long for half the width (a car
    // name of 40 characters) takes a row of its own.
    double top = std::max(left, right) + 120;
    w.rule(u"LnVehicle"_qs, top);
    top += 60;
    constexpr double kColumn = kPrintWidth / 2;
    constexpr double kCaptionWidth = 900;
    // Half-width places a text box of 9 points holds across half the width, once shrunk to 7.
    const int halfRow = int((kColumn - kCaptionWidth - 60) / 70);
    int column = 0;
    for (std::size_t i = 0; i < s.vehicle.size(); ++i) {
        const bool wide = gv::sjis::byteLength(s.vehicle[i].text) > halfRow;
        if (wide && column == 1) {
            column = 0;
            top += 250;
        }
        const double x = double(column) * kColumn;
        const double width = wide ? kPrintWidth : kColumn;
        const QString n = QString::number(i + 1);
        w.label(u"LVehicleCaption"_qs + n, s.vehicle[i].caption, x, top, kCaptionWidth, 240, 8);
        w.label(u"LVehicle"_qs + n, s.vehicle[i].text, x + kCaptionWidth, top, width - kCaptionWidth - 60,
                240, 9);
        column = wide ? 2 : column + 1;
        if (column == 2) {
            column = 0;
            top += 250;
        }
    }
    top += (column == 0 ? 0 : 250) + 140;

    w.rule(u"LnCaptionTop"_qs, top, 2);
    w.label(u"LGroup"_qs, QStringLiteral("区分"), 0, top + 40, 1800, 240, 9, Alignment::Left, true);
    w.label(u"LName"_qs, QStringLiteral("項目"), kNameLeft, top + 40, 4000, 240, 9, Alignment::Left, true);
    w.label(u"LAmount"_qs, QStringLiteral("金額（円）"), kAmountLeft, top + 40, kPrintWidth - kAmountLeft,
            240, 9, Alignment::Right, true);
    w.rule(u"LnCaptionBottom"_qs, top + 320);
    return top + 380;
}

double reportFooter(const EstimateSheet& s, DesignWriter& w) {
    w.section(u"ReportFooter"_qs);
    w.rule(u"LnFooterTop"_qs, 60, 2);
    // The totals and the documents kept on the left, the trade-in and the payment on the right.
    double left = 160;
    for (std::size_t i = 0; i < s.totals.size(); ++i) {
        const QString n = QString::number(i + 1);
        const bool strong =
            s.totals[i].caption.startsWith(u"合計") || s.totals[i].caption.startsWith(u"支払合計");
        w.label(u"FTotalCaption"_qs + n, s.totals[i].caption, 0, left, 3000, 270, strong ? 11 : 10,
                Alignment::Left, strong);
        w.label(u"FTotal"_qs + n, s.totals[i].text, 3000, left, kRightLeft - 3300, 270, strong ? 11 : 10,
                Alignment::Right, strong);
        left += 290;
    }
    left = writeBlock(w, u"FDocument"_qs, s.keptDocuments, 0, kRightLeft - 300, left + 120, 2600);
    double right = 160;
    right = writeBlock(w, u"FTradeIn"_qs, s.tradeIn, kRightLeft, kPrintWidth - kRightLeft, right);
    right = writeBlock(w, u"FPayment"_qs, s.payment, kRightLeft, kPrintWidth - kRightLeft, right);
    double bottom = std::max(left, right) + 60;
    if (!s.notes.isEmpty()) {
        w.label(u"FNoteHeading"_qs, QStringLiteral("特記事項"), 0, bottom, kPrintWidth, 250, 9,
                Alignment::Left, true);
        bottom += 260;
        for (int i = 0; i < s.notes.size(); ++i) {
            w.label(u"FNote%1"_qs.arg(i + 1), s.notes[i], 100, bottom, kPrintWidth - 100, kItemHeight, 9);
            bottom += kItemHeight;
        }
    }
    return bottom + 60;
}

}  // namespace

std::unique_ptr<gv::report::Report> makeEstimateReport(const EstimateSheet& sheet, const QString& device) {
    Design d = a4PortraitDesign(QStringLiteral("AVSEstOutput"),
                                sheet.title + QStringLiteral(" No.") + sheet.number, kSheetMargin);
    DesignWriter w(d, kPrintWidth);
    const double header = pageHeader(sheet, w);
    w.section(u"Detail"_qs);
    w.box(u"FGroup"_qs, 0, 15, 1800, Alignment::Left);
    w.box(u"FName"_qs, kNameLeft, 15, kAmountLeft - kNameLeft - 200, Alignment::Left);
    w.box(u"FAmount"_qs, kAmountLeft, 15, kPrintWidth - kAmountLeft, Alignment::Right);
    const double footer = reportFooter(sheet, w);
    d.sections = {{u"PageHeader"_qs, header}, {u"Detail"_qs, kLineHeight}, {u"ReportFooter"_qs, footer}};

    LineReport<EstimateLine> made = makeLineReport<EstimateLine>(
        d, device, sheet.lines, [](gv::report::Section& detail, const EstimateLine& line) {
            detail.control(u"FGroup"_qs)->font.bold = true;
            // A group's total stands out from its items.
            for (const QString& name : {u"FName"_qs, u"FAmount"_qs}) {
                detail.control(name)->font.bold = line.total;
            }
            detail.control(u"FName"_qs)->Text = line.total ? line.name : QStringLiteral("　") + line.name;
            detail.control(u"FAmount"_qs)->Text = line.amount;
        });
    gv::report::Report* r = made.report.get();
    auto current = made.current;
    auto groupShownOn = std::make_shared<int>(0);  // the page whose lines show their group
    r->on(gv::report::Rev::ReportStart, [groupShownOn](gv::report::ReportEvent&) { *groupShownOn = 0; });
    // The group is named on its first line and again on the first line of a page it continues
    // on: known only once the line has its page.
    r->on(gv::report::Rev::BeforePrint, [r, current, groupShownOn](gv::report::ReportEvent& e) {
        if (e.section->name() != u"Detail" || *current == nullptr) {
            return;
        }
        const EstimateLine& line = **current;
        const bool firstOnPage = *groupShownOn != r->pageNumber();
        *groupShownOn = r->pageNumber();
        e.section->control(u"FGroup"_qs)->Text = line.opensGroup ? line.group
                                                 : firstOnPage   ? line.group + QStringLiteral("（続き）")
                                                                 : QString();
    });
    r->initialize();
    return std::move(made.report);
}

}  // namespace garavio::prints
