#pragma once

#include <QString>

#include <functional>

namespace gv::ui {
class Form;
}

namespace garavio::estimate {

// A detail dialog of the estimate form (FQV2VSEO02 to FQV2VSEO13) or its auction listing sheet
// (AFQV2VSEO_AA) as the estimate form's buttons open it. The dialogs built so far are known by
// name; a dialog not known yet opens nothing.
struct EstimateDialog {
    // A new, unloaded form of the dialog; the estimate form shows it modeless, owned by itself,
    // watches its unload for the dialog's return, and the form is deleted once it has unloaded.
    std::function<gv::ui::Form*()> create;
    // A report shown its own way instead (the auction listing sheet): shows it owned by the
    // estimate form and answers its preview window, or nullptr when nothing is shown.
    std::function<gv::ui::Form*()> show;
    // Releases the report's shared object; every activation of the estimate form calls it.
    std::function<void()> release;
};

// Registers (or replaces) a dialog under its name.
void registerEstimateDialog(const QString& name, EstimateDialog dialog);
// The dialog registered under the name; an empty create when none is.
EstimateDialog estimateDialog(const QString& name);

}  // namespace garavio::estimate
