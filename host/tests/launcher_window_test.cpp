// The launcher as a person meets it: it owns the pickers it opens (locked while one is open),
// Enter opens the selected entry, and a suite database that cannot be used is named at once.
#include "host/launcher_window.h"
#include "host/launcher_entry.h"

#include "host/tests/panel_driving.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/units.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_library/pickers/fqv2ccmnvehibshape.h"
#include "vehicle_library/pickers/fqv2ccmnvehimaker.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata02.h"
#include "vehicle_library/pickers/fqv2ccmnvehitensu.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

// Gives each test a shown launcher over the sample workstation. A test selects an entry by its
// caption, opens it through the launcher or with Enter, drives the form that comes up with keys
// and the test clock, and reads the outcome from the launcher's report text. The sample database
// has to be there before the launcher is built, and open forms have to go before the launcher
// does.
class LauncherWindowTest : public ::testing::Test {
  protected:
    // Declared first, so it is constructed before the other members and destroyed after them; the
    // launcher can rely on its database for its whole life.
    gv::schema::testing::Workstation workstation;
    // The launcher is made in the body, not in an initializer, because by then env, which is
    // declared further down, has been constructed too.
    LauncherWindowTest() {
        launcher = std::make_unique<LauncherWindow>(launcherEntries());
        launcher->show();
    }
    ~LauncherWindowTest() override {
        // A picker still open closes before its owner goes.
        while (gv::ui::Form* form = gv::ui::Form::active()) {
            // Stops at the launcher itself, and also at a form that refuses to unload; such a form
            // would stay the active one and the loop would never end.
            if (form == launcher.get() || !form->unload()) {
                break;
            }
        }
        // Carries out pending deleteLater calls now, while the launcher, env and workstation still
        // exist; members are destroyed only after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The search goes below the group headings, and the caption must occur exactly once in the
    // whole tree. A failed ASSERT leaves only this helper, so the calling test then goes on with
    // the item that was current before.
    void select(const QString& caption) {
        const auto found = launcher->tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        launcher->tree()->setCurrentItem(found.front());
    }

    // Sent straight to the given widget, whichever one has the focus, and handled before the call
    // returns.
    static void enter(QWidget* widget) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(widget, &press);
    }

    // The whole report text so far. Nothing in the fixture clears it, so a check with contains can
    // also match a line from an earlier step of the same test.
    QString log() const { return launcher->window()->findChild<QPlainTextEdit*>()->toPlainText(); }

    gv::ui::test::TestEnv env;
    std::unique_ptr<LauncherWindow> launcher;
};

// On a 1600 × 1000 screen every group of the list shows without scrolling, and the launcher
// stays on the screen.
TEST_F(LauncherWindowTest, OnA1600By1000ScreenEveryGroupShowsWithoutScrolling) {
    env.setScreen({0, 0, gv::ui::toTwips(1600), gv::ui::toTwips(1000)});
    // A second launcher is needed: the fixture's own was built and shown before the screen size
    // was set.
    LauncherWindow fresh(launcherEntries());
    fresh.show();
    // Applies the pending layout at once, so the viewport has its real size without waiting for
    // the event loop.
    fresh.window()->layout()->activate();
    QTreeWidget* tree = fresh.tree();
    const QRect viewport = tree->viewport()->rect();
    int groups = 0;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if ((*it)->parent() != nullptr) {
            continue;
        }
        ++groups;
        const QRect item = tree->visualItemRect(*it);
        // An item that is not visible has an empty rectangle and fails here, so a group cannot
        // pass by being hidden.
        EXPECT_TRUE(!item.isEmpty() && viewport.contains(item))
            << (*it)->text(0).toStdString() << " at " << item.y() << ", list " << viewport.height();
    }
    // A lower bound: an empty tree would pass the loop without a single check, while a group added
    // later does no harm.
    EXPECT_GE(groups, 9);
    // Forms measure in twips, the screen height is in pixels, hence the conversion.
    EXPECT_LE(gv::ui::toPixels(fresh.Top() + fresh.Height()), 1000);
    fresh.unload();
}

