/*
 * Runs the life of the totals dialog. The constructor ties control events to handlers, formLoad
 * opens the connection and fills the fields, and button presses pass through the command bar to
 * runCommand. Commands 6 and 7 open a child dialog over this one, while the others arm the close
 * timer. Once loading has succeeded, the close of an editable voucher goes through
 * CheckAndAllocate in formQueryUnload, and its answer decides whether the dialog may go. The
 * voucher itself lives in global records and row tables, and gintTotalsCloseBtn carries the
 * closing command out to the voucher form.
 */
#include "voucher/totals/fqv2xd122_1.h"

#include "foundation/cmankicalc.h"
#include "foundation/column_limits.h"
#include "foundation/era_fields.h"
#include "foundation/set_window_enabled.h"
#include "foundation/sys_round_amount.h"
#include "outside/entry_registry.h"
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
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1_design.h"
#include "voucher/totals/totals_texts.h"

namespace garavio::voucher {

GV_ENTRY_CLASS("FQV2XD122_1", FQV2XD122_1);

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Entry names that openChild hands to createEntryObject: command 6 opens the first, command 7 the
// second.
const QString kMechanicDialog = QStringLiteral("FQV2XD122_2");
const QString kApportionDialog = QStringLiteral("FQV2XD122_3");

}  // namespace

FQV2XD122_1::FQV2XD122_1() : gv::ui::Form(QStringLiteral("FQV2XD122_1")) {
    applyDesign(totalsDialogDesign());
    applyTotalsDesignDetails(*this);
    // The voucher form creates the dialog by name and forgets it: it goes once unloaded.
    setDeleteOnUnload(true);
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::Resize, [this](Event&) { formResize(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    chkSample()->on(Ev::Click, [this](Event&) { chkSample_Click(); });
    // The bar's callback counts commands from 1 while the buttons and runCommand count from 0,
    // hence the minus 1: command 8 of the bar is button 7.
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    // Every command starts half a second after its press, with events running meanwhile.
    mCommandBar->setPauseMs(500);
    wireEvents();
}

FQV2XD122_1::~FQV2XD122_1() = default;

// An option reads as 0 while no option object exists, and applyChildButtons hides a button whose
// option reads 0.
std::int32_t FQV2XD122_1::option(long number) {
    return goptSystem == nullptr ? 0 : std::int32_t(goptSystem->GetOption(number));
}

// The voucher form's state is read from the caption of its button 0: only the captions for
// registering and editing in progress count as editable. Any other caption, or no voucher form at
// all, makes this dialog read-only, so these texts must stay equal to those the voucher form
// shows.
bool FQV2XD122_1::editable() const {
    if (gfrmDenpyo == nullptr) {
        return false;
    }
    const QString state = gfrmDenpyo->xCmdBtn(0)->Caption();
    return state == QStringLiteral("登録中") || state == QStringLiteral("編集中");
}

void FQV2XD122_1::wireEvents() {
    // The row number is captured by value because the handlers run long after the loop has ended.
    // Entering a box keeps its value in the Tag, which lets the handler for leaving it tell an
    // edit from a mere pass through.
    for (int i = 1; i <= 20; ++i) {
        xNPer(i)->on(Ev::GotFocus, [this, i](Event&) {
            rowFocus(i, true);
            xNPer(i)->setTag(gv::vb::cstr(xNPer(i)->Value()));
        });
        xNPer(i)->on(Ev::LostFocus, [this, i](Event&) {
            rowFocus(i, false);
            rateLeft(i);
        });
        xNNeb(i)->on(Ev::GotFocus, [this, i](Event&) {
            rowFocus(i, true);
            xNNeb(i)->setTag(gv::vb::cstr(xNNeb(i)->Value()));
        });
        xNNeb(i)->on(Ev::LostFocus, [this, i](Event&) {
            rowFocus(i, false);
            discountLeft(i);
        });
    }
    for (gv::ui::Num* box : xNSyohi.all()) {
        box->on(Ev::GotFocus, [this](Event& e) { syohiGotFocus(e.index); });
        box->on(Ev::LostFocus, [this](Event& e) { syohiLostFocus(e.index); });
    }
    for (gv::ui::CmdBtn* button : xfCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xfCmdBtn_Click(e.index); });
    }
    gv::ui::Grid& list = *vsNavi(0);
    list.on(Ev::DblClick, [this](Event&) { chooseCost(); });
    // Setting keyCode to 0 uses the key up, so the grid does not act on it as well. Escape takes
    // the same path as a click on xfCmdBtn 1.
    list.on(Ev::KeyDown, [this](Event& e) {
        if (e.keyCode == gv::ui::VkReturn) {
            e.keyCode = 0;
            chooseCost();
        } else if (e.keyCode == gv::ui::VkEscape) {
            e.keyCode = 0;
            xfCmdBtn_Click(1);
        }
    });
    for (gv::ui::Num* box : xNSeikyu.all()) {
        box->on(Ev::Change, [this](Event& e) { xNSeikyu_Change(e.index); });
        box->on(Ev::GotFocus, [this](Event& e) { xNSeikyu_GotFocus(e.index); });
        box->on(Ev::LostFocus, [this](Event& e) { xNSeikyu_LostFocus(e.index); });
    }
    for (gv::ui::Num* part : xNDate.all()) {
        part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_Change(e.index); });
    }
    // Date n owns three boxes in a row from (n - 1) * 3: date 2 has boxes 3, 4 and 5 and era combo
    // 2. The second condition ends the loop at the last date whose three boxes exist.
    for (int date = 1; date <= 3 && date * 3 <= int(xNDate.all().size()); ++date) {
        const int first = (date - 1) * 3;
        WatchEraDate(xCDen(date)->Caption(), *xCDen(date), *xNDate(first), *xNDate(first + 1),
                     *xNDate(first + 2));
    }
    for (gv::ui::Combo* combo : xCDen.all()) {
        combo->on(Ev::LostFocus, [this](Event& e) { xCDen_LostFocus(e.index); });
        // Enter never reaches a combo.
        combo->on(Ev::KeyPress, [](Event& e) {
            if (e.keyAscii == 13) {
                e.keyAscii = 0;
            }
        });
    }
}

