// The environment's calls on other programs: starting one, and finding and reaching another
// running copy of this one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings/install_root.h"

#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"

namespace gv::ui {

namespace {

// How long a copy waits for the running one to answer.
constexpr int kAnswerMs = 3000;

// The folder a program's copies meet in: the account's runtime folder when it is the account's
// alone, else the installation root's work folder. Never a folder every account writes (/tmp):
// there another account could take the name first, and every copy of the program would then
// take itself for the second.
QString meetingFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime.startsWith('/') && ::lstat(runtime.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::geteuid() && (status.st_mode & 077) == 0) {
        return QFile::decodeName(runtime);
    }
    InstallRoot::ensureCreated();
    return InstallRoot::tempDir();
}

// The path a program's copies meet at (its lock file adds ".lock"; its local socket is the path
// itself): one per program and account.
QString meetingName(const QString& program) {
    return QDir(meetingFolder()).filePath(QStringLiteral("garavio-%1").arg(program));
}

// Restores and brings forward the shown form captioned title; false when there is none.
bool bringForward(const QString& title) {
    Form* form = Form::shownWithCaption(title);
    if (form == nullptr) {
        return false;
    }
    // As if the person had clicked the window: what its handlers let escape ends there.
    runFromOutside(form, [form] {
        if (form->windowState() == WindowState::Minimized) {
            form->setWindowState(WindowState::Normal);
        }
        Env::get().setWindowPos(form, ZOrder::Top);
    });
    return true;
}

// The first copy of a program holds its name: a lock file, which the system frees when the
// process ends however it ends, and a local socket on which later copies ask for a window to be
// brought forward (one line with the title; the answer "1" found or "0" not).
class NameHolder : public QObject {
  public:
    explicit NameHolder(const QString& name)
        : QObject(QCoreApplication::instance()), name_(name), lock_(name + QStringLiteral(".lock")) {
        lock_.setStaleLockTime(0);  // stale only once the holding process is gone
    }

    bool claim() {
        if (!lock_.tryLock(0)) {
            return false;
        }
        // A socket file left by a copy that crashed would block the listening.
        QLocalServer::removeServer(name_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(name_);
        connect(&server_, &QLocalServer::newConnection, this, &NameHolder::acceptCopies);
        return true;
    }

  private:
    void acceptCopies() {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (!socket->canReadLine()) {
                    return;
                }
                const QString title = QString::fromUtf8(socket->readLine()).chopped(1);
                socket->write(bringForward(title) ? "1\n" : "0\n");
                socket->flush();
            });
        }
    }

    QString name_;
    QLockFile lock_;
    QLocalServer server_;
};

QHash<QString, NameHolder*>& heldNames() {
    static QHash<QString, NameHolder*> held;
    return held;
}

}  // namespace

bool Env::startProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    return QProcess::startDetached(program, arguments, workingDir);
}

bool Env::otherInstanceRunning(const QString& program) {
    const QString name = meetingName(program);
    if (heldNames().contains(name)) {
        return false;
    }
    auto* holder = new NameHolder(name);
    if (!holder->claim()) {
        delete holder;
        return true;
    }
    heldNames().insert(name, holder);
    return false;
}

bool Env::activateOtherInstance(const QString& program, const QString& title) {
    const QString name = meetingName(program);
    if (heldNames().contains(name)) {
        return false;  // this process is the running copy
    }
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kAnswerMs)) {
        return false;
    }
    QString line = title;
    line.remove(u'\n');
    socket.write(line.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kAnswerMs)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerMs)) {
            return false;
        }
    }
    return socket.readLine().trimmed() == "1";
}

}  // namespace gv::ui
