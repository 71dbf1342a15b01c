/*
 * Holds the layout of the statutory costs dialog as constant tables, and the settings those tables
 * cannot carry. The dialog's constructor passes the design to its base class, then calls
 * applyStatutoryDesignDetails once the controls exist. That function gives controls their record
 * columns, number formats, limits, locks, tips and keys. The column names set here are what the
 * dialog's load and save loops go by, so a control without one is neither filled nor stored by
 * them.
 */
#include "estimate/fqv2vseo05_design.h"
#include <vector>

#include "estimate/fqv2vseo05.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"

namespace garavio::estimate {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo05_design {

// Controls in a row are 300 high, which leaves a gap of 30 between one row and the next.
constexpr gv::ui::Twips kRow = 330;
// Where row 0 begins, measured from the top of SubFrame rather than of the dialog.
constexpr gv::ui::Twips kTop = 240;

// Row 3 starts at 240 + 3 * 330 = 1230. Row 13, where the recycling frame stands, starts at 4530;
// with its height of 2340 the frame ends at 6870, inside SubFrame's 6900. One more row above it
// would push it past that edge, so SubFrame, Frame2, the buttons and the dialog's height would
// have to grow as well.
constexpr gv::ui::Twips rowTop(int row) {
    return kTop + row * kRow;
}

// The title bar drawn by the dialog itself; the statutory list with its periods and the
// recycling breakdown below the subtotal; on the right of the list, hidden until the detail
// opens, the residual-value panel (Frame10) and the acquisition-price panel (Frame12); the
// function buttons at the bottom.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"Picture2", 6, {15, 0, 5715, 420}},
    {kind<Lb>,
     u"xLVSInfo",
     22,
     {60, 60, 5595, 300},
     {u"Picture2", 6},
     u"　預　法　定　費　用　設　定",
     {u"", 11, true}},
    {kind<Fr>, u"Frame2", 2, {15, 450, 5715, 7020}},
    {kind<Fr>, u"SubFrame", 6, {90, 60, 5535, 6900}, {u"Frame2", 2}},
    {kind<Lb>, u"xTVS", 0, {60, rowTop(0), 1700, 300}, {u"SubFrame", 6}, u"自動車税"},
    {kind<Nm>, u"xNVS", 0, {1800, rowTop(0), 1500, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNZSpan", 0, {3360, rowTop(0), 500, 300}, {u"SubFrame", 6}},
    {kind<Lb>, u"xLUnit", 0, {3900, rowTop(0), 600, 300}, {u"SubFrame", 6}, u"ヶ月"},
    {kind<Lb>, u"xTVS", 1, {60, rowTop(1), 1700, 300}, {u"SubFrame", 6}, u"自動車重量税"},
    {kind<Nm>, u"xNVS", 1, {1800, rowTop(1), 1500, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNZSpan", 1, {3360, rowTop(1), 500, 300}, {u"SubFrame", 6}},
    {kind<Lb>, u"xLUnit", 1, {3900, rowTop(1), 600, 300}, {u"SubFrame", 6}, u"年"},
    {kind<Lb>, u"xTVS", 2, {60, rowTop(2), 1700, 300}, {u"SubFrame", 6}, u"自賠責保険料"},
    {kind<Nm>, u"xNVS", 2, {1800, rowTop(2), 1500, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNZSpan", 2, {3360, rowTop(2), 500, 300}, {u"SubFrame", 6}},
    {kind<Lb>, u"xLUnit", 2, {3900, rowTop(2), 600, 300}, {u"SubFrame", 6}, u"ヶ月"},
    {kind<Lb>, u"xTVS", 3, {60, rowTop(3), 1700, 300}, {u"SubFrame", 6}, u"自動車取得税"},
    {kind<Nm>, u"xNVS", 3, {1800, rowTop(3), 1500, 300}, {u"SubFrame", 6}},
    {kind<Cmd>, u"xVSCmd3", 0, {3360, rowTop(3), 300, 300}, {u"SubFrame", 6}, u"?"},
    {kind<Fd>, u"xTVS", 4, {60, rowTop(4), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 4, {1800, rowTop(4), 1500, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 5, {60, rowTop(5), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 5, {1800, rowTop(5), 1500, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 6, {60, rowTop(6), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 6, {1800, rowTop(6), 1500, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 7, {60, rowTop(7), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 7, {1800, rowTop(7), 1500, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 8, {60, rowTop(8), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 8, {1800, rowTop(8), 1500, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 9, {60, rowTop(9), 1700, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 9, {1800, rowTop(9), 1500, 300}, {u"SubFrame", 6}},
    {kind<Lb>, u"xTVS", 10, {60, rowTop(10), 1700, 300}, {u"SubFrame", 6}, u"リサイクル料金"},
    {kind<Nm>, u"xNVS", 10, {1800, rowTop(10), 1500, 300}, {u"SubFrame", 6}},
    {kind<Nm>, u"xNVS", 11, {60, rowTop(11) + 60, 3240, 300}, {u"SubFrame", 6}, u"　小計　", {u"", 0, true}},
    {kind<Lb>, u"xLArrow", -1, {2300, rowTop(12) + 30, 500, 300}, {u"SubFrame", 6}, u"↓", {u"", 12, true}},
    {kind<Fr>, u"RecyclFrame", -1, {60, rowTop(13), 5400, 2340}, {u"SubFrame", 6}, u"リサイクル料金内訳"},
    {kind<Nm>, u"xNVS", 13, {60, 240, 4200, 300}, {u"RecyclFrame"}, u"情報管理料金"},
    {kind<Nm>, u"xNVS", 14, {60, 570, 4200, 300}, {u"RecyclFrame"}, u"シュレッダーダスト料金"},
    {kind<Nm>, u"xNVS", 15, {60, 900, 4200, 300}, {u"RecyclFrame"}, u"エアバッグ類料金"},
    {kind<Nm>, u"xNVS", 16, {60, 1230, 4200, 300}, {u"RecyclFrame"}, u"フロン類料金"},
    {kind<Nm>, u"xNVS", 17, {60, 1560, 4200, 300}, {u"RecyclFrame"}, u"フロン券移管金額"},
    {kind<Nm>, u"xNVS", 18, {60, 1890, 4200, 300}, {u"RecyclFrame"}, u"資金管理料金"},

    // The residual-value panel.
    {kind<Fr>, u"Frame10", -1, {5580, 60, 5040, 6780}, {u"SubFrame", 6}, u"取得税算出の詳細"},
    {kind<Cb>, u"xCVS", 13, {60, 240, 4900, 300}, {u"Frame10"}, u"残価率"},
    {kind<Fd>, u"xFVSw3", 0, {60, 570, 1800, 300}, {u"Frame10"}},
    {kind<Fd>, u"xFVSw3", 1, {1920, 570, 3040, 300}, {u"Frame10"}, u"申請年月"},
    {kind<Cb>, u"xCVS", 14, {60, 900, 2600, 300}, {u"Frame10"}, u"経過年"},
    {kind<Fd>, u"xFVSw3", 2, {2720, 900, 2240, 300}, {u"Frame10"}, u"耐用年数"},
    {kind<Nm>, u"xNVSwA3", 12, {60, 1230, 3200, 300}, {u"Frame10"}, u"新車価格"},
    {kind<Nm>, u"xNVSwA3", 13, {60, 1560, 3200, 300}, {u"Frame10"}, u"課税基準"},
    {kind<Nm>, u"xNVSwA3", 14, {60, 1890, 3200, 300}, {u"Frame10"}, u"残価率"},
    {kind<Nm>, u"xNVSwA3", 15, {60, 2220, 3200, 300}, {u"Frame10"}, u"残価額"},
    {kind<Nm>, u"xNVSwA3", 16, {60, 2550, 3200, 300}, {u"Frame10"}, u"控除額"},
    {kind<Nm>, u"xNVSwA3", 17, {60, 2880, 3200, 300}, {u"Frame10"}, u"税対象額"},
    {kind<Nm>, u"xNVSwA3", 19, {60, 3210, 3200, 300}, {u"Frame10"}, u"取得税額"},
    {kind<Nm>, u"xNVSwA3", 18, {3320, 3210, 700, 300}, {u"Frame10"}},
    {kind<Lb>, u"xLRate", 0, {4040, 3210, 400, 300}, {u"Frame10"}, u"％"},
    {kind<Lb>, u"xLShutokuInfo", -1, {60, 3540, 4900, 300}, {u"Frame10"}},
    {kind<Fr>,
     u"Frame11",
     -1,
     {60, 3900, 4900, 1380},
     {u"Frame10"},
     u"軽減措置情報～対象期間：平成29年4月1日から平成31年3月31日まで"},
    {kind<Op>, u"xOpKeigen", 0, {120, 300, 2300, 300}, {u"Frame11"}, u"軽減適用なし"},
    {kind<Op>, u"xOpKeigen", 1, {120, 630, 2300, 300}, {u"Frame11"}, u"45万円控除"},
    {kind<Op>, u"xOpKeigen", 2, {120, 960, 2300, 300}, {u"Frame11"}, u"35万控除"},
    {kind<Op>, u"xOpKeigen", 3, {2500, 300, 2300, 300}, {u"Frame11"}, u"25万控除"},
    {kind<Op>, u"xOpKeigen", 4, {2500, 630, 2300, 300}, {u"Frame11"}, u"15万控除"},
    {kind<Op>, u"xOpKeigen", 5, {2500, 960, 2300, 300}, {u"Frame11"}, u" 5万控除"},
    {kind<Cmd>, u"xVSCmd3", 1, {2520, 5460, 1150, 420}, {u"Frame10"}, u"閉じる"},
    {kind<Cmd>, u"xVSCmd3", 2, {3780, 5460, 1150, 420}, {u"Frame10"}, u"確定"},

    // The acquisition-price panel.
    {kind<Fr>, u"Frame12", -1, {5580, 60, 5040, 6780}, {u"SubFrame", 6}, u"取得税算出の詳細"},
    {kind<Nm>, u"xNVSwA3n", 0, {60, 240, 3600, 300}, {u"Frame12"}, u"現在の取得価額"},
    {kind<Nm>, u"xNVSwA3n", 3, {60, 570, 3600, 300}, {u"Frame12"}, u"課税基準"},
    {kind<Nm>, u"xNVSwA3n", 2, {60, 900, 3600, 300}, {u"Frame12"}, u"取得税額"},
    {kind<Nm>, u"xNVSwA3n", 1, {3720, 900, 760, 300}, {u"Frame12"}},
    {kind<Lb>, u"xLRate", 1, {4500, 900, 400, 300}, {u"Frame12"}, u"％"},
    {kind<Fr>,
     u"Frame13",
     -1,
     {60, 1290, 4900, 2040},
     {u"Frame12"},
     u"軽減措置情報～対象期間：平成27年4月1日から平成31年3月31日まで"},
    {kind<Op>, u"xOpKeigenNew", 0, {120, 300, 2300, 300}, {u"Frame13"}, u"軽減適用なし"},
    {kind<Op>, u"xOpKeigenNew", 1, {120, 630, 2300, 300}, {u"Frame13"}, u"非課税"},
    {kind<Op>, u"xOpKeigenNew", 2, {120, 960, 2300, 300}, {u"Frame13"}, u"80％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 3, {120, 1290, 2300, 300}, {u"Frame13"}, u"60％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 4, {120, 1620, 2300, 300}, {u"Frame13"}, u"40％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 5, {2500, 300, 2300, 300}, {u"Frame13"}, u"20％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 6, {2500, 630, 2300, 300}, {u"Frame13"}, u"75％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 7, {2500, 960, 2300, 300}, {u"Frame13"}, u"50％軽減（税率@@％）"},
    {kind<Op>, u"xOpKeigenNew", 8, {2500, 1290, 2300, 300}, {u"Frame13"}, u"25％軽減（税率@@％）"},
    {kind<Cmd>, u"xVSCmd3", 3, {2520, 3480, 1150, 420}, {u"Frame12"}, u"閉じる"},
    {kind<Cmd>, u"xVSCmd3", 4, {3780, 3480, 1150, 420}, {u"Frame12"}, u"確定"},

    {kind<Fr>, u"Frame1", -1, {15, 7500, 5715, 690}},
    {kind<Cmd>, u"xCmdBtn", 0, {60, 75, 1500, 540}, {u"Frame1"}, u"基本ﾘｻｲｸﾙ"},
    {kind<Cmd>, u"xCmdBtn", 10, {2760, 75, 1400, 540}, {u"Frame1"}, u"ＯＫ"},
    {kind<Cmd>, u"xCmdBtn", 11, {4230, 75, 1400, 540}, {u"Frame1"}, u"キャンセル"},
};

// Opens at the narrow width. The two detail panels start at 5580 inside SubFrame, which is only
// 5535 wide, so they lie outside the narrow layout. Counted from the dialog's edge they run from
// 15 + 90 + 5580 = 5685 to 10725, which fits within kWideWidth. The button frame ends at 7500 +
// 690 = 8190, just inside the height of 8250.
constexpr gv::ui::FormDesign kDesign{FQV2VSEO05::kNarrowWidth, 8250, {}, {u"ＭＳ ゴシック", 9}, kControls};

// The statutory costs' columns, by control.
struct Binding {
    QStringView name;
    // Name and index together pick out one control. The name alone is not enough: xTVS covers
    // labels at 0 to 3 and 10, and text fields at 4 to 9.
    int index;
    // The key under which the dialog reads the value when it opens and writes it back on OK.
    QStringView column;
};

// Each free line has a name and an amount numbered three below its row: row 4 uses HikaNM1 and
// HikaVL1, row 9 HikaNM6 and HikaVL6. Row 11 is left out because it is a sum, which
// SaveStatutoryData stores by itself. Every entry must match a control in kControls, since the
// result of the look-up is used at once.
constexpr Binding kBindings[] = {
    {u"xNVS", 0, u"TVSE-JidoushaZei"}, {u"xNZSpan", 0, u"TVSE-JidoTaxTuki"},
    {u"xNVS", 1, u"TVSE-JyuryouZei"},  {u"xNZSpan", 1, u"TVSE-JyuryouKikan"},
    {u"xNVS", 2, u"TVSE-Jibaiseki"},   {u"xNZSpan", 2, u"TVSE-JibaiTuki"},
    {u"xNVS", 3, u"TVSE-ShutokuZei"},  {u"xTVS", 4, u"TVSE-HikaNM1"},
    {u"xNVS", 4, u"TVSE-HikaVL1"},     {u"xTVS", 5, u"TVSE-HikaNM2"},
    {u"xNVS", 5, u"TVSE-HikaVL2"},     {u"xTVS", 6, u"TVSE-HikaNM3"},
    {u"xNVS", 6, u"TVSE-HikaVL3"},     {u"xTVS", 7, u"TVSE-HikaNM4"},
    {u"xNVS", 7, u"TVSE-HikaVL4"},     {u"xTVS", 8, u"TVSE-HikaNM5"},
    {u"xNVS", 8, u"TVSE-HikaVL5"},     {u"xTVS", 9, u"TVSE-HikaNM6"},
    {u"xNVS", 9, u"TVSE-HikaVL6"},     {u"xNVS", 10, u"TVSE-RecyclVL"},
    {u"xNVS", 13, u"TVSE-RecyclJVL"},  {u"xNVS", 14, u"TVSE-ReSHDstVL"},
    {u"xNVS", 15, u"TVSE-ReAirbagVL"}, {u"xNVS", 16, u"TVSE-ReFlouVL"},
    {u"xNVS", 17, u"TVSE-ReFlouCDVL"}, {u"xNVS", 18, u"TVSE-RecyclSVL"},
};

// Shows whole amounts with thousands separators, so 1234567 reads 1,234,567 and zero reads 0. The
// lower limit mirrors the upper one, which lets negative amounts through.
void amountField(gv::ui::Num& field) {
    field.setFormat(QStringLiteral("#,##0"));
    field.setMinValue(-gv::ui::Num::kDefaultMaxValue);
    field.setMaxValue(gv::ui::Num::kDefaultMaxValue);
}

// Sets the stored precision and the display together. Only 3 selects the three-place format and
// any other count shows two places, so a call with a count other than 2 or 3 would need a format
// of its own.
void rateField(gv::ui::Num& field, int decimals) {
    field.setDecimalPlaces(decimals);
    field.setFormat(decimals == 3 ? QStringLiteral("#0.000") : QStringLiteral("#0.00"));
    field.setMinValue(0);
    field.setMaxValue(999);
}

}  // namespace fqv2vseo05_design

// The reference points at constant data that lives as long as the program. It depends on no
// dialog, so the constructor can use it while its base class is still being built.
const gv::ui::FormDesign& statutoryCostsDesign() {
    return fqv2vseo05_design::kDesign;
}

// Needs all the design's controls to exist already, because it finds them by name and index. The
// order inside matters too: general settings for a whole array come first, and exceptions for
// single members follow.
void applyStatutoryDesignDetails(FQV2VSEO05& dialog) {
    for (const fqv2vseo05_design::Binding& b : fqv2vseo05_design::kBindings) {
        dialog.control(b.name.toString(), b.index)->setDataField(b.column.toString());
    }
    for (gv::ui::Num* amount : dialog.xNVS.all()) {
        fqv2vseo05_design::amountField(*amount);
        amount->setWhatsThisHelpID(2);
    }
    for (gv::ui::Num* amount : dialog.xNVSwA3.all()) {
        fqv2vseo05_design::amountField(*amount);
    }
    for (gv::ui::Num* amount : dialog.xNVSwA3n.all()) {
        fqv2vseo05_design::amountField(*amount);
    }
    // These three are rates within arrays that the loops above have just formatted as amounts.
    // They must be set afterwards, or they would lose their decimals and accept negative figures.
    fqv2vseo05_design::rateField(*dialog.xNVSwA3(14), 3);
    fqv2vseo05_design::rateField(*dialog.xNVSwA3(18), 2);
    fqv2vseo05_design::rateField(*dialog.xNVSwA3n(1), 2);
    for (gv::ui::Num* period : dialog.xNZSpan.all()) {
        // Whole numbers from 0 to 99 serve all three periods, whether the row counts months, as
        // rows 0 and 2 do, or years, as row 1 does.
        period->setFormat(QStringLiteral("#0"));
        period->setMinValue(0);
        period->setMaxValue(99);
    }
    // The captions of the numbers stand left of their box, aligned in each panel.
    for (gv::ui::Num* amount : dialog.xNVS.all()) {
        // Only the recycling parts, 13 to 18, carry a caption inside the control. Rows 0 to 10
        // have their names in separate xTVS controls to the left.
        if (amount->index() >= 13) {
            amount->setCaptionSize(170);
        }
    }
    // The subtotal's control starts at 60 and is 3240 wide, so it ends at 3300, the same right
    // edge as the amounts above it (1800 + 1500). Its caption takes up the left part, under the
    // row names.
    dialog.xNVS(11)->setCaptionSize(116);
    for (gv::ui::Num* amount : dialog.xNVSwA3.all()) {
        amount->setCaptionSize(90);
    }
    for (gv::ui::Num* amount : dialog.xNVSwA3n.all()) {
        amount->setCaptionSize(110);
    }
    dialog.xCVS(13)->setCaptionSize(90);
    dialog.xCVS(14)->setCaptionSize(90);
    // Field 0 of this array has no caption, so only 1 and 2 need a size.
    dialog.xFVSw3(1)->setCaptionSize(70);
    dialog.xFVSw3(2)->setCaptionSize(70);

    // Figures the dialog works out: shown, never typed, passed over by Tab.
    std::vector<gv::ui::Num*> figures{dialog.xNVS(11), dialog.xNVSwA3n(2), dialog.xNVSwA3n(3)};
    // The figures between these, 12, 14, 16 and 18, are the price, the residual rate, the
    // deduction and the tax rate. They are inputs to the calculation and are not locked here.
    for (int computed : {13, 15, 17, 19}) {
        figures.push_back(dialog.xNVSwA3(computed));
    }
    for (gv::ui::Num* figure : figures) {
        // Locking bars typing only; code can still set the value, as xNVS_Change does with the
        // subtotal.
        figure->setLocked(true);
        figure->setTabStop(false);
    }
    // All three texts of the residual-value panel are for information only, so none of them takes
    // input or a tab stop.
    for (gv::ui::Field* shown : dialog.xFVSw3.all()) {
        shown->setLocked(true);
        shown->setTabStop(false);
    }
    dialog.xLShutokuInfo()->setForeColor(0x0000FF);

    // The free lines under the four taxes have no label of their own: their tips name them.
    for (int line = 4; line <= 9; ++line) {
        // xTVSName reads the controls named xTVS as text fields. Only 4 to 9 are fields, so
        // widening this range would treat a label as one.
        dialog.xTVSName(line)->setToolTipText(QStringLiteral("その他の預法定費用（名称）"));
        dialog.xNVS(line)->setToolTipText(QStringLiteral("その他の預法定費用（金額）"));
    }

    // The button's face shows just a question mark, so the tip is what tells the user where it
    // leads.
    dialog.xVSCmd3(0)->setToolTipText(QStringLiteral("取得税算出の詳細"));
    // Each panel has its own pair of buttons: 1 and 2 belong to Frame10, 3 and 4 to Frame12. A
    // change to one pair's wording has to cover the other.
    for (int close : {1, 3}) {
        dialog.xVSCmd3(close)->setToolTipText(QStringLiteral("取得税算出の詳細を閉じる"));
    }
    for (int confirm : {2, 4}) {
        dialog.xVSCmd3(confirm)->setToolTipText(QStringLiteral("取得税額の確定"));
    }
    // A button's index is one less than its function key's number: 0 is F1, 10 is F11 and 11 is
    // F12. runCommand switches on the same indexes.
    dialog.xCmdBtn(0)->setVKeyName(QStringLiteral("VK_F1"));
    dialog.xCmdBtn(10)->setVKeyName(QStringLiteral("VK_F11"));
    dialog.xCmdBtn(11)->setVKeyName(QStringLiteral("VK_F12"));

    // The title bar and the side label keep the mode's caption colour; the rest its back colour.
    dialog.Picture2(6)->setWhatsThisHelpID(99);
    dialog.xLVSInfo(22)->setWhatsThisHelpID(1);
    // White text is meant to stand on the caption colour that loadDialog gives the frame behind
    // it.
    dialog.xLVSInfo(22)->setForeColor(0xFFFFFF);
    // Both panels occupy the same rectangle in SubFrame, so at most one may be visible at a time.
    // Starting with both hidden leaves the choice to the code that opens the detail.
    dialog.Frame10()->setVisible(false);
    dialog.Frame12()->setVisible(false);
}

}  // namespace garavio::estimate