// --- opening -------------------------------------------------------------------------------

void FQV2XD122_1::formLoad() {
    mclsDbAccess = std::make_unique<gv::suite::DbAccess>();
    mclsSysHelper = std::make_unique<gv::suite::SysHelper>();
    mclsQV2XCCVEHI = std::make_unique<CQV2CCMNVEHI>();
    // Raised before the connection is tried and taken back if that fails. The rest of loading is
    // then skipped, formActivate unloads the dialog, and formQueryUnload lets that close through
    // without the check, which would need the records and fields loaded.
    mblnLoaded = true;
    Timer_Unload()->setInterval(0);
    Timer_Unload()->setEnabled(false);
    gintUnloadDelay = 500;
    if (mclsDbAccess->OpenConnection(mCon, 1) != 0) {
        mblnLoaded = false;
        return;
    }
    LimitFieldsToColumns(*this, mCon);
    mclsMankiCalc = std::make_unique<CMankiCalc>();
    setCaption(gstrFormTitle);
    mlngHeight = Height();
    mlngWidth = Width();
    if (gfrmDenpyo != nullptr) {
        setTop(gfrmDenpyo->Top() + 3000);
        setLeft(gfrmDenpyo->Left() + 50);
    }
    // From here the voucher form is disabled so that it cannot be worked on beneath this dialog;
    // formUnload enables it again.
    show(gfrmDenpyo);
    SetWindowEnabled(gfrmDenpyo, 0);

    LoadTagLists();
    // xNSeikyu_Change returns at once while the form is disabled. Without this, each box filled by
    // LoadTotals would recalculate taxes and totals over the stored ones, a tax typed by hand
    // included.
    setEnabled(false);
    LoadTotals();
    setEnabled(true);
    // The control that took the focus when the dialog showed did so before the values came:
    // what it holds now is what leaving it compares with.
    if (auto* focused = dynamic_cast<gv::ui::Num*>(ActiveControl())) {
        focused->setTag(gv::vb::cstr(focused->Value()));
    }

    // The index counts from 0 and the cost rows from 1: index 2 gives row 3 the background of the
    // voucher form's sum box 2. A value outside 0 to 3 colours nothing.
    if (gintJyuryoZeiIdx >= 0 && gintJyuryoZeiIdx <= 3 && gfrmDenpyo != nullptr) {
        xNSyohi(gintJyuryoZeiIdx + 1)->setBackColor(gfrmDenpyo->xNSum(gintJyuryoZeiIdx)->BackColor());
    }
    // The panel stays only if the table exists, the setting is not 0 and the voucher's record has
    // the TDenBase-PlusOil column; loadKeptOil is called only then.
    if (!mclsDbAccess->TableExists(mCon, u"TUser2Info") || lngOf(gcolSelf, u"TSelfInfo-Env1014") == 0) {
        Picture3()->setVisible(false);
    }
    if (Picture3()->Visible()) {
        if (gcolDenBase->Exists(u"TDenBase-PlusOil")) {
            loadKeptOil();
        } else {
            Picture3()->setVisible(false);
        }
    }
    // Any amount other than 0, a negative one included, hides button 7. applyChildButtons below
    // may hide it too but does not show it again, and xCmdBtn_Click ignores a hidden button.
    if (curOf(gcolDenBaseOld, u"TDenBase-Azukari") != gv::Currency()) {
        xCmdBtn(7)->setVisible(false);
    }
    applyScreenMode();
    applyChildButtons();
    applyLoadRules();

    // The sample box: shown for a voucher that can be kept as a sample.
    if (gcolDenSample != nullptr && lngOf(gcolSelf, u"TSelfInfo-Env1064") == 1) {
        chkSample()->setVisible(true);
        if (dblOf(gcolDenSample, u"TDenSam-FolderNo") > 0) {
            chkSample()->setValue(1);
        }
        if (!editable()) {
            chkSample()->setEnabled(false);
        }
    } else {
        chkSample()->setVisible(false);
        chkSample()->setValue(0);
    }
    // Loading ran with the form disabled, so the billing total has not had its colour yet; this
    // call sets it, red for a negative total.
    xNSeikyu_Change(11);
}

