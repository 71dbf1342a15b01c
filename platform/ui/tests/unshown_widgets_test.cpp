/*
 * Checks that a control can take state while its panel or tab page is hidden, with no Qt widget
 * behind it, and that the widget made later shows that state. Each test starts from the same shown
 * form, with the panel hidden and the second page not yet current, then reveals one of them and
 * looks at the Qt widgets inside. hasWidget() asks without creating anything, whereas widget()
 * creates the widget on demand, so a test has to make its hasWidget() checks before it calls
 * widget() on the same control.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// A form whose first page holds a field and a panel hidden when the form shows, and whose second
// page holds the same controls as the panel: index 0 of each array sits in the panel, index 1 on
// the second page.
constexpr ControlDesign kPanelAndPages[] = {
    {kind<TabControl>, u"SSTab1", -1, {60, 60, 9000, 6000}},
    {kind<Field>, u"xFTop", -1, {120, 600, 1500, 300}, {u"SSTab1"}},
    {kind<Frame>, u"Panel", -1, {120, 1200, 8000, 4000}, {u"SSTab1"}},
    {kind<Field>, u"xFName", 0, {60, 300, 2000, 300}, {u"Panel"}},
    {kind<Combo>, u"xCVS", 0, {60, 700, 2000, 300}, {u"Panel"}},
    {kind<Num>, u"xNVS", 0, {60, 1100, 2000, 300}, {u"Panel"}},
    {kind<Check>, u"xCheck1", 0, {60, 1500, 2000, 300}, {u"Panel"}},
    {kind<CmdBtn>, u"xCmdBtn", 0, {60, 1900, 2000, 400}, {u"Panel"}},
    {kind<Label>, u"xLabel", 0, {60, 2400, 2000, 300}, {u"Panel"}},
    {kind<Field>, u"xFName", 1, {120, 600, 2000, 300}, {u"SSTab1", -1, 1}},
    {kind<Combo>, u"xCVS", 1, {120, 1000, 2000, 300}, {u"SSTab1", -1, 1}},
    {kind<Num>, u"xNVS", 1, {120, 1400, 2000, 300}, {u"SSTab1", -1, 1}},
    {kind<Check>, u"xCheck1", 1, {120, 1800, 2000, 300}, {u"SSTab1", -1, 1}},
    {kind<CmdBtn>, u"xCmdBtn", 1, {120, 2200, 2000, 400}, {u"SSTab1", -1, 1}},
    {kind<Label>, u"xLabel", 1, {120, 2700, 2000, 300}, {u"SSTab1", -1, 1}},
};

class UnshownWidgetsTest : public ::testing::Test {
  protected:
    // The panel is hidden before form.show(), because showing the form with the panel visible
    // would make its widgets and leave the tests nothing unshown to start from.
    void SetUp() override {
        form.applyDesign({.controls = kPanelAndPages});
        tabs = form.item<TabControl>(u"SSTab1");
        tabs->setTabs(2);
        panel = form.item<Frame>(u"Panel");
        panel->setVisible(false);
        form.show();
    }

    template <class T>
    T* at(QStringView name, int index) {
        return form.item<T>(name, index);
    }

    // The controls of one place (index 0 in the panel, 1 on the second page).
    QList<Control*> placed(int index) {
        // The tab control, xFTop and the panel carry -1 in the design, so 0 and 1 each pick out
        // just the six controls of one place.
        QList<Control*> found;
        for (Control* c : form.controls()) {
            if (c->index() == index) {
                found.append(c);
            }
        }
        return found;
    }

    test::TestEnv env;
    // Declared after env, so the form is built once the environment exists and is destroyed before
    // it.
    Form form{QStringLiteral("FQV2VSEO11")};
    TabControl* tabs = nullptr;
    Frame* panel = nullptr;
};

// Runs the same steps for both places. State goes in through the controls first, the place is
// shown, and only then are the Qt widgets read.
TEST_F(UnshownWidgetsTest, StateSetBeforeAPanelOrPageFirstShowsIsWhatItsWidgetsShow) {
    struct Place {
        const char* name;
        int index;
        std::function<void()> show;
    };
    const Place places[] = {
        {"hidden panel", 0, [this] { panel->setVisible(true); }},
        {"second page", 1, [this] { tabs->setTab(1); }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const int i = place.index;
        for (Control* c : placed(i)) {
            EXPECT_FALSE(c->hasWidget()) << c->name().toStdString();
        }
        auto* name = at<Field>(u"xFName", i);
        name->setText(QStringLiteral("山田　太郎"));
        name->setEnabled(false);
        auto* list = at<Combo>(u"xCVS", i);
        list->AddItem(QStringLiteral("新車"), 1);
        list->AddItem(QStringLiteral("中古車"), 2);
        // List positions count from 0, so 1 selects the second item added, 中古車, which the combo
        // box must show later.
        list->setListIndex(1);
        at<Num>(u"xNVS", i)->setValue(1234);
        at<Check>(u"xCheck1", i)->setValue(1);
        auto* button = at<CmdBtn>(u"xCmdBtn", i);
        button->setCaption(QStringLiteral("決定"));
        button->setEnabled(false);
        at<Label>(u"xLabel", i)->setCaption(QStringLiteral("下取"));
        at<Label>(u"xLabel", i)->setVisible(false);
        // Checked again after the setters: storing text, items, values or captions must not bring
        // a widget into being.
        for (Control* c : placed(i)) {
            EXPECT_FALSE(c->hasWidget()) << c->name().toStdString();
        }

        place.show();

        ASSERT_TRUE(name->hasWidget());
        auto* line = name->widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QStringLiteral("山田　太郎"));
        EXPECT_FALSE(name->widget()->isEnabled());
        // isVisibleTo asks whether the widget would show if the form's window did, so the result
        // doesn't depend on the window really being on screen.
        EXPECT_TRUE(name->widget()->isVisibleTo(form.window()));
        auto* box = list->widget()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_EQ(box->currentText(), QStringLiteral("中古車"));
        auto* amount = at<Num>(u"xNVS", i)->widget()->findChild<QLineEdit*>();
        ASSERT_NE(amount, nullptr);
        // Grouping commas are dropped before comparing, so both 1,234 and 1234 pass.
        EXPECT_EQ(amount->text().remove(QLatin1Char(',')), QStringLiteral("1234"));
        auto* tick = qobject_cast<QCheckBox*>(at<Check>(u"xCheck1", i)->widget());
        ASSERT_NE(tick, nullptr);
        EXPECT_TRUE(tick->isChecked());
        auto* push = qobject_cast<QPushButton*>(button->widget());
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->text(), QStringLiteral("決定"));
        EXPECT_FALSE(push->isEnabled());
        // A control hidden while its page was hidden shows once it is made visible.
        Label* hidden = at<Label>(u"xLabel", i);
        // Showing the place made widgets for its visible controls only; this label's own
        // visibility is still off, so it has none yet.
        EXPECT_FALSE(hidden->hasWidget());
        hidden->setVisible(true);
        ASSERT_TRUE(hidden->hasWidget());
        EXPECT_TRUE(hidden->widget()->isVisibleTo(form.window()));
        EXPECT_EQ(qobject_cast<QLabel*>(hidden->widget())->text(), QStringLiteral("下取"));
    }
}

TEST_F(UnshownWidgetsTest, TabMovesIntoAPageShownLateAndItsWidgetTakesTheFocus) {
    auto* top = form.item<Field>(u"xFTop");
    EXPECT_EQ(form.ActiveControl(), top);
    panel->setVisible(true);
    env.press(VkTab);
    auto* first = at<Field>(u"xFName", 0);
    EXPECT_EQ(form.ActiveControl(), first);
    ASSERT_TRUE(first->hasWidget());
    // Qt reports keyboard focus only in the active window, so the widget is checked only when the
    // platform made this one active. ActiveControl is checked either way.
    if (form.window()->isActiveWindow()) {
        EXPECT_TRUE(first->widget()->findChild<QLineEdit*>()->hasFocus());
    }
    // Back again in the order of the design, the panel's last control before it.
    env.press(VkTab, ShiftKey);
    EXPECT_EQ(form.ActiveControl(), top);
}

TEST_F(UnshownWidgetsTest, AWidgetMadeLateStacksUnderTheControlsThatFollowItInTheDesign) {
    // The label follows the button in the design and overlaps it once moved: on screen it lies
    // over the button, whichever of the two showed first.
    auto* button = at<CmdBtn>(u"xCmdBtn", 0);
    auto* label = at<Label>(u"xLabel", 0);
    label->move(button->rect());
    // Hiding the button first makes the label's widget come into being before the button's, the
    // reverse of the design order.
    button->setVisible(false);
    panel->setVisible(true);
    ASSERT_TRUE(label->hasWidget());
    EXPECT_FALSE(button->hasWidget());
    button->setVisible(true);
    // Qt keeps child widgets in stacking order with the topmost last, so a lower index means lying
    // underneath.
    const QObjectList order = panel->widget()->children();
    EXPECT_LT(order.indexOf(button->widget()), order.indexOf(label->widget()));
}

TEST_F(UnshownWidgetsTest, AWidgetAskedForOnAHiddenPageIsMadeHiddenAndShowsWithItsPage) {
    auto* field = at<Field>(u"xFName", 1);
    QWidget* widget = field->widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isVisibleTo(form.window()));
    field->setText(QStringLiteral("鈴木"));
    tabs->setTab(1);
    // The same pointer shows that the page reveals the widget already made instead of replacing
    // it, so pointers taken earlier stay good.
    EXPECT_EQ(field->widget(), widget);
    EXPECT_TRUE(widget->isVisibleTo(form.window()));
    EXPECT_EQ(widget->findChild<QLineEdit*>()->text(), QStringLiteral("鈴木"));
    // Its neighbours on the page were made as the page showed.
    EXPECT_TRUE(at<Combo>(u"xCVS", 1)->hasWidget());
}

}  // namespace
}  // namespace gv::ui
