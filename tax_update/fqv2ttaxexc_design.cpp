/*
 * Describes the update screen as a constant table of controls plus the few settings the table does
 * not carry. The form's constructor applies the table first and the details after it, since the
 * details address controls by the names and indices given in the table. The run and the event
 * handlers use the same names and indices, so renumbering a label or button here changes which one
 * they reach.
 */
#include "tax_update/fqv2ttaxexc_design.h"

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "tax_update/fqv2ttaxexc.h"

namespace garavio::tax_update {

using gv::ui::kind;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Bt = gv::ui::CmdBtn;

namespace {

// Top and width shared by the twelve function keys, measured inside Frame1.
constexpr int kKeyTop = 120;
constexpr int kKeyW = 1215;

// Each row gives the control's class, name, index, rectangle (left, top, width, height), then
// optionally its parent, caption and font. Index -1 marks a control the form declares as a single
// Item rather than an Array. Positions are relative to the parent, and each parent is listed
// before its children. The function keys stand in groups of four: keys 0 to 3 step by 1215 and end
// at 3645 + 1215 = 4860, and key 4 starts at 5145, leaving a gap of 285.
constexpr gv::ui::ControlDesign kControls[] = {
    // the dark backdrop, and the panel lying on it
    {kind<Fr>, u"Picture1", 1, {15, 75, 15210, 9315}},
    {kind<Fr>, u"Picture1", 0, {-15, 0, 15150, 9270}},
    {kind<Fr>, u"Frame2", 0, {195, 210, 14535, 1470}, {u"Picture1", 0}},
    {kind<gv::ui::Check>,
     u"xCheck1",
     0,
     {270, 330, 6555, 480},
     {u"Picture1", 0},
     u"車両マスタの重量税特例更新"},
    // the result line: updated / vehicles 件, NG 件
    {kind<Fr>, u"Frame3", 0, {7425, 105, 6960, 525}, {u"Frame2", 0}},
    {kind<Lb>, u"xLabel1", 0, {150, 180, 1455, 270}, {u"Frame3", 0}, u"更新結果"},
    {kind<Lb>, u"xLResult", 0, {1350, 150, 1230, 315}, {u"Frame3", 0}},
    {kind<Lb>, u"xLabel2", 0, {2730, 210, 270, 270}, {u"Frame3", 0}, u"／"},
    {kind<Lb>, u"xLResult", 1, {3075, 150, 1230, 315}, {u"Frame3", 0}},
    {kind<Lb>, u"xLabel1", 1, {4395, 195, 285, 270}, {u"Frame3", 0}, u"件"},
    {kind<Lb>, u"xLabel1", 2, {4800, 195, 345, 270}, {u"Frame3", 0}, u"NG"},
    {kind<Lb>, u"xLResult", 2, {5160, 165, 1230, 315}, {u"Frame3", 0}},
    {kind<Lb>, u"xLabel1", 3, {6465, 195, 285, 270}, {u"Frame3", 0}, u"件"},
    {kind<gv::ui::Combo>, u"xCVehi", 0, {240, 1095, 5205, 330}, {u"Frame2", 0}},
    // the reset choice
    {kind<Fr>,
     u"Frame4",
     -1,
     {240, 2640, 14505, 990},
     {u"Picture1", 0},
     u"燃費基準のリセットしてから更新する。",
     {u"ＭＳ ゴシック", 15.75, true}},
    {kind<gv::ui::Option>, u"xOption1", 0, {285, 465, 2625, 315}, {u"Frame4"}, u"リセットしない。"},
    {kind<gv::ui::Option>,
     u"xOption1",
     1,
     {3180, 465, 7275, 315},
     {u"Frame4"},
     u"型式指定番号と類別区分が指定されている車両。"},
    {kind<gv::ui::Option>, u"xOption1", 2, {9840, 480, 2625, 315}, {u"Frame4"}, u"全車両をリセットする。"},
    // progress, status, detail, start and end times
    {kind<gv::ui::ProgressBar>, u"ProgressBar1", 0, {75, 8580, 15000, 210}, {u"Picture1", 0}},
    {kind<Lb>, u"xLInfo", 0, {60, 8865, 5385, 315}, {u"Picture1", 0}},
    {kind<Lb>, u"xLInfo", 1, {5460, 8865, 7140, 315}, {u"Picture1", 0}},
    {kind<Lb>, u"xLInfo", 2, {12600, 8865, 1230, 315}, {u"Picture1", 0}},
    {kind<Lb>, u"xLInfo", 3, {13830, 8865, 1230, 315}, {u"Picture1", 0}},
    // the function keys
    {kind<Fr>, u"Frame1", -1, {60, 9330, 15165, 1170}},
    {kind<Bt>, u"xCmdBtn", 0, {0, kKeyTop, kKeyW, 1005}, {u"Frame1"}, u"実行"},
    {kind<Bt>, u"xCmdBtn", 1, {1215, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 2, {2430, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 3, {3645, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 4, {5145, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 5, {6360, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 6, {7575, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 7, {8790, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 8, {10260, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 9, {11475, kKeyTop, kKeyW, 1005}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 10, {12690, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<Bt>, u"xCmdBtn", 11, {13905, kKeyTop, kKeyW, 1005}, {u"Frame1"}, u"閉じる"},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

// The font here is the form's own; Frame4's row names a larger one for itself.
constexpr gv::ui::FormDesign kDesign{15240, 10530, {}, {u"ＭＳ ゴシック", 9}, kControls};

// OleColor holds blue in the high byte and red in the low one, the reverse of the usual hex order:
// 0xFAE4D2 is blue FA (250), green E4 (228), red D2 (210).
constexpr gv::ui::OleColor kScreenColour = 0xFAE4D2;  // RGB(210, 228, 250)
constexpr gv::ui::OleColor kBackdropColour = 0x404040;
constexpr gv::ui::OleColor kResetCaptionColour = 0xC00000;  // RGB(0, 0, 192)

// The exhaust-gas certification codes of guide list 1400 that are in use, in list order.
const QString kExGasList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1400 AND [TGuide-DlDate] = 0 "
    "ORDER BY  [TGuide-Sort],[TGuide-Code]");

}  // namespace

const gv::ui::FormDesign& taxExcFormDesign() {
    // The table is a constant with static lifetime, so the reference stays valid for the whole
    // program.
    return kDesign;
}

void applyDesignDetails(FQV2TTaxExc& form) {
    form.setBackColor(kScreenColour);
    form.setMaxButton(false);
    // With key preview the form receives key presses ahead of the focused control, so Ctrl+S
    // reaches formKeyDown wherever the focus is.
    form.setKeyPreview(true);
    form.setClientSize(kDesign.width, kDesign.height);
    form.Picture1(1)->setBackColor(kBackdropColour);
    form.Picture1(0)->setBackColor(kScreenColour);
    form.Frame4()->setForeColor(kResetCaptionColour);
    // Set before the form loads, because formLoad fills the combo without passing a statement of
    // its own.
    form.xCVehi(0)->setListSql(kExGasList);
    // The combo serves the run as a data list, not as a choice for the person, so it stays hidden.
    form.xCVehi(0)->setVisible(false);
    // The default leaves stored fuel-economy values alone; the other two options zero them before
    // the vehicles are derived.
    form.xOption1(0)->setValue(true);
    // The run shows the bar when it starts and hides it again when it ends.
    form.ProgressBar1(0)->setVisible(false);
    for (gv::ui::CmdBtn* button : form.xCmdBtn.all()) {
        // Button indices start at 0 and function keys at 1, so button 0 gets VK_F1 and button 11
        // gets VK_F12.
        button->setVKeyName(QStringLiteral("VK_F%1").arg(button->index() + 1));
    }
}

}  // namespace garavio::tax_update
