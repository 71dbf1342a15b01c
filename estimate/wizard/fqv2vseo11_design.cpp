/*
 * Describes a six-step wizard for entering a vehicle estimate or order, first as data and then as
 * settings on the live form. wizardDesign() hands out a control list that the step functions fill
 * once through a DesignBuilder, each entry pointing to its parent by name and index.
 * applyWizardDesignDetails() then gives the created controls their data fields, list queries,
 * number limits and starting visibility, so they must exist before it runs. The two halves meet
 * only through control names and index numbers: an index changed in the layout has to change in
 * the bindings, list queries and detail settings too.
 */
#include "estimate/wizard/fqv2vseo11_design.h"

#include <vector>

#include "estimate/wizard/fqv2vseo11.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace garavio::estimate {

using gv::ui::kind;
using gv::ui::Twips;
using Cb = gv::ui::Combo;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Gr = gv::ui::Grid;
using IL = gv::ui::ImageList;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using PL = gv::ui::PlainLabel;
using Tab = gv::ui::TabControl;
using Tm = gv::ui::Timer;
using Tx = gv::ui::TextBox;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo11_design {

// Indexed by step and used twice, for the option buttons across the top and for the tab captions,
// so both rows read the same. A new step needs an entry in each of the arrays sized by kSteps: a
// short initialiser list still compiles, but leaves an empty caption here and label number 0 in
// kPromptLabel, which step 0 already uses.
constexpr QStringView kStepCaptions[FQV2VSEO11::kSteps] = {u"伝票基本情報",     u"販売車両情報",
                                                           u"付属品・特別仕様", u"手続代行・預法定費用",
                                                           u"下取車両情報",     u"金額情報"};
constexpr QStringView kStepPrompts[FQV2VSEO11::kSteps] = {
    u"簡単入力画面を使用して伝票発行に必要な情報を入力することができます。",
    u"販売車両の情報を入力してください。",
    u"付属品・特別仕様情報を入力してください。",
    u"手続代行・預法定費用情報を入力してください。",
    u"下取車両の情報を入力してください。",
    u"現金等の情報を入力してください。"};
// The prompt label of each step: step 0 carries six more beside its fields (1 to 6).
constexpr int kPromptLabel[FQV2VSEO11::kSteps] = {0, 7, 8, 9, 10, 11};

// A twip is 1/1440 inch, so a row is 15 points high. The pitch of 420 used in the vehicle panels
// therefore leaves 120 between one row and the next.
constexpr Twips kRowHeight = 300;
// Has to hold the era combo and three number fields: the last field starts at 1940 + 2 * 480 =
// 2900 and ends at 3340, 60 inside the frame.
constexpr Twips kDateWidth = 3400;

// The controls in design order, built once.
class DesignBuilder {
  public:
    // An index of -1 marks a control that stands alone; any other index makes it an element of the
    // array with that name. An empty parent reference places the control on the form itself.
    // Callers add a parent before its children, and the vector keeps that order.
    void add(gv::ui::ControlFactory k, QStringView name, int index, gv::ui::Rect r, gv::ui::DesignRef in = {},
             QStringView caption = {}, gv::ui::DesignFont font = {}) {
        // Names and captions arrive as views onto string literals, which live as long as the
        // program. That is why the step functions can pass entries of local caption arrays: the
        // array goes away, the literals stay.
        controls_.push_back({k, name, index, r, in, caption, font});
    }
    // A date frame i with its era combo and the year, month and day fields 3i to 3i + 2.
    void date(int i, Twips left, Twips top, gv::ui::DesignRef in, QStringView caption) {
        add(kind<Fr>, u"DateFrame", i, {left, top, kDateWidth, 330}, in);
        const gv::ui::DesignRef frame{u"DateFrame", i};
        // The caption belongs to the era combo and not to the frame, which is why the caption
        // width is later set on xCDgg.
        add(kind<Cb>, u"xCDgg", i, {0, 0, 1900, kRowHeight}, frame, caption);
        for (int part = 0; part < 3; ++part) {
            // Frame 2, for example, gets fields 6, 7 and 8 at 1940, 2420 and 2900. The remainder
            // of the index by 3 thus tells year, month and day apart, and
            // applyWizardDesignDetails() relies on it for the limits.
            add(kind<Nm>, u"xNDate", 3 * i + part, {1940 + part * 480, 0, 440, kRowHeight}, frame);
        }
    }
    // Refers to the builder's own vector and is valid only while the builder lives.
    // buildControls() returns by value and so copies the list out before its builder is destroyed.
    const std::vector<gv::ui::ControlDesign>& controls() const { return controls_; }

  private:
    std::vector<gv::ui::ControlDesign> controls_;
};

// The parent reference for everything on a step. The name has to match the frame that stepPanel()
// adds.
gv::ui::DesignRef panel(int step) {
    return {u"Tab_Panel", step};
}

// Adds what the steps have in common: the panel frame and a bold prompt line. The prompt ends at
// 60 + 360 = 420, so the step functions place their own controls from 480 downwards. Call it
// before the function that fills the step, so that the parent comes first in the list.
void stepPanel(DesignBuilder& d, int step) {
    // The third member of the parent reference picks the tab page, so step n lies on page n of
    // SSTab1.
    d.add(kind<Fr>, u"Tab_Panel", step, {60, 420, 15000, 8100}, {u"SSTab1", -1, step});
    d.add(kind<Lb>, u"xLabel1", kPromptLabel[step], {120, 60, 14700, 360}, panel(step), kStepPrompts[step],
          {u"", 11, true});
}

// Step 0 is a run of questions, each a label with its field below. Its combos take 0, 1 and 7 of
// xCVS; that array is numbered across all the panels, and listStatement() chooses the query by the
// same number.
void basics(DesignBuilder& d) {
    const auto in = panel(0);
    d.add(kind<Lb>, u"xLabel1", 1, {240, 600, 7000, kRowHeight}, in, u"見積日・注文日を入力してください。");
    // Date frames 0 and 1 own xNDate 0 to 2 and 3 to 5.
    d.date(0, 480, 960, in, u"見積日付");
    d.date(1, 4200, 960, in, u"注文日付");
    d.add(kind<Lb>, u"xLabel1", 2, {240, 1560, 7000, kRowHeight}, in, u"販売担当者を指定してください。");
    d.add(kind<Cb>, u"xCVS", 0, {480, 1920, 4000, kRowHeight}, in, u"販売担当");
    d.add(kind<Lb>, u"xLabel1", 3, {240, 2520, 7000, kRowHeight}, in,
          u"在庫車両の場合は車両管理番号を入力してください。");
    d.add(kind<Fd>, u"xFVSw0", 0, {480, 2880, 3200, kRowHeight}, in, u"車両管理番号");
    d.add(kind<Cmd>, u"xVSCmd0", 0, {3720, 2880, 300, kRowHeight}, in, u"?");
    d.add(kind<Lb>, u"xLabel1", 4, {240, 3480, 7000, kRowHeight}, in,
          u"販売車両は新車ですか？中古車ですか？");
    d.add(kind<Cb>, u"xCVS", 1, {480, 3840, 3200, kRowHeight}, in, u"新中古");
    d.add(kind<Lb>, u"xLabel1", 5, {240, 4440, 7000, kRowHeight}, in, u"下取車両はありますか？");
    // The two answers have a frame of their own, apart from the tax options in TaxEnvPanel.
    // Positions inside are relative to the frame, hence the small coordinates.
    d.add(kind<Fr>, u"TradeInFrame", -1, {480, 4800, 3200, 360}, in);
    d.add(kind<Op>, u"xOpw0", 0, {0, 30, 1300, kRowHeight}, {u"TradeInFrame"}, u"有り");
    d.add(kind<Op>, u"xOpw0", 1, {1500, 30, 1300, kRowHeight}, {u"TradeInFrame"}, u"無し");
    d.add(kind<Lb>, u"xLabel1", 6, {240, 5400, 7000, kRowHeight}, in, u"費用車種を決定してください。");
    d.add(kind<Cb>, u"xCVS", 7, {480, 5760, 4000, kRowHeight}, in, u"車種");
    d.add(kind<Cmd>, u"xVSCmd09", 0, {4560, 5760, 1200, kRowHeight}, in, u"料金設定");
    // Rate 0 of xNTax stands on this step; rates 1 to 7 of the same array are placed by amounts().
    d.add(kind<Nm>, u"xNTax", 0, {480, 6360, 2400, kRowHeight}, in, u"消費税率");
    d.add(kind<Fr>, u"TaxEnvPanel", -1, {480, 6840, 5300, 720}, in, u"消費税運用");
    d.add(kind<Op>, u"xOpTax", 0, {240, 300, 2200, kRowHeight}, {u"TaxEnvPanel"}, u"内税計算");
    d.add(kind<Op>, u"xOpTax", 1, {2640, 300, 2200, kRowHeight}, {u"TaxEnvPanel"}, u"外税計算");
}

// Step 5 spreads xNVSw5 over three places: 0 to 17 are the two columns of amounts, 18 to 23 the
// tax breakdown and 24 the tax on the trade-in. bindings() attaches columns by these numbers, so
// inserting an amount shifts both sides.
void amounts(DesignBuilder& d) {
    const auto in = panel(5);
    d.add(kind<Fr>, u"Frame2", 5, {120, 480, 14760, 7500}, in);
    const gv::ui::DesignRef frame{u"Frame2", 5};
    const auto row = [](int r) { return Twips(240 + r * 400); };
    // Listed in index order and parallel to kAmounts in bindings(). Entry 9 is total ①, 15 is
    // total ② and 16 the difference ①-②, which is bound to TVSE-OriginVL.
    constexpr QStringView kCaptions[] = {
        u"車両本体価格",  u"値引き",       u"値引後車両本体価格", u"付属品（部品）価格", u"特別仕様価格",
        u"TVSE-FreeNM3",  u"TVSE-FreeNM4", u"手続代行費用等",     u"預法定費用等",       u"　合計　　①　",
        u"内消費税額",    u"申込金：頭金", u"TVSE-mNM2",          u"下取車価格",         u"下取車残債額",
        u"　計　　　②　", u"割賦元金①-②",  u"割賦手数料"};
    // Indexes 0 to 10 fill the first column and 11 to 17 start again at the top of the second.
    // Index 13, for example, becomes row 2 at left 5400, top 240 + 2 * 400 = 1040.
    for (int i = 0; i <= 17; ++i) {
        const Twips left = i < 11 ? 120 : 5400;
        const int r = i < 11 ? i : i - 11;
        d.add(kind<Nm>, u"xNVSw5", i, {left, row(r), i < 11 ? 4900 : 4600, kRowHeight}, frame, kCaptions[i]);
    }
    // The second column gives way to the tax breakdown, whose rates must show "999.00" whole.
    d.add(kind<Fr>, u"FrameTax", -1, {10200, 120, 4440, 2900}, frame, u"消費税内訳");
    constexpr QStringView kTaxCaptions[] = {u"値引後車両本体価格消費税額", u"付属品消費税額",
                                            u"特別仕様消費税額",           u"その他３消費税額",
                                            u"その他４消費税額",           u"手続代行消費税額"};
    // Counts from 1 because rate 0 belongs to step 0. With i = 3 the rate is xNTax 3 and its
    // amount xNVSw5 20, both at top 240 + 2 * 440 = 1120, with caption kTaxCaptions[2].
    for (int i = 1; i <= 6; ++i) {
        const Twips top = 240 + (i - 1) * 440;
        d.add(kind<Nm>, u"xNTax", i, {60, top, 1600, kRowHeight}, {u"FrameTax"}, u"消費税率");
        d.add(kind<Nm>, u"xNVSw5", 17 + i, {1700, top, 2680, kRowHeight}, {u"FrameTax"}, kTaxCaptions[i - 1]);
    }
    // Continues the second column below index 17, which stands on row 6. These three controls sit
    // directly on the amounts frame and not inside FrameTax, so they have to be hidden and shown
    // one by one.
    d.add(kind<Nm>, u"xNVSw5", 24, {5400, row(7), 4600, kRowHeight}, frame, u"下取価格消費税額");
    d.add(kind<Nm>, u"xNTax", 7, {5400, row(8), 1900, kRowHeight}, frame, u"消費税率");
    d.add(kind<Lb>, u"xLVSInfo", 21, {7340, row(8), 400, kRowHeight}, frame, u"％");
}

// Step 4. The numbers of xFVSw4 do not follow the screen: 10 stands before 5 on row 2, and 4
// begins row 3. Look a field up by its index and not by its position.
void tradeIn(DesignBuilder& d) {
    const auto in = panel(4);
    d.add(kind<Fr>, u"Frame2", 4, {120, 480, 14760, 4500}, in, u"下取車両");
    const gv::ui::DesignRef frame{u"Frame2", 4};
    const auto row = [](int r) { return Twips(300 + r * 420); };
    d.add(kind<Fd>, u"xFVSw4", 0, {120, row(0), 2600, kRowHeight}, frame, u"類別型式");
    d.add(kind<Fd>, u"xFVSw4", 1, {2760, row(0), 1000, kRowHeight}, frame, u"―");
    // Frame 4 is the inspection expiry and frame 5 the model year, the reverse of frames 2 and 3
    // for the vehicle sold. The day field hidden later for the trade-in's model year is therefore
    // 3 * 5 + 2 = 17.
    d.date(4, 7600, row(0), frame, u"車検満期");
    d.add(kind<Fd>, u"xFVSw4", 2, {120, row(1), 3200, kRowHeight}, frame, u"メーカー");
    d.add(kind<Fd>, u"xFVSw4", 3, {3360, row(1), 3600, kRowHeight}, frame, u"車名");
    d.add(kind<Cmd>, u"xVSCmd4", 0, {7000, row(1), 300, kRowHeight}, frame, u"?");
    d.date(5, 7600, row(1), frame, u"年式");
    d.add(kind<Fd>, u"xFVSw4", 10, {120, row(2), 3200, kRowHeight}, frame, u"型式");
    d.add(kind<Cb>, u"xCVS", 12, {3400, row(2), 3000, kRowHeight}, frame, u"型式補助");
    d.add(kind<Fd>, u"xFVSw4", 5, {6500, row(2), 3600, kRowHeight}, frame, u"車台番号");
    d.add(kind<Fd>, u"xFVSw4", 4, {120, row(3), 2400, kRowHeight}, frame, u"走行距離");
    d.add(kind<Fd>, u"xFVSw4", 6, {2600, row(3), 2600, kRowHeight}, frame, u"登録番号");
    d.add(kind<Fd>, u"xFVSw4", 7, {5240, row(3), 700, kRowHeight}, frame);
    d.add(kind<Fd>, u"xFVSw4", 8, {5980, row(3), 500, kRowHeight}, frame);
    d.add(kind<Fd>, u"xFVSw4", 9, {6520, row(3), 900, kRowHeight}, frame);
    d.add(kind<Cmd>, u"xVSCmd4", 1, {7460, row(3), 300, kRowHeight}, frame, u"?");
    d.add(kind<Cb>, u"xCVS", 6, {120, row(4), 3000, kRowHeight}, frame, u"評価点");
    d.add(kind<Nm>, u"xNVSw4", 0, {3200, row(4), 3200, kRowHeight}, frame, u"査定額");
    d.add(kind<Nm>, u"xNVSw4", 1, {6500, row(4), 3200, kRowHeight}, frame, u"残債額");
    // The memo is 700 high and runs from row 5 at 2400 to 3100, across the place of row 6 at 2820,
    // so the next controls go on row 7.
    d.add(kind<Tx>, u"xTVSw4", 0, {120, row(5), 9580, 700}, frame, u"査定メモ");
    d.add(kind<Fd>, u"xFVSw4", 11, {120, row(7), 4000, kRowHeight}, frame, u"グレード");
    d.add(kind<Cb>, u"xCVS", 9, {4200, row(7), 3400, kRowHeight}, frame, u"ボディ色");
    d.add(kind<Cb>, u"xCVS", 10, {7700, row(7), 2400, kRowHeight}, frame, u"シフト");
    d.add(kind<Fd>, u"xFVSw4", 12, {120, row(8), 2400, kRowHeight}, frame, u"排気量");
    d.add(kind<Fd>, u"xFVSw4", 13, {2600, row(8), 2000, kRowHeight}, frame, u"ドア数");
    d.add(kind<Cmd>, u"xVSCmd4", 2, {11400, row(0), 2400, 360}, frame, u"得意先車両検索");
    // Placed on the panel below the frame, which ends at 480 + 4500 = 4980, so it can be hidden or
    // shown without touching the vehicle fields.
    d.add(kind<Tx>, u"xTVSw4", 1, {120, 5100, 14760, 1500}, in, u"　装　　備　");
}

// Step 3 has the statutory costs on the left and the agency fees on the right, with two tax detail
// panels on the same rectangle as the fees. The array xNVSwA3 crosses over: 0 to 10 are list rows,
// 11 is the subtotal, and 12 to 19 belong to the detail of a used vehicle.
void feesAndStatutoryCosts(DesignBuilder& d) {
    const auto in = panel(3);
    d.add(kind<Fr>, u"Frame6", -1, {120, 480, 7300, 7560}, in, u"預法定費用");
    const gv::ui::DesignRef list{u"Frame6"};
    const auto row = [](int r) { return Twips(260 + r * 380); };
    constexpr QStringView kPeriods[] = {u"ヶ月", u"年分", u"ヶ月"};
    for (int i = 0; i <= 10; ++i) {
        d.add(kind<Fd>, u"xTVSwA3", i, {120, row(i), 2400, kRowHeight}, list);
        d.add(kind<Nm>, u"xNVSwA3", i, {2560, row(i), 1900, kRowHeight}, list);
        // Only the first three rows, vehicle tax, weight tax and compulsory insurance, cover a
        // period. kPeriods has exactly three entries, so this bound also guards the array.
        if (i < 3) {
            d.add(kind<Nm>, u"xNZSpan", i, {4500, row(i), 600, kRowHeight}, list);
            d.add(kind<Lb>, u"xLUnit", i, {5140, row(i), 600, kRowHeight}, list, kPeriods[i]);
        }
    }
    // Row 3 is the acquisition tax. It has no period, so the button can take the place at 4500
    // where the rows above have theirs.
    d.add(kind<Cmd>, u"xVSCmd3", 1, {4500, row(3), 300, kRowHeight}, list, u"?");
    d.add(kind<PL>, u"Label1", 20, {4840, row(3), 400, kRowHeight}, list, u"←");
    constexpr QStringView kRecycling[] = {u"情報管理料金", u"シュレッダーダスト料金", u"エアバック類料金",
                                          u"フロン類料金", u"フロン券移管金額",       u"資金管理料金"};
    // The parts of the recycling fee, which is row 10, are set in by 600 beneath it. Their width
    // of 3860 ends them at 4460, the same right edge as the amounts above.
    for (int i = 0; i <= 5; ++i) {
        d.add(kind<Nm>, u"xNVSwA3r", i, {600, row(11 + i), 3860, kRowHeight}, list, kRecycling[i]);
    }
    // Row and index part ways here: the subtotal is element 11 of its array but stands on row 17,
    // below the six recycling parts, with 60 more as a gap.
    d.add(kind<Nm>, u"xNVSwA3", 11, {120, row(17) + 60, 4340, kRowHeight}, list, u"　小計　");

    d.add(kind<Fr>, u"Frame7", -1, {7560, 480, 7320, 7560}, in, u"手続代行費用");
    const gv::ui::DesignRef fees{u"Frame7"};
    // Fourteen free lines of a name and an amount. The subtotal that follows is amount 14 and has
    // no name field.
    for (int i = 0; i <= 13; ++i) {
        const Twips top = 260 + i * 440;
        d.add(kind<Fd>, u"xTVSwZ3", i, {120, top, 4600, kRowHeight}, fees);
        d.add(kind<Nm>, u"xNVSwZ3", i, {4760, top, 2400, kRowHeight}, fees);
    }
    d.add(kind<Nm>, u"xNVSwZ3", 14, {120, 260 + 14 * 440 + 60, 7040, kRowHeight}, fees, u"　小計　");

    // The acquisition-tax detail of a used vehicle (from the residual value) and of a new one
    // (from the acquisition value), laid over the agency fees while open.
    d.add(kind<Fr>, u"Frame10", -1, {7560, 480, 7320, 7560}, in, u"取得税算出の詳細");
    const gv::ui::DesignRef used{u"Frame10"};
    d.add(kind<Cb>, u"xCVS", 13, {120, 300, 6900, kRowHeight}, used, u"残価率");
    d.add(kind<Fd>, u"xFVSw3", 0, {120, 660, 2800, kRowHeight}, used, u"年式");
    d.add(kind<Fd>, u"xFVSw3", 1, {3000, 660, 4020, kRowHeight}, used, u"申請年月");
    d.add(kind<Cb>, u"xCVS", 14, {120, 1020, 3400, kRowHeight}, used, u"経過年");
    d.add(kind<Fd>, u"xFVSw3", 2, {3600, 1020, 3420, kRowHeight}, used, u"耐用年数");
    constexpr QStringView kDetail[] = {u"新車価格", u"課税基準", u"残価率", u"残価額",
                                       u"控除額",   u"税対象額", u"税率",   u"取得税額"};
    // The array index runs 12 ahead of the caption: 14 is kDetail[2], the residual rate, and 18 is
    // kDetail[6], the tax rate. These two later get a rate format in place of the amount format.
    for (int i = 12; i <= 19; ++i) {
        d.add(kind<Nm>, u"xNVSwA3", i, {120, 1380 + (i - 12) * 360, 4000, kRowHeight}, used, kDetail[i - 12]);
    }
    d.add(kind<Lb>, u"xLShutokuInfo", -1, {120, 4300, 6900, kRowHeight}, used);
    d.add(kind<Fr>, u"Frame11", -1, {120, 4700, 6900, 1380}, used,
          u"軽減措置情報～～～対象期間：平成29年4月1日から平成31年3月31日まで");
    constexpr QStringView kReductions[] = {u"軽減適用なし", u"45万円控除", u"35万控除",
                                           u"25万控除",     u"15万控除",   u" 5万控除"};
    // Fills downwards, three to a column. Option 4 is in column 1, row 1, at left 120 + 3300 =
    // 3420 and top 300 + 330 = 630.
    for (int i = 0; i <= 5; ++i) {
        d.add(kind<Op>, u"xOpKeigen", i, {120 + (i / 3) * 3300, 300 + (i % 3) * 330, 3000, kRowHeight},
              {u"Frame11"}, kReductions[i]);
    }
    d.add(kind<Cmd>, u"xVSCmd3", 2, {4400, 6600, 1200, 420}, used, u"閉じる");
    d.add(kind<Cmd>, u"xVSCmd3", 3, {5700, 6600, 1200, 420}, used, u"確定");

    d.add(kind<Fr>, u"Frame12", -1, {7560, 480, 7320, 7560}, in, u"取得税算出の詳細");
    const gv::ui::DesignRef fresh{u"Frame12"};
    constexpr QStringView kNewDetail[] = {u"現在の取得価額", u"税率", u"取得税額", u"課税基準"};
    // The new vehicle's detail has an array of its own, numbered from 0. Element 1 is the tax rate
    // and is formatted as one later.
    for (int i = 0; i <= 3; ++i) {
        d.add(kind<Nm>, u"xNVSwA3n", i, {120, 300 + i * 360, 4600, kRowHeight}, fresh, kNewDetail[i]);
    }
    d.add(kind<Fr>, u"Frame13", -1, {120, 1860, 6900, 2040}, fresh,
          u"軽減措置情報～～～対象期間：平成27年4月1日から平成31年3月31日まで");
    constexpr QStringView kNewReductions[] = {u"軽減適用なし",         u"非課税",
                                              u"80％軽減（税率@@％）", u"60％軽減（税率@@％）",
                                              u"40％軽減（税率@@％）", u"20％軽減（税率@@％）",
                                              u"75％軽減（税率@@％）", u"50％軽減（税率@@％）",
                                              u"25％軽減（税率@@％）"};
    // Five to a column here: option 7 is in column 1, row 2, at left 3420 and top 300 + 2 * 330 =
    // 960.
    for (int i = 0; i <= 8; ++i) {
        d.add(kind<Op>, u"xOpKeigenNew", i, {120 + (i / 5) * 3300, 300 + (i % 5) * 330, 3200, kRowHeight},
              {u"Frame13"}, kNewReductions[i]);
    }
    // The buttons stand exactly where 2 and 3 stand on the other detail panel; the index tells
    // which panel was closed or confirmed.
    d.add(kind<Cmd>, u"xVSCmd3", 4, {4400, 6600, 1200, 420}, fresh, u"閉じる");
    d.add(kind<Cmd>, u"xVSCmd3", 5, {5700, 6600, 1200, 420}, fresh, u"確定");
}

// Step 2 holds two lists of the same build, the parts on the left and the special equipment on the
// right. In both, the amount one past the last row is the subtotal: 16 for the sixteen parts, 9
// for the nine special items.
void accessories(DesignBuilder& d) {
    const auto in = panel(2);
    d.add(kind<Fr>, u"Frame2", 2, {120, 480, 7300, 7560}, in, u"付属品");
    const gv::ui::DesignRef parts{u"Frame2", 2};
    for (int i = 0; i <= 15; ++i) {
        const Twips top = 260 + i * 420;
        d.add(kind<Tx>, u"xFVSwF2", i, {120, top, 4400, kRowHeight}, parts);
        d.add(kind<Nm>, u"xNVSwF2", i, {4560, top, 2000, kRowHeight}, parts);
    }
    d.add(kind<Nm>, u"xNVSwF2", 16, {120, 260 + 16 * 420 + 60, 6440, kRowHeight}, parts, u"　小計　");
    d.add(kind<Cmd>, u"xVSCmdF2", 0, {6660, 260, 500, kRowHeight}, parts, u"読込");
    d.add(kind<Cmd>, u"xVSCmdF2", 1, {6660, 680, 500, kRowHeight}, parts, u"×");
    d.add(kind<Cmd>, u"xVSCmdF2", 2, {6660, 1100, 500, kRowHeight}, parts, u"挿入");
    // Starts at 560, directly under the first row (260 + 300), and lies across the rows below it
    // while shown. The special equipment has its own grid, index 1, at the same place in its
    // frame.
    d.add(kind<Gr>, u"vsNavi", 0, {120, 560, 6440, 2400}, parts);

    d.add(kind<Fr>, u"Frame2", 3, {7560, 480, 7320, 4700}, in, u"特別仕様");
    const gv::ui::DesignRef special{u"Frame2", 3};
    for (int i = 0; i <= 8; ++i) {
        const Twips top = 260 + i * 420;
        d.add(kind<Tx>, u"xFVSwT2", i, {120, top, 4400, kRowHeight}, special);
        d.add(kind<Nm>, u"xNVSwT2", i, {4560, top, 2000, kRowHeight}, special);
    }
    d.add(kind<Nm>, u"xNVSwT2", 9, {120, 260 + 9 * 420 + 60, 6440, kRowHeight}, special, u"　小計　");
    d.add(kind<Cmd>, u"xVSCmdT2", 0, {6660, 260, 500, kRowHeight}, special, u"読込");
    d.add(kind<Cmd>, u"xVSCmdT2", 1, {6660, 680, 500, kRowHeight}, special, u"×");
    d.add(kind<Cmd>, u"xVSCmdT2", 2, {6660, 1100, 500, kRowHeight}, special, u"挿入");
    d.add(kind<Gr>, u"vsNavi", 1, {120, 560, 6440, 2400}, special);
}

// Step 1. The array xFVSw1 has no element 5, so a loop over 0 to 13 that asks for each index would
// miss one. The vehicle's combos are 2 to 5 and 11.
void vehicleSold(DesignBuilder& d) {
    const auto in = panel(1);
    d.add(kind<Fr>, u"Frame2", 1, {120, 480, 14760, 4300}, in, u"販売車両");
    const gv::ui::DesignRef frame{u"Frame2", 1};
    const auto row = [](int r) { return Twips(300 + r * 420); };
    d.add(kind<Fd>, u"xFVSw1", 0, {120, row(0), 2600, kRowHeight}, frame, u"類別型式");
    d.add(kind<Fd>, u"xFVSw1", 1, {2760, row(0), 1000, kRowHeight}, frame, u"―");
    d.add(kind<Cmd>, u"xVSCmd1", 0, {3800, row(0), 300, kRowHeight}, frame, u"?");
    // Frame 2 is the model year, with xNDate 6 to 8, and frame 3 below it the inspection expiry,
    // with 9 to 11.
    d.date(2, 7600, row(0), frame, u"年式");
    d.add(kind<Fd>, u"xFVSw1", 2, {120, row(1), 3200, kRowHeight}, frame, u"メーカー");
    d.add(kind<Fd>, u"xFVSw1", 3, {3360, row(1), 3600, kRowHeight}, frame, u"車名");
    d.add(kind<Cmd>, u"xVSCmd1", 1, {7000, row(1), 300, kRowHeight}, frame, u"?");
    d.date(3, 7600, row(1), frame, u"車検満期");
    d.add(kind<Fd>, u"xFVSw1", 4, {120, row(2), 4000, kRowHeight}, frame, u"グレード");
    d.add(kind<Cb>, u"xCVS", 2, {4200, row(2), 3400, kRowHeight}, frame, u"ボディ色");
    d.add(kind<Fd>, u"xFVSw1", 6, {120, row(3), 3200, kRowHeight}, frame, u"型式");
    d.add(kind<Cb>, u"xCVS", 11, {3400, row(3), 3000, kRowHeight}, frame, u"型式補助");
    d.add(kind<Fd>, u"xFVSw1", 7, {6500, row(3), 3600, kRowHeight}, frame, u"車台番号");
    d.add(kind<Fd>, u"xFVSw1", 8, {120, row(4), 2400, kRowHeight}, frame, u"排気量");
    d.add(kind<Fd>, u"xFVSw1", 9, {2600, row(4), 2400, kRowHeight}, frame, u"走行距離");
    d.add(kind<Fd>, u"xFVSw1", 10, {120, row(5), 2600, kRowHeight}, frame, u"登録番号");
    d.add(kind<Fd>, u"xFVSw1", 11, {2760, row(5), 700, kRowHeight}, frame);
    d.add(kind<Fd>, u"xFVSw1", 12, {3500, row(5), 500, kRowHeight}, frame);
    d.add(kind<Fd>, u"xFVSw1", 13, {4040, row(5), 900, kRowHeight}, frame);
    d.add(kind<Cmd>, u"xVSCmd1", 2, {4980, row(5), 300, kRowHeight}, frame, u"?");
    d.add(kind<Cb>, u"xCVS", 3, {120, row(6), 4000, kRowHeight}, frame, u"販売形態");
    d.add(kind<Cb>, u"xCVS", 4, {4200, row(6), 3400, kRowHeight}, frame, u"保証期間");
    d.add(kind<Cb>, u"xCVS", 5, {7700, row(6), 3400, kRowHeight}, frame, u"保証距離");
    // The price without tax and the price with tax share one rectangle, so only one of them may be
    // visible at a time. Element 1 starts hidden, and element 0 is the one bound to
    // TVSE-BodyPrice.
    d.add(kind<Nm>, u"xNVS", 1, {120, row(7), 4400, kRowHeight}, frame, u"車両本体価格(税抜)");
    d.add(kind<Nm>, u"xNVS", 0, {120, row(7), 4400, kRowHeight}, frame, u"車両本体価格(税込）");
    d.add(kind<Cmd>, u"xVSCmd", 16, {4560, row(7), 600, kRowHeight}, frame, u"内");
    d.add(kind<Cmd>, u"xVSCmd1", 3, {11400, row(0), 2400, 360}, frame, u"得意先車両検索");
    d.add(kind<Tx>, u"xTVSw1", 0, {120, 4900, 14760, 1500}, in, u"　装　　備　");
}

// The price settings of the cost vehicle class, opened from step 0 over the steps.
void priceList(DesignBuilder& d) {
    // The empty parent reference puts this panel on the form itself and not on a tab page, so it
    // does not depend on which step is open.
    d.add(kind<Fr>, u"FramePriceAj", -1, {3600, 1800, 8000, 5400}, {}, u"料金設定");
    const gv::ui::DesignRef in{u"FramePriceAj"};
    const auto row = [](int r) { return Twips(300 + r * 420); };
    d.add(kind<Cb>, u"xCVS", 19, {240, row(0), 7500, kRowHeight}, in, u"自税分類");
    d.add(kind<Cb>, u"xCVS", 16, {240, row(1), 7500, kRowHeight}, in, u"自動車税");
    d.add(kind<Cb>, u"xCVS", 17, {240, row(2), 7500, kRowHeight}, in, u"重量税");
    d.add(kind<Cb>, u"xCVS", 18, {240, row(3), 7500, kRowHeight}, in, u"自賠責");
    d.add(kind<Cb>, u"xCVS", 15, {240, row(4), 4000, kRowHeight}, in, u"自事家用");
    // Belongs to the same array as the two body prices on step 1, but is a whole number of at most
    // 99. It therefore needs its own limits after the array has been set up as amounts.
    d.add(kind<Nm>, u"xNVS", 2, {4400, row(4), 2000, kRowHeight}, in, u"車検期間");
    d.add(kind<Cb>, u"xCVS", 20, {240, row(5), 4000, kRowHeight}, in, u"種別");
    d.add(kind<Cb>, u"xCVS", 8, {240, row(6), 7500, kRowHeight}, in, u"排ガス規制");
    d.add(kind<Cb>, u"xCVS", 21, {240, row(7), 4000, kRowHeight}, in, u"ﾊｲﾌﾞﾘｯﾄﾞ");
    d.add(kind<Cb>, u"xCVS", 22, {240, row(8), 7500, kRowHeight}, in, u"燃費基準");
    d.add(kind<Cmd>, u"xVSCmd09", 1, {5200, row(10) - 60, 1200, 420}, in, u"確定");
    d.add(kind<Cmd>, u"xVSCmd09", 2, {6500, row(10) - 60, 1200, 420}, in, u"閉じる");
}

// Button i later gets function key i + 1. Twelve buttons at a pitch of 1250 end at 60 + 11 * 1250
// + 1200 = 15010, inside the 15120 of the frame. Button 6 has an empty caption here and gets its
// text in applyWizardDesignDetails().
void commandBar(DesignBuilder& d) {
    d.add(kind<Fr>, u"Frame1", -1, {60, 9660, 15120, 810});
    constexpr QStringView kCaptions[] = {u"＜＜戻る", u"次へ＞＞", u"",         u"", u"",     u"",
                                         u"",         u"",         u"査定協会", u"", u"確定", u"取消"};
    for (int i = 0; i < 12; ++i) {
        d.add(kind<Cmd>, u"xCmdBtn", i, {60 + i * 1250, 120, 1200, 570}, {u"Frame1"}, kCaptions[i]);
    }
}

// Assembles the whole list: heading, step buttons and tab control first, then the steps, the price
// panel, the command bar and the helpers without a place on screen.
std::vector<gv::ui::ControlDesign> buildControls() {
    DesignBuilder d;
    d.add(kind<Lb>, u"xLVSInfo", 0, {60, 60, 6000, 420}, {}, u"見積書　№99999", {u"", 14, true});
    d.add(kind<Nm>, u"xNTotal", -1, {10400, 60, 4780, 360}, {}, u"支払合計", {u"", 11, true});
    for (int step = 0; step < FQV2VSEO11::kSteps; ++step) {
        // The step buttons stand outside the tab control. The last one starts at 60 + 5 * 2520 =
        // 12660 and ends at 15120.
        d.add(kind<Op>, u"xOption1", step, {60 + step * 2520, 540, 2460, 420}, {}, kStepCaptions[step],
              {u"", 10, true});
    }
    d.add(kind<Tab>, u"SSTab1", -1, {60, 1020, 15120, 8580});
    // The steps in the form's order of definition: 0, 5, 4, 3, 2, 1.
    stepPanel(d, 0);
    basics(d);
    stepPanel(d, 5);
    amounts(d);
    stepPanel(d, 4);
    tradeIn(d);
    stepPanel(d, 3);
    feesAndStatutoryCosts(d);
    stepPanel(d, 2);
    accessories(d);
    stepPanel(d, 1);
    vehicleSold(d);
    priceList(d);
    commandBar(d);
    // The timer and the image list take an empty rectangle because they have nothing to show. The
    // grid after them does have a size, and is kept off the screen by being hidden.
    d.add(kind<Tm>, u"Timer_Unload", -1, {});
    d.add(kind<IL>, u"ImageList", -1, {});
    d.add(kind<Gr>, u"vsTVSSuzukiIF", -1, {0, 0, 1200, 600});
    return d.controls();
}

// The list is built on the first call, and later calls return the same vector. It lasts until the
// program ends, so the reference may be kept.
const std::vector<gv::ui::ControlDesign>& designControls() {
    static const std::vector<gv::ui::ControlDesign> controls = buildControls();
    return controls;
}

// The placeholder takes the title number that selects one list out of the shared table. As in the
// other list queries here, the first column is the code and the second the text.
const QString kGuideList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TTGuide WHERE [TGuide-TitleNo]=%1 AND [TGuide-DlDate] = 0 "
    "ORDER BY  "
    "[TGuide-Sort],[TGuide-Code]");
