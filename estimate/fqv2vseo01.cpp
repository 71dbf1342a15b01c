#include "estimate/fqv2vseo01.h"

#include "estimate/estimate_dialogs.h"
#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01_design.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/wizard/csuzukiinp.h"
#include "foundation/ctrace.h"
#include "foundation/editor_form.h"
#include "outside/entry_registry.h"
#include "outside/order_link.h"
#include "outside/outside_libraries.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/cstax.h"
#include "vehicle_taxes/cttax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

Record newRecord() {
    return std::make_shared<gv::suite::clsCCOL>();
}

}  // namespace

FQV2VSEO01::FQV2VSEO01()
    : gv::ui::Form(QStringLiteral("FQV2VSEO01")), mcnEstOrder(std::make_unique<gv::db::Connection>()) {
    applyDesign(estimateFormDesign());
    applyDesignDetails(*this);
    setDeleteOnUnload(true);
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Resize, [this](Event&) { formResize(); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    wireCommands();
    wireLookups();
    wireAmountHandlers();
    wireDateHandlers();
    wireComboHandlers();
    wireHeaderEntry();
}

FQV2VSEO01::~FQV2VSEO01() {
    // A form deleted without its unload (a load that failed) must not leave the module
    // pointing at what it owned.
    if (gcnEstOrder == mcnEstOrder.get()) {
        releaseAll();
    }
}

std::int32_t FQV2VSEO01::option(long number) {
    return std::int32_t(mobjSysOption->GetOption(number));
}

// --- start-up ------------------------------------------------------------------------------

void FQV2VSEO01::createOutsideObjects() {
    mclsVehicleLibrary = std::make_unique<CQV2CCMNVEHI>();
    gclsQV2XCCVEHI = mclsVehicleLibrary.get();
    mclsQV2CZIP = gv::outside::createEntryObject<gv::outside::PostalCodeLibrary>(QStringLiteral("QV2CZIP"));
    connectLibraries();
}

void FQV2VSEO01::formLoad() {
    mdblOrderNo = gdblDenNo;
    mdblUserNo = gdblUserNo;
    gdblStockNo = 0;  // an earlier form's stock vehicle is not this record's
    mlngShowMode = glngShowMode;
    xKana1()->attach(xFVS(14));

    gcnEstOrder = mcnEstOrder.get();
    mblnConnected = true;
    gfrmEstOrder = this;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    gobjDbAccess = mobjDbAccess.get();
    gobjSysHelper = mobjSysHelper.get();
    for (Record* record : {&gclsCCOLEO, &gclsCCOLEOP, &gclsCCOLEOA, &gclsCCOLEOL, &gclsCCOLEOK, &gclsCCOLEOI,
                           &gclsCCOLEOAI, &gclsCCOLEOOrg, &gclsCCOLSVH, &gclsCCOLSVHI, &gclsCCOLSU}) {
        *record = newRecord();
    }
    createOutsideObjects();
    for (Record* record : {&gclsCCOLSVH2, &gclsCCOLSVHI2, &gclsCCOLEOG, &gclsQCCOLEO, &gclsQCCOLEOP,
                           &gclsQCCOLEOA, &gclsQCCOLEOL, &gclsQCCOLEOK, &gclsQCCOLEOI, &gclsQCCOLEOAI,
                           &gclsQCCOLSVH, &gclsQCCOLSVHI, &gclsQCCOLSVH2, &gclsQCCOLSVHI2}) {
        *record = newRecord();
    }
    gstrCaption = gstrTitleName1 + gstrTitleName2 + gstrTitleName3;
    mclsTTax = std::make_unique<CTTax>();
    mobjOrderLink = gv::outside::createEntryObject<gv::outside::OrderLink>(QStringLiteral("VSOrderLink"));
    mobjSysOption = std::make_unique<gv::suite::SysOption>();
    mclsCJTax = std::make_unique<CJTax>();
    gclsCJTax = mclsCJTax.get();
    gintUnloadDelay = 500;
    mlngLoadHeight = Height();
    mlngLoadWidth = Width();
    if (!StartEditorForm(*this, *Timer_Unload(), *mobjDbAccess, *mobjSysHelper, *mcnEstOrder, {}, gstrCaption,
                         mstrLoginName, mstrComputerName)) {
        mblnConnected = false;
        return;
    }

    gblnHaiVehiInfo = mobjDbAccess->TableExists(*mcnEstOrder, u"TVSHaiVehiInfo");
    gblnBodyTaxRT = mobjDbAccess->ColumnExists(*mcnEstOrder, u"TVSEstOrderInfo", u"TVSE-BodyTaxRT");
    xNVS(67)->setVisible(gblnBodyTaxRT);
    xLVSInfo(28)->setVisible(gblnBodyTaxRT);
    xNVS(66)->setVisible(gblnBodyTaxRT);

    FillLists();
    GetEstOrder(mdblOrderNo, mlngShowMode, glngNewMode);
    gclsQV2XCCVEHI->setVehiInfo(gclsCCOLSVH);
    xFVS(1)->setMaxLengthB(20);
    if (gclsCSTax != nullptr) {
        gclsCSTax->setCOLLSL(gclsCCOLSL.get());
        gclsCSTax->setCOLLVH(gclsCCOLSVH.get());
        gclsCSTax->setTVSShutokuZanka(gvsTVSShutokuZanka);
    }
    if (mlngShowMode == 1 || mlngShowMode == 3) {
        const std::int32_t making = gv::vb::clng(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-Making"), 0));
        if (making == 1) {
            SetEstimateOrderMode(0);
        } else if (making == 2) {
            SetEstimateOrderMode(1);
        }
        SetFormMode(false, mlngShowMode);
    } else if (mlngShowMode == 2) {
        SetEstimateOrderMode(0);
        SetFormMode(true, 2);
        setTag(QStringLiteral("Rady"));
    }
    if (!mLoadComplete) {
        afterStoppedLoad();
    }
    glngExpendOption = option(12);
    vsUserNavi()->setVisible(false);
    if (option(24) != 0) {
        xCVSK(0)->setEnabled(true);
    }
    widenShiftColumn();
    planTotals();
    gv::ui::Env::get().doEvents();
}

// A record that did not load whole is not saved over anything: the entry area stays shut, and
// command button 0 too unless it is the edit command, which reads the record again first.
void FQV2VSEO01::afterStoppedLoad() {
    MainFrame()->setEnabled(false);
    if (xCmdBtn(0)->CaptionStd() != QStringLiteral("編集")) {
        xCmdBtn(0)->setEnabled(false);
    }
}

void FQV2VSEO01::widenShiftColumn() {
    if (xCVS(1)->WhatsThisHelpID() != 4) {
        return;
    }
    // Every database this build made or brought up to date holds the column at that width: it is
    // altered only where it is narrower, as altering a table takes its owner's right, which a
    // workstation on a shared server does not have.
    const gv::db::CatalogueTable* orders = mcnEstOrder->catalogue().table(QStringLiteral("TVSEstOrderInfo"));
    const gv::db::CatalogueColumn* shift = orders == nullptr ? nullptr : orders->column(u"TVSE-Shift");
    if (shift == nullptr ||
        shift->type.definedSize < gv::db::columnTypeFromDeclaration(u"NVARCHAR(20)").definedSize) {
        mcnEstOrder->execute(u"ALTER TABLE TVSEstOrderInfo ALTER COLUMN [TVSE-Shift] NVARCHAR(20) NULL");
    }
    xCVS(1)->setWhatsThisHelpID(20);
}

// Each payment plan row whose first payment is set keeps its total in its label's Tag for the
// payment handlers: first + following × (payments − 1) + bonus × bonus payments.
void FQV2VSEO01::planTotals() {
    for (int row = 0; row < 3; ++row) {
        const int first = 21 + 6 * row;
        auto value = [this](int field) { return gv::vb::cdbl(gv::vb::nz(xNVS(field)->Value(), 0)); };
        if (value(first + 1) <= 0) {
            continue;
        }
        xNVS(first + 3)->setValue(value(first) - 1);
        const double total =
            value(first + 1) + value(first + 2) * value(first + 3) + value(first + 4) * value(first + 5);
        xLVSInfo(1 + row)->setTag(gv::vb::cstr(gv::Value(total)));
    }
}

void FQV2VSEO01::formActivate() {
    if (!mblnConnected) {
        unload();
        return;
    }
    if (Tag() == QStringLiteral("Rady")) {
        setTag(QString());
        if (glngNewMode == 0 || glngNewMode == 1) {
            const std::int32_t start =
                gclsCCOLSL == nullptr
                    ? -1
                    : gv::vb::clng(gv::vb::nz(gclsCCOLSL->GetValue(u"TSelfInfo-Env1022"), 0));
            if (start == 0) {
                SumConsumptionTax();
                gv::ui::Env::get().doEvents();
                xCmdBtn1(5)->raise(Ev::Click);
            } else if (start == 1) {
                SumConsumptionTax();
                gv::ui::Env::get().doEvents();
                // Pressed as with the left mouse button: the command bar answers only that.
                Event press{.kind = Ev::Click, .button = 1};
                xCmdBtn(9)->raise(press);
            }
        } else if (glngNewMode == 2) {
            xFVS(14)->SetFocus();
        }
    }
    // The auction listing sheet is made afresh for its next use.
    if (const EstimateDialog sheet = estimateDialog(QStringLiteral("AFQV2VSEO_AA")); sheet.release) {
        sheet.release();
    }
    gv::ui::Env::get().doEvents();
}

// --- close ---------------------------------------------------------------------------------

void FQV2VSEO01::formQueryUnload(Event& event) {
    // The wizard's import reads a page with the events running, on the records and the
    // connection this form holds: it is stopped, and the form closes once it has returned.
    if (CSuzukiInp::running()) {
        CSuzukiInp::stopRunning();
        event.cancel = true;
        mCloseTimer->arm(gintUnloadDelay);
        return;
    }
    const QString c = xCmdBtn(0)->CaptionStd();
    if (!mblnConnected || (c != kRegisterCaption && c != kUpdateCaption)) {
        return;
    }
    if (!ConfirmUnsavedClose(c, gstrCaption, mcnEstOrder.get())) {
        event.cancel = true;
        Frame1()->setEnabled(true);
        return;
    }
    if (mlngShowMode == 1) {
        // The release's answer is not looked at: the form closes all the same.
        releaseLock(u"TVSEstOrderInfo", mdblOrderNo);
    }
}

void FQV2VSEO01::formResize() {
    KeepEditorSize(*this);
}

void FQV2VSEO01::releaseAll() {
    if (gfrmEstOrder == this) {
        gfrmEstOrder = nullptr;
    }
    gobjDbAccess = nullptr;
    gobjSysHelper = nullptr;
    for (Record* record :
         {&gclsCCOLEO,    &gclsCCOLEOP,   &gclsCCOLEOA,  &gclsCCOLEOL,   &gclsCCOLEOK,  &gclsCCOLEOI,
          &gclsCCOLEOAI,  &gclsCCOLEOOrg, &gclsCCOLSVH,  &gclsCCOLSVHI,  &gclsCCOLSU,   &gclsCCOLTM,
          &gclsCCOLSVH2,  &gclsCCOLSVHI2, &gclsCCOLEOG,  &gclsQCCOLEO,   &gclsQCCOLEOP, &gclsQCCOLEOA,
          &gclsQCCOLEOL,  &gclsQCCOLEOK,  &gclsQCCOLEOI, &gclsQCCOLEOAI, &gclsQCCOLSVH, &gclsQCCOLSVHI,
          &gclsQCCOLSVH2, &gclsQCCOLSVHI2}) {
        record->reset();
    }
    // The masters die with the form: nothing may read them through the references after.
    gclsCCOLSL.reset();
    gvsTVSJidoushaZei = nullptr;
    gvsTVSShutokuZanka = nullptr;
    gvsTVSEstOrderItem = nullptr;
    gclsQV2XCCVEHI = nullptr;
    gclsCJTax = nullptr;
    gclsCSTax = nullptr;
    mobjSysOption.reset();
    mclsVehicleLibrary.reset();
    mclsTTax.reset();
    mobjOrderLink.reset();
    mclsCJTax.reset();
    mclsCSTax.reset();
    mclsQV2CZIP.reset();
    mobjOutput.reset();
    releaseCtrace();
    if (mcnEstOrder->isOpen()) {
        mcnEstOrder->close();
    }
    gcnEstOrder = nullptr;
    mobjDbAccess.reset();
    mobjSysHelper.reset();
}

void FQV2VSEO01::formUnload() {
    releaseAll();
}

}  // namespace garavio::estimate
