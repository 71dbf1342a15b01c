/*
 * Builds the band layout of the detailed periodic-check list and hands it to the shared list
 * report base. The layout is one chain on a ListDesign: a band picks the section, a row sets the
 * top, and the labels and fields that follow take both from the builder, so the order of the calls
 * is part of the layout. Cells repeat or nearly repeat the left edges of their header captions, so
 * the two bands have to be changed together.
 */
#include "reminders/reports/arqv2xdpp31b.h"

#include "reminders/reports/list_design.h"

namespace garavio::reminders {

using gv::report::Design;

// The detailed periodic-check list, band by band. The previous-work cells and their captions
// are boxed by dotted lines on their left, the last pair on both sides.
Design ARQV2XDPP31B::design() {
    // At 20 units a point, 18 point text is 360 units high, which 362 just holds.
    constexpr ItemStyle kTitle{.size = 18, .height = 362};
    // Two default rows of 240 make 480. The customer name uses this height to run on into the row
    // at 236, where no other item lies between 2300 and 6500.
    constexpr ItemStyle kTwoLines{.height = 488};
    constexpr ItemStyle kSmall{.size = 9};
    constexpr ItemStyle kBold{.bold = true};
    // The last three numbers are the print width, the page header height and the detail height.
    // The previous-work cells start at 960 and are 240 high, so they end exactly at the detail's
    // 1200; a further row needs a taller band.
    ListDesign d(u"ARQV2XDPP31B"_qs, u"定期点検案内一覧表（詳細） - Garavio"_qs, 21735, 2430, 1200);
    // Labels given {} start without text. printStamp() and previousWorkCaptions() move the current
    // row themselves, to 120 and 2173, so a label added after either needs its own row() first.
    // The rules carry their own tops and ignore the row.
    d.band("PageHeader")
        .row(0)
        .label("LTitle", u"定 期 点 検 案 内 一 覧 表　（詳細）"_qs, 1102, 6961, kTitle)
        .label("LTenken", {}, 8047, 8126, kTitle)
        .printStamp()
        .row(457)
        .label("LPartKikan", u"対象期間："_qs, 0, 1100)
        .field("FPartKikan", "", 1100, 4000)
        .label("LTanto1CD", u"ｺｰﾄﾞ"_qs, 11953, 598)
        .row(720)
        .label("LPartTokuKey", u" 検索テーマ ："_qs, 0, 1500)
        .label("LPartTokuKeyNM", {}, 1496, 7701)
        .row(945)
        .label("Label2", {}, 0, 9197)
        .row(1197)
        .label("LMankiBi", u"点　検　日"_qs, 0, 1100)
        .label("LTokuCode", u"得意先ｺｰﾄﾞ"_qs, 1100, 1200)
        .label("LTokuName1", u"得　意　先　名　称　"_qs, 2300, 4200)
        .label("LPlateNo", u"登　　録　　番　　号"_qs, 6500, 2200)
        .label("LKatasiki", u"型　　　　　　　　式"_qs, 8700, 2200)
        .label("LTanto1NM", u"担当者１"_qs, 11512, 2189)
        .label("LTanto2CD", u"ｺｰﾄﾞ"_qs, 13701, 598)
        .label("LTanto2NM", u"担当者２"_qs, 14315, 2189)
        .label("LFreeHead3", {}, 16551, 5134)
        .row(1433)
        .label("LTokuKana", u"得意先カナ"_qs, 1100, 1200)
        .label("LMaker", u"メ　　ー　　カ　　ー"_qs, 6500, 2200)
        .label("LShataiNo", u"車　　台　　番　　号"_qs, 8700, 2200)
        .label("LFreeHead1", {}, 11512, 5039)
        .label("LFreeHead4", {}, 16551, 5134)
        .row(1669)
        .label("LDM", u"ＤＭ発行"_qs, 0, 1087)
        .label("LTEL1", u"電話番号１"_qs, 1102, 1796)
        .label("LTEL2", u"電話番号２"_qs, 2898, 1795)
        .label("LTEL3", u"電話番号３"_qs, 4693, 1811)
        .label("LPetName", u"車　　種　　名　　称"_qs, 6500, 2200)
        .label("LRuibetsu", u"類別番号"_qs, 9700, 1200)
        .label("LFreeHead2", {}, 11512, 5039)
        .label("LFreeHead5", {}, 16551, 5134)
        .row(1921)
        .label("Label24", u"得ランク"_qs, 0, 1087)
        .label("LJusho", u"得　意　先　住　所"_qs, 1102, 8189)
        .label("LShodoNen", u"初度年"_qs, 10220, 709)
        .label("Label23", u"車検満期日"_qs, 10913, 1150)
        .label("Label16", u"NOx有効期限"_qs, 12047, 1150)
        .label("LClassNM", u"料金クラス名称"_qs, 13228, 2111)
        .previousWorkCaptions()
        .rule("LnHeader1", 400, 0, 21700, 3, false)
        .rule("LnHeader2", 1180, 0, 21700, 1, false)
        .rule("Line2", 2157, 1087, 21685, 1, true)
        .rule("LnHeader3", 2409, 0, 21701, 3, false);
    // The argument 13 continues the numbering after Field12: the sixteen previous-work cells
    // become Field13 to Field28 and the last action Field29. A new FieldNN in this band has to
    // stay clear of those names.
    d.band("Detail")
        .row(0)
        .field("FMankiBi", "TenkenMankiBi", 0, 1100)
        .field("FTokuCode", "TUser-No", 1100, 1200)
        .field("FTokuName1", "UserNM", 2300, 4204, kTwoLines)
        .field("FPlateNo", "TVehi-PlateRikuNM", 6500, 2200)
        .field("FKatasiki", "TVehi-KatasikiNM", 8700, 2200)
        .field("FTanto1CD", "TUser-Tanto1", 10898, 598)
        .field("FTanto1NM", "TUser-Tanto1NM", 11512, 2189)
        .field("FTanto2CD", "TUser-Tanto2", 13685, 598)
        .field("FTanto2NM", "TUser-Tanto2NM", 14299, 2189)
        .field("FFreeItem3", "", 16551, 5134, kSmall)
        .row(236)
        .field("Field11", "TVehi-TenMonth", 0, 1100)
        .field("FTokuKana", "TUser-Kana", 1100, 1200, kShrink)
        .field("FMaker", "TVehi-ShameiNM", 6500, 2200)
        .field("FShataiNo", "TVehi-ShataiNo", 8700, 2200)
        .field("FFreeItem1", "", 11512, 5055, kSmall)
        .field("FFreeItem4", "", 16551, 5134, kSmall)
        .row(472)
        .field("FDM", "TVehi-DM", 0, 1087, kCentre)
        .field("FTEL1", "TUser-TEL1", 1102, 1796)
        .field("FTEL2", "TUser-TEL2", 2898, 1795)
        .field("FTEL3", "TUser-TEL3", 4693, 1811)
        .field("FPetName", "TVehi-AishouNM", 6500, 2200)
        .field("FRuibetsu", "TVehi-Ruibetu1", 9700, 1200)
        .field("FFreeItem2", "", 11512, 5055, kSmall)
        .field("FFreeItem5", "", 16551, 5134, kSmall)
        .row(724)
        .field("Field12", "TUser-RANKNM", 0, 1087)
        .field("FPostNo", "TUser-Post", 1102, 851)
        .field("FJusho", "UserJusho", 1984, 8205)
        .field("FShodoNen", "SHODO", 10157, 804)
        .field("Field10", "ShakenMankiBi", 10945, 1102)
        .field("Field2", "Tvehi-NoxDT", 12031, 1103)
        .field("FClassNM", "TVehi-RyokinCLNM", 13197, 2110)
        .previousWorkCells(13)
        .rule("LnDetail", 940, 0, 21700, 1, true)
        .rule("Line1", 1181, 0, 21701, 1, true);
    // The total's row runs from 30 to 270, between the thin rule at 7 and the thick one at 280,
    // all within the builder's 360 high footer.
    d.band("ReportFooter")
        .row(30)
        .label("FGTOTName", u"12ヶ月定期点検　合計"_qs, 2520, 2200, kBold)
        .field("FGTOTKensu", "", 5160, 1320, kBold)
        .rule("LnFooter3", 7, 0, 21700, 1, false)
        .rule("LnFooter4", 280, 0, 21700, 3, false);
    // The builder returns a reference to its own member; returning by value copies it before d
    // goes out of scope.
    return d.design();
}

// design() is static, so it can be called here before the base class is constructed.
ARQV2XDPP31B::ARQV2XDPP31B() : ReminderListReport(design(), ListTraits{false, true, true}) {}

}  // namespace garavio::reminders
