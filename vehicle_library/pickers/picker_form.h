#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/colour.h"
#include "platform/ui/form.h"

namespace gv::suite {
class SysHelper;
}
namespace gv::ui {
class CloseTimer;
class CmdBtn;
class CommandBar;
class Grid;
class ImageList;
class Option;
class Timer;
}  // namespace gv::ui

namespace garavio::vehicle {

// The pale blue back of the type and price pickers' forms: RGB (210, 228, 250).
inline constexpr gv::ui::OleColor kPickerBack = 0xFAE4D2;

// Colours of a picker grid.
inline constexpr gv::ui::OleColor kGridFocusColour = 0x8080FF;
inline constexpr gv::ui::OleColor kGridGrey = 0xE0E0E0;  // unfocused grid; greyed key columns
inline constexpr gv::ui::OleColor kBrowsingSelection = 0x00FFFF;
inline constexpr gv::ui::OleColor kConfirmedSelection = 0x00FF00;

// When Enter on a keyed row enables the choose button.
enum class ChooseOnEnter { Never, WhenNewlyConfirmed, Always };

// How one grid of a picker behaves where the pickers differ.
struct PickerGridRules {
    int keyCol = 0;
    ChooseOnEnter chooseOnEnter = ChooseOnEnter::WhenNewlyConfirmed;
    bool rowChangeDisablesChoose = true;
    // Right and Left only move the focus; the grid's own cursor stays.
    bool arrowsOnlyMoveFocus = false;
    // Columns 0 .. greyCols-1 of the data rows are painted grey whenever the grid takes the focus.
    int greyCols = 0;
    // Tag holds the confirmed row's number instead of its key; Enter on that row does nothing at
    // all, and every move to another row withdraws the confirmation, whatever the row holds.
    bool tagIsRowNumber = false;
    // False: Enter on a keyed row hands the row to rowPicked and confirms nothing; a row change
    // means nothing.
    bool confirmsRows = true;
    // Enter on a keyed row sends Tab afterwards (the focus moves on).
    bool tabAfterEnter = true;
    // The row's key is the data value of its key cell (the text is only what is shown).
    bool keyIsData = false;
    // The focus shows in the heading row's back colour instead of the grid's frame.
    bool headingShowsFocus = false;
};

// Where a picker's frame differs from the common one.
struct PickerFrame {
    enum class Placement { CentredOnOwner, BottomOnOwner };
    Placement placement = Placement::CentredOnOwner;
    // The icon follows the system identity; otherwise the design icon stays.
    bool iconByIdentity = true;
    bool sizeLock = true;
    // Activation brings the picker to the top (while the start-up flag is set).
    bool handlesActivation = true;
    // Activation unloads the picker once its start-up has failed.
    bool unloadWhenStartUpFailed = false;
    // The owner is brought to the top when the picker unloads.
    bool ownerToTopOnUnload = true;
};

// The common frame of the library's pickers: a modeless form over the caller's owner form with
// a command bar of twelve function-key buttons (only choose, F11, and back, F12, are visible),
// read-only grids whose row is confirmed with Enter, and a close timer. Choose and back set the
// picker's result flag and close the form 1000 ms later; the entry class reads the flag and the
// grids when the form unloads and raises the picker's event.
//
// Loading runs in this order: start-up flag, command bar, environment object (told the system
// identity), owner, result flag cleared, the picker's own set-up (setUp), icon, size lock,
// position (the owner is disabled), caption.
class PickerForm : public gv::ui::Form {
  public:
    static constexpr int kChooseCommand = 11;
    static constexpr int kBackCommand = 12;
    static constexpr int kCloseDelayMs = 1000;

    ~PickerForm() override;

    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};
    gv::ui::Item<gv::ui::ImageList> ImageList1{this, u"ImageList1"};
    // The owner the picker locks while it is open (none when shown without one).
    gv::ui::Form* pickerOwner() const { return owner_; }
    // False once the picker's start-up failed.
    bool startUp() const { return startUp_; }

    // The row of a grid whose key its Tag holds (the confirmed row), -1 when none is.
    static int confirmedRow(const gv::ui::Grid& grid, int keyCol);

  protected:
    // Builds the picker from its design, whose caption is the title between TitleName1 and
    // TitleName3, and puts the command bar below it at commandBarTop; resultFlag is the
    // picker's library-wide result flag.
    PickerForm(const QString& name, const gv::ui::FormDesign& design, gv::ui::Twips commandBarTop,
               std::int16_t& resultFlag);
    // A picker that keeps its result itself (in its Tag or its own members) instead of a flag.
    PickerForm(const QString& name, const gv::ui::FormDesign& design, gv::ui::Twips commandBarTop,
               const PickerFrame& frame);
    // Makes a grid one of the picker's grids: read-only, focus colours, Enter and double-click
    // confirm, arrows move the focus, a row change withdraws the confirmation.
    void adoptGrid(gv::ui::Grid* grid, const PickerGridRules& rules);

