/*
 * Gives the pickers their common behaviour: window set-up, command bar, locking of the owner and
 * keyboard handling in the adopted grids. The constructor wires the form's events; formLoad calls
 * the derived setUp, then places the picker and disables its owner, and formQueryUnload enables
 * the owner again and calls releaseOnClose. Grid events lead to rowPicked, or to rowConfirmed and
 * confirmationWithdrawn, with the grid's Tag recording what is confirmed. Commands lead to chosen
 * or wentBack, and closing then goes through a timer.
 */
#include "vehicle_library/pickers/picker_form.h"

#include <algorithm>

#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/keys.h"
#include "platform/ui/option.h"
#include "platform/ui/timer.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/picker_icons.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle {

using gv::ui::CmdBtn;
using gv::ui::Env;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;
using gv::ui::HighLight;

namespace {

constexpr int kButtonCount = 12;
constexpr int kChooseIndex = 10;
constexpr int kBackIndex = 11;
constexpr gv::ui::Twips kButtonWidth = 1215;
constexpr gv::ui::Twips kButtonHeight = 555;
constexpr gv::ui::Twips kBarMargin = 120;
constexpr gv::ui::Twips kBarBottomMargin = 60;
// Taken off the screen's height (the task bar) when a picker without owner centres itself.
constexpr gv::ui::Twips kTaskBarReserve = 450;

}  // namespace

// Only the address of resultFlag is kept, so the flag must outlive the picker. The other
// constructor is for pickers that report their result in their own way.
PickerForm::PickerForm(const QString& name, const gv::ui::FormDesign& design, gv::ui::Twips commandBarTop,
                       std::int16_t& resultFlag)
    : PickerForm(name, design, commandBarTop, PickerFrame{}) {
    resultFlag_ = &resultFlag;
}

PickerForm::PickerForm(const QString& name, const gv::ui::FormDesign& design, gv::ui::Twips commandBarTop,
                       const PickerFrame& frame)
    : Form(name), fixedTitle_(design.caption.toString()), frame_(frame) {
    setMaxButton(false);
    setShowInTaskbar(false);
    setDeleteOnUnload(true);

    static constexpr gv::ui::ControlDesign kSkeleton[] = {
        {gv::ui::kind<gv::ui::Timer>, u"Timer_Unload"},
        {gv::ui::kind<gv::ui::ImageList>, u"ImageList1"},
    };
    applyDesign({.font = {u"ＭＳ ゴシック"}, .controls = kSkeleton});
    applyDesign(design);
    // The bar is measured from the client area, so it can be added only after the form's own
    // design has been applied.
    addCommandBar(commandBarTop);

    Timer_Unload()->setEnabled(false);
    closeTimer_ = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    for (const QIcon& icon : pickerIcons()) {
        ImageList1()->add(icon);
    }

    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Unload, [this](Event& e) {
        if (!e.cancel) {
            formUnload();
        }
    });
}

PickerForm::~PickerForm() = default;

void PickerForm::addCommandBar(gv::ui::Twips top) {
    // The bar sits at the right of the client area and ends above its bottom edge: placed from
    // the outer window's size, the frame would cut the buttons off.
    const gv::ui::Twips height =
        std::clamp<gv::ui::Twips>(ScaleHeight() - kBarBottomMargin - top, 0, kButtonHeight);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = add<CmdBtn>(QStringLiteral("xCmdBtn"), i);
        // Buttons are placed from the right edge. With a client width of 15240 twips, index 10
        // starts at 15240 - 120 - 2 * 1215 = 12690 and index 11 at 13905, which leaves the margin
        // of 120. On a narrow form the hidden buttons on the left would fall below 0 and are held
        // there.
        const gv::ui::Twips left = ScaleWidth() - kBarMargin - (kButtonCount - i) * kButtonWidth;
        button->move({std::max<gv::ui::Twips>(0, left), top, kButtonWidth, height});
        button->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        button->setVisible(i >= kChooseIndex);
        if (i == kChooseIndex) {
            button->setCaption(QStringLiteral("選択"));
        } else if (i == kBackIndex) {
            button->setCaption(QStringLiteral("戻る"));
        }
    }
    // The library's busy flag guards every picker's bar at once; back always gets through.
    commandBar_ = std::make_unique<gv::ui::CommandBar>(
        xCmdBtn.all(), std::make_unique<gv::ui::FlagGuard>(gblnCmdBusy),
        [this](int command, int shift) { commandHandler(command, shift); });
    commandBar_->setAlwaysThrough({kBackCommand});
    // The bar stays inactive until formLoad and is switched off again in formQueryUnload.
    commandBar_->setActive(false);
}

