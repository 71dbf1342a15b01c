#pragma once

#include <QList>
#include <QUrl>

#include <memory>

namespace gv::browser {

// The web browser the suite hands addresses to. Every open is a new window for the person in
// front of the screen; the suite reads nothing back from it.
class Browser {
  public:
    virtual ~Browser() = default;
    // Opens the address in a new window, in front where the desktop allows; False when the
    // browser refused it.
    virtual bool open(const QUrl& address) = 0;
};

// The desktop's default browser: the address goes to the desktop's handler of web addresses
// (no shell between), which opens it and brings its window forward as the desktop allows.
class SystemBrowser : public Browser {
  public:
    bool open(const QUrl& address) override;
};

// The browser of this process: the system's, unless a test put another in place.
Browser& current();
// Puts a browser in place of the current one (null brings the system's back); answers the one
// replaced.
std::unique_ptr<Browser> substitute(std::unique_ptr<Browser> browser);

}  // namespace gv::browser
