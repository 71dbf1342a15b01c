/*
 * Shows what a mail run will print and builds its report. The window owns the MailRun it was
 * constructed with, and both the summary and the report are drawn from it, so the counts shown
 * match the addressees printed. No database is needed here, since the run arrives with its
 * settings filled in.
 */
#include "prints/mail/fqv2xdph51.h"

#include "platform/report/report.h"
#include "platform/ui/label.h"

namespace garavio::prints {

namespace {

// The printer saved per kind in the workstation's printer file: postcards, labels and envelopes
// each lie in a tray of their own.
constexpr std::int32_t kPrintNoBase = 5100;

// A name of two lines on one.
QString oneLine(const QStringList& lines) {
    return lines.join(QStringLiteral("　"));
}

}  // namespace

// The base class is initialised before mRun, so run.kind is read while run is still whole; the
// move comes after.
FQV2XDPH51::FQV2XDPH51(MailRun run, const QString& caption)
    : PrintWindow(QStringLiteral("FQV2XDPH51"), caption, kPrintNoBase + std::int32_t(run.kind)),
      mRun(std::move(run)) {}

FQV2XDPH51::~FQV2XDPH51() = default;

void FQV2XDPH51::showSummary() {
    const std::size_t count = mRun.addressees.size();
    // Labels round up to whole sheets: with 12 per sheet, 25 addressees give (25 + 12 - 1) / 12 =
    // 3. perSheet must not be zero for labels. The other kinds take one page per addressee.
    const std::size_t pages =
        mRun.kind == MailKind::Labels
            ? (count + std::size_t(mRun.labels.perSheet) - 1) / std::size_t(mRun.labels.perSheet)
            : count;
    QString sheet;
    switch (mRun.kind) {
        case MailKind::InspectionPostcard:
        case MailKind::CheckPostcard:
            sheet = QStringLiteral("はがき（100×148mm）");
            break;
        case MailKind::Labels:
            sheet = QStringLiteral("A4 ラベル %1面（%2列×%3段）")
                        .arg(mRun.labels.perSheet)
                        .arg(mRun.labels.columns)
                        .arg(mRun.labels.rows);
            break;
        case MailKind::Envelopes:
            sheet = QStringLiteral("長形3号封筒（120×235mm）");
            break;
    }
    xLabel(0)->setCaption(QStringLiteral("%1　%2").arg(mailKindName(mRun.kind), sheet));
    xLabel(1)->setCaption(QStringLiteral("○ の宛先 %1 件　%2 枚").arg(count).arg(pages));
    // front() and back() need at least one addressee; a single one appears as both first and last.
    if (count > 0) {
        const MailAddressee& first = mRun.addressees.front();
        const MailAddressee& last = mRun.addressees.back();
        xLabel(2)->setCaption(QStringLiteral("最初　") + oneLine(first.name) + QStringLiteral("　") +
                              first.honorific);
        xLabel(3)->setCaption(QStringLiteral("最後　") + oneLine(last.name) + QStringLiteral("　") +
                              last.honorific);
    }
}

// makeMailReport copies the run into the report, which therefore does not depend on this window's
// mRun afterwards.
std::unique_ptr<gv::report::Report> FQV2XDPH51::makeReport(const QString& printer) const {
    return makeMailReport(mRun, printer);
}

}  // namespace garavio::prints
