/*
 * Builds the vehicle form, connects its events and carries it from load to unload. The constructor
 * applies the design and wires the handlers; formLoad then takes over the caller's globals, makes
 * the helper objects, starts the editor, and displays the vehicle in the requested screen mode.
 * mintLoadOK joins the phases: after a failed start, activation unloads the form and
 * formQueryUnload asks nothing. The objects formLoad makes live only until formUnload, so code
 * that uses them must run between the two.
 */
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/editor_form.h"
#include "foundation/sys_settings.h"
#include "outside/outside_libraries.h"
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
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112_design.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cttax.h"

namespace garavio::vehicle_info {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// A setting read as a whole number; a text that is no number reads 0.
std::int32_t settingNumber(const QString& text) {
    return gv::vb::isNumeric(text) ? gv::vb::clng(gv::Value(text)) : 0;
}

}  // namespace

// The connection object exists from construction, so connection() has something to refer to before
// the load; formUnload closes it but does not destroy it.
FQV2XD112::FQV2XD112()
    : gv::ui::Form(QStringLiteral("FQV2XD112")), mcnVehiInfo(std::make_unique<gv::db::Connection>()) {
    applyDesign(vehicleFormDesign());
    applyDesignDetails(*this);
    setDeleteOnUnload(true);
    // An error in the start-up is reported like any error of a handler, and the form then
    // closes at its first activation instead of standing half loaded (a save would blank what
    // was never shown).
    on(Ev::Load, [this](Event&) {
        // formLoad sets mintLoadOK to true early on, so an error raised after that point has to
        // take it back here.
        if (!gv::ui::runFromOutside(this, [this] { formLoad(); })) {
            mintLoadOK = false;
        }
    });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Resize, [this](Event&) { formResize(); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    wireCommands();
    // A selection by code raises Click too, so what follows a displayed code (layout, costs,
    // weight tax) follows the code shown.
    for (gv::ui::Combo* combo : xCVehi.all()) {
        combo->on(Ev::Click, [this](Event& e) { xCVehi_Change(e.index); });
    }
    for (gv::ui::Option* page : xOption1.all()) {
        page->on(Ev::Click, [this](Event& e) { selectPanel(e.index); });
    }
    // The pointer is captured by value, because the loop variable is gone by the time the event
    // fires.
    for (gv::ui::Field* mark : {xSyInfo(0), xSyInfo(1), xSiInfo(0), xSiInfo(1), xHoInfo(0)}) {
        mark->on(Ev::GotFocus, [this, mark](Event&) { markGotFocus(*mark); });
    }
    connectFieldEntry();
}

FQV2XD112::~FQV2XD112() = default;

// Needs moptSystem, so it may be called only after formLoad has made it and before formUnload lets
// it go.
std::int32_t FQV2XD112::option(long number) {
    return std::int32_t(moptSystem->GetOption(number));
}

// --- start-up ------------------------------------------------------------------------------

void FQV2XD112::formLoad() {
    // The Tag keeps this text until formActivate clears it. xCheck1_Click tests for an empty Tag
    // to tell a person's click from one raised by the load.
    setTag(QStringLiteral("Redy"));
    // The caller hands over mode and numbers in globals. They are copied at once, so a later
    // change of the globals does not reach this form.
    mlngShowMode = glngShowMode;
    mdblUserNo = gdblUserNo;
    mdblVehiNo = gdblVehiNo;

    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    const QString settings = mobjDbAccess->SettingsFilePath();
    // The branch comes from the workstation's setting and overwrites the global, while the store
    // code is taken from the global as it stands. restoreContext later writes both members back.
    glngBCODE = settingNumber(
        SysGetSetting(settings, kLocalSetting, QStringLiteral("BranchCode"), QStringLiteral("0")));
    mlngBCODE = glngBCODE;
    mlngTCODE = glngTCODE;

    mintLoadOK = true;
    gfrmVehiInfo = this;
    mcolVehi = std::make_shared<gv::suite::clsCCOL>();
    mcolSelf = std::make_shared<gv::suite::clsCCOL>();
    mcolTenpo = std::make_shared<gv::suite::clsCCOL>();
    gclsQV2XCCMNVEHI = std::make_unique<CQV2CCMNVEHI>();
    // Must follow the creation of the library object, whose signals it connects.
    connectVehicleLibrary();
    mclsMankiCalc = std::make_unique<CMankiCalc>();
    mclsTTax = std::make_unique<CTTax>();
    moptSystem = std::make_unique<gv::suite::SysOption>();

    gstrFormTitle = gstrTitleName1 + gstrTitleName2 + gstrTitleName3;
    gintUnloadDelay = 500;
    if (!StartEditorForm(*this, *Timer_Unload(), *mobjDbAccess, *mobjSysHelper, *mcnVehiInfo, u"TVehiInfo",
                         gstrFormTitle, mstrLoginName, mstrComputerName)) {
        // The return leaves the records unfilled; formActivate sees the flag and unloads the form.
        mintLoadOK = false;
        return;
    }

    FillComboFromSql();
    auto sw = [this](QStringView column) { return mcolSelf->GetValue(column); };
    // Only a numeric 0 hides the button; a value that is not numeric leaves it as designed.
    if (gv::vb::isNumeric(sw(u"TSelfInfo-Env1006")) && gv::vb::cdbl(sw(u"TSelfInfo-Env1006")) == 0) {
        xCmdBtn1(1)->setVisible(false);
    }
    auto isOne = [&sw](QStringView column) {
        const gv::Value v = sw(column);
        return !gv::vb::isNull(v) && gv::vb::isNumeric(v) && gv::vb::cdbl(v) == 1;
    };
    // One switch at 1 is enough. Null, text that is no number and other numbers all count as off.
    if (isOne(u"TSelfInfo-Env1008") || isOne(u"TSelfInfo-Env1009") || isOne(u"TSelfInfo-Env1054")) {
        xCmdBtn(7)->setCaption(QStringLiteral("鈑金見積"));
        xCmdBtn(7)->setPicture(ImgListF08()->image(2));
    } else {
        xCmdBtn(7)->setCaption(QString());
        xCmdBtn(7)->setPicture(ImgListF08()->image(1));
    }
    LoadGuideTitles();
    // Both buttons depend on this table. The switch tested below can only hide them, so it never
    // brings them back where the table does not exist.
    const bool afterWork = mobjDbAccess->TableExists(*mcnVehiInfo, u"TDenAfterInfo");
    xCmdBtn1(7)->setVisible(afterWork);
    xCmdBtn1(8)->setVisible(afterWork);
    // A switch never set (Null) is no 0: only a company that turned pending work off hides it.
    if (const gv::Value pendingWork = sw(u"TSelfInfo-Env1062");
        !gv::vb::isNull(pendingWork) && gv::vb::cdbl(pendingWork) == 0) {
        xCmdBtn1(7)->setVisible(false);
        xCmdBtn1(8)->setVisible(false);
    }

    gclsQV2XCCMNVEHI->setVehiInfo(mcolVehi);
    VehiInfo_Display(mdblVehiNo, 0);

    if (mlngShowMode == 2) {
        if (mdblUserNo != 0) {
            UserInfo_Display(mdblUserNo, 11);
        }
        SetScreenMode(true, 2);
        xOption1(0)->setValue(true);
    } else {
        // A missing deletion date becomes 0 and passes silently. A deleted vehicle brings up the
        // message, and the form opens all the same.
        if (gv::vb::cdbl(gv::vb::nz(mcolVehi->GetValue(u"TVehi-DlDate"), 0)) > 0) {
            gv::ui::messageBox({QStringLiteral("既にこの車両は削除されております。削除ユーザ名：") +
                                    gv::vb::cstr(gv::vb::nz(mcolVehi->GetValue(u"TVehi-DlUser"), QString())),
                                gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        }
        SetScreenMode(false, mlngShowMode);
        const int page = settingNumber(
            SysGetSetting(settings, kLocalSetting, QStringLiteral("VehiInfoDef"), QStringLiteral("0")));
        // Pages 0 to 2 are accepted: a setting of 2 opens page 2, while 5, -1 or a text opens page
        // 0.
        xOption1(page >= 0 && page <= 2 ? page : 0)->setValue(true);
    }
    Picture1()->setVisible(true);
    xKana1()->attach(xFVehi(35));
    xKana2()->attach(xFVehi(45));
    if (SysGetSetting(settings, kLocalSetting, QStringLiteral("SLPath"), QString()).isEmpty()) {
        xCmdBtn1(2)->setCaption(QString());
    }
}

void FQV2XD112::formActivate() {
    if (!mintLoadOK) {
        unload();
        return;
    }
    gv::ui::Env::get().waitProcessing(500);
    // Activation can come more than once. Only the first one after the load finds the mark, so
    // returning to the form later does not move the focus.
    if (Tag() == QStringLiteral("Redy")) {
        Frame1()->setEnabled(true);
        if (mlngShowMode == 1 && xCmdBtn(4)->Enabled()) {
            xCmdBtn(4)->SetFocus();
        }
    }
    setTag(QString());
}

// --- close ---------------------------------------------------------------------------------

void FQV2XD112::formQueryUnload(Event& event) {
    // The caption of the first button serves as the state here: 更新 or 登録 means an entry could be
    // lost. Changing these captions elsewhere changes when the close asks.
    const QString c = xCmdBtn(0)->Caption();
    if (!mintLoadOK || (c != QStringLiteral("更新") && c != QStringLiteral("登録"))) {
        return;
    }
    if (!ConfirmUnsavedClose(c, gstrFormTitle, mcnVehiInfo.get())) {
        event.cancel = true;
        if (!Frame1()->Enabled()) {
            Frame1()->setEnabled(true);
        }
        show();
        return;
    }
    // Only 更新 gives back an edit lock; a 登録 closes without this step.
    if (c == QStringLiteral("更新")) {
        // The release's answer is not looked at: the form closes all the same.
        releaseEditLock();
    }
}

void FQV2XD112::formResize() {
    KeepEditorSize(*this);
}

// Clears the global pointer first, so that it no longer leads to a form being taken apart. The
// connection is closed last and only if open, since a failed start may never have opened it.
void FQV2XD112::formUnload() {
    gfrmVehiInfo = nullptr;
    releaseLibraries();
    mcolVehi.reset();
    mcolSelf.reset();
    mcolTenpo.reset();
    mobjDbAccess.reset();
    mobjSysHelper.reset();
    gclsQV2XCCMNVEHI.reset();
    mclsMankiCalc.reset();
    mclsTTax.reset();
    moptSystem.reset();
    releaseCtrace();
    if (mcnVehiInfo->isOpen()) {
        mcnVehiInfo->close();
    }
}

}  // namespace garavio::vehicle_info
