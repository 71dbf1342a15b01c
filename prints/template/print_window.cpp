/*
 * Lets the operator pick a printer, then previews or prints a report the derived class makes. The
 * constructor applies the design, then hooks load, activation, unload and the buttons to the
 * methods below. Load writes the summary lines and fills the printer list. A print click reaches
 * PrintSheet, which keeps the report in mReport until it is printed, replaced, or dropped on
 * activation or unload. A close click only arms a timer.
 */
#include "prints/template/print_window.h"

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

constexpr int kCloseDelay = 500;

// An index of -1 marks a single control and the others are places in a control array. The indexes
// 0 and 11 of xCmdBtn must stay equal to kPrintCommand and kCloseCommand, by which the handlers
// tell the buttons apart.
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

}  // namespace

void setPrintWindowLook(gv::ui::Form& form, const QString& caption, const gv::ui::FormDesign& design) {
    form.setCaption(caption);
    form.setBackColor(kPrintWindowColour);
    form.setMaxButton(false);
    form.setKeyPreview(true);
    form.setClientSize(design.width, design.height);
}

// Reads the captions back from the buttons, so the design must already be applied.
void setPrintCommandKeys(gv::ui::CmdBtn& print, gv::ui::CmdBtn& close) {
    print.setVKeyName(QStringLiteral("VK_F1"));
    print.setCaptionStd(print.Caption());
    close.setVKeyName(QStringLiteral("VK_F12"));
    close.setCaptionStd(close.Caption());
    close.setCaptionShift(QStringLiteral("終了"));
}

PrintWindow::PrintWindow(const QString& formName, const QString& caption, std::int32_t printNo)
    : gv::ui::Form(formName), mlngPrintNo(printNo) {
    applyDesign(kWindowDesign);
    setPrintWindowLook(*this, caption, kWindowDesign);
    setPrintCommandKeys(*xCmdBtn(kPrintCommand), *xCmdBtn(kCloseCommand));
    xCPR()->setValue(1);
    Timer_Unload()->setEnabled(false);
    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    // The load work waits for this event because showSummary is pure virtual and cannot be called
    // while the base constructor runs.
    on(Ev::Load, [this](Event&) { gv::ui::runFromOutside(this, [this] { formLoad(); }); });
    // A preview still open closes when the person comes back; the next print starts afresh.
    on(Ev::Activate, [this](Event&) { mReport.reset(); });
    // A cancelled unload leaves the window in use, so its report is kept.
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            mReport.reset();
        }
    });
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) {
            if (e.index == kCloseCommand) {
                mlngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
            }
        });
    }
}

// Defined here because the header only forward-declares Report and CloseTimer, and unique_ptr
// needs the complete types to delete them.
PrintWindow::~PrintWindow() = default;

void PrintWindow::formLoad() {
    showSummary();
    gv::report::FillPrinterList(*xDPRName(), mlngPrintNo, gv::report::PrinterFallback::DefaultPrinter);
}

void PrintWindow::xCmdBtn_Click(int index) {
    // Focus moves to the button and pending events run before the printer name and preview box are
    // read.
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == kPrintCommand) {
        PrintSheet();
    } else if (index == kCloseCommand) {
        mCloseTimer->arm(kCloseDelay);
    }
}

void PrintWindow::PrintSheet() {
    // An open preview goes first: closing it activates this window, whose Activate drops the
    // report it holds, which must not be the one made next.
    mReport.reset();
    // The preview takes its own place on the screen: the sheet needs more room than this window.
    mReport = makeReport(xDPRName()->Text());
    // A preview needs its report after this call returns, so mReport keeps it; a direct print
    // releases it at once and report() is null again.
    if (xCPR()->Value() == 1) {
        mReport->show(this);
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

}  // namespace garavio::prints
