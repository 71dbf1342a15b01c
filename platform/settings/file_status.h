#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/types.h>

namespace gv {

// What the file system tells of the file at a path, read by one statx call (links followed):
// which file it is, and the size and times that change when it is written. Code that keeps
// something read from a file asks it at every use instead of reading the file again.
struct FileStatus {
    struct Time {
        qint64 seconds = 0;
        quint32 nanoseconds = 0;
        bool operator==(const Time&) const = default;
    };

    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    // Zero where the file system keeps no birth time: files are then told apart by device and
    // inode alone.
    Time born;
    qint64 size = 0;
    Time modified;
    Time changed;  // the status time: it moves also when a tool sets the modification time back

    static FileStatus of(const QString& path);

    // The same file: a file saved anew at the path, or made again after a delete, is another.
    bool isSameFile(const FileStatus& other) const;
    // The same file with the same size and times: its contents are as they were, unless it was
    // written within one tick of the file system's clock (see settled).
    bool isUnchanged(const FileStatus& other) const;
    // Both times lie two seconds back: a file written within the last moments may be written
    // again within the same tick, keeping its size and times (file systems that count in
    // seconds or two included).
    bool settled() const;
};

}  // namespace gv
