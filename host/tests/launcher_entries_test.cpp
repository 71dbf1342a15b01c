#include "host/caller_context.h"
#include "host/estimate_list_panel.h"
#include "host/launcher_entry.h"
#include "host/launcher_window.h"
#include "host/vehicle_list_panel.h"
#include "host/voucher_list_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/ui/form_window.h"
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
#include <QTableView>

#include "estimate/mqv2vsestorder.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_library/library_context.h"
#include "voucher/mqv2xd122.h"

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

// The list panels hand the editors they open the caller's store, so that a voucher made from
// the vehicle form is filed under the same store as one made from 伝票一覧.
TEST(LauncherEntries, ListPanelsHandTheCallersStore) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    // The editors' reference databases are not the matter here.
    env.answerBoxesByDefault(true);
    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow window(entries);
    const auto open = [&](const QString& caption) {
        for (const LauncherEntry& entry : entries) {
            if (entry.caption == caption) {
                entry.open(window);
            }
        }
    };
    open(QStringLiteral("呼び出し元の設定"));
    auto* dialog = window.window()->findChild<CallerContextDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QSpinBox*>(QStringLiteral("tcode"))->setValue(3);
    dialog->findChild<QPushButton*>(QStringLiteral("storeButton"))->click();
    delete dialog;

    struct Case {
        QString caption;
        std::function<void(QDialog*)> openNew;
        std::int32_t* store;
    };
    const Case cases[] = {
        {QStringLiteral("車両一覧"), [](QDialog* d) { static_cast<VehicleListPanel*>(d)->openVehicle(2); },
         &vehicle_info::glngTCODE},
        {QStringLiteral("伝票一覧"),
         [](QDialog* d) { static_cast<VoucherListPanel*>(d)->openVoucher(2, false); }, &voucher::glngTCODE},
        {QStringLiteral("見積注文一覧"),
         [](QDialog* d) { static_cast<EstimateListPanel*>(d)->openEstimate(2); }, &estimate::glngTCODE},
    };
    for (const Case& c : cases) {
        *c.store = 0;
        open(c.caption);
        QDialog* panel = nullptr;
        for (QDialog* d : window.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
            panel = d->windowTitle().contains(c.caption) ? d : panel;
        }
        ASSERT_NE(panel, nullptr) << c.caption.toStdString();
        c.openNew(panel);
        EXPECT_EQ(*c.store, 3) << c.caption.toStdString();
        testing::closeShownForms(&window);
    }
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
    for (const QTableView* table : panel.findChildren<QTableView*>()) {
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            texts << table->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    return texts;
}

// The launcher and its panels speak to a garage: no class or routine names in what they show
// (the development guide keeps them for developers).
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

// On a 1600 × 1000 screen every panel opens whole on the screen, the lists that widen themselves
// to their columns (伝票一覧) included.
TEST(LauncherEntries, EveryPanelFitsA1600By1000Screen) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    env.setScreen({0, 0, gv::ui::toTwips(1600), gv::ui::toTwips(1000)});
    const std::vector<LauncherEntry> entries = launcherEntries();
    LauncherWindow window(entries);
    window.show();
    const QStringList panels{QStringLiteral("番地編集"),
                             QStringLiteral("点数表選択"),
                             QStringLiteral("価格データ作成"),
                             QStringLiteral("型式類別の検索"),
                             QStringLiteral("呼び出し元の設定"),
                             QStringLiteral("保険料・費用・重量税・番地の参照"),
                             QStringLiteral("車検・点検満期の計算"),
                             QStringLiteral("和暦・端数処理"),
                             QStringLiteral("型式の属性・自動車税・取得税"),
                             QStringLiteral("伝票一覧"),
                             QStringLiteral("諸費用計算書・納付書"),
                             QStringLiteral("車検ガイド"),
                             QStringLiteral("車両一覧"),
                             QStringLiteral("見積注文一覧")};
    int opened = 0;
    for (const LauncherEntry& entry : entries) {
        if (!panels.contains(entry.caption)) {
            continue;
        }
        entry.open(window);
        QApplication::processEvents();  // a list fits its columns once it is shown
        for (QDialog* panel : window.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
            const QRect frame(panel->pos(), QSize(panel->width() + gv::ui::FormWindow::kFrameWidthPx,
                                                  panel->height() + gv::ui::FormWindow::kFrameHeightPx));
            EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(frame))
                << entry.caption.toStdString() << ": " << frame.x() << "," << frame.y() << " "
                << frame.width() << "x" << frame.height();
            ++opened;
            delete panel;
        }
    }
    EXPECT_EQ(opened, panels.size());
    window.unload();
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
