// The estimate form and each of its dialogs tried as a new user would: a long number, letters,
// full-width digits and a long Japanese text typed into every entry field, each left at once, then
// the estimate saved or the dialog confirmed. No run-time error box anywhere, and a refused value
// names its field.
#include <gtest/gtest.h>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/testing/entry_walk.h"

namespace garavio::estimate {
namespace {

using gv::ui::test::EntryWalk;

void expectNoRunTimeError(const EntryWalk& walk) {
    EXPECT_TRUE(walk.runTimeErrors.isEmpty()) << walk.runTimeErrors.join(u'\n').toStdString();
    for (const QString& refusal : walk.refusals) {
        EXPECT_FALSE(refusal.contains(QStringLiteral("この欄に"))) << refusal.toStdString();
    }
}

void expectNoRunTimeBox(const gv::ui::test::TestEnv& env) {
    for (const gv::ui::MsgBox& box : env.messages()) {
        EXPECT_FALSE(box.text.startsWith(QStringLiteral("実行時エラー"))) << box.text.toStdString();
    }
}

// A new estimate (登録) and estimate 1 corrected after 編集 (更新).
class EstimateEntryWalk : public ::testing::TestWithParam<int> {
  protected:
    FQV2VSEO01* open() {
        FQV2VSEO01* form = fixture.openIn(testing::EstimateFixture::kModes[GetParam()]);
        fixture.env.clearMessages();
        return form;
    }
    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(NewAndCorrected, EstimateEntryWalk, ::testing::Values(0, 1));

TEST_P(EstimateEntryWalk, TheFormThenItsSave) {
    FQV2VSEO01* form = open();
    ASSERT_NE(form, nullptr);
    const EntryWalk walk = gv::ui::test::walkEntryControls(*form, fixture.env);
    EXPECT_GT(walk.typed, 300);
    expectNoRunTimeError(walk);

    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    form->xCmdBtn_Click(0);
    fixture.env.advance(1000);
    fixture.env.answerBoxesByDefault(false);
    expectNoRunTimeBox(fixture.env);
}

TEST_P(EstimateEntryWalk, EachDialogThenItsConfirm) {
    for (const char* name :
         {"FQV2VSEO05", "FQV2VSEO06", "FQV2VSEO07", "FQV2VSEO08", "FQV2VSEO09", "FQV2VSEO10", "FQV2VSEO12",
          "FQV2VSEO13", "FQV2VSEO02", "FQV2VSEO03", "FQV2VSEO04"}) {
        SCOPED_TRACE(name);
        FQV2VSEO01* form = open();
        ASSERT_NE(form, nullptr);
        fixture.env.answerBoxesByDefault(true);
        QPointer<gv::ui::Form> dialog = form->openDialog(QString::fromLatin1(name));
        fixture.env.answerBoxesByDefault(false);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog did not open";
            fixture.close();
            continue;
        }
        const EntryWalk walk = gv::ui::test::walkEntryControls(*dialog, fixture.env);
        expectNoRunTimeError(walk);
        fixture.env.clearMessages();
        fixture.env.answerBoxesByDefault(true);
        if (auto* owned = dynamic_cast<OwnedDialog*>(dialog.data()); owned != nullptr && owned->isShown()) {
            owned->xCmdBtn_Click(10);
        }
        fixture.env.advance(1000);
        if (dialog != nullptr && dialog->isLoaded()) {
            dialog->unload();
        }
        fixture.env.answerBoxesByDefault(false);
        expectNoRunTimeBox(fixture.env);
        fixture.close();
    }
}

}  // namespace
}  // namespace garavio::estimate
