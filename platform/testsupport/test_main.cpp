// Shared main of every test executable: forms and controls run on the offscreen platform,
// and each test case gets an installation root of its own so no test touches a real one or
// another's files.
// Built three times: with QApplication, with the suite's application object for the tests that
// need it, and with QCoreApplication for the programs of libraries without windows.
#include <gtest/gtest.h>

#include "platform/testsupport/case_home.h"

#if defined(GARAVIO_SUITE_APPLICATION)
#include "platform/ui/application.h"
using TestApplication = gv::ui::Application;
#elif defined(GARAVIO_CORE_APPLICATION)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    gv::test::CaseHome::install();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
