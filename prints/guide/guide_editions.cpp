// The two editions of the inspection guide: their names, numbers and settings file, and where
// each puts the guide form's data controls and which layout row each prints.
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "prints/guide/guide_library.h"

namespace garavio::prints {

namespace {

using gv::ui::kind;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Tl = gv::ui::Tel;
using Cb = gv::ui::Combo;

// Picture2 is not in the screens below: it belongs to the controls common to both editions, which
// GuideForm's constructor applies before the edition's screen. Frame2 hangs on it, so that order
// must stay.
constexpr gv::ui::DesignRef kPaper{u"Picture2"};
// Frame2, Picture1, Picture5 and Picture6 must exist under these names in both screens, because
// GuideForm's constructor colours them unconditionally. Line1 is looked up first and may be
// absent, as it is from kFenmorScreen.
constexpr gv::ui::DesignRef kFrame2{u"Frame2"};
// Positions are twips from the parent's corner, not the form's: in kFenmorScreen xCDgg(0) at 30,
// 285 inside Picture1, itself at 8325, 810, lies at 8355, 1095 of Frame2. Moving the frame moves
// the whole date line.
constexpr gv::ui::DesignRef kDateLine{u"Picture1"};
// The eight amount rows in the left column are 285 twips apart and 300 high, so neighbours overlap
// by 15: they run from 15 to 15 + 7 * 285 = 2010 in kFenmorScreen and from 0 to 1995 in
// kSunvaleScreen. Recalculation is called with the control's index, so a row may move on the
// screen but must keep its index.
constexpr gv::ui::DesignRef kAmounts{u"Picture5"};
// Holds xHoNum(10) and xHoNum(11), side by side in kFenmorScreen and one above the other in
// kSunvaleScreen; their tags, 110 and 111, are the same in both editions.
constexpr gv::ui::DesignRef kTotals{u"Picture6"};
constexpr gv::ui::DesignFont kTitleFont{u"ＭＳ ゴシック", 24, true};
constexpr gv::ui::DesignFont kSubtitleFont{u"ＭＳ ゴシック", 14, true};
constexpr gv::ui::DesignFont kYenFont{u"ＭＳ ゴシック", 18, true};
// Same face and size as the form's own font, so weight alone sets the date caption of
// kSunvaleScreen apart; the other edition uses dateCaptionColour for that.
constexpr gv::ui::DesignFont kBoldFont{u"ＭＳ ゴシック", 9, true};
constexpr gv::ui::DesignFont kPriceFont{u"ＭＳ ゴシック", 12, true};

// The captions 住所, 氏名 and 車種名/登録番号 are strips over their fields (designed as boxes around
// them, whose caption our label would centre behind the fields).
// Fenmor: customer and vehicle on the left, the date line and the amounts on the right.
constexpr gv::ui::ControlDesign kFenmorScreen[] = {
    {kind<Fr>, u"Frame2", -1, {45, 75, 14940, 9120}, kPaper},
    {kind<Lb>, u"xLabel1", 0, {750, 135, 5355, 735}, kFrame2, u"Fenmor車検のご案内", kTitleFont},
    {kind<Lb>, u"xLabel1", 3, {8730, 420, 4605, 345}, kFrame2, u"車検予約＆概算見積書", kSubtitleFont},
    {kind<Lb>, u"xLabel1", 1, {780, 810, 5310, 240}, kFrame2, u"住所"},
    {kind<Fd>, u"xHoFd", 1, {840, 1050, 5145, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 2, {840, 1365, 5145, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 3, {840, 1695, 5145, 330}, kFrame2},
    {kind<Tl>, u"xTel", 0, {1995, 2040, 3975, 300}, kFrame2, u"電話"},
    {kind<Lb>, u"xLabel1", 31, {780, 2385, 5310, 255}, kFrame2, u"氏名"},
    {kind<Fd>, u"xHoFd", 0, {840, 2640, 4935, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 6, {840, 2970, 5235, 330}, kFrame2},
    {kind<Lb>, u"xLabel1", 2, {780, 3330, 5310, 225}, kFrame2, u"車種名　　　　　　　　　　　登録番号"},
    {kind<Fd>, u"xHoFd", 4, {825, 3555, 2550, 375}, kFrame2},
    {kind<Fd>, u"xHoFd", 5, {3360, 3555, 2610, 375}, kFrame2},
    {kind<Nm>, u"xHoNum", 12, {3105, 3990, 2985, 300}, kFrame2, u"走行距離"},
    {kind<Fr>, u"Picture1", -1, {8325, 810, 5850, 735}, kFrame2},
    {kind<Lb>, u"Label1", 0, {30, 60, 1725, 195}, kDateLine, u"ご案内日時"},
    {kind<Cb>, u"xCDgg", 0, {30, 285, 975, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 0, {990, 285, 825, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 1, {1815, 285, 825, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 2, {2640, 285, 810, 375}, kDateLine},
    {kind<Fd>, u"xHoFd", 7, {3540, 315, 870, 330}, kDateLine, u"曜日"},
    {kind<Nm>, u"xNTime", 0, {4395, 285, 825, 375}, kDateLine},
    {kind<Nm>, u"xNTime", 1, {5220, 285, 555, 375}, kDateLine},
    {kind<Fr>, u"Picture5", -1, {8325, 1530, 5850, 2355}, kFrame2},
    {kind<Nm>, u"xHoNum", 2, {15, 15, 3390, 300}, kAmounts, u"重量税"},
    {kind<Nm>, u"xHoNum", 3, {15, 300, 3390, 300}, kAmounts, u"自賠責保険"},
    {kind<Nm>, u"xHoNum", 4, {15, 585, 3390, 300}, kAmounts, u"印紙"},
    {kind<Nm>, u"xHoNum", 0, {15, 870, 3390, 300}, kAmounts, u"車検法定点検料"},
    {kind<Nm>, u"xHoNum", 1, {15, 1155, 3390, 300}, kAmounts, u"検査技術設備使用料"},
    {kind<Nm>, u"xHoNum", 5, {15, 1440, 3390, 300}, kAmounts, u"更新料"},
    {kind<Nm>, u"xHoNum", 6, {15, 1725, 3390, 300}, kAmounts, u"その他（修理費等）"},
    {kind<Nm>, u"xHoNum", 8, {15, 2010, 3390, 300}, kAmounts, u"消費税額"},
    {kind<Nm>, u"xHoNum", 7, {3540, 300, 2190, 300}, kAmounts},
    {kind<Nm>, u"xHoNum", 9, {3555, 1980, 1845, 300}, kAmounts, u"消費税　％"},
    {kind<Lb>, u"xLabel1", 4, {8325, 3870, 1530, 735}, kFrame2, u"《概算見積額》"},
    {kind<Fr>, u"Picture6", -1, {9840, 3870, 4335, 735}, kFrame2},
    {kind<Lb>, u"Label1", 1, {15, 195, 210, 390}, kTotals, u"¥", kYenFont},
    {kind<Nm>, u"xHoNum", 10, {255, 240, 1635, 300}, kTotals},
    {kind<Nm>, u"xHoNum", 11, {2025, 240, 2190, 300}, kTotals},
};

// Sunvale: one column right of a vertical line.
constexpr gv::ui::ControlDesign kSunvaleScreen[] = {
    {kind<Fr>, u"Frame2", -1, {45, 60, 14940, 9120}, kPaper},
    {kind<Fr>, u"Line1", -1, {4620, 105, 15, 9000}, kFrame2},
    {kind<Lb>, u"xLabel1", 0, {5730, 135, 3585, 735}, kFrame2, u"SUNVALE", kTitleFont},
    {kind<Lb>, u"xLabel2", -1, {4830, 870, 5310, 735}, kFrame2, u"車検ガイドブック", kTitleFont},
    {kind<Lb>, u"xLabel1", 1, {4815, 3375, 5310, 240}, kFrame2, u"住所"},
    {kind<Fd>, u"xHoFd", 1, {4875, 3615, 5145, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 2, {4875, 3930, 5145, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 3, {4875, 4260, 5145, 330}, kFrame2},
    {kind<Tl>, u"xTel", 0, {6030, 4605, 3975, 300}, kFrame2, u"電話"},
    {kind<Lb>, u"xLabel1", 31, {4815, 2445, 5310, 255}, kFrame2, u"氏名"},
    {kind<Fd>, u"xHoFd", 0, {4875, 2700, 4935, 330}, kFrame2},
    {kind<Fd>, u"xHoFd", 6, {4875, 3030, 5235, 330}, kFrame2},
    {kind<Lb>, u"xLabel1", 2, {4815, 4950, 5310, 225}, kFrame2, u"車種名　　　　　　　　　　　登録番号"},
    {kind<Fd>, u"xHoFd", 4, {4860, 5175, 2550, 375}, kFrame2},
    {kind<Fd>, u"xHoFd", 5, {7395, 5175, 2610, 375}, kFrame2},
    {kind<Nm>, u"xHoNum", 12, {7140, 5640, 2985, 300}, kFrame2, u"走行距離"},
    {kind<Fr>, u"Picture1", -1, {4815, 1725, 5310, 735}, kFrame2},
    {kind<Lb>, u"Label1", 0, {30, 60, 1725, 195}, kDateLine, u"ご案内日時", kBoldFont},
    {kind<Cb>, u"xCDgg", 0, {30, 285, 975, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 0, {990, 285, 825, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 1, {1815, 285, 825, 375}, kDateLine},
    {kind<Nm>, u"xNNkin", 2, {2640, 285, 810, 375}, kDateLine},
    {kind<Fd>, u"xHoFd", 7, {3450, 285, 870, 375}, kDateLine},
    {kind<Nm>, u"xNTime", 0, {4020, 285, 705, 375}, kDateLine},
    {kind<Nm>, u"xNTime", 1, {4710, 285, 510, 375}, kDateLine},
    {kind<Fr>, u"Picture5", -1, {4830, 5970, 5310, 2325}, kFrame2},
    {kind<Nm>, u"xHoNum", 0, {0, 0, 3015, 300}, kAmounts, u"車検基本料"},
    {kind<Nm>, u"xHoNum", 1, {0, 285, 3015, 300}, kAmounts, u"検査料"},
    {kind<Nm>, u"xHoNum", 2, {0, 570, 3015, 300}, kAmounts, u"重量税"},
    {kind<Nm>, u"xHoNum", 3, {0, 855, 3015, 300}, kAmounts, u"自賠責保険"},
    {kind<Nm>, u"xHoNum", 4, {0, 1140, 3015, 300}, kAmounts, u"印紙"},
    {kind<Nm>, u"xHoNum", 5, {0, 1425, 3015, 300}, kAmounts, u"事務手数料"},
    {kind<Nm>, u"xHoNum", 6, {0, 1710, 3015, 300}, kAmounts, u"その他"},
    {kind<Nm>, u"xHoNum", 8, {0, 1995, 3015, 300}, kAmounts, u"消費税額"},
    {kind<Nm>, u"xHoNum", 7, {3015, 870, 2190, 300}, kAmounts},
    {kind<Nm>, u"xHoNum", 9, {3375, 1980, 1845, 300}, kAmounts, u"消費税　％"},
    {kind<Lb>, u"Label1", 2, {6015, 8325, 1110, 270}, kFrame2, u"標準価格", kPriceFont},
    {kind<Fr>, u"Picture6", -1, {7110, 8310, 3030, 735}, kFrame2},
    {kind<Lb>, u"Label1", 1, {90, 195, 285, 450}, kTotals, u"¥", kYenFont},
    {kind<Nm>, u"xHoNum", 10, {600, 45, 2190, 300}, kTotals},
    {kind<Nm>, u"xHoNum", 11, {600, 390, 2190, 300}, kTotals},
};

// GuideForm's constructor matches each row to a control by name and index and sets the tag on it;
// a row that matches no control changes nothing. xHoNum(9), the tax percentage, and xHoNum(12),
// the mileage, have no row and get no tag here. The amounts are numbered down the screen, not by
// index: xHoNum(2) is the top row and gets 101, while xHoNum(0) is the fourth and gets 104.
constexpr GuideTag kFenmorTags[] = {
    {u"xHoFd", 1, u"1"},     {u"xHoFd", 2, u"2"},     {u"xHoFd", 3, u"3"},    {u"xTel", 0, u"4"},
    {u"xHoFd", 0, u"5"},     {u"xHoFd", 6, u"6"},     {u"xHoFd", 4, u"8"},    {u"xHoFd", 5, u"9"},
    {u"xCDgg", 0, u"10"},    {u"xNNkin", 0, u"12"},   {u"xNNkin", 1, u"14"},  {u"xNNkin", 2, u"16"},
    {u"xNTime", 0, u"18"},   {u"xNTime", 1, u"20"},   {u"xHoFd", 7, u"21"},   {u"xHoNum", 2, u"101"},
    {u"xHoNum", 3, u"102"},  {u"xHoNum", 4, u"103"},  {u"xHoNum", 0, u"104"}, {u"xHoNum", 1, u"105"},
    {u"xHoNum", 5, u"106"},  {u"xHoNum", 6, u"107"},  {u"xHoNum", 8, u"108"}, {u"xHoNum", 7, u"109"},
    {u"xHoNum", 10, u"110"}, {u"xHoNum", 11, u"111"},
};

// These numbers cannot be exchanged with those of kFenmorTags: 20 is the registration number
// xHoFd(5) here but the minutes xNTime(1) there. The amounts start with xHoNum(0) as 101,
// following this screen's own order; from xHoNum(5) as 106 on, both tables agree, including 108
// for xHoNum(8) and 109 for xHoNum(7), which stands in the right column.
constexpr GuideTag kSunvaleTags[] = {
    {u"xHoFd", 1, u"15"},    {u"xHoFd", 2, u"16"},    {u"xHoFd", 3, u"17"},   {u"xTel", 0, u"18"},
    {u"xHoFd", 0, u"12"},    {u"xHoFd", 6, u"13"},    {u"xHoFd", 4, u"19"},   {u"xHoFd", 5, u"20"},
    {u"xCDgg", 0, u"1"},     {u"xNNkin", 0, u"3"},    {u"xNNkin", 1, u"5"},   {u"xNNkin", 2, u"7"},
    {u"xNTime", 0, u"9"},    {u"xNTime", 1, u"11"},   {u"xHoFd", 7, u"27"},   {u"xHoNum", 2, u"103"},
    {u"xHoNum", 3, u"104"},  {u"xHoNum", 4, u"105"},  {u"xHoNum", 0, u"101"}, {u"xHoNum", 1, u"102"},
    {u"xHoNum", 5, u"106"},  {u"xHoNum", 6, u"107"},  {u"xHoNum", 8, u"108"}, {u"xHoNum", 7, u"109"},
    {u"xHoNum", 10, u"110"}, {u"xHoNum", 11, u"111"},
};

}  // namespace

// The layout number stands for two layouts: the guide prints 502005 and the warranty button adds
// 1, giving 502006. An edition therefore needs its number and the next one free. The saved printer
// is looked up under the guide's number for both.
const GuideEdition& fenmorEdition() {
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // initialisers must keep the order in which GuideEdition declares its members. minutesTag
    // repeats the tag kFenmorTags gives xNTime(1), so the two change together.
    static const GuideEdition edition{
        .library = QStringLiteral("QV2XD502005"),
        .description = QStringLiteral("GaravioV2 Fenmor印刷（車検ガイド・整備保証書）"),
        .formName = QStringLiteral("FQV2XD502005"),
        .designCaption = QStringLiteral("Fenmor車検"),
        .defaultTitle2 = QStringLiteral("Fenmor車検 - "),
        .guideLayoutNo = 502005,
        .settingsFile = QStringLiteral("Fenmor.ini"),
        .companyRowsOnGuide = true,
        .minutesTag = u"20",
        .screen = kFenmorScreen,
        .tags = kFenmorTags,
        .frameColour = 0xFFFFFF,
        .dateCaptionColour = 0xFF0000,
    };
    return edition;
}

// Without titles from the caller the loaded form is captioned from an empty first title,
// defaultTitle2 and the entry's third title: "Sunvale車検 - Garavio". designCaption shows until the
// load has opened both connections, and stays if it cannot.
const GuideEdition& sunvaleEdition() {
    // A dateCaptionColour of 0 means that the caption keeps its designed colour, so black cannot
    // be asked for through it. Colours are OLE values with red in the lowest byte: 0xC0FFFF is
    // full red and green with less blue, a pale yellow.
    static const GuideEdition edition{
        .library = QStringLiteral("QV2XD502003"),
        .description = QStringLiteral("GaravioV2 Sunvale印刷（車検ガイド・整備保証書）"),
        .formName = QStringLiteral("FQV2XD502003"),
        .designCaption = QStringLiteral("Sunvale車検"),
        .defaultTitle2 = QStringLiteral("Sunvale車検 - "),
        .guideLayoutNo = 502003,
        .settingsFile = QStringLiteral("SUNVALE.ini"),
        .companyRowsOnGuide = false,
        .minutesTag = u"11",
        .screen = kSunvaleScreen,
        .tags = kSunvaleTags,
        .frameColour = 0xC0FFFF,
        .dateCaptionColour = 0,
    };
    return edition;
}

}  // namespace garavio::prints
