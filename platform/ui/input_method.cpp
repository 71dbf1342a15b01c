#include "platform/ui/input_method.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace gv::ui {

namespace {

const QString kFcitx5Service = QStringLiteral("org.fcitx.Fcitx5");

// fcitx5 through its controller: Activate and Deactivate act on the input context that had
// the focus last, which is the window of the field that just took it.
class Fcitx5InputMethod : public InputMethod {
  public:
    explicit Fcitx5InputMethod(QDBusConnection bus) : bus_(std::move(bus)) {}

    void setOpen(bool open) override {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
            return;  // the input context in focus is another program's
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            kFcitx5Service, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
            open ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
        call.setAutoStartService(false);
        bus_.send(call);  // the reply is not awaited: the field must not wait for the input method
    }

  private:
    QDBusConnection bus_;
};

// Whether this session has a bus to ask. Without one Qt's bus library would start a bus
// daemon of its own ("autolaunch"), which is slow and leaves a process behind.
bool sessionBusConfigured() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

}  // namespace

std::unique_ptr<InputMethod> findDesktopInputMethod() {
    if (QCoreApplication::instance() == nullptr || !sessionBusConfigured()) {
        return std::make_unique<NoInputMethod>();
    }
    return findInputMethodOn(QDBusConnection::sessionBus());
}

// IBus is left as the person sets it: since version 1.5 it has no open and close of its own.
// Its Japanese engines keep theirs inside (mozc starts in direct input), and an input context
// takes a change of those only from the program that owns it, here Qt's IBus module.
std::unique_ptr<InputMethod> findInputMethodOn(const QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (daemon == nullptr) {
        return std::make_unique<NoInputMethod>();
    }
    if (daemon->isServiceRegistered(kFcitx5Service).value()) {
        return std::make_unique<Fcitx5InputMethod>(bus);
    }
    return std::make_unique<NoInputMethod>();
}

}  // namespace gv::ui
