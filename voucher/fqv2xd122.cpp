/*
 * Runs the voucher form from construction to unload. The constructor applies the design and wires
 * the events; the load takes the request out of the module globals, fills the shared module state
 * and ends in an editing or a viewing screen; the unload gives that state up again. mblnStartUp
 * ties the events together: a load that fails or is refused leaves it false, the next activation
 * then closes the form, and the close asks no question. Routines that read the gcol records or
 * goptSystem therefore work only between load and unload.
 */
#include "voucher/fqv2xd122.h"

#include <QList>
#include <QPointer>

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/editor_form.h"
#include "outside/qv2xd123.h"
#include "platform/db/recordset.h"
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
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122_design.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/reversal_refusal.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Doubles as a mark: the load later compares the button's back colour with this value to decide
// where the focus goes.
constexpr gv::ui::OleColor kPendingColour = 0xC0C0FF;

}  // namespace

FQV2XD122::FQV2XD122()
    : gv::ui::Form(QStringLiteral("FQV2XD122")),
      mCon(std::make_unique<gv::db::Connection>()),
      mLines(std::make_unique<LineGrid>(*this)) {
    applyDesign(voucherFormDesign());
    applyDesignDetails(*this);
    setDeleteOnUnload(true);
    // An error in the start-up is reported like any error of a handler, and the form then
    // closes instead of standing half loaded.
    on(Ev::Load, [this](Event&) {
        if (!gv::ui::runFromOutside(this, [this] { formLoad(); })) {
            // The error may have come after formLoad raised the flag, so it is lowered here;
            // formActivate then unloads the form.
            mblnStartUp = false;
        }
    });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Resize, [this](Event&) { formResize(); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    Timer1()->on(Ev::Timer, [this](Event&) { timer1Tick(); });
    for (gv::ui::Combo* combo : xCDen.all()) {
        combo->on(Ev::Click, [this](Event& e) { xCDen_Change(e.index); });
    }
    xCDenK(0)->on(Ev::Click, [this](Event& e) { xCDenK_Change(e.index); });
    Image1()->on(Ev::DblClick, [this](Event&) { KeepOilLine(); });
    wireHeaderKeys();
    wireFieldEvents();
    lines().wireEvents();
    lines().wireTools();
    wireCommands();
    wirePickers();
}

// Defined here, not in the header, because the header only forward-declares the types its
// unique_ptr members own, and deleting them needs the complete types.
FQV2XD122::~FQV2XD122() = default;

// Needs goptSystem, which exists only from the middle of formLoad until formUnload resets it.
std::int32_t FQV2XD122::option(long number) {
    return std::int32_t(goptSystem->GetOption(number));
}

// True when the query gave at least one row; the recordset is then open on the first one.
bool FQV2XD122::openRs(gv::db::Recordset& rs, const QString& sql) {
    rs.open(sql, *mCon);
    return !rs.eof();
}

// --- start-up ------------------------------------------------------------------------------

void FQV2XD122::formLoad() {
    // The form works on its own copies from here on: the mode in particular may change during the
    // load, as with the switch to 3 further down.
    mdblDenNo = gdblDenNo;
    mdblUserNo = gdblUserNo;
    mdblVehiNo = gdblVehiNo;
    mlngShowMode = glngShowMode;
    mblnStartUp = true;
    gfrmDenpyo = this;

    gcolDenBase = std::make_shared<gv::suite::clsCCOL>();
    gcolDenBaseOld = std::make_shared<gv::suite::clsCCOL>();
    mclsDbAccess = std::make_unique<gv::suite::DbAccess>();
    mclsSysHelper = std::make_unique<gv::suite::SysHelper>();
    gcolDenHiyo = std::make_shared<gv::suite::clsCCOL>();
    gcolDenSum = std::make_shared<gv::suite::clsCCOL>();
    gcolVehi = std::make_shared<gv::suite::clsCCOL>();
    gcolUser = std::make_shared<gv::suite::clsCCOL>();
    gcolSelf = std::make_shared<gv::suite::clsCCOL>();
    gcolTenpo = std::make_shared<gv::suite::clsCCOL>();
    gclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    mblnTensuSelect = false;
    // The form is the connection's context object, so the slot stops being called once either the
    // form or the vehicle library is destroyed.
    QObject::connect(gclsQV2XCCVEHI.get(), &CQV2CCMNVEHI::TensuSelect, this,
                     [this](bool chosen, const gv::Value& table) { lines().TensuSelect(chosen, table); });
    mclsMankiCalc = std::make_unique<CMankiCalc>();
    goptSystem = std::make_shared<gv::suite::SysOption>();
    // A new voucher form starts with fresh sums: an earlier voucher's allocations must not
    // stand for this one's.
    gcurHikiate1 = gv::Currency();
    gcurHikiate2 = gv::Currency();

    gstrFormTitle = gstrTitleName1 + gstrTitleName2 + gstrTitleName3;
    gintUnloadDelay = 500;
    // The title and both helpers are passed in, so they have to be made before this call, and the
    // first queries on mCon come after it. On false nothing more is loaded.
    if (!StartEditorForm(*this, *Timer_Unload(), *mclsDbAccess, *mclsSysHelper, *mCon, u"TDenBaseInfo",
                         gstrFormTitle, mstrLoginName, mstrComputerName)) {
        mblnStartUp = false;
        return;
    }

    // A database without this table has no pending work: the button goes, and the count for a new
    // voucher is skipped below.
    mblnDenAfterInfo = mclsDbAccess->TableExists(*mCon, u"TDenAfterInfo");
    if (!mblnDenAfterInfo) {
        xCmdBtn1(4)->setVisible(false);
    }
    mlngBCODE = glngBCODE;
    mlngTCODE = glngTCODE;
    TTenpoInfo_Get(mlngBCODE, mlngTCODE);
    LoadTagLists(1);
    applyCompanySwitches();

    // Only a live sale that nothing reverses yet is reversed, whoever asked for its reversal.
    if (mlngShowMode == 2 && mdblDenNo > 0) {
        if (const QString refusal = reversalRefusal(*mCon, mdblDenNo); !refusal.isEmpty()) {
            gv::ui::messageBox(
                {refusal, gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
            mblnStartUp = false;
            return;
        }
    }

    setEnabled(false);
    // The mode is passed by reference, so the tests of mlngShowMode below see whatever the loading
    // left in it, not necessarily what was asked for.
    DenInfo_Get(mdblDenNo, mlngShowMode);
    setEnabled(true);
    // The voucher's own store wins over the one the form was opened with: opened for store 1, a
    // voucher recorded in store 2 makes mlngTCODE 2 and reads the store's data again. The Exists
    // test keeps a record without that column from replacing the store.
    const std::int32_t loadedStore = gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-TCODE"));
    if (gcolDenBase->Exists(u"TDenBase-TCODE") && loadedStore != mlngTCODE) {
        mlngTCODE = loadedStore;
        TTenpoInfo_Get(mlngBCODE, mlngTCODE);
    }
    xCDenK(0)->setListIndex(ComboIndexOfBranch(mlngBCODE, mlngTCODE, *xCDenK(0)));

    if (mlngShowMode == 2) {
        const gv::Value noxDate = gcolVehi->GetValue(u"TVehi-NOxDT");
        // Warns only, and the load goes on. A vehicle must be chosen and a real date present
        // (serial 0 counts as none); the comparison is strict, so a limit of the 10th brings the
        // box from the 11th on.
        if (mdblVehiNo != 0 && gv::vb::isDate(noxDate) && gv::vb::cdate(noxDate).serial != 0 &&
            gv::vb::cdate(noxDate).datePart() < gv::Clock::today()) {
            gv::ui::messageBox({xFDen(0)->Text() + QStringLiteral("⇒　ＮＯｘ有効期限を超える車両です。"),
                                gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        }
        // A reversal takes back the sale as it was: no pending work of the vehicle is offered
        // for it, nor opened by itself.
        const bool reversal = mdblDenNo > 0;
        if (mblnDenAfterInfo && !reversal) {
            // The count travels as text in the button's tag. Above zero it colours the button and
            // starts Timer1, whose tick opens the pending work half a second later.
            xCmdBtn1(4)->setTag(QString::number(AftCount_Get(mdblVehiNo, mdblUserNo)));
            if (gv::vb::cdbl(TextToValue(xCmdBtn1(4)->Tag())) > 0) {
                xCmdBtn1(4)->setBackColor(kPendingColour);
                Timer1()->setInterval(500);
            }
        }
        SetScreenMode(true, 2);
        if (reversal) {
            xCmdBtn1(4)->setEnabled(false);
        }
        xCDen_Change(1);
        // The first case that applies takes the focus: the voucher type when the switch is 0, then
        // the button of the next step for a reversal, then coloured pending work, and otherwise
        // the work group.
        if (gv::vb::clng(gcolSelf->GetValue(u"TSelfInfo-Env1001")) == 0) {
            xCDen(0)->SetFocus();
        } else if (gdblDenNo != 0) {
            xCmdBtn(1)->SetFocus();
        } else if (xCmdBtn1(4)->BackColor() == kPendingColour) {
            xCmdBtn1(4)->SetFocus();
        } else {
            xCDen(1)->SetFocus();
        }
    } else {
        // A deleted voucher is still shown; the box only says so and names who deleted it.
        if (gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-DlDate")) > 0) {
            gv::ui::messageBox(
                {QStringLiteral("既にこの伝票は削除されております。削除ユーザ名：") +
                     gv::vb::cstr(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-DlUser"), QString())),
                 gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        }
        // Row 0 is the heading, so 3 rows mean two billing parties. With option 14 at 0 such a
        // split voucher opens in mode 3; option 15 does the same for several mechanics. Both tests
        // must precede SetScreenMode, which takes the resulting mode.
        if (option(14) == 0 && gvsTDenBaseSInfo != nullptr && gvsTDenBaseSInfo->Rows() > 2) {
            mlngShowMode = 3;
        }
        if (option(15) == 0 && gvsTDenEmploInfo != nullptr && gvsTDenEmploInfo->Rows() > 2) {
            mlngShowMode = 3;
        }
        SetScreenMode(false, mlngShowMode);
        if (xCmdBtn(0)->Enabled()) {
            xCmdBtn(0)->SetFocus();
        }
    }
    // Option 24 at 0 locks the branch box for every voucher; otherwise only type 9 locks it.
    if (option(24) == 0) {
        xCDenK(0)->setEnabled(false);
    } else {
        xCDenK(0)->setEnabled(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-Type")) != 9);
    }
    if (gv::vb::clng(gcolSelf->GetValue(u"TSelfInfo-Env1062")) == 0) {
        for (int i = 3; i <= 5; ++i) {
            xSubToolBtn(i)->setEnabled(false);
        }
        xCmdBtn1(4)->setVisible(false);
    }
}

// Fits the buttons and panels to the switches in the company record gcolSelf, which must be filled
// before.
void FQV2XD122::applyCompanySwitches() {
    auto sw = [](QStringView column) { return gv::vb::clng(gcolSelf->GetValue(column)); };
    if (sw(u"TSelfInfo-Env1006") == 0) {
        xCmdBtn1(1)->setVisible(false);
    }
    gv::ui::CmdBtn* sheetMetal = xCmdBtn(7);
    sheetMetal->setTag(QStringLiteral("X"));
    // Any one of the six switches is enough. The button's tag tells the two states apart: empty
    // when on, "X" when off.
    const bool sheetMetalOn = sw(u"TSelfInfo-Env1008") == 1 || sw(u"TSelfInfo-Env1009") == 1 ||
                              sw(u"TSelfInfo-Env1013") == 1 || sw(u"TSelfInfo-Env1018") == 1 ||
                              sw(u"TSelfInfo-Env1054") == 1 || sw(u"TSelfInfo-Env1068") == 1;
    if (sheetMetalOn) {
        sheetMetal->setTag(QString());
        sheetMetal->setCaption(QStringLiteral("鈑金明細"));
        sheetMetal->setPicture(ImageList()->image(4));
    } else {
        sheetMetal->setCaption(QString());
        sheetMetal->setPicture(ImageList()->image(3));
    }
    if (sw(u"TSelfInfo-Env1011") != 1) {
        xfCmdBtn(3)->setVisible(false);
    }
    if (!mclsDbAccess->TableExists(*mCon, u"TUser2Info")) {
        Picture3()->setVisible(false);
        Image1()->setVisible(false);
    }
    // Picture3 and Image1 need both the table and the switch, and are hidden together.
    if (sw(u"TSelfInfo-Env1014") == 0 && Picture3()->Visible()) {
        Picture3()->setVisible(false);
        Image1()->setVisible(false);
    }
    if (sw(u"TSelfInfo-Env1058") == 1) {
        xCGenVisible()->setValue(1);
    }
}

// Closing a form whose load did not succeed is left to this event, so formLoad can simply return.
void FQV2XD122::formActivate() {
    if (!mblnStartUp) {
        unload();
    }
}

// --- close ---------------------------------------------------------------------------------

void FQV2XD122::formQueryUnload(Event& event) {
    // The caption of the first button is the state: only while it reads 編集中 or 登録中 is there
    // unsaved work to ask about.
    const QString state = xCmdBtn(0)->Caption();
    if (!mblnStartUp || (state != QStringLiteral("編集中") && state != QStringLiteral("登録中"))) {
        return;
    }
    if (!ConfirmUnsavedClose(QStringLiteral("登録/更新"), gstrFormTitle, &connection())) {
        event.cancel = true;
        // The user stays, so a frame that was disabled at that moment has to take input again.
        if (!Frame1()->Enabled()) {
            Frame1()->setEnabled(true);
        }
        show();
        return;
    }
    // Only mode 1, a saved voucher, gives back an edit lock here; a new voucher or a reversal
    // closes without this step.
    if (mlngShowMode == 1) {
        // The lock's release answer is not looked at: the form closes all the same.
        try {
            releaseEditLock(mdblDenNo);
        } catch (const std::exception&) {
        }
    }
}

void FQV2XD122::formResize() {
    KeepEditorSize(*this);
}

void FQV2XD122::timer1Tick() {
    // Interval 0 stops the timer before the command starts, so the pending work is opened once and
    // not again at each tick.
    Timer1()->setInterval(0);
    xCmdBtn1_Click(4);
}

// Also runs after a load that broke off early: resetting an empty pointer does nothing, and the
// connection is closed only if it was opened. The grid pointers are merely cleared, not deleted.
// The Connection object itself lives on until the form is destroyed.
void FQV2XD122::formUnload() {
    gfrmDenpyo = nullptr;
    gcolDenBase.reset();
    gcolDenBaseOld.reset();
    mclsDbAccess.reset();
    mclsSysHelper.reset();
    gcolDenHiyo.reset();
    gcolDenSum.reset();
    gcolDenPlus1.reset();
    gcolDenPlus2.reset();
    gcolDenPlus3.reset();
    gcolVehi.reset();
    gcolUser.reset();
    gcolSelf.reset();
    gcolTenpo.reset();
    gclsQV2XCCVEHI.reset();
    mclsMankiCalc.reset();
    gvsTDenEmploInfo = nullptr;
    gvsTDenBaseSInfo = nullptr;
    gvsTDenBaseSInfoB = nullptr;
    goptSystem.reset();
    gcolDepo.reset();
    releaseCtrace();
    if (mCon->isOpen()) {
        mCon->close();
    }
    gcolDenSample.reset();
}

}  // namespace garavio::voucher
