#include "prints/guide/guide_form.h"

#include <algorithm>

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "foundation/set_window_enabled.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/saved_printer.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "prints/guide/guide_library.h"
#include "prints/guide/guide_report.h"
#include "prints/template/print_form.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;

namespace {

constexpr int kGuide = 0;
constexpr int kWarranty = 1;
constexpr int kClose = 11;
constexpr gv::OleColor kScreenColour = 0xFAE4D2;
constexpr gv::OleColor kWhite = 0xFFFFFF;
constexpr gv::ui::Twips kWidth = 15225;
constexpr gv::ui::Twips kHeight = 10530;

constexpr gv::ui::ControlDesign kFrameControls[] = {
    {kind<gv::ui::Frame>, u"Picture4", -1, {135, 120, 15060, 9270}},
    {kind<gv::ui::Frame>, u"Picture2", -1, {45, 0, 15060, 9300}},
    {kind<gv::ui::Frame>, u"Picture3", -1, {4065, 975, 3030, 360}, {u"Picture2"}},
    {kind<gv::ui::Frame>, u"Frame1", -1, {30, 9375, 15210, 1155}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {0, 120, 1215, 1005}, {u"Frame1"}, u"ガイド印刷"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 1, {1215, 120, 1215, 1005}, {u"Frame1"}, u"報告保証書"},
    {kind<gv::ui::Check>, u"xCPR", -1, {2460, 135, 2850, 300}, {u"Frame1"}, u"プレビュー"},
    // Inside the command bar, which would otherwise cover it (2490, 9795 on the form).
    {kind<gv::ui::Drop>, u"xDPRName", -1, {2460, 420, 8985, 690}, {u"Frame1"}, u"出力プリンタ名"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {13965, 120, 1215, 1005}, {u"Frame1"}, u"戻る"},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

constexpr gv::ui::FormDesign kFrameDesign{kWidth, kHeight, {}, {u"ＭＳ ゴシック", 9}, kFrameControls};

const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");

}  // namespace

GuideForm::GuideForm(GuideLibrary& library) : gv::ui::Form(library.edition.formName), library_(library) {
    const GuideEdition& ed = library.edition;
    applyDesign(kFrameDesign);
    applyDesign(gv::ui::FormDesign{0, 0, {}, {}, ed.screen});
    setCaption(ed.designCaption);
    setBackColor(kScreenColour);
    setMaxButton(false);
    setKeyPreview(true);
    setClientSize(kWidth, kHeight);
    Picture4()->setBackColor(0x404040);
    Picture2()->setBackColor(kWhite);
    Picture3()->setBackColor(kWhite);
    Frame2()->setBackColor(ed.frameColour);
    for (auto* panel : {Picture1(), Picture5(), Picture6()}) {
        panel->setBackColor(kWhite);
    }
    if (gv::ui::Control* line = control(QStringLiteral("Line1")); line != nullptr) {
        line->setBackColor(0xE0E0E0);
    }
    if (ed.dateCaptionColour != 0) {
        Label1(0)->setForeColor(ed.dateCaptionColour);
    }
    Frame1()->setBackColor(kScreenColour);
    xCDgg(0)->setListSql(kEraList);
    for (const GuideTag& tag : ed.tags) {
        for (gv::ui::Control* control : controls()) {
            if (control->name() == tag.name && control->index() == tag.index) {
                control->setTag(tag.tag.toString());
            }
        }
    }
    const std::pair<int, const char*> keys[] = {{kGuide, "VK_F1"}, {kWarranty, "VK_F2"}, {kClose, "VK_F12"}};
    for (const auto& [index, key] : keys) {
        xCmdBtn(index)->setVKeyName(QString::fromLatin1(key));
        xCmdBtn(index)->setCaptionStd(xCmdBtn(index)->Caption());
    }
    xCmdBtn(kClose)->setCaptionShift(QStringLiteral("終了"));
    // A preview first, as on the other print forms: a person sees the sheet before paper is spent.
    xCPR()->setValue(1);
    xNNkin(0)->setMaxValue(99);
    xNNkin(1)->setMaxValue(12);
    xNNkin(2)->setMaxValue(31);
    xNTime(0)->setMaxValue(23);
    xNTime(1)->setMaxValue(59);
    xHoNum(9)->setMaxValue(100);
    for (gv::ui::Num* amount : xHoNum.all()) {
        if (amount->index() != 9) {
            // Amounts with separators, as the sheet prints them.
            amount->setFormat(QStringLiteral("#,###"));
        }
        if (amount->index() != 9 && amount->index() != 12) {
            amount->setMinValue(-gv::ui::Num::kDefaultMaxValue);
        }
    }
    Timer_Unload()->setEnabled(false);

    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) {
        try {
            formLoad();
        } catch (...) {
            // After the form was shown: ShowForm hands it to its caller and closes the form.
            mLoadError = std::current_exception();
        }
    });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            formUnload();
        }
    });
    wireHandlers();
}

GuideForm::~GuideForm() = default;

const GuideEdition& GuideForm::edition() const {
    return library_.edition;
}