// Closing the launcher while a vehicle is being corrected asks the vehicle's question first:
// いいえ keeps the vehicle and the launcher both, はい closes the vehicle and then the launcher.
TEST_F(LauncherWindowTest, ClosingItAsksTheOpenEditorsAndOneKeptOpenKeepsTheLauncher) {
    // The editor is opened through its own entry object and not from the launcher's list, so
    // closing the launcher has to reach editors it did not open itself.
    vehicle_info::CQV2XD112 entry;
    entry.setID(1);
    entry.setBCODE(1);
    entry.setShowMode(1);
    entry.setVehiNo(1);
    ASSERT_TRUE(entry.ShowForm());
    env.advance(600);
    QPointer<vehicle_info::FQV2XD112> vehicle = entry.form();
    ASSERT_NE(vehicle.data(), nullptr);
    // Button 0 switches the form to correcting, which its new caption 更新 confirms; closing it in
    // that state raises the question.
    vehicle->xCmdBtn_Click(0);
    ASSERT_EQ(vehicle->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
    // Messages from opening the form are dropped, so the counts below, 1 and then 2, are one
    // question for each attempt to close.
    env.clearMessages();

    // The answer is set beforehand because the question is put and answered inside closeByPerson.
    env.answer(gv::ui::Answer::No);
    launcher->closeByPerson();
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.startsWith(QStringLiteral("更新処理が行われていません。")));
    EXPECT_TRUE(launcher->isShown());
    EXPECT_TRUE(launcher->isLoaded());
    ASSERT_NE(vehicle.data(), nullptr);
    EXPECT_TRUE(vehicle->isShown());

    env.answer(gv::ui::Answer::Yes);
    launcher->closeByPerson();
    EXPECT_EQ(env.messages().size(), 2);
    // The form may be destroyed or merely unloaded by now; the QPointer turns null in the first
    // case, so it is tested before use.
    EXPECT_TRUE(vehicle.isNull() || !vehicle->isLoaded());
    EXPECT_FALSE(launcher->isLoaded());
}

// Opens one picker, tries three times to open another over it, closes it unchosen, and then opens
// the entry that was refused.
TEST_F(LauncherWindowTest, APickerLocksTheLauncherUntilItClosesAndNoSecondOneOpensOverIt) {
    select(QStringLiteral("メーカー／車種名選択"));
    launcher->openCurrent();
    auto* maker = dynamic_cast<vehicle::FQV2CCMNVEHIMAKER*>(gv::ui::Form::active());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->pickerOwner(), launcher.get());
    EXPECT_FALSE(launcher->Enabled());
    EXPECT_FALSE(gv::ui::test::TestEnv::windowTakesInput(*launcher));
    EXPECT_TRUE(maker->Enabled());
    EXPECT_TRUE(gv::ui::test::TestEnv::windowTakesInput(*maker)) << "the picker itself stays usable";

    // Neither a second maker picker nor another picker opens over the first.
    launcher->openCurrent();
    // Selecting and opening are called directly here, past the disabled window, so the refusal
    // must come from the launcher's own handling and not just from blocked mouse and keyboard
    // input.
    select(QStringLiteral("車体形状選択"));
    launcher->openCurrent();
    enter(launcher->tree());
    EXPECT_EQ(gv::ui::Form::active(), maker);

    env.press(gv::ui::VkF12);
    env.advance(1000);
    EXPECT_TRUE(launcher->Enabled());
    EXPECT_TRUE(gv::ui::test::TestEnv::windowTakesInput(*launcher));
    EXPECT_EQ(gv::ui::Form::active(), launcher.get()) << "on top again";
    EXPECT_TRUE(log().contains(QStringLiteral("MakerSelect(False")));
    // The count covers every event whose name ends in Select, so the refused attempts must not
    // have left a line either.
    EXPECT_EQ(log().count(QStringLiteral("Select(")), 1) << "one picker, one event";

    // Now the next one opens.
    launcher->openCurrent();
    // The shape entry is still the selected one from the refused attempts, so opening needs no new
    // selection.
    EXPECT_NE(dynamic_cast<vehicle::FQV2CCMNVEHIBSHAPE*>(gv::ui::Form::active()), nullptr);
}

