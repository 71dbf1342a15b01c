/*
 * Finds the printer name saved for a print number and turns it into an index of a printer list.
 * PrinterFilePath locates the file, GetSavedPrinterName reads one row of it, and ChoosePrinter
 * applies the fallback rule to that name, leaving the matching to SelectPrinter. FillPrinterList
 * runs this chain for a drop-down list. Nothing is cached between calls, so each lookup opens the
 * file anew.
 */
#include "platform/report/saved_printer.h"

#include <QFileInfo>

#include "platform/localdb/local_database.h"
#include "platform/report/print_system.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/drop.h"
#include "platform/values/vb.h"

namespace gv::report {

namespace {

// The printer file's password unless the workstation's settings name another.
const QString kDefaultPassword = QStringLiteral("20486375");

QString printerFileConnect() {
    const QString configured =
        gv::profile::GetPrivateProfileString(u"LocalSetting", u"PrinterFilePassword", QString(), 1024,
                                             gv::suite::DbAccess().SettingsFilePath())
            .text;
    return QStringLiteral(";pwd=") + (configured.isEmpty() ? kDefaultPassword : configured);
}

}  // namespace

// The cut keeps the separator in front of "Programs": "D:/Suite/Programs/" is cut at 9 to
// "D:/Suite/" and gives "D:/Suite/DataBase/Printer.fdb".
QString PrinterFilePath(const QString& libraryFolder) {
    const qsizetype cut = libraryFolder.indexOf(QStringLiteral("Programs"), 0, Qt::CaseSensitive);
    const QString root = cut < 0 ? libraryFolder : libraryFolder.left(cut);
    return root + QStringLiteral("DataBase/Printer.fdb");
}

QString GetSavedPrinterName(std::int32_t printNo) {
    // The slash matters only when the folder holds no "Programs", since the file's path is then
    // appended to the whole text.
    return GetSavedPrinterName(printNo, gv::InstallRoot::programsDir() + QLatin1Char('/'));
}

QString GetSavedPrinterName(std::int32_t printNo, const QString& libraryFolder) {
    const QString path = PrinterFilePath(libraryFolder);
    // A missing file counts as nothing saved; testing for it first keeps that case apart from a
    // file that fails to open, whose error goes to the caller.
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    auto database = gv::localdb::Database::OpenDatabase(path, false, false, printerFileConnect());
    auto row = database->OpenRecordset(QStringLiteral("SELECT TOP 1 TPrinter.* ") +
                                       QStringLiteral("FROM TPrinter WHERE [TPrint-No]= ") +
                                       QString::number(printNo));
    QString name;
    if (!row->eof()) {
        const gv::Value value = row->value(u"TPrint-PrName");
        name = gv::vb::isNull(value) ? QString() : gv::vb::cstr(value);
    }
    row->close();
    database->Close();
    return name;
}

int SelectPrinter(const QString& name, const QStringList& printers, PrinterFallback fallback) {
    for (int i = 0; i < printers.size(); ++i) {
        if (!name.isEmpty() && printers.at(i) == name) {
            return i;
        }
    }
    return fallback == PrinterFallback::DefaultPrinter ? -1 : 0;
}

// With printers A and B, default B and saved name X, DefaultPrinter misses X (-1) and then finds B
// (1), while both other rules give 0. With nothing saved, FirstPrinter still gives 0 but
// FirstWhenSavedMissing gives 1.
int ChoosePrinter(const QString& savedName, const QStringList& printers, const QString& defaultPrinter,
                  PrinterFallback fallback) {
    if (savedName == kDefaultPrinterChoice ||
        (savedName.isEmpty() && fallback == PrinterFallback::FirstWhenSavedMissing)) {
        return SelectPrinter(defaultPrinter, printers, fallback);
    }
    const int index = SelectPrinter(savedName, printers, fallback);
    if (index < 0 && fallback == PrinterFallback::DefaultPrinter) {
        return SelectPrinter(defaultPrinter, printers, fallback);
    }
    return index;
}

void FillPrinterList(gv::ui::Drop& list, std::int32_t printNo, PrinterFallback fallback) {
    const PrintSystem& system = PrintSystem::get();
    const QStringList printers = system.printerNames();
    for (int i = 0; i < printers.size(); ++i) {
        list.AddItem(printers[i], i);
    }
    // The index counts places in printers, so it fits the list only if that was empty on entry,
    // and the items must be added before it is set.
    list.setListIndex(
        ChoosePrinter(GetSavedPrinterName(printNo), printers, system.defaultPrinterName(), fallback));
}

}  // namespace gv::report
