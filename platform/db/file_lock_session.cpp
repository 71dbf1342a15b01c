#include "file_lock_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

#include <dirent.h>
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
    const QString folder =
        QDir(QFileInfo(real.isEmpty() ? file.absoluteFilePath() : real).absolutePath()).filePath(kFolderName);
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

QByteArray sessionName(const QString& token) {
    return QFile::encodeName(token + kSuffix);
}

// The session folder, opened without following a link at its name (made first, private, when
// `make` says so): its descriptor, or -1 when it is not there, is no folder (a link), or is not
// the account's alone. A folder of the account's own left open to others is narrowed, as the
// suite's folders are; one of another account's is never used.
int openFolder(const QString& folder, bool make) {
    const QByteArray name = QFile::encodeName(folder);
    if (make && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() ||
        ((status.st_mode & 077) != 0 && ::fchmod(fd, status.st_mode & 07700) != 0)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// Whether the descriptor is the file at the name in the folder (a link at the name is not).
bool isAtName(int fd, int folder, const char* name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameIdentity(opened, named);
}

// Removes a session file of the folder that no running program holds; true when it was removed
// or is gone. A link at a session's name is no session (programs make plain files): the link
// itself goes, and nothing it leads to is opened or removed.
bool removeWhenFree(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP) {
            return ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
        }
        return errno == ENOENT;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (isAtName(fd, folder, name)) {
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
    return true;
}

// The names of the session files in the open folder.
QList<QByteArray> sessionNames(int folder) {
    QList<QByteArray> names;
    const int listed = ::dup(folder);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (dir == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return names;
    }
    ::rewinddir(dir);
    const QByteArray suffix = QFile::encodeName(kSuffix);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.endsWith(suffix) && name.size() > suffix.size()) {
            names.append(name);
        }
    }
    ::closedir(dir);
    return names;
}

// A session held: its locked file and the folder it lies in, both open.
struct HeldSession {
    int file = -1;
    int folder = -1;
    void close() {
        if (file >= 0) {
            ::close(file);
        }
        if (folder >= 0) {
            ::close(folder);
        }
        *this = {};
    }
};

// Makes this program's session file in the folder and locks it.
HeldSession openSession(const QString& folder, const QString& token) {
    HeldSession made;
    made.folder = openFolder(folder, true);
    if (made.folder < 0) {
        return {};
    }
    // Files left by programs that ended go first, so the folder does not grow.
    for (const QByteArray& name : sessionNames(made.folder)) {
        removeWhenFree(made.folder, name.constData());
    }
    const QByteArray name = sessionName(token);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A new plain file of the account's alone, made where it is named: never through a link
        // left at its name.
        made.file =
            ::openat(made.folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made.file < 0) {
            if (errno == EEXIST && removeWhenFree(made.folder, name.constData())) {
                continue;
            }
            break;
        }
        // Another program's clean-up may have taken the new file away before it was locked: a
        // lock on a file nobody can find would tell the others this program has ended.
        if (::flock(made.file, LOCK_EX | LOCK_NB) == 0 &&
            isAtName(made.file, made.folder, name.constData())) {
            return made;
        }
        ::close(made.file);
        made.file = -1;
    }
    made.close();
    return {};
}

// Whether the held file is still the one at its name under the folder's path: the folder may
// have gone, or been made anew, since it was opened.
bool stillNamed(const HeldSession& held, const QString& folder, const QString& token) {
    struct stat opened {};
    struct stat named {};
    return held.file >= 0 && ::fstat(held.file, &opened) == 0 &&
           ::fstatat(AT_FDCWD, sessionFile(folder, token).constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameIdentity(opened, named);
}

// This program's sessions, one per database folder, held until it ends.
struct Sessions {
    QMutex mutex;
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QHash<QString, HeldSession> held;  // by folder

    ~Sessions() {
        const QByteArray name = sessionName(token);
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->file >= 0 && isAtName(it->file, it->folder, name.constData())) {
                ::unlinkat(it->folder, name.constData(), 0);
            }
            it->close();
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
    HeldSession& held = all.held[folder];
    // The file may have gone with its folder (a database folder made anew): the session is
    // made again, since the others would take a missing file for an ended program.
    if (!stillNamed(held, folder, all.token)) {
        held.close();
        held = openSession(folder, all.token);
    }
    return held.file >= 0 ? all.token : QString();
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
    const int opened = openFolder(folder, false);
    if (opened < 0) {
        return false;  // a session folder that is not the account's own tells nothing
    }
    const bool ended = removeWhenFree(opened, sessionName(token).constData());
    ::close(opened);
    return ended;
}

bool othersHold(const QString& databasePath) {
    const QString folder = sessionFolder(databasePath);
    if (folder.isEmpty()) {
        return true;
    }
    const int opened = openFolder(folder, false);
    if (opened < 0) {
        return errno != ENOENT;  // no folder: no session; one not the account's own: cannot be told
    }
    Sessions& all = sessions();
    QByteArray own;
    {
        QMutexLocker lock(&all.mutex);
        own = sessionName(all.token);
    }
    const QList<QByteArray> names = sessionNames(opened);
    const bool held = std::any_of(names.begin(), names.end(), [&](const QByteArray& name) {
        return name != own && !removeWhenFree(opened, name.constData());
    });
    ::close(opened);
    return held;
}

}  // namespace gv::db::file_lock_session
