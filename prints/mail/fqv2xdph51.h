#pragma once

#include <QString>

#include "prints/mail/mail_sheet.h"
#include "prints/template/print_window.h"

namespace garavio::prints {

// The window of the mail outputs: what is about to be printed (the kind, how many addressees
// and pages, the first and last of them), with the printer, preview box and command bar every
// print window has.
class FQV2XDPH51 : public PrintWindow {
  public:
    FQV2XDPH51(MailRun run, const QString& caption);
    ~FQV2XDPH51() override;

    const MailRun& run() const { return mRun; }

  private:
    void showSummary() override;
    std::unique_ptr<gv::report::Report> makeReport(const QString& printer) const override;

    MailRun mRun;
};

}  // namespace garavio::prints
