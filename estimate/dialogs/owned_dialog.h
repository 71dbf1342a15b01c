#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "estimate/dialogs/dialog_bar.h"
#include "platform/ui/form.h"
#include "platform/ui/units.h"

namespace gv::ui {
class CloseTimer;
class CmdBtn;
class Combo;
class CommandBar;
class Frame;
class Num;
class Timer;
}  // namespace gv::ui

namespace garavio::estimate {

// How the frame treats one of the estimate form's dialogs. Every dialog takes its values from
// the one table of them (dialogFrame); a form not named there gets the common values and is
// never read-only.
struct DialogFrame {
    QString name;
    // The caption the form carries until it loads (loading replaces it by the title parts).
    QString designedCaption;
    // The estimate form's control that opens it.
    QString opener;
    // Place from the estimate form's top left corner, in twips.
    gv::ui::Twips leftOffset = 9540;
    // Whether loading colours it with the estimate's mode colours.
    bool modeColours = true;
    // The captions of the estimate form's xCmdBtn(0) (its mode) that make it read-only, and what
    // is then disabled: these xCmdBtn and the input frame SubFrame(inputFrame) (-1: none).
    // Cancel (xCmdBtn(11)) stays usable.
    QStringList readOnlyCaptions;
    QList<int> readOnlyButtons;
    int inputFrame = 6;
    // The cost information's ways: its first tab (SSTab1) is chosen before the estimate form is
    // disabled; confirming stores the result after the save; read-only, its expense entry
    // xVSCmd(0) is enabled again when the estimate has a stock vehicle.
    bool firstTabBeforeDisabling = false;
    bool resultAfterSave = false;
    bool expenseEntryWithStock = false;
};

// The frame values of a dialog by its form name (FQV2VSEO02 ... FQV2VSEO13, AFQV2VSEO_AA).
const DialogFrame& dialogFrame(const QString& name);
// Every dialog of the table, in the order of their numbers.
const QList<DialogFrame>& dialogFrames();

// The auction listing sheet's window over the estimate form: its left offset and the dialogs'
// top offset, as wide as the estimate form less twice its left offset and reaching down to
// its left offset above the estimate form's bottom.
gv::ui::Rect listingSheetWindow();

// The design of a dialog whose controls are placed in code: the frame's size (5730 by 7590
// twips) and font (ＭＳ ゴシック 9), no controls.
const gv::ui::FormDesign& codedDialogDesign();

// The frame of the estimate form's dialogs: a borderless form laid over the estimate form,
// captioned with the library's joined title parts, coloured for the estimate's mode, holding
// the estimate form disabled while it is open and enabling it again before its unload reaches
// the estimate form; read-only, for its whole life, when the estimate form's mode is one of
// its read-only captions. It works on the estimate's records through the estimate form's
// connection. A dialog closes only through its close timer, after storing its closing button in
// glngDlgResult (10 OK, 11 cancel); every opening starts from 11, so a dialog closed otherwise
// never hands back an earlier dialog's OK.
class OwnedDialog : public gv::ui::Form {
  public:
    ~OwnedDialog() override;

    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // This dialog's values of the table.
    const DialogFrame& frame() const { return *frame_; }
    // Whether the estimate form's mode makes this dialog read-only.
    bool estimateReadOnly() const;

    // A click on the bar's xCmdBtn(index) or its function key: a button beyond the bar, hidden
    // or disabled does nothing; otherwise the bar runs its command.
    void xCmdBtn_Click(int index);

    static constexpr gv::ui::Twips kTopOffset = 3400;

  protected:
    // The dialog built from its design, whose size is that of the whole (borderless) form; its
    // frame values are those of its name.
    OwnedDialog(const QString& name, const gv::ui::FormDesign& design);

    // The dialog's part of opening that comes before it is placed.
    virtual void prepareDialog() {}
    // The dialog's part of opening, once it is placed, captioned, the estimate form disabled and
    // the mode colours applied: its records into its controls.
    virtual void loadDialog() = 0;
    // Read-only: what the dialog disables beyond what its frame values name.
    virtual void lockForReading() {}
    // The dialog's part of closing, before the estimate form is enabled again.
    virtual void releaseDialog() {}

    // The dialog's bar: the shown ones of xCmdBtn(0) to xCmdBtn(11) made in frame bar, or the
    // dialog's own designed buttons. Its presses run runCommand.
    void addCommandBar(gv::ui::Frame& bar, std::initializer_list<DialogBarButton> shown);
    void useCommandBar(const QList<gv::ui::CmdBtn*>& buttons, gv::ui::Frame& bar);
    gv::ui::CommandBar& commandBar() const { return *commandBar_; }
    // The bar's command index: 10 confirms with saveDialog, 11 cancels; both leave the bar busy
    // while the dialog closes. A dialog with buttons of its own handles them first and hands the
    // others on here.
    virtual void runCommand(int index);
    // What confirming saves.
    virtual void saveDialog() {}

    // Confirm: stores 10 and runs the save (the cost information saves first), then closes the
    // dialog after the library's close delay. A save that throws leaves the dialog open, and so
    // does an era date of the dialog (watchEraDate) that is no day or is given only in part, or a
    // first registration (watchFirstRegistration) given as a month alone or outside its era, refused naming
    // it: false then.
    bool confirm(const std::function<void()>& save);
    // An era date of the dialog: refused as it is left (WatchEraDate) and at confirming while it
    // is no day, named by its caption.
    void watchEraDate(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year, gv::ui::Num& month,
                      gv::ui::Num& day);
    // A first registration of the dialog (a year and a month, its day hidden): refused at confirming
    // while it is a month without its year or a year or month its era does not have, named by its
    // caption. A year alone is one.
    void watchFirstRegistration(const QString& caption, gv::ui::Combo& era, gv::ui::Num& year,
                                gv::ui::Num& month);
    // Stores the closing button and closes the dialog after the library's close delay.
    void closeWith(int result);
    // A library the dialog called asks it to close: the estimate form is to close too
    // (glngNextProc 1), nothing is saved and glngDlgResult keeps what the opening left there.
    void closeAtLibraryRequest();

  private:
    void formLoad();
    void formQueryUnload(gv::ui::Event& event);
    void placeOverEstimate();
    void lockByFrame();

    struct EraDate {
        QString caption;
        QPointer<gv::ui::Combo> era;
        QPointer<gv::ui::Num> year, month, day;
        bool yearAndMonth = false;  // a first registration: its day is hidden
    };
    QList<EraDate> eraDates_;
    const DialogFrame* frame_;
    std::unique_ptr<gv::ui::CloseTimer> closeTimer_;
    std::unique_ptr<gv::ui::CommandBar> commandBar_;
};

}  // namespace garavio::estimate
