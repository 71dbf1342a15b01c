/*
 * Runs the supplement form from load to close. The load opens the database, fills the lists,
 * chooses the page and shows the records; the controls' events then go through the handlers that
 * wireEvents connects. 決定 checks the dates, takes a snapshot, writes the records back and arms the
 * close timer, while 戻る only arms the timer. mblnLoading keeps focus moves out of the load,
 * mblnLoadCompleted bars the write-back after a broken load, and glngNextProc carries the outcome
 * to the entry class.
 */
#include "voucher_supplement/fqv2xd12k.h"

#include "foundation/cmankicalc.h"
#include "foundation/column_limits.h"
#include "foundation/era_fields.h"
#include "foundation/list_combos.h"
#include "foundation/set_window_enabled.h"
#include "foundation/sys_settings.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher_supplement/fqv2xd12k_design.h"

namespace garavio::voucher_supplement {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The settings file of the edition, beside the programs.
QString settingsFile() {
    return gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini");
}

// A kind number of the settings; a value that is no number reads as 0.
std::int32_t settingOf(const QString& key) {
    const QString text =
        SysGetSetting(settingsFile(), QStringLiteral("EnvironmentSection"), key, 0).trimmed();
    if (!gv::vb::isNumeric(text)) {
        return 0;
    }
    try {
        return gv::vb::clng(gv::vb::textToValue(text));
    } catch (const gv::RunTimeError&) {
        return 0;  // a number too large for a kind
    }
}

}  // namespace

// The design comes first because it creates the controls: wireEvents walks the control arrays, and
// the close timer needs Timer_Unload. The form's own events are connected before it is shown,
// since the load does the rest of the setup.
FQV2XD12K::FQV2XD12K() : gv::ui::Form(QStringLiteral("FQV2XD12K")) {
    applyDesign(supplementFormDesign());
    applyDesignDetails(*this);
    // The entry class creates the form and forgets it: it goes once unloaded.
    setDeleteOnUnload(true);
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event&) { formQueryUnload(); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    wireEvents();
}

FQV2XD12K::~FQV2XD12K() = default;

void FQV2XD12K::wireEvents() {
    for (gv::ui::Option* option : xOption1.all()) {
        option->on(Ev::Click, [this](Event& e) { xOption1_Click(e.index); });
    }
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
    }
    // Enter is dropped, and only digits and a few control codes are typed: a code is typed
    // and chosen when the combo is left.
    const auto swallowEnter = [](Event& e) {
        if (e.keyCode == 13) {
            e.keyCode = 0;
        }
    };
    // '5' (53) passes and 'A' (65) becomes 0, which drops the key. Backspace (8) has to pass, or a
    // typed code could not be corrected.
    const auto digitsOnly = [](Event& e) {
        const int c = e.keyAscii;
        if (c != 8 && c != 13 && c != 37 && c != 39 && (c < '0' || c > '9')) {
            e.keyAscii = 0;
        }
    };
    for (gv::ui::Combo* combo : xCDen.all()) {
        combo->on(Ev::Click, [this](Event& e) { xCDen_Click(e.index); });
        combo->on(Ev::LostFocus, [this](Event& e) { xCDen_LostFocus(e.index); });
        combo->on(Ev::KeyDown, swallowEnter);
        combo->on(Ev::KeyPress, digitsOnly);
    }
    for (gv::ui::Combo* era : xCGg.all()) {
        era->on(Ev::LostFocus, [this](Event& e) { xCGg_LostFocus(e.index); });
        era->on(Ev::KeyDown, swallowEnter);
        era->on(Ev::KeyPress, digitsOnly);
    }
    for (gv::ui::Num* part : xNDate.all()) {
        part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_LostFocus(e.index); });
    }
    for (gv::ui::Combo* era : xCGg.all()) {
        const int group = era->index();
        // Era combo g belongs to the date parts 3g, 3g+1 and 3g+2: era 4 takes 12, 13 and 14. With
        // 15 parts 14 < 15 holds; an era without three parts is left unwatched.
        if (3 * group + 2 < int(xNDate.all().size())) {
            WatchEraDate(era->Caption(), *era, *xNDate(3 * group), *xNDate(3 * group + 1),
                         *xNDate(3 * group + 2));
        }
    }
    for (gv::ui::Num* number : xNPlus.all()) {
        number->on(Ev::GotFocus, [this](Event& e) { xNPlus_GotFocus(e.index); });
        number->on(Ev::LostFocus, [this](Event& e) { xNPlus_LostFocus(e.index); });
    }
    for (gv::ui::Field* text : xFText.all()) {
        text->on(Ev::LostFocus, [this](Event& e) { xFText_LostFocus(e.index); });
    }
}

