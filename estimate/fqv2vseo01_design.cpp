/*
 * Describes the estimate and order entry form as constant data, then gives the built form the
 * settings that data does not carry. estimateFormDesign hands out the layout: the size, the font
 * and the table of controls with their parents and captions. applyDesignDetails needs a form whose
 * controls already exist, because it finds them by name and index to set their record columns,
 * list statements, number formats, ranges, colour codes and first visibility. Several steps set a
 * whole control array and then correct single members, so their order matters. DataMember has two
 * uses: it holds a table name for a value field and a SELECT statement for a list.
 */
#include "estimate/fqv2vseo01_design.h"

#include <QIcon>

#include "estimate/dialogs/load_combo_list.h"
#include "estimate/fqv2vseo01.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input_modes.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "platform/values/sjis.h"

namespace garavio::estimate {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Ck = gv::ui::Check;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Gr = gv::ui::Grid;
using IL = gv::ui::ImageList;
using Kn = gv::ui::Kana;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using Tl = gv::ui::Tel;
using Tm = gv::ui::Timer;
using Tx = gv::ui::TextBox;
using Zp = gv::ui::Zip;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo01_design {

// The title and the branch above the dates of the estimate, the contract and the delivery; the
// entry area (MainFrame) with the vehicle, the customer, the prices, the questionnaire or the
// payment details (estimate or order) and the payment plans or the documents kept; the lower
// button row and the command bar; the navigation grid and the hidden master grids.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Lb>, u"xLVSInfo", 0, {60, 60, 2800, 600}, {}, u"見積書　№", {u"", 16, true}},
    {kind<Cb>, u"xCVSK", 0, {3000, 120, 3400, 300}, {}, u"拠点"},
    {kind<Fr>, u"DateFrame", 0, {6600, 60, 2900, 330}},
    {kind<Cb>, u"xCDgg", 0, {0, 0, 1520, 300}, {u"DateFrame", 0}, u"見積日付"},
    {kind<Nm>, u"xNDate", 0, {1560, 0, 400, 300}, {u"DateFrame", 0}},
    {kind<Nm>, u"xNDate", 1, {2000, 0, 400, 300}, {u"DateFrame", 0}},
    {kind<Nm>, u"xNDate", 2, {2440, 0, 400, 300}, {u"DateFrame", 0}},
    {kind<Fr>, u"DateFrame", 1, {6600, 420, 2900, 330}},
    {kind<Cb>, u"xCDgg", 1, {0, 0, 1520, 300}, {u"DateFrame", 1}, u"契約日付"},
    {kind<Nm>, u"xNDate", 3, {1560, 0, 400, 300}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 4, {2000, 0, 400, 300}, {u"DateFrame", 1}},
    {kind<Nm>, u"xNDate", 5, {2440, 0, 400, 300}, {u"DateFrame", 1}},
    {kind<Fr>, u"DateFrame", 2, {9720, 420, 5400, 330}},
    {kind<Cb>, u"xCDgg", 2, {0, 0, 2200, 300}, {u"DateFrame", 2}, u"納車希望日時"},
    {kind<Nm>, u"xNDate", 6, {2240, 0, 400, 300}, {u"DateFrame", 2}},
    {kind<Nm>, u"xNDate", 7, {2680, 0, 400, 300}, {u"DateFrame", 2}},
    {kind<Nm>, u"xNDate", 8, {3120, 0, 400, 300}, {u"DateFrame", 2}},
    {kind<Nm>, u"xNTime", 0, {3640, 0, 400, 300}, {u"DateFrame", 2}},
    {kind<Lb>, u"Label1", 0, {4040, 0, 120, 300}, {u"DateFrame", 2}, u":"},
    {kind<Nm>, u"xNTime", 1, {4160, 0, 400, 300}, {u"DateFrame", 2}},
    {kind<Fr>, u"MainFrame", -1, {60, 840, 15180, 8300}},
    {kind<Fr>, u"SubFrame", 0, {0, 0, 7500, 2820}, {u"MainFrame"}, u"車両"},
    {kind<Cb>, u"xCVS", 0, {60, 240, 1800, 300}, {u"SubFrame", 0}, u"新中古"},
    {kind<Fd>, u"xFVS", 0, {1920, 240, 2200, 300}, {u"SubFrame", 0}, u"メーカー"},
    {kind<Fd>, u"xFVS", 1, {4180, 240, 2960, 300}, {u"SubFrame", 0}, u"車名"},
    {kind<Cmd>, u"xVSCmd", 1, {7140, 240, 300, 300}, {u"SubFrame", 0}, u"…"},
    {kind<Fd>, u"xFVS", 2, {60, 570, 2700, 300}, {u"SubFrame", 0}, u"グレード"},
    {kind<Fd>, u"xFVS", 3, {2820, 570, 2160, 300}, {u"SubFrame", 0}, u"型式"},
    {kind<Cb>, u"xCVS", 13, {5040, 570, 2400, 300}, {u"SubFrame", 0}, u"型式補助"},
    {kind<Fd>, u"xFVS", 4, {60, 900, 1200, 300}, {u"SubFrame", 0}, u"ドア数"},
    {kind<Fd>, u"xFVS", 5, {1320, 900, 1500, 300}, {u"SubFrame", 0}, u"排気量"},
    {kind<Cb>, u"xCVS", 1, {2880, 900, 2100, 300}, {u"SubFrame", 0}, u"シフト"},
    {kind<Cb>, u"xCVS", 2, {5040, 900, 2400, 300}, {u"SubFrame", 0}, u"ボディ色"},
    {kind<Fd>, u"xFVS", 6, {60, 1230, 3000, 300}, {u"SubFrame", 0}, u"車体形状"},
    {kind<Cmd>, u"xVSCmd", 2, {3060, 1230, 300, 300}, {u"SubFrame", 0}, u"…"},
    {kind<Fd>, u"xFVS", 7, {3420, 1230, 1800, 300}, {u"SubFrame", 0}, u"走行Km"},
    {kind<Ck>, u"xCheck1", -1, {5280, 1230, 1500, 300}, {u"SubFrame", 0}, u"修復歴あり"},
    {kind<Cb>, u"xCVS", 12, {6240, 1230, 1200, 300}, {u"SubFrame", 0}, u"排ガス規制"},
    {kind<Cb>, u"xCDgg", 3, {60, 1560, 1500, 300}, {u"SubFrame", 0}, u"年式"},
    {kind<Nm>, u"xNDate", 9, {1600, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Nm>, u"xNDate", 10, {2040, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Nm>, u"xNDate", 35, {2480, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Cb>, u"xCDgg", 4, {2880, 1560, 1800, 300}, {u"SubFrame", 0}, u"車検満期日"},
    {kind<Nm>, u"xNDate", 11, {4720, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Nm>, u"xNDate", 12, {5160, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Nm>, u"xNDate", 13, {5600, 1560, 400, 300}, {u"SubFrame", 0}},
    {kind<Fd>, u"xFVS", 8, {60, 1890, 1640, 300}, {u"SubFrame", 0}, u"登録番号"},
    {kind<Cmd>, u"xVSCmd", 0, {1700, 1890, 280, 300}, {u"SubFrame", 0}, u"…"},
    {kind<Fd>, u"xFVS", 9, {2000, 1890, 500, 300}, {u"SubFrame", 0}},
    {kind<Fd>, u"xFVS", 10, {2540, 1890, 400, 300}, {u"SubFrame", 0}},
    {kind<Fd>, u"xFVS", 11, {2980, 1890, 700, 300}, {u"SubFrame", 0}},
    {kind<Fd>, u"xFVS", 13, {3840, 1890, 1500, 300}, {u"SubFrame", 0}, u"希望№"},
    {kind<Fd>, u"xFVS", 12, {60, 2220, 3600, 300}, {u"SubFrame", 0}, u"車台番号"},
    {kind<Lb>, u"xLVSInfo", 26, {3720, 2220, 3720, 300}, {u"SubFrame", 0}, u""},
    {kind<Cb>, u"xCVS", 3, {60, 2550, 2400, 300}, {u"SubFrame", 0}, u"販売形態"},
    {kind<Cb>, u"xCVS", 4, {2520, 2550, 2400, 300}, {u"SubFrame", 0}, u"保証期間"},
    {kind<Cb>, u"xCVS", 5, {4980, 2550, 2460, 300}, {u"SubFrame", 0}, u"保証Ｋｍ"},
    {kind<Fr>, u"SubFrame", 1, {7560, 0, 7560, 2820}, {u"MainFrame"}, u"お客様"},
    {kind<Fd>, u"xFVS", 14, {60, 240, 3900, 300}, {u"SubFrame", 1}, u"お客様名"},
    {kind<Cmd>, u"xVSCmd", 3, {3960, 240, 300, 300}, {u"SubFrame", 1}, u"…"},
    {kind<Cmd>, u"xVSCmd", 10, {4320, 240, 1000, 300}, {u"SubFrame", 1}, u"新規客"},
    {kind<Cmd>, u"xVSCmd", 12, {5380, 240, 1000, 300}, {u"SubFrame", 1}, u"車両呼出"},
    {kind<Kn>, u"xKana1", -1, {60, 570, 4200, 300}, {u"SubFrame", 1}, u"ﾌﾘｶﾞﾅ"},
    {kind<Tl>, u"xTel1", -1, {4320, 570, 3120, 300}, {u"SubFrame", 1}, u"TEL"},
    {kind<Zp>, u"xZip1", -1, {60, 900, 1800, 300}, {u"SubFrame", 1}, u"〒"},
    {kind<Cmd>, u"xVSCmd", 9, {1880, 900, 300, 300}, {u"SubFrame", 1}, u"…"},
    {kind<Fd>, u"xFVS", 15, {2220, 900, 3900, 300}, {u"SubFrame", 1}, u"住所"},
    {kind<Fd>, u"xFVS", 16, {6180, 900, 1260, 300}, {u"SubFrame", 1}, u"丁目"},
    {kind<Fd>, u"xFVS", 17, {60, 1230, 3660, 300}, {u"SubFrame", 1}},
    {kind<Fd>, u"xFVS", 18, {3780, 1230, 3660, 300}, {u"SubFrame", 1}},
    {kind<Cb>, u"xCVS", 6, {60, 1560, 3000, 300}, {u"SubFrame", 1}, u"販売担当"},
    {kind<Fr>, u"SubFrame", 2, {0, 2880, 7500, 5360}, {u"MainFrame"}, u"価格"},
    {kind<Nm>, u"xNVS", 0, {60, 240, 3300, 285}, {u"SubFrame", 2}, u"車両本体価格"},
    {kind<Nm>, u"xNVS", 65, {60, 240, 3300, 285}, {u"SubFrame", 2}, u"本体価格(非課税)"},
    {kind<Cmd>, u"xVSCmd", 16, {3400, 240, 300, 285}, {u"SubFrame", 2}, u"内"},
    {kind<Nm>, u"xNVS", 1, {60, 530, 3300, 285}, {u"SubFrame", 2}, u"値引き"},
    {kind<Nm>, u"xNVS", 2, {60, 820, 3300, 285}, {u"SubFrame", 2}, u"値引後車両本体価格"},
    {kind<Nm>, u"xNVS", 3, {60, 1110, 3300, 285}, {u"SubFrame", 2}, u"付属品（部品）価格"},
    {kind<Cmd>, u"xVSCmd", 4, {3400, 1110, 300, 285}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 4, {60, 1400, 3300, 285}, {u"SubFrame", 2}, u"特別仕様価格"},
    {kind<Cmd>, u"xVSCmd", 5, {3400, 1400, 300, 285}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 5, {60, 1690, 3300, 285}, {u"SubFrame", 2}, u"TVSE-FreeNM3"},
    {kind<Nm>, u"xNVS", 6, {60, 1980, 3300, 285}, {u"SubFrame", 2}, u"TVSE-FreeNM4"},
    {kind<Nm>, u"xNVS", 7, {60, 2270, 3300, 285}, {u"SubFrame", 2}, u"手続代行費用等"},
    {kind<Cmd>, u"xVSCmd", 6, {3400, 2270, 300, 285}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 8, {60, 2560, 3300, 285}, {u"SubFrame", 2}, u"預法定費用等"},
    {kind<Cmd>, u"xVSCmd", 7, {3400, 2560, 300, 285}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 9, {60, 2865, 3300, 285}, {u"SubFrame", 2}, u"合計　①"},
    {kind<Nm>, u"xNVS", 10, {60, 3285, 3300, 285}, {u"SubFrame", 2}, u"内消費税額"},
    {kind<Cmd>, u"xVSCmd", 13, {3400, 2865, 300, 285}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 11, {3600, 240, 3500, 300}, {u"SubFrame", 2}, u"申込金：頭金"},
    {kind<Nm>, u"xNVS", 12, {3600, 570, 3500, 300}, {u"SubFrame", 2}, u"TVSE-mNM2"},
    {kind<Nm>, u"xNVS", 13, {3600, 900, 3500, 300}, {u"SubFrame", 2}, u"下取車価格"},
    {kind<Cmd>, u"xVSCmd", 8, {7120, 900, 300, 300}, {u"SubFrame", 2}, u"…"},
    {kind<Nm>, u"xNVS", 14, {3600, 1230, 3500, 300}, {u"SubFrame", 2}, u"下取車残債額"},
    {kind<Nm>, u"xNVS", 66, {3600, 1560, 3500, 300}, {u"SubFrame", 2}, u"下取車消費税"},
    {kind<Lb>, u"xLVSInfo", 28, {3600, 1890, 2100, 300}, {u"SubFrame", 2}, u"下取消税率"},
    {kind<Nm>, u"xNVS", 67, {5940, 1890, 1200, 300}, {u"SubFrame", 2}},
    {kind<Nm>, u"xNVS", 15, {3600, 2220, 3500, 300}, {u"SubFrame", 2}},
    {kind<Nm>, u"xNVS", 16, {3600, 2550, 3500, 300}, {u"SubFrame", 2}, u"　計　②　"},
    {kind<Nm>, u"xNVS", 17, {3600, 2880, 3500, 300}, {u"SubFrame", 2}, u"現金又は割賦元金　①ｰ②"},
    {kind<Nm>, u"xNVS", 18, {3600, 3210, 3500, 300}, {u"SubFrame", 2}, u"割賦手数料"},
    {kind<Nm>, u"xNVS", 19, {3600, 3540, 3500, 300}, {u"SubFrame", 2}, u"　計　④　"},
    {kind<Nm>, u"xNVS", 20, {3600, 3870, 3500, 300}, {u"SubFrame", 2}, u"支払合計　②⇒④"},
    {kind<Fr>, u"Frame2", 2, {7560, 2880, 7560, 3300}, {u"MainFrame"}, u"アンケート"},
    {kind<Fr>, u"Frame2", 3, {7560, 2880, 7560, 3300}, {u"MainFrame"}, u"お支払明細"},
    {kind<Cb>, u"xCVS", 8, {60, 240, 3600, 300}, {u"Frame2", 2}, u"来店理由"},
    {kind<Cb>, u"xCVS", 9, {3720, 240, 3600, 300}, {u"Frame2", 2}, u"乗換理由"},
    {kind<Lb>, u"xLVSInfo", 4, {60, 570, 900, 300}, {u"Frame2", 2}, u"見込"},
    {kind<Op>, u"xOption1", 0, {1000, 570, 640, 300}, {u"Frame2", 2}, u"☆"},
    {kind<Op>, u"xOption1", 1, {1700, 570, 640, 300}, {u"Frame2", 2}, u"◎"},
    {kind<Op>, u"xOption1", 2, {2400, 570, 640, 300}, {u"Frame2", 2}, u"○"},
    {kind<Op>, u"xOption1", 3, {3100, 570, 640, 300}, {u"Frame2", 2}, u"△"},
    {kind<Op>, u"xOption1", 4, {3800, 570, 640, 300}, {u"Frame2", 2}, u"▲"},
    {kind<Op>, u"xOption1", 5, {4500, 570, 640, 300}, {u"Frame2", 2}, u"×"},
    {kind<Tx>, u"xText1", -1, {60, 900, 7380, 1200}, {u"Frame2", 2}, u"ご要望"},
    {kind<Cb>, u"xCDgg", 11, {60, 2220, 2200, 300}, {u"Frame2", 2}, u"次回約束日時"},
    {kind<Nm>, u"xNDate", 32, {2300, 2220, 400, 300}, {u"Frame2", 2}},
    {kind<Nm>, u"xNDate", 33, {2740, 2220, 400, 300}, {u"Frame2", 2}},
    {kind<Nm>, u"xNDate", 34, {3180, 2220, 400, 300}, {u"Frame2", 2}},
    {kind<Nm>, u"xNTime", 2, {3680, 2220, 400, 300}, {u"Frame2", 2}},
    {kind<Nm>, u"xNTime", 3, {4120, 2220, 400, 300}, {u"Frame2", 2}},
    {kind<Op>, u"xOSM", 0, {60, 240, 1100, 300}, {u"Frame2", 3}, u"割　　　賦"},
    {kind<Op>, u"xOSM", 1, {1200, 240, 1100, 300}, {u"Frame2", 3}, u"現　　　金"},
    // The loan details and the cash details share the place under the choice between them.
    {kind<Fr>, u"Frame3", 0, {0, 540, 7560, 2760}, {u"Frame2", 3}},
    {kind<Cb>, u"xCVS", 11, {60, 30, 2800, 300}, {u"Frame3", 0}, u"お支払プラン"},
    {kind<Cb>, u"xCVS", 10, {2920, 30, 3300, 300}, {u"Frame3", 0}, u"提携金融機関"},
    {kind<Cmd>, u"xVSCmd", 11, {6280, 30, 1160, 300}, {u"Frame3", 0}, u"ローン消去"},
    {kind<Nm>, u"xNVS", 51, {60, 360, 2400, 300}, {u"Frame3", 0}, u"総支払回数"},
    {kind<Nm>, u"xNVS", 52, {2520, 360, 2400, 300}, {u"Frame3", 0}, u"初回支払額"},
    {kind<Nm>, u"xNVS", 53, {4980, 360, 2400, 300}, {u"Frame3", 0}, u"２回目以降"},
    {kind<Nm>, u"xNVS", 54, {60, 690, 2400, 300}, {u"Frame3", 0}, u"ボーナス時"},
    {kind<Nm>, u"xNVS", 55, {2520, 690, 2400, 300}, {u"Frame3", 0}, u"ボ支払回数"},
    {kind<Nm>, u"xNVS", 56, {4980, 690, 2400, 300}, {u"Frame3", 0}, u"月支払日"},
    {kind<Nm>, u"xNVS", 57, {60, 1020, 2400, 300}, {u"Frame3", 0}, u"ボ支払月1"},
    {kind<Nm>, u"xNVS", 58, {2520, 1020, 2400, 300}, {u"Frame3", 0}, u"ボ支払月2"},
    {kind<Fd>, u"xFVS", 19, {60, 1350, 2400, 300}, {u"Frame3", 0}, u"支払金融機関"},
    {kind<Fd>, u"xFVS", 20, {2520, 1350, 2400, 300}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVS", 21, {4980, 1350, 2460, 300}, {u"Frame3", 0}, u"ローン会員番号"},
    {kind<Cb>, u"xCDgg", 5, {60, 1680, 2560, 300}, {u"Frame3", 0}, u"初回支払日"},
    {kind<Nm>, u"xNDate", 14, {2660, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 15, {3040, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 16, {3420, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Cb>, u"xCDgg", 6, {3780, 1680, 2560, 300}, {u"Frame3", 0}, u"支払期間始"},
    {kind<Nm>, u"xNDate", 17, {6380, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 18, {6760, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 19, {7140, 1680, 360, 300}, {u"Frame3", 0}},
    {kind<Cb>, u"xCDgg", 7, {60, 2010, 2560, 300}, {u"Frame3", 0}, u"支払期間終"},
    {kind<Nm>, u"xNDate", 20, {2660, 2010, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 21, {3040, 2010, 360, 300}, {u"Frame3", 0}},
    {kind<Nm>, u"xNDate", 22, {3420, 2010, 360, 300}, {u"Frame3", 0}},
    {kind<Fr>, u"Frame3", 1, {0, 540, 7560, 2760}, {u"Frame2", 3}},
    {kind<Nm>, u"xNVS", 59, {60, 30, 2400, 300}, {u"Frame3", 1}, u"TVSE-GFreeNM1"},
    {kind<Nm>, u"xNVS", 60, {2520, 30, 2400, 300}, {u"Frame3", 1}, u"TVSE-GFreeNM2"},
    {kind<Nm>, u"xNVS", 61, {4980, 30, 2400, 300}, {u"Frame3", 1}, u"TVSE-GFreeNM3"},
    {kind<Cb>, u"xCDgg", 8, {60, 360, 2560, 300}, {u"Frame3", 1}, u"第一回現金支払日"},
    {kind<Nm>, u"xNDate", 23, {2660, 360, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 24, {3040, 360, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 25, {3420, 360, 360, 300}, {u"Frame3", 1}},
    {kind<Cb>, u"xCDgg", 9, {60, 690, 2560, 300}, {u"Frame3", 1}, u"第二回現金支払日"},
    {kind<Nm>, u"xNDate", 26, {2660, 690, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 27, {3040, 690, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 28, {3420, 690, 360, 300}, {u"Frame3", 1}},
    {kind<Cb>, u"xCDgg", 10, {60, 1020, 2560, 300}, {u"Frame3", 1}, u"第三回現金支払日"},
    {kind<Nm>, u"xNDate", 29, {2660, 1020, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 30, {3040, 1020, 360, 300}, {u"Frame3", 1}},
    {kind<Nm>, u"xNDate", 31, {3420, 1020, 360, 300}, {u"Frame3", 1}},
    {kind<Fr>, u"Frame2", 0, {7560, 6240, 7560, 2000}, {u"MainFrame"}, u"お支払プラン"},
    {kind<Fr>, u"Frame2", 1, {7560, 6240, 7560, 2000}, {u"MainFrame"}, u"預り書類"},
    {kind<Cb>, u"xCVS", 7, {60, 240, 4320, 300}, {u"Frame2", 0}, u"提携金融機関"},
    {kind<Lb>, u"Label2", 0, {1500, 570, 960, 240}, {u"Frame2", 0}, u"回数"},
    {kind<Lb>, u"Label2", 1, {2500, 570, 960, 240}, {u"Frame2", 0}, u"初回"},
    {kind<Lb>, u"Label2", 2, {3500, 570, 960, 240}, {u"Frame2", 0}, u"月々"},
    {kind<Lb>, u"Label2", 3, {4500, 570, 960, 240}, {u"Frame2", 0}, u"以降回数"},
    {kind<Lb>, u"Label2", 4, {5500, 570, 960, 240}, {u"Frame2", 0}, u"ボーナス"},
    {kind<Lb>, u"Label2", 5, {6500, 570, 960, 240}, {u"Frame2", 0}, u"ボ回数"},
    {kind<Lb>, u"xLVSInfo", 1, {60, 840, 1400, 300}, {u"Frame2", 0}, u"プランA"},
    {kind<Nm>, u"xNVS", 21, {1500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 22, {2500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 23, {3500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 24, {4500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 25, {5500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 26, {6500, 840, 960, 300}, {u"Frame2", 0}},
    {kind<Lb>, u"xLVSInfo", 2, {60, 1170, 1400, 300}, {u"Frame2", 0}, u"プランB"},
    {kind<Nm>, u"xNVS", 27, {1500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 28, {2500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 29, {3500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 30, {4500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 31, {5500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 32, {6500, 1170, 960, 300}, {u"Frame2", 0}},
    {kind<Lb>, u"xLVSInfo", 3, {60, 1500, 1400, 300}, {u"Frame2", 0}, u"プランC"},
    {kind<Nm>, u"xNVS", 33, {1500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 34, {2500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 35, {3500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 36, {4500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 37, {5500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 38, {6500, 1500, 960, 300}, {u"Frame2", 0}},
    {kind<Nm>, u"xNVS", 39, {60, 240, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM1"},
    {kind<Nm>, u"xNVS", 40, {2520, 240, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM2"},
    {kind<Nm>, u"xNVS", 41, {4980, 240, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM3"},
    {kind<Nm>, u"xNVS", 42, {60, 570, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM4"},
    {kind<Nm>, u"xNVS", 43, {2520, 570, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM5"},
    {kind<Nm>, u"xNVS", 44, {4980, 570, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM6"},
    {kind<Nm>, u"xNVS", 45, {60, 900, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM7"},
    {kind<Nm>, u"xNVS", 46, {2520, 900, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM8"},
    {kind<Nm>, u"xNVS", 47, {4980, 900, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM9"},
    {kind<Nm>, u"xNVS", 48, {60, 1230, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM10"},
    {kind<Nm>, u"xNVS", 49, {2520, 1230, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM11"},
    {kind<Nm>, u"xNVS", 50, {4980, 1230, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM12"},
    {kind<Nm>, u"xNVS", 62, {60, 1560, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM13"},
    {kind<Nm>, u"xNVS", 63, {2520, 1560, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM14"},
    {kind<Nm>, u"xNVS", 64, {4980, 1560, 2400, 300}, {u"Frame2", 1}, u"TVSE-ADocNM15"},
    {kind<Cmd>, u"xCmdBtn1", 0, {60, 9200, 1840, 420}, {}, u"ＭＡＰ"},
    {kind<Cmd>, u"xCmdBtn1", 1, {1960, 9200, 1840, 420}, {}, u"セールスポイント"},
    {kind<Cmd>, u"xCmdBtn1", 2, {3860, 9200, 1840, 420}, {}, u"特記事項"},
    {kind<Cmd>, u"xCmdBtn1", 3, {5760, 9200, 1840, 420}, {}, u"料金設定"},
    {kind<Cmd>, u"xCmdBtn1", 4, {7660, 9200, 1840, 420}, {}, u"購入者追記"},
    {kind<Cmd>, u"xCmdBtn1", 5, {9560, 9200, 1840, 420}, {}, u"車種選択"},
    {kind<Cmd>, u"xCmdBtn1", 6, {11460, 9200, 1840, 420}, {}, u"原価情報"},
    {kind<Cmd>, u"xCmdBtn1", 7, {13360, 9200, 1840, 420}, {}, u"AA出品票"},
    {kind<Fr>, u"Frame1", -1, {60, 9680, 15180, 600}},
    {kind<Cmd>, u"xCmdBtn", 0, {0, 60, 1200, 480}, {u"Frame1"}, u"登録"},
    {kind<Cmd>, u"xCmdBtn", 1, {1265, 60, 1200, 480}, {u"Frame1"}, u"注文書へ"},
    {kind<Cmd>, u"xCmdBtn", 2, {2530, 60, 1200, 480}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 3, {3795, 60, 1200, 480}, {u"Frame1"}, u"印刷"},
    {kind<Cmd>, u"xCmdBtn", 4, {5060, 60, 1200, 480}, {u"Frame1"}, u"得意先情報"},
    {kind<Cmd>, u"xCmdBtn", 5, {6325, 60, 1200, 480}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 6, {7590, 60, 1200, 480}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 7, {8855, 60, 1200, 480}, {u"Frame1"}, u"納車処理"},
    {kind<Cmd>, u"xCmdBtn", 8, {10120, 60, 1200, 480}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 9, {11385, 60, 1200, 480}, {u"Frame1"}, u"簡単作成"},
    {kind<Cmd>, u"xCmdBtn", 10, {12650, 60, 1200, 480}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 11, {13915, 60, 1200, 480}, {u"Frame1"}, u"終了"},
    {kind<Gr>, u"vsUserNavi", -1, {8460, 1335, 6600, 3000}},
    {kind<Lb>, u"LaNaviInfo", -1, {4335, 2115, 8000, 300}, {}, u""},
    {kind<Gr>, u"vsLOAN", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTVSEstOrderItem", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTVSJidoushaZei", -1, {0, 0, 600, 300}},
    {kind<Gr>, u"vsTVSShutokuZanka", -1, {0, 0, 600, 300}},
    {kind<IL>, u"ImageList1", -1, {0, 0, 300, 300}},
    {kind<Tm>, u"Timer_Unload", -1, {0, 0, 300, 300}},
};

// Positions in kControls count from the parent frame's corner, not the form's: xFVS(14) at 60
// inside SubFrame(1) at 7560 lies 7620 from the left edge of MainFrame. The outer frames just fit
// the size given here: MainFrame ends at 60 + 15180 = 15240 of 15300 across, and Frame1 at 9680 +
// 600 = 10280 of 10350 down. Moving either edge therefore means changing this size too. The font
// applies where a row names none; the title has its own, 16 and bold.
constexpr gv::ui::FormDesign kDesign{15300, 10350, {}, {u"ＭＳ ゴシック", 9}, kControls};

// Ties one control to one record column. Two rows may name the same column: xCVS(7) and xCVS(10)
// both carry the loan code of the payment table, one list in the plans frame and one in the
// payment details. A change to that column's name has to reach both rows.
struct Binding {
    QStringView name;
    // The element's index within its control array, or -1 for a control that stands alone, such as
    // xKana1 or xText1. It must match the index in kControls, since name and index together are
    // the key for the lookup.
    int index;
    // Either a bare column name or, for a list, "table:column". The prefix is needed because a
    // list's DataMember is taken up by its SELECT statement and so cannot hold the table. Three
    // rows name no table in either place: xNVS(15), xFVS(6) and xCVS(12).
    QStringView column;
    QStringView table;  // the holder's table; for combos part of the column ("table:column")
};

// These constants serve the value fields only. The list rows spell the table name again inside
// their column text, as in "TVSEstOrderInfo:TVSE-Tanto", so renaming a table means changing the
// constant and those literals together.
constexpr QStringView kInfo = u"TVSEstOrderInfo";
// The three payment plans fill rows of six boxes, starting at xNVS 21, 27 and 33, so the same box
// in the next plan is six further on: the first instalment is 22, 28 and 34. The fourth box of
// each row (24, 30, 36) has no column in the table below and is locked as a computed value.
constexpr QStringView kPayment = u"TVSEstOrderPayment";
// The numbering of the kept documents is not one run. Values 1 to 12 sit in xNVS 39 to 50, so
// value 12 is index 50, but 13 to 15 sit in 62 to 64, because 51 to 61 belong to the payment
// details. A loop over the documents has to cover both ranges.
constexpr QStringView kKeepDoc = u"TVSEstOrderKeepDoc";
// Holds the columns that describe the car itself, such as the grade, chassis number and plate.
// Doors and displacement stand in the same frame on screen but are bound to kInfo, so the frame a
// field sits in does not tell its table.
constexpr QStringView kVehicle = u"TVSVehiInfo";

// The record columns the display shows and the collection gathers back.
constexpr Binding kBindings[] = {
    {u"xNVS", 0, u"TVSE-BodyPrice", kInfo},
    {u"xNVS", 1, u"TVSE-Discount", kInfo},
    {u"xNVS", 2, u"TVSE-BodyTaxable", kInfo},
    {u"xNVS", 3, u"TVSE-Accessory", kInfo},
    {u"xNVS", 4, u"TVSE-SPAccessory", kInfo},
    {u"xNVS", 5, u"TVSE-FreeVL3", kInfo},
    {u"xNVS", 6, u"TVSE-FreeVL4", kInfo},
    {u"xNVS", 7, u"TVSE-Agency", kInfo},
    {u"xNVS", 8, u"TVSE-Litigation", kInfo},
    {u"xNVS", 9, u"TVSE-SalesTotal", kInfo},
    {u"xNVS", 10, u"TVSE-TaxValue", kInfo},
    {u"xNVS", 11, u"TVSE-mVL1", kInfo},
    {u"xNVS", 12, u"TVSE-mVL2", kInfo},
    {u"xNVS", 13, u"TVSE-InVehiVL", kInfo},
    {u"xNVS", 14, u"TVSE-InVehiLoanZan", kInfo},
    {u"xNVS", 15, u"TDenHiyo-Gaku5", {}},
    {u"xNVS", 16, u"TVSE-ATotal", kInfo},
    {u"xNVS", 17, u"TVSE-OriginVL", kInfo},
    {u"xNVS", 18, u"TVSE-OCommission", kInfo},
    {u"xNVS", 19, u"TVSE-LoanVL", kInfo},
    {u"xNVS", 20, u"TVSE-PaymentVL", kInfo},
    {u"xNVS", 21, u"TVSE-mMCnt1", kPayment},
    {u"xNVS", 22, u"TVSE-mFirstMVL1", kPayment},
    {u"xNVS", 23, u"TVSE-mNextMVL1", kPayment},
    {u"xNVS", 25, u"TVSE-mBVL1", kPayment},
    {u"xNVS", 26, u"TVSE-mBCnt1", kPayment},
    {u"xNVS", 27, u"TVSE-mMCnt2", kPayment},
    {u"xNVS", 28, u"TVSE-mFirstMVL2", kPayment},
    {u"xNVS", 29, u"TVSE-mNextMVL2", kPayment},
    {u"xNVS", 31, u"TVSE-mBVL2", kPayment},
    {u"xNVS", 32, u"TVSE-mBCnt2", kPayment},
    {u"xNVS", 33, u"TVSE-mMCnt3", kPayment},
    {u"xNVS", 34, u"TVSE-mFirstMVL3", kPayment},
    {u"xNVS", 35, u"TVSE-mNextMVL3", kPayment},
    {u"xNVS", 37, u"TVSE-mBVL3", kPayment},
    {u"xNVS", 38, u"TVSE-mBCnt3", kPayment},
    {u"xNVS", 39, u"TVSE-ADocVL1", kKeepDoc},
    {u"xNVS", 40, u"TVSE-ADocVL2", kKeepDoc},
    {u"xNVS", 41, u"TVSE-ADocVL3", kKeepDoc},
    {u"xNVS", 42, u"TVSE-ADocVL4", kKeepDoc},
    {u"xNVS", 43, u"TVSE-ADocVL5", kKeepDoc},
    {u"xNVS", 44, u"TVSE-ADocVL6", kKeepDoc},
    {u"xNVS", 45, u"TVSE-ADocVL7", kKeepDoc},
    {u"xNVS", 46, u"TVSE-ADocVL8", kKeepDoc},
    {u"xNVS", 47, u"TVSE-ADocVL9", kKeepDoc},
    {u"xNVS", 48, u"TVSE-ADocVL10", kKeepDoc},
    {u"xNVS", 49, u"TVSE-ADocVL11", kKeepDoc},
    {u"xNVS", 50, u"TVSE-ADocVL12", kKeepDoc},
    {u"xNVS", 62, u"TVSE-ADocVL13", kKeepDoc},
    {u"xNVS", 63, u"TVSE-ADocVL14", kKeepDoc},
    {u"xNVS", 64, u"TVSE-ADocVL15", kKeepDoc},
    {u"xNVS", 51, u"TVSE-NextCnt", kPayment},
    {u"xNVS", 52, u"TVSE-FirstMVL", kPayment},
    {u"xNVS", 53, u"TVSE-NextMVL", kPayment},
    {u"xNVS", 54, u"TVSE-BVL", kPayment},
    {u"xNVS", 55, u"TVSE-BCnt", kPayment},
    {u"xNVS", 56, u"TVSE-NextMDD", kPayment},
    {u"xNVS", 57, u"TVSE-BMonth1", kPayment},
    {u"xNVS", 58, u"TVSE-BMonth2", kPayment},
    {u"xNVS", 59, u"TVSE-GFreeVL1", kPayment},
    {u"xNVS", 60, u"TVSE-GFreeVL2", kPayment},
    {u"xNVS", 61, u"TVSE-GFreeVL3", kPayment},
    {u"xNVS", 66, u"TVSE-InVehiTaxGK", kInfo},
    {u"xNVS", 67, u"TVSE-InVehiTaxRT", kInfo},
    {u"xFVS", 2, u"TVehi-Grade", kVehicle},
    {u"xFVS", 3, u"TVehi-Katasiki", kVehicle},
    {u"xFVS", 4, u"TVSE-Doors", kInfo},
    {u"xFVS", 5, u"TVSE-KHaikiryou", kInfo},
    {u"xFVS", 6, u"TDenBase-Memo3", {}},
    {u"xFVS", 7, u"Tvehi-ActKm", kVehicle},
    {u"xFVS", 9, u"TVehi-PlateBunrui", kVehicle},
    {u"xFVS", 10, u"TVehi-PlateKana", kVehicle},
    {u"xFVS", 11, u"TVehi-PlateNo", kVehicle},
    {u"xFVS", 12, u"TVehi-ShataiNo", kVehicle},
    {u"xFVS", 13, u"TVSE-NeedsNoPlate", kInfo},
    {u"xFVS", 14, u"TVSE-UserNM", kInfo},
    {u"xFVS", 15, u"TVSE-Adr1", kInfo},
    {u"xFVS", 16, u"TVSE-Tyome", kInfo},
    {u"xFVS", 17, u"TVSE-Adr2", kInfo},
    {u"xFVS", 18, u"TVSE-Adr3", kInfo},
    {u"xFVS", 19, u"TVSE-BankNM", kPayment},
    {u"xFVS", 20, u"TVSE-BankSubNM", kPayment},
    {u"xFVS", 21, u"TVSE-LoanMember", kPayment},
    {u"xKana1", -1, u"TVSE-Kana", kInfo},
    {u"xTel1", -1, u"TVSE-TEL", kInfo},
    {u"xZip1", -1, u"TVSE-Post", kInfo},
    {u"xText1", -1, u"TVSE-TokuMemo", kInfo},
    {u"xCVS", 0, u"TVSEstOrderInfo:TVSE-CarState", {}},
    {u"xCVS", 6, u"TVSEstOrderInfo:TVSE-Tanto", {}},
    {u"xCVS", 7, u"TVSEstOrderPayment:TVSE-LoanCD", {}},
    {u"xCVS", 10, u"TVSEstOrderPayment:TVSE-LoanCD", {}},
    {u"xCVS", 8, u"TVSEstOrderInfo:TVSE-Raiten", {}},
    {u"xCVS", 9, u"TVSEstOrderInfo:TVSE-Norikae", {}},
    {u"xCVS", 13, u"TVSVehiInfo:TVehi-Katasiki2", {}},
    {u"xCVS", 12, u"TVehi-ExGas", {}},
};

}  // namespace fqv2vseo01_design

// The fields typed in Japanese: the grade, the plate's kana, the customer's name and address
// (not the chōme, a number), the paying bank and its branch, and the customer's wishes. Every
// other field takes codes, numbers and dates (the maker, model and body shape are typed as codes).
constexpr gv::ui::InputModeDesign kInputModes[] = {
    {u"xFVS", 2}, {u"xFVS", 10}, {u"xFVS", 14}, {u"xFVS", 15}, {u"xFVS", 17, 20}, {u"xText1"},
};

// Returns a reference to a constexpr object with static storage, so it stays valid for the whole
// run and the caller has nothing to free. The wrapper gives other code access to the design
// without exposing the table types of the inner namespace.
const gv::ui::FormDesign& estimateFormDesign() {
    return fqv2vseo01_design::kDesign;
}

// Must run after the controls of kControls have been created, since every step below reaches for
// one of them. It settles only the starting state: the estimate view, with the parts for an order
// hidden. It reads no records and runs none of the statements it stores, so the lists are still to
// be filled from DataMember afterwards.
void applyDesignDetails(FQV2VSEO01& form) {
    form.setBackColor(0xFAE4D2);
    // The design size is that of the client area.
    form.setClientSize(fqv2vseo01_design::kDesign.width, fqv2vseo01_design::kDesign.height);
    form.setMaxButton(false);
    // The plate's class number is a code: typed full width, it arrives half width.
    form.xFVS(9)->setNarrow(true);
    // This loop has to come before the list statements. For a list row the table is empty, so
    // setDataMember below stores an empty text; run later, it would wipe the SELECT of every bound
    // list. Controls without a row, among them the date and time parts, the option buttons and
    // xFVS 0, 1 and 8, get no column here, so their values are not covered by this table.
    for (const fqv2vseo01_design::Binding& b : fqv2vseo01_design::kBindings) {
        // The result is used at once, so each row of kBindings must name a control that is in
        // kControls. When a control is removed or renumbered there, its binding row has to change
        // in the same step.
        gv::ui::Control* control = form.control(b.name.toString(), b.index);
        control->setDataField(b.column.toString());
        control->setDataMember(b.table.toString());
    }
    // An entry with two numbers covers a run of indexes: {xFVS, 17, 20} takes in the two further
    // address lines (17, 18) and the bank with its branch (19, 20). An entry with one number
    // covers that element alone, so index 16 between 15 and 17 stays out.
    gv::ui::applyInputModes(form, kInputModes);

    // The lists, each with its statement (kept in DataMember as the form keeps it).
    const QString eras = QStringLiteral(
        "SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");
    // All the date boxes share one statement, so they offer the same eras, the highest code first.
    // The first column is the code and the second the short name shown for it. A new xCDgg element
    // gets its list from this loop without further work.
    for (gv::ui::Combo* era : form.xCDgg.all()) {
        era->setDataMember(eras);
    }
    // Maps the list's index to its group number in TTGuide. The second and third are crossed:
    // xCVS(1), the shift, takes group 3, while xCVS(2), the body colour, takes group 2. Replacing
    // the array by i + 1 would swap those two lists; for the other four indexes i + 1 gives the
    // same number.
    const int vsGuides[] = {1, 3, 2, 4, 5, 6};
    for (int i = 0; i <= 5; ++i) {
        form.xCVS(i)->setDataMember(guideList(u"TTGuide", vsGuides[i]));
    }
    // Offers only employees marked as Tanto1 and with a DlDate of 0, in the order of their own
    // sequence number. The employee code breaks ties, so people with the same sequence number
    // still come in a fixed order.
    form.xCVS(6)->setDataMember(
        QStringLiteral("SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees WHERE ([TEmplo-Tanto1] = 1) AND "
                       "([TEmplo-DlDate] = "
                       "0) ORDER BY   [TEmplo-Tanto1Seq], [TEmplo-Code]"));
    // Takes the loan companies of every branch, unlike the list in the payment details further
    // down. The yearly rate comes as a third column after code and name, so the column order has
    // to stay as it is for anything that reads the rate by its position.
    form.xCVS(7)->setDataMember(QStringLiteral(
        "SELECT  [TVS-LoanCD], [TVS-LoanNM], [TVS-YearRT] FROM TVSLoan WHERE ([TVS-DlDate] = 0) "
        "ORDER BY [TVS-Sort], [TVS-LoanCD]"));
    // A group number has meaning only together with its table, and these lists draw on both TGuide
    // and TTGuide. xCVS(8) reads group 403 of TGuide, while its neighbour xCVS(9) reads group 7 of
    // TTGuide, so the table name must not be made uniform when these lines are tidied.
    form.xCVS(8)->setDataMember(guideList(u"TGuide", 403));
    form.xCVS(9)->setDataMember(guideList(u"TTGuide", 7));
    // Same columns and order as the list of xCVS(7), but limited to rows whose BranchCD is 0. Both
    // lists are bound to the same loan code, so a code held by a company of another branch is
    // found in the first list and not in this one.
    form.xCVS(10)->setDataMember(QStringLiteral(
        "SELECT  [TVS-LoanCD], [TVS-LoanNM], [TVS-YearRT] FROM TVSLoan WHERE ([TVS-BranchCD] = 0) AND "
        "([TVS-DlDate] = 0) ORDER BY [TVS-Sort], [TVS-LoanCD]"));
    // The payment plan list gets its choices here but has no row in kBindings, as is the case for
    // xCVS 1 to 5. Its chosen value therefore does not travel through DataField.
    form.xCVS(11)->setDataMember(guideList(u"TTGuide", 11));
    // Filled like the others although the list is hidden further down, since it is bound to a
    // column and its value still needs a matching entry.
    form.xCVS(12)->setDataMember(guideList(u"TGuide", 1400));
    form.xCVS(13)->setDataMember(guideList(u"TGuide", 305));
    // Gives one row for each pair of branch and office. The tests on Youto and DlDate stand inside
    // the joined subquery, so a branch without a matching office keeps its row; in the outer WHERE
    // they would drop it. Such a branch shows its bare name with office code 0, while branch A
    // with office B shows "A/B". A branch with two offices appears twice under the same branch
    // code, and only the third column tells the rows apart.
    form.xCVSK(0)->setDataMember(QStringLiteral(
        "SELECT [TSelfInfo-BranchCD], [TSelfInfo-Env1071] + CASE WHEN TTenpoInfo.[TNAME] IS NULL THEN '' "
        "ELSE "
        "'/' + TTenpoInfo.[TNAME] END,CASE WHEN TTenpoInfo.[TCODE] IS NULL THEN 0 ELSE TTenpoInfo.[TCODE] "
        "END "
        "FROM TSelfInfo LEFT JOIN (SELECT  BranchCD, TCODE, TNAME FROM  TTenpoInfo WHERE  Youto = 1 AND "
        "[TTen-DlDate] = 0) AS TTenpoInfo ON TSelfInfo.[TSelfInfo-BranchCD] = TTenpoInfo.BranchCD WHERE "
        "[TSelfInfo-No] = 1 ORDER BY [TSelfInfo-BranchCD],TTenpoInfo.[TCODE]"));

    // Captions stand on the left of their box, as wide as their text.
    for (gv::ui::Control* control : form.controls()) {
        // Edit fields and combos are handled in separate branches because each type is cast and
        // asked for its own caption. Controls of other kinds fail both casts and are passed over.
        // The test for an empty caption leaves boxes such as the date parts alone; with it gone
        // they would each get 8 units of blank caption.
        if (auto* edit = dynamic_cast<gv::ui::EditField*>(control);
            edit != nullptr && !edit->Caption().isEmpty()) {
            // In Shift-JIS a full-width character takes two bytes and a half-width one takes one.
            // In the form's fixed-pitch font that is also the ratio of their widths, so the byte
            // count measures the text where a character count would not. 車名 has 4 bytes and gets 4
            // * 7 + 8 = 36, TEL has 3 and gets 29. The 8 is room beyond the text itself.
            edit->setCaptionSize(gv::sjis::byteLength(edit->Caption()) * 7 + 8);
        } else if (auto* combo = dynamic_cast<gv::ui::Combo*>(control);
                   combo != nullptr && !combo->Caption().isEmpty()) {
            // Uses the same measure as the edit fields, so captions of equal length line up across
            // both kinds of box; change the two formulas together. A caption set after this loop
            // has run is not measured again here.
            combo->setCaptionSize(gv::sjis::byteLength(combo->Caption()) * 7 + 8);
        }
    }

    // Amounts with thousands separators; counts, days and months as plain numbers; dates by era.
    for (gv::ui::Num* amount : form.xNVS.all()) {
        // Every xNVS box starts out as an amount, and the counts and the rate are corrected
        // afterwards. Run in the other order, this loop would put separators and the wide range
        // back on them.
        amount->setFormat(QStringLiteral("#,##0"));
        // The range is the same on both sides of zero, twelve digits each way, so an amount can be
        // negative, for example when the deductions are larger than the price.
        amount->setMinValue(-999999999999.0);
        amount->setMaxValue(999999999999.0);
    }
    // These indexes are the counts of the three plans, the instalment and bonus counts of the
    // loan, its payment day (56) and its two bonus months (57, 58). The amounts lying between
    // them, such as 52 to 54, are left out on purpose of the list and keep the money format. A new
    // count box has to be added here or it will show as an amount.
    for (int count : {21, 26, 27, 32, 33, 38, 24, 30, 36, 51, 55, 56, 57, 58}) {
        form.xNVS(count)->setFormat(QStringLiteral("#0"));
        // The lower limit of the amounts is negative, so it has to be raised to zero here; a count
        // below zero has no meaning.
        form.xNVS(count)->setMinValue(0);
        form.xNVS(count)->setMaxValue(999);
    }
    // The tax rate of the trade-in car is a percentage with one decimal, so a rate of 8 shows as
    // 8.0. The amount format would hide the decimal. It is not in the list of counts and so keeps
    // the wide range set for amounts.
    form.xNVS(67)->setDecimalPlaces(1);
    form.xNVS(67)->setFormat(QStringLiteral("#0.0"));
    for (gv::ui::Num* part : form.xNDate.all()) {
        part->setFormat(QStringLiteral("#0"));
        part->setMinValue(0);
        part->setMaxValue(part->index() % 3 == 0 || part->index() == 9 ? 99 : 31);
    }
    // The model year row is made of parts 9, 10 and 35, the last one out of sequence. With 35
    // hidden, that row shows only year and month, while the inspection date beside it shows all
    // three parts.
    form.xNDate(35)->setVisible(false);
    for (gv::ui::Num* time : form.xNTime.all()) {
        // Pads to two digits, so 9 shows as 09 and the pair reads as a clock time.
        time->setFormat(QStringLiteral("00"));
        time->setMinValue(0);
        // Relies on the pairing of the indexes: even ones (0, 2) are hours up to 23, odd ones (1,
        // 3) are minutes up to 59. A further time has to be added as such a pair, the hour first.
        time->setMaxValue(time->index() % 2 == 0 ? 23 : 59);
    }
    // Results computed from the others: shown, never typed.
    // The sales total and the principal are typed too: the amounts are worked back from them.
    for (int computed : {2, 16, 19, 20, 24, 30, 36}) {
        // Indexes 2, 16, 19 and 20 are bound to columns and so are stored with the record. 24, 30
        // and 36 are not, so they have to be worked out again whenever a plan is shown.
        form.xNVS(computed)->setLocked(true);
    }
    // The maker comes from its picker; body shape and office take a typed code as well.
    form.xFVS(0)->setLocked(true);

    // Colour codes of the mode colours: the title and the frame captions dark, the input boxes
    // light; the lists, grids and the stock label keep their own colours.
    form.xLVSInfo(0)->setWhatsThisHelpID(1);
    // White text depends on the dark background that code 1 stands for, so the two settings belong
    // together; with the light code the title would be hard to read.
    form.xLVSInfo(0)->setForeColor(0xFFFFFF);
    form.xLVSInfo(26)->setWhatsThisHelpID(99);
    form.xLVSInfo(26)->setForeColor(0x0000C0);
    form.LaNaviInfo()->setWhatsThisHelpID(99);
    form.LaNaviInfo()->setForeColor(0x0000C0);
    for (gv::ui::Num* amount : form.xNVS.all()) {
        // Covers the whole array, so the sales total gets its own code only after this loop. The
        // other way round it would fall back to the light colour while keeping its white text.
        amount->setWhatsThisHelpID(2);
    }
    // The sales total stands out in the mode's dark colour; while a person types it (or the
    // principal) it takes its marker colour instead.
    form.xNVS(9)->setWhatsThisHelpID(1);
    form.xNVS(9)->setForeColor(0xFFFFFF);
    form.xNVS(9)->setLightColor(0x0080FF);

    // Hidden at design time: the navigation grid and its note, the master grids, the body price
    // without tax, the unbound cost field and the hidden exhaust-gas list.
    form.vsUserNavi()->setVisible(false);
    // The note lies over the entry area, as does the navigation grid, so while visible it would
    // cover fields of the vehicle and customer frames.
    form.LaNaviInfo()->setVisible(false);
    // The four master grids serve as holders of data and not as display: each is placed at the
    // form's corner with a size of 600 by 300, where it would cover the title if shown.
    form.vsLOAN()->setVisible(false);
    form.vsTVSEstOrderItem()->setVisible(false);
    form.vsTVSJidoushaZei()->setVisible(false);
    form.vsTVSShutokuZanka()->setVisible(false);
    // Has exactly the same place and size as xNVS(0), the normal body price. The two are
    // alternatives, so code that shows one has to hide the other.
    form.xNVS(65)->setVisible(false);
    form.xNVS(15)->setVisible(false);
    form.xCVS(12)->setVisible(false);
    // Frame2(1), the documents kept, lies on the same rectangle as Frame2(0), the payment plans.
    // Only one of a pair may be visible at a time; the form starts with the plans.
    form.Frame2(1)->setVisible(false);
    // The payment details share their place with the questionnaire in Frame2(2). Hiding the frame
    // also takes everything inside it off the screen, including both Frame3 frames.
    form.Frame2(3)->setVisible(false);
    // Within the payment details the loan part, Frame3(0), is the one that shows first. This frame
    // keeps its own hidden state, so showing Frame2(3) later does not bring up the cash part as
    // well.
    form.Frame3(1)->setVisible(false);
    // Only DateFrame(0), the estimate date, is left visible at the start; the contract date here
    // and the delivery date next to it stay hidden until other code shows them.
    form.DateFrame(1)->setVisible(false);
    form.DateFrame(2)->setVisible(false);
    form.xFVS(13)->setVisible(false);
    form.xVSCmd(10)->setVisible(false);
    form.xVSCmd(13)->setVisible(false);
    // The branch is chosen only where the system option allows it (the load decides).
    form.xCVSK(0)->setEnabled(false);

    for (int i = 0; i <= 11; ++i) {
        // The key number is one above the index: button 0 gets VK_F1 and button 11, which ends the
        // form, gets VK_F12. Buttons with an empty caption get their key as well. The row of
        // xCmdBtn1 buttons above the bar is a different array and gets no key here.
        form.xCmdBtn(i)->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
    }
    // Keeps the timer from firing while the form is still being set up; it has to be enabled
    // before it does anything.
    form.Timer_Unload()->setEnabled(false);

    // Faces of command button 0 (cost update, register or update, edit) and of button 1 (to the
    // order, to the estimate).
    for (const QString& name :
         {QStringLiteral("document-properties"), QStringLiteral("document-save"),
          QStringLiteral("document-edit"), QStringLiteral("go-next"), QStringLiteral("go-previous")}) {
        // The pictures are known by their position in the list, so the order of the names is
        // fixed: the first three are faces of button 0 and the last two of button 1. Put a new
        // picture at the end, since inserting one would shift those after it. QIcon::fromTheme
        // returns an empty icon when the theme lacks the name, so a missing picture raises no
        // error.
        form.ImageList1()->add(QIcon::fromTheme(name));
    }
}

}  // namespace garavio::estimate
