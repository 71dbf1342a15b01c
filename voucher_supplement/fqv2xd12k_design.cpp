/*
 * Describes the supplement form in constant tables and puts them onto its controls. kControls and
 * kDesign give the controls their place, parent and caption, and the form's constructor has them
 * applied first; applyDesignDetails then sets fields, list queries, caption widths, limits and tab
 * stops. The tables find a control by name and index, so an index changed in one has to change in
 * the others. Two values set here steer the form later: the DataField ties a control to a record
 * column, and the DataMember is the query FillCodeCombo runs, in three combos still with @@ for
 * the load to replace.
 */
#include "voucher_supplement/fqv2xd12k_design.h"

#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/timer.h"
#include "voucher_supplement/fqv2xd12k.h"

namespace garavio::voucher_supplement {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Ck = gv::ui::Check;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using PL = gv::ui::PlainLabel;
using Tab = gv::ui::TabControl;
using Tm = gv::ui::Timer;

namespace {

// A panel filling the form; the page options over the tab control's own tabs; the two pages
// (Frame2) with a date group (DateFrame g: era, year, month, day and, in four of the five,
// hour and minute) each; the button frame between them in tab order.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"Main_Panel", -1, {0, 0, 8880, 7965}},
    {kind<Tab>, u"SSTab1", -1, {60, 60, 8760, 6840}, {u"Main_Panel", -1}},
    {kind<Fr>, u"Frame4", -1, {60, 60, 8760, 420}, {u"Main_Panel", -1}},
    {kind<Op>, u"xOption1", 0, {120, 60, 2400, 300}, {u"Frame4", -1}, u"車検見積受付書"},
    {kind<Op>, u"xOption1", 1, {2640, 60, 2400, 300}, {u"Frame4", -1}, u"予約／入庫受付"},
    {kind<Fr>, u"Frame2", 0, {60, 480, 8640, 6240}, {u"SSTab1", -1, 0}},
    {kind<Cb>, u"xCDen", 0, {120, 120, 3000, 330}, {u"Frame2", 0}, u"新規・継続"},
    {kind<Cb>, u"xCDen", 4, {3300, 120, 2700, 330}, {u"Frame2", 0}, u"はじめて"},
    {kind<Fr>, u"DateFrame", 0, {120, 540, 5280, 330}, {u"Frame2", 0}},
    {kind<Cb>, u"xCGg", 0, {0, 0, 2100, 330}, {u"DateFrame", 0}, u"受付　⇒"},
    {kind<Nm>, u"xNDate", 0, {2130, 0, 420, 330}, {u"DateFrame", 0}},
    {kind<PL>, u"Label1", 0, {2550, 0, 240, 330}, {u"DateFrame", 0}, u"年"},
    {kind<Nm>, u"xNDate", 1, {2790, 0, 360, 330}, {u"DateFrame", 0}},
    {kind<PL>, u"Label1", 1, {3150, 0, 240, 330}, {u"DateFrame", 0}, u"月"},
    {kind<Nm>, u"xNDate", 2, {3390, 0, 360, 330}, {u"DateFrame", 0}},
    {kind<PL>, u"Label1", 2, {3750, 0, 240, 330}, {u"DateFrame", 0}, u"日"},
    {kind<Nm>, u"xNTime", 0, {4050, 0, 360, 330}, {u"DateFrame", 0}},
    {kind<PL>, u"lblTime", 0, {4410, 0, 240, 330}, {u"DateFrame", 0}, u"時"},
    {kind<Nm>, u"xNTime", 1, {4650, 0, 360, 330}, {u"DateFrame", 0}},
    {kind<PL>, u"lblTime", 1, {5010, 0, 240, 330}, {u"DateFrame", 0}, u"分"},
    {kind<Cb>, u"xCDen", 1, {5520, 540, 3000, 330}, {u"Frame2", 0}, u"受付者"},
    {kind<Nm>, u"xNPlus", 0, {120, 960, 3000, 330}, {u"Frame2", 0}, u"[乗用]車両重量"},
    {kind<Nm>, u"xNPlus", 1, {3300, 960, 3300, 330}, {u"Frame2", 0}, u"[貨物]車両総重量"},
    {kind<Cb>, u"xCDen", 2, {120, 1380, 3000, 330}, {u"Frame2", 0}, u"故障箇所"},
    {kind<PL>, u"Label1", 3, {3180, 1380, 120, 330}, {u"Frame2", 0}, u"["},
    {kind<Fd>, u"xFText", 0, {3300, 1380, 5100, 330}, {u"Frame2", 0}},
    {kind<PL>, u"Label1", 4, {8400, 1380, 120, 330}, {u"Frame2", 0}, u"]"},
    {kind<PL>, u"Label1", 5, {3180, 1800, 120, 330}, {u"Frame2", 0}, u"["},
    {kind<Fd>, u"xFText", 1, {3300, 1800, 5100, 330}, {u"Frame2", 0}},
    {kind<PL>, u"Label1", 6, {8400, 1800, 120, 330}, {u"Frame2", 0}, u"]"},
    {kind<Cb>, u"xCDen", 3, {120, 2220, 3000, 330}, {u"Frame2", 0}, u"予定月"},
    {kind<Cb>, u"xCDen", 5, {3300, 2220, 2700, 330}, {u"Frame2", 0}, u"方　法"},
    {kind<Cb>, u"xCDen", 6, {120, 2640, 3000, 330}, {u"Frame2", 0}, u"区分⇒得意先"},
    {kind<Cb>, u"xCDen", 7, {3300, 2640, 3300, 330}, {u"Frame2", 0}, u"区分⇒車　両"},
    {kind<Cb>, u"xCDen", 8, {120, 3060, 3000, 330}, {u"Frame2", 0}, u"ペア割引"},
    {kind<Fr>, u"Frame3", -1, {120, 3480, 8400, 780}, {u"Frame2", 0}},
    {kind<Fr>, u"DateFrame", 1, {0, 0, 3900, 330}, {u"Frame3", -1}},
    {kind<Cb>, u"xCGg", 1, {0, 0, 2100, 330}, {u"DateFrame", 1}, u"期限"},
    {kind<Nm>, u"xNDate", 3, {2130, 0, 420, 330}, {u"DateFrame", 1}},
    {kind<PL>, u"Label1", 7, {2550, 0, 240, 330}, {u"DateFrame", 1}, u"年"},
    {kind<Nm>, u"xNDate", 4, {2790, 0, 360, 330}, {u"DateFrame", 1}},
    {kind<PL>, u"Label1", 8, {3150, 0, 240, 330}, {u"DateFrame", 1}, u"月"},
    {kind<Nm>, u"xNDate", 5, {3390, 0, 360, 330}, {u"DateFrame", 1}},
    {kind<PL>, u"Label1", 9, {3750, 0, 240, 330}, {u"DateFrame", 1}, u"日"},
    {kind<Fd>, u"xFText", 2, {0, 420, 1950, 330}, {u"Frame3", -1}, u"ﾅﾝﾊﾞｰ"},
    {kind<Fd>, u"xFText", 3, {1980, 420, 720, 330}, {u"Frame3", -1}},
    {kind<Fd>, u"xFText", 4, {2730, 420, 480, 330}, {u"Frame3", -1}},
    {kind<Fd>, u"xFText", 5, {3240, 420, 900, 330}, {u"Frame3", -1}},
    {kind<Nm>, u"xNPlus", 2, {120, 4380, 1800, 330}, {u"Frame2", 0}, u"車検期間"},
    {kind<PL>, u"Label1", 10, {1920, 4380, 240, 330}, {u"Frame2", 0}, u"年"},
    {kind<Cb>, u"xCDen", 14, {2400, 4380, 2700, 330}, {u"Frame2", 0}, u"自・事"},
    {kind<Cb>, u"xCDen", 12, {120, 4800, 5400, 330}, {u"Frame2", 0}, u"重量税プラン①"},
    {kind<Cb>, u"xCDen", 9, {120, 5220, 5400, 330}, {u"Frame2", 0}, u"重量税プラン②"},
    {kind<Nm>, u"xNPlus", 3, {5700, 4800, 2820, 330}, {u"Frame2", 0}, u"重量税"},
    {kind<Nm>, u"xNPlus", 4, {5700, 5220, 2820, 330}, {u"Frame2", 0}, u"重量税"},
    {kind<Nm>, u"xNPlus", 5, {120, 5640, 3000, 330}, {u"Frame2", 0}, u"車検までの月数"},
    {kind<Fr>, u"Frame1", -1, {60, 6960, 8760, 600}, {u"Main_Panel", -1}},
    {kind<Cmd>, u"xCmdBtn", 10, {5640, 60, 1500, 480}, {u"Frame1", -1}, u"決定"},
    {kind<Cmd>, u"xCmdBtn", 11, {7200, 60, 1500, 480}, {u"Frame1", -1}, u"戻る"},
    {kind<Fr>, u"Frame2", 1, {60, 480, 8640, 6240}, {u"SSTab1", -1, 1}},
    {kind<Fr>, u"DateFrame", 4, {120, 120, 5400, 330}, {u"Frame2", 1}},
    {kind<Cb>, u"xCGg", 4, {0, 0, 2100, 330}, {u"DateFrame", 4}, u"受 付 日⇒"},
    {kind<Nm>, u"xNDate", 12, {2130, 0, 420, 330}, {u"DateFrame", 4}},
    {kind<PL>, u"Label1", 11, {2550, 0, 240, 330}, {u"DateFrame", 4}, u"年"},
    {kind<Nm>, u"xNDate", 13, {2790, 0, 360, 330}, {u"DateFrame", 4}},
    {kind<PL>, u"Label1", 12, {3150, 0, 240, 330}, {u"DateFrame", 4}, u"月"},
    {kind<Nm>, u"xNDate", 14, {3390, 0, 360, 330}, {u"DateFrame", 4}},
    {kind<PL>, u"Label1", 13, {3750, 0, 240, 330}, {u"DateFrame", 4}, u"日"},
    {kind<Nm>, u"xNTime", 6, {4050, 0, 360, 330}, {u"DateFrame", 4}},
    {kind<PL>, u"lblTime", 6, {4410, 0, 240, 330}, {u"DateFrame", 4}, u"時"},
    {kind<Nm>, u"xNTime", 7, {4650, 0, 360, 330}, {u"DateFrame", 4}},
    {kind<PL>, u"lblTime", 7, {5010, 0, 240, 330}, {u"DateFrame", 4}, u"分"},
    {kind<Cb>, u"xCDen", 13, {5520, 120, 3000, 330}, {u"Frame2", 1}, u"受付者"},
    {kind<Cb>, u"xCDen", 10, {120, 540, 3300, 330}, {u"Frame2", 1}, u"代　　車⇒"},
    {kind<Fr>, u"DateFrame", 2, {120, 960, 5400, 330}, {u"Frame2", 1}},
    {kind<Cb>, u"xCGg", 2, {0, 0, 2100, 330}, {u"DateFrame", 2}, u"入庫希望⇒"},
    {kind<Nm>, u"xNDate", 6, {2130, 0, 420, 330}, {u"DateFrame", 2}},
    {kind<PL>, u"Label1", 14, {2550, 0, 240, 330}, {u"DateFrame", 2}, u"年"},
    {kind<Nm>, u"xNDate", 7, {2790, 0, 360, 330}, {u"DateFrame", 2}},
    {kind<PL>, u"Label1", 15, {3150, 0, 240, 330}, {u"DateFrame", 2}, u"月"},
    {kind<Nm>, u"xNDate", 8, {3390, 0, 360, 330}, {u"DateFrame", 2}},
    {kind<PL>, u"Label1", 16, {3750, 0, 240, 330}, {u"DateFrame", 2}, u"日"},
    {kind<Nm>, u"xNTime", 2, {4050, 0, 360, 330}, {u"DateFrame", 2}},
    {kind<PL>, u"lblTime", 2, {4410, 0, 240, 330}, {u"DateFrame", 2}, u"時"},
    {kind<Nm>, u"xNTime", 3, {4650, 0, 360, 330}, {u"DateFrame", 2}},
    {kind<PL>, u"lblTime", 3, {5010, 0, 240, 330}, {u"DateFrame", 2}, u"分"},
    {kind<Fr>, u"DateFrame", 3, {120, 1380, 5400, 330}, {u"Frame2", 1}},
    {kind<Cb>, u"xCGg", 3, {0, 0, 2100, 330}, {u"DateFrame", 3}, u"完成希望⇒"},
    {kind<Nm>, u"xNDate", 9, {2130, 0, 420, 330}, {u"DateFrame", 3}},
    {kind<PL>, u"Label1", 17, {2550, 0, 240, 330}, {u"DateFrame", 3}, u"年"},
    {kind<Nm>, u"xNDate", 10, {2790, 0, 360, 330}, {u"DateFrame", 3}},
    {kind<PL>, u"Label1", 18, {3150, 0, 240, 330}, {u"DateFrame", 3}, u"月"},
    {kind<Nm>, u"xNDate", 11, {3390, 0, 360, 330}, {u"DateFrame", 3}},
    {kind<PL>, u"Label1", 19, {3750, 0, 240, 330}, {u"DateFrame", 3}, u"日"},
    {kind<Nm>, u"xNTime", 4, {4050, 0, 360, 330}, {u"DateFrame", 3}},
    {kind<PL>, u"lblTime", 4, {4410, 0, 240, 330}, {u"DateFrame", 3}, u"時"},
    {kind<Nm>, u"xNTime", 5, {4650, 0, 360, 330}, {u"DateFrame", 3}},
    {kind<PL>, u"lblTime", 5, {5010, 0, 240, 330}, {u"DateFrame", 3}, u"分"},
    {kind<Cb>, u"xCDen", 11, {120, 1800, 3300, 330}, {u"Frame2", 1}, u"配車方法⇒"},
    {kind<PL>, u"Label1", 20, {3480, 1800, 120, 330}, {u"Frame2", 1}, u"["},
    {kind<Fd>, u"xFText", 6, {3600, 1800, 4800, 330}, {u"Frame2", 1}},
    {kind<PL>, u"Label1", 21, {8400, 1800, 120, 330}, {u"Frame2", 1}, u"]"},
    {kind<Lb>, u"xLabel1", 0, {120, 2280, 1200, 330}, {u"Frame2", 1}, u"お支払 ⇒"},
    {kind<Ck>, u"xCheck1", 0, {1440, 2280, 1200, 330}, {u"Frame2", 1}, u"現金"},
    {kind<Ck>, u"xCheck1", 1, {2760, 2280, 1200, 330}, {u"Frame2", 1}, u"ローン"},
    {kind<Lb>, u"xLabel1", 1, {120, 2700, 1200, 330}, {u"Frame2", 1}, u"入庫時 ⇒"},
    {kind<Ck>, u"xCheck1", 2, {1440, 2700, 1500, 330}, {u"Frame2", 1}, u"納税証明"},
    {kind<Ck>, u"xCheck1", 3, {3060, 2700, 1500, 330}, {u"Frame2", 1}, u"ﾘｻｲｸﾙ券"},
    {kind<Ck>, u"xCheck1", 4, {4680, 2700, 1500, 330}, {u"Frame2", 1}, u"使用者印"},
    {kind<Ck>, u"xCheck1", 5, {1440, 3120, 1500, 330}, {u"Frame2", 1}, u"任意保険"},
    {kind<Ck>, u"xCheck1", 6, {3060, 3120, 1800, 330}, {u"Frame2", 1}, u"ロックナット"},
    {kind<Ck>, u"xCheck1", 7, {4980, 3120, 1800, 330}, {u"Frame2", 1}, u"トランク荷物"},
    {kind<Fd>, u"xFText", 7, {120, 3660, 8400, 330}, {u"Frame2", 1}, u"特別依頼事項"},
    {kind<Fd>, u"xFText", 8, {1470, 4080, 7050, 330}, {u"Frame2", 1}},
    {kind<Fd>, u"xFText", 9, {120, 4620, 8400, 330}, {u"Frame2", 1}, u"備考"},
    {kind<Tm>, u"Timer_Unload", -1, {0, 0, 0, 0}},
};

// 8880 by 7965 is also the size of Main_Panel, which covers the whole form, and loadSteps sets the
// width 8880 once more. A new width has to go into all three places, a new height into two.
constexpr gv::ui::FormDesign kDesign{8880, 7965, {}, {u"ＭＳ ゴシック", 9.75}, kControls};

// One row ties one control to one column, for example xCDen 12 to TDenPlus-Long29. The name and
// index have to exist in kControls, because the control found is used at once. xCDen 0 and 6 share
// TDenPlus-Long03. A control with no row gets no DataField from this table, such as xNPlus 0 and 1
// and the date and time parts.
struct Binding {
    QStringView name;
    int index;
    QStringView field;
};

// The field each control shows and writes back. The record is chosen by the name: the voucher
// header for "TDenBase", else supplement row 3 for a text field's "-Text", else row 2.
constexpr Binding kBindings[] = {
    {u"xCDen", 0, u"TDenPlus-Long03"},  {u"xCDen", 4, u"TDenPlus-Long05"},
    {u"xCDen", 1, u"TDenPlus-Long01"},  {u"xCDen", 2, u"TDenPlus-Long07"},
    {u"xFText", 0, u"TDenPlus-Text10"}, {u"xFText", 1, u"TDenPlus-Text11"},
    {u"xCDen", 3, u"TDenPlus-Long11"},  {u"xCDen", 5, u"TDenPlus-Long06"},
    {u"xCDen", 6, u"TDenPlus-Long03"},  {u"xCDen", 7, u"TDenPlus-Long04"},
    {u"xCDen", 8, u"TDenPlus-Long08"},  {u"xFText", 2, u"TDenPlus-Text07"},
    {u"xFText", 3, u"TDenPlus-Text08"}, {u"xFText", 4, u"TDenPlus-Text09"},
    {u"xFText", 5, u"TDenPlus-Long10"}, {u"xNPlus", 2, u"TDenPlus-Long16"},
    {u"xCDen", 14, u"TDenPlus-Long15"}, {u"xCDen", 12, u"TDenPlus-Long29"},
    {u"xCDen", 9, u"TDenPlus-Long30"},  {u"xNPlus", 3, u"TDenPlus-Long18"},
    {u"xNPlus", 4, u"TDenPlus-Long20"}, {u"xNPlus", 5, u"TDenPlus-Long12"},
    {u"xCDen", 13, u"TDenPlus-Long02"}, {u"xCDen", 10, u"TDenBase-Daisha"},
    {u"xCDen", 11, u"TDenBase-Haisha"}, {u"xFText", 6, u"TDenPlus-Text12"},
    {u"xFText", 7, u"TDenPlus-Text13"}, {u"xFText", 8, u"TDenPlus-Text14"},
    {u"xFText", 9, u"TDenPlus-Text15"},
};

// The check boxes name their field in the Tag, in index order.
constexpr QStringView kCheckFields[] = {u"TDenPlus-Long21", u"TDenPlus-Long22", u"TDenPlus-Long24",
                                        u"TDenPlus-Long26", u"TDenPlus-Long23", u"TDenPlus-Long25",
                                        u"TDenPlus-Long27", u"TDenPlus-Long28"};

// Guide title numbers of the code combos by index: 0 staff, -1 weight-tax codes, and @@ for
// the customer and vehicle kinds, which the load puts in from the settings.
constexpr int kLists[] = {-2, 0, 408, 410, 406, 407, -2, -2, 409, -1, 405, 404, -1, 0, 303};

// @@ stands for the title number. Code first and name second is the column order FillCodeCombo
// reads, and the other queries here keep to it too. Only rows with a DlDate of 0 are listed, by
// the sort column, with the code deciding between equal sort values.
const QString kGuideList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=@@ AND [TGuide-DlDate] = 0 "
    "ORDER BY  [TGuide-Sort],[TGuide-Code]");
