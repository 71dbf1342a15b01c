/*
 * Carries a dialog of the estimate form from opening to closing, with the differences between
 * dialogs held in one table of frame values. Loading resets the global result, lets the derived
 * class prepare and fill its controls, and disables the estimate form; unloading enables it again.
 * Commands from the bar reach runCommand, which confirms or cancels by storing a result in
 * glngDlgResult and arming the close timer. The table is built once and then has to stay put,
 * because each dialog keeps a pointer to its entry.
 */
#include "estimate/dialogs/owned_dialog.h"

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/column_limits.h"
#include "foundation/era_fields.h"
#include "foundation/set_window_enabled.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/event_error.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/timer.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// xCmdBtn(0) to xCmdBtn(11), on F1 to F12.
constexpr int kBarButtons = 12;

QStringList editAndCostUpdate() {
    return {QStringLiteral("編集"), QStringLiteral("原価更新")};
}

// Builds the table in two passes: the lambda sets what differs from row to row, and the loop after
// it overrides the three dialogs that need more. What neither sets keeps the defaults of
// DialogFrame, such as leftOffset 9540 and inputFrame 6.
QList<DialogFrame> makeFrames() {
    const auto dialog = [](const char16_t* name, const char16_t* caption, const char16_t* opener,
                           QList<int> readOnlyButtons) {
        DialogFrame frame;
        frame.name = QString::fromUtf16(name);
        frame.designedCaption = QString::fromUtf16(caption);
        frame.opener = QString::fromUtf16(opener);
        frame.readOnlyCaptions = editAndCostUpdate();
        frame.readOnlyButtons = std::move(readOnlyButtons);
        return frame;
    };
    QList<DialogFrame> frames{
        dialog(u"FQV2VSEO02", u"付属品価格設定 - ", u"xVSCmd(4)", {0, 1, 10}),
        dialog(u"FQV2VSEO03", u"特別仕様設定 - ", u"xVSCmd(5)", {0, 1, 10}),
        dialog(u"FQV2VSEO04", u"手続代行費用設定 - ", u"xVSCmd(6)", {10}),
        // The statutory costs also take the reference caption as read-only, and keep their
        // standard recycling fees (button 0) from being set.
        dialog(u"FQV2VSEO05", u"", u"xVSCmd(7)", {0, 10}),
        dialog(u"FQV2VSEO06", u"下取車両設定 - ", u"xVSCmd(8)", {0, 1, 10}),
        dialog(u"FQV2VSEO07", u"セールスポイント設定 - ", u"xCmdBtn1(1)", {10}),
        dialog(u"FQV2VSEO08", u"特記事項設定 - ", u"xCmdBtn1(2)", {10}),
        dialog(u"FQV2VSEO09", u"料金設定 - ", u"xCmdBtn1(3)", {10}),
        dialog(u"FQV2VSEO10", u"ご購入者・登録名義人設定 - ", u"xCmdBtn1(4)", {10}),
        dialog(u"FQV2VSEO12", u"原価情報設定 - ", u"xCmdBtn1(6)", {10}),
        dialog(u"FQV2VSEO13", u"消費税内訳設定 - ", u"xVSCmd(13)", {10}),
        dialog(u"AFQV2VSEO_AA", u"", u"xCmdBtn1(7)", {}),
    };
    for (DialogFrame& frame : frames) {
        if (frame.name == u"FQV2VSEO05") {
            frame.readOnlyCaptions.prepend(QStringLiteral("参照"));
        } else if (frame.name == u"FQV2VSEO12") {
            // Only its costs may be updated in "原価更新": there it stays editable.
            frame.leftOffset = 64;
            frame.modeColours = false;
            frame.readOnlyCaptions = QStringList{QStringLiteral("編集")};
            frame.inputFrame = 0;
            frame.firstTabBeforeDisabling = true;
            frame.resultAfterSave = true;
            frame.expenseEntryWithStock = true;
        } else if (frame.name == u"AFQV2VSEO_AA") {
            // The report has a frame of its own: never read-only, no mode colours.
            frame.leftOffset = 100;
            frame.modeColours = false;
            frame.readOnlyCaptions.clear();
            frame.inputFrame = -1;
        }
    }
    return frames;
}

// The fallback for an unlisted name. Its empty readOnlyCaptions can match no mode, and it is
// static because dialogs hold its address.
const DialogFrame& commonFrame() {
    static const DialogFrame frame{.readOnlyCaptions = {}, .inputFrame = -1};
    return frame;
}

}  // namespace

const QList<DialogFrame>& dialogFrames() {
    static const QList<DialogFrame> frames = makeFrames();
    return frames;
}

