#pragma once

#include <QString>

namespace gv {

// The installation root mirrors the layout the suite was installed in: settings files and
// Error.log beside the programs in Programs/, local database files and the suite database
// in DataBase/. GARAVIO_HOME overrides the default ~/.local/share/garavio.
class InstallRoot {
  public:
    static QString home();
    static QString programsDir();
    static QString dataBaseDir();
    // Where the sheet-metal input leaves the import files the voucher takes its lines from; the
    // voucher's save deletes a taken file only inside it.
    static QString sheetMetalImportDir();
    // Where the printer "PDFファイル" leaves the PDF files of the prints.
    static QString outputDir();
    // Where the programs leave their work files and logs (the update utility's daily log).
    static QString tempDir();
    // Where the suite's own browser keeps its cookies and stored pages (a dealer site's login).
    static QString browserProfileDir();
    // Creates the root and its folders when missing; false when they cannot be made. The root
    // holds customers' data (the databases, the printed PDFs, the error log's statements), so it
    // is the account's alone: from the first call on, everything this process creates is
    // private (folders 0700, files 0600, whatever the umask), and a root made by an earlier build
    // or by hand is narrowed to that once per process (group and others lose every right on
    // the root and on all inside it; symbolic links are left as they are).
    // A root that is not the account's own is refused (false) from then on in this process: the
    // root itself or anything in it (a folder, a settings or database file, a symbolic link)
    // belonging to another account, which could swap in files of its own, or staying open to
    // others after the narrowing. `refusal` then says which and why.
    static bool ensureCreated(QString* refusal = nullptr);
};

}  // namespace gv