// The same query on TGuide instead of TTGuide. The callers below pass it title numbers from 301 to
// 1402, while kGuideList gets 1 to 10, so a case moved from one to the other needs a different
// number.
const QString kSuiteGuideList = QStringLiteral(
    "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=%1 AND [TGuide-DlDate] = 0 ORDER "
    "BY  "
    "[TGuide-Sort],[TGuide-Code]");

// Gives the query for one element of xCVS. The combos placed above use 0 to 22 without a gap, and
// 14 is the one that gets an empty statement.
QString listStatement(int combo) {
    switch (combo) {
        case 0:
            return QStringLiteral(
                "SELECT [TEmplo-Code], [TEmplo-Name] FROM TEmployees WHERE ([TEmplo-Tanto1] = 1) AND "
                "([TEmplo-DlDate] = 0) ORDER BY   [TEmplo-Tanto1Seq], [TEmplo-Code]");
        case 1:
            return kGuideList.arg(1);
        // The colour of the vehicle sold (2) and of the trade-in (9) come from one list, as do the
        // two type supplements 11 and 12 further down.
        case 2:
        case 9:
            return kGuideList.arg(2);
        case 3:
            return kGuideList.arg(4);
        case 4:
            return kGuideList.arg(5);
        case 5:
            return kGuideList.arg(6);
        case 6:
            return kGuideList.arg(10);
        case 7:
            return kGuideList.arg(8);
        case 8:
            return kSuiteGuideList.arg(1400);
        case 10:
            return kGuideList.arg(3);
        case 11:
        case 12:
            return kSuiteGuideList.arg(305);
        // The one query in this switch without a WHERE clause, so every row of the table is
        // offered.
        case 13:
            return QStringLiteral(
                "SELECT [TVS-Code],[TVS-NM] FROM  TVSShutokuZanka_New ORDER BY  [TVS-Code]");
        case 15:
            return kSuiteGuideList.arg(303);
        // Shows the group heading and the name joined in one text. Case 19 lists the headings of
        // this same table on their own.
        case 16:
            return QStringLiteral(
                "SELECT [TVS-Code], ([TVS-DaiNM] + [TVS-NM]) AS Name FROM TVSJidoushaZei WHERE ([TVS-DlDate] "
                "= 0) "
                "ORDER BY [TVS-Sort], [TVS-Code]");
        case 17:
            return QStringLiteral(
                "SELECT [TJyuryoZeiCode],[TJyuryoZeiName] FROM TJyuryoZei01 WHERE "
                "TJyuryoZei01.[TJyuryo-DlDate] = 0 "
                "ORDER BY [TJyuryoZeiSort] ASC,[TJyuryoZeiCode] ASC;");
        case 18:
            return QStringLiteral(
                "SELECT [TJibaiCode],[TJibaiName] FROM TJibaiRyokin01 WHERE [TJibaiKBN]=0 AND "
                "[TJibai-DlDate] = 0 "
                "ORDER BY [TJibaiSort] ASC,[TJibaiCode] ASC;");
        // Reduces the vehicle tax table to one row for each [TVS-DaiNM]. The code is the lowest
        // one in the group and not a code of the group itself: a heading with codes 3, 4 and 7 is
        // offered as 3. The groups are ordered by their lowest sort value.
        case 19:
            return QStringLiteral(
                "SELECT Code,Name FROM (SELECT MIN([TVS-Code]) AS Code, [TVS-DaiNM] AS Name,MIN([TVS-Sort]) "
                "AS Sort "
                "FROM TVSJidoushaZei WHERE [TVS-DlDate]=0 GROUP BY [TVS-DaiNM]) AS JZeiBun ORDER BY SORT");
        case 20:
            return kSuiteGuideList.arg(301);
        case 21:
            return kSuiteGuideList.arg(1401);
        case 22:
            return kSuiteGuideList.arg(1402);
        default:
            return {};  // 14: built by its own change handling
    }
}

