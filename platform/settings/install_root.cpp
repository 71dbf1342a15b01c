#include "install_root.h"

#include <QDir>
#include <QStandardPaths>

namespace gv {

QString InstallRoot::home() {
    const QString fromEnv = qEnvironmentVariable("GARAVIO_HOME");
    if (!fromEnv.isEmpty()) {
        return QDir::cleanPath(fromEnv);
    }
    return QDir::homePath() + QStringLiteral("/.local/share/garavio");
}

QString InstallRoot::programsDir() {
    return home() + QStringLiteral("/Programs");
}

QString InstallRoot::dataBaseDir() {
    return home() + QStringLiteral("/DataBase");
}

QString InstallRoot::sheetMetalImportDir() {
    return dataBaseDir() + QStringLiteral("/BKImport");
}

QString InstallRoot::outputDir() {
    return home() + QStringLiteral("/Output");
}

QString InstallRoot::tempDir() {
    return home() + QStringLiteral("/Temp");
}

QString InstallRoot::browserProfileDir() {
    return home() + QStringLiteral("/Browser");
}

bool InstallRoot::ensureCreated() {
    QDir dir;
    return dir.mkpath(programsDir()) && dir.mkpath(dataBaseDir()) && dir.mkpath(outputDir()) &&
           dir.mkpath(tempDir()) && dir.mkpath(browserProfileDir());
}

}  // namespace gv
