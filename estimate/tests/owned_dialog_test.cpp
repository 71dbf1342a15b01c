// The frame shared by the estimate form's dialogs, on small dialogs built on it under each
// dialog's name: placement, caption, the estimate form held disabled, the mode colours, the
// read-only modes the estimate form's own button 0 sets, the close and its result.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

#include "estimate/dialogs/owned_dialog.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form_design.h"
#include "platform/ui/frame.h"
#include "platform/ui/tab_control.h"

namespace garavio::estimate {
namespace {

using gv::ui::ControlDesign;
using gv::ui::kind;

// FrameDialog gives this colour to its field before the frame applies any mode colour, so finding
// it again after opening shows that the frame left the field alone.
constexpr gv::ui::OleColor kDesignedBack = 0xFFFFFF;

// Every control the frame may touch in one of the dialogs.
constexpr ControlDesign kControls[] = {
    {kind<gv::ui::Frame>, u"SubFrame", 0, {0, 0, 5700, 3000}},
    {kind<gv::ui::Frame>, u"SubFrame", 6, {0, 3000, 5700, 3000}},
    {kind<gv::ui::Field>, u"xFVS", 0, {100, 100, 2000, 300}, {u"SubFrame", 6}},
    {kind<gv::ui::TabControl>, u"SSTab1", -1, {100, 100, 3000, 2000}, {u"SubFrame", 0}},
    {kind<gv::ui::CmdBtn>, u"xVSCmd", 0, {3200, 100, 300, 300}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {0, 7000, 900, 500}, {}, u"F1"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 1, {950, 7000, 900, 500}, {}, u"F2"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 10, {3800, 7000, 900, 500}, {}, u"決定"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {4750, 7000, 900, 500}, {}, u"戻る"},
};
// The caption matches none of the expected ones, so the caption check on a newly built FrameDialog
// passes only if the frame has replaced it according to the dialog's name.
constexpr gv::ui::FormDesign kDesign{5730, 7590, u"(designed)", {}, kControls};

// A dialog with nothing of its own under one of the dialogs' names: its buttons 10 and 11
// confirm (running the save it is given) and cancel.
class FrameDialog : public OwnedDialog {
  public:
    // Tab 1 is chosen before the Click handler is attached, so this choice cannot set
    // estimateEnabledAtTabChoice; only a later one, made by the frame while it opens the dialog,
    // can. Two tabs are needed so that the starting tab differs from the first.
    explicit FrameDialog(const QString& name) : OwnedDialog(name, kDesign) {
        tabs()->setTabs(2);
        tabs()->setTab(1);
        tabs()->on(gv::ui::Ev::Click,
                   [this](gv::ui::Event&) { estimateEnabledAtTabChoice = gfrmEstOrder->Enabled(); });
        field()->setBackColor(kDesignedBack);
        // Starts disabled so that the tests can tell whether the frame enables it, as it does for
        // the read-only cost information of a stock vehicle.
        button(u"xVSCmd", 0)->setEnabled(false);
        // The handler reads save when the button is clicked, not when the dialog is built, so a
        // test may assign it after the dialog has opened.
        button(u"xCmdBtn", 10)->on(gv::ui::Ev::Click, [this](gv::ui::Event&) { confirm(save); });
        button(u"xCmdBtn", 11)->on(gv::ui::Ev::Click, [this](gv::ui::Event&) { closeWith(11); });
    }
    using OwnedDialog::closeAtLibraryRequest;

    gv::ui::TabControl* tabs() const { return item<gv::ui::TabControl>(u"SSTab1"); }
    gv::ui::Field* field() const { return item<gv::ui::Field>(u"xFVS", 0); }
    gv::ui::CmdBtn* button(QStringView name, int index) const { return item<gv::ui::CmdBtn>(name, index); }

    std::function<void()> save;
    // Stays false when no tab is chosen after construction, so true proves two things: the frame
    // chose a tab, and the estimate form was still enabled at that moment.
    bool estimateEnabledAtTabChoice = false;