const QString kStaffList = QStringLiteral(
    "SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees WHERE ([TEmplo-Uketuke] = 1) AND ([TEmplo-DlDate] = "
    "0) ORDER BY   [TEmplo-UketukeSeq], [TEmplo-Code]");
// The descending order matters: loadSteps selects entry 0, which makes the era with the highest
// code the default. Sorted the other way, the form would open on the lowest one.
const QString kEraList =
    QStringLiteral("SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");
const QString kWeightTaxList = QStringLiteral(
    "SELECT [TJyuryoZeiCode],[TJyuryoZeiName] FROM TJyuryoZei01 WHERE TJyuryoZei01.[TJyuryo-DlDate] = 0 "
    "ORDER BY [TJyuryoZeiSort] ASC,[TJyuryoZeiCode] ASC;");

// Pixels, unlike the layout numbers in kControls. The layout fits 15 units a pixel: xFText 7
// starts at 120 and its caption takes 90 pixels, or 1350 units, so its text begins at 1470, which
// is where xFText 8 stands below it. Widening that caption means moving xFText 8 too.
struct CaptionWidth {
    QStringView name;
    int index;
    int pixels;
};

// The width of the caption part of each captioned combo and field, in pixels.
constexpr CaptionWidth kCaptionWidths[] = {
    {u"xCDen", 0, 90},   {u"xCDen", 4, 70},   {u"xCDen", 1, 50},  {u"xCDen", 2, 90},  {u"xCDen", 3, 90},
    {u"xCDen", 5, 70},   {u"xCDen", 6, 90},   {u"xCDen", 7, 90},  {u"xCDen", 8, 90},  {u"xCDen", 14, 50},
    {u"xCDen", 12, 100}, {u"xCDen", 9, 100},  {u"xCDen", 13, 50}, {u"xCDen", 10, 80}, {u"xCDen", 11, 80},
    {u"xNPlus", 0, 100}, {u"xNPlus", 1, 112}, {u"xNPlus", 2, 70}, {u"xNPlus", 3, 50}, {u"xNPlus", 4, 50},
    {u"xNPlus", 5, 100}, {u"xFText", 2, 70},  {u"xFText", 7, 90}, {u"xFText", 9, 90},
};

}  // namespace

