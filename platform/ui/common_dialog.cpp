/*
 * Runs the open and save dialogs for a form: both entry points go through show, which hands the
 * control's fields to the environment and keeps the answer in fileName_.
 */
#include "platform/ui/common_dialog.h"

#include "platform/ui/env.h"
#include "platform/ui/file_dialog.h"
#include "platform/values/vb_error.h"

namespace gv::ui {

CommonDialog::CommonDialog(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    // Nothing here can be tabbed to, so the base class's default of true is switched off.
    setTabStop(false);
}

CommonDialog::~CommonDialog() = default;

void CommonDialog::ShowOpen() {
    show(FileDialog::Open);
}

void CommonDialog::ShowSave() {
    show(FileDialog::Save);
}

void CommonDialog::show(FileDialog::Kind dialogKind) {
    const std::optional<QString> chosen = Env::get().showFileDialog({.kind = dialogKind,
                                                                     .title = dialogTitle_,
                                                                     .initDir = initDir_,
                                                                     .fileName = fileName_,
                                                                     .filter = filter_,
                                                                     .flags = flags_});
    // An empty optional means a cancel; without cancelError_ the caller's only sign of it is an
    // unchanged fileName_.
    if (chosen.has_value()) {
        fileName_ = *chosen;
    } else if (cancelError_) {
        throw VbError::cancelChosen();
    }
}

}  // namespace gv::ui
