#pragma once

#include <QString>
#include <QUrl>

class QWebEngineProfile;

namespace gv::browser {

// What a page of the suite's browser may reach, in one place: the profile's rules on what a
// page's requests may reach, and the windows' rule on which addresses they open.

// Whether the suite runs as the system's administrator (root). The engine then runs without its
// sandbox, so the browser opens no network address (a page of the internet would be drawn with
// every right on the machine): only pages on this machine, and it says why.
bool runsAsAdministrator();

// What a window says in place of a network address it does not open as the administrator.
inline const QString kAdministratorRefusal = QStringLiteral(
    "管理者（root）として起動されているため、ブラウザはネットワーク上のアドレスを開きません。"
    "Garavio は通常のユーザーのアカウントで起動してください。");

// Whether an address leads out of this machine: anything but a local file and the engine's own
// pages (about:, data:, blob:).
bool isNetworkAddress(const QUrl& address);

// Whether a window opens the address: as the administrator, no network address.
bool opensAddress(const QUrl& address);

// Whether a request a page makes leaves unsent: as the administrator, every request for a
// network address (a local page's pictures, scripts and frames included); under any account, a
// WebSocket a local page (a saved dealer page) opens, as it reads no network address either.
bool refusesRequest(const QUrl& address, const QUrl& requestingPage);

// The engine's command-line switches the rules need, added before the engine starts: WebRTC
// sends nothing over UDP (its peer connections reach any address, past every rule on requests),
// no page or worker has WebTransport (its sessions do the same), every connection of the https
// form (https pages, secure WebSockets, a call's connections over TCP) goes through the suite's
// tunnel, which reaches public addresses only, and as the administrator no name or address leads
// anywhere, so that nothing a page's script still reaches (a relay over TCP) leaves the engine.
void addEngineSwitches();

// Puts the rules on requests on the profile the suite's windows share, and serves the tunnel.
void applyPageRules(QWebEngineProfile& profile);

}  // namespace gv::browser
