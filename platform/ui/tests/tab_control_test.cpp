#include <gtest/gtest.h>

#include <QTabBar>

#include <stdexcept>

#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// A form with two pages of fields on a tab control and one field beside it; the design rows
// name the page each field sits on.
constexpr ControlDesign kTabControls[] = {
    {kind<TabControl>, u"SSTab1", -1, {60, 60, 6000, 3000}},
    {kind<Field>, u"xField1", -1, {120, 600, 1500, 300}, {u"SSTab1"}},
    {kind<Field>, u"xField2", -1, {120, 600, 1500, 300}, {u"SSTab1", -1, 1}},
    {kind<Field>, u"xField3", -1, {60, 3300, 1500, 300}},
};

class TabControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.applyDesign({.controls = kTabControls});
        tabs = form.item<TabControl>(u"SSTab1");
        tabs->setTabs(2);
        tabs->setTabCaption(0, QStringLiteral("車両"));
        tabs->setTabCaption(1, QStringLiteral("諸費用"));
        onFirst = form.item<Field>(u"xField1");
        onSecond = form.item<Field>(u"xField2");
        beside = form.item<Field>(u"xField3");
        tabs->on(Ev::Click, [this](Event& e) { previousTabs.append(e.previousTab); });
        form.show();
    }
    int errorOfTab(int tab) {
        try {
            tabs->setProp(u"Tab", tab);
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    }

    test::TestEnv env;
    Form form{QStringLiteral("FQV2XD151")};
    TabControl* tabs = nullptr;
    Field* onFirst = nullptr;
    Field* onSecond = nullptr;
    Field* beside = nullptr;
    QList<int> previousTabs;
};

TEST_F(TabControlTest, ThePersonChangingTabRaisesClickAndShowsOnlyThatPage) {
    auto* bar = tabs->widget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("諸費用"));
    EXPECT_TRUE(onFirst->isShownInForm());
    EXPECT_FALSE(onSecond->isShownInForm());
    EXPECT_TRUE(onSecond->widget()->isHidden());

    env.clickTab(tabs, 1);
    EXPECT_EQ(tabs->prop(u"Tab").toInt(), 1);
    EXPECT_EQ(tabs->prop(u"Caption").toString(), QStringLiteral("諸費用"));
    EXPECT_EQ(previousTabs, QList<int>{0});
    EXPECT_TRUE(onFirst->widget()->isHidden());
    EXPECT_FALSE(onSecond->widget()->isHidden());
    EXPECT_EQ(bar->currentIndex(), 1);

    // The tab bar on screen goes through the same path.
    bar->setCurrentIndex(0);
    EXPECT_EQ(tabs->Tab(), 0);
    EXPECT_EQ(previousTabs, (QList<int>{0, 1}));

    // A disabled tab control keeps its page, and the bar shows the page kept.
    tabs->setEnabled(false);
    env.clickTab(tabs, 1);
    bar->setCurrentIndex(1);
    EXPECT_EQ(tabs->Tab(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(previousTabs.size(), 2);
}

TEST_F(TabControlTest, TheFocusPassesOverTheFieldsOfHiddenPages) {
    onFirst->SetFocus();
    env.press(VkTab);
    EXPECT_EQ(form.ActiveControl(), beside);
    tabs->setTab(1);
    onFirst->SetFocus();
    EXPECT_EQ(form.ActiveControl(), beside);
    env.press(VkTab, ShiftKey);
    EXPECT_EQ(form.ActiveControl(), onSecond);
}

TEST_F(TabControlTest, ClickingATabFocusesTheControlAndArrowKeysThenTurnThePages) {
    onFirst->SetFocus();
    env.clickTab(tabs, 1);
    EXPECT_EQ(form.ActiveControl(), tabs);
    env.press(VkRight);  // already the last page
    EXPECT_EQ(tabs->Tab(), 1);
    env.press(VkLeft);
    EXPECT_EQ(tabs->Tab(), 0);
    env.press(VkUp);  // already the first page
    EXPECT_EQ(tabs->Tab(), 0);
    env.press(VkDown);
    EXPECT_EQ(tabs->Tab(), 1);
    EXPECT_EQ(previousTabs, (QList<int>{0, 1, 0}));
    EXPECT_TRUE(onSecond->isShownInForm());
    env.press(VkTab);  // Tab moves on from the tab control to a field of its page
    EXPECT_EQ(form.ActiveControl(), onSecond);
}

TEST_F(TabControlTest, ADesignPlacesControlsOnPagesOnlyOfATabControl) {
    Form other(QStringLiteral("FOther"));
    static constexpr ControlDesign kPageOutsideTabs[] = {
        {kind<Field>, u"xFrameOwner", -1, {0, 0, 100, 100}},
        {kind<Field>, u"xField", -1, {0, 0, 100, 100}, {u"xFrameOwner", -1, 2}},
    };
    EXPECT_THROW(other.applyDesign({.controls = kPageOutsideTabs}), std::logic_error);
    // A page beyond the pages there are yet is kept until the form adds the pages.
    static constexpr ControlDesign kLatePage[] = {
        {kind<TabControl>, u"SSTab1"},
        {kind<Field>, u"xField", -1, {0, 0, 100, 100}, {u"SSTab1", -1, 4}},
    };
    Form later(QStringLiteral("FLater"));
    later.applyDesign({.controls = kLatePage});
    auto* late = later.item<TabControl>(u"SSTab1");
    auto* onLastPage = later.item<Field>(u"xField");
    EXPECT_EQ(late->tabOf(onLastPage), 4);
    EXPECT_FALSE(onLastPage->isShownInForm());
    late->setTabs(5);
    late->setTab(4);
    EXPECT_TRUE(onLastPage->isShownInForm());
}

TEST_F(TabControlTest, CodeSetsThePageByNumberAndAPageThatIsNotThereIsRefused) {
    tabs->setProp(u"Tab", 1);
    tabs->setTab(1);  // the page already shown: no Click
    EXPECT_EQ(previousTabs, QList<int>{0});
    for (int tab : {2, -1}) {
        EXPECT_EQ(errorOfTab(tab), 380) << tab;
    }
    EXPECT_EQ(tabs->Tab(), 1);

    // Fewer pages move the current page back onto the last one left.
    tabs->setProp(u"Tabs", 3);
    tabs->setTab(2);
    tabs->setTabs(1);
    EXPECT_EQ(tabs->Tab(), 0);
    EXPECT_EQ(previousTabs, (QList<int>{0, 1, 2}));
    EXPECT_EQ(tabs->widget()->findChild<QTabBar*>()->count(), 1);
}

}  // namespace
}  // namespace gv::ui