  protected:
    // Loads nothing, so what the tests find changed comes from the shared frame or the estimate
    // form, not from loading of the dialog's own.
    void loadDialog() override {}
};

// The dialogs of the estimate form as the frame is to treat them.
struct Expected {
    QString name;
    QString caption;
    QString opener;
    gv::ui::Twips left;  // with the estimate form at 1000, 800
    bool coloured;
    // Concerns 原価更新 only; in 編集 each of the ten dialogs is read-only whatever this says.
    bool readOnlyInCostUpdate;
    // Written as disabledOf() writes them. xVSCmd(0) is left out because it is disabled by design
    // in FrameDialog, and the test adds it in every mode.
    QStringList lockedReadOnly;
    bool firstTabFirst;  // and its result stored after its save
};

const QList<Expected>& tenDialogs() {
    const QStringList plain{QStringLiteral("xCmdBtn(10)"), QStringLiteral("SubFrame(6)")};
    const QStringList withButtons =
        plain + QStringList{QStringLiteral("xCmdBtn(0)"), QStringLiteral("xCmdBtn(1)")};
    // FQV2VSEO12 is the exception throughout: it has its own left position, no mode colour, stays
    // editable in 原価更新 and locks SubFrame(0) instead of SubFrame(6). FrameDialogs pairs its saved
    // registrations with this list by position, so the order must stay the same while the program
    // runs.
    static const QList<Expected> dialogs{
        {u"FQV2VSEO02"_qs, u"付属品価格設定 - "_qs, u"xVSCmd(4)"_qs, 10540, true, true, withButtons, false},
        {u"FQV2VSEO03"_qs, u"特別仕様設定 - "_qs, u"xVSCmd(5)"_qs, 10540, true, true, withButtons, false},
        {u"FQV2VSEO04"_qs, u"手続代行費用設定 - "_qs, u"xVSCmd(6)"_qs, 10540, true, true, plain, false},
        {u"FQV2VSEO06"_qs, u"下取車両設定 - "_qs, u"xVSCmd(8)"_qs, 10540, true, true, withButtons, false},
        {u"FQV2VSEO07"_qs, u"セールスポイント設定 - "_qs, u"xCmdBtn1(1)"_qs, 10540, true, true, plain, false},
        {u"FQV2VSEO08"_qs, u"特記事項設定 - "_qs, u"xCmdBtn1(2)"_qs, 10540, true, true, plain, false},
        {u"FQV2VSEO09"_qs, u"料金設定 - "_qs, u"xCmdBtn1(3)"_qs, 10540, true, true, plain, false},
        {u"FQV2VSEO10"_qs, u"ご購入者・登録名義人設定 - "_qs, u"xCmdBtn1(4)"_qs, 10540, true, true, plain,
         false},
        {u"FQV2VSEO12"_qs,
         u"原価情報設定 - "_qs,
         u"xCmdBtn1(6)"_qs,
         1064,
         false,
         false,
         {u"xCmdBtn(10)"_qs, u"SubFrame(0)"_qs},
         true},
        {u"FQV2VSEO13"_qs, u"消費税内訳設定 - "_qs, u"xVSCmd(13)"_qs, 10540, true, true, plain, false},
    };
    return dialogs;
}

// The controls of the dialog that are disabled, as "name(index)".
QStringList disabledOf(const FrameDialog& dialog) {
    QStringList disabled;
    // Only these seven controls are asked; a disabled field or tab control would not show in the
    // result.
    for (const auto& [name, index] : {std::pair{u"xCmdBtn", 0},
                                      {u"xCmdBtn", 1},
                                      {u"xCmdBtn", 10},
                                      {u"xCmdBtn", 11},
                                      {u"SubFrame", 0},
                                      {u"SubFrame", 6},
                                      {u"xVSCmd", 0}}) {
        if (!dialog.control(QString::fromUtf16(name), index)->Enabled()) {
            disabled << QString::fromUtf16(name) + u'(' + QString::number(index) + u')';
        }
    }
    // Sorted because the expected list is sorted too, which makes the comparison independent of
    // the order in which the controls are asked.
    disabled.sort();
    return disabled;
}

// Each name opens a frame dialog for the time of a test; the dialogs registered before come back.
class FrameDialogs {
  public:
    // Each earlier registration is saved before it is replaced, in the order of tenDialogs(),
    // which the destructor relies on. The factory captures the name by value, so it does not
    // depend on the loop variable.
    FrameDialogs() {
        for (const Expected& e : tenDialogs()) {
            previous_ << estimateDialog(e.name);
            registerEstimateDialog(e.name,
                                   {[name = e.name]() -> gv::ui::Form* { return new FrameDialog(name); }});
        }
    }
    ~FrameDialogs() {
        for (qsizetype i = 0; i < tenDialogs().size(); ++i) {
            registerEstimateDialog(tenDialogs()[i].name, previous_[i]);
        }
    }

