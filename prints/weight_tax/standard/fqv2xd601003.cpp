/*
 * Describes the paper form as constant tables and adds the vehicle category, with its weight
 * field, to the shared WeightTaxForm. The constructor passes design, look and edition to the base,
 * then gives the finished controls their layout rows, record columns, typing order and click
 * handlers. During the fill, fillCategory stores the largest gross weight and selects a category
 * option; selecting it raises the same Click as a user's choice, and Sw3_VehicleCategory then
 * shows and fills the weight. The gross weight therefore has to be stored before an option is
 * selected.
 */
#include "prints/weight_tax/standard/fqv2xd601003.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "prints/template/print_library.h"
#include "prints/weight_tax/standard/mqv2xd601003.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;
using Fd = gv::ui::Field;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Op = gv::ui::Option;
using Fr = gv::ui::Frame;

namespace {

// Height of all controls but the frames, which are taller because they enclose their options.
constexpr int kH = 300;
// Parent of the controls that lie directly on the paper. Options name their frame as parent
// instead and are placed relative to it: Sw1(0) at 240, 240 in SwFrame(1), itself at 120, 1380,
// lies at 360, 1620 on the paper.
constexpr gv::ui::DesignRef kPaper{u"Picture1"};

// The paper: submission date and taxpayer along the top, the vehicle on the left, the tax and
// its age-surcharge choice on the right, then the inspection kind and the remarks. The plate
// parts stand serial number first and region last, so that the region's text is the last the
// shared transfer writes into their common row.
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
    {kind<Op>, u"Sw1", 2, {2880, 240, 1200, kH}, {u"SwFrame", 1}, u"１ 年"},
    {kind<Fr>, u"SwFrame", 2, {120, 2100, 5760, 600}, kPaper, u"自家用・事業用"},
    {kind<Op>, u"Sw2", 0, {240, 240, 1500, kH}, {u"SwFrame", 2}, u"自家用"},
    {kind<Op>, u"Sw2", 1, {1860, 240, 1500, kH}, {u"SwFrame", 2}, u"事業用"},
    {kind<Fr>, u"SwFrame", 3, {120, 2820, 5760, 1500}, kPaper, u"車　種"},
    {kind<Op>, u"Sw3", 0, {240, 240, 5400, kH}, {u"SwFrame", 3}, u"乗 用 自 動 車"},
    {kind<Op>, u"Sw3", 1, {240, 540, 5400, kH}, {u"SwFrame", 3}, u"車両 総重量２．５トン以下の 貨物自動車"},
    {kind<Op>, u"Sw3", 2, {240, 840, 5400, kH}, {u"SwFrame", 3}, u"二輪の小型自動車"},
    {kind<Op>, u"Sw3", 3, {240, 1140, 5400, kH}, {u"SwFrame", 3}, u"その他の自動車"},
    {kind<Lb>, u"xLabel1", 11, {6000, 3060, 1500, kH}, kPaper, u"車両重量 kg"},
    {kind<Nm>, u"xNNkin", 4, {7500, 3060, 1200, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 12, {6000, 3360, 1500, kH}, kPaper, u"車両総重量 kg"},
    {kind<Nm>, u"xNNkin", 5, {7500, 3360, 1200, kH}, kPaper},
    {kind<Lb>, u"xLabel1", 13, {6000, 3960, 1500, kH}, kPaper, u"車両総重量 kg"},
    {kind<Nm>, u"xNNkin", 6, {7500, 3960, 1200, kH}, kPaper},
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
    {kind<Fr>, u"SwFrame", 4, {120, 4500, 2760, 600}, kPaper, u"新　    規"},
    {kind<Op>, u"Sw4", 0, {120, 240, 1200, kH}, {u"SwFrame", 4}, u"持 込"},
    {kind<Op>, u"Sw4", 1, {1380, 240, 1200, kH}, {u"SwFrame", 4}, u"指 定"},
    {kind<Lb>, u"xLabel1", 14, {3000, 4500, 1680, kH}, kPaper, u"  構 造  変 更"},
    {kind<gv::ui::Check>, u"xCheck1", -1, {3000, 4800, 1680, kH}, kPaper, u"構造変更"},
    {kind<Fr>, u"SwFrame", 5, {4800, 4500, 2760, 600}, kPaper, u"継　　　続"},
    {kind<Op>, u"Sw5", 0, {120, 240, 1200, kH}, {u"SwFrame", 5}, u"持 込"},
    {kind<Op>, u"Sw5", 1, {1380, 240, 1200, kH}, {u"SwFrame", 5}, u"指 定"},
    {kind<Lb>, u"xLabel1", 15, {120, 5280, 1200, kH}, kPaper, u"備　考"},
    {kind<Fd>, u"xCField", 0, {1320, 5280, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 1, {1320, 5610, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 2, {1320, 5940, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 3, {1320, 6270, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 4, {1320, 6600, 6240, kH}, kPaper},
    {kind<Fd>, u"xCField", 5, {1320, 6930, 6240, kH}, kPaper},
};

constexpr gv::ui::FormDesign kDocumentDesign{0, 0, {}, {}, kDocument};

// The colour 0xE1FFE1 stands here and again in the constructor as the labels' back colour, so a
// change to one calls for the same change to the other.
constexpr PrintFrameLook kLook{
    u"自　動　車　重　量　税　納　付　書", {1260, 405, 12645, 9285}, {1380, 585, 12585, 9210}, 0xE1FFE1};

// Ties a control to the number of the stored layout row that prints its text; the number is text
// because it becomes the control's Tag.
struct TagOf {
    QStringView name;
    int index;
    QStringView tag;
};
// The four plate parts share row 7, where they are printed as one text; the other controls have a
// row each. Rows 8 to 12, 14 to 17 and 27 to 31 are absent because they take marks and stand in
// kMarks.
constexpr TagOf kTags[] = {
    {u"xCDgg", 0, u"1"},     {u"xNNkin", 0, u"2"},    {u"xNNkin", 1, u"3"},    {u"xNNkin", 2, u"4"},
    {u"xVHField", 0, u"7"},  {u"xVHField", 1, u"7"},  {u"xVHField", 2, u"7"},  {u"xVHField", 3, u"7"},
    {u"xNNkin", 3, u"13"},   {u"xNNkin", 4, u"18"},   {u"xNNkin", 5, u"19"},   {u"xNNkin", 6, u"20"},
    {u"xCField", 0, u"21"},  {u"xCField", 1, u"22"},  {u"xCField", 2, u"23"},  {u"xCField", 3, u"24"},
    {u"xCField", 4, u"25"},  {u"xCField", 5, u"26"},  {u"xVHField", 4, u"37"}, {u"xSUField", 0, u"38"},
    {u"xSUField", 1, u"39"}, {u"xSUField", 2, u"40"}, {u"xSUField", 3, u"41"}, {u"xSUField", 4, u"42"},
};

// Rows that print レ while their option or check is set and stay empty otherwise: with two years
// chosen, Sw1(1), row 9 gets the mark and row 8 none. Index -1 names a control that is not part of
// an array.
constexpr MarkRow kMarks[] = {
    {u"Sw1", 0, u"8"},  {u"Sw1", 1, u"9"},       {u"Sw1", 2, u"10"}, {u"Sw2", 0, u"11"}, {u"Sw2", 1, u"12"},
    {u"Sw3", 0, u"14"}, {u"Sw3", 1, u"15"},      {u"Sw3", 2, u"16"}, {u"Sw3", 3, u"17"}, {u"Sw4", 0, u"27"},
    {u"Sw4", 1, u"28"}, {u"xCheck1", -1, u"29"}, {u"Sw5", 0, u"30"}, {u"Sw5", 1, u"31"},
};

// Rows 7 and 37 repeat the plate and chassis rows of kTags, so renumbering either means changing
// both tables.
constexpr WeightTaxEdition kEdition{u"FQV2XD601003", false, u"7", u"37", kMarks};

// In the index order of xVHField, since the constructor pairs them by position; the first four are
// the plate parts, the last the chassis number.
constexpr QStringView kVehicleColumns[] = {u"TVehi-PlateRiku", u"TVehi-PlateBunrui", u"TVehi-PlateKana",
                                           u"TVehi-PlateNo", u"TVehi-ShataiNo"};

// A weight and its label share one offset from these two bases: offset 0 is the passenger car, 1
// the goods vehicle up to 2.5 t, 2 the other vehicles.
constexpr int kWeightFirst = 4;  // xNNkin(4) to (6), with the labels xLabel1(11) to (13)
constexpr int kWeightLabelFirst = 11;

}  // namespace

FQV2XD601003::FQV2XD601003() : WeightTaxForm(qv2xd601003(), kLook, kDocumentDesign, kEdition) {
    setCaption(QStringLiteral("自動車重量税納付書"));
    for (const TagOf& t : kTags) {
        item<gv::ui::Control>(t.name, t.index)->setTag(t.tag.toString());
    }
    for (int i = 0; i < 5; ++i) {
        xVHField(i)->setDataField(kVehicleColumns[i].toString());
    }
    // The plate parts stand region last in the control order, but are typed region first.
    const int firstTab = xVHField(3)->TabIndex();
    // Region, class number and kana take consecutive places from the one the serial number held.
    // That place is read before the loop, because handing it to another field may move the serial
    // number.
    for (int i = 0; i < 3; ++i) {
        xVHField(i)->setTabIndex(firstTab + i);
    }
    for (gv::ui::Label* label : xLabel1.all()) {
        label->setBackColor(0xE1FFE1);
    }
    // No category is chosen yet, so no weight may show; the click handler reveals the one that
    // belongs to the choice.
    for (int i = 0; i < 3; ++i) {
        xNNkin(kWeightFirst + i)->setVisible(false);
        xLabel1(kWeightLabelFirst + i)->setVisible(false);
    }
    // One handler serves the whole array and tells the options apart by the index in the event.
    for (gv::ui::Option* option : Sw3.all()) {
        option->on(Ev::Click, [this](Event& e) { Sw3_VehicleCategory(e.index); });
    }
}

FQV2XD601003::~FQV2XD601003() = default;

// Chooses the category from the use code and the body shape. Gross weights 2,400, 2,600 and 0 with
// use code 2 give a maximum of 2,600, hence Sw3(3). The body shape is not looked at for use code
// 2.
void FQV2XD601003::fillCategory(const gv::suite::clsCCOL& vehicle) {
    auto whole = [&vehicle](const char16_t* column) {
        return gv::vb::clng(vehicle.GetValue(QStringView(column)));
    };
    mlngMaxSouJuryo = whole(u"TVehi-SouJuryo1");
    mlngMaxSouJuryo = std::max(mlngMaxSouJuryo, whole(u"TVehi-SouJuryo2"));
    mlngMaxSouJuryo = std::max(mlngMaxSouJuryo, whole(u"TVehi-SouJuryo3"));

    const gv::Value body = vehicle.GetValue(u"TVehi-BodyKeijyo");
    // Null is tested before the conversion; a vehicle without a body shape counts as not
    // two-wheeled.
    const bool twoWheeled = !gv::vb::isNull(body) && (gv::vb::clng(body) == 4 || gv::vb::clng(body) == 5);
    const gv::Value use = vehicle.GetValue(u"TVehi-Youto");
    // A null use becomes -1, which matches neither code below and so takes the last branch.
    const std::int32_t useCode = gv::vb::isNull(use) ? -1 : gv::vb::clng(use);
    if (useCode == 1) {
        Sw3(0)->setValue(true);
        // The later selection wins: the click of Sw3(2) hides the weight that the click of Sw3(0)
        // has just shown.
        if (twoWheeled) {
            Sw3(2)->setValue(true);
        }
    } else if (useCode == 2) {
        // 2,500 kg exactly is still the goods vehicle up to 2.5 t.
        Sw3(mlngMaxSouJuryo > 2500 ? 3 : 1)->setValue(true);
    } else {
        Sw3(twoWheeled ? 2 : 3)->setValue(true);
    }
}

void FQV2XD601003::Sw3_VehicleCategory(int index) {
    // Cleared before the choice is looked at, so that a weight of the former category can't remain
    // in its row and be printed beside the new one.
    for (int i = 0; i < 3; ++i) {
        xNNkin(kWeightFirst + i)->setValue(0);
        xNNkin(kWeightFirst + i)->setVisible(false);
        xLabel1(kWeightLabelFirst + i)->setVisible(false);
    }
    int shown = -1;
    std::int32_t weight = 0;
    switch (index) {
        case 0:
            // The passenger car shows the vehicle's own weight, not the gross weight. It is read
            // from the library's current record at each click, and is 0 when there is no record.
            shown = 0;
            if (library().gclsCCOLVH != nullptr) {
                weight = gv::vb::clng(library().gclsCCOLVH->GetValue(u"TVehi-Juryo1"));
            }
            break;
        case 1:
            shown = 1;
            weight = mlngMaxSouJuryo;
            break;
        case 3:
            shown = 2;
            weight = mlngMaxSouJuryo;
            break;
        // The two-wheeled category, index 2, ends here with the three weights hidden and 0.
        default:
            return;
    }
    xLabel1(kWeightLabelFirst + shown)->setVisible(true);
    xNNkin(kWeightFirst + shown)->setVisible(true);
    xNNkin(kWeightFirst + shown)->setValue(weight);
}

}  // namespace garavio::prints
