// Keys and shape of the launcher's panels: Enter in a field runs the action of that field's
// section (no default button takes it), and a long answer keeps the panel's width.
#include "host/panel_support.h"
#include "host/due_date_panel.h"
#include "host/era_panel.h"
#include "host/tax_panel.h"
#include "host/vehicle_lookup_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cqv2ccmnvehi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace garavio::host {
namespace {

void enter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
}

// The answers of a panel that are no longer empty, by name.
QStringList answered(const QWidget& panel) {
    QStringList names;
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->objectName().endsWith(QStringLiteral("Answer")) && !label->text().isEmpty()) {
            names << label->objectName().chopped(6);
        }
    }
    return names;
}

TEST(PanelKeys, EnterInAFieldRunsItsOwnSectionsAction) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    CQV2CCMNVEHI library;
    const std::function<QDialog*()> due = [] { return new DueDatePanel({}); };
    const std::function<QDialog*()> era = [] { return new EraPanel({}); };
    const std::function<QDialog*()> tax = [] { return new TaxPanel({}); };
    const std::function<QDialog*()> lookup = [&] { return new VehicleLookupPanel(&library, {}); };
    const struct {
        const std::function<QDialog*()>& panel;
        const char* field;
        QStringList actions;  // the answers Enter fills; none for a field shared by sections
    } cases[] = {
        {due, "expiry", {"shaken"}},         {due, "referenceDate", {"shaken"}},
        {due, "rollForward", {"shaken"}},    {due, "currentCheck", {"tenken"}},
        {due, "checkMonths", {"tenken"}},    {due, "mankibi", {"tokurei"}},
        {era, "date", {"eraText"}},          {era, "era", {"eraDate"}},
        {era, "eraDay", {"eraDate"}},        {era, "amount", {"round"}},
        {tax, "katasiki", {"attributes"}},   {tax, "jCode", {"jidousha"}},
        {tax, "sDate", {"shutoku"}},         {tax, "branch", {}},
        {lookup, "jibaiMonths", {"jibai"}},  {lookup, "hiyoClass", {"hiyo"}},
        {lookup, "weightKubun", {"weight"}}, {lookup, "h22Expiry", {"h22"}},
        {lookup, "banchi", {"banchi"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QDialog> panel(c.panel());
        panel->show();
        auto* field = panel->findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        ASSERT_EQ(answered(*panel), QStringList()) << c.field;
        enter(field);
        EXPECT_EQ(answered(*panel), c.actions) << c.field;
        EXPECT_TRUE(panel->isVisible()) << c.field << ": Enter never closes the panel";
    }
}

TEST(PanelKeys, EnterOnAButtonPressesThatButton) {
    gv::ui::test::TestEnv env;
    EraPanel panel({});
    panel.show();
    enter(panel.findChild<QPushButton*>(QStringLiteral("roundButton")));
    EXPECT_EQ(answered(panel), QStringList{"round"});
}

// A long answer wraps: the panel keeps its width and its buttons stay where they were.
TEST(PanelShape, ALongAnswerWrapsInsteadOfWideningThePanel) {
    gv::ui::test::TestEnv env;
    QDialog panel;
    const Columns columns = twoColumns(&panel);
    QFormLayout* section = addSection(columns.left, QStringLiteral("区分"));
    addField(section, QStringLiteral("値"), QStringLiteral("1"), QStringLiteral("value"));
    const AnswerRow row = addAnswerRow(section, QStringLiteral("計算"), QStringLiteral("compute"));
    QString answer = QStringLiteral("短い");
    onPress(row, {}, [&] { return answer; });
    panel.show();
    row.button->click();
    panel.layout()->activate();
    const int width = panel.width();
    const QPoint buttonAt = row.button->mapTo(&panel, QPoint());

    answer = QStringLiteral("とても長い答えです。").repeated(40);
    row.button->click();
    panel.layout()->activate();
    EXPECT_EQ(panel.width(), width);
    EXPECT_EQ(row.button->mapTo(&panel, QPoint()).x(), buttonAt.x());
    EXPECT_LE(row.answer->width(), width);
}

// A day that does not exist, typed into any date field of the panels, is named with its field
// instead of ending in a type mismatch.
TEST(DateFields, ADayThatDoesNotExistNamesItsField) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    CQV2CCMNVEHI library;
    std::vector<std::unique_ptr<QWidget>> panels;
    panels.push_back(std::make_unique<DueDatePanel>(Reporter{}));
    panels.push_back(std::make_unique<EraPanel>(Reporter{}));
    panels.push_back(std::make_unique<TaxPanel>(Reporter{}));
    panels.push_back(std::make_unique<VehicleLookupPanel>(&library, Reporter{}));
    struct Case {
        int panel;
        const char* field;
        const char* answer;
        QString label;
    };
    const Case cases[] = {
        {0, "expiry", "shaken", QStringLiteral("車検満期日")},
        {0, "referenceDate", "shaken", QStringLiteral("基準日")},
        {0, "currentCheck", "tenken", QStringLiteral("今回点検日")},
        {0, "mankibi", "tokurei", QStringLiteral("車検満期日")},
        {1, "date", "eraText", QStringLiteral("日付")},
        {2, "jDate", "jidousha", QStringLiteral("基準日")},
        {2, "sDate", "shutoku", QStringLiteral("基準日")},
        {3, "h22Expiry", "h22", QStringLiteral("満期日")},
    };
    for (const Case& c : cases) {
        QWidget& panel = *panels[static_cast<size_t>(c.panel)];
        const QString field = QString::fromLatin1(c.field);
        const QString before = panel.findChild<QLineEdit*>(field)->text();
        testing::fill(panel, field, QStringLiteral("2023/02/29"));
        EXPECT_EQ(testing::press(panel, QString::fromLatin1(c.answer)),
                  QStringLiteral("エラー: 日付が正しくありません: %1（2023/02/29）").arg(c.label))
            << c.field;
        testing::fill(panel, field, before);
    }
}