const gv::ui::FormDesign& supplementFormDesign() {
    return kDesign;
}

// Needs the controls of kControls to exist, so it runs after applyDesign, and before the load,
// which reads the queries set here and replaces their @@. It only sets properties: no database is
// touched and no record is read.
void applyDesignDetails(FQV2XD12K& form) {
    // 0 means no border and no title bar. The caption that loadSteps sets still matters, as
    // datesAreDays passes it to the date check.
    form.setBorderStyle(0);
    form.setShowInTaskbar(false);
    // The panel and the frames over the form show its colour.
    constexpr gv::ui::OleColor kFormColour = 0xFAE4D2;
    // An OLE colour holds its bytes as blue, green, red from the top: FA, E4, D2 is red 210, green
    // 228, blue 250, a light blue.
    form.setBackColor(kFormColour);
    for (gv::ui::Control* control : form.controls()) {
        if (dynamic_cast<gv::ui::Frame*>(control) != nullptr ||
            dynamic_cast<gv::ui::Option*>(control) != nullptr ||
            dynamic_cast<gv::ui::Check*>(control) != nullptr ||
            dynamic_cast<gv::ui::Label*>(control) != nullptr) {
            control->setBackColor(kFormColour);
        }
    }
    for (const Binding& b : kBindings) {
        form.control(b.name.toString(), b.index)->setDataField(b.field.toString());
    }
    // The 8 has to match both the number of xCheck1 boxes (0 to 7) and the length of kCheckFields;
    // a ninth box needs both changed. The field numbers do not follow the index: box 2 gets
    // TDenPlus-Long24 and box 4 gets TDenPlus-Long23, so a field cannot be worked out from the
    // index.
    for (int i = 0; i < 8; ++i) {
        form.xCheck1(i)->setTag(kCheckFields[i].toString());
    }
    for (gv::ui::Combo* combo : form.xCDen.all()) {
        // kLists is read by the combo's own index, with no range check, and its 15 entries serve
        // xCDen 0 to 14. A new combo with index 15 needs a sixteenth entry first.
        const int list = kLists[combo->index()];
        // A positive entry is a title number: combo 2 has 408, so its query asks for title 408.
        // Combos 1 and 13 get the staff list, 9 and 12 the weight-tax list. Combos 0, 6 and 7 keep
        // the @@ until loadSteps knows the kinds. replace changes its string in place, so it works
        // on a copy and leaves the @@ in kGuideList for the next combo.
        combo->setDataMember(list == 0    ? kStaffList
                             : list == -1 ? kWeightTaxList
                             : list == -2
                                 ? kGuideList
                                 : QString(kGuideList).replace(QStringLiteral("@@"), QString::number(list)));
    }
    for (gv::ui::Combo* era : form.xCGg.all()) {
        era->setDataMember(kEraList);
        // The eras get their caption width here, which is why kCaptionWidths has no xCGg rows.
        era->setCaptionSize(80);
        era->setTabStop(false);
    }
    for (const CaptionWidth& c : kCaptionWidths) {
        gv::ui::Control* control = form.control(c.name.toString(), c.index);
        // Combos and edit fields are tried one after the other. A row naming another kind of
        // control would be passed over without a message.
        if (auto* combo = dynamic_cast<gv::ui::Combo*>(control)) {
            combo->setCaptionSize(c.pixels);
        } else if (auto* field = dynamic_cast<gv::ui::EditField*>(control)) {
            field->setCaptionSize(c.pixels);
        }
    }
    for (gv::ui::Num* part : form.xNDate.all()) {
        // Part index modulo 3 tells the kind: 12 % 3 = 0 is a year within an era, at most 99,
        // while 13 and 14 are month and day with a limit of 9999. That limit does not follow the
        // calendar; datesAreDays checks the date when 決定 is pressed.
        part->setMaxValue(part->index() % 3 == 0 ? 99 : 9999);
    }
    for (gv::ui::Num* part : form.xNTime.all()) {
        // Hours have even and minutes odd indexes: part 2 stops at 23 and part 3 at 59.
        part->setMaxValue(part->index() % 2 == 0 ? 23 : 59);
    }
    for (int i : {0, 1, 3, 4, 5}) {
        // Tab skips the weights, the taxes and the months. xNPlus 2, the inspection period, is
        // left out of the list and stays in the tab order.
        form.xNPlus(i)->setTabStop(false);
    }
    // The inspection period is a number of years.
    form.xNPlus(2)->setMaxValue(99);
    // Months count up, days count down: the months to the inspection may be negative.
    form.xNPlus(5)->setMinValue(-99999);
    for (int i : {0, 1, 3, 4}) {
        // Groups the digits by thousands: 24600 shows as 24,600. The years in xNPlus 2 and the
        // months in xNPlus 5 go without.
        form.xNPlus(i)->setFormat(QStringLiteral("#,###"));
    }
    for (gv::ui::Option* option : form.xOption1.all()) {
        option->setTabStop(false);
    }
    // Parts 6 and 7 are hour and minute of date group 4, the reception day of page 1, which shows
    // a date alone. They exist but stay hidden, together with their 時 and 分 labels; the form has
    // no member for those labels, so they are looked up by name.
    for (int i : {6, 7}) {
        form.xNTime(i)->setVisible(false);
        form.item<gv::ui::PlainLabel>(u"lblTime", i)->setVisible(false);
    }
    gv::ui::TabControl& tabs = *form.SSTab1();
    // Two tabs, one for each Frame2 page. xOption1_Click passes its index straight to setTab, so
    // option, tab and Frame2 index have to stay equal.
    tabs.setTabs(2);
    tabs.setTabCaption(0, QStringLiteral("Tab 0"));
    tabs.setTabCaption(1, QStringLiteral("Tab 1"));
    // The button indexes 10 and 11 are also the numbers that TerminateForm reports, so they cannot
    // be renumbered here alone. F11 and F12 are their keys.
    form.xCmdBtn(10)->setVKeyName(QStringLiteral("VK_F11"));
    form.xCmdBtn(11)->setVKeyName(QStringLiteral("VK_F12"));
    form.xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
}

}  // namespace garavio::voucher_supplement
