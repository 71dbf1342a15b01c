#pragma once

#include <QString>

#include <memory>

#include "platform/ui/form.h"

namespace gv::ui {
class CloseTimer;
class Timer;
}  // namespace gv::ui

namespace garavio::estimate {

// The frame of the estimate form's dialogs: a borderless form laid over the estimate form,
// captioned with the library's joined title parts, coloured for the estimate's mode, holding
// the estimate form disabled while it is open and enabling it again before its unload reaches
// the estimate form. It works on the estimate's records through the estimate form's connection.
// A dialog closes only through its close timer, after storing its closing button in
// glngDlgResult (10 OK, 11 cancel); every opening starts from 11, so a dialog closed otherwise
// never hands back an earlier dialog's OK.
class OwnedDialog : public gv::ui::Form {
  public:
    ~OwnedDialog() override;

    gv::ui::Item<gv::ui::Timer> Timer_Unload{this, u"Timer_Unload"};

    // Whether the estimate form's mode makes its dialogs read-only: the standard caption of its
    // first command button reads "参照", "原価更新" or "編集".
    static bool estimateReadOnly();

    // The dialog's place from the estimate form's top left corner, in twips.
    static constexpr gv::ui::Twips kLeftOffset = 9540;
    static constexpr gv::ui::Twips kTopOffset = 3400;

  protected:
    // The dialog built from its design, whose size is that of the whole (borderless) form.
    OwnedDialog(const QString& name, const gv::ui::FormDesign& design);

    // The dialog's part of opening, once it is placed, captioned, the estimate form disabled and
    // the mode colours applied: its records into its controls.
    virtual void loadDialog() = 0;
    // Read-only modes of the estimate: what the dialog disables so that only cancel works.
    virtual void lockForReading() = 0;
    // The dialog's part of closing, before the estimate form is enabled again.
    virtual void releaseDialog() {}

    // Stores the closing button and closes the dialog after the library's close delay.
    void closeWith(int result);
    // A library the dialog called asks it to close: the estimate form is to close too
    // (glngNextProc 1), nothing is saved and glngDlgResult keeps what the opening left there.
    void closeAtLibraryRequest();
    // Places the dialog at the offsets from the estimate form (what opening does).
    void placeOverEstimate(gv::ui::Twips leftOffset = kLeftOffset);

  private:
    void formLoad();
    void formQueryUnload(gv::ui::Event& event);

    std::unique_ptr<gv::ui::CloseTimer> closeTimer_;
};

}  // namespace garavio::estimate
