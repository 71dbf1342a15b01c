/*
 * Builds the fixed appearance of the voucher form in two steps. voucherFormDesign hands out a
 * constant table with the place, parent and caption of the controls; applyDesignDetails then works
 * on the finished form and adds what the table does not carry: number captions, bound columns,
 * list statements, limits and starting visibility. Both steps find a control by name and index, so
 * an entry in one of the smaller tables has to match one in kControls. The detailed set-up of the
 * line grid, the import grid and the kind list is passed on to their own functions at the end.
 */
#include "voucher/fqv2xd122_design.h"

#include <array>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/colour.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input_modes.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"

namespace garavio::voucher {

using gv::ui::kind;
using Cmd = gv::ui::CmdBtn;
using Cb = gv::ui::Combo;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Gr = gv::ui::Grid;
using Nm = gv::ui::Num;

namespace {

// Header rows of vsPanel(1), in twips from the panel's top.
constexpr int kRow1 = 45;
// The four rows lie 360 twips apart: 45, 405, 765, 1125. With fields 330 high that leaves a gap of
// 30 between them.
constexpr int kRow2 = 405;
constexpr int kRow3 = 765;
constexpr int kRow4 = 1125;
// The date frames are 900 high and so end at 2400, inside the panel's height of 2505.
constexpr int kDates = 1500;
// Common height of the header fields; a taller value than 360 would make neighbouring rows
// overlap.
constexpr int kH = 330;

// Each entry gives kind, name, index, then left, top, width and height in twips, then parent and
// caption. An index of -1 marks a control outside an array, and positions count from the parent's
// corner: xNDate 8 at 0, 450 in DateFrame 2, which stands at 6060, 1500, appears at 6060, 1950 in
// the panel. A parent is listed before its children. The order also decides what covers what:
// Frame1 starts at 9375 while the auxiliary buttons reach down to 9465, so Frame1 has to come
// first.
constexpr gv::ui::ControlDesign kControls[] = {
    // header
    {kind<Fr>, u"vsPanel", 2, {120, 135, 15090, 2400}},
    {kind<Fr>, u"vsPanel", 1, {45, 0, 15135, 2505}},
    {kind<Cb>, u"xCDen", 0, {60, kRow1, 2520, kH}, {u"vsPanel", 1}, u"伝票種別"},
    {kind<Nm>, u"xNDen", 0, {2640, kRow1, 1800, kH}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 1, {4500, kRow1, 3120, kH}, {u"vsPanel", 1}, u"集計作業"},
    {kind<Cb>, u"xCDen", 2, {7680, kRow1, 2400, kH}, {u"vsPanel", 1}, u"受付担当"},
    {kind<Cb>, u"xCDen", 3, {10140, kRow1, 2400, kH}, {u"vsPanel", 1}, u"メカ担当"},
    {kind<Cb>, u"xCDenK", 0, {12600, kRow1, 2475, kH}, {u"vsPanel", 1}, u"拠点"},
    {kind<Fd>, u"xFDen", 0, {60, kRow2, 3960, kH}, {u"vsPanel", 1}, u"車両"},
    {kind<Cmd>, u"xfCmdBtn", 1, {4035, kRow2, 330, kH}, {u"vsPanel", 1}, u"…"},
    {kind<Fd>, u"xFDen", 1, {4440, kRow2, 3600, kH}, {u"vsPanel", 1}, u"得意先"},
    {kind<Cmd>, u"xfCmdBtn", 0, {8055, kRow2, 330, kH}, {u"vsPanel", 1}, u"…"},
    {kind<Fd>, u"xFDen", 4, {8460, kRow2, 3600, kH}, {u"vsPanel", 1}, u"請求先"},
    {kind<Nm>, u"xNDen", 1, {12600, kRow2, 2475, kH}, {u"vsPanel", 1}},
    {kind<Fd>, u"xFDen", 2, {60, kRow3, 3300, kH}, {u"vsPanel", 1}, u"型式・車名"},
    {kind<Fd>, u"xFDen", 3, {3375, kRow3, 2640, kH}, {u"vsPanel", 1}},
    {kind<Nm>, u"xNDen", 2, {6120, kRow3, 2100, kH}, {u"vsPanel", 1}},
    {kind<Nm>, u"xNDen", 3, {8280, kRow3, 1800, kH}, {u"vsPanel", 1}},
    {kind<Nm>, u"xNDen", 4, {10140, kRow3, 1800, kH}, {u"vsPanel", 1}},
    {kind<Fr>, u"DenSFrame", 2, {60, kRow4, 2520, 360}, {u"vsPanel", 1}},
    {kind<Fd>, u"xFDen", 6, {0, 15, 2520, kH}, {u"DenSFrame", 2}, u"予約№"},
    {kind<Fr>, u"DenSFrame", 3, {2640, kRow4, 5760, 360}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 4, {0, 15, 3240, kH}, {u"DenSFrame", 3}, u"振替先"},
    {kind<Fd>, u"xFDen", 5, {3300, 15, 2400, kH}, {u"DenSFrame", 3}, u"振替№"},
    {kind<Fr>, u"Picture3", -1, {12000, kRow4, 2640, 360}, {u"vsPanel", 1}},
    {kind<Nm>, u"xNDen", 5, {0, 15, 2640, kH}, {u"Picture3"}},
    {kind<gv::ui::Image>, u"Image1", -1, {14700, kRow4, 360, 360}, {u"vsPanel", 1}},
    // the five date rows: era combo, era year, month, day (the reservation with hour and minute)
    {kind<Fr>, u"DateFrame", 0, {60, kDates, 2940, 900}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 5, {0, 30, 1560, kH}, {u"DateFrame", 0}, u"見積"},
    {kind<Nm>, u"xNDate", 0, {0, 450, 660, kH}, {u"DateFrame", 0}},
    {kind<Nm>, u"xNDate", 1, {690, 450, 600, kH}, {u"DateFrame", 0}},
    {kind<Nm>, u"xNDate", 2, {1320, 450, 600, kH}, {u"DateFrame", 0}},
    {kind<Fr>, u"DateFrame", 1, {3060, kDates, 2940, 900}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 6, {0, 30, 1560, kH}, {u"DateFrame", 1}, u"予約"},
    {kind<Nm>, u"xNDate", 3, {0, 450, 660, kH}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 4, {690, 450, 600, kH}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 5, {1320, 450, 600, kH}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 6, {1950, 450, 480, kH}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 7, {2460, 450, 480, kH}, {u"DateFrame", 1}},
    {kind<Fr>, u"DateFrame", 2, {6060, kDates, 2940, 900}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 7, {0, 30, 1560, kH}, {u"DateFrame", 2}, u"入庫"},
    {kind<Nm>, u"xNDate", 8, {0, 450, 660, kH}, {u"DateFrame", 2}},
    {kind<Nm>, u"xNDate", 9, {690, 450, 600, kH}, {u"DateFrame", 2}},
    {kind<Nm>, u"xNDate", 10, {1320, 450, 600, kH}, {u"DateFrame", 2}},
    {kind<Fr>, u"DateFrame", 3, {9060, kDates, 2940, 900}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 8, {0, 30, 1560, kH}, {u"DateFrame", 3}, u"完成"},
    {kind<Nm>, u"xNDate", 11, {0, 450, 660, kH}, {u"DateFrame", 3}},
    {kind<Nm>, u"xNDate", 12, {690, 450, 600, kH}, {u"DateFrame", 3}},
    {kind<Nm>, u"xNDate", 13, {1320, 450, 600, kH}, {u"DateFrame", 3}},
    {kind<Fr>, u"DateFrame", 4, {12060, kDates, 2940, 900}, {u"vsPanel", 1}},
    {kind<Cb>, u"xCDen", 9, {0, 30, 1560, kH}, {u"DateFrame", 4}, u"売上"},
    {kind<Nm>, u"xNDate", 14, {0, 450, 660, kH}, {u"DateFrame", 4}},
    {kind<Nm>, u"xNDate", 15, {690, 450, 600, kH}, {u"DateFrame", 4}},
    {kind<Nm>, u"xNDate", 16, {1320, 450, 600, kH}, {u"DateFrame", 4}},
    // lines
    {kind<Fr>, u"vsPanel", 0, {90, 2595, 15060, 5310}},
    {kind<Gr>, u"vsDenpyo", -1, {0, 0, 15060, 5310}, {u"vsPanel", 0}},
    {kind<gv::ui::Check>, u"xCGenVisible", -1, {12840, 15, 420, 240}, {u"vsPanel", 0}, u"◆"},
    {kind<Cmd>, u"xgCmdBtn", -1, {14700, 5070, 330, 240}, {u"vsPanel", 0}, u"▲"},
    // extended remarks
    {kind<Fr>, u"Picture2", -1, {105, 7935, 14850, 480}},
    {kind<gv::ui::TextBox>, u"xTDen", -1, {30, 30, 14340, 420}, {u"Picture2"}, u"拡　張　備　考"},
    {kind<Cmd>, u"xfCmdBtn", 2, {14400, 60, 420, 360}, {u"Picture2"}, u"×"},
    // costs and totals
    {kind<Fr>, u"Picture1", -1, {60, 8505, 15120, 570}},
    {kind<Nm>, u"xNSum", 0, {15, 30, 1170, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 1, {1170, 30, 945, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 2, {2100, 30, 945, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 3, {3015, 30, 945, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 4, {3945, 30, 1125, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 5, {5055, 30, 945, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 6, {5970, 30, 1170, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 7, {7125, 30, 1170, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 8, {8265, 30, 1200, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 9, {9435, 30, 1125, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 10, {10530, 30, 1125, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 11, {11625, 30, 1200, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 12, {12795, 30, 1170, 555}, {u"Picture1"}},
    {kind<Nm>, u"xNSum", 13, {13905, 30, 1200, 555}, {u"Picture1"}},
    {kind<gv::ui::Label>, u"ToolInfo", -1, {0, 0, 3000, 240}, {u"Picture1"}},
    // function bar; before the auxiliary bar and the line tools, whose lower edge it would
    // otherwise cover with its empty top
    {kind<Fr>, u"Frame1", -1, {45, 9375, 15165, 1230}},
    {kind<Cmd>, u"xCmdBtn", 0, {60, 300, 1230, 840}, {u"Frame1"}, u"登録"},
    {kind<Cmd>, u"xCmdBtn", 1, {1320, 300, 1230, 840}, {u"Frame1"}, u"集計"},
    {kind<Cmd>, u"xCmdBtn", 2, {2580, 300, 1230, 840}, {u"Frame1"}, u"定型・作業・部品選択"},
    {kind<Cmd>, u"xCmdBtn", 3, {3840, 300, 1230, 840}, {u"Frame1"}, u"複数選択"},
    {kind<Cmd>, u"xCmdBtn", 4, {5100, 300, 1230, 840}, {u"Frame1"}, u"得意先情報"},
    {kind<Cmd>, u"xCmdBtn", 5, {6360, 300, 1230, 840}, {u"Frame1"}, u"車両情報"},
    {kind<Cmd>, u"xCmdBtn", 6, {7620, 300, 1230, 840}, {u"Frame1"}, u"入庫状況"},
    {kind<Cmd>, u"xCmdBtn", 7, {8880, 300, 1230, 840}, {u"Frame1"}, u"鈑金明細"},
    {kind<Cmd>, u"xCmdBtn", 8, {10140, 300, 1230, 840}, {u"Frame1"}, u"書類発行"},
    {kind<Cmd>, u"xCmdBtn", 9, {11400, 300, 1230, 840}, {u"Frame1"}, u"拡張備考"},
    {kind<Cmd>, u"xCmdBtn", 10, {12660, 300, 1230, 840}, {u"Frame1"}, u"直接印刷"},
    {kind<Cmd>, u"xCmdBtn", 11, {13920, 300, 1200, 840}, {u"Frame1"}, u"戻る"},
    // auxiliary bar
    {kind<Cmd>, u"xCmdBtn1", 0, {60, 9105, 1215, 360}, {}, u"点数表"},
    {kind<Cmd>, u"xCmdBtn1", 1, {1290, 9105, 1215, 360}, {}, u"保険"},
    {kind<Cmd>, u"xCmdBtn1", 2, {2520, 9105, 1215, 360}, {}, u"定・作・部"},
    {kind<Cmd>, u"xCmdBtn1", 3, {3750, 9105, 1215, 360}, {}, u"履歴検索"},
    {kind<Cmd>, u"xfCmdBtn", 3, {12720, 9120, 1215, 360}, {}, u"補足"},
    {kind<Cmd>, u"xCmdBtn1", 4, {13950, 9120, 1215, 360}, {}, u"後整備参照"},
    {kind<Fr>, u"vsToolPanel", -1, {4905, 9120, 7800, 360}},
    {kind<gv::ui::Check>, u"xCMode", -1, {30, 60, 1200, 240}, {u"vsToolPanel"}, u"行編集"},
    {kind<Cmd>, u"xToolBtn", 0, {1260, 15, 900, 330}, {u"vsToolPanel"}, u"行挿入"},
    {kind<Cmd>, u"xToolBtn", 1, {2175, 15, 900, 330}, {u"vsToolPanel"}, u"行削除"},
    {kind<Cmd>, u"xToolBtn", 2, {3090, 15, 900, 330}, {u"vsToolPanel"}, u"行コピー"},
    {kind<Cmd>, u"xToolBtn", 3, {4005, 15, 900, 330}, {u"vsToolPanel"}, u"行貼付"},
    {kind<Cmd>, u"xToolBtn", 4, {4920, 15, 1080, 330}, {u"vsToolPanel"}, u"行囲開始行"},
    {kind<Cmd>, u"xToolBtn", 5, {6015, 15, 1080, 330}, {u"vsToolPanel"}, u"行囲終了行"},
    {kind<Cmd>, u"xToolBtn", 6, {7110, 15, 600, 330}, {u"vsToolPanel"}, u"X"},
    // row-tool menu, pop-up lists and hidden row grids
    {kind<Fr>, u"PSubMenu", -1, {0, 0, 1275, 2175}},
    {kind<Cmd>, u"xSubToolBtn", 0, {15, 15, 1245, 345}, {u"PSubMenu"}, u"行削除"},
    {kind<Cmd>, u"xSubToolBtn", 1, {15, 375, 1245, 345}, {u"PSubMenu"}, u"行切取"},
    {kind<Cmd>, u"xSubToolBtn", 2, {15, 735, 1245, 345}, {u"PSubMenu"}, u"行張付"},
    {kind<Cmd>, u"xSubToolBtn", 3, {15, 1095, 1245, 345}, {u"PSubMenu"}, u"後日整備"},
    {kind<Cmd>, u"xSubToolBtn", 4, {15, 1455, 1245, 345}, {u"PSubMenu"}, u"次回予定"},
    {kind<Cmd>, u"xSubToolBtn", 5, {15, 1815, 1245, 345}, {u"PSubMenu"}, u"部品待ち"},
    {kind<Gr>, u"vsNavi", 0, {0, 0, 2400, 1200}},
    {kind<Gr>, u"vsNavi", 1, {0, 0, 3000, 1200}},
    {kind<Gr>, u"vsNavi", 2, {0, 0, 3000, 1200}},
    {kind<Gr>, u"vsNavi", 3, {0, 0, 3000, 1200}},
    {kind<Gr>, u"vsNavi", 4, {0, 0, 3000, 1200}},
    {kind<Gr>, u"vsTDenEmploInfo", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTDenBaseSInfo", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTDenBaseSInfoB", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTPRate", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTDenAfterInfo", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTDenDAfterB", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsDenIF", -1, {0, 0, 600, 300}},
    {kind<gv::ui::Timer>, u"Timer1", -1, {}},
    {kind<gv::ui::Timer>, u"Timer_Unload", -1, {}},
    {kind<gv::ui::ImageList>, u"ImageList", -1, {}},
};

// Width and height are those of the client area in twips. The buttons of the function bar end at
// 9375 + 300 + 840 = 10515, which leaves 15 twips to the foot at 10530; only the empty lower edge
// of Frame1 goes beyond it.
constexpr gv::ui::FormDesign kDesign{15240, 10530, {}, {u"ＭＳ ゴシック", 9}, kControls};

// Captions of the number fields (their kind takes a caption only where it draws one).
struct NumCaption {
    QStringView name;
    // Index within the control array of that name.
    int index;
    QStringView caption;
};
// 消費税 occurs twice on purpose of the layout: xNSum 5 is the tax that precedes the cost total in 6,
// xNSum 10 the tax that precedes the service total in 11. xNSum 0 to 3 get no caption from this
// table. Each pair has to exist on the form, because the loop that uses the table does not test
// the control it finds.
constexpr NumCaption kNumCaptions[] = {
    {u"xNDen", 0, u"伝票№"},    {u"xNDen", 1, u"走行距離"},    {u"xNDen", 2, u"ﾚﾊﾞﾚｰﾄ単価"},
    {u"xNDen", 3, u"工賃ﾚｽ率"}, {u"xNDen", 4, u"部品ﾚｽ率"},    {u"xNDen", 5, u"ｷｰﾌﾟｵｲﾙ"},
    {u"xNSum", 4, u"その他"},   {u"xNSum", 5, u"消費税"},      {u"xNSum", 6, u"諸費用合計"},
    {u"xNSum", 7, u"技術料"},   {u"xNSum", 8, u"部品代"},      {u"xNSum", 9, u"値引き"},
    {u"xNSum", 10, u"消費税"},  {u"xNSum", 11, u"整備代合計"}, {u"xNSum", 12, u"預り金"},
    {u"xNSum", 13, u"請求額"},
};

// The list statements of the header combos and the pop-up lists.
const QString kTypeList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-Code] <9 AND [TGuide-TitleNo]=1003 AND "
    "[TGuide-DlDate] = 0 ORDER BY  [TGuide-Sort],[TGuide-Code]");
// The header combos select the code first and the text second, the opposite of the pop-up lists
// further down. The class travels along as a third column. Rows with a delete date are left out,
// as in the other lists.
const QString kWorkGroupList = QStringLiteral(
    "SELECT  [TJGrp-Code], [TJGrp-Name], [TJGrp-Class] FROM TJGrpName WHERE  ([TJGrp-DlDate] = 0) ORDER BY "
    "[TJGrp-Sort],[TJGrp-Code]");
// Only employees marked for reception appear, in the order of their own sequence column; the code
// settles ties.
const QString kReceptionList = QStringLiteral(
    "SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees WHERE ([TEmplo-Uketuke] = 1) AND ([TEmplo-DlDate] = "
    "0) "
    "ORDER BY   [TEmplo-UketukeSeq], [TEmplo-Code]");
// TGuide holds several lists side by side, told apart by TGuide-TitleNo: 1003 for the voucher
// types, 401 for the transfer targets, 411 for a pop-up list below.
const QString kTransferList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=401 AND [TGuide-DlDate] = 0 "
    "ORDER BY  "
    "[TGuide-Sort],[TGuide-Code]");
// One row for each pair of branch and store. A branch with two stores shows up twice, one without
// a store once, with its bare name and store code 0. The conditions on use and delete date stand
// inside the joined query: in the outer WHERE they would drop the branches without a store. The
// CASE around the name is needed because adding a null with + would make the whole text null.
const QString kBranchList = QStringLiteral(
    "SELECT [TSelfInfo-BranchCD], [TSelfInfo-Env1071] + CASE WHEN TTenpoInfo.[TNAME] IS NULL THEN '' ELSE "
    "'/' + "
    "TTenpoInfo.[TNAME] END,CASE WHEN TTenpoInfo.[TCODE] IS NULL THEN 0 ELSE TTenpoInfo.[TCODE] END FROM "
    "TSelfInfo "
    "LEFT JOIN (SELECT  BranchCD, TCODE, TNAME FROM  TTenpoInfo WHERE  Youto = 0 AND [TTen-DlDate] = 0) AS "
    "TTenpoInfo ON TSelfInfo.[TSelfInfo-BranchCD] = TTenpoInfo.BranchCD WHERE [TSelfInfo-No] = 1 ORDER BY "
    "[TSelfInfo-BranchCD],TTenpoInfo.[TCODE]");
// From here on the text comes first and the code second, since these statements belong to the
// vsNavi grids. Swapping the columns would change what the readers of those grids find in column
// 0.
const QString kWorkClassList = QStringLiteral(
    "SELECT  [TJCls-Name],[TJCls-Code], [TJCls-Sum] FROM  TJClsName WHERE  ([TJCls-DlDate] = 0) ORDER BY  "
    "[TJCls-Sort]");
// Has the same three columns in the same order as the work classes, so both grids can be read
// alike.
const QString kPartsClassList = QStringLiteral(
    "SELECT  [TPCls-Name],[TPCls-Code], [TPCls-Sum] FROM  TPClsName WHERE  ([TPCls-DlDate] = 0) ORDER BY  "
    "[TPCls-Sort]");
// Same table and delete test as the voucher types, but with the title in front of the code.
const QString kGuide411List = QStringLiteral(
    "SELECT [TGuide-Title],[TGuide-Code] FROM TGuide WHERE [TGuide-TitleNo]=411 AND [TGuide-DlDate] = 0 "
    "ORDER BY  "
    "[TGuide-Sort],[TGuide-Code]");
// Chooses by the mechanic mark and sorts by the mechanic sequence. An employee who carries the
// reception mark as well is in both lists, at a position of its own in each.
const QString kMechanicList = QStringLiteral(
    "SELECT [TEmplo-Name],[TEmplo-Code],[TEmplo-InOut],[TEmplo-MechaPer],[TEmplo-MechaRate] FROM TEmployees "
    "WHERE "
    "([TEmplo-Mecha] = 1) AND ([TEmplo-DlDate] = 0) ORDER BY   [TEmplo-MechaSeq], [TEmplo-Code]");

// The bound columns of the header.
struct Binding {
    // Name and index are written as in kControls, with -1 for a control that stands alone.
    QStringView name;
    int index;
    // Column of the voucher's base record that the control is tied to.
    QStringView column;
};
// Only these controls are tied to a column here. The date fields and their era combos, the branch
// combo and the customer and vehicle fields have no entry, so adding a column for them means more
// than a line in this table if other code already fills them.
constexpr Binding kBindings[] = {
    {u"xCDen", 0, u"TDenBase-Type"},      {u"xNDen", 0, u"TDenBase-No"},
    {u"xCDen", 1, u"TDenBase-JGrpCD"},    {u"xCDen", 2, u"TDenBase-UketukeCD"},
    {u"xCDen", 3, u"TDenBase-MechaCD"},   {u"xNDen", 2, u"TDenBase-Rate"},
    {u"xNDen", 3, u"TDenBase-SagyoLess"}, {u"xNDen", 4, u"TDenBase-BuhinLess"},
    {u"xNDen", 1, u"TDenBase-Km"},        {u"xCDen", 4, u"TDenBase-FuriCD"},
    {u"xFDen", 5, u"TDenBase-FuriNo"},    {u"xFDen", 6, u"TDenBase-YoyakuNo"},
    {u"xTDen", -1, u"TDenBase-KMemo"},
};

}  // namespace

// The header fields typed in Japanese: the customer and billing customer, whose name the
// customer search takes. Every other header field takes numbers and codes; the line grid
// switches by the column it edits.
constexpr gv::ui::InputModeDesign kInputModes[] = {{u"xFDen", 1}, {u"xFDen", 4}};

// The returned object is a constant with static lifetime, so callers may keep the reference. It
// holds the layout alone; a form built from it still needs applyDesignDetails.
const gv::ui::FormDesign& voucherFormDesign() {
    return kDesign;
}

// Needs a form whose controls have already been created from kDesign, because it fetches them by
// name and index. It sets the starting state and overwrites visibility, limits and date values, so
// it belongs to the set-up and not to a later refresh.
void applyDesignDetails(FQV2XD122& form) {
    // In the byte order of OLE colours, blue, green, red, this is a light blue: red 210, green
    // 228, blue 250.
    form.setBackColor(0xFAE4D2);
    form.setMaxButton(false);
    // The voucher's size is that of its client area: the function bar ends just above its foot
    // and would be cut off by the window's title bar otherwise.
    form.setClientSize(kDesign.width, kDesign.height);
    // A number field that draws no caption lacks the property and is skipped, which lets the table
    // list fields without regard to how they are drawn.
    for (const NumCaption& c : kNumCaptions) {
        gv::ui::Control* control = form.item<Nm>(c.name, c.index);
        if (control->hasProp(u"Caption")) {
            control->setProp(u"Caption", c.caption.toString());
        }
    }
    // Gives each listed control its column name; this sets the tie only and loads no value.
    for (const Binding& b : kBindings) {
        form.control(b.name.toString(), b.index)->setDataField(b.column.toString());
    }
    gv::ui::applyInputModes(form, kInputModes);
    // These combos receive their statement directly. xCDen(3), the mechanic in charge, is not
    // given one in this function.
    form.xCDen(0)->setListSql(kTypeList);
    form.xCDen(1)->setListSql(kWorkGroupList);
    form.xCDen(2)->setListSql(kReceptionList);
    form.xCDen(4)->setListSql(kTransferList);
    form.xCDen(4)->setTag(QStringLiteral("*"));
    // The era combos of the five date rows share one list. DateFrame n holds xCDen(n + 5), from
    // the estimate in 5 to the sales date in 9.
    for (int i = 5; i <= 9; ++i) {
        form.xCDen(i)->setListSql(kEraList);
    }
    form.xCDenK(0)->setListSql(kBranchList);
    // A grid gets its statement as Tag text only, so setting it runs no query. vsNavi(0) has none
    // and is set up by designKindList at the end.
    form.vsNavi(1)->setTag(kWorkClassList);
    form.vsNavi(2)->setTag(kPartsClassList);
    form.vsNavi(3)->setTag(kGuide411List);
    form.vsNavi(4)->setTag(kMechanicList);

    form.vsPanel(2)->setBackColor(0xA75E5E);
    // Disabling the frame also shuts off the number fields inside it, so the totals can be seen
    // but not typed into.
    form.Picture1()->setEnabled(false);
    // The same for the kept-oil box. Image1 is a child of vsPanel(1) and not of this frame, so it
    // still receives its double click.
    form.Picture3()->setEnabled(false);
    // The oil drop beside the kept-oil box: a double click writes the balance into the lines.
    form.Image1()->setPicture(QStringLiteral(":/voucher/pictures/kept_oil.png"));
    // Fits the picture to the control's 360 by 360 twips, whatever its own size.
    form.Image1()->setStretch(true);
    // The remarks, the line tools, the row menu and the tool hint start hidden. For the remarks,
    // the form's command 9 switches this state.
    form.Picture2()->setVisible(false);
    form.vsToolPanel()->setVisible(false);
    form.PSubMenu()->setVisible(false);
    form.ToolInfo()->setVisible(false);
    for (gv::ui::Grid* list : form.vsNavi.all()) {
        list->setVisible(false);
        // With no fixed rows or columns, row 0 is already an entry and not a heading.
        list->setFixedRows(0);
        list->setFixedCols(0);
        // The current entry shows as a whole row, whichever of its cells (some hidden) is current.
        list->setSelectionMode(gv::ui::SelectionMode::ByRow);
    }
    // These grids only store rows and never need to be seen at the start. Unlike the pop-up lists
    // they keep their fixed rows, so their data does not begin at the same row. vsDenIF is not
    // among them; designImportGrid takes care of it.
    for (gv::ui::Grid* rows : {form.vsTDenEmploInfo(), form.vsTDenBaseSInfo(), form.vsTDenBaseSInfoB(),
                               form.vsTPRate(), form.vsTDenAfterInfo(), form.vsTDenDAfterB()}) {
        rows->setVisible(false);
        rows->setFixedCols(0);
    }
    for (int i = 0; i <= 11; ++i) {
        // The key number is one above the index: button 0 answers to F1, button 11 to F12.
        form.xCmdBtn(i)->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        // Stores the caption from the design table as the normal face, so it has to be read before
        // anything changes the caption.
        form.xCmdBtn(i)->setCaptionStd(form.xCmdBtn(i)->Caption());
    }
    // Only the last button has a second face for Shift, matching the form's handler that notes
    // Shift for this button alone.
    form.xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    // Date fields: era years up to 99, hour 24, minute 59; months and days get their limits
    // from the entry rules.
    // They start empty, not at 0: a date the voucher does not hold shows no figures.
    for (gv::ui::Num* field : form.xNDate.all()) {
        const int index = field->index();
        // Index 6 is the hour and 7 the minute of the reservation, the only date row with a time.
        // All other fields get 9999 for now; the years are cut down in the next loop.
        field->setMaxValue(index == 6 ? 24 : index == 7 ? 59 : 9999);
        // A null value rather than 0 leaves the field blank. Code that reads the field has to
        // allow for null, as the form's totals command does by turning it into 0.
        field->setValue(QVariant());
    }
    // The first field of each date row. The steps are uneven because the reservation has five
    // fields, 3 to 7, and the other rows three. This has to follow the loop above, which would
    // otherwise set the years back to 9999.
    for (int year : {0, 3, 8, 11, 14}) {
        form.xNDate(year)->setMaxValue(99);
    }
    // Begins switched off, so it cannot fire while the form is still being set up.
    form.Timer_Unload()->setEnabled(false);
    form.Timer1()->setInterval(0);

    // The image list: 1 and 2 the faces of the state button, 3 and 4 of the sheet-metal button.
    for (const QString& name : {QStringLiteral("document-save"), QStringLiteral("document-edit"),
                                QStringLiteral("process-stop"), QStringLiteral("applications-graphics")}) {
        // The position in the list is the image number used for the buttons, so a new name belongs
        // at the end; one put in between would shift the faces after it.
        form.ImageList()->add(QIcon::fromTheme(name));
    }

    // These come last so that they can build on, or override, the general settings above:
    // vsNavi(0), for example, arrives hidden, without fixed rows and with whole-row selection.
    designLineGrid(*form.vsDenpyo());
    designImportGrid(*form.vsDenIF());
    designKindList(*form.vsNavi(0));
}

}  // namespace garavio::voucher
