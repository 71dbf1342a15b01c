#include "platform/browser/embedded/suite_browser.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <unistd.h>

#include "platform/browser/embedded/suite_browser_window.h"
#include "platform/settings/install_root.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {

namespace {

// As the administrator, every request for a network address is dropped: a local page's
// pictures, scripts and frames from the network included, not only the pages a window opens.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (isNetworkAddress(info.requestUrl())) {
            info.block(true);
        }
    }
};

// The profile every window of the suite's browser shares, kept under the installation root.
QWebEngineProfile& suiteProfile() {
    static QWebEngineProfile* profile = [] {
        InstallRoot::ensureCreated();
        auto* made = new QWebEngineProfile(QStringLiteral("garavio"), QCoreApplication::instance());
        made->setPersistentStoragePath(InstallRoot::browserProfileDir());
        made->setCachePath(InstallRoot::browserProfileDir() + QStringLiteral("/cache"));
        made->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        // A local page reads no other local file (the suite's databases lie beside it) and no
        // network address.
        made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        made->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        if (runsAsAdministrator()) {
            made->setUrlRequestInterceptor(new LocalOnly(made));
        }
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

  private:
    // A window the person closed answers as a closed browser window always has.
    SuiteBrowserWindow& alive() const {
        if (window_ == nullptr) {
            throw RunTimeError(-2147417848, QStringLiteral("オートメーション エラーです。"));
        }
        return *window_;
    }
    QPointer<SuiteBrowserWindow> window_;
};

}  // namespace

void prepareSuiteBrowser() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

bool runsAsAdministrator() {
    return ::geteuid() == 0;
}

bool isNetworkAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return !(scheme == u"file" || scheme == u"about" || scheme == u"data" || scheme == u"blob");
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
