#include "platform/browser/browser.h"

#include <QDesktopServices>

#include "platform/values/vb_error.h"

namespace gv::browser {

namespace {

std::unique_ptr<Browser>& installed() {
    static std::unique_ptr<Browser> browser;
    return browser;
}

// A window the desktop's browser opened for this process. The desktop gives no handle on
// it: it brought the window forward when it opened it, and raising it again is not ours to do.
class DesktopWindow : public Window {
  public:
    explicit DesktopWindow(QUrl address) : address_(std::move(address)) {}
    bool visible() const override { return true; }
    bool isHtmlDocument() const override {
        return address_.scheme() == u"http" || address_.scheme() == u"https";
    }
    QUrl locationUrl() const override { return address_; }
    void raise() override {}

  private:
    QUrl address_;
};

}  // namespace

bool SystemBrowser::open(const QUrl& address) {
    if (!QDesktopServices::openUrl(address)) {
        return false;
    }
    opened_ << std::make_shared<DesktopWindow>(address);
    return true;
}

QList<std::shared_ptr<Window>> SystemBrowser::windows() {
    opened_.removeIf([](const std::shared_ptr<Window>& window) { return !window->isOpen(); });
    return opened_;
}

void SystemBrowser::adopt(std::shared_ptr<Window> window) {
    opened_ << std::move(window);
}

QString Document::valueOf(const QString& nameOrId) const {
    // Elements without a name or id are not called "".
    if (nameOrId.isEmpty()) {
        throw VbError::objectNotSet();
    }
    const Element* found = nullptr;
    for (const Element& element : elements_) {
        if (element.name != nameOrId && element.id != nameOrId) {
            continue;
        }
        if (found != nullptr) {
            // A page names a group of fields alike: which one is meant cannot be told.
            throw VbError::memberNotSupported(QStringLiteral("Value"));
        }
        found = &element;
    }
    if (found == nullptr) {
        throw VbError::objectNotSet();
    }
    if (!found->hasValue) {
        throw VbError::memberNotSupported(QStringLiteral("Value"));
    }
    return found->value;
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