    // The picker's own part of loading. False ends the load there: the form then shows as
    // designed, unplaced, with its owner left enabled.
    virtual bool setUp() = 0;
    // Extra work of every activation while the start-up flag is set.
    virtual void activated() {}
    // Controls that every activation (while the start-up flag is set) enables again when they
    // are disabled: option frames disabled at design, grids a command disabled.
    void enableAtActivation(const QList<gv::ui::Control*>& controls, bool disabledAtDesign = false);
    // Enables them now, as an activation would.
    void enableActivationControls();
    // Picks the option a list starts from; when it is picked already no Click comes, so its
    // handler runs here instead.
    static void pickStartOption(gv::ui::Option& option, const std::function<void()>& clicked);
    // A row was confirmed by Enter or double-click (the follow-up, such as loading the next grid).
    virtual void rowConfirmed(gv::ui::Grid& grid, int row);
    // The confirmation of a grid was withdrawn by a row change.
    virtual void confirmationWithdrawn(gv::ui::Grid& grid);
    // The last releases before the form unloads (database objects).
    virtual void releaseOnClose() {}
    // Choose (command 11): the result flag becomes 1. False refuses the choice: the close timer
    // is not armed and the command waits like the hidden ones, unless choiceWaits() says not.
    virtual bool chosen();
    virtual bool choiceWaits() const { return true; }
    // True when the picker, once loaded, chooses at once without the operator: Enter on the first
    // grid's current row, then the choose command's handler (not through the command bar, so no
    // button takes the focus).
    virtual bool choosesAtOnce() const { return false; }
    // Back (command 12): the result flag becomes 0.
    virtual void wentBack();
    // Enter on a keyed row of a grid that confirms no rows.
    virtual void rowPicked(gv::ui::Grid& grid, int row);

    // Clears a grid and gives it the browsing looks: focus colour, yellow selection, highlight
    // while focused, Tag "0", cursor and first visible row at row 1. rows > 0 sets the row count.
    static void setUpGrid(gv::ui::Grid& grid, int rows);
    // Confirms a row: Tag takes its key; green selection, highlighted always.
    static void confirm(gv::ui::Grid& grid, int row, int keyCol);
    // Confirms a row at start-up: also puts the cursor and the first visible row on it.
    static void preselect(gv::ui::Grid& grid, int row, int keyCol);
    // Back to browsing: Tag "0", yellow selection highlighted while focused.
    static void withdraw(gv::ui::Grid& grid);
    // Moves a grid's cursor to a row (column kept, or the first column).
    static void moveCursor(gv::ui::Grid& grid, int row);

    void setStartUp(bool on) { startUp_ = on; }
    // Arms the close timer: the form unloads ms later.
    void closeAfter(int ms);
    gv::suite::SysHelper& sysHelper() const { return *sysHelper_; }
    // Sends Tab (or Shift+Tab) through the environment object: the focus moves on.
    void sendTab(bool backwards = false) const;

  private:
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formUnload();
    void commandHandler(int command, int shift);
    void gridKeyDown(gv::ui::Grid& grid, const PickerGridRules& rules, gv::ui::Event& event);
    void gridGotFocus(gv::ui::Grid& grid, const PickerGridRules& rules);
    static void showFocus(gv::ui::Grid& grid, const PickerGridRules& rules, bool focused);
    static QString rowKey(const gv::ui::Grid& grid, int row, const PickerGridRules& rules);
    void gridRowChanged(gv::ui::Grid& grid, const PickerGridRules& rules, const gv::ui::Event& event);
    void place();
    void addCommandBar(gv::ui::Twips top);

    QString fixedTitle_;
    std::int16_t* resultFlag_ = nullptr;
    PickerFrame frame_;
    bool startUp_ = false;
    std::unique_ptr<gv::ui::CommandBar> commandBar_;
    std::unique_ptr<gv::ui::CloseTimer> closeTimer_;
    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
    QPointer<gv::ui::Form> owner_;
    QList<std::pair<gv::ui::Grid*, PickerGridRules>> grids_;
    QList<QPointer<gv::ui::Control>> enabledAtActivation_;
};

// Creates a form of class F into `variable` (a holder's form variable; a form kept there before
// stays open but is no longer listened to) and opens it with open(form) (show or load). onUnload
// runs when the form unloads, while its controls can still be read, as long as `holder` lives and
// the form is still the one in `variable`. What open raises deletes the form and reaches the caller.
template <class F, class OnUnload, class Open>
F* openKept(QObject* holder, QPointer<gv::ui::Form>& variable, OnUnload onUnload, Open open) {
    auto* form = new F();
    variable = form;
    QPointer<QObject> alive(holder);
    QPointer<gv::ui::Form>* slot = &variable;
    form->on(gv::ui::Ev::Unload, [alive, slot, form, onUnload = std::move(onUnload)](gv::ui::Event& e) {
        if (!e.cancel && alive != nullptr && *slot == form) {
            onUnload(*form);
        }
    });
    try {
        open(*form);
    } catch (...) {
        variable = nullptr;
        form->setDeleteOnUnload(false);
        delete form;
        throw;
    }
    return form;
}

}  // namespace garavio::vehicle
