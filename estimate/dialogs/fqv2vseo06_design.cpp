// The trade-in dialog's design: places, captions, bindings, list statements and the settings the
// routines read (help ids as byte widths, limits, the hidden fields).
#include "estimate/dialogs/fqv2vseo06_design.h"

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/dialogs/load_combo_list.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"

namespace garavio::estimate {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Ck = gv::ui::Check;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Pl = gv::ui::PlainLabel;
using Nm = gv::ui::Num;
using Tx = gv::ui::TextBox;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo06_design {

// With controls 300 high, a pitch of 315 leaves 15 twips between rows. Changing one without the
// other makes rows touch or overlap.
constexpr gv::ui::Twips kPitch = 315;
constexpr gv::ui::Twips kHigh = 300;
constexpr gv::ui::Twips kLeft = 420;    // the left column, right of the side title
constexpr gv::ui::Twips kRight = 3000;  // the right column
// A left-column field ends at 420 + 2520 = 2940, 60 twips before the right column begins; a
// right-column field ends at 5520, inside the 5545 of its frame.
constexpr gv::ui::Twips kHalf = 2520;
// A full-width field ends at 420 + 5040 = 5460.
constexpr gv::ui::Twips kWide = 5040;

// Rows count from 0: row(0) is 30 and row(19) is 30 + 19 * 315 = 6015. The memo placed there is
// 615 high and ends at 6630, within the frame's 6780, so there is no room for another full row
// below it.
constexpr gv::ui::Twips row(int r) {
    return 30 + r * kPitch;
}

// The parent of the entry controls. Their places are measured inside this frame, so moving it
// moves them all together.
constexpr gv::ui::DesignRef kIn{u"SubFrame", 6};

// An era date: its era list with the caption, then era year, month and day with their units.
#define ERA_DATE(era, first, r)                                                                         \
    {kind<Cb>, u"xCDgg", era, {kLeft, row(r), 1900, kHigh}, kIn, era == 0 ? u"査定日付" : u"車検期限"}, \
        {kind<Nm>, u"xNDate", first, {2340, row(r), 420, kHigh}, kIn},                                  \
        {kind<Lb>, u"xLUnit", first, {2770, row(r), 220, kHigh}, kIn, u"年"},                           \
        {kind<Nm>, u"xNDate", first + 1, {3000, row(r), 360, kHigh}, kIn},                              \
        {kind<Lb>, u"xLUnit", first + 1, {3370, row(r), 220, kHigh}, kIn, u"月"},                       \
        {kind<Nm>, u"xNDate", first + 2, {3600, row(r), 360, kHigh}, kIn}, {                            \
        kind<Lb>, u"xLUnit", first + 2, {3970, row(r), 220, kHigh}, kIn, u"日"                         \
    }

// The side title down the left edge; the fields in two columns; the function buttons below.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"Frame2", 2, {15, 15, 5700, 6900}},
    {kind<Fr>, u"SubFrame", 6, {80, 60, 5545, 6780}, {u"Frame2", 2}},
    {kind<Lb>,
     u"xLVSInfo",
     22,
     {30, 30, 360, 6700},
     kIn,
     u"\n\n\n\n下\n\n取\n\n車\n\n両\n\n設\n\n定",
     {u"", 11, true}},

    ERA_DATE(0, 0, 0),
    {kind<Nm>, u"xNVS", 2, {kLeft, row(1), kHalf, kHigh}, kIn, u"査定額"},
    {kind<Cb>, u"xCVS", 1, {kRight, row(1), 1500, kHigh}, kIn, u"評価点"},
    {kind<Ck>, u"xCkVS", 1, {kLeft, row(2), kWide, kHigh}, kIn, u"ﾘｻｲｸﾙ料金含める査定"},
    {kind<Pl>, u"Label1", 7, {kLeft, row(2), kWide, kHigh}, kIn, u"※法定費用(ﾘｻｲｸﾙ除)は査定額に含まれます。"},

    {kind<Fd>, u"xFVS", 0, {kLeft, row(3), kHalf, kHigh}, kIn, u"型式類別"},
    {kind<Fd>, u"xFVS", 1, {kRight, row(3), 900, kHigh}, kIn},
    {kind<Fd>, u"xFVS", 2, {kLeft, row(4), kHalf, kHigh}, kIn, u"車名"},
    {kind<Fd>, u"xFVS", 3, {kRight, row(4), 2180, kHigh}, kIn},
    {kind<Cmd>, u"xVSCmd", 1, {5190, row(4), 300, kHigh}, kIn, u"?"},
    {kind<Cb>, u"xCDgg", 1, {kLeft, row(5), 1300, kHigh}, kIn, u"年式"},
    {kind<Nm>, u"xNDate", 3, {1740, row(5), 420, kHigh}, kIn},
    {kind<Lb>, u"xLUnit", 3, {2170, row(5), 220, kHigh}, kIn, u"年"},
    {kind<Nm>, u"xNDate", 4, {2400, row(5), 360, kHigh}, kIn},
    {kind<Lb>, u"xLUnit", 4, {2770, row(5), 220, kHigh}, kIn, u"月"},
    {kind<Nm>, u"xNDate", 5, {2400, row(5), 360, kHigh}, kIn},
    {kind<Fd>, u"xFVS", 7, {kRight, row(5), kHalf, kHigh}, kIn, u"グレード"},
    ERA_DATE(2, 6, 6),
    {kind<Nm>, u"xNVS", 1, {4300, row(6), 700, kHigh}, kIn, u"車検期間"},
    {kind<Nm>, u"xNVS", 0, {kLeft, row(7), kHalf, kHigh}, kIn, u"走行距離"},
    {kind<Fd>, u"xFVS", 4, {kRight, row(7), kHalf, kHigh}, kIn, u"車台番号"},
    {kind<Fd>, u"xFVS", 5, {kLeft, row(8), kHalf, kHigh}, kIn, u"型式"},
    {kind<Cb>, u"xCVS", 5, {kRight, row(8), kHalf, kHigh}, kIn, u"型式補助"},
    {kind<Fd>, u"xFVS", 14, {kLeft, row(9), kHalf, kHigh}, kIn, u"排気量"},
    {kind<Fd>, u"xFVS", 15, {kRight, row(9), 1500, kHigh}, kIn, u"ドア数"},
    {kind<Cb>, u"xCVS", 2, {kLeft, row(10), kHalf, kHigh}, kIn, u"ボディ色"},
    {kind<Cb>, u"xCVS", 3, {kRight, row(10), kHalf, kHigh}, kIn, u"シフト"},
    {kind<Cb>, u"xCVS", 0, {kLeft, row(11), kHalf, kHigh}, kIn, u"自事"},
    {kind<Cb>, u"xCVS", 4, {kRight, row(11), kHalf, kHigh}, kIn, u"排ガス規制"},
    {kind<Fd>, u"xFVS", 8, {kLeft, row(12), 1900, kHigh}, kIn, u"登録番号"},
    {kind<Cmd>, u"xVSCmd", 0, {2330, row(12), 300, kHigh}, kIn, u"?"},
    {kind<Fd>, u"xFVS", 9, {2650, row(12), 600, kHigh}, kIn},
    {kind<Fd>, u"xFVS", 10, {3270, row(12), 420, kHigh}, kIn},
    {kind<Fd>, u"xFVS", 11, {3710, row(12), 800, kHigh}, kIn},
    {kind<Fd>, u"xFVS", 6, {kLeft, row(13), kWide, kHigh}, kIn, u"使用者"},
    {kind<Fd>, u"xFVS", 12, {kLeft, row(14), kWide, kHigh}, kIn, u"所有者"},
    {kind<Nm>, u"xNVS", 3, {kLeft, row(15), kHalf, kHigh}, kIn, u"自動車税"},
    {kind<Ck>, u"xCkVS", 0, {kRight, row(15), kHalf, kHigh}, kIn, u"自動車税支払済"},
    {kind<Nm>, u"xNVS", 4, {kLeft, row(16), kHalf, kHigh}, kIn, u"重量税"},
    {kind<Nm>, u"xNVS", 5, {kRight, row(16), kHalf, kHigh}, kIn, u"自賠責"},
    {kind<Nm>, u"xNVS", 6, {kLeft, row(17), kHalf, kHigh}, kIn, u"ﾘｻｲｸﾙ料金"},
    {kind<Nm>, u"xNVS", 7, {kRight, row(17), kHalf, kHigh}, kIn, u"残債額"},
    {kind<Fd>, u"xFVS", 13, {kLeft, row(18), kWide, kHigh}, kIn, u"信販会社"},
    {kind<Tx>, u"xTVS", 0, {kLeft, row(19), kWide, kPitch + kHigh}, kIn, u"査定メモ"},

    {kind<Fr>, u"Frame1", -1, {15, 6915, 5700, 675}},
    {kind<Cmd>, u"xCmdBtn", 0, {45, 75, 1400, 540}, {u"Frame1"}, u"得車両検索"},
    {kind<Cmd>, u"xCmdBtn", 1, {1470, 75, 1100, 540}, {u"Frame1"}, u"クリア"},
    {kind<Cmd>, u"xCmdBtn", 10, {2850, 75, 1400, 540}, {u"Frame1"}, u"決定"},
    {kind<Cmd>, u"xCmdBtn", 11, {4270, 75, 1400, 540}, {u"Frame1"}, u"戻る"},
};

#undef ERA_DATE

// The size follows from the two outer frames: 15 + 5700 plus a 15 margin gives the width 5730, and
// the button frame's 6915 + 675 gives the height 7590. A change to either frame has to be carried
// over here.
constexpr gv::ui::FormDesign kDesign{5730, 7590, u"下取車両設定 - ", {u"ＭＳ ゴシック", 9}, kControls};

// Ties one control, found by name and index, to a record column. The column becomes the control's
// DataField, which ShowTradeInData and SaveTradeInData both look up, so one entry governs loading
// and saving alike.
struct Binding {
    QStringView name;
    int index;
    QStringView column;
};

// The columns of the bound controls; the dates, the maker, pet name and office are moved in code.
constexpr Binding kBindings[] = {
    {u"xNVS", 2, u"TVSE-SateiVL"},      {u"xFVS", 0, u"TVehi-Ruibetu1"},
    {u"xFVS", 1, u"TVehi-Ruibetu2"},    {u"xFVS", 7, u"TVehi-Grade"},
    {u"xNVS", 0, u"Tvehi-ActKm"},       {u"xNVS", 1, u"TVehi-YukoNen"},
    {u"xCVS", 2, u"TVSE-ColorNM"},      {u"xFVS", 14, u"TVSE-KHaikiryou"},
    {u"xCVS", 3, u"TVSE-Shift"},        {u"xFVS", 15, u"TVSE-Doors"},
    {u"xCVS", 1, u"TVSE-SAteiHTen"},    {u"xFVS", 4, u"TVehi-ShataiNo"},
    {u"xTVS", 0, u"TVSE-SateiMemo"},    {u"xFVS", 9, u"TVehi-PlateBunrui"},
    {u"xFVS", 10, u"TVehi-PlateKana"},  {u"xFVS", 11, u"TVehi-PlateNo"},
    {u"xFVS", 5, u"TVehi-Katasiki"},    {u"xCVS", 5, u"TVehi-Katasiki2"},
    {u"xCVS", 0, u"TVehi-JikaKubun"},   {u"xCVS", 4, u"TVehi-ExGas"},
    {u"xFVS", 6, u"TVehi-SiyouShaMei"}, {u"xFVS", 12, u"TVehi-ShoyuShaMei"},
    {u"xNVS", 3, u"TVSE-JidoushaZei"},  {u"xNVS", 4, u"TVSE-JyuuryouZei"},
    {u"xNVS", 5, u"TVSE-Jikaiseki"},    {u"xNVS", 6, u"TVSE-RecyclVL"},
    {u"xNVS", 7, u"TVSE-InVehiZan"},    {u"xFVS", 13, u"TVSE-LoanNM"},
};

// Each list's statement, kept with the list as its design holds it.
const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");

// Sets up an amount that cannot go below 0 and is shown with thousands separators: 1234567 reads
// 1,234,567, and 0 reads 0 instead of blank.
void limit(gv::ui::Num& field, double maximum) {
    field.setFormat(QStringLiteral("#,##0"));
    field.setMinValue(0);
    field.setMaxValue(maximum);
}

}  // namespace fqv2vseo06_design

