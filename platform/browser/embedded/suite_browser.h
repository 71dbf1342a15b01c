#pragma once

#include <QUrl>

#include <memory>

#include "platform/browser/browser.h"

namespace gv::browser {

// The suite's own browser: windows of this process, each with an address field, whose pages
// the suite can read (a dealer's estimate page, for one). They join the current browser's
// window list in the order they are opened. Logins and cookies are kept in the installation's
// browser profile, so a person signs in to a dealer site once, not at every start. A page from
// a local file (a saved dealer page) reads no other local file: its scripts could otherwise read
// the suite's databases.

// Call before the application object is made: the engine shares its graphics contexts with
// the application, as the system's administrator it runs without its sandbox (the sandbox
// refuses to start then), and it gets the switches the page rules need.
void prepareSuiteBrowser();

// Opens the address (an empty one: a blank page) in a new window of the suite's browser, in
// front, and adds it to the current browser's window list.
std::shared_ptr<Window> openSuiteBrowserWindow(const QUrl& address);

}  // namespace gv::browser
