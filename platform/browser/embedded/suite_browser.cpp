/*
 * Prepares the web engine before the application object exists, then opens browser windows that
 * share one profile and hands each out as a Window. prepareSuiteBrowser has to run first;
 * openSuiteBrowserWindow builds the shared profile on its first call and so needs the application
 * object. A handle only watches its widget, which is deleted after it closes; dropping the handle
 * leaves the window open.
 */
#include "platform/browser/embedded/suite_browser.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

#include <unistd.h>

#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/suite_browser_window.h"
#include "platform/settings/install_root.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {

namespace {

// The profile every window of the suite's browser shares, kept under the installation root.
QWebEngineProfile& suiteProfile() {
    // Built once, on the first call, and owned by the application object. The root is created
    // first because storage and cache lie below it, and the page rules are applied before a window
    // uses the profile.
    static QWebEngineProfile* profile = [] {
        InstallRoot::ensureCreated();
        auto* made = new QWebEngineProfile(QStringLiteral("garavio"), QCoreApplication::instance());
        made->setPersistentStoragePath(InstallRoot::browserProfileDir());
        made->setCachePath(InstallRoot::browserProfileDir() + QStringLiteral("/cache"));
        made->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        applyPageRules(*made);
        return made;
    }();
    return *profile;
}

class SuiteWindowHandle : public Window {
  public:
    explicit SuiteWindowHandle(SuiteBrowserWindow* window) : window_(window) {}

    bool isOpen() const override { return window_ != nullptr; }
    bool visible() const override { return alive().isVisible(); }
    bool isHtmlDocument() const override { return !alive().url().isEmpty(); }
    QUrl locationUrl() const override { return alive().url(); }
    void raise() override {
        SuiteBrowserWindow& window = alive();
        window.show();
        window.raise();
        window.activateWindow();
    }
    std::optional<Document> document() override { return alive().readPage(); }
    void stopReading() override {
        // Ending a read of a window that is gone is no error, so this does not go through alive().
        if (window_ != nullptr) {
            window_->stopReading();
        }
    }

  private:
    // A window the person closed answers as a closed browser window always has.
    SuiteBrowserWindow& alive() const {
        if (window_ == nullptr) {
            throw RunTimeError(-2147417848, QStringLiteral("オートメーション エラーです。"));
        }
        return *window_;
    }
    // Goes null by itself when the widget is deleted, which is what isOpen and alive test.
    QPointer<SuiteBrowserWindow> window_;
};

}  // namespace

void prepareSuiteBrowser() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    addEngineSwitches();
}

std::shared_ptr<Window> openSuiteBrowserWindow(const QUrl& address) {
    auto* window = new SuiteBrowserWindow(suiteProfile());
    window->load(address);
    window->show();
    window->raise();
    window->activateWindow();
    auto handle = std::make_shared<SuiteWindowHandle>(window);
    current().adopt(handle);
    return handle;
}

}  // namespace gv::browser
