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
#include <QDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

}  // namespace
}  // namespace garavio::host
