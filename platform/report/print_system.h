#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/report/document.h"

namespace gv::report {

// The printers of the workstation: its CUPS queues in the order CUPS lists them, then the
// pseudo-printer "PDFファイル", which writes the pages to a PDF file in Output/ of the
// installation root and opens it. One per process; tests install a fake
// (platform/report/testing/fake_print_system.h) in its place, as they do the form environment.
class PrintSystem {
  public:
    static inline const QString kPdfPrinter = QStringLiteral("PDFファイル");

    PrintSystem() = default;
    virtual ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    // The one installed last, else the workstation's own.
    static PrintSystem& get();

    virtual QStringList printerNames() const;
    // The CUPS default queue; "PDFファイル" when CUPS names none.
    virtual QString defaultPrinterName() const;
    // The printer a device name prints on: the name itself when listed, else the default (an
    // empty name, or a printer no longer installed).
    QString resolve(const QString& deviceName) const;

    // Prints the document without a dialog on that device (resolved as above). Answers the
    // PDF file written for "PDFファイル", else an empty text.
    QString print(const Document& document, const QString& deviceName);
    // Shows the print dialog preset to that device; prints on what the person chose unless
    // they cancelled (false).
    virtual bool printWithDialog(const Document& document, const QString& deviceName);

    // Where "PDFファイル" writes a document: Output/<caption>_<yyyyMMdd_HHmmss>.pdf under the
    // installation root, the caption's characters that cannot be in a file name replaced by
    // "_", a number added while the name is taken (by anything: a file, a folder, a symbolic
    // link even to nothing). The file is made there at once, empty and private, and left open
    // in `made` for the PDF to be written through; empty when none can be made.
    static QString outputPathFor(const QString& caption, QFile& made);
    // The name outputPathFor would make now, without making it; empty when none is free.
    static QString freeOutputPathFor(const QString& caption);

  protected:
    // Makes this the process-wide print system until it is destroyed.
    void install();
    // Sends the pages to a CUPS queue.
    virtual void printOnQueue(const Document& document, const QString& queue);
    // Writes the PDF file of "PDFファイル" and opens it with the desktop's viewer.
    QString printToPdfFile(const Document& document);

  private:
    PrintSystem* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace gv::report
