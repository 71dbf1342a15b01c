/*
 * Sets up the totals dialog in two passes. totalsDialogDesign builds one shared table of controls
 * with their kind, index, position, container and caption; applyTotalsDesignDetails then gives a
 * form that already has those controls its data columns, formats, limits, locks, list queries and
 * starting visibility. The two are tied together by control names and index ranges alone, so a
 * change to the rows in one has to be followed in the other. Positions count from the container a
 * control names, or from the form if it names none.
 */
#include "voucher/totals/fqv2xd122_1_design.h"

#include <QIcon>

#include <vector>

#include "foundation/era_fields.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/timer.h"
#include "voucher/fqv2xd122_design.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher {

using gv::ui::ControlDesign;
using gv::ui::kind;
using Cb = gv::ui::Combo;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;

namespace {

constexpr int kBoxHeight = 285;   // height of a field
// Row step and box height are both 285, so the rows touch without a gap.
constexpr int kSummaryTop = 300;  // the first class row
constexpr int kRowStep = 285;     // class rows
// Ten class rows and a gap of 255 for the heading come first: 300 + 2850 + 255 = 3405.
constexpr int kPartsTop = kSummaryTop + 10 * kRowStep + 255;

// Columns of the class summary: line total (with the class name as its caption), rate,
// discount, sales, cost.
constexpr int kSumLeft = 60, kSumWidth = 2760;
// Each column starts 30 after the end of the one before, here 60 + 2760 + 30 = 2850. Widening a
// column means moving all those to its right; the last one now ends at 7785 in a panel 7890 wide.
constexpr int kPerLeft = 2850, kPerWidth = 870;
constexpr int kNebLeft = 3750, kNebWidth = 1275;
constexpr int kUriLeft = 5055, kUriWidth = 1350;
constexpr int kGenLeft = 6435, kGenWidth = 1350;

// Looked up by the index of xNSeikyu, not by the order on screen. Entries 2 and 7 are empty
// because these tax amounts stand right beside the rate boxes 1 and 6, whose caption serves both.
constexpr QStringView kSeikyuCaptions[] = {
    u"整備金額  小計", u"消費税　％",     u"",           u"整備金額  合計",
    u"諸費用　非課税", u"諸費用　　課税", u"消費税　％", u"",
    u"諸費用 　 合計", u"預り金",         u"端数値引",   u"請求金額　合計",
    u"自賠責　月数",
};

// The fixed part of the design; the twenty class rows and the ten cost rows are added in
// order by buildDesign.
std::vector<ControlDesign> buildDesign() {
    // Makes just the summary panel and its headings; totalsDialogDesign appends the rows and the
    // other panels to the returned list. A container is entered ahead of the controls that name
    // it, here and in the rest of the table.
    std::vector<ControlDesign> c;
    // class summary
    c.push_back({kind<Fr>, u"MainPanel", 0, {45, -60, 7890, 6945}});
    c.push_back({kind<Lb>, u"Label1", 0, {kSumLeft, 60, 1200, 225}, {u"MainPanel", 0}, u"技 術 料"});
    c.push_back(
        {kind<Lb>, u"Label1", 1, {kSumLeft + 1230, 60, 1500, 225}, {u"MainPanel", 0}, u"明 細 合 計"});
    c.push_back({kind<Lb>, u"Label1", 2, {kPerLeft, 60, kPerWidth, 225}, {u"MainPanel", 0}, u"値引％"});
    c.push_back({kind<Lb>, u"Label1", 3, {kNebLeft, 60, kNebWidth, 225}, {u"MainPanel", 0}, u"値 引 額"});
    c.push_back({kind<Lb>, u"Label1", 4, {kUriLeft, 60, kUriWidth, 225}, {u"MainPanel", 0}, u"売 上 金 額"});
    c.push_back({kind<Lb>, u"Label1", 5, {kGenLeft, 60, kGenWidth, 225}, {u"MainPanel", 0}, u"原　　価"});
    c.push_back(
        {kind<Lb>, u"Label1", 6, {kSumLeft, kPartsTop - 270, 1200, 225}, {u"MainPanel", 0}, u"部 品 代"});
    return c;
}

}  // namespace