// --- loading, activation, closing ----------------------------------------------------------

void PickerForm::formLoad() {
    startUp_ = true;
    commandBar_->setActive(true);
    sysHelper_ = shareSysHelper();
    sysHelper_->setSystemIdentity(context().systemIdentity);
    // The picker keeps its own owner: a later picker opened for another owner changes the
    // library's reference, but this one must still unlock the owner it locked.
    owner_ = dynamic_cast<gv::ui::Form*>(context().ownerReference.data());
    // Cleared before setUp, so that a picker that closes without a choice reports 0.
    if (resultFlag_ != nullptr) {
        *resultFlag_ = 0;
    }

    const bool placed = setUp();
    if (frame_.sizeLock) {
        lockSize();
    }
    if (!placed) {
        return;
    }
    if (frame_.iconByIdentity) {
        setIcon(ImageList1()->image(context().isVorniq() ? 2 : 1));
    }
    place();
    const LibraryContext& c = context();
    setCaption(c.titleName1 + fixedTitle_ + c.titleName3);
    // The simulated Enter must come first, since it confirms the current row that the choose
    // command then takes. A blank row is not confirmed, but the command still runs.
    if (choosesAtOnce() && !grids_.isEmpty()) {
        auto& [grid, rules] = grids_.first();
        Event enter{.kind = Ev::KeyDown, .keyCode = gv::ui::VkReturn, .shift = 0};
        gridKeyDown(*grid, rules, enter);
        commandHandler(kChooseCommand, 0);
    }
}

void PickerForm::place() {
    if (owner_ == nullptr) {
        centerOnScreen(kTaskBarReserve);
        return;
    }
    // The owner stays disabled while the picker is open; formQueryUnload has to undo this through
    // the same owner_.
    Env::get().enableWindow(owner_, false);
    centerOn(*owner_);
    if (frame_.placement == PickerFrame::Placement::BottomOnOwner) {
        // The picker's bottom edge on the owner's; left stays centred.
        const gv::ui::Twips top = owner_->Top() + owner_->Height() - Height();
        move({Left(), std::max<gv::ui::Twips>(0, top), Width(), Height()});
    }
}

void PickerForm::formActivate() {
    if (!startUp_) {
        if (frame_.unloadWhenStartUpFailed) {
            unload();
        }
        return;
    }
    if (!frame_.handlesActivation) {
        return;
    }
    Env::get().setWindowPos(this, gv::ui::ZOrder::Top);
    enableActivationControls();
    activated();
}

void PickerForm::enableAtActivation(const QList<gv::ui::Control*>& controls, bool disabledAtDesign) {
    for (gv::ui::Control* control : controls) {
        if (disabledAtDesign) {
            control->setEnabled(false);
        }
        enabledAtActivation_.append(control);
    }
}

void PickerForm::enableActivationControls() {
    for (gv::ui::Control* control : enabledAtActivation_) {
        if (control != nullptr && !control->Enabled()) {
            control->setEnabled(true);
        }
    }
}

// An option that is already on gets its handler called directly; one that is off is switched on,
// and clicked is not called from here.
void PickerForm::pickStartOption(gv::ui::Option& option, const std::function<void()>& clicked) {
    if (option.Value()) {
        clicked();
    } else {
        option.setValue(true);
    }
}

void PickerForm::formQueryUnload(Event& event) {
    if (event.cancel) {
        return;
    }
    if (owner_ != nullptr) {
        Env::get().enableWindow(owner_, true);
    }
    commandBar_->setActive(false);
    sysHelper_.reset();
    releaseOnClose();
}

void PickerForm::formUnload() {
    if (owner_ != nullptr && frame_.ownerToTopOnUnload) {
        Env::get().setWindowPos(owner_, gv::ui::ZOrder::Top);
    }
}

// --- commands ------------------------------------------------------------------------------

