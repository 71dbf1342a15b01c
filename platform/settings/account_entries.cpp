#include "account_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace gv::account_entries {

namespace {

QString accountName(uid_t uid) {
    if (const passwd* account = ::getpwuid(uid); account != nullptr) {
        return QString::fromLocal8Bit(account->pw_name);
    }
    return QString::number(uid);
}

bool statusOf(const Entry& entry, struct stat* status) {
    const QByteArray name = QFile::encodeName(entry.path);
    return (entry.followLink ? ::stat(name.constData(), status) : ::lstat(name.constData(), status)) == 0;
}

// Takes the group's and others' rights from one entry; a symbolic link is not followed. What
// the account does not own cannot be narrowed: the check after it finds that.
void narrow(const Entry& entry) {
    struct stat status {};
    if (entry.chosenFolder || !statusOf(entry, &status) || S_ISLNK(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return;
    }
    if ((status.st_mode & 077) != 0) {
        ::chmod(QFile::encodeName(entry.path).constData(), status.st_mode & 07700);
    }
}

// Why the entry, another account's, keeps the files from being the account's own; empty when it
// is the account's (or gone meanwhile: nothing of it is used).
QString ownerRefusal(const Entry& entry) {
    struct stat status {};
    if (!statusOf(entry, &status) || status.st_uid == ::geteuid()) {
        return {};
    }
    return QStringLiteral(
               "%1 はこのアカウント（%2）のものではありません（持ち主: %3）。"
               "ほかのアカウントがファイルを差し替えられるため使えません。")
        .arg(QDir::toNativeSeparators(entry.path), accountName(::geteuid()), accountName(status.st_uid));
}

// Why the entry, still open to others after the narrowing, keeps the files from being private.
QString openRefusal(const Entry& entry) {
    struct stat status {};
    if (!statusOf(entry, &status) || S_ISLNK(status.st_mode)) {
        return {};
    }
    if (entry.chosenFolder) {
        if ((status.st_mode & 022) == 0) {
            return {};
        }
        return QStringLiteral(
                   "%1 にはほかのアカウントも書き込めます（権限 %2）。"
                   "ほかのアカウントがファイルを差し替えられるため使えません。")
            .arg(QDir::toNativeSeparators(entry.path))
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    if ((status.st_mode & 077) == 0) {
        return {};
    }
    return QStringLiteral(
               "%1 はほかのアカウントにも開いたままです（権限 %2）。"
               "このアカウントだけのものに狭められませんでした。")
        .arg(QDir::toNativeSeparators(entry.path))
        .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

}  // namespace

QString narrowedOrRefused(const QList<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (QString why = ownerRefusal(entry); !why.isEmpty()) {
            return why;
        }
    }
    for (const Entry& entry : entries) {
        narrow(entry);
    }
    for (const Entry& entry : entries) {
        if (QString why = openRefusal(entry); !why.isEmpty()) {
            return why;
        }
    }
    return {};
}

QString foreignLinkOnTheWay(const QString& path) {
    // The path is walked as the system walks it, part by part, each link read and walked in turn.
    QStringList ahead = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(u'/', Qt::SkipEmptyParts);
    QString reached;
    for (int links = 0; !ahead.isEmpty();) {
        const QString part = ahead.takeFirst();
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            reached = reached.left(std::max<qsizetype>(reached.lastIndexOf(u'/'), 0));
            continue;
        }
        const QString next = reached + u'/' + part;
        const QByteArray name = QFile::encodeName(next);
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0) {
            return {};  // nothing further is there to be reached through
        }
        if (!S_ISLNK(status.st_mode)) {
            reached = next;
            continue;
        }
        if (status.st_uid != ::geteuid() && status.st_uid != 0) {
            return QStringLiteral(
                       "%1 はほかのアカウント（%2）のシンボリックリンクです。"
                       "そのアカウントがいつでも行き先を変えられるため使えません。")
                .arg(QDir::toNativeSeparators(next), accountName(status.st_uid));
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length <= 0 || ++links > 40) {
            return {};  // unreadable or a loop: the path leads nowhere
        }
        const QString to = QFile::decodeName(QByteArray(target, length));
        if (to.startsWith(u'/')) {
            reached.clear();
        }
        ahead = to.split(u'/', Qt::SkipEmptyParts) + ahead;
    }
    return {};
}

}  // namespace gv::account_entries
