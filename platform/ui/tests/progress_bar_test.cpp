#include <gtest/gtest.h>

#include <QProgressBar>

#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// A long run shows its progress: Max set to the count of rows, Value stepped up row by row.
TEST(ProgressBar, StepsUpToMaxAndShowsTheShareDone) {
    test::TestEnv env;
    Form form(QStringLiteral("FQVTTAX"));
    auto* bar = form.add<ProgressBar>(QStringLiteral("ProgressBar1"));
    bar->move({60, 60, 6000, 300});
    form.show();
    auto* widget = qobject_cast<QProgressBar*>(bar->widget());
    ASSERT_NE(widget, nullptr);

    bar->setProp(u"Max", 40);
    for (int row = 1; row <= 10; ++row) {
        bar->setProp(u"Value", row);
    }
    EXPECT_EQ(bar->prop(u"Value").toDouble(), 10);
    EXPECT_EQ(double(widget->value()) / widget->maximum(), 0.25);
    bar->setVisible(false);
    EXPECT_TRUE(widget->isHidden());
}

TEST(ProgressBar, AValueOutsideMinAndMaxIsRefusedWithError380) {
    ProgressBar bar;
    bar.setMax(3);
    bar.setValue(2);
    for (double value : {4.0, -1.0}) {
        try {
            bar.setValue(value);
            ADD_FAILURE() << value << " was taken";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    EXPECT_EQ(bar.Value(), 2);
    bar.setMax(0);  // a run over no rows
    bar.setValue(0);
    EXPECT_EQ(bar.Value(), 0);
}

}  // namespace
}  // namespace gv::ui
