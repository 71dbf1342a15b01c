#include "install_root.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <sys/stat.h>

#include <mutex>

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

namespace {

// Takes the group's and others' rights from one entry; a symbolic link is not followed.
void narrow(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode)) {
        return;
    }
    if ((status.st_mode & 077) != 0) {
        ::chmod(name.constData(), status.st_mode & 07700);
    }
}

// Narrows the root and everything inside it, once per root and process.
void narrowOnce(const QString& root) {
    static std::mutex mutex;
    static QSet<QString> narrowed;
    const std::lock_guard<std::mutex> guard(mutex);
    if (narrowed.contains(root)) {
        return;
    }
    narrowed.insert(root);
    narrow(root);
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        narrow(entries.next());
    }
}

}  // namespace

bool InstallRoot::ensureCreated() {
    ::umask(077);  // from here on, whatever this process makes is the account's alone
    QDir dir;
    const bool made = dir.mkpath(programsDir()) && dir.mkpath(dataBaseDir()) && dir.mkpath(outputDir()) &&
                      dir.mkpath(tempDir()) && dir.mkpath(browserProfileDir());
    if (made) {
        narrowOnce(home());
    }
    return made;
}

}  // namespace gv
