#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The printer saved per print number in the workstation's printer file DataBase/Printer.fdb
// (table TPrinter), and finding a printer by name in a printer list. The file is kept by a
// program of its own; nothing here writes it.
namespace gv::ui {
class Drop;
}

namespace gv::report {

// The saved name that means: the workstation's default printer.
inline const QString kDefaultPrinterChoice = QStringLiteral("通常使うプリンタ");

// Where the printer file of a library in that folder lies: the installation root (the folder
// cut before its first "Programs", exact case) followed by "DataBase/Printer.fdb"; a folder
// without "Programs" is taken whole and the name appended without a separator.
QString PrinterFilePath(const QString& libraryFolder);

// The printer saved for a print number: its name as stored (not trimmed), "通常使うプリンタ" for
// the default printer, or an empty text when nothing is saved (no file, no row, a Null name).
// The file is opened shared for this one read. A file that cannot be read (damaged, another
// password) raises db::DbError to the caller. The password is the setting PrinterFilePassword
// of section LocalSetting, 20486375 unless set.
QString GetSavedPrinterName(std::int32_t printNo);
QString GetSavedPrinterName(std::int32_t printNo, const QString& libraryFolder);

// What a printer list answers when it lacks the printer asked for.
enum class PrinterFallback {
    DefaultPrinter,  // the cost statement: no choice (-1), and at form load the default printer
    FirstPrinter,    // the weight-tax forms: the first printer (0)
    // The inspection guides: a saved printer that is not listed gives the first printer (0);
    // nothing saved gives the default printer, the first when even that is not listed.
    FirstWhenSavedMissing,
};

// The index of the first item equal to the name (whole text, case-sensitive); when none is,
// -1 (DefaultPrinter) or 0 (FirstPrinter). An empty name matches nothing.
int SelectPrinter(const QString& name, const QStringList& printers, PrinterFallback fallback);

// The printer a print form preselects at load: the saved one when listed; otherwise the
// default printer (DefaultPrinter; -1 when even that is not listed) or the first printer
// (FirstPrinter; FirstWhenSavedMissing when a name was saved, else the default). "通常使うプリンタ" selects
// the default printer under both rules.
int ChoosePrinter(const QString& savedName, const QStringList& printers, const QString& defaultPrinter,
                  PrinterFallback fallback);

// Fills a print form's printer list with the print system's printers in its order (the index as
// item data) and selects the printer saved for the print number by the rule given.
void FillPrinterList(gv::ui::Drop& list, std::int32_t printNo, PrinterFallback fallback);

}  // namespace gv::report
