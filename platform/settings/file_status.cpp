/*
 * Takes a snapshot of a file's identity, size and times, which callers compare with a later one to
 * learn whether what they read from the file still holds.
 */
#include "platform/settings/file_status.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <ctime>

namespace gv {

namespace {

FileStatus::Time timeOf(const statx_timestamp& stamp) {
    return {stamp.tv_sec, stamp.tv_nsec};
}

qint64 nanoseconds(const FileStatus::Time& time) {
    // As a signed 64-bit count this reaches about 292 years either side of 1970.
    return time.seconds * 1'000'000'000 + time.nanoseconds;
}

constexpr qint64 kSettledAfter = 2'000'000'000;  // nanoseconds

}  // namespace

FileStatus FileStatus::of(const QString& path) {
    FileStatus status;
    struct statx read {};
    const unsigned int wanted = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, wanted, &read) != 0) {
        // Any failure, not just a missing file, ends here with the defaults, so two failed
        // snapshots compare as unchanged.
        return status;
    }
    status.exists = true;
    status.device = makedev(read.stx_dev_major, read.stx_dev_minor);
    status.inode = read.stx_ino;
    // The mask tells which fields were really filled in.
    if ((read.stx_mask & STATX_BTIME) != 0) {
        status.born = timeOf(read.stx_btime);
    }
    status.size = qint64(read.stx_size);
    status.modified = timeOf(read.stx_mtime);
    status.changed = timeOf(read.stx_ctime);
    return status;
}

bool FileStatus::isSameFile(const FileStatus& other) const {
    return exists == other.exists && device == other.device && inode == other.inode && born == other.born;
}

bool FileStatus::isUnchanged(const FileStatus& other) const {
    return isSameFile(other) && size == other.size && modified == other.modified && changed == other.changed;
}

bool FileStatus::settled() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNanoseconds = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    // The later time decides: with modified at 5 s and changed at 10 s, this turns true just after
    // 12 s.
    return std::max(nanoseconds(modified), nanoseconds(changed)) < nowNanoseconds - kSettledAfter;
}

}  // namespace gv