// A read-only voucher can still be viewed and printed: its panels are locked, button 0 reads as
// print and button 1, register, is off.
void FQV2XD122_1::applyScreenMode() {
    const bool edit = editable();
    for (int i = 0; i <= 3; ++i) {
        MainPanel(i)->setEnabled(edit);
    }
    if (!edit) {
        xCmdBtn(0)->setCaptionStd(QStringLiteral("印刷"));
        xCmdBtn(1)->setEnabled(false);
    }
}

// Enabled and visible are decided apart: a missing row table only disables the button, while an
// option of 0 hides it. The option is looked at only where the table exists.
void FQV2XD122_1::applyChildButtons() {
    const std::int32_t type = lngOf(gcolDenBase, u"TDenBase-Type");
    if (gvsTDenEmploInfo == nullptr) {
        xCmdBtn(6)->setEnabled(false);
    } else {
        xCmdBtn(6)->setEnabled(type == 4 || type == 5 || type == 9);
        if (option(15) == 0) {
            xCmdBtn(6)->setVisible(false);
        }
    }
    if (gvsTDenBaseSInfo == nullptr) {
        xCmdBtn(7)->setEnabled(false);
    } else {
        // Row 0 is the heading, so 3 rows mean two billing parties. A voucher split among parties
        // takes no deposit, and runCommand keeps the same rule from the other side by refusing
        // command 7 while a deposit stands.
        if (gvsTDenBaseSInfo->Rows() > 2 || (gvsTDenBaseSInfoB != nullptr && gvsTDenBaseSInfoB->Rows() > 2)) {
            lockDeposit(true);
        }
        xCmdBtn(7)->setEnabled(isSaleOrReversal(type));
        if (CustomerTaxPassOn(settingOf(gcolUser, u"TUser-SyoTen")) == kNoTaxOnTheVoucher ||
            option(14) == 0) {
            xCmdBtn(7)->setVisible(false);
        }
    }
}

void FQV2XD122_1::formActivate() {
    if (!mblnLoaded) {
        unload();
    }
}

void FQV2XD122_1::formResize() {
    if (windowState() == gv::ui::WindowState::Minimized) {
        return;
    }
    if (windowState() == gv::ui::WindowState::Maximized) {
        setWindowState(gv::ui::WindowState::Normal);
    }
    // The dialog keeps the size it had at load. The stored height is 0 until formLoad sets it, so
    // earlier resizes are let through.
    if (mlngHeight > 0 && (Height() != mlngHeight || Width() != mlngWidth)) {
        setHeight(mlngHeight);
        setWidth(mlngWidth);
    }
}

// --- the command bar -----------------------------------------------------------------------

void FQV2XD122_1::xCmdBtn_Click(int index) {
    if (!xCmdBtn(index)->Visible()) {
        return;
    }
    mCommandBar->press(index);
}

