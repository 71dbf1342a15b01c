// Run inside a desktop session (scripts/japanese-session): shows a form with a name field and a
// number field on the real display, gives each the focus in turn and asks fcitx5 itself
// (fcitx5-remote) whether Japanese input followed: on in the name field, off in the number
// field. Exits 0 when both switched, 1 with what was seen otherwise.

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/num.h"

namespace {

// fcitx5's state of the input context in focus: 2 active (Japanese), 1 inactive, 0 none.
int fcitx5State() {
    QProcess remote;
    remote.start(QStringLiteral("fcitx5-remote"), {});
    if (!remote.waitForFinished(2000)) {
        remote.kill();
        return -1;
    }
    return QString::fromLatin1(remote.readAllStandardOutput()).trimmed().toInt();
}

// Waits up to five seconds, handling events, for fcitx5 to report the state wanted.
int awaitState(int wanted) {
    const QDeadlineTimer deadline(5000);
    int state = -1;
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        state = fcitx5State();
        if (state == wanted) {
            break;
        }
        QThread::msleep(100);
    }
    return state;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    gv::ui::Env& env = gv::ui::Env::get();
    gv::ui::Form form{"JapaneseSessionProbe"};
    gv::ui::Field* name = form.add<gv::ui::Field>("xName", -1);
    gv::ui::Num* amount = form.add<gv::ui::Num>("xAmount", -1);
    form.show();
    env.setImeMode(name, 1);
    env.setImeMode(amount, 0);

    // The input context exists once the window is active; the suite only switches then.
    const QDeadlineTimer shown(10000);
    while (QGuiApplication::applicationState() != Qt::ApplicationActive && !shown.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        out << "the probe's window was never activated\n";
        return 1;
    }
    amount->SetFocus();
    awaitState(1);
    name->SetFocus();
    const int inName = awaitState(2);
    amount->SetFocus();
    const int inNumber = awaitState(1);
    out << "fcitx5 state in the name field: " << inName << ", in the number field: " << inNumber << '\n';
    form.unload();
    return inName == 2 && inNumber == 1 ? 0 : 1;
}
