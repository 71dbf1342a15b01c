/*
 * Drives a sqlite3 shell as a child process, writing SQL to its input and watching its output for
 * a marker. One shell lives from the constructor to end(), so a lock taken in one run() is still
 * held in the next.
 */
#include "platform/db/testing/other_program.h"

#include <QDeadlineTimer>

#include "platform/db/connection.h"

namespace gv::db::testing {

void makeDatabaseOfAnotherProgram(const QString& path) {
    Connection made;
    made.open(path, {.create = true});
    made.executeNative(u"CREATE TABLE Notes (x INTEGER)");
}

OtherProgram::OtherProgram(const QString& path) {
    shell_.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), path});
    shell_.waitForStarted();
}

OtherProgram::~OtherProgram() {
    end();
}

bool OtherProgram::run(const QString& statements) {
    static const QByteArray ran = "-- ran --";
    // With -bail the shell stops at the first error, so this closing SELECT prints its marker only
    // when the statements before it went through.
    shell_.write(statements.toUtf8() + "\nSELECT '" + ran + "';\n");
    QByteArray said;
    const QDeadlineTimer deadline(10000);
    while (!said.contains(ran) && !deadline.hasExpired() && shell_.state() == QProcess::Running) {
        shell_.waitForReadyRead(100);
        // Output is gathered across reads because the marker may arrive in pieces.
        said += shell_.readAllStandardOutput();
    }
    return said.contains(ran) && shell_.readAllStandardError().isEmpty();
}

void OtherProgram::end() {
    if (shell_.state() == QProcess::NotRunning) {
        return;
    }
    shell_.closeWriteChannel();
    if (!shell_.waitForFinished(5000)) {
        shell_.kill();
        shell_.waitForFinished();
    }
}

}  // namespace gv::db::testing
