#include "host/launcher_entry.h"
#include "host/launcher_window.h"

#include "host/tests/panel_driving.h"
#include "schema/testing/workstation.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

#include "vehicle_library/library_context.h"

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// Every panel entry opens its dialog beside the launcher, titled in Japanese.
TEST(LauncherEntries, PanelsOpenFromTheirGroups) {
    gv::schema::testing::Workstation workstation;
    const std::vector<LauncherEntry> entries = launcherEntries();
    QSet<QString> groups;
    for (const LauncherEntry& entry : entries) {
        groups.insert(entry.group);
    }
    EXPECT_TRUE(groups.contains(QStringLiteral("基盤 (foundation)")));
    EXPECT_TRUE(groups.contains(QStringLiteral("車両税計算 (vehicle_taxes)")));

    LauncherWindow window(entries);
    const QStringList panels{QStringLiteral("呼び出し元の設定"),
                             QStringLiteral("保険料・費用・重量税・番地の参照"),
                             QStringLiteral("車検・点検満期の計算"), QStringLiteral("和暦・端数処理"),
                             QStringLiteral("型式の属性・自動車税・取得税")};
    for (const LauncherEntry& entry : entries) {
        if (!panels.contains(entry.caption)) {
            continue;
        }
        entry.open(window);
        const QList<QDialog*> open = window.window()->findChildren<QDialog*>();
        ASSERT_EQ(open.size(), 1) << entry.caption.toStdString();
        EXPECT_TRUE(open.front()->isVisible());
        EXPECT_FALSE(open.front()->windowTitle().isEmpty());
        delete open.front();
    }
}

// The context set in the launcher reaches the library and the report area.
TEST(LauncherEntries, CallerContextGoesToTheLibrary) {
    LauncherWindow window(launcherEntries());
    for (const LauncherEntry& entry : launcherEntries()) {
        if (entry.caption == QStringLiteral("呼び出し元の設定")) {
            entry.open(window);
        }
    }
    auto* dialog = window.window()->findChild<QDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QSpinBox*>(QStringLiteral("bcode"))->setValue(2);
    dialog->findChild<QPushButton*>(QStringLiteral("storeButton"))->click();
    EXPECT_EQ(vehicle::context().branchCode, 2);
    EXPECT_TRUE(
        window.window()->findChild<QPlainTextEdit*>()->toPlainText().contains(QStringLiteral("BCODE=2")));
}

}  // namespace
}  // namespace garavio::host
