#include "host/browser_launch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "schema/testing/workstation.h"

namespace garavio::host {
namespace {

// ブラウザ opens the suite's browser on the workstation's dealer address: as typed with its
// scheme, completed without one, and a blank page when none is set.
TEST(BrowserLaunch, ブラウザOpensTheDealerAddressOfTheLocalSettings) {
    gv::schema::testing::Workstation workstation;
    const std::vector<LauncherEntry> entries = launcherEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [](const LauncherEntry& e) { return e.caption == u"ブラウザ"; });
    ASSERT_NE(entry, entries.end());
    LauncherWindow window(entries);
    QList<QUrl> opened;
    setBrowserWindowOpener([&opened](const QUrl& address) { opened << address; });
    const struct {
        QString setting;
        QUrl address;
    } cases[] = {
        {u"https://dealer.example.jp/est/SNCA8013Action.do?id=5"_qs,
         QUrl(u"https://dealer.example.jp/est/SNCA8013Action.do?id=5"_qs)},
        {u"  dealer.example.jp/top  "_qs, QUrl(u"http://dealer.example.jp/top"_qs)},
        {QString(), QUrl()},
    };
    for (const auto& c : cases) {
        workstation.setLocalSetting(u"DealerWebURL"_qs, c.setting);
        opened.clear();
        entry->open(window);
        EXPECT_EQ(opened, QList<QUrl>{c.address}) << c.setting.toStdString();
    }
    setBrowserWindowOpener({});
}

}  // namespace
}  // namespace garavio::host