// The first two pickers are left with F12 and must still report, with False or with empty and zero
// values. The address editor is then opened from its panel and saved, which gives the True case.
TEST_F(LauncherWindowTest, TheEngravingOwnerAndBlockNumberPickersReportTheirEvents) {
    const std::pair<QString, QString> pickers[] = {
        {QStringLiteral("職権打刻番号入力"), QStringLiteral("DakokuSelect(False, \"\")")},
        {QStringLiteral("所有者コード選択"),
         QStringLiteral("OwnerSelect([0, 0, 0, 0, 0, 0, \"\", \"\", \"\", \"\", \"\", 0])")},
    };
    for (const auto& [caption, line] : pickers) {
        select(caption);
        launcher->openCurrent();
        ASSERT_NE(gv::ui::Form::active(), launcher.get()) << caption.toStdString();
        env.press(gv::ui::VkF12);
        env.advance(1000);
        EXPECT_TRUE(log().contains(line)) << log().toStdString();
    }

    select(QStringLiteral("番地編集"));
    launcher->openCurrent();
    auto* panel = launcher->window()->findChild<QDialog*>();
    ASSERT_NE(panel, nullptr);
    panel->findChild<QPushButton*>(QStringLiteral("showAdrExpCDButton"))->click();
    gv::ui::Form* editor = gv::ui::Form::active();
    ASSERT_NE(editor, launcher.get());
    EXPECT_TRUE(editor->Caption().contains(QStringLiteral("番地編集 - ")));
    env.press(gv::ui::VkF12 - 1);  // F11: save
    env.advance(1000);
    // The doubled backslashes mean that the log holds a backslash and three digits as readable
    // text, not control characters.
    EXPECT_TRUE(log().contains(QStringLiteral("AdrExpCdSelect(True, \"3\\001 5\\003\")")))
        << log().toStdString();
}

TEST_F(LauncherWindowTest, PricePreparationReportsItsAnswerWorkRowsAndViews) {
    // The fixture does not ask for the reference files, so a test that reads them creates them
    // first.
    ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
    select(QStringLiteral("価格データ作成"));
    launcher->openCurrent();
    auto* panel = launcher->window()->findChild<QDialog*>();
    ASSERT_NE(panel, nullptr);
    panel->findChild<QPushButton*>(QStringLiteral("setOptionDataButton"))->click();
    // The 3 and 4 work rows follow from the sample reference files; other sample rows would change
    // these numbers.
    EXPECT_TRUE(log().contains(QStringLiteral("作成: True  作業行: 点数表 3 / 純正部品 4")))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("VJPrice VJNamePriceSum"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("VPNamePriceSum"))) << log().toStdString();
}

// Vehicle 1 starts with table 2019010002, the picker is used to choose 2019010001, and the
// database is read again to see that the choice was stored.
TEST_F(LauncherWindowTest, TheChosenLabourPointTableIsKeptWithTheVehicle) {
    ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
    // Opens a new connection at each call, so it reads what is in the database at that moment. It
    // uses EXPECT because ASSERT cannot stand in a function that returns a value.
    auto storedTable = [] {
        gv::suite::DbAccess access;
        gv::db::Connection connection;
        EXPECT_EQ(access.OpenConnection(connection), 0);
        gv::db::Recordset rs;
        rs.open(u"SELECT [TVehi-ETC] FROM TVehiInfo WHERE [TVehi-No]=1", connection);
        return rs.value(0).toString();
    };
    {
        gv::suite::DbAccess access;
        gv::db::Connection connection;
        ASSERT_EQ(access.OpenConnection(connection), 0);
        connection.execute(u"UPDATE TVehiInfo SET [TVehi-ETC]='2019010002' WHERE [TVehi-No]=1");
    }
    select(QStringLiteral("点数表選択"));
    launcher->openCurrent();
    auto* panel = launcher->window()->findChild<QDialog*>();
    ASSERT_NE(panel, nullptr);
    panel->findChild<QPushButton*>(QStringLiteral("showTensuButton"))->click();
    auto* picker = dynamic_cast<vehicle::FQV2CCMNVEHITENSU*>(gv::ui::Form::active());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pickerOwner(), launcher.get());
    // The other table of the same type and engine.
    gv::ui::Grid* engines = picker->VSGridCD(3);
    // The grid's Tag shows that the picker was opened with the table stored for the vehicle.
    EXPECT_EQ(engines->Tag(), QStringLiteral("2019010002"));
    // Starts at 1 to pass the heading row. If the table is not listed, row ends equal to Rows(),
    // which the ASSERT below catches.
    int row = 1;
    while (row < engines->Rows() && engines->data(row, 1).toString() != u"2019010001") {
        ++row;
    }
    ASSERT_LT(row, engines->Rows());
    engines->setRow(row);
    env.press(gv::ui::VkReturn);
    env.press(gv::ui::VkF12 - 1);  // F11: choose
    env.advance(1000);
    EXPECT_TRUE(log().contains(QStringLiteral("TensuSelect(True, \"2019010001\")"))) << log().toStdString();
    // The event alone would not show that anything was saved, so the stored value is compared as
    // well.
    EXPECT_EQ(storedTable(), QStringLiteral("2019010001"));
}