// The design is built once: a table of fixed controls and the rows that repeat.
const gv::ui::FormDesign& totalsDialogDesign() {
    // Built on the first call and kept for the life of the program, so later calls return the same
    // design. It has to be declared before the design below, which is initialised from it.
    static const std::vector<ControlDesign> controls = [] {
        std::vector<ControlDesign> c = buildDesign();
        // Rows 1 to 10 are labour, 11 to 20 parts, and 21 the total of both. Row 1 lies at 300,
        // row 10 at 300 + 9 * 285 = 2865, row 11 at 3405 and row 21 at 3405 + 2850 + 60 = 6315.
        for (int i = 1; i <= 21; ++i) {
            const int top = i <= 10   ? kSummaryTop + (i - 1) * kRowStep
                            : i <= 20 ? kPartsTop + (i - 11) * kRowStep
                                      : kPartsTop + 10 * kRowStep + 60;
            c.push_back({kind<Nm>, u"xNSum", i, {kSumLeft, top, kSumWidth, kBoxHeight}, {u"MainPanel", 0}});
            // The total row has no rate box, so loops over xNPer must stop at 20.
            if (i <= 20) {
                c.push_back(
                    {kind<Nm>, u"xNPer", i, {kPerLeft, top, kPerWidth, kBoxHeight}, {u"MainPanel", 0}});
            }
            c.push_back({kind<Nm>, u"xNNeb", i, {kNebLeft, top, kNebWidth, kBoxHeight}, {u"MainPanel", 0}});
            c.push_back({kind<Nm>, u"xNUri", i, {kUriLeft, top, kUriWidth, kBoxHeight}, {u"MainPanel", 0}});
            c.push_back({kind<Nm>, u"xNGen", i, {kGenLeft, top, kGenWidth, kBoxHeight}, {u"MainPanel", 0}});
        }
        // Starts 1500 left of the sales column and is 2850 wide, so both end at 6405.
        c.push_back({kind<Nm>,
                     u"xNAra",
                     0,
                     {kUriLeft - 1500, 6570, 2850, kBoxHeight},
                     {u"MainPanel", 0},
                     u"粗利金額"});

        // dates, kinds, remarks, notes or lease: its top lies under the cost panel
        c.push_back({kind<Fr>, u"MainPanel", 2, {7905, 1500, 7245, 2625}});
        // The date numbering is regular: DateFrame n holds the era combo xCDen n + 1 and the parts
        // xNDate 3n to 3n + 2. Frame 1 thus has combo 2 and parts 3, 4 and 5. The remainder test
        // in applyTotalsDesignDetails relies on these groups of three.
        c.push_back({kind<Fr>, u"DateFrame", 1, {60, 330, 3540, kBoxHeight}, {u"MainPanel", 2}});
        c.push_back({kind<Cb>, u"xCDen", 2, {0, 0, 2160, kBoxHeight}, {u"DateFrame", 1}, u"次回　車検日"});
        c.push_back({kind<Nm>, u"xNDate", 3, {2190, 0, 450, kBoxHeight}, {u"DateFrame", 1}});
        c.push_back({kind<Nm>, u"xNDate", 4, {2670, 0, 420, kBoxHeight}, {u"DateFrame", 1}});
        c.push_back({kind<Nm>, u"xNDate", 5, {3120, 0, 420, kBoxHeight}, {u"DateFrame", 1}});
        c.push_back({kind<Fr>, u"DateFrame", 2, {3660, 330, 3540, kBoxHeight}, {u"MainPanel", 2}});
        c.push_back({kind<Cb>, u"xCDen", 3, {0, 0, 2160, kBoxHeight}, {u"DateFrame", 2}, u"次回自賠責満期"});
        c.push_back({kind<Nm>, u"xNDate", 6, {2190, 0, 450, kBoxHeight}, {u"DateFrame", 2}});
        c.push_back({kind<Nm>, u"xNDate", 7, {2670, 0, 420, kBoxHeight}, {u"DateFrame", 2}});
        c.push_back({kind<Nm>, u"xNDate", 8, {3120, 0, 420, kBoxHeight}, {u"DateFrame", 2}});
        c.push_back({kind<Cb>, u"xCDen", 4, {60, 675, 2340, kBoxHeight}, {u"MainPanel", 2}, u"来店区分"});
        c.push_back({kind<Cb>, u"xCDen", 5, {2460, 675, 2340, kBoxHeight}, {u"MainPanel", 2}, u"配車区分"});
        c.push_back({kind<Cb>, u"xCDen", 6, {4860, 675, 2340, kBoxHeight}, {u"MainPanel", 2}, u"代車区分"});
        c.push_back({kind<Fd>, u"xFSeikyu", 0, {60, 1005, 7140, kBoxHeight}, {u"MainPanel", 2}, u"適用１"});
        c.push_back({kind<Fd>, u"xFSeikyu", 1, {60, 1320, 7140, kBoxHeight}, {u"MainPanel", 2}, u"適用２"});
        c.push_back({kind<Fr>, u"Frame2", 0, {60, 1650, 7140, 900}, {u"MainPanel", 2}, u"備考"});
        c.push_back({kind<Fd>, u"xFSeikyu", 2, {60, 240, 7020, kBoxHeight}, {u"Frame2", 0}, u"備考１"});
        c.push_back({kind<Fd>, u"xFSeikyu", 3, {60, 555, 7020, kBoxHeight}, {u"Frame2", 0}, u"備考２"});
        // Takes exactly the same place as the remarks frame above, so only one of the two can be
        // in view. The lease frame starts hidden, and code that shows it has to hide the other.
        c.push_back({kind<Fr>, u"Frame2", 1, {60, 1650, 7140, 900}, {u"MainPanel", 2}, u"リース情報"});
        c.push_back({kind<Fd>, u"xFSeikyu", 4, {60, 240, 3480, kBoxHeight}, {u"Frame2", 1}, u"点検管理番号"});
        c.push_back({kind<Fd>, u"xFSeikyu", 5, {3600, 240, 3480, kBoxHeight}, {u"Frame2", 1}, u"承認番号"});
        c.push_back({kind<Fd>, u"xFSeikyu", 6, {60, 555, 3480, kBoxHeight}, {u"Frame2", 1}, u"契約番号"});
        c.push_back({kind<Fd>, u"xFSeikyu", 7, {3600, 555, 3480, kBoxHeight}, {u"Frame2", 1}, u"伝票番号"});

        // miscellaneous costs
        c.push_back({kind<Fr>, u"MainPanel", 1, {7935, 15, 7215, 1770}});
        c.push_back({kind<Lb>, u"Label2", 0, {60, 45, 1200, 225}, {u"MainPanel", 1}, u"諸 費 用"});
        c.push_back(
            {kind<Nm>, u"xNSeikyu", 12, {3420, 15, 1800, kBoxHeight}, {u"MainPanel", 1}, u"自賠責　月数"});
        c.push_back({kind<Lb>, u"Label2", 1, {5250, 45, 450, 225}, {u"MainPanel", 1}, u"ヶ月"});
        // The button indices are the cases of xfCmdBtn_Click: 0 opens the cost list and 2 deletes
        // the current cost. Button 1, which closes the list, sits on the list panel itself.
        c.push_back({kind<Cmd>, u"xfCmdBtn", 0, {6420, 15, 330, kBoxHeight}, {u"MainPanel", 1}, u"？"});
        c.push_back({kind<Cmd>, u"xfCmdBtn", 2, {6780, 15, 330, kBoxHeight}, {u"MainPanel", 1}, u"×"});
        for (int k = 1; k <= 10; ++k) {
            const int left = k <= 5 ? 60 : 3600;
            // Five rows in each of two columns. For k = 7, left is 3600 and top is 330 + (6 % 5) *
            // 285 = 615. The fifth row ends at 1755, just inside the panel height of 1770.
            const int top = 330 + ((k - 1) % 5) * kRowStep;
            c.push_back({kind<Nm>, u"xNSyohi", k, {left, top, 2940, kBoxHeight}, {u"MainPanel", 1}});
            c.push_back({kind<Lb>, u"xFSZei", k, {left + 2970, top + 30, 480, 225}, {u"MainPanel", 1}});
        }

        // billing, with its shadow behind it
        c.push_back({kind<Fr>, u"Picture5", -1, {8025, 4185, 7170, 2595}});
        c.push_back({kind<Fr>, u"MainPanel", 3, {7950, 4155, 7200, 2535}});
        c.push_back({kind<Lb>, u"Label3", 0, {60, 30, 1200, 225}, {u"MainPanel", 3}, u"請 求 額"});
        struct Box {
            int index, left, top, width;
        };
        // Box 12, the months of insurance, is left out here because it stands on the cost panel.
        constexpr Box kBoxes[] = {
            {0, 60, 285, 3300},  {1, 3420, 285, 2280},  {2, 5730, 285, 1410},  {3, 60, 585, 3300},
            {4, 60, 885, 3300},  {5, 60, 1185, 3300},   {6, 3420, 1185, 2280}, {7, 5730, 1185, 1410},
            {8, 60, 1485, 3300}, {9, 3420, 1485, 3720}, {10, 60, 1785, 3300},  {11, 3420, 1785, 3720},
        };
        for (const Box& b : kBoxes) {
            c.push_back({kind<Nm>,
                         u"xNSeikyu",
                         b.index,
                         {b.left, b.top, b.width, kBoxHeight},
                         {u"MainPanel", 3},
                         kSeikyuCaptions[b.index]});
        }
        c.push_back({kind<Cb>, u"xCDen", 0, {3420, 585, 3720, kBoxHeight}, {u"MainPanel", 3}, u"消費税端数"});
        c.push_back({kind<Fr>, u"DateFrame", 0, {60, 2130, 4200, kBoxHeight}, {u"MainPanel", 3}});
        c.push_back({kind<Cb>, u"xCDen", 1, {0, 0, 2400, kBoxHeight}, {u"DateFrame", 0}, u"預金 入金日"});
        c.push_back({kind<Nm>, u"xNDate", 0, {2430, 0, 570, kBoxHeight}, {u"DateFrame", 0}});
        c.push_back({kind<Nm>, u"xNDate", 1, {3030, 0, 570, kBoxHeight}, {u"DateFrame", 0}});
        c.push_back({kind<Nm>, u"xNDate", 2, {3630, 0, 570, kBoxHeight}, {u"DateFrame", 0}});

        // the cost list
        c.push_back({kind<Fr>, u"Navi_panel", -1, {8805, 30, 2250, 1926}});
        c.push_back({kind<gv::ui::Grid>, u"vsNavi", 0, {0, 0, 2250, 1876}, {u"Navi_panel"}});
        c.push_back({kind<Cmd>, u"xfCmdBtn", 1, {1950, 0, 285, 255}, {u"Navi_panel"}, u"×"});

        // command bar
        c.push_back({kind<Fr>, u"Frame1", -1, {60, 6780, 15165, 1170}});
        // An empty caption marks a button without a function; applyTotalsDesignDetails hides it.
        constexpr QStringView kCaptions[] = {u"保存印刷", u"保存のみ", u"", u"", u"", u"",
                                             u"メカ按分", u"請求按分", u"", u"", u"", u"戻る"};
        // Buttons follow each other without gaps. Button 11 starts at 15 + 11 * 1215 = 13380,
        // which is 30 past the right edge of Picture3 at 10230 + 3120 = 13350.
        for (int i = 0; i <= 11; ++i) {
            c.push_back(
                {kind<Cmd>, u"xCmdBtn", i, {15 + i * 1215, 120, 1215, 1000}, {u"Frame1"}, kCaptions[i]});
        }
        // Lies over the places of buttons 2 to 5, which have no caption and are hidden. Giving one
        // of them a caption would put it in the way of this box.
        c.push_back({kind<gv::ui::Check>,
                     u"chkSample",
                     -1,
                     {2460, 420, 3600, 360},
                     {u"Frame1"},
                     u"サンプル登録する。",
                     {{}, 12, true}});
        // Over the places of the hidden buttons 8 to 10 only: button 11 (戻る) stays whole.
        c.push_back({kind<Fr>, u"Picture3", -1, {10230, 120, 3120, 1000}, {u"Frame1"}});
        c.push_back({kind<gv::ui::Image>, u"Image1", -1, {30, 330, 360, 360}, {u"Picture3"}});
        c.push_back({kind<Nm>, u"xNDen", 5, {420, 30, 2670, kBoxHeight}, {u"Picture3"}, u"ｷｰﾌﾟｵｲﾙ"});
        c.push_back({kind<Nm>, u"xNDen", 6, {420, 345, 2670, kBoxHeight}, {u"Picture3"}, u"補充"});
        c.push_back({kind<Nm>, u"xNDen", 7, {420, 660, 2670, kBoxHeight}, {u"Picture3"}, u"使用"});
        c.push_back({kind<gv::ui::Timer>, u"Timer_Unload", -1, {}});
        return c;
    }();
    // The form is 15 larger than the far corner of the command bar, which ends at 15225 by 7950.
    static const gv::ui::FormDesign design{15240, 7965, {}, {u"ＭＳ ゴシック", 9}, controls};
    return design;
}