// The name is a view onto a literal, while the data field is put together at run time and so has
// to own its text. The index follows the layout, with -1 for a control that stands alone.
struct Binding {
    QStringView name;
    int index;
    QString dataField;
};

// Bindings of one control each; the row arrays follow.
std::vector<Binding> bindings() {
    // The helpers set the record's name and a colon before the column, so info(u"TVSE-Tanto")
    // gives "TVSEstOrderInfo:TVSE-Tanto". Entries without a colon, such as those of the price
    // panel, give the column alone.
    const auto info = [](QStringView column) {
        return QStringLiteral("TVSEstOrderInfo:") + column.toString();
    };
    const auto sold = [](QStringView column) { return QStringLiteral("TVSVehiInfo:") + column.toString(); };
    const auto tradeIn = [](QStringView column) {
        return QStringLiteral("TVSVehiInfoIn:") + column.toString();
    };
    const auto statutory = [](QStringView column) {
        return QStringLiteral("TVSEstOrderlitigation:") + column.toString();
    };
    // Seven columns appear here and again in kAmounts, for example TVSE-Accessory on the parts
    // subtotal and on xNVSw5 3. A figure of an earlier step and its line on the amounts step are
    // thus bound to the same column, and renaming one means changing both.
    std::vector<Binding> b{
        {u"xNTotal", -1, info(u"TVSE-PaymentVL")},
        {u"xCVS", 0, info(u"TVSE-Tanto")},
        {u"xCVS", 1, info(u"TVSE-CarState")},
        {u"xFVSw0", 0, sold(u"TVSE-VehiID")},
        {u"xCVS", 7, info(u"TVSE-SKNo")},
        {u"xNTax", 0, QStringLiteral("TVSE-ZeiPer")},
        {u"xFVSw1", 0, sold(u"TVehi-Ruibetu1")},
        {u"xFVSw1", 1, sold(u"TVehi-Ruibetu2")},
        {u"xFVSw1", 4, sold(u"TVehi-Grade")},
        {u"xCVS", 2, info(u"TVSE-ColorNM")},
        {u"xFVSw1", 6, sold(u"TVehi-Katasiki")},
        {u"xFVSw1", 7, sold(u"TVehi-ShataiNo")},
        {u"xFVSw1", 8, info(u"TVSE-KHaikiryou")},
        {u"xFVSw1", 9, sold(u"Tvehi-ActKm")},
        {u"xFVSw1", 11, sold(u"TVehi-PlateBunrui")},
        {u"xFVSw1", 12, sold(u"TVehi-PlateKana")},
        {u"xFVSw1", 13, sold(u"TVehi-PlateNo")},
        {u"xCVS", 3, info(u"TVSE-HKeitai")},
        {u"xCVS", 4, info(u"TVSE-Hkikan")},
        {u"xCVS", 5, info(u"TVSE-HKm")},
        {u"xNVS", 0, info(u"TVSE-BodyPrice")},
        {u"xCVS", 11, sold(u"TVehi-Katasiki2")},
        {u"xTVSw1", 0, QStringLiteral("TVSVehi2Info:TVSE-Sobihin")},
        {u"xNVSwT2", 9, info(u"TVSE-SPAccessory")},
        {u"xNVSwF2", 16, info(u"TVSE-Accessory")},
        {u"xNVSwA3", 0, statutory(u"TVSE-JidoushaZei")},
        {u"xNVSwA3", 1, statutory(u"TVSE-JyuryouZei")},
        {u"xNVSwA3", 2, statutory(u"TVSE-Jibaiseki")},
        {u"xTVSwA3", 3, QStringLiteral("TVSE-FuzokuNM1")},
        {u"xNVSwA3", 3, statutory(u"TVSE-ShutokuZei")},
        {u"xTVSwA3", 10, QStringLiteral("TVSE-FuzokuNM1")},
        {u"xNVSwA3", 10, statutory(u"TVSE-RecyclVL")},
        {u"xNVSwA3r", 0, statutory(u"TVSE-RecyclJVL")},
        {u"xNVSwA3", 11, info(u"TVSE-Litigation")},
        {u"xNZSpan", 0, statutory(u"TVSE-JidoTaxTuki")},
        {u"xNZSpan", 1, statutory(u"TVSE-JyuryouKikan")},
        {u"xNZSpan", 2, statutory(u"TVSE-JibaiTuki")},
        {u"xNVSwA3r", 1, statutory(u"TVSE-ReSHDstVL")},
        {u"xNVSwA3r", 2, statutory(u"TVSE-ReAirbagVL")},
        {u"xNVSwA3r", 3, statutory(u"TVSE-ReFlouVL")},
        {u"xNVSwA3r", 4, statutory(u"TVSE-ReFlouCDVL")},
        {u"xNVSwA3r", 5, statutory(u"TVSE-RecyclSVL")},
        {u"xNVSwA3n", 0, info(u"TVSE-SHyoukaKin")},
        {u"xNVSwA3", 12, sold(u"TVehi-NewBodyPrice")},
        {u"xNVSwA3", 14, info(u"TVSE-SZeiZanPer")},
        {u"xNVSwZ3", 14, info(u"TVSE-Agency")},
        {u"xFVSw4", 0, tradeIn(u"TVehi-Ruibetu1")},
        {u"xFVSw4", 1, tradeIn(u"TVehi-Ruibetu2")},
        {u"xFVSw4", 10, tradeIn(u"TVehi-Katasiki")},
        {u"xFVSw4", 5, tradeIn(u"TVehi-ShataiNo")},
        {u"xFVSw4", 4, tradeIn(u"Tvehi-ActKm")},
        {u"xFVSw4", 7, tradeIn(u"TVehi-PlateBunrui")},
        {u"xFVSw4", 8, tradeIn(u"TVehi-PlateKana")},
        {u"xFVSw4", 9, tradeIn(u"TVehi-PlateNo")},
        {u"xCVS", 6, QStringLiteral("TVSEstOrderInVehi:TVSE-SAteiHTen")},
        {u"xNVSw4", 0, info(u"TVSE-InVehiVL")},
        {u"xNVSw4", 1, info(u"TVSE-InVehiLoanZan")},
        {u"xTVSw4", 0, QStringLiteral("TVSEstOrderInVehi:TVSE-SateiMemo")},
        {u"xFVSw4", 11, tradeIn(u"TVehi-Grade")},
        {u"xCVS", 9, QStringLiteral("TVSVehi2InfoIn:TVSE-ColorNM")},
        {u"xCVS", 10, QStringLiteral("TVSVehi2InfoIn:TVSE-Shift")},
        {u"xFVSw4", 12, QStringLiteral("TVSVehi2InfoIn:TVSE-KHaikiryou")},
        {u"xFVSw4", 13, QStringLiteral("TVSVehi2InfoIn:TVSE-Doors")},
        {u"xCVS", 12, tradeIn(u"TVehi-Katasiki2")},
        {u"xTVSw4", 1, QStringLiteral("TVSVehi2InfoIn:TVSE-Sobihin")},
        {u"xCVS", 8, QStringLiteral("TVehi-ExGas")},
        {u"xCVS", 15, QStringLiteral("TVehi-JikaKubun")},
        {u"xNVS", 2, QStringLiteral("TVehi-YukoNen")},
        {u"xCVS", 16, QStringLiteral("TVSE-JidoushaZei")},
        {u"xCVS", 17, QStringLiteral("TVehi-JuryoZeiCD")},
        {u"xCVS", 18, QStringLiteral("TVehi-JibaisekiCD")},
        {u"xCVS", 20, QStringLiteral("TVehi-Shubetu")},
        {u"xCVS", 21, QStringLiteral("TVehi-Hybrid")},
        {u"xCVS", 22, QStringLiteral("TVehi-FuelCost")},
    };
    // Both arrays run parallel to kTaxCaptions in amounts(). Entry 0 goes to xNTax 1 and xNVSw5
    // 18, entry 5 to xNTax 6 and xNVSw5 23.
    constexpr QStringView kRates[] = {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                      u"TVSE-Free3RT",   u"TVSE-Free4RT",     u"TVSE-AgencyRT"};
    constexpr QStringView kTaxes[] = {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK",
                                      u"TVSE-Free3GK",   u"TVSE-Free4GK",     u"TVSE-AgencyGK"};
    for (int i = 1; i <= 6; ++i) {
        b.push_back({u"xNTax", i, info(kRates[i - 1])});
        b.push_back({u"xNVSw5", 17 + i, info(kTaxes[i - 1])});
    }
    // Eighteen columns in the order of the captions in amounts(). A line moved there has to move
    // here as well, or it will show another column's figure.
    constexpr QStringView kAmounts[] = {
        u"TVSE-BodyPrice", u"TVSE-Discount", u"TVSE-BodyTaxable", u"TVSE-Accessory",  u"TVSE-SPAccessory",
        u"TVSE-FreeVL3",   u"TVSE-FreeVL4",  u"TVSE-Agency",      u"TVSE-Litigation", u"TVSE-SalesTotal",
        u"TVSE-TaxValue",  u"TVSE-mVL1",     u"TVSE-mVL2",        u"TVSE-InVehiVL",   u"TVSE-InVehiLoanZan",
        u"TVSE-ATotal",    u"TVSE-OriginVL", u"TVSE-OCommission"};
    for (int i = 0; i <= 17; ++i) {
        b.push_back({u"xNVSw5", i, info(kAmounts[i])});
    }
    b.push_back({u"xNVSw5", 24, info(u"TVSE-InVehiTaxGK")});
    b.push_back({u"xNTax", 7, info(u"TVSE-InVehiTaxRT")});
    const QString attached = QStringLiteral("TVSEstOrderAttachItem:");
    // Controls count from 0 and columns from 1, so row 8 is bound to TVSE-SPSiyouNM9. The loop
    // stops before the subtotal, which has its own entry above; the parts and agency loops work
    // the same way.
    for (int i = 0; i <= 8; ++i) {
        b.push_back({u"xFVSwT2", i, attached + QStringLiteral("TVSE-SPSiyouNM%1").arg(i + 1)});
        b.push_back({u"xNVSwT2", i, attached + QStringLiteral("TVSE-SPSiyouVL%1").arg(i + 1)});
    }
    for (int i = 0; i <= 15; ++i) {
        b.push_back({u"xFVSwF2", i, attached + QStringLiteral("TVSE-FuzokuNM%1").arg(i + 1)});
        b.push_back({u"xNVSwF2", i, attached + QStringLiteral("TVSE-FuzokuVL%1").arg(i + 1)});
    }
    // Only rows 4 to 9 have numbered columns, starting with TVSE-HikaNM1 for row 4. Rows 0 to 3
    // and 10 are fixed costs with entries of their own above.
    for (int i = 4; i <= 9; ++i) {
        b.push_back({u"xTVSwA3", i, statutory(QStringLiteral("TVSE-HikaNM%1").arg(i - 3))});
        b.push_back({u"xNVSwA3", i, statutory(QStringLiteral("TVSE-HikaVL%1").arg(i - 3))});
    }
    for (int i = 0; i <= 13; ++i) {
        b.push_back({u"xTVSwZ3", i, QStringLiteral("TVSEstOrderAgency:TVSE-AgencyNM%1").arg(i + 1)});
        b.push_back({u"xNVSwZ3", i, QStringLiteral("TVSEstOrderAgency:TVSE-AgencyVL%1").arg(i + 1)});
    }
    return b;
}

