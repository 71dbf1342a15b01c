#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/print_system.h"

namespace gv::report::testing {

// A print system of the test's own printers: it lists them (with "PDFファイル" last, as on a
// workstation), records what is sent to a queue instead of printing, and answers print dialogs
// from a queue the test fills (a dialog nobody answered is cancelled). "PDFファイル" writes its
// file as on a workstation. Installed for its lifetime.
class FakePrintSystem : public PrintSystem {
  public:
    FakePrintSystem(QStringList queues, QString defaultQueue);
    ~FakePrintSystem() override;

    struct Job {
        QString queue;
        QString caption;
        int pages = 0;
        PageSetup setup;
        bool throughDialog = false;
        QString dialogPreset;  // the printer the dialog showed first
    };
    const std::vector<Job>& jobs() const { return jobs_; }

    // The next print dialog prints on this printer; an empty name cancels it.
    void answerDialog(const QString& printer) { dialogAnswers_.push_back(printer); }
    int dialogsShown() const { return dialogsShown_; }

    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    bool printWithDialog(const Document& document, const QString& deviceName) override;

  protected:
    void printOnQueue(const Document& document, const QString& queue) override;

  private:
    QStringList queues_;
    QString default_;
    std::vector<Job> jobs_;
    std::deque<QString> dialogAnswers_;
    int dialogsShown_ = 0;
    QString pendingPreset_;
    bool inDialog_ = false;
};

// The texts a document prints for a control, page by page, in order.
QStringList textsOf(const Document& document, const QString& name);
// The first text item of that control on a page; nullptr when it printed nothing there.
const TextItem* textItem(const Page& page, const QString& name);
const LineItem* lineItem(const Page& page, const QString& name);
// How many detail records a page holds (text items of that detail control).
int countOn(const Page& page, const QString& name);

}  // namespace gv::report::testing
