/*
 * Holds the estimate sheet behind a print window and turns it into the four summary labels and the
 * report. Both read mSheet, so a sheet set later changes what is shown and what is printed next.
 */
#include "prints/estimate/fvsestoutput.h"

#include "platform/report/report.h"
#include "platform/ui/label.h"

namespace garavio::prints {

namespace {

// The estimate print has no printer saved for it in the workstation's printer file: the
// window offers the default printer first.
constexpr std::int32_t kEstimatePrintNo = 0;

QString itemText(const std::vector<SheetItem>& items, const char16_t* caption) {
    // The first match wins; a caption that is not there gives an empty text.
    for (const SheetItem& item : items) {
        if (item.caption == QStringView(caption)) {
            return item.text;
        }
    }
    return {};
}

}  // namespace

FVSEstOutput::FVSEstOutput(EstimateSheet sheet, const QString& caption)
    : PrintWindow(QStringLiteral("FVSEstOutput"), caption, kEstimatePrintNo), mSheet(std::move(sheet)) {}

FVSEstOutput::~FVSEstOutput() = default;

void FVSEstOutput::setSheet(EstimateSheet sheet) {
    mSheet = std::move(sheet);
    // Must follow the move, since the labels are read from mSheet.
    showSummary();
}

void FVSEstOutput::showSummary() {
    const EstimateSheet& s = mSheet;
    // One arg() call fills all three places, so a %1 inside a title is not expanded.
    xLabel(0)->setCaption(QStringLiteral("%1　№%2　%3").arg(s.title, s.number, itemText(s.dates, u"作成日")));
    xLabel(1)->setCaption(s.customer);
    // trimmed() drops the wide space left over when either text is empty.
    xLabel(2)->setCaption(QStringList{itemText(s.vehicle, u"車名"), itemText(s.vehicle, u"型式")}
                              .join(QStringLiteral("　"))
                              .trimmed());
    xLabel(3)->setCaption(QStringLiteral("明細 %1 行").arg(s.lines.size()));
}

std::unique_ptr<gv::report::Report> FVSEstOutput::makeReport(const QString& printer) const {
    return makeEstimateReport(mSheet, printer);
}

}  // namespace garavio::prints