// The lower limit mirrors the upper one, so an amount may go below zero. The format groups
// thousands and shows no decimals.
void amountField(gv::ui::Num& field) {
    field.setFormat(QStringLiteral("#,##0"));
    field.setMinValue(-gv::ui::Num::kDefaultMaxValue);
    field.setMaxValue(gv::ui::Num::kDefaultMaxValue);
}

// Used for counts, periods and the parts of a date. Zero is within the range, so a field may stand
// at 0.
void wholeField(gv::ui::Num& field, double max) {
    field.setFormat(QStringLiteral("#0"));
    field.setMinValue(0);
    field.setMaxValue(max);
}

// Made for 2 or 3 places. Another number would be set as the decimal places but still be shown
// with two, because the format knows only these two cases. The limit of 999 is what makes "999.00"
// the widest two-place text.
void rateField(gv::ui::Num& field, int decimals) {
    field.setDecimalPlaces(decimals);
    field.setFormat(decimals == 3 ? QStringLiteral("#0.000") : QStringLiteral("#0.00"));
    field.setMinValue(0);
    field.setMaxValue(999);
}

}  // namespace fqv2vseo11_design

// Built on the first call and shared by every later one, so the reference stays good until the
// program ends.
const gv::ui::FormDesign& wizardDesign() {
    static const gv::ui::FormDesign design{FQV2VSEO11::kDesignWidth,
                                           FQV2VSEO11::kDesignHeight,
                                           u"見積注文簡単作成",
                                           {u"ＭＳ ゴシック", 9},
                                           fqv2vseo11_design::designControls()};
    return design;
}

