// The wizard's life cycle and its steps: loading on a working copy of the estimate, the first
// activation with a preset stock vehicle, the step options and back and next, the command bar,
// confirm and cancel, the closing question, the deferred close and the size lock.
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/estimate_names.h"

#include "estimate/wizard/csuzukiinp.h"

#include <vector>

#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/wizard/csuzukiinp.h"
#include "estimate/wizard/fqv2vseo11_design.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/column_limits.h"
#include "foundation/ctrace.h"
#include "foundation/set_window_enabled.h"
#include "foundation/sys_settings.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_snapshot.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cstax.h"
#include "vehicle_taxes/cttax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kBack = 0;
constexpr int kNext = 1;
constexpr int kDealerWeb = 6;
constexpr int kAppraisal = 8;
constexpr int kConfirm = 10;
constexpr int kCancel = 11;
// Leaves the estimate form 450 twips of the screen's height below the wizard.
constexpr gv::ui::Twips kBottomReserve = 450;

// The record pairs exchanged with the estimate form, in the order of their exchange.
std::vector<std::pair<Record*, Record*>> recordPairs() {
    return {{&gclsCCOLEO, &gclsQCCOLEO},     {&gclsCCOLEOP, &gclsQCCOLEOP}, {&gclsCCOLEOA, &gclsQCCOLEOA},
            {&gclsCCOLEOL, &gclsQCCOLEOL},   {&gclsCCOLEOK, &gclsQCCOLEOK}, {&gclsCCOLEOI, &gclsQCCOLEOI},
            {&gclsCCOLEOAI, &gclsQCCOLEOAI}, {&gclsCCOLSVH, &gclsQCCOLSVH}, {&gclsCCOLSVHI, &gclsQCCOLSVHI}};
}

std::vector<std::pair<Record*, Record*>> secondVehiclePairs() {
    return {{&gclsCCOLSVH2, &gclsQCCOLSVH2}, {&gclsCCOLSVHI2, &gclsQCCOLSVHI2}};
}

bool secondVehicleLoaded() {
    return gclsCCOLSVH2 != nullptr && gclsCCOLSVH2->Exists(u"TVSE-OrderNo");
}

const bool kFQV2VSEO11Registered =
    (registerEstimateDialog(QStringLiteral("FQV2VSEO11"),
                            {[]() -> gv::ui::Form* { return new FQV2VSEO11(); }}),
     true);

}  // namespace

FQV2VSEO11::FQV2VSEO11() : Form(QStringLiteral("FQV2VSEO11")) {
    (void)kFQV2VSEO11Registered;
    setMaxButton(true);
    setShowInTaskbar(false);
    setKeyPreview(true);
    applyDesign(wizardDesign());
    setClientSize(kDesignWidth, kDesignHeight);
    applyWizardDesignDetails(*this);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    mCommandBar->setPauseMs(500);
    wireEvents();
}

FQV2VSEO11::~FQV2VSEO11() = default;

void FQV2VSEO11::wireEvents() {
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    wireEntryHandlers();
    for (gv::ui::Option* step : xOption1.all()) {
        step->on(Ev::Click, [this](Event& e) { xOption1_Click(e.index); });
    }
    SSTab1()->on(Ev::Click, [this](Event& e) { SSTab1_Click(e.previousTab); });
    wirePriceListHandlers();
    wireTradeInOption();
    wireIntakeHandlers();
    wireStockHandlers();
    for (gv::ui::Num* period : xNZSpan.all()) {
        period->on(Ev::GotFocus, [this](Event& e) { xNZSpan_GotFocus(e.index); });
        period->on(Ev::LostFocus, [this](Event& e) { xNZSpan_LostFocus(e.index); });
    }
    // Lists are chosen from: Enter does not act on them.
    for (gv::ui::Combo* list : all<gv::ui::Combo>()) {
        list->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                e.keyCode = 0;
            }
        });
    }
}

CQV2CCMNVEHI& FQV2VSEO11::soldVehicleLookUps() {
    return vehicleLookUps(*gclsQV2XCCVEHI, gclsQCCOLSVH);
}

