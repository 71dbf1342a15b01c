#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/ui/colour.h"
#include "platform/ui/form.h"

namespace gv::suite {
class SysHelper;
}
namespace gv::ui {
class CmdBtn;
class Grid;
class ImageList;
class Timer;
}  // namespace gv::ui

namespace garavio::vehicle {

class CCmdBtn;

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
};

// The common frame of the library's pickers: a modeless form over the caller's owner form with
// a command bar of twelve function-key buttons (only choose, F11, and back, F12, are visible),
// read-only grids whose row is confirmed with Enter, and a close timer. Choose and back set the
// picker's result flag and close the form 1000 ms later; the entry class reads the flag and the
// grids when the form unloads and raises the picker's event.
//
// Loading runs in this order: start-up flag, click relay, environment object (told the system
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
    // Makes a grid one of the picker's grids: read-only, focus colours, Enter and double-click
    // confirm, arrows move the focus, a row change withdraws the confirmation.
    void adoptGrid(gv::ui::Grid* grid, const PickerGridRules& rules);

    // The picker's own part of loading. False ends the load there: the form then shows as
    // designed, unplaced, with its owner left enabled.
    virtual bool setUp() = 0;
    // Extra work of every activation while the start-up flag is set.
    virtual void activated() {}
    // A row was confirmed by Enter or double-click (the follow-up, such as loading the next grid).
    virtual void rowConfirmed(gv::ui::Grid& grid, int row);
    // The confirmation of a grid was withdrawn by a row change.
    virtual void confirmationWithdrawn(gv::ui::Grid& grid);
    // The last releases before the form unloads (database objects).
    virtual void releaseOnClose() {}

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
    gv::suite::SysHelper& sysHelper() const { return *sysHelper_; }
    // Sends Tab (or Shift+Tab) through the environment object: the focus moves on.
    void sendTab(bool backwards = false) const;

  private:
    void formLoad();
    void formActivate();
    void formQueryUnload(gv::ui::Event& event);
    void formUnload();
    void pressed(int index, int button, int shift);
    void commandHandler(int command, int shift);
    void closeTimerTick();
    void gridKeyDown(gv::ui::Grid& grid, const PickerGridRules& rules, gv::ui::Event& event);
    void gridGotFocus(gv::ui::Grid& grid, const PickerGridRules& rules);
    void gridRowChanged(gv::ui::Grid& grid, const PickerGridRules& rules, const gv::ui::Event& event);
    void place();
    void addCommandBar(gv::ui::Twips top);

    QString fixedTitle_;
    std::int16_t& resultFlag_;
    bool startUp_ = false;
    std::unique_ptr<CCmdBtn> mclsCCmdBtn_;
    std::shared_ptr<gv::suite::SysHelper> sysHelper_;
    QPointer<gv::ui::Form> owner_;
    QList<gv::ui::Grid*> grids_;
};

}  // namespace garavio::vehicle