// Run this once the form has created the controls of wizardDesign(): the pointers it gets back are
// used directly, without a test for null. The order inside matters, because whole arrays get a
// common setting first and single elements are then changed; an exception moved above its loop
// would be overwritten.
void applyWizardDesignDetails(FQV2VSEO11& form) {
    gv::ui::TabControl& tabs = *form.SSTab1();
    // The number of tabs comes first, so that captions 0 to 5 are set on pages that exist.
    tabs.setTabs(FQV2VSEO11::kSteps);
    for (int step = 0; step < FQV2VSEO11::kSteps; ++step) {
        tabs.setTabCaption(step, fqv2vseo11_design::kStepCaptions[step].toString());
    }
    for (const fqv2vseo11_design::Binding& b : fqv2vseo11_design::bindings()) {
        // Each name and index in bindings() has to match a control of the layout, since the result
        // of the lookup is used at once.
        form.control(b.name.toString(), b.index)->setDataField(b.dataField);
    }
    // Combo 14 is given an empty statement here, unlike the rest of the array.
    for (gv::ui::Combo* list : form.xCVS.all()) {
        list->setListSql(fqv2vseo11_design::listStatement(list->index()));
        list->setCaptionSize(90);
    }
    // The trade-in's colour and shift carry the byte width of their column.
    form.xCVS(9)->setWhatsThisHelpID(20);
    form.xCVS(10)->setWhatsThisHelpID(5);
    // The era lists sort by descending code, so the highest code comes first.
    for (gv::ui::Combo* era : form.xCDgg.all()) {
        era->setListSql(QStringLiteral(
            "SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc"));
        era->setCaptionSize(70);
    }
    for (gv::ui::Num* part : form.xNDate.all()) {
        // Field 16, for example, leaves 1 and is the month of date frame 5, limited to 12. The day
        // allows 31 whatever the month, as each field is limited by itself.
        const int which = part->index() % 3;
        fqv2vseo11_design::wholeField(*part, which == 0 ? 99 : (which == 1 ? 12 : 31));
    }
    // A first registration is a year and a month: the day stays 1 out of sight.
    form.xNDate(8)->setVisible(false);
    form.xNDate(17)->setVisible(false);

    // Treats every field of these arrays as an amount, including a few that are not; those are
    // corrected below. The braces hold pointers of one type, so only an array of the same type as
    // these can join the list.
    for (const auto& array : {&form.xNVS, &form.xNVSw4, &form.xNVSw5, &form.xNVSwF2, &form.xNVSwT2,
                              &form.xNVSwZ3, &form.xNVSwA3, &form.xNVSwA3r, &form.xNVSwA3n}) {
        for (gv::ui::Num* amount : array->all()) {
            fqv2vseo11_design::amountField(*amount);
        }
    }
    fqv2vseo11_design::amountField(*form.xNTotal());
    // Takes back the amount format that the loop above has just given to the inspection period.
    fqv2vseo11_design::wholeField(*form.xNVS(2), 99);
    for (gv::ui::Num* period : form.xNZSpan.all()) {
        fqv2vseo11_design::wholeField(*period, 99);
    }
    for (gv::ui::Num* rate : form.xNTax.all()) {
        fqv2vseo11_design::rateField(*rate, 2);
    }
    // These three are rates inside arrays of amounts, so they have to follow the loop: the
    // residual rate with three places, and the tax rates of the used and the new vehicle with two.
    fqv2vseo11_design::rateField(*form.xNVSwA3(14), 3);
    fqv2vseo11_design::rateField(*form.xNVSwA3(18), 2);
    fqv2vseo11_design::rateField(*form.xNVSwA3n(1), 2);
    for (int i = 0; i <= 17; ++i) {
        form.xNVSw5(i)->setCaptionSize(150);
    }
    // Element 24 gets 110 here and then 150 on the line after the loop, because it stands in the
    // wide column with 0 to 17 and not in the narrow breakdown. The later call has to stay last.
    for (int i = 18; i <= 24; ++i) {
        form.xNVSw5(i)->setCaptionSize(110);
    }
    form.xNVSw5(24)->setCaptionSize(150);
    form.xNTotal()->setCaptionSize(100);
    // The total is for display: locked against typing and left out of the tab order.
    form.xNTotal()->setLocked(true);
    form.xNTotal()->setTabStop(false);
    // The statutory list's names: the four fixed rows and the recycling fee are not typed.
    constexpr QStringView kNames[] = {u"自 動 車 税", u"自 動 車 重 量 税", u"自 賠 責 保 険 料",
                                      u"自 動 車 取 得 税"};
    for (int fixed = 0; fixed < 4; ++fixed) {
        form.xTVSwA3(fixed)->setText(kNames[fixed].toString());
    }
    form.xTVSwA3(10)->setText(QStringLiteral("リサイクル料金"));
    // Rows 4 to 9 are left out on purpose of the list, as their names are bound to columns and may
    // be typed.
    for (int fixed : {0, 1, 2, 3, 10}) {
        form.xTVSwA3(fixed)->setLocked(true);
        form.xTVSwA3(fixed)->setTabStop(false);
    }
    // The three fields on the used vehicle's detail panel only show values, and none of them has
    // an entry in bindings().
    for (gv::ui::Field* shown : form.xFVSw3.all()) {
        shown->setLocked(true);
        shown->setTabStop(false);
    }
    form.xLShutokuInfo()->setForeColor(0x0000FF);

    // Hidden as designed: the equipment texts (shown with the second vehicle records), the
    // trade-in tax (shown with the tax rates), the detail panels, the price-list panel and
    // the lists that open under a field.
    for (gv::ui::Control* hidden : std::initializer_list<gv::ui::Control*>{
             form.xTVSw1(0), form.xTVSw4(1), form.xNVS(1), form.xNVSw5(24), form.xNTax(7), form.xLVSInfo(21),
             form.TaxEnvPanel(), form.FrameTax(), form.Frame10(), form.Frame12(), form.Label1(20),
             form.FramePriceAj(), form.vsNavi(0), form.vsNavi(1), form.vsTVSSuzukiIF()}) {
        // For the panels only the frame is hidden and not each control in it, so their contents
        // depend on the frame's visibility. The list names its element type because the controls
        // are of different classes and need the common base pointer.
        hidden->setVisible(false);
    }
    // Starts switched off, so it does not tick until it is enabled.
    form.Timer_Unload()->setEnabled(false);

    constexpr const char* kKeys[] = {"VK_F1", "VK_F2", "VK_F3", "VK_F4",  "VK_F5",  "VK_F6",
                                     "VK_F7", "VK_F8", "VK_F9", "VK_F10", "VK_F11", "VK_F12"};
    // The index picks the key name, so button 0 gets VK_F1 and button 10, 確定, gets VK_F11. The
    // array of names has twelve entries, enough for the buttons 0 to 11 that commandBar() adds.
    for (gv::ui::CmdBtn* button : form.xCmdBtn.all()) {
        button->setVKeyName(QString::fromLatin1(kKeys[button->index()]));
    }
    // The dealer import's button bore only a picture; a caption says the same where no icon
    // theme draws one.
    form.xCmdBtn(6)->setCaption(QStringLiteral("スズキ取込"));
    form.xCmdBtn(6)->setToolTipText(QStringLiteral("スズキメーカーサイト取込"));
}

}  // namespace garavio::estimate