// A panel goes on the launcher's right, else its left, else to the screen's edge with more
// room, always within the screen.
TEST(PanelPlacement, BesideTheLauncherWithinTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        QRect launcher;
        QSize panel;
        QPoint at;
    };
    const Case cases[] = {
        {QRect(24, 250, 768, 591), QSize(900, 500), QPoint(800, 250)},    // right of it
        {QRect(1100, 250, 768, 591), QSize(900, 500), QPoint(192, 250)},  // left of it
        {QRect(500, 250, 768, 591), QSize(900, 500), QPoint(1020, 250)},  // more room on the right
        {QRect(800, 250, 768, 591), QSize(900, 500), QPoint(0, 250)},     // more room on the left
        {QRect(24, 800, 768, 591), QSize(900, 500), QPoint(800, 580)},    // kept on the screen
        {QRect(24, 10, 768, 591), QSize(900, 1200), QPoint(800, 0)},      // taller than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(besidePosition(c.launcher, c.panel, screen), c.at)
            << c.launcher.x() << "," << c.launcher.y();
    }
}

// An answer that wraps onto more lines is shown whole: the panel grows downwards.
TEST(PanelShape, AWrappedAnswerAtTheFootOfAColumnIsShownWhole) {
    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    DueDatePanel panel(Reporter{});
    panel.show();
    QCoreApplication::processEvents();
    testing::fill(panel, QStringLiteral("mankibi"), QStringLiteral("2019/02/30"));
    testing::press(panel, QStringLiteral("tokurei"));
    QCoreApplication::processEvents();
    const auto* answer = panel.findChild<QLabel*>(QStringLiteral("tokureiAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_GE(answer->height(), answer->heightForWidth(answer->width()));
    EXPECT_LE(answer->mapTo(&panel, QPoint(0, answer->height())).y(), panel.height());
}

}  // namespace
}  // namespace garavio::host
