/*
 * Lays out the vehicle form and gives its controls their fixed settings. Constant tables place
 * each control inside its parent, tie controls to record columns and name the fields typed in
 * Japanese. vehicleFormDesign hands out the layout; applyDesignDetails then works on a form whose
 * controls already exist, since it reaches them by name and index. The column names it sets are
 * what the combo handlers later use to read and write the record. The control indexes are shared
 * with the form's other sources, so renumbering a control means changing its handlers too.
 */
#include "vehicle_info/fqv2xd112_design.h"

#include <QIcon>

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/input_modes.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/timer.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Ck = gv::ui::Check;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using IL = gv::ui::ImageList;
using Kn = gv::ui::Kana;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using Tm = gv::ui::Timer;

namespace {

// The certificate area (Picture1) in rows of a caption over its fields; the owner and user
// blocks (Frame3 0 and 1) trade places with the vehicle kind; the place of use (Frame3 2) and the
// due-date row (Frame3 3) one line each at the bottom; the three lower pages (Panel_Frame) chosen
// by the options on the top row; the lower button row and the command bar.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fd>, u"xFVehi", 63, {12600, 60, 2580, 330}, {}, u"管理番号"},
    {kind<Fr>, u"Picture1", -1, {60, 420, 15120, 6690}},
    {kind<Lb>, u"xLabel", 0, {60, 30, 4200, 240}, {u"Picture1"}, u"自動車登録番号又は車両番号"},
    {kind<Fd>, u"xFVehi", 107, {60, 270, 600, 330}, {u"Picture1"}},
    {kind<Fd>, u"xFVehi", 0, {660, 270, 1500, 330}, {u"Picture1"}},
    {kind<Cmd>, u"xfCmdBtn", 0, {2160, 270, 300, 330}, {u"Picture1"}, u"…"},
    {kind<Fd>, u"xFVehi", 1, {2460, 270, 600, 330}, {u"Picture1"}},
    {kind<Fd>, u"xFVehi", 2, {3060, 270, 450, 330}, {u"Picture1"}},
    {kind<Fd>, u"xFVehi", 3, {3510, 270, 750, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 1, {4400, 30, 3000, 240}, {u"Picture1"}, u"登録年月日／交付年月日"},
    {kind<Cb>, u"xCVehi", 0, {4400, 270, 1200, 330}, {u"Picture1"}},
    {kind<Nm>, u"xNVehi", 0, {5640, 270, 600, 330}, {u"Picture1"}},
    {kind<Nm>, u"xNVehi", 1, {6280, 270, 540, 330}, {u"Picture1"}},
    {kind<Nm>, u"xNVehi", 2, {6860, 270, 540, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 2, {7600, 30, 2460, 240}, {u"Picture1"}, u"初度登録年月"},
    {kind<Cb>, u"xCVehi", 1, {7600, 270, 1200, 330}, {u"Picture1"}},
    {kind<Nm>, u"xNVehi", 3, {8840, 270, 600, 330}, {u"Picture1"}},
    {kind<Nm>, u"xNVehi", 4, {9480, 270, 540, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 3, {10200, 30, 1700, 240}, {u"Picture1"}, u"自動車の種別"},
    {kind<Cb>, u"xCVehi", 2, {10200, 270, 1700, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 4, {12000, 30, 1300, 240}, {u"Picture1"}, u"用途"},
    {kind<Cb>, u"xCVehi", 3, {12000, 270, 1300, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 5, {13400, 30, 1600, 240}, {u"Picture1"}, u"自・事"},
    {kind<Cb>, u"xCVehi", 4, {13400, 270, 1600, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 6, {60, 630, 2600, 240}, {u"Picture1"}, u"車　体　の　形　状"},
    {kind<Fd>, u"xFVehi", 4, {60, 870, 2300, 330}, {u"Picture1"}},
    {kind<Cmd>, u"xfCmdBtn", 1, {2360, 870, 300, 330}, {u"Picture1"}, u"…"},
    {kind<Lb>, u"xLabel", 7, {2760, 630, 5000, 240}, {u"Picture1"}, u"車　　　　　　　　名"},
    {kind<Fd>, u"xFVehi", 5, {2760, 870, 1900, 330}, {u"Picture1"}},
    {kind<Cmd>, u"xfCmdBtn", 2, {4660, 870, 300, 330}, {u"Picture1"}, u"…"},
    {kind<Fd>, u"xFVehi", 19, {4960, 870, 2800, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 8, {7860, 630, 3000, 240}, {u"Picture1"}, u"定　　員"},
    {kind<Ck>, u"xCheck1", 0, {7860, 870, 800, 330}, {u"Picture1"}, u"乗　車"},
    {kind<Fr>, u"Frame2", 0, {8700, 870, 2160, 330}, {u"Picture1"}},
    {kind<Fd>, u"xFVehi", 8, {0, 0, 540, 330}, {u"Frame2", 0}},
    {kind<Lb>, u"Label1", 29, {540, 0, 100, 330}, {u"Frame2", 0}, u"("},
    {kind<Fd>, u"xFVehi", 9, {640, 0, 480, 330}, {u"Frame2", 0}},
    {kind<Lb>, u"Label1", 30, {1120, 0, 100, 330}, {u"Frame2", 0}, u")"},
    {kind<Lb>, u"Label1", 31, {1220, 0, 100, 330}, {u"Frame2", 0}, u"("},
    {kind<Fd>, u"xFVehi", 10, {1320, 0, 480, 330}, {u"Frame2", 0}},
    {kind<Lb>, u"Label1", 32, {1800, 0, 100, 330}, {u"Frame2", 0}, u")"},
    {kind<Fr>, u"Frame2", 1, {8700, 870, 2160, 330}, {u"Picture1"}},
    {kind<Fd>, u"xFVehi", 6, {0, 0, 900, 330}, {u"Frame2", 1}},
    {kind<Fd>, u"xFVehi", 7, {960, 0, 900, 330}, {u"Frame2", 1}},
    {kind<Lb>, u"xLabel", 9, {10960, 630, 4100, 240}, {u"Picture1"}, u"最　大　積　載　量"},
    {kind<Fd>, u"xFVehi", 11, {10960, 870, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 33, {11860, 870, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 12, {11980, 870, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 34, {12880, 870, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 35, {13000, 870, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 13, {13120, 870, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 36, {14020, 870, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 0, {14160, 870, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 10, {60, 1230, 2400, 240}, {u"Picture1"}, u"車 両 重 量"},
    {kind<Fd>, u"xFVehi", 14, {60, 1470, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 37, {960, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 15, {1080, 1470, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 38, {1980, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 1, {2100, 1470, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 11, {2500, 1230, 3800, 240}, {u"Picture1"}, u"車 両 総 重 量"},
    {kind<Fd>, u"xFVehi", 16, {2500, 1470, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 39, {3400, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 17, {3520, 1470, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 40, {4420, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 41, {4540, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 18, {4660, 1470, 900, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 42, {5560, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 2, {5680, 1470, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 12, {6100, 1230, 3500, 240}, {u"Picture1"}, u"車　　　台　　　　番　　　号"},
    {kind<Fd>, u"xFVehi", 20, {6100, 1470, 3200, 330}, {u"Picture1"}},
    {kind<Cmd>, u"xfCmdBtn", 3, {9300, 1470, 300, 330}, {u"Picture1"}, u"…"},
    {kind<Lb>, u"xLabel", 13, {9700, 1230, 1800, 240}, {u"Picture1"}, u"長　　さ"},
    {kind<Fd>, u"xFVehi", 21, {9700, 1470, 660, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 43, {10360, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 22, {10480, 1470, 660, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 44, {11140, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 3, {11260, 1470, 300, 330}, {u"Picture1"}, u"cm"},
    {kind<Lb>, u"xLabel", 14, {11600, 1230, 1700, 240}, {u"Picture1"}, u"幅"},
    {kind<Fd>, u"xFVehi", 23, {11600, 1470, 600, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 45, {12200, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 24, {12320, 1470, 600, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 46, {12920, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 4, {13040, 1470, 300, 330}, {u"Picture1"}, u"cm"},
    {kind<Lb>, u"xLabel", 15, {13400, 1230, 1700, 240}, {u"Picture1"}, u"高　さ"},
    {kind<Fd>, u"xFVehi", 25, {13400, 1470, 600, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 47, {14000, 1470, 120, 330}, {u"Picture1"}, u"("},
    {kind<Fd>, u"xFVehi", 26, {14120, 1470, 600, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 48, {14720, 1470, 120, 330}, {u"Picture1"}, u")"},
    {kind<Lb>, u"Label1", 5, {14840, 1470, 270, 330}, {u"Picture1"}, u"cm"},
    {kind<Lb>, u"xLabel", 16, {60, 1830, 1300, 240}, {u"Picture1"}, u"前前軸重"},
    {kind<Fd>, u"xFVehi", 27, {60, 2070, 1000, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 6, {1060, 2070, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 17, {1460, 1830, 1300, 240}, {u"Picture1"}, u"前後軸重"},
    {kind<Fd>, u"xFVehi", 28, {1460, 2070, 1000, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 12, {2460, 2070, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 18, {2860, 1830, 1300, 240}, {u"Picture1"}, u"後前軸重"},
    {kind<Fd>, u"xFVehi", 29, {2860, 2070, 1000, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 13, {3860, 2070, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 19, {4260, 1830, 1300, 240}, {u"Picture1"}, u"後後軸重"},
    {kind<Fd>, u"xFVehi", 30, {4260, 2070, 1000, 330}, {u"Picture1"}},
    {kind<Lb>, u"Label1", 7, {5260, 2070, 300, 330}, {u"Picture1"}, u"kg"},
    {kind<Lb>, u"xLabel", 20, {5700, 1830, 3300, 240}, {u"Picture1"}, u"型　　　　　　式"},
    {kind<Fd>, u"xFVehi", 31, {5700, 2070, 2200, 330}, {u"Picture1"}},
    {kind<Cb>, u"xCVehi", 5, {7900, 2070, 1100, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 21, {9100, 1830, 2100, 240}, {u"Picture1"}, u"原動機の型式"},
    {kind<Fd>, u"xFVehi", 32, {9100, 2070, 1800, 330}, {u"Picture1"}},
    {kind<Cmd>, u"xfCmdBtn", 4, {10900, 2070, 300, 330}, {u"Picture1"}, u"…"},
    {kind<Lb>, u"xLabel", 22, {11300, 1830, 2300, 240}, {u"Picture1"}, u"総排気量又は定格出力"},
    {kind<Nm>, u"xNVehi", 5, {11300, 2070, 1000, 330}, {u"Picture1"}},
    {kind<Cb>, u"xCVehi", 6, {12300, 2070, 1300, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 23, {13700, 1830, 1400, 240}, {u"Picture1"}, u"燃料の種類"},
    {kind<Cb>, u"xCVehi", 7, {13700, 2070, 1400, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 24, {60, 2430, 1500, 240}, {u"Picture1"}, u"型式指定番号"},
    {kind<Fd>, u"xFVehi", 33, {60, 2670, 1500, 330}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 25, {1660, 2430, 1500, 240}, {u"Picture1"}, u"類別区分番号"},
    {kind<Fd>, u"xFVehi", 34, {1660, 2670, 1500, 330}, {u"Picture1"}},
    {kind<Fr>, u"Frame3", 3, {60, 6225, 15000, 450}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 32, {0, 105, 2000, 240}, {u"Frame3", 3}, u"有効期間の満了する日"},
    {kind<Cb>, u"xCVehi", 8, {2000, 60, 1100, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 6, {3120, 60, 500, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 7, {3640, 60, 440, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 8, {4100, 60, 440, 330}, {u"Frame3", 3}},
    {kind<Lb>, u"xLabel", 33, {4680, 105, 480, 240}, {u"Frame3", 3}, u"期間"},
    {kind<Nm>, u"xNVehi", 9, {5160, 60, 400, 330}, {u"Frame3", 3}},
    {kind<Lb>, u"xLabel", 34, {5700, 105, 1300, 240}, {u"Frame3", 3}, u"自賠責満期日"},
    {kind<Cb>, u"xCVehi", 9, {7000, 60, 1100, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 10, {8120, 60, 500, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 11, {8640, 60, 440, 330}, {u"Frame3", 3}},
    {kind<Nm>, u"xNVehi", 12, {9100, 60, 440, 330}, {u"Frame3", 3}},
    {kind<Lb>, u"xLabel", 35, {9680, 105, 1100, 240}, {u"Frame3", 3}, u"現在走行Km"},
    {kind<Nm>, u"xNVehi", 18, {10780, 60, 1400, 330}, {u"Frame3", 3}},
    {kind<Lb>, u"xLabel", 36, {12300, 105, 1000, 240}, {u"Frame3", 3}, u"月平均Km"},
    {kind<Nm>, u"xNVehi", 19, {13300, 60, 1400, 330}, {u"Frame3", 3}},
    {kind<Fr>, u"Frame3", 0, {60, 3480, 15000, 1125}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 26, {0, 30, 4000, 240}, {u"Frame3", 0}, u"所有者の氏名又は名称"},
    {kind<Fd>, u"xFVehi", 35, {0, 270, 5000, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 36, {5040, 270, 3300, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 40, {8440, 270, 1900, 330}, {u"Frame3", 0}, u"所有者ｺｰﾄﾞ"},
    {kind<Cmd>, u"xfCmdBtn", 5, {10340, 270, 300, 330}, {u"Frame3", 0}, u"…"},
    {kind<Fd>, u"xFVehi", 41, {10740, 270, 1700, 330}, {u"Frame3", 0}, u"得意先番号"},
    {kind<Cmd>, u"xfCmdBtn", 6, {12440, 270, 300, 330}, {u"Frame3", 0}, u"…"},
    {kind<Cmd>, u"xfCmdBtn1", 0, {12840, 270, 1500, 330}, {u"Frame3", 0}, u"使用者と同じ"},
    {kind<Lb>, u"xLabel", 27, {0, 555, 4000, 225}, {u"Frame3", 0}, u"所有者の住所"},
    {kind<Fd>, u"xFVehi", 37, {0, 790, 4200, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 38, {4200, 790, 700, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 39, {4900, 790, 2400, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 104, {7300, 790, 3000, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 42, {10400, 790, 800, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 43, {11200, 790, 700, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xFVehi", 44, {11900, 790, 600, 330}, {u"Frame3", 0}},
    {kind<Cmd>, u"xfCmdBtn", 7, {12500, 790, 300, 330}, {u"Frame3", 0}, u"…"},
    {kind<Fd>, u"xSyInfo", 0, {0, 270, 8340, 330}, {u"Frame3", 0}},
    {kind<Fd>, u"xSyInfo", 1, {0, 790, 10300, 330}, {u"Frame3", 0}},
    {kind<Fr>, u"Frame3", 1, {60, 4605, 15000, 1125}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 28, {0, 30, 4000, 240}, {u"Frame3", 1}, u"使用者の氏名又は名称"},
    {kind<Fd>, u"xFVehi", 45, {0, 270, 5000, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 46, {5040, 270, 3300, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 50, {8440, 270, 1700, 330}, {u"Frame3", 1}, u"得意先番号"},
    {kind<Cmd>, u"xfCmdBtn", 8, {10140, 270, 300, 330}, {u"Frame3", 1}, u"…"},
    {kind<Cmd>, u"xfCmdBtn1", 1, {10540, 270, 1500, 330}, {u"Frame3", 1}, u"所有者と同じ"},
    {kind<Lb>, u"xLabel", 29, {0, 555, 4000, 225}, {u"Frame3", 1}, u"使用者の住所"},
    {kind<Fd>, u"xFVehi", 47, {0, 790, 4200, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 48, {4200, 790, 700, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 49, {4900, 790, 2400, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 105, {7300, 790, 3000, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 51, {10400, 790, 800, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 52, {11200, 790, 700, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xFVehi", 53, {11900, 790, 600, 330}, {u"Frame3", 1}},
    {kind<Cmd>, u"xfCmdBtn", 9, {12500, 790, 300, 330}, {u"Frame3", 1}, u"…"},
    {kind<Fd>, u"xSiInfo", 0, {0, 270, 8340, 330}, {u"Frame3", 1}},
    {kind<Fd>, u"xSiInfo", 1, {0, 790, 10300, 330}, {u"Frame3", 1}},
    {kind<Fr>, u"Frame3", 2, {60, 5730, 15000, 450}, {u"Picture1"}},
    {kind<Lb>, u"xLabel", 30, {0, 105, 1650, 240}, {u"Frame3", 2}, u"使用の本拠の位置"},
    {kind<Fd>, u"xFVehi", 54, {1700, 60, 3600, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 55, {5300, 60, 700, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 56, {6000, 60, 2300, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 106, {8300, 60, 2900, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 57, {11300, 60, 800, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 58, {12100, 60, 700, 330}, {u"Frame3", 2}},
    {kind<Fd>, u"xFVehi", 59, {12800, 60, 600, 330}, {u"Frame3", 2}},
    {kind<Cmd>, u"xfCmdBtn", 10, {13400, 60, 300, 330}, {u"Frame3", 2}, u"…"},
    {kind<Cmd>, u"xfCmdBtn1", 2, {13750, 60, 1250, 330}, {u"Frame3", 2}, u"使用者と同じ"},
    {kind<Fd>, u"xHoInfo", 0, {1700, 60, 9500, 330}, {u"Frame3", 2}},
    {kind<Op>, u"xOption1", 0, {60, 75, 1000, 300}, {}, u"基本"},
    {kind<Op>, u"xOption1", 1, {1160, 75, 1000, 300}, {}, u"詳細"},
    {kind<Op>, u"xOption1", 2, {2260, 75, 1000, 300}, {}, u"拡張"},
    {kind<Fr>, u"Panel_Frame", 0, {15, 7155, 15195, 1935}},
    {kind<Fr>, u"Panel_Frame", 1, {15, 7155, 15195, 1935}},
    {kind<Fr>, u"Panel_Frame", 2, {15, 7155, 15195, 1935}},
    {kind<Fd>, u"xFVehi", 60, {60, 60, 4800, 330}, {u"Panel_Frame", 0}, u"得意先名"},
    {kind<Cmd>, u"xfCmdBtn", 11, {4860, 60, 300, 330}, {u"Panel_Frame", 0}, u"…"},
    {kind<Fd>, u"xFVehi", 61, {5260, 60, 4800, 330}, {u"Panel_Frame", 0}, u"請求先"},
    {kind<Cmd>, u"xfCmdBtn", 12, {10060, 60, 300, 330}, {u"Panel_Frame", 0}, u"…"},
    {kind<Fd>, u"xFVehi", 62, {10460, 60, 2600, 330}, {u"Panel_Frame", 0}, u"車両識別番号"},
    {kind<Cb>, u"xCVehi", 10, {60, 480, 2400, 330}, {u"Panel_Frame", 0}, u"料金ｸﾗｽ"},
    {kind<Cb>, u"xCVehi", 11, {2560, 480, 3000, 330}, {u"Panel_Frame", 0}, u"重量税"},
    {kind<Cb>, u"xCVehi", 12, {5660, 480, 3000, 330}, {u"Panel_Frame", 0}, u"自賠責"},
    {kind<Cb>, u"xCVehi", 13, {8760, 480, 1800, 330}, {u"Panel_Frame", 0}},
    {kind<Cb>, u"xCVehi", 14, {10660, 480, 2200, 330}, {u"Panel_Frame", 0}, u"車両区分"},
    {kind<Cb>, u"xCVehi", 15, {12960, 480, 2100, 330}, {u"Panel_Frame", 0}, u"ＤＭ発行"},
    {kind<Nm>, u"xNVehi", 13, {60, 900, 1440, 555}, {u"Panel_Frame", 0}, u"重量税"},
    {kind<Nm>, u"xNVehi", 14, {1540, 900, 1440, 555}, {u"Panel_Frame", 0}, u"自賠責"},
    {kind<Nm>, u"xNVehi", 15, {3020, 900, 1440, 555}, {u"Panel_Frame", 0}, u"印紙代"},
    {kind<Nm>, u"xNVehi", 16, {4500, 900, 1440, 555}, {u"Panel_Frame", 0}, u"代行料"},
    {kind<Nm>, u"xNVehi", 17, {5980, 900, 1440, 555}, {u"Panel_Frame", 0}, u"その他"},
    {kind<Nm>, u"xNVehi", 20, {7460, 900, 1440, 555}, {u"Panel_Frame", 0}, u"消費税"},
    {kind<Nm>, u"xNVehi", 21, {8940, 900, 1440, 555}, {u"Panel_Frame", 0}, u"諸費用合計"},
    {kind<Lb>, u"xLabel", 37, {10500, 900, 3200, 240}, {u"Panel_Frame", 0}, u"NOx有効期間満了日"},
    {kind<Cb>, u"xCVehi", 18, {10500, 1140, 1200, 330}, {u"Panel_Frame", 0}},
    {kind<Nm>, u"xNVehi", 22, {11740, 1140, 600, 330}, {u"Panel_Frame", 0}},
    {kind<Nm>, u"xNVehi", 23, {12380, 1140, 540, 330}, {u"Panel_Frame", 0}},
    {kind<Nm>, u"xNVehi", 24, {12960, 1140, 540, 330}, {u"Panel_Frame", 0}},
    {kind<Nm>, u"xNRVehi", 0, {60, 60, 2100, 555}, {u"Panel_Frame", 1}, u"リサイクル料金"},
    {kind<Nm>, u"xNRVehi", 1, {2210, 60, 2100, 555}, {u"Panel_Frame", 1}, u"情報管理料金"},
    {kind<Nm>, u"xNRVehi", 2, {4360, 60, 2100, 555}, {u"Panel_Frame", 1}, u"ｼｭﾚｯﾀﾞｰﾀﾞｽﾄ料金"},
    {kind<Nm>, u"xNRVehi", 3, {6510, 60, 2100, 555}, {u"Panel_Frame", 1}, u"エアバッグ類料金"},
    {kind<Nm>, u"xNRVehi", 4, {8660, 60, 2100, 555}, {u"Panel_Frame", 1}, u"フロン類料金"},
    {kind<Nm>, u"xNRVehi", 5, {10810, 60, 2100, 555}, {u"Panel_Frame", 1}, u"フロン券移管金額"},
    {kind<Nm>, u"xNRVehi", 6, {12960, 60, 2100, 555}, {u"Panel_Frame", 1}, u"資金管理料金"},
    {kind<Cb>, u"xCVehi", 16, {60, 690, 2500, 330}, {u"Panel_Frame", 1}, u"309"},
    {kind<Cb>, u"xCVehi", 17, {2600, 690, 2500, 330}, {u"Panel_Frame", 1}, u"310"},
    {kind<Fd>, u"xFVehi", 66, {5150, 690, 3000, 330}, {u"Panel_Frame", 1}, u"フル型式"},
    {kind<Fd>, u"xFVehi", 67, {8200, 690, 2200, 330}, {u"Panel_Frame", 1}, u"カラー№"},
    {kind<Fd>, u"xFVehi", 68, {10450, 690, 2200, 330}, {u"Panel_Frame", 1}, u"トリム№"},
    {kind<Fd>, u"xFVehi", 69, {12700, 690, 2400, 330}, {u"Panel_Frame", 1}, u"キー№"},
    {kind<Fd>, u"xFVehi", 102, {60, 1050, 2900, 330}, {u"Panel_Frame", 1}, u"グレード"},
    {kind<Cb>, u"xCVehi", 19, {3000, 1050, 3000, 330}, {u"Panel_Frame", 1}, u"排ガス規制"},
    {kind<Cb>, u"xCVehi", 20, {6050, 1050, 2500, 330}, {u"Panel_Frame", 1}, u"ﾊｲﾌﾞﾘｯﾄﾞ"},
    {kind<Cb>, u"xCVehi", 21, {8600, 1050, 3000, 330}, {u"Panel_Frame", 1}, u"燃費基準"},
    {kind<Fd>, u"xFVehi", 64, {60, 1410, 7400, 330}, {u"Panel_Frame", 1}, u"311"},
    {kind<Fd>, u"xFVehi", 65, {7500, 1410, 7600, 330}, {u"Panel_Frame", 1}, u"312"},
    {kind<Fd>, u"xFVehi", 70, {60, 1770, 1700, 330}, {u"Panel_Frame", 1}, u"タイヤ前"},
    {kind<Fd>, u"xFVehi", 74, {1760, 1770, 500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 78, {2260, 1770, 1500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 71, {3820, 1770, 1700, 330}, {u"Panel_Frame", 1}, u"タイヤ後"},
    {kind<Fd>, u"xFVehi", 75, {5520, 1770, 500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 79, {6020, 1770, 1500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 72, {7580, 1770, 1700, 330}, {u"Panel_Frame", 1}, u"ﾊﾞｯﾃﾘｰ1"},
    {kind<Fd>, u"xFVehi", 76, {9280, 1770, 500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 80, {9780, 1770, 1500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 73, {11340, 1770, 1700, 330}, {u"Panel_Frame", 1}, u"ﾊﾞｯﾃﾘｰ2"},
    {kind<Fd>, u"xFVehi", 77, {13040, 1770, 500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 81, {13540, 1770, 1500, 330}, {u"Panel_Frame", 1}},
    {kind<Fd>, u"xFVehi", 82, {60, 30, 3700, 300}, {u"Panel_Frame", 2}, u"320"},
    {kind<Fd>, u"xFVehi", 83, {3820, 30, 3700, 300}, {u"Panel_Frame", 2}, u"321"},
    {kind<Fd>, u"xFVehi", 84, {7580, 30, 3700, 300}, {u"Panel_Frame", 2}, u"322"},
    {kind<Fd>, u"xFVehi", 85, {11340, 30, 3700, 300}, {u"Panel_Frame", 2}, u"323"},
    {kind<Fd>, u"xFVehi", 86, {60, 340, 3700, 300}, {u"Panel_Frame", 2}, u"324"},
    {kind<Fd>, u"xFVehi", 87, {3820, 340, 3700, 300}, {u"Panel_Frame", 2}, u"325"},
    {kind<Fd>, u"xFVehi", 88, {7580, 340, 3700, 300}, {u"Panel_Frame", 2}, u"326"},
    {kind<Fd>, u"xFVehi", 89, {11340, 340, 3700, 300}, {u"Panel_Frame", 2}, u"327"},
    {kind<Fd>, u"xFVehi", 90, {60, 650, 3700, 300}, {u"Panel_Frame", 2}, u"328"},
    {kind<Fd>, u"xFVehi", 91, {3820, 650, 3700, 300}, {u"Panel_Frame", 2}, u"329"},
    {kind<Fd>, u"xFVehi", 92, {7580, 650, 3700, 300}, {u"Panel_Frame", 2}, u"330"},
    {kind<Fd>, u"xFVehi", 93, {11340, 650, 3700, 300}, {u"Panel_Frame", 2}, u"331"},
    {kind<Fd>, u"xFVehi", 94, {60, 960, 3700, 300}, {u"Panel_Frame", 2}, u"332"},
    {kind<Fd>, u"xFVehi", 95, {3820, 960, 3700, 300}, {u"Panel_Frame", 2}, u"333"},
    {kind<Fd>, u"xFVehi", 96, {7580, 960, 3700, 300}, {u"Panel_Frame", 2}, u"334"},
    {kind<Fd>, u"xFVehi", 97, {11340, 960, 3700, 300}, {u"Panel_Frame", 2}, u"335"},
    {kind<Fd>, u"xFVehi", 98, {60, 1270, 3700, 300}, {u"Panel_Frame", 2}, u"336"},
    {kind<Fd>, u"xFVehi", 99, {3820, 1270, 3700, 300}, {u"Panel_Frame", 2}, u"337"},
    {kind<Fd>, u"xFVehi", 100, {7580, 1270, 3700, 300}, {u"Panel_Frame", 2}, u"338"},
    {kind<Fd>, u"xFVehi", 101, {11340, 1270, 3700, 300}, {u"Panel_Frame", 2}, u"339"},
    {kind<Fd>, u"xFVehi", 103, {60, 1580, 15000, 300}, {u"Panel_Frame", 2}, u"リコールメモ"},
    {kind<Cmd>, u"xCmdBtn1", 0, {60, 9540, 1500, 360}, {}, u"点数表"},
    {kind<Cmd>, u"xCmdBtn1", 1, {1570, 9540, 1500, 360}, {}, u"自賠責"},
    {kind<Cmd>, u"xCmdBtn1", 2, {3080, 9540, 1500, 360}, {}, u"検査ライン"},
    {kind<Cmd>, u"xCmdBtn1", 3, {4590, 9540, 1500, 360}, {}, u"ﾌﾟﾚｰﾄ変更"},
    {kind<Cmd>, u"xCmdBtn1", 4, {6100, 9540, 1500, 360}, {}, u"リース情報"},
    {kind<Cmd>, u"xCmdBtn1", 5, {7610, 9540, 1500, 360}, {}, u"ﾘｺｰﾙ情報"},
    {kind<Cmd>, u"xCmdBtn1", 6, {9120, 9540, 1500, 360}, {}, u"診断書作成"},
    {kind<Cmd>, u"xCmdBtn1", 7, {10630, 9540, 1500, 360}, {}, u"後整備参照"},
    {kind<Cmd>, u"xCmdBtn1", 8, {12140, 9540, 1500, 360}, {}, u"後整備追加"},
    {kind<Cmd>, u"xCmdBtn1", 9, {13650, 9540, 1500, 360}, {}, u"FAINES"},
    {kind<Fr>, u"Frame1", -1, {45, 9960, 15165, 1230}},
    {kind<Cmd>, u"xCmdBtn", 0, {60, 300, 1230, 840}, {u"Frame1"}, u"登録"},
    {kind<Cmd>, u"xCmdBtn", 1, {1320, 300, 1230, 840}, {u"Frame1"}, u"得意先情報"},
    {kind<Cmd>, u"xCmdBtn", 2, {2580, 300, 1230, 840}, {u"Frame1"}, u"車両一覧"},
    {kind<Cmd>, u"xCmdBtn", 3, {3840, 300, 1230, 840}, {u"Frame1"}, u"伝票一覧"},
    {kind<Cmd>, u"xCmdBtn", 4, {5100, 300, 1230, 840}, {u"Frame1"}, u"伝票作成"},
    {kind<Cmd>, u"xCmdBtn", 5, {6360, 300, 1230, 840}, {u"Frame1"}, u""},
    {kind<Cmd>, u"xCmdBtn", 6, {7620, 300, 1230, 840}, {u"Frame1"}, u"入庫状況"},
    {kind<Cmd>, u"xCmdBtn", 7, {8880, 300, 1230, 840}, {u"Frame1"}, u"鈑金見積"},
    {kind<Cmd>, u"xCmdBtn", 8, {10140, 300, 1230, 840}, {u"Frame1"}, u"書類発行"},
    {kind<Cmd>, u"xCmdBtn", 9, {11400, 300, 1230, 840}, {u"Frame1"}, u"ごみ箱"},
    {kind<Cmd>, u"xCmdBtn", 10, {12660, 300, 1230, 840}, {u"Frame1"}, u"ＤＭ"},
    {kind<Cmd>, u"xCmdBtn", 11, {13920, 300, 1230, 840}, {u"Frame1"}, u"戻る"},
    {kind<Kn>, u"xKana1", -1, {0, 0, 600, 330}},
    {kind<Kn>, u"xKana2", -1, {0, 0, 600, 330}},
    {kind<IL>, u"ImgListF01", -1, {}},
    {kind<IL>, u"ImgListF08", -1, {}},
    {kind<Tm>, u"Timer_Unload", -1, {}},
};

// Width and height come first, in the same units as the rectangles above, whose left and top count
// from the parent's corner. Frame1 ends at 9960 + 1230 = 11190, 60 above the foot, and at 45 +
// 15165 = 15210, 30 short of the right edge. A control in a nested frame adds up its parents:
// field 8 at 0, 0 in Frame2 0 (8700, 870) in Picture1 (60, 420) stands at 8760, 1290 on the form.
constexpr gv::ui::FormDesign kDesign{15240, 11250, {}, {u"ＭＳ ゴシック", 9}, kControls};

// One row ties one control to one record column. Controls that hold only a part of a stored value,
// or a value worked out on the form, have no row: the five era combos 0, 1, 8, 9 and 18 are
// absent, and so are the cost amounts 13 to 17, 20 and 21.
struct Binding {
    // The control array's name as spelled in kControls. It is only a view, so it must point to
    // text that lives as long as the table, as the literals here do.
    QStringView name;
    // The control's index in that array, not its place in this table: the rows follow the record
    // and the form, so xFVehi 107 comes before xFVehi 1.
    int index;
    // Becomes the control's DataField. The LostFocus handler of the combos stores a new code of
    // combos 2, 3 and 4 under this name and reads an earlier code back by it, so a misspelt column
    // would break both directions.
    QStringView column;
};

// The record columns the display shows and the collection gathers back.
constexpr Binding kBindings[] = {
    {u"xFVehi", 107, u"TVehi-PlateGBunrui"},
    {u"xFVehi", 1, u"TVehi-PlateBunrui"},
    {u"xFVehi", 2, u"TVehi-PlateKana"},
    {u"xFVehi", 3, u"TVehi-PlateNo"},
    {u"xNVehi", 4, u"TVehi-ShodoTuki"},
    {u"xCVehi", 2, u"TVehi-Shubetu"},
    {u"xCVehi", 3, u"TVehi-Youto"},
    {u"xCVehi", 4, u"TVehi-JikaKubun"},
    {u"xFVehi", 8, u"TVehi-Teiin1"},
    {u"xFVehi", 9, u"TVehi-Teiin2"},
    {u"xFVehi", 10, u"TVehi-Teiin3"},
    {u"xFVehi", 6, u"TVehi-ChildTeiin1"},
    {u"xFVehi", 7, u"TVehi-ChildTeiin2"},
    {u"xFVehi", 11, u"TVehi-Sekisai1"},
    {u"xFVehi", 12, u"TVehi-Sekisai2"},
    {u"xFVehi", 13, u"TVehi-Sekisai3"},
    {u"xFVehi", 14, u"TVehi-Juryo1"},
    {u"xFVehi", 15, u"TVehi-Juryo2"},
    {u"xFVehi", 16, u"TVehi-SouJuryo1"},
    {u"xFVehi", 17, u"TVehi-SouJuryo2"},
    {u"xFVehi", 18, u"TVehi-SouJuryo3"},
    {u"xFVehi", 20, u"TVehi-ShataiNo"},
    {u"xFVehi", 21, u"TVehi-Nagasa1"},
    {u"xFVehi", 22, u"TVehi-Nagasa2"},
    {u"xFVehi", 23, u"TVehi-Haba1"},
    {u"xFVehi", 24, u"TVehi-Haba2"},
    {u"xFVehi", 25, u"TVehi-Takasa1"},
    {u"xFVehi", 26, u"TVehi-Takasa2"},
    {u"xFVehi", 27, u"TVehi-ZenZenJiku"},
    {u"xFVehi", 28, u"TVehi-ZenKoJiku"},
    {u"xFVehi", 29, u"TVehi-KoZenJiku"},
    {u"xFVehi", 30, u"TVehi-KoKoJiku"},
    {u"xFVehi", 31, u"TVehi-Katasiki"},
    {u"xCVehi", 5, u"TVehi-Katasiki2"},
    {u"xFVehi", 32, u"TVehi-Gendoki"},
    {u"xNVehi", 5, u"TVehi-Haikiryo"},
    {u"xCVehi", 6, u"TVehi-Haikiryo2"},
    {u"xCVehi", 7, u"TVehi-Nenryo"},
    {u"xFVehi", 33, u"TVehi-Ruibetu1"},
    {u"xFVehi", 34, u"TVehi-Ruibetu2"},
    {u"xFVehi", 35, u"TVehi-ShoyuShaMei"},
    {u"xFVehi", 36, u"TVehi-ShoyuShaKana"},
    {u"xFVehi", 37, u"TVehi-OwnerAdr1"},
    {u"xFVehi", 38, u"TVehi-OwnerTyome"},
    {u"xFVehi", 39, u"TVehi-OwnerAdr2"},
    {u"xFVehi", 104, u"TVehi-OwnerAdr3"},
    {u"xFVehi", 40, u"TVehi-ShoyuShaCD"},
    {u"xFVehi", 41, u"TVehi-ShoyuShaUserCD"},
    {u"xFVehi", 42, u"TVehi-ShoyuShaAdrCD1"},
    {u"xFVehi", 43, u"TVehi-ShoyuShaAdrCD2"},
    {u"xFVehi", 44, u"TVehi-ShoyuShaAdrCD3"},
    {u"xFVehi", 45, u"TVehi-SiyouShaMei"},
    {u"xFVehi", 46, u"TVehi-SiyouShaKana"},
    {u"xFVehi", 47, u"TVehi-UserAdr1"},
    {u"xFVehi", 48, u"TVehi-UserTyome"},
    {u"xFVehi", 49, u"TVehi-UserAdr2"},
    {u"xFVehi", 105, u"TVehi-UserAdr3"},
    {u"xFVehi", 50, u"TVehi-SiyouShaUserCD"},
    {u"xFVehi", 51, u"TVehi-SiyouShaAdrCD1"},
    {u"xFVehi", 52, u"TVehi-SiyouShaAdrCD2"},
    {u"xFVehi", 53, u"TVehi-SiyouShaAdrCD3"},
    {u"xFVehi", 54, u"TVehi-HonAdr1"},
    {u"xFVehi", 55, u"TVehi-HonTyome"},
    {u"xFVehi", 56, u"TVehi-HonAdr2"},
    {u"xFVehi", 106, u"TVehi-HonAdr3"},
    {u"xFVehi", 57, u"TVehi-HonkyoAdrCD1"},
    {u"xFVehi", 58, u"TVehi-HonkyoAdrCD2"},
    {u"xFVehi", 59, u"TVehi-HonkyoAdrCD3"},
    {u"xNVehi", 9, u"TVehi-YukoNen"},
    {u"xNVehi", 18, u"Tvehi-ActKm"},
    {u"xFVehi", 63, u"TVehi-No"},
    {u"xCVehi", 10, u"TVehi-RyokinCL"},
    {u"xCVehi", 11, u"TVehi-JuryoZeiCD"},
    {u"xCVehi", 12, u"TVehi-JibaisekiCD"},
    {u"xCVehi", 13, u"TVehi-JibaiBCD"},
    {u"xFVehi", 62, u"TVehi-PlateNo2"},
    {u"xCVehi", 14, u"TVehi-Type"},
    {u"xCVehi", 15, u"TVehi-DM"},
    {u"xNRVehi", 0, u"TVehiRecycle-Total"},
    {u"xNRVehi", 1, u"TVehiRecycle-Info"},
    {u"xNRVehi", 2, u"TVehiRecycle-Dust"},
    {u"xNRVehi", 3, u"TVehiRecycle-Bag"},
    {u"xNRVehi", 4, u"TVehiRecycle-Freon"},
    {u"xNRVehi", 5, u"TVehiRecycle-Trans"},
    {u"xNRVehi", 6, u"TVehiRecycle-fund"},
    {u"xCVehi", 16, u"TVehi-KeyCD1"},
    {u"xCVehi", 17, u"TVehi-KeyCD2"},
    {u"xFVehi", 64, u"TVehi-Memo1"},
    {u"xFVehi", 65, u"TVehi-Memo2"},
    {u"xFVehi", 66, u"TVehi-FullKatasiki"},
    {u"xFVehi", 67, u"TVehi-ColorNo"},
    {u"xFVehi", 68, u"TVehi-TrimNo"},
    {u"xFVehi", 69, u"TVehi-KeyNo"},
    {u"xFVehi", 102, u"TVehi-Grade"},
    {u"xFVehi", 70, u"TVehi-TireF"},
    {u"xFVehi", 71, u"TVehi-TireR"},
    {u"xFVehi", 72, u"TVehi-Battery1"},
    {u"xFVehi", 73, u"TVehi-Battery2"},
    {u"xFVehi", 74, u"TVehi-TireFCount"},
    {u"xFVehi", 75, u"TVehi-TireRCount"},
    {u"xFVehi", 76, u"TVehi-Battery1Count1"},
    {u"xFVehi", 77, u"TVehi-Battery2Count1"},
    {u"xFVehi", 78, u"TVehi-TireFMemo"},
    {u"xFVehi", 79, u"TVehi-TireRMemo"},
    {u"xFVehi", 80, u"TVehi-Battery1Memo1"},
    {u"xFVehi", 81, u"TVehi-Battery2Memo1"},
    {u"xCVehi", 19, u"TVehi-ExGas"},
    {u"xCVehi", 20, u"TVehi-Hybrid"},
    {u"xCVehi", 21, u"TVehi-FuelCost"},
    {u"xFVehi", 103, u"TVehi-RecallMemo"},
};

// The fields typed in Japanese: the plate's kana, the model name typed by hand, the names and
// addresses of the owner, user and place of use (not their chōme, a number), the grade, the
// tyre and battery notes and the memos; the readings in half-width katakana. Every other field
// takes codes, numbers and dates (the office, body shape, maker and customers are typed as
// codes that become names).
constexpr gv::ui::InputModeDesign kInputModes[] = {
    {u"xFVehi", 2},
    {u"xFVehi", 19},
    {u"xFVehi", 35},
    {u"xFVehi", 36, -1, gv::ui::kImeHalfKatakana},
    {u"xFVehi", 37},
    {u"xFVehi", 39},
    {u"xFVehi", 104},
    {u"xFVehi", 45},
    {u"xFVehi", 46, -1, gv::ui::kImeHalfKatakana},
    {u"xFVehi", 47},
    {u"xFVehi", 49},
    {u"xFVehi", 105},
    {u"xFVehi", 54},
    {u"xFVehi", 56},
    {u"xFVehi", 106},
    {u"xFVehi", 64, 65},
    {u"xFVehi", 78, 103},
};

// Builds the list query for one group of guide entries. guideList(301), used for combo 2, ends up
// with [TGuide-TitleNo]=301. The title number is an int, so it goes into the text without quoting.
QString guideList(int titleNo) {
    // The code is selected before the title, and the three fixed queries below keep the same order
    // of number first and name second. Rows with a delete date are left out, so a vehicle that
    // still holds a deleted code finds no item for it in the list. Entries that share a sort
    // number are ordered by code, which keeps the list's order steady.
    return QStringLiteral(
               "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=%1 AND "
               "[TGuide-DlDate] = 0 ORDER BY  [TGuide-Sort],[TGuide-Code]")
        .arg(titleNo);
}

// Shared by the five era combos. The highest era code stands first; there is no sort column as in
// the other lists, so the codes themselves decide the order.
const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");
// The sort number decides the order and the code settles ties. The order matters beyond looks:
// when a text typed into combo 11 matches nothing, the record's code is not in the list either and
// the Tag is empty, LostFocus selects the first item, so whichever row sorts first becomes the
// fallback weight tax class.
const QString kWeightTaxList = QStringLiteral(
    "SELECT [TJyuryoZeiCode],[TJyuryoZeiName] FROM TJyuryoZei01 WHERE TJyuryoZei01.[TJyuryo-DlDate] = 0 "
    "ORDER BY "
    "[TJyuryoZeiSort] ASC,[TJyuryoZeiCode] ASC;");
// Only rows with TJibaiKBN 0 are offered. The code chosen from this list goes to GetJibaiValue in
// premium(), together with the code of combo 13 and the period in months. As with the weight tax
// list, the row sorted first is the last fallback for an unmatched text.
const QString kPremiumList = QStringLiteral(
    "SELECT [TJibaiCode],[TJibaiName] FROM TJibaiRyokin01 WHERE [TJibaiKBN]=0 AND [TJibai-DlDate] = 0 ORDER "
    "BY "
    "[TJibaiSort] ASC,[TJibaiCode] ASC;");

}  // namespace

// Returns a reference to a constant that lives as long as the program, so the caller may keep it
// and must not free it. The layout alone leaves the form incomplete: columns, lists, limits and
// hidden controls are set by applyDesignDetails.
const gv::ui::FormDesign& vehicleFormDesign() {
    return kDesign;
}

// Needs the controls of kControls to have been created, because each one is used without a test
// for its presence. It is meant for the fresh form: it reads the captions as designed and sets
// visibility, tags and the selected page to their starting state, so running it on a form in use
// would undo what the person sees.
void applyDesignDetails(FQV2XD112& form) {
    // The colour's bytes run blue, green, red, so 0xFAE4D2 is red D2, green E4, blue FA, a pale
    // blue. kFormColour and kComputedColour carry the same value, and the billing customer field
    // is painted with it to lose its deleted mark; a new form colour has to be changed in those
    // places as well.
    form.setBackColor(0xFAE4D2);
    // The design size is that of the client area: the command bar ends just above the foot.
    form.setClientSize(kDesign.width, kDesign.height);
    // Each row must name a control that kControls creates: the result is used at once, so a row
    // left behind after its control is removed fails here, when the form is built.
    for (const Binding& b : kBindings) {
        // The control gets its own strings, made from the table's views. For xCVehi 2 this is
        // "TVehi-Shubetu", the name under which its LostFocus handler writes the chosen code.
        form.control(b.name.toString(), b.index)->setDataField(b.column.toString());
    }
    // A row of kInputModes with a second index covers the whole range: 78 to 103 takes in the tyre
    // and battery notes, the fields of the third page, the grade (102) and the recall memo (103).
    // A second index of -1 stands for a single field where only the mode is given. A new xFVehi
    // index inside such a range becomes a Japanese field without a row of its own.
    gv::ui::applyInputModes(form, kInputModes);
    // The plate's class number is a code: typed full width, it arrives half width.
    form.xFVehi(1)->setNarrow(true);
    // Combos by index: 0, 1, 8, 9 and 18 the eras; the others their guide or price lists.
    const int guides[] = {0, 0, 301,  302,  303,  305, 306, 307, 0,    0,    210,
                          0, 0, 1109, 1215, 1001, 309, 310, 0,   1400, 1401, 1402};
    // The array above has 22 entries, one for each combo from 0 to 21. A combo with index 22 would
    // read past its end, so a new combo needs a new entry before it is added to the layout.
    for (gv::ui::Combo* combo : form.xCVehi.all()) {
        // The entry is picked by the control's own index, not by the loop's position, so the order
        // in which all() hands out the combos does not matter.
        const int i = combo->index();
        // A title number other than 0 names a guide list: combo 2 gets 301, combo 10 gets 210 and
        // combo 13 gets 1109. 0 says that the combo has a table of its own, and the branches below
        // find out which one.
        if (guides[i] != 0) {
            combo->setListSql(guideList(guides[i]));
        } else if (i == 11) {
            // These codes feed both weight tax calculations, JyuryoZei_Calc and the exemption
            // check after it.
            combo->setListSql(kWeightTaxList);
        } else if (i == 12) {
            combo->setListSql(kPremiumList);
        } else {
            // The era list is what remains, so a new combo whose entry is left at 0 would show
            // eras without any error.
            combo->setListSql(kEraList);
        }
    }
    // Text fields that hold a number: the collection stores them as numbers.
    for (int i : {6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}) {
        // The help number serves as a mark of how the value is stored and leads to no help topic.
        // A field added to this list must therefore hold a number, not a code whose leading zeros
        // count.
        form.xFVehi(i)->setWhatsThisHelpID(1);
    }
    // The seven recycling amounts carry their own mark, 2 in place of 1. Their columns also differ
    // from the rest: they begin with TVehiRecycle- where the other bound controls have TVehi-.
    for (gv::ui::Num* recycle : form.xNRVehi.all()) {
        recycle->setWhatsThisHelpID(2);
    }
    // Keeps the price class from being filled in by itself. LostFocus selects the first item for
    // an unmatched text only when the Tag is empty, and this Tag is not, so an unknown code typed
    // here leaves the combo empty. Without the mark the vehicle would take the first price class,
    // and its fees would be looked up by it.
    form.xCVehi(10)->setTag(QStringLiteral("*"));
    // The type designation number has five digits: 123 is written 00123.
    form.xFVehi(33)->setDataFormat(QStringLiteral("00000"));
    form.xFVehi(33)->setZeroFill(true);
    // The classification number has four digits: 12 is written 0012. The weight tax exemption
    // check reads this field and the one before it as whole numbers, so the zeros are for display
    // and storage and do not alter that check.
    form.xFVehi(34)->setDataFormat(QStringLiteral("0000"));
    form.xFVehi(34)->setZeroFill(true);
    // The vehicle number is the record's key: shown, never typed (a typed number made the save
    // replace another vehicle).
    form.xFVehi(63)->setLocked(true);
    // Tab passes over the field because nothing can be entered in it. Its text still matters:
    // saveCommand reads it back as the number to save under and takes a text that is no number as
    // 0, so code that writes here chooses which record the save concerns.
    form.xFVehi(63)->setTabStop(false);
    // These are the amounts of the cost row on the first page: weight tax, compulsory insurance,
    // stamps, agency fee, others, consumption tax and total. Indexes 18 and 19 are left out
    // because they are distances.
    for (int i : {13, 14, 15, 16, 17, 20, 21}) {
        // With # in the last place an amount of 0 shows as blank, while 1234 shows as 1,234. The
        // distances below end in 0 instead and show a zero.
        form.xNVehi(i)->setFormat(QStringLiteral("#,###"));
        // Lets an amount go below zero, down to eight digits. The total needs the same room as its
        // parts, since a negative part can pull the sum below zero.
        form.xNVehi(i)->setMinValue(-99999999);
    }
    // These three are results: feesAndTax sets 17 and 20, and totalCosts sets 21 as the sum of 13
    // to 17 and 20. With 24600, 17650, 1800, 10000, 0 and 1000 the total is 55050. A typed figure
    // would be lost at the next calculation. Amounts 13 to 16 stay open, so a person can replace a
    // computed one.
    for (int i : {17, 20, 21}) {
        form.xNVehi(i)->setLocked(true);
    }
    // The monthly average distance is shown only and has no column in kBindings. The present
    // mileage in number 18 is the one that is typed and stored.
    form.xNVehi(19)->setLocked(true);
    form.xNVehi(19)->setFormat(QStringLiteral("#,##0"));
    form.xNVehi(18)->setFormat(QStringLiteral("#,##0"));
    // Displacement or rated output, with room for a value such as 1.998; combo 6 beside it is
    // stored in a second column, TVehi-Haikiryo2.
    form.xNVehi(5)->setDecimalPlaces(3);
    // Years count within the era chosen in the combo to their left, so two digits are enough and a
    // Western year such as 2019 cannot be entered. In order they belong to the registration, the
    // first registration, the inspection expiry, the compulsory insurance expiry and the NOx
    // expiry, whose era combos are 0, 1, 8, 9 and 18.
    for (int year : {0, 3, 6, 10, 22}) {
        form.xNVehi(year)->setMaxValue(99);
    }
    // The months of the same five dates, in the same order. 0 is not shut out here, and the weight
    // tax calculation treats a month of 0 as not given.
    for (int month : {1, 4, 7, 11, 23}) {
        form.xNVehi(month)->setMaxValue(12);
    }
    // Four days for five dates: the first registration is kept to the month, and the tax
    // calculation takes its day as 1. The limit looks at one field alone, so 31 in a month of 30
    // days gets past it; saveCommand checks the dates as a whole before it stores anything.
    for (int day : {2, 8, 12, 24}) {
        form.xNVehi(day)->setMaxValue(31);
    }
    // The validity period in years, one digit. premium() multiplies it by 12 for the insurance
    // look-up, so 2 becomes 24 months. While it is 0, neither the premium nor the weight tax is
    // calculated.
    form.xNVehi(9)->setMaxValue(9);
    // Shown like the cost amounts, with a zero left blank, but without a lower limit of their own
    // and without a lock.
    for (gv::ui::Num* recycle : form.xNRVehi.all()) {
        recycle->setFormat(QStringLiteral("#,###"));
    }

    // Hidden at design time: the child seats, the "same as" marks, the kana captures, the pages
    // behind the first, and the lower buttons that need a table or a switch.
    form.Picture1()->setVisible(false);
    // The child seat frame has the same rectangle as Frame2 0, which holds the ordinary seat
    // counts. Only one of the two may be visible, or one would cover the other's fields.
    form.Frame2(1)->setVisible(false);
    // Each mark lies exactly over the fields it stands for. The owner's name mark runs from 0 to
    // 8340, where the reading field ends (5040 + 3300), and the address mark to 10300 (7300 +
    // 3000). Moving or widening those fields means changing the mark's rectangle too.
    for (gv::ui::Field* mark :
         {form.xSyInfo(0), form.xSyInfo(1), form.xSiInfo(0), form.xSiInfo(1), form.xHoInfo(0)}) {
        // Starts hidden because a visible mark covers the name or address fields under it.
        mark->setVisible(false);
        // A mark only tells the person something; the entries themselves stay in the fields
        // beneath, so typing here would reach no column.
        mark->setLocked(true);
        // Dark blue, as the colour's highest byte is blue; it sets the mark apart from typed text.
        mark->setForeColor(0x800000);
    }
    // Both capture controls stand at the form's top left corner, over the first page option, and
    // would hide part of it if shown.
    form.xKana1()->setVisible(false);
    form.xKana2()->setVisible(false);
    // The selected option has to agree with the page left visible below, Panel_Frame 0.
    // saveCommand goes back to this option before its checks, because the customer and NOx fields
    // it may send the focus to are on that page.
    form.xOption1(0)->setValue(true);
    // The three pages share one rectangle, so just one can be seen at a time.
    form.Panel_Frame(1)->setVisible(false);
    form.Panel_Frame(2)->setVisible(false);
    // Buttons 7 and 8 keep their places in the row while hidden, which leaves a gap between button
    // 6 and button 9; the others do not move up.
    form.xCmdBtn1(7)->setVisible(false);
    form.xCmdBtn1(8)->setVisible(false);

    // Disabling the frame holds back all twelve command buttons together, so no command can start
    // while the form is still being filled. The command bar guards this same frame while a command
    // runs.
    form.Frame1()->setEnabled(false);
    // Must match the buttons in kControls, 0 to 11. They fall in line with the twelve function
    // keys, which leaves no key for a thirteenth button.
    for (int i = 0; i <= 11; ++i) {
        // The key number is one above the index: button 0 answers to F1 and button 11, which
        // closes the form, to F12.
        form.xCmdBtn(i)->setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        // Copies the caption as designed, so it has to run before button 0 is relabelled. Captions
        // of that button are more than text: runCommand compares them to choose between editing
        // and saving, and saveCommand to decide whether an edit lock is to be released. Changing
        // the wording 登録 in kControls means changing that comparison.
        form.xCmdBtn(i)->setCaptionStd(form.xCmdBtn(i)->Caption());
    }
    // The timer must not run from the start: closing begins only with command 11, which arms the
    // close timer with its delay.
    form.Timer_Unload()->setEnabled(false);

    // Faces of command button 0 (register or update, edit, reference) and of the sheet-metal
    // estimate button (off, on).
    for (const QString& name : {QStringLiteral("document-save"), QStringLiteral("document-edit"),
                                QStringLiteral("document-open")}) {
        // The position in the list is the picture's number: 0 to save, 1 to edit, 2 to open for
        // reference. A new picture belongs at the end, or the later ones shift. The names are
        // those of the desktop icon theme, and a name the theme lacks yields an empty icon, not an
        // error.
        form.ImgListF01()->add(QIcon::fromTheme(name));
    }
    // Off comes first and on second, so that the position can stand for the switch: 0 is off, 1 is
    // on.
    for (const QString& name : {QStringLiteral("process-stop"), QStringLiteral("applications-graphics")}) {
        form.ImgListF08()->add(QIcon::fromTheme(name));
    }
}

}  // namespace garavio::vehicle_info