// Gives only the static layout. The reference is to a constant that lives as long as the program,
// so the caller may keep it.
const gv::ui::FormDesign& tradeInDesign() {
    return fqv2vseo06_design::kDesign;
}

// Adds what the control table does not carry: bindings, list statements, widths, limits and
// visibility. It looks controls up by name and index, so they must have been created from
// tradeInDesign() first, and it has to run before ShowTradeInData, which depends on the bindings.
void applyTradeInDesignDetails(FQV2VSEO06& dialog) {
    for (const fqv2vseo06_design::Binding& b : fqv2vseo06_design::kBindings) {
        dialog.control(b.name.toString(), b.index)->setDataField(b.column.toString());
    }
    for (gv::ui::Combo* era : dialog.xCDgg.all()) {
        // All three era lists share one statement. Its descending order puts the newest era at
        // index 0, which showFirstRegistration selects as its default.
        era->setDataMember(fqv2vseo06_design::kEraList);
        // The list at index 1 is only 1300 wide against 1900 for the other two, so its caption
        // gets less room.
        era->setCaptionSize(era->index() == 1 ? 40 : 64);
    }
    // Pairs a list with the guide table and title number from which guideList() makes its
    // statement. Indexes 0 to 5 cover all the xCVS lists of the design, so a new list needs an
    // entry here to get its statement and caption size.
    struct GuideList {
        int index;
        QStringView table;
        int titleNo;
    };
    constexpr GuideList kGuideLists[] = {{0, u"TGuide", 303}, {1, u"TTGuide", 10},  {2, u"TTGuide", 2},
                                         {3, u"TTGuide", 3},  {4, u"TGuide", 1400}, {5, u"TGuide", 305}};
    for (const GuideList& list : kGuideLists) {
        dialog.xCVS(list.index)->setDataMember(guideList(list.table, list.titleNo));
        dialog.xCVS(list.index)->setCaptionSize(64);
    }
    // The colour's and the shift's byte widths, which the save fits their texts to.
    dialog.xCVS(2)->setWhatsThisHelpID(20);
    // These help ids serve as widths, not as help topics: SaveTradeInData passes them to
    // storedColour and SysFitCompanyName, so a different value changes how much text is kept.
    dialog.xCVS(3)->setWhatsThisHelpID(5);
    for (gv::ui::Field* field : dialog.xFVS.all()) {
        // These are the indexes that have a caption in the control table. Fields 1, 3, 9, 10 and
        // 11 continue the field to their left and have none. A field that gains a caption there
        // has to be added to this test.
        if (field->index() == 0 || field->index() == 2 || field->index() == 4 || field->index() == 5 ||
            field->index() == 6 || field->index() == 7 || field->index() == 8 || field->index() == 12 ||
            field->index() == 13 || field->index() == 14 || field->index() == 15) {
            field->setCaptionSize(64);
        }
    }
    dialog.xTVS(0)->setCaptionSize(64);
    // The numbers stored in number columns take their digits and no more: a longer type
    // number overflowed the type look-up.
    dialog.xFVS(0)->setMaxLengthB(5);
    // Four bytes match the "0000" pattern to which ShowTradeInData pads this number. If the column
    // turns out to be a text column, its own size replaces this limit when the data is shown.
    dialog.xFVS(1)->setMaxLengthB(4);
    dialog.xFVS(15)->setMaxLengthB(2);
    // The appraisal amount and the remaining debt may have eight digits; the taxes and fees at
    // indexes 3 to 6 below stop at seven.
    for (int amount : {2, 7}) {
        fqv2vseo06_design::limit(*dialog.xNVS(amount), 99999999);
    }
    for (int fee = 3; fee <= 6; ++fee) {
        fqv2vseo06_design::limit(*dialog.xNVS(fee), 9999999);
    }
    fqv2vseo06_design::limit(*dialog.xNVS(0), 999999);
    // A single digit is enough for this field, which is hidden further down but still bound to its
    // column.
    fqv2vseo06_design::limit(*dialog.xNVS(1), 9);
    for (gv::ui::Num* amount : dialog.xNVS.all()) {
        amount->setCaptionSize(64);
    }
    for (gv::ui::Num* part : dialog.xNDate.all()) {
        // A zero part is displayed as 0, not as an empty field.
        part->setFormat(QStringLiteral("#0"));
        part->setMinValue(0);
        // The date parts are numbered in threes, so the remainder tells the part: 0, 3 and 6 are
        // era years up to 99, 1, 4 and 7 months up to 12, and 2, 5 and 8 days up to 31. For
        // xNDate(7), 7 % 3 is 1, hence 12. New date fields must keep this numbering. The day limit
        // ignores the month's length; whether the parts form a date is tested on saving.
        part->setMaxValue(part->index() % 3 == 0 ? 99 : part->index() % 3 == 1 ? 12 : 31);
    }
    // The first registration is a month: its day is hidden and holds the first.
    dialog.xNDate(5)->setVisible(false);
    // The day lies at the same place as the month, xNDate(4), so it has to stay hidden. Its value
    // is 1 because the conversion to a date needs a day as well as year and month.
    dialog.xNDate(5)->setValue(1);
    // Hiding does not unbind: loading and saving do not test visibility, so the columns of this
    // field and of the list below still pass through their controls.
    dialog.xNVS(1)->setVisible(false);
    dialog.xCVS(4)->setVisible(false);
    dialog.xVSCmd(0)->setToolTipText(QStringLiteral("運輸支局選択"));
    dialog.xVSCmd(1)->setToolTipText(QStringLiteral("メーカー／車種名選択"));
    // The function key is the button's index plus one: 0 is F1, 1 is F2, 10 is F11 and 11 is F12.
    dialog.xCmdBtn(0)->setVKeyName(QStringLiteral("VK_F1"));
    dialog.xCmdBtn(1)->setVKeyName(QStringLiteral("VK_F2"));
    dialog.xCmdBtn(10)->setVKeyName(QStringLiteral("VK_F11"));
    dialog.xCmdBtn(11)->setVKeyName(QStringLiteral("VK_F12"));
    // The side title keeps the mode's caption colour.
    dialog.xLVSInfo(22)->setWhatsThisHelpID(1);
    dialog.xLVSInfo(22)->setForeColor(0xFFFFFF);
}

}  // namespace garavio::estimate
