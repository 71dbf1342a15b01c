#include "platform/settings/private_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv::private_file {

namespace {

bool openWith(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // Only a plain file is written: a name that is a fifo or a device is no log of ours.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

bool openForAppend(QFile& file, const QString& path) {
    return openWith(file, path, O_WRONLY | O_APPEND | O_CREAT, QIODevice::WriteOnly | QIODevice::Append);
}

bool createNew(QFile& file, const QString& path) {
    return openWith(file, path, O_WRONLY | O_CREAT | O_EXCL, QIODevice::WriteOnly);
}

bool isTaken(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace gv::private_file
