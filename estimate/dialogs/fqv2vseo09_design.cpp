#include "estimate/dialogs/fqv2vseo09_design.h"

#include "estimate/dialogs/fqv2vseo09.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"

namespace garavio::estimate {

using gv::ui::kind;
using Cb = gv::ui::Combo;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo09_design {

constexpr gv::ui::Twips kRow = 480;
constexpr gv::ui::Twips kTop = 90;
constexpr gv::ui::Twips kHeight = 300;
constexpr gv::ui::Twips kLeft = 60;
constexpr gv::ui::Twips kWidth = 4980;
// The automobile tax's two lists stand right of their group label.
constexpr gv::ui::Twips kGroupLeft = 1260;
constexpr gv::ui::Twips kGroupWidth = kLeft + kWidth - kGroupLeft;

constexpr gv::ui::Twips rowTop(int row) {
    return kTop + row * kRow;
}

constexpr gv::ui::Rect row(int r, gv::ui::Twips left = kLeft, gv::ui::Twips width = kWidth) {
    return {left, rowTop(r), width, kHeight};
}

constexpr gv::ui::DesignRef kInput{u"SubFrame", 6};

// The dialog's title standing down its left edge; the input frame with the lists from the fee
// set's vehicle class to the fuel-economy class, the automobile tax's classification and class
// grouped under their label, the tax panel under the rate, the three hidden acquisition-tax
// controls where the kind's row ends; the bar of buttons at the bottom.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Lb>, u"xLVSInfo", 0, {15, 15, 420, 6840}, {}, u"　料　金　設　定", {u"", 12, true}},
    {kind<Fr>, u"Frame2", 2, {450, 15, 5265, 6840}},
    {kind<Fr>, u"SubFrame", 6, {45, 45, 5175, 6750}, {u"Frame2", 2}},
    {kind<Cb>, u"xCVS", 7, row(0), kInput, u"車種"},
    {kind<Cb>, u"xCVS", 0, row(1), kInput, u"自事家用"},
    {kind<Nm>, u"xNVS", 1, row(2, kLeft, 2100), kInput, u"車検期間"},
    {kind<Lb>, u"xLUnit", 0, row(2, 2220, 400), kInput, u"年"},
    {kind<Lb>,
     u"xLVSInfo",
     1,
     {kLeft, rowTop(3), kGroupLeft - kLeft - 60, kRow + kHeight},
     kInput,
     u"　自動車税　"},
    {kind<Cb>, u"xCVS", 4, row(3, kGroupLeft, kGroupWidth), kInput, u"自税分類"},
    {kind<Cb>, u"xCVS", 1, row(4, kGroupLeft, kGroupWidth), kInput, u"自動車税"},
    {kind<Cb>, u"xCVS", 2, row(5), kInput, u"重量税"},
    {kind<Cb>, u"xCVS", 3, row(6), kInput, u"自賠責"},
    {kind<Nm>, u"xNVS", 0, row(7, kLeft, 2100), kInput, u"消費税率"},
    {kind<Lb>, u"xLUnit", 1, row(7, 2220, 400), kInput, u"％"},
    {kind<Fr>, u"TaxEnvPanel", -1, {kLeft, rowTop(8) - 30, kWidth, kHeight + 60}, kInput},
    {kind<Lb>, u"xLVSInfo", 3, {0, 30, 1440, kHeight}, {u"TaxEnvPanel"}, u"消費税運用"},
    {kind<Op>, u"xOption1", 0, {1560, 30, 1500, kHeight}, {u"TaxEnvPanel"}, u"内税計算"},
    {kind<Op>, u"xOption1", 1, {3180, 30, 1500, kHeight}, {u"TaxEnvPanel"}, u"外税計算"},
    {kind<Cb>, u"xCVS", 6, row(9), kInput, u"種別"},
    {kind<Cb>, u"xCVS", 5, row(10), kInput, u"取得税残価率"},
    {kind<Nm>, u"xNVS", 7, row(10, kLeft, 3000), kInput, u"取得税計算評価額"},
    {kind<Nm>, u"xNVS", 8, row(10, 3120, 1920), kInput, u"取残価率"},
    {kind<Cb>, u"xCVS", 8, row(10), kInput, u"排ガス規制"},
    {kind<Cb>, u"xCVS", 9, row(11), kInput, u"ﾊｲﾌﾞﾘｯﾄﾞ"},
    {kind<Cb>, u"xCVS", 10, row(12), kInput, u"燃費基準"},

    {kind<Fr>, u"Frame1", -1, {450, 6870, 5265, 690}},
};

constexpr gv::ui::FormDesign kDesign{5730, 7590, u"料金設定 - ", {u"ＭＳ ゴシック", 9}, kControls};

// The columns and list queries of the lists, by index (the combos' DataField and DataMember).
struct ListDesign {
    int index;
    QStringView column;
    QStringView query;
};

constexpr ListDesign kLists[] = {
    {7, u"TVSE-SKNo",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TTGuide WHERE [TGuide-TitleNo]=8 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
    {0, u"TVehi-JikaKubun",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=303 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
    {4, u"",
     u"SELECT Code,Name FROM (SELECT MIN([TVS-Code]) AS Code, [TVS-DaiNM] AS Name,MIN([TVS-Sort]) AS Sort "
     u"FROM "
     u"TVSJidoushaZei WHERE [TVS-DlDate]=0 GROUP BY [TVS-DaiNM]) AS JZeiBun ORDER BY SORT"},
    {1, u"TVSE-JidoushaZei",
     u"SELECT [TVS-Code], ([TVS-DaiNM] + [TVS-NM]) AS Name FROM TVSJidoushaZei WHERE ([TVS-DlDate] = 0) "
     u"ORDER BY "
     u"[TVS-Sort], [TVS-Code]"},
    {2, u"TVehi-JuryoZeiCD",
     u"SELECT [TJyuryoZeiCode],[TJyuryoZeiName] FROM TJyuryoZei01 WHERE TJyuryoZei01.[TJyuryo-DlDate] = 0 "
     u"ORDER "
     u"BY [TJyuryoZeiSort] ASC,[TJyuryoZeiCode] ASC;"},
    {3, u"TVehi-JibaisekiCD",
     u"SELECT [TJibaiCode],[TJibaiName] FROM TJibaiRyokin01 WHERE [TJibaiKBN]=0 AND [TJibai-DlDate] = 0 "
     u"ORDER BY "
     u"[TJibaiSort] ASC,[TJibaiCode] ASC;"},
    {6, u"TVehi-Shubetu",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=301 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
    {5, u"",
     u"SELECT [TVS-Shubetu], [TVS-NM], [TVS-ZankaYear], [TVS-ZankaPer] FROM TVSShutokuZanka WHERE "
     u"([TVS-DlDate] = "
     u"0) ORDER BY [TVS-SHubetu],[TVS-Code]"},
    {8, u"TVehi-ExGas",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1400 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
    {9, u"TVehi-Hybrid",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1401 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
    {10, u"TVehi-FuelCost",
     u"SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1402 AND [TGuide-DlDate] = 0 "
     u"ORDER "
     u"BY  [TGuide-Sort],[TGuide-Code]"},
};

// The number fields: column, decimal places, format and largest value.
struct NumberDesign {
    int index;
    QStringView column;
    int decimals;
    QStringView format;
    double max;
};

constexpr NumberDesign kNumbers[] = {
    {1, u"TVehi-YukoNen", 0, u"#0", 99},
    {0, u"TVSE-ZeiPer", 1, u"#0.0", 99.9},
    {7, u"TVSE-SHyoukaKin", 0, u"#,##0", gv::ui::Num::kDefaultMaxValue},
    {8, u"TVSE-SZeiZanPer", 3, u"#0.000", 999.999},
};

// Caption widths in pixels: the lists and fields of the full width, the automobile tax's group.
constexpr int kCaptionPx = 100;
constexpr int kGroupCaptionPx = 66;

}  // namespace fqv2vseo09_design

const gv::ui::FormDesign& chargesDesign() {
    return fqv2vseo09_design::kDesign;
}

void applyChargesDesignDetails(FQV2VSEO09& dialog) {
    for (const fqv2vseo09_design::ListDesign& list : fqv2vseo09_design::kLists) {
        gv::ui::Combo& combo = *dialog.xCVS(list.index);
        combo.setDataField(list.column.toString());
        combo.setDataMember(list.query.toString());
        combo.setCaptionSize(list.index == 1 || list.index == 4 ? fqv2vseo09_design::kGroupCaptionPx
                                                                : fqv2vseo09_design::kCaptionPx);
    }
    for (const fqv2vseo09_design::NumberDesign& number : fqv2vseo09_design::kNumbers) {
        gv::ui::Num& field = *dialog.xNVS(number.index);
        field.setDataField(number.column.toString());
        field.setDecimalPlaces(number.decimals);
        field.setFormat(number.format.toString());
        field.setMinValue(0);
        field.setMaxValue(number.max);
        field.setCaptionSize(fqv2vseo09_design::kCaptionPx);
    }
    dialog.xNVS(7)->setCaptionSize(130);
    dialog.xNVS(8)->setCaptionSize(70);
    // The acquisition tax's residual rates and valuation are carried, never shown.
    dialog.xCVS(5)->setVisible(false);
    dialog.xNVS(7)->setVisible(false);
    dialog.xNVS(8)->setVisible(false);

    // The title keeps the mode's caption colour, written in white; it is narrow enough that its
    // caption stands one character to a line.
    dialog.xLVSInfo(0)->setWhatsThisHelpID(1);
    dialog.xLVSInfo(0)->setForeColor(0xFFFFFF);
}

}  // namespace garavio::estimate