namespace {

// Gives the code and title of the entries under one title number, leaving out those with a
// deletion date. The number is an int, so it can go into the text without quoting.
QString guideList(int titleNo) {
    return QStringLiteral(
               "SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=%1 AND "
               "[TGuide-DlDate] = 0 "
               "ORDER BY  [TGuide-Sort],[TGuide-Code]")
        .arg(titleNo);
}

// chooseCost reads these columns by position: 0 name, 1 code, 2 tax flag, 3 sum. Changing their
// order here would store values under the wrong names there.
const QString kCostList = QStringLiteral(
    "SELECT  [THiyo-Name], [THiyo-Code], [THiyo-Zei], [THiyo-Sum] FROM  THiyoInfo WHERE  ([THiyo-DlDate] = "
    "0) "
    "ORDER BY [THiyo-Sort],[THiyo-Code]");

// Lets a box go as far below zero as the default maximum lies above it. The maximum is left alone,
// so boxes with a limit of their own set it separately.
void amountBox(gv::ui::Num& box, const QString& format, int decimals = 0) {
    box.setFormat(format);
    box.setDecimalPlaces(decimals);
    box.setMinValue(-gv::ui::Num::kDefaultMaxValue);
}

}  // namespace

// Needs a form whose controls have already been made from totalsDialogDesign, since it reaches
// each one by name and index and reads back the button captions.
void applyTotalsDesignDetails(FQV2XD122_1& form) {
    form.setBackColor(0xFAE4D2);
    form.setBorderStyle(0);
    form.setMaxButton(false);
    form.setShowInTaskbar(false);
    for (int i = 1; i <= 21; ++i) {
        if (i <= 20) {
            // The design label of the line total names the class-code column it shows.
            form.xNSum(i)->setCaption(QStringLiteral("TDenSum-CD%1").arg(i));
            // Rows 1 to 20 are each tied to the numbered columns of their class. Row 21 gets no
            // data field, as its figures are totals of the rows above.
            form.xNSum(i)->setDataField(QStringLiteral("TDenSum-Mae%1").arg(i));
            form.xNPer(i)->setDataField(QStringLiteral("TDenSum-Per%1").arg(i));
            form.xNNeb(i)->setDataField(QStringLiteral("TDenSum-Nebiki%1").arg(i));
            form.xNUri(i)->setDataField(QStringLiteral("TDenSum-Ato%1").arg(i));
            form.xNGen(i)->setDataField(QStringLiteral("TDenSum-Genka%1").arg(i));
            amountBox(*form.xNPer(i), QStringLiteral("0.0"), 1);
            form.xNPer(i)->setMaxValue(100);
        } else {
            form.xNSum(i)->setCaption(QStringLiteral("整 備 代"));
        }
        form.xNSum(i)->setCaptionSize(100);
        // The rate is not in this list: it has one decimal of its own and does not exist in row
        // 21.
        for (gv::ui::Num* box : {form.xNSum(i), form.xNNeb(i), form.xNUri(i), form.xNGen(i)}) {
            amountBox(*box, QStringLiteral("#,##0"));
        }
        // Only the rate and the discount are edited here.
        for (gv::ui::Num* box : {form.xNSum(i), form.xNUri(i), form.xNGen(i)}) {
            box->setLocked(true);
            box->setTabStop(false);
        }
    }
    // In rows 1 to 20 the discount stays open for entry, but in the total row it is a sum and is
    // locked like the rest.
    form.xNNeb(21)->setLocked(true);
    form.xNNeb(21)->setTabStop(false);
    amountBox(*form.xNAra(0), QStringLiteral("#,##0"));
    form.xNAra(0)->setLocked(true);
    form.xNAra(0)->setTabStop(false);

    for (int k = 1; k <= 10; ++k) {
        // As in the class rows, the caption starts as the name of the column to show. chooseCost
        // and deleteCost later set the cost's name or an empty text there, and an empty caption
        // means that the row holds no cost.
        form.xNSyohi(k)->setCaption(QStringLiteral("TDenHiyo-Name%1").arg(k));
        form.xNSyohi(k)->setCaptionSize(120);
        form.xNSyohi(k)->setDataField(QStringLiteral("TDenHiyo-Gaku%1").arg(k));
        amountBox(*form.xNSyohi(k), QStringLiteral("#,##0"));
        // The column holds a number, while chooseCost shows 課税 in this label for any value other
        // than 0 and nothing for 0.
        form.xFSZei(k)->setDataField(QStringLiteral("TDenHiyo-Flg%1").arg(k));
    }
    form.xfCmdBtn(0)->setToolTipText(QStringLiteral("諸費用項目を表示します。"));
    form.xfCmdBtn(1)->setToolTipText(QStringLiteral("閉じる"));
    form.xfCmdBtn(2)->setToolTipText(QStringLiteral("選択された諸費用項目を削除します。"));
    // The grid carries its query in the tag.
    form.vsNavi(0)->setTag(kCostList);
    // Without fixed rows the first cost is row 0, which is why chooseCost accepts 0 as a valid
    // row.
    form.vsNavi(0)->setFixedRows(0);
    form.vsNavi(0)->setFixedCols(0);
    form.vsNavi(0)->setSelectionMode(gv::ui::SelectionMode::ByRow);
    form.Navi_panel()->setVisible(false);

    // In the order of the xNSeikyu index. Boxes 3, 8 and 11 are totals and 10 is the rounding
    // discount; they name no column.
    constexpr QStringView kSeikyuColumns[] = {
        u"TDenBase-UriKei",
        u"TDenBase-UriZeiritu",
        u"TDenBase-UriZeiGaku",
        u"",
        u"TDenBase-HikaZeiKei",
        u"TDenBase-KaZeiKei",
        u"TDenBase-HiyoZeiRitu",
        u"TDenBase-HiyoZeiGaku",
        u"",
        u"TDenBase-Azukari",
        u"",
        u"",
        u"TDenBase-JibaiTuki",
    };
    for (int i = 0; i <= 12; ++i) {
        gv::ui::Num& box = *form.xNSeikyu(i);
        box.setDataField(kSeikyuColumns[i].toString());
        // Boxes 1 and 6 are tax rates in percent, with one decimal and at most 100. Box 12 counts
        // months up to 99 and does not pass through amountBox, so its minimum stays as it was.
        if (i == 1 || i == 6) {
            amountBox(box, QStringLiteral("0.0"), 1);
            box.setMaxValue(100);
        } else if (i == 12) {
            box.setFormat(QStringLiteral("#0"));
            box.setMaxValue(99);
        } else {
            amountBox(box, QStringLiteral("#,##0"));
        }
    }
    // The three totals are for display, so they are locked and the Tab key passes over them.
    for (int i : {3, 8, 11}) {
        form.xNSeikyu(i)->setLocked(true);
        form.xNSeikyu(i)->setTabStop(false);
    }
    form.xCDen(0)->setVisible(false);
    form.xCDen(0)->setDataField(QStringLiteral("TDenBase-SyoHasu"));
    form.xCDen(0)->setListSql(guideList(1103));
    for (int i = 1; i <= 3; ++i) {
        form.xCDen(i)->setListSql(kEraList);
    }
    // Each combo gets its own guide list and the voucher column that its choice belongs to.
    constexpr struct {
        int index, titleNo;
        QStringView column;
    } kGuides[] = {{4, 403, u"TDenBase-Raiten"}, {5, 404, u"TDenBase-Haisha"}, {6, 405, u"TDenBase-Daisha"}};
    for (const auto& g : kGuides) {
        form.xCDen(g.index)->setListSql(guideList(g.titleNo));
        form.xCDen(g.index)->setDataField(g.column.toString());
    }
    for (gv::ui::Num* part : form.xNDate.all()) {
        // Remainder 0 picks the first part of each date, indices 0, 3 and 6, which takes up to 99.
        // Index 4, for example, leaves 1 and gets 0 here.
        part->setMaxValue(part->index() % 3 == 0 ? 99 : 0);
    }
    // A part filled moves on to the next, as in every other date of the suite.
    EnterEraDatesPartByPart(form.xNDate.all());
    // The order is not that of the column numbers: the two lines above the remarks frame use Memo3
    // and Memo4, while the remarks themselves use Memo1 and Memo2. Entries 4 to 7 belong to the
    // lease frame.
    constexpr QStringView kTextColumns[] = {
        u"TDenBase-Memo3", u"TDenBase-Memo4", u"TDenBase-Memo1", u"TDenBase-Memo2",
        u"TDenBase-TKNo",  u"TDenBase-SNNo",  u"TDenBase-KKNo",  u"TDenBase-LDenNo",
    };
    for (int i = 0; i <= 7; ++i) {
        form.xFSeikyu(i)->setDataField(kTextColumns[i].toString());
    }
    form.Frame2(1)->setVisible(false);

    form.Picture5()->setBackColor(0);
    for (int i = 0; i <= 11; ++i) {
        gv::ui::CmdBtn& button = *form.xCmdBtn(i);
        // Button indices start at 0 and function keys at 1, so button 0 answers to F1 and button
        // 11 to F12.
        button.setVKeyName(QStringLiteral("VK_F%1").arg(i + 1));
        button.setCaptionStd(button.Caption());
        // Visibility follows from the caption alone, so a button appears once its entry in the
        // design table has a text.
        button.setVisible(!button.Caption().isEmpty());
    }
    form.chkSample()->setForeColor(0xC00000);
    form.chkSample()->setVisible(false);
    // The oil quantities are shown with two decimals and cannot be edited here.
    for (int i = 5; i <= 7; ++i) {
        amountBox(*form.xNDen(i), QStringLiteral("#,##0.00"), 2);
        form.xNDen(i)->setLocked(true);
        form.xNDen(i)->setTabStop(false);
    }
    // The timer starts switched off, so code that wants it has to enable it and give it an
    // interval.
    form.Timer_Unload()->setEnabled(false);
    form.Timer_Unload()->setInterval(0);
}

}  // namespace garavio::voucher