void PickerForm::commandHandler(int command, int /*shift*/) {
    bool close = command == kBackCommand;
    if (command == kBackCommand) {
        wentBack();
    } else if (command == kChooseCommand) {
        close = chosen();
    }
    // Back closes whatever wentBack does, while choose closes only if chosen returns true. A
    // choice that returns false leaves the picker open; it then waits on the busy flag only if
    // choiceWaits allows it, and a derived picker can close later through closeAfter.
    if (close) {
        closeTimer_->arm(kCloseDelayMs);
    } else if ((command >= 1 && command < kChooseCommand) || (command == kChooseCommand && choiceWaits())) {
        commandBar_->waitWhileBusy(1000);
    }
}

void PickerForm::closeAfter(int ms) {
    closeTimer_->arm(ms);
}

// --- grids ---------------------------------------------------------------------------------

void PickerForm::adoptGrid(Grid* grid, const PickerGridRules& rules) {
    grid->setEditable(false);
    grid->setSelectionMode(gv::ui::SelectionMode::ByRow);
    grid->setFixedCols(0);
    showFocus(*grid, rules, false);
    grid->setBackColorSel(kBrowsingSelection);
    grid->setHighLight(HighLight::WithFocus);
    grid->setTag(QStringLiteral("0"));
    grid->on(Ev::StartEdit, [](Event& e) { e.cancel = true; });
    // The handlers capture rules by value, because the caller's object may be a temporary.
    grid->on(Ev::KeyDown, [this, grid, rules](Event& e) { gridKeyDown(*grid, rules, e); });
    grid->on(Ev::DblClick, [this, grid, rules](Event&) {
        Event enter{.kind = Ev::KeyDown, .keyCode = gv::ui::VkReturn, .shift = 0};
        gridKeyDown(*grid, rules, enter);
    });
    grid->on(Ev::GotFocus, [this, grid, rules](Event&) { gridGotFocus(*grid, rules); });
    grid->on(Ev::LostFocus, [grid, rules](Event&) { showFocus(*grid, rules, false); });
    grid->on(Ev::AfterRowColChange, [this, grid, rules](Event& e) { gridRowChanged(*grid, rules, e); });
    grids_.append({grid, rules});
}

void PickerForm::showFocus(Grid& grid, const PickerGridRules& rules, bool focused) {
    const gv::ui::OleColor colour = focused ? kGridFocusColour : kGridGrey;
    if (rules.headingShowsFocus) {
        grid.setBackColorFixed(colour);
    } else {
        grid.setFocusColor(colour);
    }
}

QString PickerForm::rowKey(const Grid& grid, int row, const PickerGridRules& rules) {
    return rules.keyIsData ? grid.data(row, rules.keyCol).toString() : grid.text(row, rules.keyCol);
}

void PickerForm::gridKeyDown(Grid& grid, const PickerGridRules& rules, Event& event) {
    switch (event.keyCode) {
        case gv::ui::VkReturn: {
            const int row = grid.Row();
            if (grid.text(row, rules.keyCol).isEmpty()) {
                return;
            }
            if (!rules.confirmsRows) {
                rowPicked(grid, row);
                return;
            }
            const QString tag = rules.tagIsRowNumber ? QString::number(row) : rowKey(grid, row, rules);
            // When the Tag is a row number, Enter on the confirmed row does nothing at all. With a
            // key in the Tag, a second Enter skips the confirmation but can still enable the
            // choose button and move the focus.
            if (rules.tagIsRowNumber && tag == grid.Tag()) {
                return;
            }
            const bool newlyConfirmed = tag != grid.Tag();
            if (newlyConfirmed) {
                confirm(grid, row, rules.keyCol);
                // confirm has just stored the key column's text, which is replaced here because
                // the Tag may have to be the row number or the cell's data: row 3 with the text 12
                // gives "3" under tagIsRowNumber. It is set before rowConfirmed so that the
                // override finds the final Tag.
                grid.setTag(tag);
                rowConfirmed(grid, row);
            }
            if (rules.chooseOnEnter == ChooseOnEnter::Always ||
                (rules.chooseOnEnter == ChooseOnEnter::WhenNewlyConfirmed && newlyConfirmed)) {
                xCmdBtn(kChooseIndex)->setEnabled(true);
            }
            if (rules.tabAfterEnter) {
                sendTab();
            }
            return;
        }
        case gv::ui::VkRight:
        case gv::ui::VkLeft:
            if (rules.arrowsOnlyMoveFocus) {
                sendTab(event.keyCode == gv::ui::VkLeft);
                // Clearing the key code keeps the grid from acting on the arrow as well as the
                // focus moving.
                event.keyCode = 0;
            } else {
                sendTab(event.keyCode == gv::ui::VkLeft);
            }
            return;
        default:
            return;
    }
}

