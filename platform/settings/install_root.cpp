#include "install_root.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <pwd.h>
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

// Takes the group's and others' rights from one entry; a symbolic link is not followed. What
// the account does not own cannot be narrowed: the check after it finds that.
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

QString accountName(uid_t uid) {
    if (const passwd* account = ::getpwuid(uid); account != nullptr) {
        return QString::fromLocal8Bit(account->pw_name);
    }
    return QString::number(uid);
}

QString statusOf(const QString& path, bool isRoot, struct stat* status) {
    // The root is looked at through a link that names it (GARAVIO_HOME may be one); what lies
    // inside is looked at as it is.
    const QByteArray name = QFile::encodeName(path);
    return (isRoot ? ::stat(name.constData(), status) : ::lstat(name.constData(), status)) == 0 ? path
                                                                                                : QString();
}

// Why the entry, another account's, keeps the root from being the account's own; empty when it
// is the account's (or gone meanwhile: nothing of it is used).
QString ownerRefusal(const QString& path, bool isRoot) {
    struct stat status {};
    if (statusOf(path, isRoot, &status).isEmpty() || status.st_uid == ::geteuid()) {
        return {};
    }
    return QStringLiteral(
               "%1 はこのアカウント（%2）のものではありません（持ち主: %3）。"
               "ほかのアカウントがファイルを差し替えられるため使えません。")
        .arg(QDir::toNativeSeparators(path), accountName(::geteuid()), accountName(status.st_uid));
}

// Why the entry, still open to others after the narrowing, keeps the root from being private.
QString openRefusal(const QString& path, bool isRoot) {
    struct stat status {};
    if (statusOf(path, isRoot, &status).isEmpty() || S_ISLNK(status.st_mode) || (status.st_mode & 077) == 0) {
        return {};
    }
    return QStringLiteral(
               "%1 はほかのアカウントにも開いたままです（権限 %2）。"
               "このアカウントだけのものに狭められませんでした。")
        .arg(QDir::toNativeSeparators(path))
        .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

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
    QString why = ownerRefusal(root, true);
    for (qsizetype i = 0; why.isEmpty() && i < entries.size(); ++i) {
        why = ownerRefusal(entries[i], false);
    }
    if (why.isEmpty()) {
        narrow(root);
        for (const QString& entry : entries) {
            narrow(entry);
        }
        why = openRefusal(root, true);
        for (qsizetype i = 0; why.isEmpty() && i < entries.size(); ++i) {
            why = openRefusal(entries[i], false);
        }
    }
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
    if (const QString why = ownerRefusal(root, true); !why.isEmpty()) {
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
