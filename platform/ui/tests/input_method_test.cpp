#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <optional>

#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input_method.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

const QStringList kOn{QStringLiteral("Activate")};
const QStringList kOff{QStringLiteral("Deactivate")};

// A name field, a number field and a grid on a shown form; the focus starts on a button-like
// combo that has no mode of its own.
class InputMethodFocus : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form form{"F"};
    Combo* start = form.add<Combo>("xCombo", -1);
    Field* name = form.add<Field>("xField", -1);
    Num* amount = form.add<Num>("xNum", -1);
    Grid* grid = form.add<Grid>("vsGrid", -1);

    void SetUp() override {
        grid->move({0, 0, 6000, 3000});
        grid->setRows(4);
        grid->setCols(3);
        grid->setEditable(true);
        form.show();
        start->SetFocus();
        env.clearInputMethodCalls();
    }
};

TEST_F(InputMethodFocus, EachModeSwitchesTheInputMethodAsTheFieldGainsTheFocus) {
    struct Case {
        int mode;
        QStringList calls;
    };
    // Modes 0, 2 and 3 close the input method; 1 and the kana and full-width modes open it;
    // half-width alphanumerics are typed with it closed.
    const Case cases[] = {{0, kOff}, {1, kOn}, {2, kOff}, {3, kOff}, {4, kOn},
                          {5, kOn},  {6, kOn}, {7, kOn},  {8, kOff}};
    for (const Case& c : cases) {
        env.setImeMode(name, c.mode);
        EXPECT_TRUE(env.inputMethodCalls().isEmpty()) << "set without the focus, mode " << c.mode;
        name->SetFocus();
        EXPECT_EQ(env.inputMethodCalls(), c.calls) << "mode " << c.mode;
        start->SetFocus();
        env.clearInputMethodCalls();
    }
}

// A form that opens on its name field switches the input method as it shows, before the desktop
// has moved its input context to the new window; once the window system has made the window the
// active one, the name field's mode switches it again, a moment later, in the window now in use.
TEST_F(InputMethodFocus, AWindowMadeActiveSwitchesTheInputMethodAgainForItsFocusedField) {
    Form other("Other");
    auto* otherName = other.add<Field>("xField", -1);
    env.setImeMode(otherName, 4);
    other.show();
    other.window()->activateWindow();
    QCoreApplication::processEvents();
    if (!other.window()->isActiveWindow()) {
        GTEST_SKIP() << "the platform gives no window the focus";
    }
    env.clearInputMethodCalls();
    env.setImeMode(name, 4);
    form.window()->activateWindow();
    QCoreApplication::processEvents();
    env.advance(Env::kInputMethodSettleMs - 1);
    EXPECT_TRUE(env.inputMethodCalls().isEmpty()) << "the start combo has no mode";
    name->SetFocus();
    other.window()->activateWindow();
    QCoreApplication::processEvents();
    env.clearInputMethodCalls();
    form.window()->activateWindow();
    QCoreApplication::processEvents();
    env.advance(Env::kInputMethodSettleMs);
    EXPECT_EQ(env.inputMethodCalls(), kOn);
    other.unload();
}

TEST_F(InputMethodFocus, ANameFieldOpensItAndANumberFieldClosesItOnEveryVisit) {
    env.setImeMode(name, 1);
    env.setImeMode(amount, 0);
    name->SetFocus();
    amount->SetFocus();
    name->SetFocus();
    start->SetFocus();  // no mode: the input method stays as the person left it
    EXPECT_EQ(env.inputMethodCalls(), kOn + kOff + kOn);
}

TEST_F(InputMethodFocus, AModeSetWhileTheFieldHoldsTheFocusSwitchesAtOnce) {
    name->SetFocus();
    EXPECT_TRUE(env.inputMethodCalls().isEmpty());
    env.setImeMode(name, 1);
    env.setImeMode(name, 9);  // out of range: nothing
    env.setImeMode(name, 0);
    EXPECT_EQ(env.inputMethodCalls(), kOn + kOff);
}

TEST_F(InputMethodFocus, AFieldOfAFormBehindTheActiveOneSwitchesNothing) {
    name->SetFocus();
    Form front{"G"};
    Field* other = front.add<Field>("xField", -1);
    front.show();
    env.clearInputMethodCalls();
    env.setImeMode(name, 1);
    EXPECT_TRUE(env.inputMethodCalls().isEmpty());
    env.setImeMode(other, 0);
    EXPECT_EQ(env.inputMethodCalls(), kOff);
}

TEST_F(InputMethodFocus, TheGridsCellEditorTakesTheModeOfItsColumnWhenItOpens) {
    grid->SetFocus();
    grid->select(1, 1);
    env.setImeMode(grid, 1);  // a form sets the mode of the column the cursor entered
    env.clearInputMethodCalls();
    grid->EditCell();
    EXPECT_EQ(env.inputMethodCalls(), kOn);
    grid->FinishEditing();

    grid->select(1, 2);
    env.setImeMode(grid, 0);
    env.clearInputMethodCalls();
    grid->EditCell();
    EXPECT_EQ(env.inputMethodCalls(), kOff);
}

