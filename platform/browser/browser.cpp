#include "platform/browser/browser.h"

#include <QDesktopServices>

namespace gv::browser {

namespace {

std::unique_ptr<Browser>& installed() {
    static std::unique_ptr<Browser> browser;
    return browser;
}

}  // namespace

bool SystemBrowser::open(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

Browser& current() {
    std::unique_ptr<Browser>& browser = installed();
    if (browser == nullptr) {
        browser = std::make_unique<SystemBrowser>();
    }
    return *browser;
}

std::unique_ptr<Browser> substitute(std::unique_ptr<Browser> browser) {
    std::unique_ptr<Browser> previous = std::move(installed());
    installed() = std::move(browser);
    return previous;
}

}  // namespace gv::browser
