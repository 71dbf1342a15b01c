#include "install_root.h"

#include "account_entries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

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

QString refusalText(const QString& root, const QString& why) {
    return QStringLiteral(
               "インストールルート %1 を使えません。\n%2\n"
               "このアカウントが作ったフォルダーを GARAVIO_HOME に指定してください。")
        .arg(QDir::toNativeSeparators(root), why);
}

std::mutex tRootsMutex;
QHash<QString, QString> tRefusals;  // by root: why it is refused, empty when it is used

// Looks at the root and everything inside it once per root and process: nothing of another
// account's in it (nothing is changed in a root that has), then narrowed, then nothing left open
// to others. Answers why the root is refused, empty when it is the account's own.
QString narrowOnce(const QString& root) {
    const std::lock_guard<std::mutex> guard(tRootsMutex);
    if (const auto known = tRefusals.constFind(root); known != tRefusals.cend()) {
        return *known;
    }
    QStringList entries;
    QDirIterator inside(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
    while (inside.hasNext()) {
        entries.append(inside.next());
    }
    QList<account_entries::Entry> all{{root, true}};
    for (const QString& entry : entries) {
        all.append({entry, false});
    }
    const QString why = account_entries::narrowedOrRefused(all);
    const QString refusal = why.isEmpty() ? QString() : refusalText(root, why);
    tRefusals.insert(root, refusal);
    return refusal;
}

// A root that is there already and another account's: refused before anything is made in it.
QString knownOrForeign(const QString& root) {
    const std::lock_guard<std::mutex> guard(tRootsMutex);
    if (const auto known = tRefusals.constFind(root); known != tRefusals.cend()) {
        return *known;
    }
    if (const QString why = account_entries::narrowedOrRefused({{root, true}}); !why.isEmpty()) {
        tRefusals.insert(root, refusalText(root, why));
        return tRefusals.value(root);
    }
    return {};
}

}  // namespace

bool InstallRoot::ensureCreated(QString* refusal) {
    ::umask(077);  // from here on, whatever this process makes is the account's alone
    const QString root = home();
    QString why = knownOrForeign(root);
    if (why.isEmpty()) {
        QDir dir;
        const bool made = dir.mkpath(programsDir()) && dir.mkpath(dataBaseDir()) && dir.mkpath(outputDir()) &&
                          dir.mkpath(tempDir()) && dir.mkpath(browserProfileDir());
        why =
            made ? narrowOnce(root)
                 : QStringLiteral("インストールルート %1 を作れません。").arg(QDir::toNativeSeparators(root));
    }
    if (refusal != nullptr) {
        *refusal = why;
    }
    return why.isEmpty();
}

}  // namespace gv
