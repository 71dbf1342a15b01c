#pragma once

#include <memory>

#include "platform/report/report.h"

namespace gv::ui {
class Form;
}

namespace garavio::estimate {

// The auction listing sheet: one A4 page holding the stock vehicle's photo (the file whose path
// the estimate form leaves in the tag of its button xCmdBtn1(7)), previewed over the estimate
// form, which stays disabled until the preview closes. One shared sheet at a time: each opening
// makes it afresh, and the estimate form releases it whenever it becomes active again.
class AFQV2VSEO_AA {
  public:
    AFQV2VSEO_AA();
    ~AFQV2VSEO_AA();
    AFQV2VSEO_AA(const AFQV2VSEO_AA&) = delete;
    AFQV2VSEO_AA& operator=(const AFQV2VSEO_AA&) = delete;

    // The sheet's layout: one detail band with the picture Image1.
    static const gv::report::Design& design();

    // Releases the shared sheet, makes a new one and shows its preview owned by the estimate
    // form; answers the preview window (nullptr when nothing is shown).
    static gv::ui::Form* open();
    // Releases the shared sheet (its preview closes with it). A sheet whose own handler is
    // running is only closed; it goes at the next opening or release.
    static void release();
    // The shared sheet, nullptr when none is held.
    static AFQV2VSEO_AA* instance();

    gv::report::Report& report() { return *report_; }

  private:
    void show();
    void ActiveReport_Initialize();
    void ActiveReport_ReportStart();
    void ActiveReport_ToolbarClick(const QString& caption);
    void previewClosed();

    std::unique_ptr<gv::report::Report> report_;
    int handling_ = 0;  // the sheet's handlers running: it must not be destroyed under them
};

}  // namespace garavio::estimate
