// Main of the suite browser's engine tests: the engine is prepared before the application object
// exists, draws without a graphics card, and the process and each case get an installation
// root of their own.
//
// As the administrator the browser opens no network address, and the tests' pages come from a
// server on the loopback interface: run as root (as CI runs), the program runs itself again
// under an ordinary account it makes, with the engine's sandbox on. The administrator's own
// cases are built with GV_ENGINE_TESTS_AS_ADMINISTRATOR and stay where they were started.
#include <gtest/gtest.h>

#include <QApplication>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/browser/embedded/public_tunnel.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/testsupport/case_home.h"

namespace {

#ifndef GV_ENGINE_TESTS_AS_ADMINISTRATOR
// The account the engine tests run under when started as root.
constexpr const char* kTestAccount = "garavio-tests";

// The account, made when missing (two test programs may start at once: each tries again while
// the other holds the account files).
const passwd* ordinaryAccount() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (const passwd* found = ::getpwnam(kTestAccount)) {
            return found;
        }
        const std::string make = std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
                                 kTestAccount + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    return ::getpwnam(kTestAccount);
}

// Runs this program again under the ordinary account, in a home folder of its own; answers its
// exit status.
int runAsOrdinaryAccount(char** argv) {
    const passwd* account = ordinaryAccount();
    if (account == nullptr) {
        std::fprintf(stderr, "cannot make the account %s for the engine tests\n", kTestAccount);
        return 1;
    }
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    char home[] = "/tmp/garavio-engine-tests-XXXXXX";
    if (::mkdtemp(home) == nullptr || ::chown(home, uid, gid) != 0) {
        std::perror("engine tests' home");
        return 1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            std::perror("switching to the engine tests' account");
            ::_exit(1);
        }
        ::setenv("HOME", home, 1);
        ::setenv("XDG_RUNTIME_DIR", home, 1);
        ::setenv("USER", kTestAccount, 1);
        ::setenv("LOGNAME", kTestAccount, 1);
        ::execv("/proc/self/exe", argv);
        std::perror("running the engine tests again");
        ::_exit(1);
    }
    int status = 1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

bool onlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            return true;
        }
    }
    return false;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef GV_ENGINE_TESTS_AS_ADMINISTRATOR
    if (::geteuid() == 0 && !onlyListing(argc, argv)) {
        return runAsOrdinaryAccount(argv);
    }
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-software-rasterizer");
    }
    gv::test::CaseHome::install();
    gv::browser::prepareSuiteBrowser();
    QApplication app(argc, argv);
    // The tests' secure server stands at 127.0.0.3, which the tunnel reaches as it reaches the
    // internet; the rest of this machine stays out of reach.
    gv::browser::public_tunnel::serve([](const QHostAddress& address) {
        return gv::browser::isPublicAddress(address) || address == QHostAddress(QStringLiteral("127.0.0.3"));
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