void GuideForm::wireHandlers() {
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) {
            if (e.index == kClose) {
                library_.glngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
            }
        });
    }
    gv::ui::Combo* era = xCDgg(0);
    era->on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    era->on(Ev::KeyPress, [](Event& e) { PrintForm::DigitsOnlyKey(e, false); });
    era->on(Ev::LostFocus, [era](Event&) { PrintForm::xCDgg_LostFocus(*era); });
    xDPRName()->on(Ev::KeyDown, &PrintForm::SwallowEnterKey);
    for (gv::ui::Num* amount : xHoNum.all()) {
        amount->on(Ev::Change, [this](Event& e) { xHoNum_Recalc(e.index); });
    }
    for (gv::ui::Num* part : xNNkin.all()) {
        part->on(Ev::Change, [this](Event& e) {
            if (mobjSysHelper != nullptr) {
                LimitEraDateParts(*mobjSysHelper, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2), e.index,
                                  DayPastMonthEnd::Cut);
            }
        });
        part->on(Ev::LostFocus, [this](Event& e) { xNNkin_LostFocus(e.index); });
    }
    EnterEraDatePartByPart(*xNNkin(0), *xNNkin(1), *xNNkin(2));
}

// --- load, activation, unload ---------------------------------------------------------------

void GuideForm::formLoad() {
    if (library_.gobjOwnerForm != nullptr) {
        SetWindowEnabled(library_.gobjOwnerForm, 0);
    }
    library_.GuideLayoutNo = library_.edition.guideLayoutNo;
    library_.gfrmGuide = this;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    mclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    mclsCMankiCalc = std::make_unique<CMankiCalc>();
    library_.gstrCaption = library_.gstrTitleName1 + library_.gstrTitleName2 + library_.gstrTitleName3;
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    library_.gintUnloadDelay = 500;

    // Without a database the form stays as designed; the database class tells the person why.
    if (mobjDbAccess->OpenConnection(mcnGuide, 1) != 0) {
        return;
    }
    if (mobjDbAccess->OpenLayoutConnection(mcnLayout, 1) != 0) {
        return;
    }
    mblnLoaded = true;
    setCaption(library_.gstrCaption);
    // Centred above the task bar's 450 twips by the design size (the window's frame lies
    // around it); maximising or dragging gives this size back.
    const gv::ui::Rect screen = gv::ui::Env::get().screen();
    const double top = (screen.height - 450) / 2.0 - kHeight / 2.0;
    const double left = screen.width / 2.0 - kWidth / 2.0;
    move({gv::ui::Twips(std::max(left, 0.0)), gv::ui::Twips(std::max(top, 0.0)), Width(), Height()});
    lockSize();

    FillPrinterList();
    InitEraCombo();
    GetFromDat();
}

// The print system's printers in its order, the index as item data; then the printer saved
// for the guide's number (the warranty has none of its own).
void GuideForm::FillPrinterList() {
    gv::report::FillPrinterList(*xDPRName(), library_.GuideLayoutNo,
                                gv::report::PrinterFallback::FirstWhenSavedMissing);
}

// The era list, newest first, and with it, once per form, the own company of the branch.
void GuideForm::InitEraCombo() {
    FillComboFromSql(*xCDgg(0), mcnGuide);
    if (library_.gclsCCOLSL == nullptr) {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=") +
                    QString::number(library_.glngBCODE),
                mcnGuide);
        auto own = std::make_shared<gv::suite::clsCCOL>();
        own->LoadRecord(rs);
        rs.close();
        library_.gclsCCOLSL = own;
    }
    if (xCDgg(0)->ListCount() > 0) {
        xCDgg(0)->setListIndex(0);
    }
}

void GuideForm::formActivate() {
    // A preview still open closes; the next print starts with a fresh report.
    mReport.reset();
}

void GuideForm::formUnload() {
    mReport.reset();
    mobjDbAccess.reset();
    mobjSysHelper.reset();
    mclsQV2XCCVEHI.reset();
    library_.gclsCCOLSL.reset();
    library_.layout = garavio::prints::PrintLayout();
    mclsCMankiCalc.reset();
    releaseCtrace();
    if (mcnGuide.isOpen()) {
        mcnGuide.close();
    }
    if (mcnLayout.isOpen()) {
        mcnLayout.close();
    }
    if (library_.gobjOwnerForm != nullptr) {
        SetWindowEnabled(library_.gobjOwnerForm, -1);
    }
}

// --- the command bar --------------------------------------------------------------------------

void GuideForm::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    // The field that had the focus finishes its own lost-focus work before anything is read.
    gv::ui::Env::get().doEvents();
    if (index == kGuide) {
        PrintGuideLayout(library_.GuideLayoutNo);
    } else if (index == kWarranty) {
        PrintGuideLayout(library_.GuideLayoutNo + 1);
    } else if (index == kClose) {
        mCloseTimer->arm(library_.gintUnloadDelay);
    }
}

// Reads the layout afresh, writes the screen into it and previews or prints it.
void GuideForm::PrintGuideLayout(std::int32_t layoutNo) {
    // The report of an earlier print reads the layout: it goes first.
    mReport.reset();
    // After a failed load there is no layout to read; a figure beyond its box prints nothing.
    if (!mblnLoaded || !figuresFit()) {
        return;
    }
    garavio::prints::PrintLayout& layout = library_.layout;
    layout = garavio::prints::PrintLayout();
    layout.ReadPrtPositIdx(mcnLayout, layoutNo);
    layout.ReadPrtPositDat(mcnLayout, layoutNo);
    if (SetPrtPositDat(layoutNo) != 0) {
        return;
    }
    mReport = MakeGuideReport(
        library_, [this] { return xDPRName()->Text(); }, rect());
    if (xCPR()->Value() == 1) {
        mReport->show();
        return;
    }
    mReport->printDirect();
    mReport.reset();
}

}  // namespace garavio::prints
