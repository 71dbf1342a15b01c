#include "reminders/screen/fqv2xdp11.h"

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/qvclib.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/drop.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "reminders/reports/reminder_reports.h"
#include "reminders/screen/fqv2xdp11_design.h"
#include "reminders/screen/mqv2xdp11.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::reminders {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr int kAbortKey = 83;  // S
constexpr long kOutputOption = 4;

}  // namespace

FQV2XDP11::FQV2XDP11() : gv::ui::Form(QStringLiteral("FQV2XDP11")) {
    applyDesign(reminderFormDesign());
    applyDesignDetails(*this);
    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) { gv::ui::runFromOutside(this, [this] { formLoad(); }); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::KeyDown, [this](Event& e) { formKeyDown(e); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            formUnload();
        }
    });
    Timer1()->on(Ev::Timer, [this](Event&) { timer1Tick(); });
    wireInputs();
    wireCommands();
}

FQV2XDP11::~FQV2XDP11() = default;

// --- start-up ------------------------------------------------------------------------------

void FQV2XDP11::formLoad() {
    gfrmReminder = this;
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    mclsCMankiCalc = std::make_unique<CMankiCalc>();
    mclsQV2XCCMNVEHI = std::make_unique<CQV2CCMNVEHI>();
    mobjSysOption = std::make_unique<gv::suite::SysOption>();

    gstrCaption = gstrTitleName1 + gstrTitleName2 + gstrTitleName3;
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    gintUnloadDelay = 500;

    // Without the database the screen stays as designed: the host tells the person why.
    if (mobjDbAccess->OpenConnection(mcnReminder, 1) != 0) {
        return;
    }
    setCaption(gstrCaption);
    // Centred on the screen above the task bar's 450 twips.
    centerOnScreen(450);
    // Maximising or dragging a border gives the load-time size back at once.
    lockSize();

    InitSelectionCombos();
    readBranchSettings();
    applyThemeLock();
    setDefaultPeriod();
    Sw1(0)->setValue(true);
    Sw1_Click(0);
    if (mobjSysOption->GetOption(kOutputOption) == 0) {
        for (int i : {4, 5, 6}) {
            xCmdBtn(i)->setEnabled(false);
        }
    }
}

// A branch without its settings row, or a setting left empty, reads as 0 or "": no tax, no
// free items, the default zoom.
void FQV2XDP11::readBranchSettings() {
    const QList<gv::Value> values =
        mobjDbAccess->ReadRow(mcnReminder, u"TSelfInfo",
                              {QStringLiteral("TSelfInfo-ZeiPer"), QStringLiteral("TSelfInfo-Env1047"),
                               QStringLiteral("TSelfInfo-Env1055"), QStringLiteral("TSelfInfo-Env1072")},
                              QStringLiteral("[TSelfInfo-BranchCD]=") + QString::number(glngBCODE));
    auto number = [](const gv::Value& v) { return gv::vb::isNull(v) ? gv::Value(0) : v; };
    auto text = [](const gv::Value& v) { return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v); };
    mcurZeiPer = gv::vb::ccur(number(values.value(0)));
    gstrEnv1047 = text(values.value(1));
    glngEnv1055 = gv::vb::clng(number(values.value(2)));
    gstrEnv1072 = text(values.value(3));
}

void FQV2XDP11::formActivate() {
    // A list report an earlier preview left loaded goes; the next one starts afresh.
    UnloadReminderReports();
}

// Ctrl+S asks a list being built to stop; at any other time it is dropped, so it cannot stop
// the next list after its first row.
void FQV2XDP11::formKeyDown(Event& event) {
    if (event.keyCode == kAbortKey && event.shift == gv::ui::CtrlKey && mblnBuilding) {
        setTag(QStringLiteral("中止"));
    }
}

void FQV2XDP11::timer1Tick() {
    setEnabled(true);
    Timer1()->setInterval(0);
}

void FQV2XDP11::formUnload() {
    // The list reports read this screen and its grid: they go with it.
    UnloadReminderReports();
    mobjDbAccess.reset();
    mobjSysHelper.reset();
    mclsQV2XDP001.reset();
    mclsQV2XD10J.reset();
    mclsQV2XDPH51.reset();
    mobjSysOption.reset();
    releaseCtrace();
    if (mcnReminder.isOpen()) {
        mcnReminder.close();
    }
    mclsCMankiCalc.reset();
    mclsQV2XCCMNVEHI.reset();
    mclsTHiyoCtlInfo.reset();
}

// --- the function keys ----------------------------------------------------------------------

void FQV2XDP11::wireCommands() {
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) { NoteCloseShift(e.index, e.shift); });
    }
    xCmdBtn2()->on(Ev::Click, [this](Event&) { xCmdBtn2_Click(); });
    // A double click on the header (sizing a column) leaves the current row's mark alone.
    vsList()->on(Ev::DblClick, [this](Event& e) {
        if (e.row >= 1) {
            vsList_DblClick();
        }
    });
}

void FQV2XDP11::xCmdBtn_Click(int index) {
    xCmdBtn(index)->SetFocus();
    switch (index) {
        case 0:
            setEnabled(false);
            GetList(Sw1(1)->Value());
            break;
        case 1:
            // The report heads its pages with the period in the fields: the rows of another
            // period must not go to paper under it.
            if (!mstrListedPeriod.isEmpty() && mstrListedPeriod != enteredPeriod()) {
                gv::ui::messageBox({.text = QStringLiteral("対象期間が一覧を抽出した期間と異なります。\n"
                                                           "抽出し直してから一覧表を印刷してください。"),
                                    .title = Caption(),
                                    .icon = gv::ui::MsgIcon::Exclamation});
                break;
            }
            // The list-report key checks the filled list itself.
            ShowReminderList(*this);
            break;
        case 2:
            if (listIsFilled() && firstRowHasDueDate()) {
                SetClipbordFVS(*vsList(), *ProgressBar1(), QString(), QString());
            }
            break;
        case 3:
            if (listIsFilled() && firstRowHasDueDate()) {
                ExcludeReservedVehicles(Sw1(1)->Value());
            }
            break;
        case 4:
        case 5:
        case 6:
            ShowMailOutput(index);
            break;
        case 8:
            ShowIntakeStatus();
            break;
        case 9:
            MarkAllRows(true);
            break;
        case 10:
            MarkAllRows(false);
            break;
        case 11:
            mCloseTimer->arm(gintUnloadDelay);
            break;
        default:
            break;
    }
}

// A list was built: the header and a listed row, whatever its customer's name holds.
bool FQV2XDP11::listIsFilled() {
    return vsList()->Rows() >= 2 && isListedRow(1);
}

bool FQV2XDP11::firstRowHasDueDate() {
    return !vsList()->text(1, vsList()->ColIndex(QStringLiteral("SortManki"))).isEmpty();
}

void FQV2XDP11::NoteCloseShift(int index, int shift) {
    if (index == 11) {
        glngNextProc = shift == gv::ui::ShiftKey ? 1 : 0;
    }
}

}  // namespace garavio::reminders
