#include "prints/template/print_form.h"

#include <algorithm>

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "platform/report/report.h"
#include "platform/report/saved_printer.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "prints/template/layout_report.h"
#include "prints/template/print_library.h"
#include "prints/template/print_window.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kFrameControls[] = {
    {kind<gv::ui::Label>, u"xLabel", 1, {1260, 60, 12645, 330}},
    {kind<gv::ui::Frame>, u"Shape1", -1, {}},
    {kind<gv::ui::Frame>, u"Picture1", -1, {}},
    {kind<gv::ui::Frame>, u"Frame1", -1, {15, 9375, 15225, 1155}},
    // Inside the command bar, which would otherwise cover it (4995, 9825 on the form).
    {kind<gv::ui::Drop>, u"xDPRName", -1, {4980, 450, 8985, 690}, {u"Frame1"}, u"出力プリンタ名"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {0, 120, 1215, 1005}, {u"Frame1"}, u"印　刷"},
    {kind<gv::ui::Check>, u"xCPR", -1, {1305, 480, 2850, 300}, {u"Frame1"}, u"プレビュー"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {13980, 120, 1215, 1005}, {u"Frame1"}, u"戻る"},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

constexpr gv::ui::FormDesign kFrameDesign{15240, 10530, {}, {u"ＭＳ ゴシック", 9}, kFrameControls};

const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");

}  // namespace

PrintForm::PrintForm(PrintLibrary& library, const PrintFrameLook& look, const gv::ui::FormDesign& document)
    : gv::ui::Form(library.doc.formName), library_(library) {
    applyDesign(kFrameDesign);
    applyDesign(document);
    setPrintWindowLook(*this, look.title.toString().remove(QChar(u'　')).remove(QChar(u' ')), kFrameDesign);
    xLabel(1)->setCaption(look.title.toString());
    xLabel(1)->setBackColor(kPrintWindowColour);
    Picture1()->move(look.area);
    Picture1()->setBackColor(look.colour);
    Shape1()->move(look.shadow);
    Shape1()->setBackColor(0x404040);
    Frame1()->setBackColor(kPrintWindowColour);
    xCDgg(0)->setListSql(kEraList);
    setPrintCommandKeys(*xCmdBtn(kPrintCommand), *xCmdBtn(kCloseCommand));
    // A preview first: a person sees the sheet before paper is spent.
    xCPR()->setValue(1);
    // The document date's bounds; the date handler narrows the month's and the day's.
    xNNkin(0)->setMaxValue(99);
    xNNkin(1)->setMaxValue(12);
    xNNkin(2)->setMaxValue(31);
    Timer_Unload()->setEnabled(false);

    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) {
        if (!gv::ui::runFromOutside(this, [this] { formLoad(); })) {
            mblnLoadFailed = true;
        }
    });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            formUnload();
        }
    });
    wireFrame();
}

PrintForm::~PrintForm() = default;

void PrintForm::wireFrame() {
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) { NoteCloseShift(e.index, e.shift); });
    }
    gv::ui::Combo* era = xCDgg(0);
    era->on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    era->on(Ev::KeyPress, [](Event& e) { DigitsOnlyKey(e, false); });
    era->on(Ev::LostFocus, [era](Event&) { xCDgg_LostFocus(*era); });
    wireInputHandlers();
}

// --- load, activation, unload -------------------------------------------------------------

void PrintForm::formLoad() {
    mblnLoaded = true;
    library_.gfrmPrint = this;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    gclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    library_.gstrFormTitle = library_.gstrTitleName1 + library_.gstrTitleName2 + library_.gstrTitleName3;
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    library_.gintUnloadDelay = 500;

    // Without a database the form stays as designed; the database class tells the person why.
    if (mobjDbAccess->OpenConnection(mcnMain, 1) != 0) {
        mblnLoaded = false;
        return;
    }
    if (mobjDbAccess->OpenLayoutConnection(mcnLayout, 1) != 0) {
        mblnLoaded = false;
        return;
    }
    mclsCMankiCalc = std::make_unique<CMankiCalc>();
    setCaption(library_.gstrFormTitle);
    // Centred above the task bar's 450 twips by the document's design size (the window's frame
    // lies around it); maximising or dragging gives this size back.
    const gv::ui::Rect screen = gv::ui::Env::get().screen();
    const double top = (screen.height - 450) / 2.0 - kFrameDesign.height / 2.0;
    const double left = screen.width / 2.0 - kFrameDesign.width / 2.0;
    move({gv::ui::Twips(std::max(left, 0.0)), gv::ui::Twips(std::max(top, 0.0)), Width(), Height()});
    lockSize();

    FillPrinterList();
    FillNameSourceList();
    GetFromDat();
    DateToEraFields(*mobjSysHelper, gv::Clock::today(), *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2));
}