CQV2CCMNVEHI& FQV2VSEO11::tradeInLookUps() {
    return vehicleLookUps(*gclsQV2XCCVEHII, gclsQCCOLSVHI);
}

int FQV2VSEO11::currentStep() const {
    return SSTab1()->Tab();
}

// --- loading ----------------------------------------------------------------------------------

void FQV2VSEO11::formLoad() {
    mblnLoading = true;
    gintUnloadDelay = 500;
    // Every opening starts cancelled, so a wizard closed with its close box never hands back
    // an earlier dialog's confirm.
    glngDlgResult = kDialogCancelled;
    gclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    gclsQV2XCCVEHII = std::make_unique<CQV2CCMNVEHI>();
    gclsQV2XCCVEHI->setOwnerForm(this);
    gclsQV2XCCVEHII->setOwnerForm(this);
    connectSoldVehicleAnswers();
    connectTradeInAnswers();
    mclsTTax = std::make_unique<CTTax>();
    setCaption(gstrCaption);
    mlngDesignHeight = Height();
    mlngDesignWidth = Width();
    centerOnScreen(kBottomReserve);
    lockSize();
    SetWindowEnabled(gfrmEstOrder, 0);
    try {
        if (gcnEstOrder != nullptr) {
            LimitFieldsToColumns(*this, *gcnEstOrder);
        }
        xLabel1(3)->setVisible(gblnHaiVehiInfo);
        xFVSw0(0)->setVisible(gblnHaiVehiInfo);
        xVSCmd0(0)->setVisible(gblnHaiVehiInfo);
        if (gclsCSTax == nullptr) {
            xCVS(13)->setListSql(QString());
            xVSCmd3(1)->setVisible(false);
        }
        LoadComboLists();
        for (const auto& [main, working] : recordPairs()) {
            CopyCollection(**main, **working, 1);
        }
        gclsQV2XCCVEHI->setVehiInfo(gclsQCCOLSVH);
        gclsQV2XCCVEHII->setVehiInfo(gclsQCCOLSVHI);
        if (secondVehicleLoaded()) {
            for (const auto& [main, working] : secondVehiclePairs()) {
                CopyCollection(**main, **working, 1);
            }
            xTVSw1(0)->setVisible(true);
            xTVSw4(1)->setVisible(true);
        }
        ShowEstimateData();
        LoadItemNavigators(2);
        if (gclsCCOLSL != nullptr &&
            gv::vb::clng(gv::vb::nz(gclsCCOLSL->GetValue(u"TSelfInfo-Env1003"), 0)) == 1 &&
            gv::vb::cdbl(gv::vb::nz(gv::Value(xNVSwA3r(5)->Value()), 0)) == 0) {
            xNVSwA3r(5)->setVisible(false);
        }
        if (gclsCCOLSL != nullptr &&
            gv::vb::clng(gv::vb::nz(gclsCCOLSL->GetValue(u"TSelfInfo-Env1033"), 0)) == 1) {
            xCmdBtn(kDealerWeb)->setEnabled(true);
        } else {
            xCmdBtn(kDealerWeb)->setEnabled(false);
        }
        if (gfrmEstOrder != nullptr) {
            const QString& mode = gfrmEstOrder->xCmdBtn(0)->CaptionStd();
            if (mode == u"参照" || mode == u"編集") {
                xCmdBtn(kConfirm)->setEnabled(false);
                SSTab1()->setEnabled(false);
            }
        }
        xOption1(0)->setValue(true);
        if (gclsCSTax != nullptr) {
            gclsCSTax->setCOLLVH(gclsQCCOLSVH.get());
            if (xCVS(1)->ListIndex() >= 0 && xCVS(1)->ItemData(xCVS(1)->ListIndex()) != 1) {
                xVSCmd3(1)->setEnabled(false);
            }
        }
    } catch (...) {
        // A wizard that could not load its lists or records closes at once: the estimate form
        // must not stay disabled under a wizard that holds nothing, and its records stay as
        // they were (the wizard only ever wrote its working copy).
        gv::ui::reportCurrentError(this);
        mblnLoadFailed = true;
        glngDlgResult = kDialogCancelled;
        mCloseTimer->arm(gintUnloadDelay);
    }
}

