#include "estimate/dialogs/owned_dialog.h"

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/set_window_enabled.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/event_error.h"
#include "platform/ui/timer.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

OwnedDialog::OwnedDialog(const QString& name, const gv::ui::FormDesign& design) : Form(name) {
    setBorderStyle(0);
    setMaxButton(false);
    setControlBox(false);
    setShowInTaskbar(false);
    setDeleteOnUnload(true);
    applyDesign(design);
    // Without a border the client area is the whole form.
    setClientSize(design.width, design.height);
    add<gv::ui::Timer>(QStringLiteral("Timer_Unload"));
    Timer_Unload()->setEnabled(false);
    closeTimer_ = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
}

OwnedDialog::~OwnedDialog() = default;

bool OwnedDialog::estimateReadOnly() {
    if (gfrmEstOrder == nullptr) {
        return false;
    }
    const QString& mode = gfrmEstOrder->xCmdBtn(0)->CaptionStd();
    return mode == u"参照" || mode == u"原価更新" || mode == u"編集";
}

void OwnedDialog::placeOverEstimate(gv::ui::Twips leftOffset) {
    if (gfrmEstOrder == nullptr) {
        return;
    }
    move({gfrmEstOrder->Left() + leftOffset, gfrmEstOrder->Top() + kTopOffset, Width(), Height()});
}

void OwnedDialog::formLoad() {
    glngDlgResult = 11;
    gintUnloadDelay = 500;
    Timer_Unload()->setEnabled(false);
    Timer_Unload()->setInterval(0);
    placeOverEstimate();
    setCaption(gstrTitleName1 + gstrTitleName2 + gstrTitleName3);
    SetWindowEnabled(gfrmEstOrder, 0);
    ApplyModeColours(*this);
    try {
        loadDialog();
        if (estimateReadOnly()) {
            lockForReading();
        }
    } catch (...) {
        // A dialog that could not read its records closes at once as cancelled: the estimate
        // form must not stay disabled under a dialog that holds nothing.
        gv::ui::reportCurrentError(this);
        closeWith(11);
    }
}

void OwnedDialog::formQueryUnload(Event& event) {
    if (event.cancel) {
        return;
    }
    releaseDialog();
    SetWindowEnabled(gfrmEstOrder, -1);
}

void OwnedDialog::closeWith(int result) {
    glngDlgResult = result;
    closeTimer_->arm(gintUnloadDelay);
}

void OwnedDialog::closeAtLibraryRequest() {
    glngNextProc = 1;
    closeTimer_->arm(gintUnloadDelay);
}

}  // namespace garavio::estimate
