/*
 * Describes the reminder screen in two stages: a constant table of controls with their places,
 * parents and captions, and a function that sets what the table does not carry. reminderFormDesign
 * hands out the table, and applyDesignDetails then works on the finished form. The controls must
 * exist with their captions by then, because the function reaches them by name and index and
 * copies the captions of the function keys.
 */
#include "reminders/screen/fqv2xdp11_design.h"

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"
#include "reminders/screen/fqv2xdp11.h"

namespace garavio::reminders {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Ck = gv::ui::Check;
using Fr = gv::ui::Frame;
using Gr = gv::ui::Grid;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;

namespace {

// Tops are counted from the parent, so this one is inside vsPanel, while kCheckTop below is for
// controls that stand directly on the form.
constexpr int kRowTop = 120;
constexpr int kRowH = 330;
constexpr int kCheckTop = 720;
constexpr int kCheckH = 300;
// Inside Frame1, whose top is 9375, the keys start at 9495. That leaves them 15 below the progress
// bar, which ends at 9300 + 180 = 9480.
constexpr int kKeyTop = 120;
constexpr int kKeyW = 1215;
// The list ends above the counters' strip, which ends above the progress bar.
constexpr int kListH = 7755;
// 1080 is the top of vsList and must change along with it. The strip starts at 1080 + 7755 + 30 =
// 8865 and, being 420 high, ends at 9285, just above the progress bar at 9300.
constexpr int kCountTop = 1080 + kListH + 30;

// Each entry gives kind, name, index, place as left, top, width and height, then parent, caption
// and font where needed. Index -1 marks a control that stands alone; others form an array reached
// by index, such as xCmdBtn(0). Parents are listed before their children, and an indexed parent is
// named with its index. The keys stand in three groups of four, with a gap before the fifth and
// the ninth.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"Picture2", -1, {105, 135, 15105, 495}},
    // the top strip: the period, the list kind and the interval
    {kind<Fr>, u"Picture1", -1, {-15, 0, 15165, 570}},
    {kind<Fr>, u"vsPanel", 0, {75, 0, 8715, 525}, {u"Picture1"}},
    {kind<Cb>, u"xCDgg", 0, {15, kRowTop, 2250, kRowH}, {u"vsPanel", 0}, u"検索対象"},
    {kind<Nm>, u"xNNkin", 0, {2265, kRowTop, 825, kRowH}, {u"vsPanel", 0}},
    {kind<Nm>, u"xNNkin", 1, {3090, kRowTop, 825, kRowH}, {u"vsPanel", 0}},
    {kind<Nm>, u"xNNkin", 2, {3915, kRowTop, 810, kRowH}, {u"vsPanel", 0}},
    {kind<Cb>, u"xCDgg", 1, {4755, kRowTop, 1470, kRowH}, {u"vsPanel", 0}, u"～"},
    {kind<Nm>, u"xNNkin", 3, {6225, kRowTop, 825, kRowH}, {u"vsPanel", 0}},
    {kind<Nm>, u"xNNkin", 4, {7050, kRowTop, 825, kRowH}, {u"vsPanel", 0}},
    {kind<Nm>, u"xNNkin", 5, {7875, kRowTop, 810, kRowH}, {u"vsPanel", 0}},
    {kind<gv::ui::Option>, u"Sw1", 0, {8775, 75, 1755, 450}, {u"Picture1"}, u"車検"},
    {kind<gv::ui::Option>, u"Sw1", 1, {10530, 75, 1755, 450}, {u"Picture1"}, u"定期点検"},
    {kind<gv::ui::Drop>, u"xDrop", -1, {12345, 105, 2745, 405}, {u"Picture1"}},
    // theme, options and mail filters
    {kind<Cb>, u"xSCombo", -1, {75, 645, 5625, 405}, {}, u"検索テーマ"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn2", -1, {5715, 660, 705, 390}, {}, u"条件"},
    {kind<Ck>, u"xCheck1", -1, {6450, kCheckTop, 2580, kCheckH}, {}, u"車検一覧を詳細で印刷"},
    {kind<Ck>, u"xCOver", -1, {9045, kCheckTop, 2370, kCheckH}, {}, u"期限自動更新しない"},
    {kind<Ck>, u"xAllCheck", -1, {11415, kCheckTop, 1650, kCheckH}, {}, u"×一覧非印字"},
    {kind<Ck>, u"xCDM", 0, {13095, kCheckTop, 1080, kCheckH}, {}, u"得ＤＭ"},
    {kind<Ck>, u"xCDM", 1, {14190, kCheckTop, 1020, kCheckH}, {}, u"車ＤＭ"},
    // the result list, its hidden helpers, the counters below it and the notice over it; the
    // counters stand in a strip of their own, so that they hide no row of a long list
    {kind<Gr>, u"vsList", -1, {45, 1080, 15090, kListH}},
    {kind<Gr>, u"vsTHiyoInfo", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"mvsGuide", -1, {0, 0, 600, 300}},
    {kind<Fr>, u"Shape1", 1, {10065, kCountTop, 2460, 420}},
    {kind<Lb>, u"xLabel", 0, {10110, kCountTop + 60, 855, 300}, {}, u"印刷件数"},
    {kind<Nm>, u"xNSum", 1, {10965, kCountTop + 45, 1500, kRowH}},
    {kind<Fr>, u"Shape1", 0, {12555, kCountTop, 2460, 420}},
    {kind<Lb>, u"xLabel", 12, {12600, kCountTop + 60, 855, 300}, {}, u"検索件数"},
    {kind<Nm>, u"xNSum", 0, {13455, kCountTop + 45, 1500, kRowH}},
    {kind<Lb>, u"InfoLabel", -1, {3615, 2925, 8430, 1455}, {}, u"問合わせ中。。。", {{}, 20, true}},
    // the function keys
    {kind<Fr>, u"Frame1", -1, {45, 9375, 15165, 1230}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {0, kKeyTop, kKeyW, 1005}, {u"Frame1"}, u"抽　出"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 1, {1215, kKeyTop, kKeyW, 1005}, {u"Frame1"}, u"一覧表"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 2, {2430, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"コピー"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 3, {3645, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"予約済×"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 4, {5145, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"はがき"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 5, {6360, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"DMラベル"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 6, {7575, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"封　筒"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 7, {8790, kKeyTop, kKeyW, 1000}, {u"Frame1"}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 8, {10260, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"入庫状況"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 9, {11475, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"全選択"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 10, {12690, kKeyTop, kKeyW, 1000}, {u"Frame1"}, u"全解除"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {13905, kKeyTop, kKeyW, 1005}, {u"Frame1"}, u"戻る"},
    // The progress bar lies over the top edge of the function-key frame.
    {kind<gv::ui::ProgressBar>, u"ProgressBar1", -1, {60, 9300, 15075, 180}},
    {kind<gv::ui::Timer>, u"Timer1", -1, {}},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
};

// The keys end at 9495 + 1005 = 10500, within the height of 10530, while the empty lower edge of
// Frame1 reaches 10605 and is cut off.
constexpr gv::ui::FormDesign kDesign{15240, 10530, u"車検・定期点検案内", {u"ＭＳ ゴシック", 9}, kControls};

// An OLE colour holds blue in its high byte and red in its low one, so this is blue FA, green E4
// and red D2, a pale blue.
constexpr gv::ui::OleColor kScreenColour = 0xFAE4D2;

// The list statements kept with the combos.
const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");
// Only themes filed under this screen's ID are offered; the number settles the order of themes
// with the same sort value.
const QString kThemeList = QStringLiteral(
    "SELECT [TAfterIdx-No],[TAfterIdx-Name] FROM  TAfterIdx WHERE [TAfterIdx-PGID]='QV2XDP11' ORDER BY "
    "[TAfterIdx-Sort],[TAfterIdx-No]");

}  // namespace

const gv::ui::FormDesign& reminderFormDesign() {
    return kDesign;
}

// Sets the starting state of a form whose controls have already been created from the table. It
// assumes that every control named here exists and makes no check for a missing one.
void applyDesignDetails(FQV2XDP11& form) {
    form.setBackColor(kScreenColour);
    form.setMaxButton(false);
    // Lets the form see key presses ahead of the focused control, so that the function keys work
    // wherever the cursor stands.
    form.setKeyPreview(true);
    // The size is that of the client area: the function keys end just above its foot.
    form.setClientSize(kDesign.width, kDesign.height);
    form.Picture1()->setBackColor(kScreenColour);
    form.Picture2()->setBackColor(0x808080);
    form.xCDgg(0)->setCaptionSize(75);
    form.xCDgg(1)->setCaptionSize(20);
    form.xSCombo()->setCaptionSize(80);
    // Both ends of the period offer the same eras, the newest code first.
    for (gv::ui::Combo* era : form.xCDgg.all()) {
        era->setListSql(kEraList);
    }
    form.xSCombo()->setListSql(kThemeList);
    for (gv::ui::Num* part : form.xNNkin.all()) {
        // The six fields are two dates of year, month and day, so the index modulo 3 tells the
        // part: 0 and 3 allow 99, 1 and 4 allow 12, 2 and 5 allow 31. Each part is limited by
        // itself, so a day of 31 passes in any month.
        part->setMaxValue(part->index() % 3 == 0 ? 99 : part->index() % 3 == 1 ? 12 : 31);
    }
    for (gv::ui::Frame* box : form.Shape1.all()) {
        box->setBackColor(0xFFFFFF);
    }
    for (gv::ui::Label* label : form.xLabel.all()) {
        label->setBackColor(0xFFFFFF);
    }
    for (gv::ui::Num* count : form.xNSum.all()) {
        // The counters only show numbers set by the program; the user cannot type in them.
        count->setEnabled(false);
    }
    for (gv::ui::Grid* hidden : {form.vsTHiyoInfo(), form.mvsGuide()}) {
        // The helper grids hold data and lie at the form's top left corner, where they would cover
        // the top strip if shown.
        hidden->setVisible(false);
        hidden->setFixedCols(0);
    }
    form.vsList()->setRows(1);
    // The notice lies across the middle of the list and would hide rows there, so it starts
    // hidden.
    form.InfoLabel()->setVisible(false);
    form.ProgressBar1()->setVisible(false);
    for (int i = 0; i <= 11; ++i) {
        // Index and key number differ by one: button 0 answers to F1 and button 11 to F12.
        form.xCmdBtn(i)->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        // Keeps the table's caption as the standard one, so captions must be in place before this
        // loop. For button 11 that is 戻る, beside which the Shift caption is set below.
        form.xCmdBtn(i)->setCaptionStd(form.xCmdBtn(i)->Caption());
    }
    form.xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    // This button, on F8, has no caption in the table and does nothing here, so it is disabled.
    form.xCmdBtn(7)->setEnabled(false);
    // Both mail filters start switched on.
    form.xCDM(0)->setValue(1);
    form.xCDM(1)->setValue(1);
    form.Timer1()->setInterval(0);
    form.Timer_Unload()->setEnabled(false);
}

}  // namespace garavio::reminders
