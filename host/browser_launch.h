#pragma once

#include <QUrl>

#include <functional>

namespace garavio::host {

class LauncherWindow;

// The address ブラウザ opens: the workstation's "DealerWebURL" of its local settings (empty:
// a blank page).
QUrl dealerWebAddress();

// Opens a window of the suite's own browser at the address. The program sets it to the
// embedded browser; until then (and in the launcher's tests) the address goes to the current
// browser's open.
using BrowserWindowOpener = std::function<void(const QUrl& address)>;
void setBrowserWindowOpener(BrowserWindowOpener opener);

// ブラウザ: a window of the suite's browser on the dealer address, where a salesperson opens the
// estimate that 簡単作成 imports.
void openDealerBrowser(LauncherWindow& launcher);

}  // namespace garavio::host
