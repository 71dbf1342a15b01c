#include "host/launcher_entry.h"
#include "host/launcher_window.h"

#include "host/tests/panel_driving.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/units.h"
#include "schema/testing/workstation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>

#include "vehicle_library/library_context.h"

#include <algorithm>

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
    EXPECT_TRUE(groups.contains(QStringLiteral("満期日・和暦")));
    EXPECT_TRUE(groups.contains(QStringLiteral("車両の税金")));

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

// A name from the code (a class or routine name such as ShowMaker, CMankiCalc or QV2XD122): a
// word of Latin letters and digits, four or more long, that a garage's staff would not say.
QStringList codeNamesIn(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9_]{3,}"));
    QStringList found;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        found << match.next().captured();
    }
    return found;
}

// What a panel shows as its own words: its title, section titles, labels (not answers or the
// database notice, which show data), buttons, check boxes and column headings.
QStringList captionsOf(const QWidget& panel) {
    QStringList texts{panel.windowTitle()};
    for (const QGroupBox* box : panel.findChildren<QGroupBox*>()) {
        texts << box->title();
    }
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        if (!label->objectName().endsWith(QStringLiteral("Answer")) &&
            label->objectName() != QStringLiteral("databaseNotice")) {
            texts << label->text();
        }
    }
    for (const QAbstractButton* button : panel.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QTableWidget* table : panel.findChildren<QTableWidget*>()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            texts << table->horizontalHeaderItem(c)->text();
        }
    }
    return texts;
}

// The launcher and its panels speak to a garage: no class or routine names in what they show
// (the README keeps them for developers).
TEST(LauncherEntries, CaptionsNameNoClassOrRoutine) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow window(entries);
    for (const LauncherEntry& entry : entries) {
        for (const QString& text : {entry.group, entry.caption, entry.description}) {
            EXPECT_EQ(codeNamesIn(text).join(u' ').toStdString(), "") << text.toStdString();
        }
    }
    const QStringList panels{QStringLiteral("番地編集"),
                             QStringLiteral("点数表選択"),
                             QStringLiteral("価格データ作成"),
                             QStringLiteral("型式類別の検索"),
                             QStringLiteral("呼び出し元の設定"),
                             QStringLiteral("保険料・費用・重量税・番地の参照"),
                             QStringLiteral("車検・点検満期の計算"),
                             QStringLiteral("和暦・端数処理"),
                             QStringLiteral("型式の属性・自動車税・取得税"),
                             QStringLiteral("伝票一覧")};
    int opened = 0;
    for (const LauncherEntry& entry : entries) {
        if (!panels.contains(entry.caption)) {
            continue;
        }
        entry.open(window);
        const QList<QDialog*> open = window.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(open.size(), 1) << entry.caption.toStdString();
        ++opened;
        for (const QString& text : captionsOf(*open.front())) {
            EXPECT_EQ(codeNamesIn(text).join(u' ').toStdString(), "")
                << entry.caption.toStdString() << ": " << text.toStdString();
        }
        delete open.front();
    }
    EXPECT_EQ(opened, panels.size());
}

// On a wide screen every panel opens beside the launcher, not over it, and a second one a
// little lower than the first.
TEST(LauncherEntries, PanelsOpenBesideTheLauncher) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    env.setScreen({0, 0, gv::ui::toTwips(1920), gv::ui::toTwips(1080)});
    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow window(entries);
    const int launcherRight = gv::ui::toPixels(window.Left() + window.Width());
    QList<QDialog*> opened;
    for (const LauncherEntry& entry : entries) {
        if (entry.caption != QStringLiteral("和暦・端数処理") &&
            entry.caption != QStringLiteral("伝票一覧")) {
            continue;
        }
        entry.open(window);
        QDialog* panel = nullptr;
        for (QDialog* dialog : window.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
            panel = opened.contains(dialog) ? panel : dialog;
        }
        ASSERT_NE(panel, nullptr) << entry.caption.toStdString();
        EXPECT_GE(panel->x(), launcherRight) << entry.caption.toStdString();
        EXPECT_LE(panel->x() + panel->width(), 1920) << entry.caption.toStdString();
        opened << panel;
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_GT(opened[1]->y(), opened[0]->y());
    qDeleteAll(opened);
}

// An entry opened twice, as a double click that lands twice does, brings its panel forward
// instead of stacking a second copy; two different panels still open side by side.
TEST(LauncherEntries, AnEntryOpenedAgainBringsItsPanelForward) {
    gv::schema::testing::Workstation workstation;
    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow window(entries);
    const auto entry = [&](const QString& caption) {
        return *std::find_if(entries.begin(), entries.end(),
                             [&](const LauncherEntry& e) { return e.caption == caption; });
    };
    const auto openPanels = [&] {
        return window.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    };
    for (const QString& caption : {QStringLiteral("伝票一覧"), QStringLiteral("和暦・端数処理")}) {
        entry(caption).open(window);
        entry(caption).open(window);
    }
    EXPECT_EQ(openPanels().size(), 2);
    qDeleteAll(openPanels());
    entry(QStringLiteral("和暦・端数処理")).open(window);
    EXPECT_EQ(openPanels().size(), 1) << "a closed panel opens again";
    qDeleteAll(openPanels());
}

}  // namespace
}  // namespace garavio::host