void PickerForm::gridGotFocus(Grid& grid, const PickerGridRules& rules) {
    showFocus(grid, rules, true);
    for (auto& [other, otherRules] : grids_) {
        if (other != &grid) {
            showFocus(*other, otherRules, false);
        }
    }
    // Greys the leading columns below the heading: with 21 rows and greyCols 2 that is rows 1 to
    // 20 of columns 0 and 1. A grid with only its heading has no such range.
    if (rules.greyCols > 0 && grid.Rows() > 1) {
        grid.setCellBackColor({1, 0, grid.Rows() - 1, rules.greyCols - 1}, kGridGrey);
    }
}

void PickerForm::gridRowChanged(Grid& grid, const PickerGridRules& rules, const Event& event) {
    if (event.newRow == event.oldRow || !rules.confirmsRows) {
        return;
    }
    // Moving onto a blank row keeps the confirmation; only another keyed row withdraws it.
    if (!rules.tagIsRowNumber && (grid.text(event.newRow, rules.keyCol).isEmpty() ||
                                  rowKey(grid, event.newRow, rules) == grid.Tag())) {
        return;
    }
    if (rules.rowChangeDisablesChoose) {
        xCmdBtn(kChooseIndex)->setEnabled(false);
    }
    withdraw(grid);
    confirmationWithdrawn(grid);
}

void PickerForm::rowConfirmed(Grid&, int) {}

void PickerForm::rowPicked(Grid&, int) {}

bool PickerForm::chosen() {
    if (resultFlag_ != nullptr) {
        *resultFlag_ = 1;
    }
    return true;
}

void PickerForm::wentBack() {
    if (resultFlag_ != nullptr) {
        *resultFlag_ = 0;
    }
}

void PickerForm::confirmationWithdrawn(Grid&) {}

// A row count of 0 or less keeps the grid's present size. The Tag ends as "0", so a picker that
// marks no choice differently must set its own value afterwards, as InitGrids does.
void PickerForm::setUpGrid(Grid& grid, int rows) {
    grid.clear();
    if (rows > 0) {
        grid.setRows(rows);
    }
    grid.setFocusColor(kGridGrey);
    withdraw(grid);
    moveCursor(grid, 1);
    grid.setTopRow(1);
}

void PickerForm::confirm(Grid& grid, int row, int keyCol) {
    grid.setTag(grid.text(row, keyCol));
    grid.setBackColorSel(kConfirmedSelection);
    grid.setHighLight(HighLight::Always);
}

// Meant for grids whose key is the text in keyCol, because confirm stores that text. If the rules
// take the key from the cell's data, a differing Tag would make the cursor move withdraw the
// confirmation again.
void PickerForm::preselect(Grid& grid, int row, int keyCol) {
    // The key goes to Tag first, so that moving the cursor onto the row withdraws nothing.
    confirm(grid, row, keyCol);
    moveCursor(grid, row);
    grid.setTopRow(row);
}

void PickerForm::withdraw(Grid& grid) {
    grid.setTag(QStringLiteral("0"));
    grid.setBackColorSel(kBrowsingSelection);
    grid.setHighLight(HighLight::WithFocus);
}

void PickerForm::moveCursor(Grid& grid, int row) {
    grid.select(row, std::max(grid.Col(), 0));
}

// Looks the Tag up as text and returns the first matching row below the fixed ones, or -1 when
// nothing is confirmed or the key is no longer listed.
int PickerForm::confirmedRow(const Grid& grid, int keyCol) {
    const QString& tag = grid.Tag();
    if (tag.isEmpty() || tag == QStringLiteral("0")) {
        return -1;
    }
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        if (grid.text(row, keyCol) == tag) {
            return row;
        }
    }
    return -1;
}

// Needs sysHelper_, which exists only from formLoad to formQueryUnload, so it must not be called
// outside that span. For the way back Shift comes before Tab in the key list.
void PickerForm::sendTab(bool backwards) const {
    static constexpr std::int16_t kTab[] = {gv::ui::VkTab};
    static constexpr std::int16_t kShiftTab[] = {gv::ui::VkShift, gv::ui::VkTab};
    if (backwards) {
        sysHelper_->SimulateKeys(u"AUTO", kShiftTab);
    } else {
        sysHelper_->SimulateKeys(u"AUTO", kTab);
    }
}

}  // namespace garavio::vehicle