// --- opening -------------------------------------------------------------------------------

void FQV2XD12K::formLoad() {
    mblnLoading = true;
    mblnLoadCompleted = false;
    gintUnloadDelay = 500;
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjOwner = gobjOwnerForm;
    try {
        // Anything but 0 means no connection. The steps are skipped, and mblnLoading goes false so
        // that formActivate has nothing left to do.
        if (mobjDbAccess->OpenConnection(mcnDenPlus, 1) != 0) {
            mblnLoading = false;
        } else {
            LimitFieldsToColumns(*this, mcnDenPlus);
            loadSteps();
        }
    } catch (...) {
        // A list the database refuses: the form opens with what was loaded so far.
        gv::ui::reportCurrentError(this);
    }
    // A form whose load did not finish shows empty or default values: written back, they would
    // replace the voucher's records.
    if (!mblnLoadCompleted) {
        xCmdBtn(10)->setEnabled(false);
    }
}

void FQV2XD12K::loadSteps() {
    mclsQV2XCCMNVEHI = std::make_unique<CQV2CCMNVEHI>();
    mclsMankiCalc = std::make_unique<CMankiCalc>();
    if (mobjOwner != nullptr) {
        setLeft(mobjOwner->Left() + 6400);
        setTop(mobjOwner->Top() + 3000);
    }
    setCaption(gstrTitleName1 + gstrTitleName2 + gstrTitleName3);
    setWidth(8880);

    // A kind from 1 to 4 picks guide title 106 to 109, for example 2 + 105 = 107; other values
    // pick 114. The number replaces the @@ that the design left in the query.
    const std::int32_t userKubun = settingOf(QStringLiteral("UserKubun"));
    QString customerList = xCDen(0)->DataMember();
    if (userKubun >= 1 && userKubun <= 4) {
        customerList.replace(QStringLiteral("@@"), QString::number(userKubun + 105));
        mintUserKubun = std::int16_t(userKubun);
    } else {
        customerList.replace(QStringLiteral("@@"), QStringLiteral("114"));
        mintUserKubun = 0;
    }
    // Combos 0 and 6 are bound to the same field, so both need the same list.
    xCDen(0)->setDataMember(customerList);
    xCDen(6)->setDataMember(customerList);
    // Same scheme for vehicles: kind 1 gives 309, kind 2 gives 310, the rest 314.
    const std::int32_t vehiKubun = settingOf(QStringLiteral("VehiKubun"));
    QString vehicleList = xCDen(7)->DataMember();
    if (vehiKubun >= 1 && vehiKubun <= 2) {
        vehicleList.replace(QStringLiteral("@@"), QString::number(vehiKubun + 308));
        mintVehiKubun = std::int16_t(vehiKubun);
    } else {
        vehicleList.replace(QStringLiteral("@@"), QStringLiteral("314"));
        mintVehiKubun = 0;
    }
    xCDen(7)->setDataMember(vehicleList);

    // Filled only now, because a query that still held @@ could not run.
    for (gv::ui::Combo* combo : xCDen.all()) {
        FillCodeCombo(*combo);
    }
    for (gv::ui::Combo* era : xCGg.all()) {
        FillCodeCombo(*era);
        // The list is sorted by descending code, so entry 0 is the era with the highest code; an
        // empty list selects nothing.
        era->setListIndex(era->ListCount() > 0 ? 0 : -1);
    }

    SetWindowEnabled(mobjOwner, 0);

    // Voucher type 1 opens the estimate page; another type, or no header record, opens the
    // reservation page.
    if (gcolDenSelf != nullptr && gv::vb::clng(gcolDenSelf->GetValue(u"TDenBase-Type")) == 1) {
        xOption1(0)->setValue(true);
        SSTab1()->setTab(0);
    } else {
        xOption1(1)->setValue(true);
        SSTab1()->setTab(1);
    }
    // Mode 3 is for viewing: both pages are locked and 決定 is hidden, which leaves 戻る to close the
    // form.
    if (glngShowMode == 3) {
        xCmdBtn(10)->setVisible(false);
        Frame2(0)->setEnabled(false);
        Frame2(1)->setEnabled(false);
    }
    GetTDenPlus();
}

