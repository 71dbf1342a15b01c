#include "platform/report/print_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/paint.h"
#include "platform/report/paper.h"
#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/values/clock.h"
#include "platform/values/vb_error.h"

namespace gv::report {

namespace {

PrintSystem*& installed() {
    static PrintSystem* current = nullptr;
    return current;
}

// Sets a printer up for the document's sheet: the whole sheet is the page (no margin of the
// device), paper and orientation as the run set them.
void setUp(QPrinter& printer, const Document& document) {
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(document.setup.paperSize));
    printer.setPageOrientation(document.setup.orientation == 2 ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setDocName(document.setup.caption);
    printer.setCreator(QStringLiteral("Garavio"));
}

void paintOn(QPrinter& printer, const Document& document) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw VbError(482, QStringLiteral("プリンタ エラーです。"));
    }
    const double scale = printer.resolution() / 1440.0;
    PagePainter pages(painter);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        pages.paint(document.pages[i], document.setup);
        painter.restore();
    }
    painter.end();
}

}  // namespace

PrintSystem::~PrintSystem() {
    if (installed_) {
        installed() = previous_;
    }
}

void PrintSystem::install() {
    previous_ = installed();
    installed() = this;
    installed_ = true;
}

PrintSystem& PrintSystem::get() {
    if (installed() != nullptr) {
        return *installed();
    }
    static PrintSystem desktop;
    return desktop;
}

QStringList PrintSystem::printerNames() const {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(kPdfPrinter);
    return names;
}

QString PrintSystem::defaultPrinterName() const {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? kPdfPrinter : name;
}

QString PrintSystem::resolve(const QString& deviceName) const {
    if (!deviceName.isEmpty() && printerNames().contains(deviceName)) {
        return deviceName;
    }
    return defaultPrinterName();
}

QString PrintSystem::print(const Document& document, const QString& deviceName) {
    const QString device = resolve(deviceName);
    if (device == kPdfPrinter) {
        return printToPdfFile(document);
    }
    printOnQueue(document, device);
    return {};
}

void PrintSystem::printOnQueue(const Document& document, const QString& queue) {
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    setUp(printer, document);
    paintOn(printer, document);
}

namespace {

// Output/<caption>_<yyyyMMdd_HHmmss> under the installation root, without its ending.
QString outputStem(const QString& caption) {
    QString name = caption.isEmpty() ? QStringLiteral("report") : caption;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    if (name.startsWith(QLatin1Char('.'))) {
        name.replace(0, 1, QLatin1Char('_'));
    }
    return QDir(InstallRoot::outputDir())
        .filePath(name + QLatin1Char('_') + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

// The first of the stem's names that `claim` takes (the stem, then _2, _3 ...), passing over the
// names taken; empty when a name is free but cannot be claimed, or none is free.
template <class Claim>
QString firstClaimed(const QString& stem, Claim claim) {
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; !claim(path); ++n) {
        if (!private_file::isTaken(path) || n > 9999) {
            return {};  // the folder cannot be written
        }
        path = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf");
    }
    return path;
}

}  // namespace

QString PrintSystem::outputPathFor(const QString& caption, QFile& made) {
    return firstClaimed(outputStem(caption),
                        [&made](const QString& path) { return private_file::createNew(made, path); });
}

QString PrintSystem::freeOutputPathFor(const QString& caption) {
    return firstClaimed(outputStem(caption),
                        [](const QString& path) { return !private_file::isTaken(path); });
}

QString PrintSystem::printToPdfFile(const Document& document) {
    InstallRoot::ensureCreated();
    QFile made;
    const QString path = outputPathFor(document.setup.caption, made);
    if (path.isEmpty()) {
        throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
    }
    writePdf(document, made);
    made.close();
    if (!ui::Env::get().startProgram(QStringLiteral("xdg-open"), {path})) {
        // No viewer to open it with: at least say where the file is.
        ui::MsgBox box;
        box.text = QStringLiteral("PDFファイルを保存しました。\r\n") + QDir::toNativeSeparators(path);
        box.title = document.setup.caption;
        box.icon = ui::MsgIcon::Information;
        ui::messageBox(box);
    }
    return path;
}

bool PrintSystem::printWithDialog(const Document& document, const QString& deviceName) {
    const QString device = resolve(deviceName);
    QPrinter printer(QPrinter::HighResolution);
    // The PDF's name is only offered while the dialog is open: a file made at it now would have
    // the dialog ask whether to overwrite it. It is made when the person prints to it.
    QString offered;
    if (device == kPdfPrinter) {
        InstallRoot::ensureCreated();
        offered = freeOutputPathFor(document.setup.caption);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(offered);
    } else {
        printer.setPrinterName(device);
    }
    setUp(printer, document);
    printer.setFromTo(1, int(document.pages.size()));
    ui::Form* active = ui::Form::active();
    QPrintDialog dialog(&printer, active != nullptr ? active->window() : nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // A PDF file is written through the descriptor that made or opened it, never by its name
    // again: the offered name is made private and through no link put at it (taken meanwhile,
    // the next free one); a file the person chose is written through no link either.
    QFile pdf;
    QString pdfPath;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        pdfPath = printer.outputFileName();
        if (pdfPath == offered) {
            if (!private_file::createNew(pdf, offered)) {
                pdfPath = outputPathFor(document.setup.caption, pdf);
            }
        } else if (!private_file::openForOverwrite(pdf, pdfPath)) {
            pdfPath.clear();
        }
        if (pdfPath.isEmpty()) {
            throw VbError(75, QStringLiteral("パス名またはファイル名へのアクセス エラーです。"));
        }
    }
    // Choosing a printer in the dialog loads that printer's own paper; the report's sheet is fixed.
    setUp(printer, document);
    Document chosen = document;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int from = std::max(1, printer.fromPage());
        const int to = std::min(int(document.pages.size()), printer.toPage() > 0 ? printer.toPage() : from);
        chosen.pages.assign(document.pages.begin() + (from - 1),
                            document.pages.begin() + std::max(from - 1, to));
    }
    if (!pdf.isOpen()) {
        paintOn(printer, chosen);
        return true;
    }
    writePdf(chosen, pdf);
    pdf.close();
    // A PDF chosen in the dialog opens as one from "PDFファイル" does.
    ui::Env::get().startProgram(QStringLiteral("xdg-open"), {pdfPath});
    return true;
}

}  // namespace gv::report