// The caller hands a sample vehicle over; a look-up fills it and the report lists what changed.
TEST_F(LauncherWindowTest, TypeDesignationLookUpsFillTheVehicleHandedOverAndReportTheChanges) {
    ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
    select(QStringLiteral("呼び出し元の設定"));
    launcher->openCurrent();
    auto* context = launcher->window()->findChild<QDialog*>();
    ASSERT_NE(context, nullptr);
    context->findChild<QSpinBox*>(QStringLiteral("vehicleNo"))->setValue(3);
    context->findChild<QSpinBox*>(QStringLiteral("customerNo"))->setValue(1002);
    context->findChild<QPushButton*>(QStringLiteral("storeButton"))->click();
    // Deleted at once, because the later findChild for a dialog would otherwise find this one and
    // not the panel opened next.
    delete context;
    EXPECT_TRUE(log().contains(QStringLiteral("VehiInfo=3 SeikyuInfo=1002"))) << log().toStdString();

    // 車種選択: Prius over the sample van.
    select(QStringLiteral("車種選択"));
    launcher->openCurrent();
    auto* picker = dynamic_cast<vehicle::FQV2CCMNVEHIRUIKATA02*>(gv::ui::Form::active());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->pickerOwner(), launcher.get());
    // Chooses a row by its text in the first column and confirms it with Enter. The calls below go
    // from maker through model and type to the designation number.
    const auto enterOn = [this, picker](int list, const QString& text) {
        gv::ui::Grid* grid = picker->VSGridCD(list);
        grid->SetFocus();
        grid->setRow(grid->FindRow(text, 1, 0));
        env.press(gv::ui::VkReturn);
    };
    enterOn(0, QStringLiteral("トヨタ"));
    enterOn(1, QStringLiteral("プリウス"));
    enterOn(2, QStringLiteral("DAA-ZVW30"));
    enterOn(3, QStringLiteral("17505 - 0012"));
    env.press(gv::ui::VkF12 - 1);  // F11: choose
    env.advance(1500);
    EXPECT_TRUE(log().contains(QStringLiteral("SettingShashuData(1)"))) << log().toStdString();
    // A change is listed as the field with its old and new value, so this line also proves that
    // the record held the van's type before.
    EXPECT_TRUE(log().contains(QStringLiteral("TVehi-Katasiki: \"QDF-TRH200V\" → \"DAA-ZVW30\"")))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("TVehi-Ruibetu1: \"16011\" → \"17505\"")))
        << log().toStdString();
    EXPECT_TRUE(launcher->Enabled());

    // 型式類別の検索 of the same record: the numbers it now holds find the same row again.
    select(QStringLiteral("型式類別の検索"));
    launcher->openCurrent();
    auto* panel = launcher->window()->findChild<QDialog*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(testing::press(*panel, QStringLiteral("getRuikataData")), QStringLiteral("1"));
    env.advance(1000);
    EXPECT_TRUE(log().contains(QStringLiteral("SettingRuikataData(1)"))) << log().toStdString();
    // The second look-up finds the values the first one stored, so it changes 0 fields. endsWith
    // ties the check to the latest report, since the changes of the first one are still in the
    // log.
    EXPECT_TRUE(log().endsWith(QStringLiteral("変更された項目 (0): なし"))) << log().toStdString();
}

