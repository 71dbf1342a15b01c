#include "platform/settings/private_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace gv::private_file {

namespace {

// Only a plain file with this one name is written: a fifo or a device is no file of ours, and
// a second hard link is a way into a file elsewhere.
bool isOnlyPlainFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

int openChecked(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (!isOnlyPlainFile(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool wrap(QFile& file, const QString& path, int fd, QIODevice::OpenMode mode) {
    if (fd < 0) {
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool openForAppend(QFile& file, const QString& path) {
    return wrap(file, path, openChecked(path, O_WRONLY | O_APPEND | O_CREAT),
                QIODevice::WriteOnly | QIODevice::Append);
}

bool createNew(QFile& file, const QString& path) {
    return wrap(file, path, openChecked(path, O_WRONLY | O_CREAT | O_EXCL), QIODevice::WriteOnly);
}

bool openForOverwrite(QFile& file, const QString& path) {
    // Emptied only once it is known to be a file of its own (O_TRUNC would empty it first).
    const int fd = openChecked(path, O_WRONLY | O_CREAT);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    return wrap(file, path, fd, QIODevice::WriteOnly);
}

int openExisting(const QString& path, int flags) {
    return openChecked(path, flags & ~(O_CREAT | O_EXCL | O_TRUNC));
}

bool replace(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    mode_t rights = 0600;
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1) {
            return false;
        }
        rights = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    // The new file beside the old one, under a name no one else can have made (mkostemp makes
    // it with O_EXCL, owner read and write only).
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray draft =
        QFile::encodeName(folder + QStringLiteral("/.") + QFileInfo(path).fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(draft.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, rights) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(draft.constData(), name.constData()) != 0) {
        ::unlink(draft.constData());
        return false;
    }
    return true;
}

bool moveToFreeName(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        ::unlink(target.constData());
    }
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // A file system that cannot refuse to replace: made under the name only while it is free.
    return errno == EINVAL && !isTaken(to) && ::rename(source.constData(), target.constData()) == 0;
}

bool isTaken(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace gv::private_file
