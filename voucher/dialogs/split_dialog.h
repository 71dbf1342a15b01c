#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <span>

#include "platform/db/connection.h"
#include "platform/rows/row_table.h"
#include "platform/ui/form.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/voucher_colours.h"

namespace gv::suite {
class DbAccess;
}
namespace gv::ui {
class CloseTimer;
class CmdBtn;
class CommandBar;
class Frame;
class Grid;
class Label;
class Num;
class Timer;
}  // namespace gv::ui

namespace garavio::voucher {

// Colours the two splitting dialogs share.
inline constexpr gv::ui::OleColor kDialogBackColour = 0xFAE4D2;
inline constexpr gv::ui::OleColor kRestRowTextColour = 0x9C6212;
inline constexpr gv::ui::OleColor kHeaderPanelColour = 0xFFFFFF;
inline constexpr gv::ui::OleColor kShadowColour = 0xA75E5E;

// The height of a splitting dialog\'s fields.
inline constexpr gv::ui::Twips kSplitFieldHeight = 330;

// The rows a splitting grid is designed with: the captions, the rest row and one more.
inline constexpr int kSplitDesignRows = 3;

// A column of a splitting dialog's grid, as designed.
struct SplitColumn {
    QStringView key;
    QStringView caption;
    int width;
    bool shown;
    gv::Align align;
};

// The frame of the totals dialog's two splitting dialogs (billing parties and mechanics): a
// borderless modeless form laid over the totals dialog, a main panel with a keyed grid, a
// command bar of twelve function buttons and a close timer. It opens its own connection when it
// loads (not connected, it closes itself at its first activation), reads the voucher's mode from
// the caption of the voucher form's first function button, runs each command half a second
// after its press with the bar disabled, and closes only through its close timer.
class SplitDialog : public gv::ui::Form {
  public:
    ~SplitDialog() override;

    gv::ui::Item<gv::ui::Frame> MainPanel{this, u"MainPanel"};
    gv::ui::Array<gv::ui::Frame> SubPanel{this, u"SubPanel"};
    gv::ui::Array<gv::ui::Label> xLGijutu{this, u"xLGijutu"};
    gv::ui::Array<gv::ui::Num> xNSum{this, u"xNSum"};
    gv::ui::Array<gv::ui::Num> xNColSum{this, u"xNColSum"};
    gv::ui::Item<gv::ui::Frame> Frame1{this, u"Frame1"};
    gv::ui::Array<gv::ui::CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // A click on function button i (also what code calls): ignored while a command runs or
    // when the button is hidden; the command runs half a second later.
    void xCmdBtn_Click(int index);

    // Whether the voucher behind the dialog is being registered or edited ("登録中",
    // "編集中" on the voucher form's first function button); any other caption is viewing.
    static bool voucherEditable();

  protected:
    // The dialog built from its design, with the command bar's captions by button index (the
    // buttons without one are hidden).
    SplitDialog(const QString& name, const gv::ui::FormDesign& design,
                std::initializer_list<std::pair<int, QStringView>> buttons);

    // The connection the dialog opened at load.
    virtual gv::db::Connection& dialogConnection() = 0;
    // The dialog's part of loading, once connected and placed over the voucher form.
    virtual void loadDialog() = 0;
    // Activation while the voucher is editable: the cursor into the grid.
    virtual void enterGrid() = 0;
    // The command of button i, run with the bar disabled.
    virtual void runCommand(int index) = 0;

    // Makes a grid the dialog's editing grid: editable, hearing the release of the key that
    // ended an edit, with Home and End in the cell editor moving the cursor to the row's first
    // or last cell and Left and Right leaving an editor not typed into yet. The dialogs open the
    // editor on every cell the cursor reaches, and move on by the keys let go (some of them
    // sent right after the editor opened), which would otherwise only move the caret.
    static void adoptGrid(gv::ui::Grid& grid);
    // Lays out a splitting grid: its keyed columns with their captions in row 0, three rows of
    // which two are fixed (the captions and the rest row), three fixed columns.
    static void designGrid(gv::ui::Grid& grid, std::span<const SplitColumn> columns);
    // A figure the dialog shows and the person does not type: locked, out of the tab order,
    // negative values allowed.
    static void showFigure(gv::ui::Num& field, const QString& format);
    // Asks in an OK/Cancel box titled with the dialog's title whether the row named so goes.
    bool confirmDelete(const QString& name);
    // Disables the main panel and the given buttons unless the voucher is editable; answers
    // whether it is.
    bool applyScreenMode(std::initializer_list<int> editButtons);
    // Arms the close timer with the library's close delay.
    void armCloseTimer();
    // Lets the bar take presses again (a command that moves the cursor afterwards needs it).
    void enableCommandBar();

    std::unique_ptr<gv::suite::DbAccess> mobjDbAccess;
    bool mblnConnected = false;

  private:
    void formLoad();
    void formActivate();
    void formUnload();

    std::unique_ptr<gv::ui::CommandBar> commandBar_;
    std::unique_ptr<gv::ui::CloseTimer> closeTimer_;
};

// A row table's cells found by column key: each cell's display text and its stored value.
class KeyedCells {
  public:
    explicit KeyedCells(gv::RowTable& table) : table_(table) {}

    int col(QStringView key) const;
    QString text(int row, QStringView key) const;
    void setText(int row, QStringView key, const QString& text);
    QVariant stored(int row, QStringView key) const;
    void setStored(int row, QStringView key, const QVariant& value);
    // Display text and stored value at once.
    void set(int row, QStringView key, const QString& text, const QVariant& value);
    // The amount a display text stands for (an empty text is 0).
    gv::Currency amount(int row, QStringView key) const;

  private:
    gv::RowTable& table_;
};

// --- the figures of a split ------------------------------------------------------------------

// A text the entry rules can take as a number: empty, or numeric within the range of an
// amount (a longer one is no figure the rules or the save could hold).
bool isNumberText(const QString& text);
// Amounts as the grids show them: whole yen with separators, 0 as an empty text.
QString yenText(const QVariant& value);
// Ratios as the grids show them after a recomputation ("##0.00").
QString ratioText(const QVariant& value);
// The share of a total that a percentage gives: p / 100 × total in double precision, cut
// toward zero, so the yen cut off stay with the rest row.
gv::Currency shareOf(gv::Currency percent, gv::Currency total);

}  // namespace garavio::voucher