const DialogFrame& dialogFrame(const QString& name) {
    for (const DialogFrame& frame : dialogFrames()) {
        if (frame.name == name) {
            return frame;
        }
    }
    return commonFrame();
}

const gv::ui::FormDesign& codedDialogDesign() {
    static const gv::ui::FormDesign design{.width = 5730, .height = 7590, .font = {u"ＭＳ ゴシック", 9}};
    return design;
}

gv::ui::Rect listingSheetWindow() {
    if (gfrmEstOrder == nullptr) {
        return {};
    }
    // With the listing sheet's margin of 100, an estimate form at 0, 0 of 15000 by 11000 gives a
    // window at 100, 3400 of 14800 by 7500.
    const gv::ui::Twips margin = dialogFrame(QStringLiteral("AFQV2VSEO_AA")).leftOffset;
    return {gfrmEstOrder->Left() + margin, gfrmEstOrder->Top() + OwnedDialog::kTopOffset,
            gfrmEstOrder->Width() - 2 * margin, gfrmEstOrder->Height() - OwnedDialog::kTopOffset - margin};
}

// The virtual hooks are reached from the Load and QueryUnload events instead of being called here,
// since a call during this constructor would not reach the derived class's overrides.
OwnedDialog::OwnedDialog(const QString& name, const gv::ui::FormDesign& design)
    : Form(name), frame_(&dialogFrame(name)) {
    setBorderStyle(0);
    setMaxButton(false);
    setControlBox(false);
    setShowInTaskbar(false);
    setDeleteOnUnload(true);
    applyDesign(design);
    if (!frame_->designedCaption.isEmpty()) {
        setCaption(frame_->designedCaption);
    }
    // Without a border the client area is the whole form.
    setClientSize(design.width, design.height);
    add<gv::ui::Timer>(QStringLiteral("Timer_Unload"));
    Timer_Unload()->setEnabled(false);
    closeTimer_ = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
}

OwnedDialog::~OwnedDialog() = default;

// The caption is read afresh at each call; without an estimate form the answer is false.
bool OwnedDialog::estimateReadOnly() const {
    return gfrmEstOrder != nullptr &&
           frame_->readOnlyCaptions.contains(gfrmEstOrder->xCmdBtn(0)->CaptionStd());
}

void OwnedDialog::placeOverEstimate() {
    if (gfrmEstOrder == nullptr) {
        return;
    }
    move({gfrmEstOrder->Left() + frame_->leftOffset, gfrmEstOrder->Top() + kTopOffset, Width(), Height()});
}

void OwnedDialog::formLoad() {
    glngDlgResult = 11;
    // Each arming of the close timer in this class uses this delay, the failure path below
    // included, so it is set before the steps that can throw.
    gintUnloadDelay = 500;
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    try {
        prepareDialog();
        // Comes after prepareDialog and before loadDialog, so the limits are in place when the
        // records' values arrive.
        if (gcnEstOrder != nullptr) {
            LimitFieldsToColumns(*this, *gcnEstOrder);
        }
        placeOverEstimate();
        setCaption(gstrTitleName1 + gstrTitleName2 + gstrTitleName3);
        if (frame_->firstTabBeforeDisabling) {
            item<gv::ui::TabControl>(u"SSTab1")->setTab(0);
        }
        SetWindowEnabled(gfrmEstOrder, 0);
        if (frame_->modeColours) {
            ApplyModeColours(*this);
        }
        loadDialog();
        // Locking runs last so that it overrides what loadDialog did to the same controls.
        // lockForReading follows lockByFrame and can add to what the table disabled.
        if (estimateReadOnly()) {
            lockByFrame();
            lockForReading();
        }
    } catch (...) {
        // A dialog that could not read its records closes at once as cancelled: the estimate
        // form must not stay disabled under a dialog that holds nothing.
        gv::ui::reportCurrentError(this);
        closeWith(11);
    }
}

// For FQV2VSEO05 this disables xCmdBtn(0), xCmdBtn(10) and SubFrame(6).
void OwnedDialog::lockByFrame() {
    for (const int button : frame_->readOnlyButtons) {
        item<gv::ui::Control>(u"xCmdBtn", button)->setEnabled(false);
    }
    if (frame_->inputFrame >= 0) {
        item<gv::ui::Control>(u"SubFrame", frame_->inputFrame)->setEnabled(false);
    }
    // Placed after the disabling so that nothing in this method turns the expense entry off again.
    // A stock number of 0 counts as no stock vehicle.
    if (frame_->expenseEntryWithStock && numberIn(gclsCCOLEO, u"TVSE-StockNo") != 0) {
        item<gv::ui::Control>(u"xVSCmd", 0)->setEnabled(true);
    }
}

