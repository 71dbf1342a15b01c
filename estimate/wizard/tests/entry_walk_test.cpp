// Every page of the quick estimate wizard tried as a new user would: a long number, letters,
// full-width digits and a long Japanese text typed into every entry field, each left at once, then
// the wizard confirmed. No run-time error box anywhere, and a refused value names its field.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/tests/estimate_fixture.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/tests/wizard_test_support.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/entry_walk.h"

namespace garavio::estimate {
namespace {

TEST(WizardEntryWalk, EveryPageThenTheConfirm) {
    testing::EstimateFixture fixture;
    QPointer<FQV2VSEO11> wizard = testing::openWizardOver(fixture);
    ASSERT_NE(wizard, nullptr);
    fixture.env.clearMessages();
    int typed = 0;
    for (gv::ui::Option* step : wizard->xOption1.all()) {
        if (wizard == nullptr || !step->isEnabledInForm()) {
            continue;
        }
        SCOPED_TRACE(step->index());
        step->setValue(true);
        const gv::ui::test::EntryWalk walk = gv::ui::test::walkEntryControls(*wizard, fixture.env);
        typed += walk.typed;
        EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
        for (const QString& refusal : walk.refusals) {
            EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
        }
    }
    EXPECT_GT(typed, 100);
    ASSERT_NE(wizard, nullptr);
    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    wizard->xCmdBtn_Click(10);
    fixture.env.advance(1000);
    fixture.env.answerBoxesByDefault(false);
    for (const gv::ui::MsgBox& box : fixture.env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
    if (wizard != nullptr && wizard->isLoaded()) {
        wizard->unload();
    }
}

}  // namespace
}  // namespace garavio::estimate
