// Starting the launcher where no window system answers.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// A display that is named but not there ends the launcher with a hint and status 1, not with
// an abort inside the window system's library.
TEST(StartUp, ADisplayThatIsNotThereGivesTheHintAndStatusOne) {
    for (const QString& display : {QStringLiteral(":4711"), QStringLiteral("unix:4711.0"), QString()}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(QStringLiteral(GARAVIO_LAUNCHER), {});
        ASSERT_TRUE(launcher.waitForFinished(30000)) << display.toStdString();
        EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit) << display.toStdString();
        EXPECT_EQ(launcher.exitCode(), 1) << display.toStdString();
        EXPECT_TRUE(launcher.readAllStandardError().contains("no display found")) << display.toStdString();
    }
}

}  // namespace
}  // namespace garavio::host
