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
// the application, and as the system's administrator it runs without its sandbox (the sandbox
// refuses to start then).
void prepareSuiteBrowser();

// Whether the suite runs as the system's administrator (root). The engine then runs without its
// sandbox, so the browser opens no network address (a page of the internet would be drawn with
// every right on the machine): only pages on this machine, and it says why.
bool runsAsAdministrator();

// What the window says in place of a network address it does not open as the administrator.
inline const QString kAdministratorRefusal = QStringLiteral(
    "管理者（root）として起動されているため、ブラウザはネットワーク上のアドレスを開きません。"
    "Garavio は通常のユーザーのアカウントで起動してください。");

// Whether an address leads out of this machine: anything but a local file and the engine's own
// pages (about:, data:, blob:).
bool isNetworkAddress(const QUrl& address);

// Opens the address (an empty one: a blank page) in a new window of the suite's browser, in
// front, and adds it to the current browser's window list.
std::shared_ptr<Window> openSuiteBrowserWindow(const QUrl& address);

// How long a read of a page may take before it is given up as failed, in milliseconds.
inline constexpr int kPageReadTimeoutMs = 10000;

}  // namespace gv::browser
