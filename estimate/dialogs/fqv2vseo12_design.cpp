/*
 * Describes the cost dialog as a list of control records and, in a second step, gives the live
 * controls their data columns, formats, colours and locks. buildControls turns the caption tables
 * and row formulas into records, and costInformationDesign keeps them in one static design that it
 * hands out by reference. applyCostDesignDetails then looks the controls up on a dialog by array
 * and index, so it must run after they exist and relies on the indices buildControls gave out.
 * Both steps share the tables here and kSectionLines from the header, so a line added to a cost
 * tab affects both.
 */
#include "estimate/dialogs/fqv2vseo12_design.h"

#include <QString>

#include <vector>

#include "estimate/dialogs/fqv2vseo12.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace garavio::estimate {

using gv::ui::ControlDesign;
using gv::ui::kind;
using Cmd = gv::ui::CmdBtn;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using Tb = gv::ui::TabControl;
using Tx = gv::ui::TextBox;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo12_design {

constexpr gv::ui::Twips kWidth = 15240;
// The input panel starts at 810 and is 6150 high, and the button bar takes the remaining 630 from
// 6960 down to 7590. A change in one of these heights has to be carried through to the others.
constexpr gv::ui::Twips kHeight = 7590;

// The two columns: rows 0 to 8 close together, the total (9) and the tax (10) below; in the
// tax-breakdown case the two change places.
constexpr gv::ui::Twips columnRow(int row) {
    // Row 8 ends the close block at 135 + 8 * 300 = 2535. The total then sits 330 lower at 2865
    // and the tax another 330 down at 3195, where the plain step would have given 2835 and 3135.
    return row <= 8 ? 135 + row * 300 : (row == 9 ? 2865 : 3195);
}

// The lines of a cost tab, under the tab row and the column headings.
constexpr gv::ui::Twips kLineHeight = 270;
// A step of 285 against a height of 270 leaves 15 twips between lines. The longest tab has 16
// lines, so its total row starts at 780 + 16 * 285 + 15 = 5355 and ends at 5625, just inside the
// tab control's height of 5640. A seventeenth line would not fit.
constexpr gv::ui::Twips lineTop(int line) {
    return 780 + line * 285;
}
constexpr gv::ui::Twips taxRowTop(int row) {
    return 780 + row * 420;
}

// Read by loops with the fixed bound of row 10, so this table and kSalesColumns must both keep
// eleven entries in the same order. Rows 5 and 6 carry the name of a column where the other rows
// carry a fixed caption.
constexpr QStringView kSalesCaptions[] = {
    u"車両本体価格", u"値引き",       u"値引後車両本体価格", u"付属品（部品）価格",
    u"特別仕様価格", u"TVSE-FreeNM3", u"TVSE-FreeNM4",       u"手続代行費用等",
    u"預法定費用等", u"合計　①",      u"内消費税額"};
constexpr QStringView kSalesColumns[] = {u"TVSE-BodyPrice",  u"TVSE-Discount",    u"TVSE-BodyTaxable",
                                         u"TVSE-Accessory",  u"TVSE-SPAccessory", u"TVSE-FreeVL3",
                                         u"TVSE-FreeVL4",    u"TVSE-Agency",      u"TVSE-Litigation",
                                         u"TVSE-SalesTotal", u"TVSE-TaxValue"};

// Serves both the option buttons above the panel and the captions of the tabs, so entry i names
// button i and tab i alike and the order must follow the tabs.
constexpr QStringView kChooserCaptions[] = {u"付属品(部品)価格", u"特別仕様価格", u"手続代行費用",
                                            u"預法定費用等", u"消費税"};

// A cost tab's arrays: names, sale prices, costs.
struct Section {
    QStringView names;
    QStringView prices;
    QStringView costs;
};
// Entry t describes tab t and pairs with kSectionLines[t]. The strings are the names under which
// the fields are created and looked up again, so they must agree with the dialog's own arrays. The
// tax tab has a different layout and therefore no entry.
constexpr Section kSections[] = {{u"xTVS", u"xNVS0", u"xNG0"},
                                 {u"xTVS1", u"xNVS1", u"xNG1"},
                                 {u"xTVS2", u"xNVS2", u"xNG2"},
                                 {u"xTVS3", u"xNVS3", u"xNG3"}};

constexpr QStringView kStatutoryNames[] = {u"自動車税", u"自動車重量税", u"自賠責保険料", u"自動車取得税"};
constexpr QStringView kStatutoryPrices[] = {u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki",
                                            u"TVSE-ShutokuZei"};
constexpr QStringView kStatutoryCosts[] = {u"TVSE-GJidoushaZei", u"TVSE-GJyuryouZei", u"TVSE-GJibaiseki",
                                           u"TVSE-GShutokuZei"};
// The periods belong to the first three statutory lines. The fourth has none, hence three entries
// here against four above.
constexpr QStringView kPeriodColumns[] = {u"TVSE-JidoTaxTuki", u"TVSE-JyuryouKikan", u"TVSE-JibaiTuki"};
constexpr QStringView kPeriodUnits[] = {u"ヶ月", u"年分", u"ヶ月"};

// Items, prices, rates and amounts are matched by position, so an insertion has to be made in all
// four tables. The rows repeat sales rows 2 to 7: kTaxPrices[0] is the same column as
// kSalesColumns[2].
constexpr QStringView kTaxItems[] = {u"値引後車両本体価格", u"付属品（部品）価格", u"特別仕様価格",
                                     u"TVSE-FreeNM3",       u"TVSE-FreeNM4",       u"手続代行費用等"};
constexpr QStringView kTaxPrices[] = {u"TVSE-BodyTaxable", u"TVSE-Accessory", u"TVSE-SPAccessory",
                                      u"TVSE-FreeVL3",     u"TVSE-FreeVL4",   u"TVSE-Agency"};
constexpr QStringView kTaxRates[] = {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                     u"TVSE-Free3RT",   u"TVSE-Free4RT",     u"TVSE-AgencyRT"};
constexpr QStringView kTaxAmounts[] = {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK",
                                       u"TVSE-Free3GK",   u"TVSE-Free4GK",     u"TVSE-AgencyGK"};

// A record gives kind, name, index, rectangle, parent and caption. Index -1 marks a control that
// stands alone instead of in an array, and a parent that is the tab control also carries the tab
// number. Positions count from the parent's corner, so a frame can move without changes to what
// lies in it. Parents are listed before their children.
std::vector<ControlDesign> buildControls() {
    std::vector<ControlDesign> c;
    // The title bar drawn by the dialog itself.
    c.push_back({kind<Fr>, u"Picture2", 0, {0, 0, kWidth, 420}});
    c.push_back({kind<Lb>,
                 u"xLVSInfo",
                 0,
                 {60, 60, kWidth - 120, 300},
                 {u"Picture2", 0},
                 u"　原　価　情　報　設　定",
                 {u"", 11, true}});
    // The tab choosers, outside the input panel.
    for (int i = 0; i < 5; ++i) {
        // With a pitch of 1680 the last button starts at 6720 + 4 * 1680 = 13440 and ends at
        // 15060, within the form's width of 15240.
        c.push_back({kind<Op>, u"xOption1", i, {6720 + i * 1680, 480, 1620, 300}, {}, kChooserCaptions[i]});
    }

    // The input panel: the sales and cost columns, the simulation, the tabs and the memo.
    c.push_back({kind<Fr>, u"SubFrame", 0, {0, 810, kWidth, 6150}});
    c.push_back({kind<Lb>, u"xLHead", 0, {2220, 30, 1800, 270}, {u"SubFrame", 0}, u"販売価格"});
    c.push_back({kind<Lb>, u"xLHead", 1, {4380, 30, 1800, 270}, {u"SubFrame", 0}, u"原価"});
    c.push_back({kind<Fr>, u"Frame2", 0, {120, 300, 3960, 3540}, {u"SubFrame", 0}});
    for (int row = 0; row <= 10; ++row) {
        c.push_back(
            {kind<Nm>, u"xNVS", row, {0, columnRow(row), 3900, 285}, {u"Frame2", 0}, kSalesCaptions[row]});
    }
    c.push_back({kind<Fr>, u"Frame3", 0, {4380, 300, 1860, 3540}, {u"SubFrame", 0}});
    for (int row = 0; row <= 10; ++row) {
        // The discount has no cost, so a plain label fills its place and xNG gets no index 1. Code
        // that visits the costs has to go round this gap, which is why applyCostDesignDetails uses
        // xNG.all() or lists the indices one by one.
        if (row == 1) {
            c.push_back({kind<Lb>, u"Label3", -1, {0, columnRow(1), 1800, 285}, {u"Frame3", 0}});
            continue;
        }
        c.push_back({kind<Nm>, u"xNG", row, {0, columnRow(row), 1800, 285}, {u"Frame3", 0}});
    }
    // The arrows lie on SubFrame and not in Frame3, so Frame3's top of 300 is added to the row:
    // row 3 gives 300 + 135 + 900 = 1335. Their index counts arrows, not rows, so Label2(4) is the
    // one beside the total in row 9.
    constexpr int kArrowRows[] = {3, 4, 7, 8, 9};
    for (int k = 0; k < 5; ++k) {
        c.push_back({kind<Lb>,
                     u"Label2",
                     k,
                     {6270, 300 + columnRow(kArrowRows[k]), 330, 285},
                     {u"SubFrame", 0},
                     u"⇒"});
    }

    c.push_back({kind<Fr>, u"Frame4", 0, {120, 3900, 6420, 2220}, {u"SubFrame", 0}, u"原価シミュレーション"});
    c.push_back({kind<Nm>, u"xNGS", 0, {120, 270, 3600, 285}, {u"Frame4", 0}, u"販売合計"});
    c.push_back({kind<Nm>, u"xNGS", 1, {3960, 270, 2340, 285}, {u"Frame4", 0}, u"ローン販促"});
    c.push_back({kind<Lb>, u"Label1", -1, {3960, 630, 2340, 285}, {u"Frame4", 0}, u"※ﾛｰﾝ販促費が含まれます"});
    c.push_back({kind<Nm>, u"xNGS", 2, {120, 630, 3600, 285}, {u"Frame4", 0}, u"車両販売原価"});
    c.push_back({kind<Nm>, u"xNGS", 3, {120, 990, 3600, 285}, {u"Frame4", 0}, u"経費合計"});
    c.push_back({kind<Nm>, u"xNGS", 4, {120, 1350, 3600, 285}, {u"Frame4", 0}, u"原価合計"});
    c.push_back({kind<Nm>, u"xNGS", 5, {120, 1710, 3600, 285}, {u"Frame4", 0}, u"車両粗利"});

    c.push_back({kind<Tb>, u"SSTab1", -1, {6660, 30, 8460, 5640}, {u"SubFrame", 0}});
    // The first four tabs share one grid of headings, lines and a total. The headings use three
    // indices a tab, so tab 2 owns xLTabHead 6, 7 and 8.
    for (int tab = 0; tab < 4; ++tab) {
        const Section& s = kSections[tab];
        c.push_back({kind<Lb>, u"xLTabHead", tab * 3, {120, 450, 3300, 270}, {u"SSTab1", -1, tab}, u"品名"});
        c.push_back(
            {kind<Lb>, u"xLTabHead", tab * 3 + 1, {3480, 450, 1700, 270}, {u"SSTab1", -1, tab}, u"販売価格"});
        c.push_back(
            {kind<Lb>, u"xLTabHead", tab * 3 + 2, {5240, 450, 1700, 270}, {u"SSTab1", -1, tab}, u"原価"});
        const int lines = kSectionLines[tab];
        for (int line = 0; line < lines; ++line) {
            const gv::ui::Twips top = lineTop(line);
            c.push_back({kind<Fd>, s.names, line, {120, top, 3300, kLineHeight}, {u"SSTab1", -1, tab}});
            c.push_back({kind<Nm>, s.prices, line, {3480, top, 1700, kLineHeight}, {u"SSTab1", -1, tab}});
            c.push_back({kind<Nm>, s.costs, line, {5240, top, 1700, kLineHeight}, {u"SSTab1", -1, tab}});
        }
        // The total continues the price and cost arrays one past the last line. On the tab with 9
        // lines, prices 0 to 8 are lines and price 9 is the total, set 15 twips lower than a tenth
        // line would be. The names have no such extra entry, and a label stands in that place.
        const gv::ui::Twips total = lineTop(lines) + 15;
        c.push_back(
            {kind<Lb>, u"xLTotal", tab, {120, total, 3300, kLineHeight}, {u"SSTab1", -1, tab}, u"小計"});
        c.push_back({kind<Nm>, s.prices, lines, {3480, total, 1700, kLineHeight}, {u"SSTab1", -1, tab}});
        c.push_back({kind<Nm>, s.costs, lines, {5240, total, 1700, kLineHeight}, {u"SSTab1", -1, tab}});
    }
    // The periods stand to the right of the cost column, which ends at 6940, on the first three
    // lines of the fourth tab. The button added after the loop shares their left edge and ends at
    // 420 + 330 = 750, clear of the first line at 780.
    for (int i = 0; i < 3; ++i) {
        c.push_back({kind<Nm>, u"xNZSpan", i, {7000, lineTop(i), 450, kLineHeight}, {u"SSTab1", -1, 3}});
        c.push_back({kind<Lb>,
                     u"xLUnit",
                     i,
                     {7480, lineTop(i), 900, kLineHeight},
                     {u"SSTab1", -1, 3},
                     kPeriodUnits[i]});
    }
    c.push_back({kind<Cmd>, u"xVSCmd", 3, {7000, 420, 1380, 330}, {u"SSTab1", -1, 3}, u"転記"});

    // The tax tab: the cost of each item without tax, its rate and its tax.
    c.push_back({kind<Lb>, u"xLTaxHead", 0, {2520, 450, 1800, 270}, {u"SSTab1", -1, 4}, u"原価（税抜）"});
    c.push_back({kind<Lb>, u"xLTaxHead", 1, {5640, 450, 600, 270}, {u"SSTab1", -1, 4}, u"税率"});
    c.push_back({kind<Lb>, u"xLTaxHead", 2, {6540, 450, 1800, 270}, {u"SSTab1", -1, 4}, u"消費税額"});
    // Across a row the rate ends at 6240, the percent sign runs from 6270 to 6510 and the tax
    // starts at 6540, so widening one field means shifting those to its right.
    for (int row = 0; row < 6; ++row) {
        const gv::ui::Twips top = taxRowTop(row);
        c.push_back({kind<Nm>, u"xNVPrice", row, {120, top, 4200, 300}, {u"SSTab1", -1, 4}, kTaxItems[row]});
        c.push_back({kind<Nm>, u"xNTax", row, {4440, top, 1800, 300}, {u"SSTab1", -1, 4}, u"消費税率"});
        c.push_back({kind<Lb>, u"xLPercent", row, {6270, top, 240, 300}, {u"SSTab1", -1, 4}, u"%"});
        c.push_back({kind<Nm>, u"xNVPriceTax", row, {6540, top, 1800, 300}, {u"SSTab1", -1, 4}});
    }

    // The memo starts 30 under the tab control, which ends at 30 + 5640 = 5670, and runs to 6150,
    // the full height of the panel.
    c.push_back({kind<Tx>, u"xText1", -1, {6660, 5700, 8460, 450}, {u"SubFrame", 0}, u"メモ"});

    // The expense entry beside the expense total, outside the input panel.
    c.push_back({kind<Cmd>, u"xVSCmd", 0, {3900, 810 + 3900 + 990, 360, 285}, {}, u"⇒"});

    // The bar of the function buttons.
    c.push_back({kind<Fr>, u"Frame1", -1, {0, 6960, kWidth, 630}});
    return c;
}

// The lower limit mirrors the upper one, so negative amounts can be held as well. Colours and
// locks are left to the caller.
void amountField(gv::ui::Num& field) {
    field.setFormat(QStringLiteral("#,##0"));
    field.setMinValue(-gv::ui::Num::kDefaultMaxValue);
    field.setMaxValue(gv::ui::Num::kDefaultMaxValue);
}

QString numbered(QStringView stem, int number) {
    return stem.toString() + QString::number(number);
}

// Shown only: worked out or read, never typed, passed over by Tab.
void shownOnly(gv::ui::EditField& field) {
    field.setLocked(true);
    field.setTabStop(false);
}

}  // namespace fqv2vseo12_design