  private:
    QList<EstimateDialog> previous_;
};

class OwnedDialogFrame : public ::testing::Test {
  protected:
    // The estimate form in a mode set by its own button 0, at 1000, 800.
    FQV2VSEO01& openInMode(const QString& mode) {
        // 更新 has no opening of its own: the form is opened as for 編集 and then button 0 is run. A
        // mode text not named here would take that branch as well and be reported by the caption
        // check below.
        FQV2VSEO01* form = nullptr;
        if (mode == u"登録") {
            form = fixture.open(2, 0);
        } else if (mode == u"原価更新") {
            form = fixture.open(3, 1);
        } else {
            form = fixture.open(1, 1);
            if (mode == u"更新") {
                form->xCmdBtn_Click(0);
            }
        }
        EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), mode);
        // Fixes the origin for the positions the tests expect, and keeps the form's size. For
        // example, the expected top of 4200 is 3400 below the form's top at 800.
        form->move({1000, 800, form->Width(), form->Height()});
        // While a dialog is open its caption is these three parts joined, 車両販売 - 見積 - Garavio, in
        // place of the caption it had when built.
        gstrTitleName1 = QStringLiteral("車両販売 - ");
        gstrTitleName2 = QStringLiteral("見積 - ");
        gstrTitleName3 = QStringLiteral("Garavio");
        fixture.env.clearMessages();
        return *form;
    }
    // Opens the dialog through the estimate form's own button for it.
    static FrameDialog* openThroughOpener(FQV2VSEO01& form, const Expected& e) {
        // For "xVSCmd(13)" the section after the bracket is "13)", and chopping one character
        // leaves 13.
        const int index = e.opener.section(u'(', 1).chopped(1).toInt();
        if (e.opener.startsWith(u"xVSCmd(")) {
            form.xVSCmd_Click(index);
        } else {
            form.xCmdBtn1_Click(index);
        }
        // Gives null when the dialog is not open or is not a FrameDialog, so callers must check
        // the result before using it.
        return dynamic_cast<FrameDialog*>(form.dialog(e.name));
    }
    // Closes with the button as a person presses it: open for the close delay, then gone, the
    // estimate form enabled by the time the dialog's unload reaches it.
    void closeBy(FQV2VSEO01& form, FrameDialog* dialog, int button) {
        // The pointer clears itself if the dialog is deleted, so the checks below hold whether
        // closing deletes the dialog or only unloads it.
        QPointer<FrameDialog> watched = dialog;
        bool enabledAtUnload = false;
        // The handler refers to a local variable, so the unload has to happen inside this
        // function, during the advances below.
        dialog->on(gv::ui::Ev::Unload, [&](gv::ui::Event&) { enabledAtUnload = form.Enabled(); });
        fixture.env.click(dialog->button(u"xCmdBtn", button));
        // The delay is pinned from both sides: still loaded at 499, gone at 500.
        fixture.env.advance(499);
        EXPECT_TRUE(watched != nullptr && watched->isLoaded()) << "closes after the close delay";
        fixture.env.advance(1);
        EXPECT_TRUE(watched == nullptr || !watched->isLoaded());
        EXPECT_TRUE(enabledAtUnload);
        EXPECT_TRUE(form.Enabled());
    }

    testing::EstimateFixture fixture;
    FrameDialogs registered;
};

TEST_F(OwnedDialogFrame, EachDialogIsPlacedCaptionedColouredAndReadOnlyByTheEstimatesMode) {
    for (const QString& mode : {u"登録"_qs, u"更新"_qs, u"編集"_qs, u"原価更新"_qs}) {
        SCOPED_TRACE(mode.toStdString());
        FQV2VSEO01& form = openInMode(mode);
        // In the two editable modes the dialogs open through the estimate form's buttons, which
        // also checks that each button leads to its dialog. In the other two modes openDialog() is
        // called directly.
        const bool editable = mode == u"登録" || mode == u"更新";
        for (const Expected& e : tenDialogs()) {
            SCOPED_TRACE(e.name.toStdString());
            // This temporary dialog is never opened, so it still has the caption chosen by its
            // name, before the title parts replace it.
            EXPECT_EQ(FrameDialog(e.name).Caption(), e.caption) << "designed caption";
            glngDlgResult = 10;  // an earlier dialog's OK
            FrameDialog* dialog =
                editable ? openThroughOpener(form, e) : dynamic_cast<FrameDialog*>(form.openDialog(e.name));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Left(), e.left);
            EXPECT_EQ(dialog->Top(), 4200);
            EXPECT_EQ(dialog->Caption(), u"車両販売 - 見積 - Garavio"_qs);
            EXPECT_FALSE(form.Enabled());
            EXPECT_EQ(dialog->field()->BackColor(), e.coloured ? glngModeBackColor : kDesignedBack);
            EXPECT_EQ(dialog->tabs()->Tab(), e.firstTabFirst ? 0 : 1);
            // Only the cost information has its first tab chosen by the frame, and this must come
            // before the estimate form is disabled.
            EXPECT_EQ(dialog->estimateEnabledAtTabChoice, e.firstTabFirst);
            // For example, FQV2VSEO04 in 編集 gives SubFrame(6), xCmdBtn(10) and xVSCmd(0), while
            // FQV2VSEO12 in 原価更新 gives xVSCmd(0) alone.
            const bool readOnly = mode == u"編集" || (mode == u"原価更新" && e.readOnlyInCostUpdate);
            QStringList locked = readOnly ? e.lockedReadOnly : QStringList{};
            locked << u"xVSCmd(0)"_qs;  // disabled at design
            locked.sort();
            EXPECT_EQ(disabledOf(*dialog), locked);
            closeBy(form, dialog, 11);
            EXPECT_EQ(glngDlgResult, 11);
        }
    }
}

