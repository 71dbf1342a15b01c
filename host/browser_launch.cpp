/*
 * Reads the dealer address from the workstation's settings and hands it to the installed opener,
 * or to the current browser when none is installed. A failure is reported to the launcher only on
 * the second path, since an installed opener returns nothing.
 */
#include "browser_launch.h"

#include "launcher_window.h"
#include "platform/browser/browser.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"

namespace garavio::host {

namespace {

BrowserWindowOpener& opener() {
    // Built on first use and empty until set, which openDealerBrowser tests as false; setting an
    // empty function brings the current browser back.
    static BrowserWindowOpener installed;
    return installed;
}

}  // namespace

QUrl dealerWebAddress() {
    const QString text = gv::profile::GetPrivateProfileString(u"LocalSetting", u"DealerWebURL", u"", 1024,
                                                              gv::suite::DbAccess().SettingsFilePath())
                             .text.trimmed();
    // fromUserInput supplies the scheme when the setting holds a bare host name.
    return text.isEmpty() ? QUrl() : QUrl::fromUserInput(text);
}

void setBrowserWindowOpener(BrowserWindowOpener open) {
    opener() = std::move(open);
}

void openDealerBrowser(LauncherWindow& launcher) {
    const QUrl address = dealerWebAddress();
    if (opener()) {
        opener()(address);
        return;
    }
    if (!gv::browser::current().open(address)) {
        launcher.report(QStringLiteral("ブラウザを開けません：") + address.toString());
    }
}

}  // namespace garavio::host
