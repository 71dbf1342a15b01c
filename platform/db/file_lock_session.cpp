#include "file_lock_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace gv::db::file_lock_session {

namespace {

const QString kSuffix = QStringLiteral(".lock");

bool sameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where each database path was last found to lie. Resolving a path reads every link on the way
// (one system call per part of the path), and every edit-lock check of a save asks for it.
struct ResolvedPath {
    QByteArray realFile;  // the database file's path with every link resolved
    QString folder;       // its session folder
    dev_t device = 0;
    ino_t inode = 0;
};

struct ResolvedPaths {
    QMutex mutex;
    QHash<QString, ResolvedPath> byPath;
};

ResolvedPaths& resolvedPaths() {
    static ResolvedPaths all;
    return all;
}

// The session folder found before for the path, when it still holds: the path still reaches the
// same file, that file has no other name (so one folder holds it), and the resolved path still
// names it. A link on the way retargeted, a file replaced, or a folder renamed or moved fails
// one of these and the path is resolved again.
QString knownSessionFolder(const QString& databasePath, const struct stat& reached) {
    if (reached.st_nlink != 1) {
        return {};
    }
    ResolvedPaths& all = resolvedPaths();
    QMutexLocker lock(&all.mutex);
    const auto it = all.byPath.constFind(databasePath);
    if (it == all.byPath.cend() || it->device != reached.st_dev || it->inode != reached.st_ino) {
        return {};
    }
    struct stat named {};
    return ::stat(it->realFile.constData(), &named) == 0 && sameIdentity(named, reached) ? it->folder
                                                                                         : QString();
}

// The folder of the session files of a database; empty for a database in memory.
QString sessionFolder(const QString& databasePath) {
    if (databasePath.isEmpty() || databasePath == QLatin1String(":memory:")) {
        return {};
    }
    struct stat reached {};
    const bool exists = ::stat(QFile::encodeName(databasePath).constData(), &reached) == 0;
    if (exists) {
        if (QString known = knownSessionFolder(databasePath, reached); !known.isEmpty()) {
            return known;
        }
    }
    // The real folder: a database reached by two paths (a link) has one set of sessions.
    const QFileInfo file(databasePath);
    const QString real = file.canonicalFilePath();
    const QString folder = QDir(QFileInfo(real.isEmpty() ? file.absoluteFilePath() : real).absolutePath())
                               .filePath(QStringLiteral("LockSessions"));
    if (exists && !real.isEmpty() && reached.st_nlink == 1) {
        ResolvedPaths& all = resolvedPaths();
        QMutexLocker lock(&all.mutex);
        all.byPath.insert(databasePath, {QFile::encodeName(real), folder, reached.st_dev, reached.st_ino});
    }
    return folder;
}

// Tokens are made of letters, digits and hyphens: a token read from the table never names a
// file outside the folder.
bool isPlainToken(const QString& token) {
    if (token.isEmpty() || token.size() > 64) {
        return false;
    }
    for (const QChar c : token) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-') {
            return false;
        }
    }
    return true;
}

QByteArray sessionFile(const QString& folder, const QString& token) {
    return QFile::encodeName(QDir(folder).filePath(token + kSuffix));
}

// Removes a session file that no running program holds; true when it was removed or is gone. A
// link at a session's name is no session (programs make plain files): it goes, unfollowed.
bool removeWhenFree(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP) {
            return ::unlink(path.constData()) == 0 || errno == ENOENT;
        }
        return errno == ENOENT;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    ::unlink(path.constData());
    ::close(fd);
    return true;
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && sameIdentity(opened, named);
}

// Makes this program's session file in the folder and locks it: the descriptor, or -1.
int openSession(const QString& folder, const QString& token) {
    if (!QDir().mkpath(folder)) {
        return -1;
    }
    // Files left by programs that ended go first, so the folder does not grow.
    for (const QString& name : QDir(folder).entryList({u'*' + kSuffix}, QDir::Files)) {
        removeWhenFree(QFile::encodeName(QDir(folder).filePath(name)));
    }
    const QByteArray path = sessionFile(folder, token);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Made where it is named, never through a link left at its name.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == ELOOP && ::unlink(path.constData()) == 0) {
                continue;
            }
            return -1;
        }
        // Another program's clean-up may have taken the new file away before it was locked: a
        // lock on a file nobody can find would tell the others this program has ended.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) {
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

// This program's sessions, one per database folder, held until it ends.
struct Sessions {
    QMutex mutex;
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QHash<QString, int> held;  // folder → locked descriptor, -1 when none is held

    ~Sessions() {
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.value() >= 0) {
                ::unlink(sessionFile(it.key(), token).constData());
                ::close(it.value());
            }
        }
    }
};

Sessions& sessions() {
    static Sessions all;
    return all;
}

}  // namespace

QString token(const QString& databasePath) {
    const QString folder = sessionFolder(databasePath);
    if (folder.isEmpty()) {
        return {};
    }
    Sessions& all = sessions();
    QMutexLocker lock(&all.mutex);
    auto it = all.held.find(folder);
    if (it == all.held.end()) {
        it = all.held.insert(folder, -1);
    }
    int& held = it.value();
    // The file may have gone with its folder (a database folder made anew): the session is
    // made again, since the others would take a missing file for an ended program.
    if (held < 0 || !sameFile(held, sessionFile(folder, all.token))) {
        if (held >= 0) {
            ::close(held);
        }
        held = openSession(folder, all.token);
    }
    return held >= 0 ? all.token : QString();
}

bool hasEnded(const QString& databasePath, const QString& token) {
    const QString folder = sessionFolder(databasePath);
    if (folder.isEmpty() || !isPlainToken(token)) {
        return false;
    }
    Sessions& all = sessions();
    {
        QMutexLocker lock(&all.mutex);
        if (token == all.token) {
            return false;
        }
    }
    return removeWhenFree(sessionFile(folder, token));
}

bool othersHold(const QString& databasePath) {
    const QString folder = sessionFolder(databasePath);
    if (folder.isEmpty()) {
        return true;
    }
    Sessions& all = sessions();
    QString own;
    {
        QMutexLocker lock(&all.mutex);
        own = all.token + kSuffix;
    }
    const QStringList files = QDir(folder).entryList({u'*' + kSuffix}, QDir::Files);
    return std::any_of(files.begin(), files.end(), [&](const QString& name) {
        return name != own && !removeWhenFree(QFile::encodeName(QDir(folder).filePath(name)));
    });
}

}  // namespace gv::db::file_lock_session
