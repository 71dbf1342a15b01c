/*
 * Describes the light-vehicle payment form as constant tables and hands them to WeightTaxForm,
 * which supplies the behaviour. The base constructor receives the look, the control table and the
 * edition first; the constructor body then looks the controls up by name and index to add print
 * tags, data columns, tab order and label colour. The tables refer to one another by control name,
 * index and tag text, so a control renamed or renumbered in one has to be changed in the others
 * too.
 */
#include "prints/weight_tax/light/fqv2xd621001.h"

#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "prints/weight_tax/light/mqv2xd621001.h"

namespace garavio::prints {

using gv::ui::kind;
using Fd = gv::ui::Field;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using Fr = gv::ui::Frame;

namespace {

constexpr int kH = 300;
// Parent of the controls placed straight on the paper. Options name their frame as parent instead
// and are positioned from its corner: Sw1 0 at 240, 240 in the frame at 120, 1380 lands at 360,
// 1620 on the paper.
constexpr gv::ui::DesignRef kPaper{u"Picture1"};

// The paper as the standard edition's, without the vehicle category and its weights; the
// registration number prints from the region part alone.
constexpr gv::ui::ControlDesign kDocument[] = {
    {kind<Lb>, u"xLabel1", 0, {120, 120, 1200, kH}, kPaper, u"提出年月日"},
    {kind<gv::ui::Combo>, u"xCDgg", 0, {1320, 120, 1200, kH}, kPaper},
    {kind<Nm>, u"xNNkin", 0, {2520, 120, 540, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 1, {3060, 120, 270, kH}, kPaper, u"年"},
    {kind<Nm>, u"xNNkin", 1, {3330, 120, 450, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 2, {3780, 120, 270, kH}, kPaper, u"月"},
    {kind<Nm>, u"xNNkin", 2, {4050, 120, 450, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 3, {4500, 120, 270, kH}, kPaper, u"日"},
    {kind<Lb>, u"xLabel1", 4, {6600, 120, 1080, kH}, kPaper, u"納税者"},
    {kind<gv::ui::Drop>, u"xDrop", -1, {7800, 120, 2400, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 5, {6600, 480, 1080, kH}, kPaper, u"氏　名"},
    {kind<Fd>, u"xSUField", 0, {7800, 480, 4560, kH}, kPaper},
    {kind<Fd>, u"xSUField", 1, {7800, 810, 4560, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 6, {6600, 1140, 1080, kH}, kPaper, u"住　所"},
    {kind<Fd>, u"xSUField", 2, {7800, 1140, 4560, kH}, kPaper},
    {kind<Fd>, u"xSUField", 3, {7800, 1470, 4560, kH}, kPaper},
    {kind<Fd>, u"xSUField", 4, {7800, 1800, 4560, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 7, {120, 600, 1200, kH}, kPaper, u"登録番号"},
    {kind<Fd>, u"xVHField", 3, {3840, 600, 780, kH}, kPaper},
    {kind<Fd>, u"xVHField", 2, {3420, 600, 420, kH}, kPaper},
    {kind<Fd>, u"xVHField", 1, {2820, 600, 600, kH}, kPaper},
    {kind<Fd>, u"xVHField", 0, {1320, 600, 1500, kH}, kPaper},
    {kind<gv::ui::Check>, u"xCTNoVisible", -1, {4680, 600, 600, kH}, kPaper, u"非"},
    {kind<Lb>, u"xLabel1", 8, {120, 960, 1200, kH}, kPaper, u"車台番号"},
    {kind<Fd>, u"xVHField", 4, {1320, 960, 3300, kH}, kPaper},
    {kind<Fr>, u"SwFrame", 1, {120, 1380, 5760, 600}, kPaper, u"検査証の有効期間"},
    {kind<Op>, u"Sw1", 0, {240, 240, 1200, kH}, {u"SwFrame", 1}, u"３ 年"},
    {kind<Op>, u"Sw1", 1, {1560, 240, 1200, kH}, {u"SwFrame", 1}, u"２ 年"},
    {kind<Fr>, u"SwFrame", 2, {120, 2100, 5760, 600}, kPaper, u"自家用・事業用"},
    {kind<Op>, u"Sw2", 0, {240, 240, 1500, kH}, {u"SwFrame", 2}, u"自家用"},
    {kind<Op>, u"Sw2", 1, {1860, 240, 1500, kH}, {u"SwFrame", 2}, u"事業用"},
    {kind<Lb>, u"xLabel1", 9, {6600, 2280, 1080, kH}, kPaper, u"納税総額"},
    {kind<Nm>, u"xNNkin", 3, {7800, 2280, 1800, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 10, {9600, 2280, 300, kH}, kPaper, u"円"},
    {kind<Fr>, u"JyuRyoPrefix_Panel", -1, {8760, 2700, 3780, 1020}, kPaper},
    {kind<Lb>, u"xLabelShodoInfo", -1, {60, 60, 3600, kH}, {u"JyuRyoPrefix_Panel"}},
    {kind<Op>,
     u"xOptStd",
     -1,
     {60, 360, 3660, kH},
     {u"JyuRyoPrefix_Panel"},
     u"@nen年未満の時の重量税:@kin円"},
    {kind<Op>,
     u"xOptOvr",
     -1,
     {60, 660, 3660, kH},
     {u"JyuRyoPrefix_Panel"},
     u"@nen年経過の時の重量税:@kin円"},
    {kind<Fr>, u"SwFrame", 4, {120, 2820, 2760, 600}, kPaper, u"新　    規"},
    {kind<Op>, u"Sw4", 0, {120, 240, 1200, kH}, {u"SwFrame", 4}, u"持 込"},
    {kind<Op>, u"Sw4", 1, {1380, 240, 1200, kH}, {u"SwFrame", 4}, u"指 定"},
    {kind<Lb>, u"xLabel1", 14, {3000, 2820, 1680, kH}, kPaper, u"  構 造  変 更"},
    {kind<gv::ui::Check>, u"xCheck1", -1, {3000, 3120, 1680, kH}, kPaper, u"構造変更"},
    {kind<Fr>, u"SwFrame", 5, {4800, 2820, 2760, 600}, kPaper, u"継　　　続"},
    {kind<Op>, u"Sw5", 0, {120, 240, 1200, kH}, {u"SwFrame", 5}, u"持 込"},
    {kind<Op>, u"Sw5", 1, {1380, 240, 1200, kH}, {u"SwFrame", 5}, u"指 定"},
    {kind<Lb>, u"xLabel1", 15, {120, 3600, 1200, kH}, kPaper, u"備　考"},
    {kind<Fd>, u"xCField", 0, {1320, 3600, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 1, {1320, 3930, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 2, {1320, 4260, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 3, {1320, 4590, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 4, {1320, 4920, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 5, {1320, 5250, 6240, kH}, kPaper},
};

constexpr gv::ui::FormDesign kDocumentDesign{0, 0, {}, {}, kDocument};

// The closing colour is the one the constructor also gives the xLabel1 labels, so the two have to
// change together.
constexpr PrintFrameLook kLook{
    u"【軽】自動車重量税納付書", {1260, 405, 12645, 9285}, {1380, 585, 12585, 9210}, 0xE1FFE1};

// Ties one control, found by name and array index, to the tag text the constructor sets on it.
struct TagOf {
    QStringView name;
    int index;
    QStringView tag;
};
// Plate fields xVHField 1 to 3 have no row and so get no tag here. The numbers left out between 1
// and 26 belong to kMarks, and a new tag must not collide with those.
constexpr TagOf kTags[] = {
    {u"xCDgg", 0, u"1"},    {u"xNNkin", 0, u"2"},    {u"xNNkin", 1, u"3"},   {u"xNNkin", 2, u"4"},
    {u"xSUField", 0, u"5"}, {u"xSUField", 1, u"6"},  {u"xSUField", 2, u"7"}, {u"xSUField", 3, u"8"},
    {u"xSUField", 4, u"9"}, {u"xVHField", 0, u"10"}, {u"xNNkin", 3, u"15"},  {u"xCField", 0, u"16"},
    {u"xCField", 1, u"17"}, {u"xCField", 2, u"18"},  {u"xCField", 3, u"19"}, {u"xCField", 4, u"20"},
    {u"xCField", 5, u"21"}, {u"xVHField", 4, u"34"},
};

// One tag per choice, so each option of a pair has its own mark: Sw1 0 goes with 11 and Sw1 1 with
// 12. Index -1 means a control outside any array, as in kDocument.
constexpr MarkRow kMarks[] = {
    {u"Sw1", 0, u"11"}, {u"Sw1", 1, u"12"},      {u"Sw2", 0, u"13"}, {u"Sw2", 1, u"14"}, {u"Sw4", 0, u"22"},
    {u"Sw4", 1, u"23"}, {u"xCheck1", -1, u"24"}, {u"Sw5", 0, u"25"}, {u"Sw5", 1, u"26"},
};

// The texts 10 and 34 repeat the tags kTags gives xVHField 0 and xVHField 4, the region part and
// the chassis number; renumbering either means editing both places.
constexpr WeightTaxEdition kEdition{u"FQV2XD621001", true, u"10", u"34", kMarks};

// The position is the xVHField index, so the order matters: entry 0 feeds the region field and
// entry 4 the chassis number.
constexpr QStringView kVehicleColumns[] = {u"TVehi-PlateRiku", u"TVehi-PlateBunrui", u"TVehi-PlateKana",
                                           u"TVehi-PlateNo", u"TVehi-ShataiNo"};

}  // namespace

FQV2XD621001::FQV2XD621001() : WeightTaxForm(qv2xd621001(), kLook, kDocumentDesign, kEdition) {
    setCaption(QStringLiteral("【軽】自動車重量税納付書"));
    for (const TagOf& t : kTags) {
        // The lookup result is used directly, so each row of kTags has to name a control that
        // kDocument declares.
        item<gv::ui::Control>(t.name, t.index)->setTag(t.tag.toString());
    }
    for (int i = 0; i < 5; ++i) {
        xVHField(i)->setDataField(kVehicleColumns[i].toString());
    }
    // kDocument lists the plate fields as 3, 2, 1, 0, though they stand on the paper from left to
    // right as 0 to 3. The start is read once before the loop, so the three numbers count from the
    // same value: if it is 20, fields 0, 1 and 2 are given 20, 21 and 22.
    const int firstTab = xVHField(3)->TabIndex();
    for (int i = 0; i < 3; ++i) {
        xVHField(i)->setTabIndex(firstTab + i);
    }
    // The label indices jump from 10 to 14, so the loop walks the array's own labels instead of
    // counting. xLabelShodoInfo is not in that array and keeps its colour.
    for (gv::ui::Label* label : xLabel1.all()) {
        label->setBackColor(0xE1FFE1);
    }
}

FQV2XD621001::~FQV2XD621001() = default;

}  // namespace garavio::prints
