#include "platform/db/testing/record_locks.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

namespace gv::db::testing {

int recordLocksOn(const QString& path, qint64 pid) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        return -1;
    }
    const QString process = QString::number(pid);
    const QString inode = QString::number(file.st_ino);
    // The kernel hands the list over a page at a time, and other processes take and drop locks
    // meanwhile: a line can move past the reading and be missed, or be read twice. The locks
    // asked about stand still while they are counted, so the listing is read three times and
    // each lock (its kind and range) is counted once.
    QSet<QString> held;
    for (int reading = 0; reading < 3; ++reading) {
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return -1;
        }
        // "3: POSIX  ADVISORY  READ 4711 08:01:1234 1073741826 1073742335"; a lock that waits
        // reads "3: -> POSIX ..." and is not held.
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
            if (fields.size() >= 8 && fields[1] == QLatin1String("POSIX") && fields[4] == process &&
                fields[5].section(u':', -1) == inode) {
                held.insert(fields.mid(3).join(u' '));
            }
        }
    }
    return int(held.size());
}

}  // namespace gv::db::testing