// Both objects are built on the first call and last until the program ends, so the returned
// reference stays valid. The list comes first because the design is initialised from it.
const gv::ui::FormDesign& costInformationDesign() {
    static const std::vector<ControlDesign> controls = fqv2vseo12_design::buildControls();
    static const gv::ui::FormDesign design{fqv2vseo12_design::kWidth,
                                           fqv2vseo12_design::kHeight,
                                           u"原価情報設定 - ",
                                           {u"ＭＳ ゴシック", 9},
                                           controls};
    return design;
}

// Uses the controls it looks up without testing for null, so the dialog must already hold the full
// set from buildControls. In several places a general setting is made first and exceptions follow,
// so the order of the statements matters.
void applyCostDesignDetails(FQV2VSEO12& dialog) {
    using D = FQV2VSEO12;
    dialog.setBackColor(D::kDesignBack);
    // The dialog keeps the colours of its design in either mode of the estimate.
    for (gv::ui::Control* control : dialog.controls()) {
        // Kinds are compared by the name a control reports, not by its class name. The title bar's
        // frame and label match as well, so their own colour has to be set after this loop or it
        // would be painted over.
        if (control->kind() == u"Frame" || control->kind() == u"xLabel" || control->kind() == u"xOption") {
            control->setBackColor(D::kDesignBack);
        }
    }
    dialog.Picture2(0)->setBackColor(0xA00000);
    dialog.xLVSInfo(0)->setBackColor(0xA00000);
    dialog.xLVSInfo(0)->setForeColor(D::kWhite);

    // The sales column: the estimate's amounts, in a disabled frame.
    dialog.control(QStringLiteral("Frame2"), 0)->setEnabled(false);
    for (int row = 0; row <= 10; ++row) {
        gv::ui::Num* sale = dialog.xNVS(row);
        fqv2vseo12_design::amountField(*sale);
        sale->setDataField(fqv2vseo12_design::kSalesColumns[row].toString());
        sale->setCaptionSize(140);
        sale->setBackColor(D::kWhite);
        sale->setInputAreaColor(D::kWhite);
        sale->setCaptionBackColor(D::kWhite);
        sale->setTabStop(false);
    }

    // The cost column: typed costs light yellow, worked-out ones white and passed over.
    for (gv::ui::Num* cost : dialog.xNG.all()) {
        fqv2vseo12_design::amountField(*cost);
        cost->setBackColor(D::kWhite);
        cost->setInputAreaColor(D::kWhite);
    }
    dialog.xNG(0)->setDataField(QStringLiteral("TVSE-GBodyPrice"));
    dialog.xNG(5)->setDataField(QStringLiteral("TVSE-GFreeVL3"));
    dialog.xNG(6)->setDataField(QStringLiteral("TVSE-GFreeVL4"));
    dialog.xNG(10)->setDataField(QStringLiteral("TVSE-TaxValue"));
    // Must follow the loop that paints every cost white, which would otherwise undo it. These
    // three indices and the seven in the next list make up the whole of xNG, index 1 being the gap
    // at the discount.
    for (int typed : {0, 5, 6}) {
        dialog.xNG(typed)->setInputAreaColor(D::kLightYellow);
    }
    for (int derived : {2, 3, 4, 7, 8, 9, 10}) {
        fqv2vseo12_design::shownOnly(*dialog.xNG(derived));
    }
    dialog.Label3()->setBackColor(D::kDesignBack);
    for (gv::ui::Label* arrow : dialog.Label2.all()) {
        arrow->setFontBold(true);
    }
    dialog.Label2(4)->setVisible(false);

    // The simulation.
    for (gv::ui::Num* figure : dialog.xNGS.all()) {
        fqv2vseo12_design::amountField(*figure);
        figure->setCaptionSize(120);
        figure->setBackColor(D::kWhite);
        figure->setInputAreaColor(D::kWhite);
    }
    dialog.xNGS(1)->setDataField(QStringLiteral("TVSE-LoanMJN"));
    dialog.xNGS(2)->setDataField(QStringLiteral("TVSE-InVL"));
    dialog.xNGS(3)->setDataField(QStringLiteral("TVSE-InAddVL"));
    dialog.xNGS(3)->setInputAreaColor(D::kLightYellow);
    // Index 3, the expense total, is left open for typing and so is missing from this list.
    // Figures 0, 4 and 5 are given no data column here.
    for (int derived : {0, 1, 2, 4, 5}) {
        fqv2vseo12_design::shownOnly(*dialog.xNGS(derived));
    }
    // The loan figure and the note about it are hidden together, since the note explains what the
    // figure adds.
    dialog.xNGS(1)->setVisible(false);
    dialog.Label1()->setVisible(false);

    // The cost tabs.
    dialog.SSTab1()->setTabs(5);
    for (int tab = 0; tab < 5; ++tab) {
        dialog.SSTab1()->setTabCaption(tab, fqv2vseo12_design::kChooserCaptions[tab].toString());
    }
    dialog.SSTab1()->setBackColor(D::kDesignBack);
    for (int tab = 0; tab < 4; ++tab) {
        const fqv2vseo12_design::Section& s = fqv2vseo12_design::kSections[tab];
        const int lines = kSectionLines[tab];
        // Goes one past the last line so that the total's price and cost are formatted too. The
        // tests on line < lines then keep the total's cost white and skip the name, which has no
        // field in that row.
        for (int line = 0; line <= lines; ++line) {
            auto* price = dialog.item<gv::ui::Num>(s.prices, line);
            auto* cost = dialog.item<gv::ui::Num>(s.costs, line);
            fqv2vseo12_design::amountField(*price);
            fqv2vseo12_design::amountField(*cost);
            fqv2vseo12_design::shownOnly(*price);
            price->setBackColor(D::kWhite);
            price->setInputAreaColor(D::kWhite);
            cost->setBackColor(D::kWhite);
            cost->setInputAreaColor(line < lines ? D::kLightYellow : D::kWhite);
            if (line < lines) {
                auto* name = dialog.item<gv::ui::Field>(s.names, line);
                fqv2vseo12_design::shownOnly(*name);
                name->setBackColor(D::kWhite);
                name->setInputAreaColor(D::kWhite);
            }
        }
    }
    // A total is worked out from its lines; the agency fees' alone stays in the tab order.
    for (gv::ui::Num* total : {dialog.xNG0(16), dialog.xNG1(9), dialog.xNG3(11)}) {
        fqv2vseo12_design::shownOnly(*total);
    }
    for (int line = 0; line < 16; ++line) {
        dialog.xTVS(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-FuzokuNM", line + 1));
        dialog.xNVS0(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-FuzokuVL", line + 1));
        dialog.xNG0(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-GFuzokuVL", line + 1));
    }
    for (int line = 0; line < 9; ++line) {
        dialog.xTVS1(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-SPSiyouNM", line + 1));
        dialog.xNVS1(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-SPSiyouVL", line + 1));
        dialog.xNG1(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-GSPSiyouVL", line + 1));
    }
    for (int line = 0; line < 14; ++line) {
        dialog.xTVS2(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-AgencyNM", line + 1));
        dialog.xNVS2(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-AgencyVL", line + 1));
        dialog.xNG2(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-GAgencyVL", line + 1));
    }
    // The fourth tab's lines fall into three groups: 0 to 3 statutory items, 4 to 9 numbered items
    // and 10 the recycling fee. The total follows at 11.
    for (int line = 0; line < 4; ++line) {
        dialog.xTVS3(line)->setText(fqv2vseo12_design::kStatutoryNames[line].toString());
        dialog.xNVS3(line)->setDataField(fqv2vseo12_design::kStatutoryPrices[line].toString());
        dialog.xNG3(line)->setDataField(fqv2vseo12_design::kStatutoryCosts[line].toString());
    }
    for (int line = 4; line < 10; ++line) {
        dialog.xTVS3(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-HikaNM", line - 3));
        dialog.xNVS3(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-HikaVL", line - 3));
        dialog.xNG3(line)->setDataField(fqv2vseo12_design::numbered(u"TVSE-GHikaVL", line - 3));
    }
    dialog.xTVS3(10)->setText(QStringLiteral("リサイクル料金"));
    dialog.xNVS3(10)->setDataField(QStringLiteral("TVSE-RecyclVL"));
    dialog.xNG3(10)->setDataField(QStringLiteral("TVSE-GRecyclVL"));
    for (int i = 0; i < 3; ++i) {
        gv::ui::Num* period = dialog.xNZSpan(i);
        period->setDataField(fqv2vseo12_design::kPeriodColumns[i].toString());
        period->setFormat(QStringLiteral("#0"));
        fqv2vseo12_design::shownOnly(*period);
        period->setBackColor(D::kWhite);
    }
    dialog.xVSCmd(3)->setToolTipText(QStringLiteral("諸費用の金額を原価情報に転記します。"));

    // The tax tab.
    for (int row = 0; row < 6; ++row) {
        gv::ui::Num* price = dialog.xNVPrice(row);
        fqv2vseo12_design::amountField(*price);
        price->setDataField(fqv2vseo12_design::kTaxPrices[row].toString());
        price->setCaptionSize(160);
        fqv2vseo12_design::shownOnly(*price);
        price->setBackColor(D::kWhite);
        price->setInputAreaColor(D::kWhite);
        gv::ui::Num* rate = dialog.xNTax(row);
        rate->setDataField(fqv2vseo12_design::kTaxRates[row].toString());
        rate->setFormat(QStringLiteral("#0"));
        // A rate is a whole percentage from 0 to 99 and, unlike the amounts, cannot go below zero.
        rate->setMinValue(0);
        rate->setMaxValue(99);
        rate->setCaptionSize(80);
        rate->setBackColor(D::kLightYellow);
        rate->setInputAreaColor(D::kLightYellow);
        gv::ui::Num* tax = dialog.xNVPriceTax(row);
        fqv2vseo12_design::amountField(*tax);
        tax->setDataField(fqv2vseo12_design::kTaxAmounts[row].toString());
        tax->setBackColor(D::kWhite);
        tax->setInputAreaColor(D::kDesignBack);
        tax->setEnabled(false);
    }

    dialog.xText1()->setDataField(QStringLiteral("TVSE-GMemo"));
    dialog.xText1()->setCaptionSize(60);
    dialog.xText1()->setBackColor(D::kWhite);

    // This button lies on the form itself, so its top in buildControls adds up those of SubFrame,
    // Frame4 and the expense line: 810 + 3900 + 990 = 5700. Moving one of the three means changing
    // that sum.
    dialog.xVSCmd(0)->setToolTipText(QStringLiteral("経費入力を表示します。"));
    dialog.xVSCmd(0)->setEnabled(false);
    // Option 0 belongs to the first cost tab. The option for the tax tab starts disabled, so it
    // cannot be chosen until it is enabled.
    dialog.xOption1(0)->setValue(true);
    dialog.xOption1(4)->setEnabled(false);
}

}  // namespace garavio::estimate
