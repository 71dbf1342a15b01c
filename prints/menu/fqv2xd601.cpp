/*
 * Builds the menu window from a constant table and routes its buttons by index. The constructor
 * shows one button per caption and hides the rest; a click on a shown document button goes to the
 * `choose` callback, while the close button arms a delayed unload. The step the caller reads
 * through nextProc() sits in mlngNextProc, so it has to be set before the window unloads.
 */
#include "prints/menu/fqv2xd601.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"
#include "platform/values/ole_color.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;

namespace {

constexpr gv::OleColor kScreenColour = 0xFAE4D2;
constexpr int kUnloadDelay = 500;

// Button tops step by 510 (570, 1080, ... 3120), and the close button's right edge, 5985 + 1215 =
// 7200, lines up with the others' 240 + 6960. Its index 11 must stay equal to kClose, and the
// document buttons must keep 0 to kDocumentButtons - 1.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<gv::ui::Label>, u"xLabel", 0, {240, 150, 6960, 300}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {240, 570, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 1, {240, 1080, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 2, {240, 1590, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 3, {240, 2100, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 4, {240, 2610, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 5, {240, 3120, 6960, 450}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {5985, 3750, 1215, 1005}, {}, u"戻る"},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

constexpr gv::ui::FormDesign kDesign{7440, 4950, {}, {u"ＭＳ ゴシック", 10}, kControls};

}  // namespace

FQV2XD601::FQV2XD601(const QString& formName, const QString& caption, const QString& vehicle,
                     const QStringList& documents, std::function<void(int)> choose)
    : gv::ui::Form(formName), choose_(std::move(choose)) {
    // This comes first because the lines below address the controls the table declares.
    applyDesign(kDesign);
    setCaption(caption);
    setBackColor(kScreenColour);
    setMaxButton(false);
    setKeyPreview(true);
    setClientSize(kDesign.width, kDesign.height);
    xLabel(0)->setCaption(vehicle);
    for (int i = 0; i < kDocumentButtons; ++i) {
        gv::ui::CmdBtn& button = *xCmdBtn(i);
        // With four documents, buttons 0 to 3 show as F1 to F4 and 4 and 5 are hidden. A seventh
        // document would get no button.
        const bool offered = i < documents.size();
        button.setVisible(offered);
        if (offered) {
            button.setCaption(QStringLiteral("F%1  %2").arg(i + 1).arg(documents[i]));
            button.setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        }
    }
    xCmdBtn(kClose)->setVKeyName(QStringLiteral("VK_F12"));
    xCmdBtn(kClose)->setCaptionShift(QStringLiteral("終了"));
    Timer_Unload()->setEnabled(false);
    setDeleteOnUnload(true);
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    for (gv::ui::CmdBtn* button : xCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn_Click(e.index); });
        button->on(Ev::MouseDown, [this](Event& e) {
            if (e.index == kClose) {
                // A press without Shift writes 0 back, so an earlier press with Shift leaves
                // nothing behind.
                mlngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
            }
        });
    }
}

// Defined here because the header only forward-declares CloseTimer, and unique_ptr needs the
// complete type to delete it.
FQV2XD601::~FQV2XD601() = default;

void FQV2XD601::xCmdBtn_Click(int index) {
    if (index == kClose) {
        mCloseTimer->arm(kUnloadDelay);
        return;
    }
    // The method is public, so an index can arrive without a click; that of a hidden button is
    // ignored.
    if (index >= 0 && index < kDocumentButtons && xCmdBtn(index)->Visible() && choose_) {
        choose_(index);
    }
}

void FQV2XD601::closeWith(std::int32_t next) {
    mlngNextProc = next;
    mCloseTimer->arm(kUnloadDelay);
}

}  // namespace garavio::prints
