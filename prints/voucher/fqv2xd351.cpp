#include "prints/voucher/fqv2xd351.h"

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
// The printer saved for the voucher print in the workstation's printer file.
constexpr std::int32_t kVoucherPrintNo = 351;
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

}  // namespace

FQV2XD351::FQV2XD351(VoucherSheet sheet, const QString& caption)
    : gv::ui::Form(QStringLiteral("FQV2XD351")), mSheet(std::move(sheet)) {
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

FQV2XD351::~FQV2XD351() = default;

void FQV2XD351::formLoad() {
    const VoucherSheet& s = mSheet;
    xLabel(0)->setCaption(QStringLiteral("%1　伝票番号 %2　%3").arg(s.title, s.number, s.typeName));
    xLabel(1)->setCaption(s.customer);
    xLabel(2)->setCaption(QStringList{s.plate, s.model}.join(QStringLiteral("　")).trimmed());
    xLabel(3)->setCaption(QStringLiteral("明細 %1 行").arg(s.lines.size()));
    gv::report::FillPrinterList(*xDPRName(), kVoucherPrintNo, gv::report::PrinterFallback::DefaultPrinter);
}

void FQV2XD351::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == kPrint) {
        PrintVoucher();
    } else if (index == kClose) {
        mCloseTimer->arm(kUnloadDelay);
    }
}

void FQV2XD351::PrintVoucher() {
    // The preview takes its own place on the screen: the sheet needs more room than this window.
    // An open preview goes first: closing it activates this window, whose Activate drops the
    // report it holds, which must not be the one made next.
    mReport.reset();
    mReport = makeVoucherReport(mSheet, xDPRName()->Text());
    if (xCPR()->Value() == 1) {
        mReport->show(this);
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

}  // namespace garavio::prints
