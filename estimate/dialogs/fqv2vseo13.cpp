/*
 * Splits the estimate's consumption tax over six items, whose amount, rate and tax fields share
 * one index. The constructor builds the controls and then attaches the handlers of the rates.
 * Opening fills the fields from the estimate record gclsCCOLEO, and saving writes the rates and
 * taxes back to it. In between, a changed rate works out that item's tax again and decides whether
 * the tax may be typed. The column names are kept in each field's DataField, so loading and saving
 * can simply walk the control arrays.
 */
#include "estimate/dialogs/fqv2vseo13.h"

#include "estimate/estimate_dialogs.h"

#include "estimate/estimate_colours.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form_design.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The lambda runs while static objects are initialised and registers a factory under the dialog's
// name, so the dialog can be created without its class being known. The flag exists just to
// trigger this, hence maybe_unused. Each call of the factory makes a new dialog.
[[maybe_unused]] const bool kFQV2VSEO13Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO13"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO13(); }});
    return true;
}();

constexpr double kLargest = 9999999999.0;
constexpr gv::ui::OleColor kFocusColour = 0x00FFFF;

struct Item {
    QStringView caption;  // empty: the caption is the value of captionColumn
    QStringView captionColumn;
    QStringView amount;
    QStringView rate;
    QStringView tax;
};

// The position in this table is the index of the item's fields and also sets the order on screen.
// ShowTaxBreakdown refers to entries 3 and 4 by number when it sets their captions, so moving them
// means changing that list too.
constexpr Item kItemColumns[FQV2VSEO13::kItems] = {
    {u"値引後車両本体価格", {}, u"TVSE-BodyTaxable", u"TVSE-BodyTaxRT", u"TVSE-BodyTaxGK"},
    {u"付属品（部品）価格", {}, u"TVSE-Accessory", u"TVSE-AccessoryRT", u"TVSE-AccessoryGK"},
    {u"特別仕様価格", {}, u"TVSE-SPAccessory", u"TVSE-SPAccessoryRT", u"TVSE-SPAccessoryGK"},
    {{}, u"TVSE-FreeNM3", u"TVSE-FreeVL3", u"TVSE-Free3RT", u"TVSE-Free3GK"},
    {{}, u"TVSE-FreeNM4", u"TVSE-FreeVL4", u"TVSE-Free4RT", u"TVSE-Free4GK"},
    {u"手続代行費用等", {}, u"TVSE-Agency", u"TVSE-AgencyRT", u"TVSE-AgencyGK"},
};

void wholeRange(gv::ui::Num& field) {
    field.setMinValue(-kLargest);
    field.setMaxValue(kLargest);
}

}  // namespace

FQV2VSEO13::FQV2VSEO13() : OwnedDialog(QStringLiteral("FQV2VSEO13"), codedDialogDesign()) {
    // Has to come first, because xNTax holds no fields to attach handlers to until design has
    // added them. The index in the event tells the handlers which item it concerns.
    design();
    for (gv::ui::Num* rate : xNTax.all()) {
        rate->on(Ev::Change, [this](Event& e) { xNTax_Change(e.index); });
        rate->on(Ev::GotFocus, [this](Event& e) { xNTax_GotFocus(e.index); });
        rate->on(Ev::LostFocus, [this](Event& e) { xNTax_LostFocus(e.index); });
    }
}

FQV2VSEO13::~FQV2VSEO13() = default;

// Each item on two lines: its amount with its caption, under it the rate with "％" and, under
// the amount's entry box, the tax. Tab runs through rates and taxes, then the bar; the amounts,
// shown only, come last.
void FQV2VSEO13::design() {
    constexpr gv::ui::Twips kItemPitch = 720;
    constexpr gv::ui::Twips kLine = 330;
    constexpr gv::ui::Twips kLeft = 420;
    constexpr gv::ui::Twips kBoxLeft = 2670;
    constexpr gv::ui::Twips kBoxWidth = 2700;
    constexpr gv::ui::Twips kHeight = 300;
    auto* frame = add<gv::ui::Frame>(QStringLiteral("SubFrame"), 6);
    frame->move({90, 90, 5535, 6675});
    auto* title = add<gv::ui::Label>(QStringLiteral("xLVSInfo"), 22, frame);
    title->move({30, 60, 360, kItemPitch * kItems - 90});
    title->setCaption(QStringLiteral("　消 費 税 内 訳　設　定"));
    title->setFontSize(11);
    title->setFontBold(true);
    title->setWhatsThisHelpID(1);
    title->setForeColor(0xFFFFFF);
    for (int i = 0; i < kItems; ++i) {
        // Rate and tax share the second line of an item. For item 1 the amount sits at 60 + 720 =
        // 780 and the other two 330 lower, at 1110.
        const gv::ui::Twips top = 60 + kItemPitch * i + kLine;
        auto* rate = add<gv::ui::Num>(QStringLiteral("xNTax"), i, frame);
        rate->move({kLeft + 600, top, 1400, kHeight});
        rate->setCaption(QStringLiteral("消費税率"));
        rate->setCaptionSize(60);
        rate->setDataField(kItemColumns[i].rate.toString());
        rate->setDecimalPlaces(1);
        rate->setFormat(QStringLiteral("#0.0"));
        wholeRange(*rate);
        auto* percent = add<gv::ui::Label>(QStringLiteral("xLPercent"), i, frame);
        percent->move({kLeft + 2010, top, 240, kHeight});
        percent->setCaption(QStringLiteral("％"));
        auto* tax = add<gv::ui::Num>(QStringLiteral("xNVPriceTax"), i, frame);
        tax->move({kBoxLeft, top, kBoxWidth, kHeight});
        tax->setDataField(kItemColumns[i].tax.toString());
        tax->setFormat(QStringLiteral("#,##0"));
        wholeRange(*tax);
    }
    auto* bar = add<gv::ui::Frame>(QStringLiteral("Frame1"));
    bar->move({15, 6840, 5700, 690});
    addCommandBar(*bar, {{10, 3240, 1170, QStringLiteral("決定")}, {11, 4470, 1170, QStringLiteral("戻る")}});
    for (int i = 0; i < kItems; ++i) {
        auto* amount = add<gv::ui::Num>(QStringLiteral("xNVPrice"), i, frame);
        amount->move({kLeft, 60 + kItemPitch * i, kBoxLeft + kBoxWidth - kLeft, kHeight});
        // The caption size counts in units of 15 twips: (2670 - 420) / 15 = 150. The entry box
        // therefore begins at kBoxLeft, directly above the tax field, and both end at 5370.
        amount->setCaptionSize((kBoxLeft - kLeft) / 15);
        amount->setDataField(kItemColumns[i].amount.toString());
        // A free item shows its column name until ShowTaxBreakdown puts the estimate's own name
        // there.
        amount->setCaption(kItemColumns[i].caption.isEmpty() ? kItemColumns[i].captionColumn.toString()
                                                             : kItemColumns[i].caption.toString());
        amount->setFormat(QStringLiteral("#,##0"));
        wholeRange(*amount);
        // The amounts are the estimate form's: shown here, never stored.
        amount->setLocked(true);
        amount->setTabStop(false);
    }
}

