/*
 * Wires the update screen's events and holds what a run needs between load and unload. Loading
 * creates the helper objects, opens the connection and fills the exhaust-gas combo; if the
 * connection fails, the form is marked unusable and unloads itself on activation. The run button
 * reloads the vehicle rows and then starts the update, which looks at the status label for the
 * abort text the key handler puts there. Unloading drops the helpers and closes the connection.
 */
#include "tax_update/fqv2ttaxexc.h"

#include <QTime>

#include "foundation/ctrace.h"
#include "foundation/list_combos.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "platform/values/clock.h"
#include "tax_update/fqv2ttaxexc_design.h"
#include "tax_update/mqv2ttaxexc.h"

namespace garavio::tax_update {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kAbortKey = 83;  // S

}  // namespace

const QString FQV2TTaxExc::kAbortRequest = QStringLiteral("中止。。。");

QString FQV2TTaxExc::clockText() {
    return gv::Clock::now().toString(QStringLiteral("HH:mm"));
}

FQV2TTaxExc::FQV2TTaxExc() : gv::ui::Form(QStringLiteral("FQV2TTaxExc")) {
    // The design goes on first: the details, the close timer and the button loop below all use
    // controls it lays out.
    applyDesign(taxExcFormDesign());
    applyDesignDetails(*this);
    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::KeyDown, [this](Event& e) { formKeyDown(e); });
    on(Ev::Unload, [this](Event& e) {
        // A cancelled unload leaves the form open, so its helpers and connection must survive it.
        if (!e.cancel) {
            formUnload();
        }
    });
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
    }
}

FQV2TTaxExc::~FQV2TTaxExc() = default;

void FQV2TTaxExc::formLoad() {
    gfrmTaxExc = this;
    mblnUsable = true;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mclsCCOL = std::make_unique<gv::suite::clsCCOL>();
    mVehicleRows.clear();
    mclsCTTax = std::make_unique<CTTax>();
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    glngUnloadDelay = 500;

    if (mobjDbAccess->OpenConnection(mcnTaxExc, 1) != 0) {
        mblnUsable = false;
        return;
    }
    // RunInputs copies this combo's texts and item data into the list GetExGas works from, so it
    // has to be filled before a run.
    FillComboFromSql(*xCVehi(0), mcnTaxExc);
    mcnTaxExc.setCommandTimeout(0);
    // Maximising or dragging a border gives the load-time size back at once.
    lockSize();
    setCaption(gstrCaptionPrefix + gstrTitle + gstrProduct);
    centerOnScreen();
    gv::ui::Env::get().setWindowPos(this, gv::ui::ZOrder::Top);
}

void FQV2TTaxExc::formActivate() {
    if (!mblnUsable) {
        unload();
    }
}

// Ctrl+S (neither Shift nor Alt) puts the abort request where the run looks for it.
void FQV2TTaxExc::formKeyDown(Event& event) {
    if (event.keyCode == kAbortKey && event.shift == gv::ui::CtrlKey) {
        // The run recognises a stop request by comparing this caption with the same constant, so
        // the text must match exactly.
        xLInfo(0)->setCaption(kAbortRequest);
    }
}

void FQV2TTaxExc::formUnload() {
    mobjDbAccess.reset();
    mclsCCOL.reset();
    mVehicleRows.clear();
    mclsCTTax.reset();
    // A failed open also ends here, possibly with nothing to close.
    if (mcnTaxExc.isOpen()) {
        mcnTaxExc.close();
    }
    releaseCtrace();
}

void FQV2TTaxExc::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    switch (index) {
        case 0:
            xLInfo(2)->setCaption(clockText());
            // Every run reads the vehicles afresh, so vehicles added or renumbered since the
            // last run are derived as well as reset.
            xLInfo(0)->setCaption(QStringLiteral("車両情報を読み込んでいます。。。"));
            // Lets the status text appear before the synchronous load starts.
            gv::ui::Env::get().doEvents();
            GetTableInfo();
            // GetTableInfo's answer needs no check here: on failure it clears mblnRowsLoaded, and
            // the run then ends without beginning a transaction.
            VehiInfoTTaxEx_SQL();
            xLInfo(3)->setCaption(clockText());
            break;
        case 11:
            mCloseTimer->arm(glngUnloadDelay);
            break;
        default:
            break;
    }
}

}  // namespace garavio::tax_update
