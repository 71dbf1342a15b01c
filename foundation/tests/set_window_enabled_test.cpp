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

}  // namespace
}  // namespace garavio
