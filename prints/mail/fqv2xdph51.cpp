#include "prints/mail/fqv2xdph51.h"

#include "platform/report/report.h"
#include "platform/report/saved_printer.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "platform/values/ole_color.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;

namespace {

constexpr int kPrint = 0;
constexpr int kClose = 11;
// The printer saved per kind in the workstation's printer file: postcards, labels and envelopes
// each lie in a tray of their own.
constexpr std::int32_t kPrintNoBase = 5100;
constexpr gv::OleColor kScreenColour = 0xFAE4D2;
constexpr int kUnloadDelay = 500;

constexpr gv::ui::ControlDesign kControls[] = {
    {kind<gv::ui::Label>, u"xLabel", 0, {240, 180, 9420, 300}},
    {kind<gv::ui::Label>, u"xLabel", 1, {240, 540, 9420, 300}},
    {kind<gv::ui::Label>, u"xLabel", 2, {240, 900, 9420, 300}},
    {kind<gv::ui::Label>, u"xLabel", 3, {240, 1260, 9420, 300}},
    {kind<gv::ui::Drop>, u"xDPRName", -1, {1455, 1740, 8205, 690}, {}, u"出力プリンタ名"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {120, 2580, 1215, 1005}, {}, u"印　刷"},
    {kind<gv::ui::Check>, u"xCPR", -1, {1455, 2940, 2850, 300}, {}, u"プレビュー"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {8445, 2580, 1215, 1005}, {}, u"戻る"},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

constexpr gv::ui::FormDesign kDesign{9900, 3780, {}, {u"ＭＳ ゴシック", 9}, kControls};

// A name of two lines on one.
QString oneLine(const QStringList& lines) {
    return lines.join(QStringLiteral("　"));
}

}  // namespace

FQV2XDPH51::FQV2XDPH51(MailRun run, const QString& caption)
    : gv::ui::Form(QStringLiteral("FQV2XDPH51")), mRun(std::move(run)) {
    applyDesign(kDesign);
    setCaption(caption);
    setBackColor(kScreenColour);
    setMaxButton(false);
    setKeyPreview(true);
    setClientSize(kDesign.width, kDesign.height);
    xCmdBtn(kPrint)->setVKeyName(QStringLiteral("VK_F1"));
    xCmdBtn(kPrint)->setCaptionStd(xCmdBtn(kPrint)->Caption());
    xCmdBtn(kClose)->setVKeyName(QStringLiteral("VK_F12"));
    xCmdBtn(kClose)->setCaptionStd(xCmdBtn(kClose)->Caption());
    xCmdBtn(kClose)->setCaptionShift(QStringLiteral("終了"));
    xCPR()->setValue(1);
    Timer_Unload()->setEnabled(false);
    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) { gv::ui::runFromOutside(this, [this] { formLoad(); }); });
    // A preview still open closes when the person comes back; the next print starts afresh.
    on(Ev::Activate, [this](Event&) { mReport.reset(); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            mReport.reset();
        }
    });
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) {
            if (e.index == kClose) {
                mlngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
            }
        });
    }
}

FQV2XDPH51::~FQV2XDPH51() = default;

void FQV2XDPH51::formLoad() {
    const std::size_t count = mRun.addressees.size();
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
    if (count > 0) {
        const MailAddressee& first = mRun.addressees.front();
        const MailAddressee& last = mRun.addressees.back();
        xLabel(2)->setCaption(QStringLiteral("最初　") + oneLine(first.name) + QStringLiteral("　") +
                              first.honorific);
        xLabel(3)->setCaption(QStringLiteral("最後　") + oneLine(last.name) + QStringLiteral("　") +
                              last.honorific);
    }
    gv::report::FillPrinterList(*xDPRName(), kPrintNoBase + std::int32_t(mRun.kind),
                                gv::report::PrinterFallback::DefaultPrinter);
}

void FQV2XDPH51::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == kPrint) {
        PrintMail();
    } else if (index == kClose) {
        mCloseTimer->arm(kUnloadDelay);
    }
}

void FQV2XDPH51::PrintMail() {
    mReport = makeMailReport(mRun, xDPRName()->Text());
    if (xCPR()->Value() == 1) {
        mReport->show(this);
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

}  // namespace garavio::prints