// --- opening -------------------------------------------------------------------------------

void FQV2VSEO13::loadDialog() {
    ShowTaxBreakdown();
}

// The order of rates, amounts and taxes matters. Setting a rate leads to xNTax_Change, which
// overwrites the tax with a figure worked out before the amounts are loaded. The stored taxes come
// last and replace it, so a tax typed at rate 0 is still there when the dialog is opened again.
void FQV2VSEO13::ShowTaxBreakdown() {
    for (gv::ui::Num* rate : xNTax.all()) {
        rate->setCancelKey(1);
        rate->setLostFocusAtFullInput(true);
        rate->setLostFocusAtHorzArrow(2);
        rate->setLostFocusAtVertArrow(0);
        rate->setValue(valueIn(gclsCCOLEO, rate->DataField()));
        // The tax's lock and colour follow the stored rate even when the value did not change.
        xNTax_Change(rate->index());
    }
    for (gv::ui::Num* amount : xNVPrice.all()) {
        amount->setValue(valueIn(gclsCCOLEO, amount->DataField()));
    }
    for (gv::ui::Num* tax : xNVPriceTax.all()) {
        tax->setValue(valueIn(gclsCCOLEO, tax->DataField()));
    }
    // The free items are captioned with the names the estimate gives them.
    for (int free : {3, 4}) {
        const gv::Value name = gclsCCOLEO->GetValue(kItemColumns[free].captionColumn);
        // A null or empty name blanks the caption, so the column name given by design does not
        // stay on screen.
        xNVPrice(free)->setCaption(gv::vb::isNull(name) || gv::vb::isEmpty(name) ? QString()
                                                                                 : gv::vb::cstr(name));
    }
}

// Blank rates and taxes are stored as 0. Nothing is worked out again here, so a tax is saved as
// its field holds it, whether typed or calculated.
void FQV2VSEO13::SaveTaxBreakdown() {
    for (gv::ui::Num* rate : xNTax.all()) {
        gclsCCOLEO->SetValue(rate->DataField(), gv::vb::numberOrZero(rate->Value()));
    }
    for (gv::ui::Num* tax : xNVPriceTax.all()) {
        gclsCCOLEO->SetValue(tax->DataField(), gv::vb::numberOrZero(tax->Value()));
    }
}

// --- a rate --------------------------------------------------------------------------------

void FQV2VSEO13::xNTax_Change(int index) {
    // A blank rate counts as 0 and therefore opens the tax for typing.
    const double rate = gv::Currency::fromDouble(gv::vb::numberOrZero(xNTax(index)->Value())).toDouble();
    const double amount = gv::vb::numberOrZero(xNVPrice(index)->Value());
    std::int16_t rounding = 1;
    // The rate is a percentage, so 125,000 at rate 10 gives 125,000 * 0.1 = 12,500.
    const gv::Currency tax = SysRoundAmount(gv::Currency::fromDouble(amount * (rate / 100)), rounding, 2, 2);
    gv::ui::Num& taxField = *xNVPriceTax(index);
    // Also done at rate 0, where it resets the tax to 0 before the field is opened. A typed tax is
    // therefore lost once the rate is changed, even if the rate is set back to 0.
    taxField.setValue(gv::value(tax));
    const bool typed = rate == 0;
    taxField.setEnabled(typed);
    // The entry box is what the field paints in its back colour.
    taxField.setBackColor(typed ? kTypedTax : kWorkedOutTax);
    taxField.setInputAreaColor(typed ? kTypedTax : kWorkedOutTax);
}

// Highlights the amount the rate applies to, as Tab passes over the amount itself. Both colours
// set here are reset in xNTax_LostFocus, so the two handlers must change together.
void FQV2VSEO13::xNTax_GotFocus(int index) {
    xNVPrice(index)->setBackColor(kFocusColour);
    xNVPrice(index)->setInputAreaColor(kFocusColour);
}

void FQV2VSEO13::xNTax_LostFocus(int index) {
    xNVPrice(index)->setBackColor(kWhite);
    xNVPrice(index)->setInputAreaColor(kWhite);
}

// --- the bar -------------------------------------------------------------------------------

}  // namespace garavio::estimate