void OwnedDialog::formQueryUnload(Event& event) {
    // An unload that was already cancelled leaves the dialog open, so the estimate form has to
    // stay disabled and nothing is released.
    if (event.cancel) {
        return;
    }
    releaseDialog();
    SetWindowEnabled(gfrmEstOrder, -1);
}

// Checks the watched dates in the order they were added and stops at the first refusal, before a
// result is stored or anything is saved. The Refuse functions return false when they have refused,
// hence the negations.
bool OwnedDialog::confirm(const std::function<void()>& save) {
    const gv::suite::SysHelper helper;
    for (EraDate& date : eraDates_) {
        if (date.yearAndMonth) {
            // A control that has been destroyed leaves its QPointer null, and that date is then
            // skipped.
            if (date.era != nullptr && date.year != nullptr && date.month != nullptr &&
                !RefuseImpossibleFirstRegistrationAtCommand(helper, date.caption, Caption(), *date.era,
                                                            *date.year, *date.month)) {
                return false;
            }
            continue;
        }
        // The || stops at an impossible date, so the check for a partly given one is not run on
        // top of it.
        if (date.era != nullptr && date.year != nullptr && date.month != nullptr && date.day != nullptr &&
            (!RefuseImpossibleEraDateAtCommand(helper, date.caption, Caption(), *date.era, *date.year,
                                               *date.month, *date.day) ||
             !RefusePartEraDateAtCommand(date.caption, Caption(), *date.year, *date.month, *date.day))) {
            return false;
        }
    }
    // Saving first means that a save that throws leaves glngDlgResult as it was and the timer
    // unarmed.
    if (frame_->resultAfterSave) {
        save();
        closeWith(10);
        return true;
    }
    // Here the result is already 10 while the save runs. A throw skips the arming, so the dialog
    // stays open.
    glngDlgResult = 10;
    save();
    closeTimer_->arm(gintUnloadDelay);
    return true;
}

// WatchEraDate covers the moment the date is left; the entry in eraDates_ is for the second check,
// in confirm.
void OwnedDialog::watchEraDate(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year,
                               gv::ui::Num& month, gv::ui::Num& day) {
    WatchEraDate(caption, era, year, month, day);
    eraDates_.append({caption, &era, &year, &month, &day});
}

void OwnedDialog::watchFirstRegistration(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year,
                                         gv::ui::Num& month) {
    EnterEraDatePartByPart(year, month);
    // The day pointer stays null here, and yearAndMonth sends confirm to the check that does not
    // need it.
    eraDates_.append({.caption = caption, .era = &era, .year = &year, .month = &month, .yearAndMonth = true});
}

void OwnedDialog::closeWith(int result) {
    glngDlgResult = result;
    closeTimer_->arm(gintUnloadDelay);
}

void OwnedDialog::addCommandBar(gv::ui::Frame& bar, std::initializer_list<DialogBarButton> shown) {
    commandBar_ = addDialogBar(*this, bar, shown, [this](int index) { runCommand(index); });
}

// CommandBar numbers its commands from 1, so command 11 becomes index 10, the confirming one. The
// callback in addCommandBar passes its index on unchanged.
void OwnedDialog::useCommandBar(const QList<gv::ui::CmdBtn*>& buttons, gv::ui::Frame& bar) {
    commandBar_ =
        std::make_unique<gv::ui::CommandBar>(buttons, std::make_unique<gv::ui::FrameGuard>(bar),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
}

void OwnedDialog::xCmdBtn_Click(int index) {
    // commandBar_ is null until the derived dialog has set up its bar. The index is checked before
    // the button is looked up, with 12 the first one refused at the upper end.
    if (commandBar_ == nullptr || index < 0 || index >= kBarButtons) {
        return;
    }
    auto* button = item<gv::ui::CmdBtn>(u"xCmdBtn", index);
    if (!button->Visible() || !button->isEnabledInForm()) {
        return;
    }
    commandBar_->press(index);
}

// An index other than 10 and 11 does nothing here. The bar is kept busy only when confirm
// succeeds, so after a refused date the user can correct it and press again.
void OwnedDialog::runCommand(int index) {
    if (index == 10) {
        if (confirm([this] { saveDialog(); })) {
            commandBar_->keepBusy();
        }
    } else if (index == 11) {
        closeWith(11);
        commandBar_->keepBusy();
    }
}

// Arms the timer directly instead of through closeWith, which would overwrite glngDlgResult.
void OwnedDialog::closeAtLibraryRequest() {
    glngNextProc = 1;
    closeTimer_->arm(gintUnloadDelay);
}

}  // namespace garavio::estimate
