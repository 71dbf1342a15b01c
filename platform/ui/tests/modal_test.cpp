/*
 * Checks modal shows, in which showModal returns only after the form has been unloaded or hidden.
 * In the test environment a script registered with onModal under the form's name plays the person
 * while the show is running, so it must be registered before showModal is called. Meanwhile the
 * other forms are disabled, and afterwards each gets back the state it had. Missing, unfinished
 * and unused scripts are reported as test failures, and the last test uses a real event loop
 * instead.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// A dialog as the suite writes them: its buttons store what was pressed and arm the close
// timer; the owner reads the stored answer once the modal show has returned.
class SampleDialog : public Form {
  public:
    SampleDialog() : Form("FQV2XD122_4") {
        ok = add<CmdBtn>("xCmdBtn", 0);
        back = add<CmdBtn>("xCmdBtn", 11);
        closeTimer = std::make_unique<CloseTimer>(*this, *add<Timer>("Timer_Unload"));
        // The click only records the answer and arms the timer, so the form stays open for another
        // 500 ms and the modal show with it.
        ok->on(Ev::Click, [this](Event&) {
            result = 1;
            closeTimer->arm(500);
        });
        back->on(Ev::Click, [this](Event&) { closeTimer->arm(500); });
        // Replaces the result only while it is 0, so the 1 stored by ok survives the unload. The
        // back button stores nothing and leaves the result to this handler.
        on(Ev::QueryUnload, [this](Event& e) {
            if (result == 0) {
                result = e.unloadMode;  // the close box leaves 0, a close by code 1
            }
        });
    }
    CmdBtn* ok;
    CmdBtn* back;
    // As a member of the derived class it is destroyed before the Form base it was built with.
    std::unique_ptr<CloseTimer> closeTimer;
    int result = 0;
};

// Owner is passed to showModal and other has no part in it, which lets the tests show that a modal
// form disables more than its owner.
class ModalTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    Form owner{"FQV2XD122"};
    Form other{"FQV2XD112"};

    void SetUp() override {
        other.show();
        owner.show();
    }
};

TEST_F(ModalTest, AScriptedModalFormReturnsItsAnswerWithEveryOtherFormDisabledMeanwhile) {
    SampleDialog dialog;
    bool ownerEnabled = true;
    bool otherEnabled = true;
    Form* activeMeanwhile = nullptr;
    env.onModal("FQV2XD122_4", [&](Form& shown) {
        ownerEnabled = owner.Enabled();
        otherEnabled = other.Enabled();
        activeMeanwhile = Form::active();
        env.activate(owner);  // the person cannot reach the owner meanwhile
        env.click(static_cast<SampleDialog&>(shown).ok);
    });
    // The script runs inside showModal, so the clock is read before it. Exactly 500 ms can be
    // expected because the time comes from env.
    const qint64 before = env.nowMs();
    dialog.showModal(&owner);

    EXPECT_EQ(dialog.result, 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_EQ(activeMeanwhile, &dialog);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(env.nowMs() - before, 500);  // the loop ran on until the close timer fired
    EXPECT_TRUE(owner.Enabled());
    EXPECT_TRUE(other.Enabled());
    EXPECT_EQ(Form::active(), &owner);
    EXPECT_EQ(dialog.owner(), &owner);
    EXPECT_EQ(env.modalForms(), QStringList{"FQV2XD122_4"});
}

TEST_F(ModalTest, TheCloseBoxAndAFormAlreadyDisabledKeepTheirOwnState) {
    SampleDialog dialog;
    env.enableWindow(&other, false);
    // The close box unloads without a button press, so QueryUnload copies its mode, 0, into
    // result.
    env.onModal("FQV2XD122_4", [&](Form& shown) { env.closeBox(shown); });
    dialog.showModal(&owner);
    EXPECT_EQ(dialog.result, 0);
    EXPECT_TRUE(owner.Enabled());
    EXPECT_FALSE(other.Enabled());  // its code disabled it before; the modal show does not enable it
}

// Hiding leaves the form loaded, so the show has to end on the form no longer being visible as
// well as on its unload.
TEST_F(ModalTest, HidingTheFormEndsTheModalShowToo) {
    Form dialog("Dlg");
    env.onModal("Dlg", [](Form& shown) { shown.hide(); });
    dialog.showModal(&owner);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isShown());
    EXPECT_TRUE(owner.Enabled());
    EXPECT_EQ(Form::active(), &owner);
}

TEST_F(ModalTest, AModalFormOpensAnotherAndEachScriptAnswersItsOwn) {
    Form outer("Outer");
    Form inner("Inner");
    QStringList seen;
    env.onModal("Outer", [&](Form& shown) {
        // This call blocks inside Outer's script until Inner has closed, so the line about "during
        // inner" is recorded first. Inner's end enables Outer again while owner still waits for
        // Outer.
        inner.showModal(&shown);
        seen << QStringLiteral("outer enabled after inner: %1").arg(int(shown.Enabled()));
        shown.unload();
    });
    env.onModal("Inner", [&](Form& shown) {
        seen << QStringLiteral("outer enabled during inner: %1").arg(int(outer.Enabled()));
        shown.unload();
    });
    outer.showModal(&owner);
    EXPECT_EQ(seen, (QStringList{"outer enabled during inner: 0", "outer enabled after inner: 1"}));
    EXPECT_TRUE(owner.Enabled());
    EXPECT_EQ(env.modalForms(), (QStringList{"Outer", "Inner"}));
}

TEST_F(ModalTest, MessageBoxesOfQueryUnloadAreAnsweredInsideTheScript) {
    Form dialog("Dlg");
    dialog.on(Ev::QueryUnload, [](Event& e) {
        e.cancel = messageBox({.text = "終了してよろしいですか？",
                               .buttons = MsgButtons::YesNo,
                               .icon = MsgIcon::Question,
                               .defaultButton = 2}) != Answer::Yes;
    });
    env.onModal("Dlg", [&](Form& shown) {
        // Each answer is supplied before the close that asks for it. No sets cancel and the form
        // stays shown; Yes lets the second close unload it, which makes two messages.
        env.answer(Answer::No);
        env.closeBox(shown);
        EXPECT_TRUE(shown.isShown());
        env.answer(Answer::Yes);
        env.closeBox(shown);
    });
    dialog.showModal(&owner);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(env.messages().size(), 2);
}

TEST_F(ModalTest, AModalFormWithoutAScriptOrLeftOpenFailsTheTestAndIsHidden) {
    Form dialog("Dlg");
    // The macro passes only if the statement reports exactly one non-fatal failure containing this
    // text.
    EXPECT_NONFATAL_FAILURE(dialog.showModal(&owner), "without a script");
    EXPECT_FALSE(dialog.isShown());
    EXPECT_TRUE(owner.Enabled());

    // The script returns without closing the form. The same dialog can be shown again because the
    // failed show before it left it hidden.
    env.onModal("Dlg", [](Form&) {});
    EXPECT_NONFATAL_FAILURE(dialog.showModal(&owner), "still open");
    EXPECT_FALSE(dialog.isShown());
    EXPECT_TRUE(owner.Enabled());
}

TEST(ModalScripts, AScriptNeverUsedFailsWhenTheEnvironmentEnds) {
    // The environment lives inside the statement, so the failure its destructor reports is raised
    // where the macro can catch it. A fixture's env would end too late for that.
    EXPECT_NONFATAL_FAILURE(
        {
            test::TestEnv env;
            env.onModal("Dlg", [](Form&) {});
        },
        "never shown");
}

TEST_F(ModalTest, AFormShownAlreadyCannotBeShownModally) {
    try {
        other.showModal(&owner);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 400);
    }
    // The refusal must come before any form is disabled, or owner would stay unusable with no
    // modal show to restore it.
    EXPECT_TRUE(owner.Enabled());
}

// Without the test environment the modal show runs a real event loop until the form closes.
TEST(ModalOnScreen, TheEventLoopRunsUntilTheFormUnloads) {
    Form owner("Owner");
    owner.show();
    Form dialog("Dlg");
    bool ownerEnabled = true;
    // Queued before showModal because that call blocks. The callback can run only once the event
    // loop is turning, so it sees owner as it is during the modal show.
    QTimer::singleShot(0, &dialog, [&] {
        ownerEnabled = owner.Enabled();
        dialog.unload();
    });
    dialog.showModal(&owner);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_TRUE(owner.Enabled());
    EXPECT_EQ(Form::active(), &owner);
    owner.unload();
}

}  // namespace
}  // namespace gv::ui
