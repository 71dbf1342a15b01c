#include "platform/db/testing/record_locks.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace gv::db::testing {

int recordLocksOn(const QString& path, qint64 pid) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        return -1;
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return -1;
    }
    // "3: POSIX  ADVISORY  READ 4711 08:01:1234 1073741826 1073742335"; a lock that waits reads
    // "3: -> POSIX ..." and is not held.
    const QString inode = QStringLiteral(":%1").arg(file.st_ino);
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6 && fields[1] == QLatin1String("POSIX") && fields[4] == QString::number(pid) &&
            fields[5].endsWith(inode)) {
            ++held;
        }
    }
    return held;
}

}  // namespace gv::db::testing
