/*
 * Ties one gathered voucher sheet to the shared print window: showSummary fills four labels from
 * it, and makeReport lays out the same sheet for the chosen printer, so the window and the paper
 * agree.
 */
#include "prints/voucher/fqv2xd351.h"

#include "platform/report/report.h"
#include "platform/ui/label.h"

namespace garavio::prints {

namespace {

// The printer saved for the voucher print in the workstation's printer file.
constexpr std::int32_t kVoucherPrintNo = 351;

}  // namespace

FQV2XD351::FQV2XD351(VoucherSheet sheet, const QString& caption)
    : PrintWindow(QStringLiteral("FQV2XD351"), caption, kVoucherPrintNo), mSheet(std::move(sheet)) {}

FQV2XD351::~FQV2XD351() = default;

void FQV2XD351::showSummary() {
    const VoucherSheet& s = mSheet;
    xLabel(0)->setCaption(QStringLiteral("%1　伝票番号 %2　%3").arg(s.title, s.number, s.typeName));
    xLabel(1)->setCaption(s.customer);
    xLabel(2)->setCaption(QStringList{s.plate, s.model}.join(QStringLiteral("　")).trimmed());
    xLabel(3)->setCaption(QStringLiteral("明細 %1 行").arg(s.lines.size()));
}

// Builds a new report on each call and leaves mSheet unchanged, which lets the voucher print
// repeatedly.
std::unique_ptr<gv::report::Report> FQV2XD351::makeReport(const QString& printer) const {
    return makeVoucherReport(mSheet, printer);
}

}  // namespace garavio::prints