void FQV2VSEO11::formActivate() {
    if (!mblnLoading) {
        return;
    }
    if (!mblnLoadFailed && xFVSw0(0)->Text().isEmpty() && glngShowMode == 2 && gobjDbAccess != nullptr &&
        gcnEstOrder != nullptr) {
        const long stock = gobjDbAccess->CountRows(
            *gcnEstOrder, u"TVSVehiInfo", u"[TVSE-OrderNo]=0 AND [TVSE-StockNo] > 0 AND [TVehi-DlDate]=0");
        if (stock > 0 &&
            gv::vb::cstr(gv::vb::nz(gclsQCCOLEO->GetValue(u"TVSE-VehiID"), QString())).isEmpty() &&
            !gstrStockID.isEmpty()) {
            mblnLoading = false;
            xFVSw0(0)->setText(gstrStockID);
            xFVSw0(0)->raise(Ev::LostFocus);
            // The estimate form never showed this car: the first page says which car was brought
            // in from the stock list, so that the totals here are not taken for the form's.
            const QString car = xFVSw1(3)->Text();
            xLabel1(3)->setCaption(QStringLiteral("在庫車両一覧で指定された在庫車両（車両管理番号 ") +
                                   gstrStockID + (car.isEmpty() ? QString() : QStringLiteral("　") + car) +
                                   QStringLiteral("）を取り込みました。"));
            gstrStockID.clear();
        }
    }
    mblnLoading = false;
}

// --- steps -----------------------------------------------------------------------------------

void FQV2VSEO11::xOption1_Click(int index) {
    SSTab1()->setTab(index);
    if (!SSTab1()->Enabled()) {
        return;
    }
    gv::ui::Control* first = nullptr;
    switch (index) {
        case 0:
            first = xNDate(0);
            break;
        case 1:
            first = xFVSw1(0);
            break;
        case 2:
            first = xNVSwF2(0);
            break;
        case 3:
            first = xNVSwZ3(0);
            break;
        case 4:
            first = xFVSw4(0);
            break;
        case 5:
            first = xNVSw5(1);
            break;
        default:
            return;
    }
    if (first->isShownInForm() && first->isEnabledInForm()) {
        first->SetFocus();
    }
}

// The tabs above the panels are a second row of step choices: a tab the person chooses selects
// its step as its option does, and a step whose option is off (the trade-in step without a
// trade-in) is not shown. A tab of its own showed that step's panel, open for entry, while the
// options still named the step before.
void FQV2VSEO11::SSTab1_Click(int previousTab) {
    const int tab = SSTab1()->Tab();
    if (previousTab < 0 || xOption1(tab)->Value()) {
        return;
    }
    if (!xOption1(tab)->Enabled()) {
        SSTab1()->setTab(previousTab);
        return;
    }
    xOption1(tab)->setValue(true);
}

void FQV2VSEO11::moveStep(int direction) {
    const int t = currentStep();
    if ((direction < 0 && t == 0) || (direction > 0 && t + 1 >= kSteps)) {
        return;
    }
    int target = t + direction;
    if (!xOption1(target)->Enabled()) {
        target += direction;
    }
    if (target < 0 || target >= kSteps) {
        return;
    }
    if (xOption1(target)->Value()) {
        xOption1_Click(target);
    } else {
        xOption1(target)->setValue(true);
    }
}

// --- command bar -----------------------------------------------------------------------------

void FQV2VSEO11::xCmdBtn_Click(int index) {
    mCommandBar->press(index);
}