TEST_F(LauncherWindowTest, EnterOnAnItemOrOnOpenOpensIt) {
    select(QStringLiteral("車体形状選択"));
    enter(launcher->tree());
    auto* picker = dynamic_cast<vehicle::FQV2CCMNVEHIBSHAPE*>(gv::ui::Form::active());
    ASSERT_NE(picker, nullptr);
    // The picker has to close first; while it is open the launcher opens nothing else.
    picker->unload();

    select(QStringLiteral("和暦・端数処理"));
    enter(launcher->openButton());
    const auto panels = launcher->window()->findChildren<QDialog*>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.front()->windowTitle(), QStringLiteral("和暦・端数処理"));
    delete panels.front();

    // A group heading opens nothing.
    launcher->tree()->setCurrentItem(launcher->tree()->topLevelItem(0));
    enter(launcher->tree());
    EXPECT_EQ(gv::ui::Form::active(), launcher.get());
    // Forms and dialogs are separate kinds of window, so both have to be checked to show that
    // nothing opened.
    EXPECT_TRUE(launcher->window()->findChildren<QDialog*>().isEmpty());
}

// The counterpart of the next test: with the sample database in place the notice is empty, so a
// text there means trouble.
TEST_F(LauncherWindowTest, ASampleDatabaseGivesNoNotice) {
    EXPECT_EQ(launcher->databaseNotice(), QString());
}

// The settings name a database that is not there: the launcher and each panel say so, naming
// the path tried.
TEST_F(LauncherWindowTest, AMissingDatabaseIsNamedAtStartAndInEachPanel) {
    const QString settings = gv::suite::DbAccess().SettingsFilePath();
    const QString missing = QStringLiteral("DataBase/moved-away.db");
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                       QStringView(missing), settings));
    // Built after the setting was changed; the fixture's launcher started with the working
    // database.
    LauncherWindow fresh(launcherEntries());
    // A relative path in the settings counts from the installation's home, and the notice must
    // name the full path that results.
    const QString expectedPath = gv::InstallRoot::home() + QStringLiteral("/DataBase/moved-away.db");
    EXPECT_TRUE(fresh.databaseNotice().contains(expectedPath)) << fresh.databaseNotice().toStdString();

    for (const QString& caption :
         {QStringLiteral("保険料・費用・重量税・番地の参照"), QStringLiteral("車検・点検満期の計算"),
          QStringLiteral("和暦・端数処理"), QStringLiteral("型式の属性・自動車税・取得税")}) {
        const auto found = fresh.tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        fresh.tree()->setCurrentItem(found.front());
        fresh.openCurrent();
        const auto panels = fresh.window()->findChildren<QDialog*>();
        ASSERT_EQ(panels.size(), 1) << caption.toStdString();
        auto* notice = panels.front()->findChild<QLabel*>(QStringLiteral("databaseNotice"));
        ASSERT_NE(notice, nullptr);
        // isHidden asks about the label's own state only, whereas isVisible would also depend on
        // the windows around it being shown.
        EXPECT_FALSE(notice->isHidden());
        EXPECT_TRUE(notice->text().contains(expectedPath)) << caption.toStdString();
        // Each round expects exactly one dialog, so the panel goes before the next caption is
        // opened.
        delete panels.front();
    }

    // Written as the installation's own relative path, the sample database opens.
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                       QStringView(u"DataBase/suite.db"), settings));
    EXPECT_EQ(LauncherWindow(launcherEntries()).databaseNotice(), QString());
    // As in the Windows call of the same name, giving no value removes the key, so neither path
    // written here stays in the settings.
    ASSERT_TRUE(gv::profile::WritePrivateProfileString(u"LocalSetting", QStringView(u"DataBasePath"),
                                                       std::nullopt, settings));
}

}  // namespace
}  // namespace garavio::host