// Holds box 8 against gcurHikiate1, box 3 against gcurHikiate2 and box 11 against their sum, and
// tells the first shortfall. The sign of the allocation sets the direction: with 500 allocated,
// 499 fails and 500 passes; with -500 allocated, -499 fails and -500 passes. An allocation of 0
// accepts any amount.
bool FQV2XD122_1::allocationsMet() {
    struct Check {
        gv::Currency amount;
        gv::Currency allocated;
        const QString& message;
    };
    const Check checks[] = {
        {gv::vb::ccur(xNSeikyu(8)->Value()), gcurHikiate1, kCostsBelowAllocation},
        {gv::vb::ccur(xNSeikyu(3)->Value()), gcurHikiate2, kServiceBelowAllocation},
        {gv::vb::ccur(xNSeikyu(11)->Value()), gcurHikiate1 + gcurHikiate2, kBillingBelowAllocation},
    };
    for (const Check& c : checks) {
        const gv::Currency zero;
        const bool short_ =
            (c.allocated > zero && c.amount < c.allocated) || (c.allocated < zero && c.amount > c.allocated);
        if (short_) {
            tell(c.message, gstrFormTitle);
            return false;
        }
    }
    return true;
}

bool FQV2XD122_1::billingCustomerDeleted() {
    return gfrmDenpyo != nullptr && gfrmDenpyo->billingCustomerDeleted();
}

bool FQV2XD122_1::datesAreDays() {
    for (int date = 1; date <= 3 && date * 3 <= int(xNDate.all().size()); ++date) {
        const int first = (date - 1) * 3;
        gv::ui::Combo& era = *xCDen(date);
        // Despite their names both helpers answer true when the date may stand. A false from
        // either ends the loop, so later dates are not looked at in this attempt.
        if (!RefuseImpossibleEraDateAtCommand(*mclsSysHelper, era.Caption(), Caption(), era, *xNDate(first),
                                              *xNDate(first + 1), *xNDate(first + 2))) {
            return false;
        }
        // A date given in part would be stored as no date without a word.
        if (!RefusePartEraDateAtCommand(era.Caption(), Caption(), *xNDate(first), *xNDate(first + 1),
                                        *xNDate(first + 2))) {
            return false;
        }
    }
    return true;
}

// Commands below 11 must first pass the dates, the allocations and the billing customer, with the
// dates looked at only for an editable voucher. Command 11, back, skips these, though its close
// still goes through formQueryUnload.
void FQV2XD122_1::runCommand(int index) {
    if (index < 11) {
        if ((editable() && !datesAreDays()) || !allocationsMet() || billingCustomerDeleted()) {
            return;
        }
    }
    // Set only after the checks, so a refused command leaves the former value. formQueryUnload
    // reads it to tell printing and registering from going back.
    mintLastBtn = index;
    if (index == 6 || index == 7) {
        if (index == 7 && gv::vb::cdbl(xNSeikyu(9)->Value()) != 0) {
            return;
        }
        // The list of costs open disables the panels; the closing check runs all the same, so
        // that the child dialog reads the sums as they stand.
        if (Navi_panel()->Visible()) {
            closeCostList();
        }
        if (editable()) {
            // This also writes the fields into the records before the child opens. Answers 999 and
            // 9999 do not stop the command, since the splits they report are what the child
            // dialogs are for.
            const std::int32_t answer = CheckAndAllocate(1);
            if (answer == -400) {
                return;
            }
            if (const int era = dateEraOf(answer); era >= 0) {
                tell(xCDen(era)->Caption() + QStringLiteral("を確認してください。"), kClosingTitle);
                return;
            }
        }
        openChild(index);
        return;
    }
    mCloseTimer->arm(gintUnloadDelay);
    gintTotalsCloseBtn = index;
    mCommandBar->keepBusy();
}

void FQV2XD122_1::openChild(int index) {
    // The pointer keeps ownership until the cast has shown the object to be a form, so the throw
    // frees it. After release the QPointer member only watches the child and turns null when it is
    // deleted.
    std::unique_ptr<QObject> object =
        gv::outside::createEntryObject(index == 6 ? kMechanicDialog : kApportionDialog);
    auto* child = dynamic_cast<gv::ui::Form*>(object.get());
    if (child == nullptr) {
        throw gv::VbError::typeMismatch();
    }
    object.release();
    (index == 6 ? mfrmQV2XD122_2 : mfrmQV2XD122_3) = child;
    // A child can refuse its own close by setting cancel; childUnloaded must run only for a close
    // that goes through.
    child->on(Ev::Unload, [this, index](Event& e) {
        if (!e.cancel) {
            childUnloaded(index);
        }
    });
    gintTotalsCloseBtn = index;
    mCommandBar->keepBusy();
    child->show(this);
}