// The print system's printers in its order, the index as item data; then the printer saved
// for this print number, by the document's rule.
void PrintForm::FillPrinterList() {
    gv::report::FillPrinterList(*xDPRName(), library_.glngPrintID, library_.doc.printerFallback);
}

void PrintForm::FillNameSourceList() {
    FillComboFromSql(*xCDgg(0));
    if (xCDgg(0)->ListCount() > 0) {
        xCDgg(0)->setListIndex(0);
    }
    FillDocumentLists();
    gv::ui::Drop& source = *xDrop();
    source.Clear();
    source.AddItem(QStringLiteral("得意先"), 1);
    source.AddItem(QStringLiteral("請求先"), 2);
    source.AddItem(QStringLiteral("所有者"), 3);
    source.AddItem(QStringLiteral("使用者"), 4);
    source.setListIndex(0);
    for (int i = 0; i < source.ListCount(); ++i) {
        if (source.ItemData(i) == library_.doc.defaultNameSource) {
            source.setListIndex(i);
            break;
        }
    }
}

void PrintForm::FillComboFromSql(gv::ui::Combo& combo) {
    garavio::FillComboFromSql(combo, mcnMain);
}

void PrintForm::formActivate() {
    // An error ended the load: the form is not left half-filled in use.
    if (mblnLoadFailed) {
        unload();
        return;
    }
    if (mblnLoaded) {
        loadedActivation();
        if (gv::ui::Control* first = firstField(); first != nullptr) {
            first->SetFocus();
        }
    }
    // A preview still open closes; the next print starts with a fresh report.
    mReport.reset();
}

void PrintForm::formUnload() {
    mReport.reset();
    mobjDbAccess.reset();
    mobjSysHelper.reset();
    mLayout = PrintLayout();
    gclsQV2XCCVEHI.reset();
    releaseCtrace();
    if (mcnMain.isOpen()) {
        mcnMain.close();
    }
    if (mcnLayout.isOpen()) {
        mcnLayout.close();
    }
    mclsCMankiCalc.reset();
}

// --- the command bar ------------------------------------------------------------------------

void PrintForm::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    // The field that had the focus finishes its own lost-focus work before anything is read.
    gv::ui::Env::get().doEvents();
    if (index == kPrintCommand) {
        PrintDocument();
    } else if (index == kCloseCommand) {
        mCloseTimer->arm(library_.gintUnloadDelay);
    }
}

void PrintForm::PrintDocument() {
    // The report of an earlier print reads the layout: it goes first.
    mReport.reset();
    mLayout = PrintLayout();
    mLayout.ReadPrtPositIdx(mcnLayout, library_.glngPrintID);
    mLayout.ReadPrtPositDat(mcnLayout, library_.glngPrintID);
    if (SetPrtPositDat(mLayout.rows()) != 0) {
        return;
    }
    mReport = MakeLayoutReport(
        mLayout, library_.doc.report, [this] { return xDPRName()->Text(); }, rect());
    if (xCPR()->Value() == 1) {
        mReport->show(this);
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

void PrintForm::NoteCloseShift(int index, int shift) {
    if (index == kCloseCommand) {
        library_.glngNextProc = shift == gv::ui::ShiftKey ? 1 : 0;
    }
}

void PrintForm::xCDgg_LostFocus(gv::ui::Combo& era) {
    if (gv::vb::isNumeric(era.Text())) {
        era.setListIndex(FindItemDataIndex(era.Text(), era));
    }
    if (era.ListIndex() < 0 && era.ListCount() > 0) {
        era.setListIndex(0);
    }
}

}  // namespace garavio::prints