// --- the desktop's input method on its bus ----------------------------------------------

// A bus daemon of the test's own, so that no input method of the machine running the tests
// is touched.
class PrivateBus {
  public:
    // How long the daemon may take to start and say its address on a loaded machine.
    static constexpr int kStartMs = 60000;

    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(kStartMs)) {
            return;
        }
        const QDeadlineTimer deadline(kStartMs);
        while (!daemon_.canReadLine() && !deadline.hasExpired()) {
            daemon_.waitForReadyRead(100);
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_) {
            QDBusConnection::disconnectFromBus(name);
        }
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    bool running() const { return !address_.isEmpty(); }
    QDBusConnection connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

  private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// fcitx5's controller as far as the suite uses it: records the calls it receives.
class FakeFcitx5Controller : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QStringLiteral("org.fcitx.Fcitx.Controller1")) {
            return false;
        }
        {
            QMutexLocker lock(&mutex_);
            calls_ << message.member();
        }
        connection.send(message.createReply());
        return true;
    }
    // The calls received, once count of them came or a minute passed.
    QStringList waitForCalls(int count) {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            {
                QMutexLocker lock(&mutex_);
                if (calls_.size() >= count) {
                    return calls_;
                }
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        QMutexLocker lock(&mutex_);
        return calls_;
    }

  private:
    QMutex mutex_;
    QStringList calls_;
};

TEST(DesktopInputMethod, Fcitx5RunningIsSwitchedThroughItsController) {
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        // An earlier case of this process activated a window: Qt keeps an application active
        // once its active window is destroyed (no focus change is delivered), so the case runs
        // in a process of its own, as CTest runs it.
        QProcess alone;
        alone.setProcessChannelMode(QProcess::MergedChannels);
        alone.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral(
                        "--gtest_filter=DesktopInputMethod.Fcitx5RunningIsSwitchedThroughItsController")});
        ASSERT_TRUE(alone.waitForFinished(300000));
        EXPECT_EQ(alone.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(alone.exitCode(), 0) << alone.readAll().toStdString();
        return;
    }
    PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon (scripts/packages.txt) did not start";
    QDBusConnection server = bus.connect(QStringLiteral("fcitx5"));
    FakeFcitx5Controller controller;
    ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/controller"), &controller));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.fcitx.Fcitx5")));

    std::unique_ptr<InputMethod> found = findInputMethodOn(bus.connect(QStringLiteral("suite")));
    ASSERT_EQ(dynamic_cast<NoInputMethod*>(found.get()), nullptr);
    {
        // While no window of the suite is active the input context in focus is another
        // program's: it is left alone.
        ASSERT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        found->setOpen(true);
    }
    QWidget window;
    window.show();
    window.activateWindow();
    const QDeadlineTimer deadline(60000);
    while (QGuiApplication::applicationState() != Qt::ApplicationActive && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    found->setOpen(true);
    found->setOpen(false);
    EXPECT_EQ(controller.waitForCalls(2), kOn + kOff);
}

TEST(DesktopInputMethod, ABusWithoutAnInputMethodGivesOneThatSwitchesNothing) {
    PrivateBus bus;
    ASSERT_TRUE(bus.running()) << "dbus-daemon (scripts/packages.txt) did not start";
    std::unique_ptr<InputMethod> found = findInputMethodOn(bus.connect(QStringLiteral("suite")));
    EXPECT_NE(dynamic_cast<NoInputMethod*>(found.get()), nullptr);
    found->setOpen(true);
    found->setOpen(false);
}

// The on-screen environment, installed for one test.
class OnScreenEnv : public Env {
  public:
    OnScreenEnv() { install(); }
};

// Sets an environment variable (or removes it) for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name);
        }
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedVariable() { old_ ? qputenv(name_, *old_) : qunsetenv(name_); }

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

TEST(DesktopInputMethod, WithoutASessionBusNothingIsSwitchedAndNothingFails) {
    QTemporaryDir runtimeDir;
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    ScopedVariable runtime("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    EXPECT_NE(dynamic_cast<NoInputMethod*>(findDesktopInputMethod().get()), nullptr);

    OnScreenEnv env;
    Form form{"F"};
    Field* name = form.add<Field>("xField", -1);
    Num* amount = form.add<Num>("xNum", -1);
    form.show();
    env.setImeMode(name, 1);
    env.setImeMode(amount, 0);
    amount->SetFocus();
    name->SetFocus();
    EXPECT_TRUE(name->hasFocus());
    form.unload();
}

}  // namespace
}  // namespace gv::ui