// After command 7 the deposit lock is set anew in both directions: 3 rows in either table, meaning
// two parties, lock it, and fewer release it.
void FQV2XD122_1::childUnloaded(int index) {
    if (index == 7) {
        const bool apportioned = (gvsTDenBaseSInfoB != nullptr && gvsTDenBaseSInfoB->Rows() >= 3) ||
                                 (gvsTDenBaseSInfo != nullptr && gvsTDenBaseSInfo->Rows() >= 3);
        lockDeposit(apportioned);
    }
    Frame1()->setEnabled(true);
    xCmdBtn(11)->SetFocus();
}

void FQV2XD122_1::lockDeposit(bool locked) {
    DateFrame(0)->setEnabled(!locked);
    xNSeikyu(9)->setEnabled(!locked);
}

// --- closing -------------------------------------------------------------------------------

void FQV2XD122_1::formQueryUnload(Event& event) {
    // A close by the window system saves and prints nothing, whatever an earlier close left.
    if (event.unloadMode == 0) {
        gintTotalsCloseBtn = -1;
    }
    if (!mblnLoaded) {
        gintTotalsCloseBtn = -1;
        return;
    }
    // A read-only voucher closes without CheckAndAllocate, so nothing is written into its records.
    if (!editable()) {
        Frame1()->setEnabled(true);
        return;
    }
    // The list of costs open disables the panels: it is closed first so that the close always
    // validates and writes the dialog's edits back.
    if (Navi_panel()->Visible()) {
        closeCostList();
    }
    const std::int32_t answer = CheckAndAllocate(1);
    switch (answer) {
        case 9999:
            // Only print and register, commands 0 and 1, are held back by an apportionment that no
            // longer adds up; after command 11 the close goes on.
            if (mintLastBtn == 0 || mintLastBtn == 1) {
                tell(QStringLiteral("請求金額が変更されました。請求按分を確認してください。"), kClosingTitle);
                event.cancel = true;
                Frame1()->setEnabled(true);
                for (int i : {0, 1, 6, 7, 11}) {
                    xCmdBtn(i)->setEnabled(true);
                }
                xCmdBtn(7)->SetFocus();
                // The close stays cancelled whatever becomes of the apportionment dialog.
                gv::ui::runFromOutside(this, [this] { xCmdBtn_Click(7); });
                return;
            }
            break;
        // CheckDeposit has already told the user what is wrong, so only the focus moves here.
        // Answer 999 has likewise been told, whereas the date failures come without a message and
        // get theirs below.
        case -400:
            event.cancel = true;
            xNSeikyu(9)->SetFocus();
            break;
        case -300:
        case -200:
        case -100: {
            const int era = dateEraOf(answer);
            tell(xCDen(era)->Caption() + QStringLiteral("を確認してください。"), kClosingTitle);
            xNDate(dateYearOf(answer))->SetFocus();
            event.cancel = true;
            break;
        }
        case 999:
            event.cancel = true;
            break;
        default:
            break;
    }
    Frame1()->setEnabled(true);
}

void FQV2XD122_1::formUnload() {
    mclsDbAccess.reset();
    mclsSysHelper.reset();
    mclsQV2XCCVEHI.reset();
    mclsMankiCalc.reset();
    // The children are only forgotten here, not deleted.
    mfrmQV2XD122_2 = nullptr;
    mfrmQV2XD122_3 = nullptr;
    if (mCon.isOpen()) {
        mCon.close();
    }
    SetWindowEnabled(gfrmDenpyo, -1);
}

// --- the sample box ------------------------------------------------------------------------

void FQV2XD122_1::chkSample_Click() {
    if (chkSample()->Value() == 1) {
        gintSampleFlag = 1;
    } else {
        // Unticking also empties the sample's name in the record, so ticking the box again does
        // not bring the name back.
        gintSampleFlag = 0;
        if (gcolDenSample != nullptr) {
            gcolDenSample->SetValue(u"TDenSam-Name", QString());
        }
    }
}

}  // namespace garavio::voucher
