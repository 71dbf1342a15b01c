#include <gtest/gtest.h>

#include "foundation/set_window_enabled.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"

namespace garavio {
namespace {

TEST(SetWindowEnabled, ActsOnlyOnTrueAndFalse) {
    gv::ui::test::TestEnv env;
    gv::ui::Form form(QStringLiteral("F"));
    EXPECT_EQ(SetWindowEnabled(&form, 1), 0);
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(SetWindowEnabled(&form, 0), 0);
    EXPECT_FALSE(form.Enabled());
    EXPECT_NE(SetWindowEnabled(&form, -1), 0);  // it was disabled before
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(SetWindowEnabled(nullptr, 0), 0);
}

// Two windows disable the same owner one after the other (a dialog, then a picker over it): the
// second learns it was disabled already and leaves the enabling to the first, and the owner
// takes the person's input again only when the first enables it.
TEST(SetWindowEnabled, ANestedDisablingLeavesTheEnablingToTheFirstCaller) {
    gv::ui::test::TestEnv env;
    gv::ui::Form owner(QStringLiteral("Owner"));
    owner.show();
    ASSERT_TRUE(gv::ui::test::TestEnv::windowTakesInput(owner));
    EXPECT_EQ(SetWindowEnabled(&owner, 0), 0);  // the first caller
    EXPECT_NE(SetWindowEnabled(&owner, 0), 0);  // the second: it was disabled, so it will not enable
    EXPECT_FALSE(owner.Enabled());
    EXPECT_FALSE(gv::ui::test::TestEnv::windowTakesInput(owner));
    EXPECT_NE(SetWindowEnabled(&owner, -1), 0);  // the first caller
    EXPECT_TRUE(owner.Enabled());
    EXPECT_TRUE(gv::ui::test::TestEnv::windowTakesInput(owner));
    EXPECT_EQ(SetWindowEnabled(&owner, -1), 0);  // enabling twice answers it was enabled
}

}  // namespace
}  // namespace garavio