// Expects the code in column 0 and the name in column 1; the name becomes the item's text, the
// code its number and sub item 1. A combo without a query is only styled. A database error passes
// up to formLoad, which reports it.
void FQV2XD12K::FillCodeCombo(gv::ui::Combo& combo) {
    styleListCombo(combo, 60, 2);
    if (combo.DataMember().isEmpty()) {
        return;
    }
    gv::db::Recordset rs;
    rs.open(combo.DataMember(), mcnDenPlus);
    int position = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const gv::Value name = rs.value(1);
        const QString text = gv::vb::isNull(name) ? QString() : gv::vb::cstr(name).trimmed();
        const int item = combo.AddItem(text, gv::vb::clng(rs.value(0)), ++position);
        combo.AddSubItem(item, 1, listCodeText(rs.value(0)));
        if (rs.fieldCount() == 3) {
            combo.AddSubItem(item, 2, listCodeText(rs.value(2)));
        }
    }
    rs.close();
}

void FQV2XD12K::formActivate() {
    if (!mblnLoading) {
        return;
    }
    gv::ui::Env::get().setWindowPos(this, gv::ui::ZOrder::Top);
    mblnLoading = false;
    if (xOption1(0)->Value() && Frame2(0)->Enabled()) {
        xCDen(0)->SetFocus();
    } else if (xOption1(1)->Value() && Frame2(1)->Enabled()) {
        xCDen(10)->SetFocus();
    }
}

// --- pages and buttons ---------------------------------------------------------------------

void FQV2XD12K::xOption1_Click(int index) {
    SSTab1()->setTab(index);
    if (mblnLoading) {
        return;
    }
    if (index == 0 && Frame2(0)->Enabled()) {
        xCDen(0)->SetFocus();
    } else if (index == 1 && Frame2(1)->Enabled()) {
        xNDate(12)->SetFocus();
    }
}

// Walks the groups by the same 3g rule as wireEvents and stops at the first date refused, so later
// groups are not checked in that round.
bool FQV2XD12K::datesAreDays() {
    for (gv::ui::Combo* era : xCGg.all()) {
        const int group = era->index();
        if (3 * group + 2 < int(xNDate.all().size()) &&
            !RefuseImpossibleEraDateAtCommand(*mobjSysHelper, era->Caption(), Caption(), *era,
                                              *xNDate(3 * group), *xNDate(3 * group + 1),
                                              *xNDate(3 * group + 2))) {
            return false;
        }
    }
    return true;
}

void FQV2XD12K::xCmdBtn_Click(int index) {
    // Set first, and put back to 11 on each path that refuses 決定: the form then stays open, and a
    // close by another way must not report 10 without a write-back.
    glngNextProc = index;
    // The field being left finishes its own handling before anything is written.
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    if (index == 10) {
        if (!mblnLoadCompleted) {
            glngNextProc = 11;
            return;
        }
        if (!datesAreDays()) {
            glngNextProc = 11;
            return;
        }
        // Taken after the date check and before the first write, since a failing SetDenPlus leaves
        // its partial writes in the records.
        const RecordsSnapshot before = takeSnapshot();
        if (!SetDenPlus()) {
            // Half-written records must not reach the voucher as confirmed ones.
            before.restore();
            glngNextProc = 11;
            return;
        }
    }
    // The close comes later from the timer, not from inside this handler. Button 11 gets here with
    // no check and no write.
    mCloseTimer->arm(gintUnloadDelay);
}

// --- closing -------------------------------------------------------------------------------

void FQV2XD12K::formQueryUnload() {
    // The owner is enabled before this window goes, so that it can become the active one again.
    if (mobjOwner != nullptr) {
        mobjOwner->setEnabled(true);
    }
    mobjSysHelper.reset();
    mobjDbAccess.reset();
    // The form deletes itself after unloading, and the shared pointer must not outlast it.
    gfrmQV2XD12K = nullptr;
    if (mcnDenPlus.isOpen()) {
        mcnDenPlus.close();
    }
    mclsQV2XCCMNVEHI.reset();
    mclsMankiCalc.reset();
    SetWindowEnabled(mobjOwner, -1);
}

void FQV2XD12K::formUnload() {
    if (mobjOwner != nullptr) {
        gv::ui::Env::get().setWindowPos(mobjOwner, gv::ui::ZOrder::Top);
    }
}

}  // namespace garavio::voucher_supplement
