#pragma once

#include <QList>
#include <QUrl>

#include <memory>

namespace gv::browser {

// One open window of the browser, as its window list shows it. A window the person closed
// meanwhile answers with a run-time error of the suite.
class Window {
  public:
    virtual ~Window() = default;
    virtual bool visible() const = 0;
    // Whether it shows a web page (a document of HTML), not a folder, a file or nothing.
    virtual bool isHtmlDocument() const = 0;
    // The address the window shows.
    virtual QUrl locationUrl() const = 0;
    // Puts the window on top of the others and shows it, as far as the desktop allows.
    virtual void raise() = 0;
};

// The web browser the suite hands addresses to. Every open is a new window for the person in
// front of the screen; the suite reads nothing back from it but its list of windows.
class Browser {
  public:
    virtual ~Browser() = default;
    // Opens the address in a new window, in front where the desktop allows; False when the
    // browser refused it.
    virtual bool open(const QUrl& address) = 0;
    // The browser's open windows, in the order the desktop lists them.
    virtual QList<std::shared_ptr<Window>> windows() = 0;
};

// The desktop's default browser: the address goes to the desktop's handler of web addresses
// (no shell between), which opens it and brings its window forward as the desktop allows.
// That browser is another program: its window list is what this process opened in it.
class SystemBrowser : public Browser {
  public:
    bool open(const QUrl& address) override;
    QList<std::shared_ptr<Window>> windows() override;

  private:
    QList<std::shared_ptr<Window>> opened_;
};

// The browser of this process: the system's, unless a test put another in place.
Browser& current();
// Puts a browser in place of the current one (null brings the system's back); answers the one
// replaced.
std::unique_ptr<Browser> substitute(std::unique_ptr<Browser> browser);

}  // namespace gv::browser