void FQV2VSEO11::runCommand(int index) {
    Ctrace::Scope trace(ctrace(), kWizardModule, QStringLiteral("xCmdBtn_Click"));
    ctrace().setSEQ(100);
    try {
        switch (index) {
            case kBack:
                moveStep(-1);
                break;
            case kNext:
                moveStep(1);
                break;
            case kDealerWeb:
                importFromDealerWeb();
                break;
            case kAppraisal:
                requestAppraisal();
                break;
            case kConfirm:
                confirm();
                break;
            case kCancel:
                glngDlgResult = kDialogCancelled;
                mCloseTimer->arm(gintUnloadDelay);
                break;
            default:
                break;
        }
    } catch (...) {
        // The bar's actions log their errors without a box; confirm, which must not leave the
        // estimate's records half-copied, shows its error (confirm() put the records back).
        const gv::ErrorReport error = gv::currentErrorReport();
        if (index == kConfirm) {
            glngDlgResult = kDialogCancelled;
        }
        ctrace().TraceLogOut(error.number, error.description + u':' + QString::number(index),
                             index == kConfirm);
    }
}

void FQV2VSEO11::confirm() {
    // A whole date that names no day of its era (平成31年5月1日: 平成 ended in April 2019), or a
    // date given only in part, was stored as no date at all, so an order lost its order date
    // without a word.
    if (!enteredDatesAreDays()) {
        glngDlgResult = kDialogCancelled;
        return;
    }
    glngDlgResult = kDialogConfirmed;
    std::vector<gv::suite::RecordSnapshot> before;
    for (const auto& [main, working] : recordPairs()) {
        before.emplace_back(**main);
    }
    const bool second = secondVehicleLoaded();
    if (second) {
        for (const auto& [main, working] : secondVehiclePairs()) {
            before.emplace_back(**main);
        }
    }
    try {
        CollectEstimateData();
        copyBack();
    } catch (...) {
        for (const gv::suite::RecordSnapshot& s : before) {
            s.restore();
        }
        throw;
    }
    mCloseTimer->arm(gintUnloadDelay);
}

void FQV2VSEO11::copyBack() {
    auto pairs = recordPairs();
    if (secondVehicleLoaded()) {
        for (const auto& pair : secondVehiclePairs()) {
            pairs.push_back(pair);
        }
    }
    for (const auto& [main, working] : pairs) {
        // Both records of a pair were loaded from one row: a field the estimate's record does
        // not take back means the copy would be partial.
        if (!CopyCollection(**working, **main, 1)) {
            throw gv::RunTimeError(5, QStringLiteral("見積データを確定できませんでした。"));
        }
    }
}

// --- closing ---------------------------------------------------------------------------------

void FQV2VSEO11::formQueryUnload(Event& event) {
    if (event.cancel) {
        return;
    }
    if (!mblnLoadFailed && (event.unloadMode == 0 || glngDlgResult == kDialogCancelled)) {
        const QString c = xCmdBtn(kConfirm)->Caption();
        const QString text = c + QStringLiteral("処理が行われていません。終了してよろしいですか？") +
                             QStringLiteral("\r\n\r\n") + QStringLiteral("「はい」を選ぶと") + c +
                             QStringLiteral("せずに終了します。") + QStringLiteral("\r\n") +
                             QStringLiteral("「いいえ」を選ぶと終了処理を中止しますので、") + c +
                             QStringLiteral("処理を行って下さい。");
        const gv::ui::Answer answer = gv::ui::messageBox({.text = text,
                                                          .title = gstrCaption,
                                                          .buttons = gv::ui::MsgButtons::YesNo,
                                                          .icon = gv::ui::MsgIcon::Question,
                                                          .defaultButton = 2});
        if (answer != gv::ui::Answer::Yes) {
            event.cancel = true;
            Frame1()->setEnabled(true);
            return;
        }
    }
    // An import waiting for its page ends without changing anything: the wizard goes once it
    // has returned.
    if (mclsSuzukiInp != nullptr) {
        mclsSuzukiInp->stop();
    }
    releaseObjects();
    SetWindowEnabled(gfrmEstOrder, -1);
}

void FQV2VSEO11::releaseObjects() {
    mclsQV2XVSJAAINet.reset();
    gclsQV2XCCVEHI.reset();
    gclsQV2XCCVEHII.reset();
    mclsTTax.reset();
}

}  // namespace garavio::estimate
