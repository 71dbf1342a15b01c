// What the kernel says of this process, for the benchmarks that print its memory.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace gv::bench {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').front().toLong();
        }
    }
    return 0;
}

}  // namespace gv::bench