TEST_F(OwnedDialogFrame, ConfirmClosesWith10AfterTheSaveOrBeforeItForTheCostInformation) {
    FQV2VSEO01& form = openInMode(u"更新"_qs);
    for (const Expected& e : tenDialogs()) {
        SCOPED_TRACE(e.name.toStdString());
        auto* dialog = dynamic_cast<FrameDialog*>(form.openDialog(e.name));
        ASSERT_NE(dialog, nullptr);
        // No dialog result used here is -1, so this value left over would mean that the save never
        // ran.
        int resultAtSave = -1;
        dialog->save = [&] { resultAtSave = glngDlgResult; };
        closeBy(form, dialog, 10);
        // The dialog before the cost information left 10 behind, so the 11 seen during its save
        // was put there by the frame. A save that does not finish would therefore not find an OK
        // already stored; the 10 follows afterwards.
        EXPECT_EQ(resultAtSave, e.firstTabFirst ? 11 : 10);
        EXPECT_EQ(glngDlgResult, 10);
    }
}

TEST_F(OwnedDialogFrame, TheCostInformationReadOnlyOffersItsExpenseEntryForAStockVehicle) {
    FQV2VSEO01& form = openInMode(u"編集"_qs);
    for (const double stockNo : {0.0, 7.0}) {
        // The number must be in the record before the dialog opens, because the button's state is
        // checked straight after opening.
        gclsCCOLEO->SetValue(u"TVSE-StockNo", gv::Value(stockNo));
        auto* dialog = dynamic_cast<FrameDialog*>(form.openDialog(u"FQV2VSEO12"_qs));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->button(u"xVSCmd", 0)->Enabled(), stockNo != 0) << stockNo;
        closeBy(form, dialog, 11);
    }
}

TEST_F(OwnedDialogFrame, ALibraryAskingToCloseClosesWithoutAResultOrSaveAndAsksTheEstimateFormToClose) {
    FQV2VSEO01& form = openInMode(u"更新"_qs);
    for (const QString& name : {u"FQV2VSEO06"_qs, u"FQV2VSEO12"_qs}) {
        SCOPED_TRACE(name.toStdString());
        glngDlgResult = 10;  // an earlier dialog's OK
        // Cleared in each round so that the 1 checked below comes from this dialog and not from
        // the one before.
        glngNextProc = 0;
        QPointer<FrameDialog> dialog = dynamic_cast<FrameDialog*>(form.openDialog(name));
        ASSERT_NE(dialog, nullptr);
        bool saved = false;
        dialog->save = [&] { saved = true; };
        bool enabledAtUnload = false;
        dialog->on(gv::ui::Ev::Unload, [&](gv::ui::Event&) { enabledAtUnload = form.Enabled(); });
        // Called directly, without a button, so neither confirm() nor closeWith(11) is reached
        // through the dialog's own handlers.
        dialog->closeAtLibraryRequest();
        EXPECT_EQ(glngNextProc, 1);
        fixture.env.advance(499);
        EXPECT_TRUE(dialog != nullptr && dialog->isLoaded()) << "closes after the close delay";
        fixture.env.advance(1);
        EXPECT_TRUE(dialog == nullptr || !dialog->isLoaded());
        EXPECT_TRUE(enabledAtUnload);
        EXPECT_EQ(glngDlgResult, 11) << "no OK of an earlier dialog is handed back";
        EXPECT_FALSE(saved);
    }
    // The variable is global and would otherwise carry the request to close into later tests.
    glngNextProc = 0;
}

TEST_F(OwnedDialogFrame, TheListingSheetCoversTheEstimateFormBelowItsTopPart) {
    FQV2VSEO01& form = openInMode(u"更新"_qs);
    // With the form at 1000, 800 the sheet starts 100 inside the left edge and 3400 below the top.
    // Taking 200 off the width leaves 100 on the right, and 4200 + height - 3500 ends 100 above
    // the form's bottom edge.
    EXPECT_EQ(listingSheetWindow(), (gv::ui::Rect{1100, 4200, form.Width() - 200, form.Height() - 3500}));
}

}  // namespace
}  // namespace garavio::estimate
