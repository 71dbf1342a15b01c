// Main of the suite browser's engine tests: the engine is prepared before the application object
// exists, draws without a graphics card, and the process and each case get an installation
// root of their own.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/browser/embedded/suite_browser.h"
#include "platform/testsupport/case_home.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-software-rasterizer");
    }
    gv::test::CaseHome::install();
    gv::browser::prepareSuiteBrowser();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
