#include "prints/estimate/fvsestoutput.h"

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

constexpr int kPrintButton = 0;
constexpr int kCloseButton = 11;
// The estimate print has no printer saved for it in the workstation's printer file: the
// window offers the default printer first.
constexpr std::int32_t kEstimatePrintNo = 0;
constexpr gv::OleColor kWindowColour = 0xFAE4D2;
constexpr int kCloseDelay = 500;

constexpr gv::ui::ControlDesign kWindowControls[] = {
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

constexpr gv::ui::FormDesign kWindowDesign{9900, 3780, {}, {u"ＭＳ ゴシック", 9}, kWindowControls};

QString itemText(const std::vector<SheetItem>& items, const char16_t* caption) {
    for (const SheetItem& item : items) {
        if (item.caption == QStringView(caption)) {
            return item.text;
        }
    }
    return {};
}

}  // namespace

FVSEstOutput::FVSEstOutput(EstimateSheet sheet, const QString& caption)
    : gv::ui::Form(QStringLiteral("FVSEstOutput")), mSheet(std::move(sheet)) {
    applyDesign(kWindowDesign);
    setCaption(caption);
    setBackColor(kWindowColour);
    setMaxButton(false);
    setKeyPreview(true);
    setClientSize(kWindowDesign.width, kWindowDesign.height);
    xCmdBtn(kPrintButton)->setVKeyName(QStringLiteral("VK_F1"));
    xCmdBtn(kPrintButton)->setCaptionStd(xCmdBtn(kPrintButton)->Caption());
    xCmdBtn(kCloseButton)->setVKeyName(QStringLiteral("VK_F12"));
    xCmdBtn(kCloseButton)->setCaptionStd(xCmdBtn(kCloseButton)->Caption());
    xCmdBtn(kCloseButton)->setCaptionShift(QStringLiteral("終了"));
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
            if (e.index == kCloseButton) {
                mlngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
            }
        });
    }
}

FVSEstOutput::~FVSEstOutput() = default;

void FVSEstOutput::formLoad() {
    const EstimateSheet& s = mSheet;
    xLabel(0)->setCaption(QStringLiteral("%1　№%2　%3").arg(s.title, s.number, itemText(s.dates, u"作成日")));
    xLabel(1)->setCaption(s.customer);
    xLabel(2)->setCaption(QStringList{itemText(s.vehicle, u"車名"), itemText(s.vehicle, u"型式")}
                              .join(QStringLiteral("　"))
                              .trimmed());
    xLabel(3)->setCaption(QStringLiteral("明細 %1 行").arg(s.lines.size()));
    gv::report::FillPrinterList(*xDPRName(), kEstimatePrintNo, gv::report::PrinterFallback::DefaultPrinter);
}

void FVSEstOutput::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == kPrintButton) {
        PrintEstimate();
    } else if (index == kCloseButton) {
        mCloseTimer->arm(kCloseDelay);
    }
}

void FVSEstOutput::PrintEstimate() {
    // A preview still open closes first: its closing activates this window, which lets the
    // report go, and must not take the new one with it.
    mReport.reset();
    // The preview takes its own place on the screen: the sheet needs more room than this window.
    mReport = makeEstimateReport(mSheet, xDPRName()->Text());
    if (xCPR()->Value() == 1) {
        mReport->show(this);
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

}  // namespace garavio::prints
