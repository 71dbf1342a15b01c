// The frame shared by the estimate form's dialogs, on a dialog of its own: a library the dialog
// called asking it to close.
#include <gtest/gtest.h>

#include <QPointer>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form_design.h"

namespace garavio::estimate {
namespace {

const gv::ui::FormDesign& emptyDesign() {
    static const gv::ui::FormDesign design{.width = 5730, .height = 7590};
    return design;
}

// A dialog with nothing of its own, so that only the frame acts.
class BareDialog : public OwnedDialog {
  public:
    BareDialog() : OwnedDialog(QStringLiteral("BareDialog"), emptyDesign()) {}
    using OwnedDialog::closeAtLibraryRequest;

  protected:
    void loadDialog() override {}
    void lockForReading() override {}
};

TEST(OwnedDialogFrame, ALibraryAskingToCloseClosesWithoutAResultAndAsksTheEstimateFormToClose) {
    testing::EstimateFixture fixture;
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn_Click(0);
    glngDlgResult = 10;  // an earlier dialog's OK
    glngNextProc = 0;
    QPointer<BareDialog> dialog = new BareDialog();
    dialog->show(form);
    ASSERT_FALSE(form->Enabled());

    bool enabledAtUnload = false;
    dialog->on(gv::ui::Ev::Unload, [&](gv::ui::Event&) { enabledAtUnload = form->Enabled(); });
    dialog->closeAtLibraryRequest();
    EXPECT_EQ(glngNextProc, 1);
    fixture.env.advance(499);
    EXPECT_TRUE(dialog != nullptr && dialog->isLoaded()) << "closes after the close delay";
    fixture.env.advance(1);
    EXPECT_TRUE(dialog == nullptr || !dialog->isLoaded());
    EXPECT_TRUE(enabledAtUnload);
    EXPECT_EQ(glngDlgResult, 11) << "no OK of an earlier dialog is handed back";
    glngNextProc = 0;
}

}  // namespace
}  // namespace garavio::estimate
