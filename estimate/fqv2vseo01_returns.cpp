// The returns of the estimate form's dialogs and of the quick estimate wizard: after a dialog
// unloaded, what it confirmed into the records comes into the form's fields, what depends on
// it is recomputed, a changed tax rate or tax setting is asked about, and the focus comes back
// to a sensible control.

#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/list_combos.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "vehicle_taxes/cstax.h"
#include "vehicle_taxes/type_designation.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The answer is the shared glngDlgResult, read while the dialog unloads. It says nothing about
// which dialog set it, so it has to be read before another dialog can change it.
bool confirmed() {
    return glngDlgResult == kDialogConfirmed;
}

// Anything but Yes counts as a refusal, and on a refusal the callers put the earlier rate or
// setting back into the record.
bool askReload(const QString& text) {
    return gv::ui::messageBox({.text = text,
                               .title = gstrCaption,
                               .buttons = gv::ui::MsgButtons::YesNo,
                               .icon = gv::ui::MsgIcon::Exclamation,
                               .defaultButton = 1}) == gv::ui::Answer::Yes;
}

// The trade-in's rate is a separate argument because the two can differ: under tax setting 0 the
// items can get rate 0 while the trade-in keeps the current rate.
void setRates(const gv::Value& items, const gv::Value& tradeIn) {
    for (QStringView column : kItemTaxRates) {
        gclsCCOLEO->SetValue(column, items);
    }
    gclsCCOLEO->SetValue(kTradeInTaxRate, tradeIn);
}

// The recalculations a typed change or a left field runs.
void amountChanged(FQV2VSEO01& form, int index) {
    form.xNVS_Change(index);
}
void amountLeft(FQV2VSEO01& form, int index) {
    form.xNVS_LostFocus(index);
}
void dateLeft(FQV2VSEO01& form, int index) {
    form.xNDate_LostFocus(index);
}

}  // namespace

// A cancelled unload leaves the dialog open, so nothing is taken over until an unload goes
// through. The handler holds a bare this, so the form has to outlive the dialog's handler.
void FQV2VSEO01::watchDialog(gv::ui::Form& dialog, int number) {
    dialog.on(Ev::Unload, [this, number](Event& e) {
        if (!e.cancel) {
            dialogReturn(number);
        }
    });
}

// The number is the one given to watchDialog and not a field index: dialogs 2, 3, 4 and 5 feed
// fields 3, 4, 7 and 8. A number without a case is ignored.
void FQV2VSEO01::dialogReturn(int number) {
    switch (number) {
        case 2:
            priceDialogReturn(3);
            break;
        case 3:
            priceDialogReturn(4);
            break;
        case 4:
            priceDialogReturn(7);
            break;
        case 5:
            priceDialogReturn(8);
            break;
        case 6:
            if (confirmed()) {
                tradeInReturn();
            } else {
                focusIfEnabled(*xNVS(13), *xCmdBtn(11));
            }
            break;
        case 9:
            chargesReturn();
            break;
        case 10:
            if (confirmed()) {
                focusBodyPrice();
            } else {
                xCmdBtn(11)->SetFocus();
            }
            break;
        case 11:
            wizardReturn();
            break;
        case 12:
            if (!confirmed()) {
                xCmdBtn(11)->SetFocus();
            } else if (referenceOnly()) {
                xCmdBtn(0)->SetFocus();
            } else {
                focusBodyPrice();
            }
            break;
        case 13:
            taxBreakdownReturn();
            break;
        default:
            break;
    }
}

// --- helpers -------------------------------------------------------------------------------

bool FQV2VSEO01::referenceOnly() const {
    // The mode is read off the button's caption, so changing that text also changes where dialog
    // 12 returns to and whether chargesReturn does anything.
    return xCmdBtn(0)->CaptionStd() == u"原価更新";
}

void FQV2VSEO01::focusBodyPrice() {
    // Field 0 is tried first and field 65 takes its place when field 0 is hidden or disabled. If
    // neither can take the focus, it stays where it is.
    for (gv::ui::Num* field : {xNVS(0), xNVS(65)}) {
        if (field->isShownInForm() && field->isEnabledInForm()) {
            field->SetFocus();
            return;
        }
    }
}

// The field when the entry area takes input, else the given button.
void FQV2VSEO01::focusIfEnabled(gv::ui::Control& control, gv::ui::Control& otherwise) {
    if (MainFrame()->Enabled()) {
        control.SetFocus();
    } else {
        otherwise.SetFocus();
    }
}

// --- the returns ---------------------------------------------------------------------------

// Accessories, special specification, agency fees and statutory costs: their total into its
// field, whose change handling recomputes as when it is typed.
void FQV2VSEO01::priceDialogReturn(int field) {
    gv::ui::Num& total = *xNVS(field);
    if (!confirmed()) {
        focusIfEnabled(total, *xCmdBtn(11));
        return;
    }
    // The field's own DataField names the record column, so one method serves four dialogs. A null
    // total goes in as 0.
    total.setValue(gv::vb::nz(gclsCCOLEO->GetValue(total.DataField()), 0));
    if (total.isEnabledInForm()) {
        total.SetFocus();
    }
}

void FQV2VSEO01::tradeInReturn() {
    // The mark decides what the save does with the trade-in rows: 1 makes writeRecordSet only
    // delete them, 2 makes it delete and insert them again. Without a chassis number both amounts
    // are zeroed as well, so none is left over from an earlier trade-in.
    if (gv::vb::cstr(gclsCCOLSVHI->GetValue(u"TVehi-ShataiNo")).isEmpty()) {
        gclsCCOLEO->SetValue(u"TVSE-TradeIn", 1);
        gclsCCOLEOI->SetValue(u"TVSE-SateiVL", 0);
        gclsCCOLEOI->SetValue(u"TVSE-InVehiZan", 0);
    } else {
        gclsCCOLEO->SetValue(u"TVSE-TradeIn", 2);
    }
    // The fields are filled from the record after the branch above, so a removed trade-in shows 0
    // in both. The leave handling of field 13 follows once both amounts are in place.
    xNVS(13)->setValue(valueIn(gclsCCOLEOI, u"TVSE-SateiVL"));
    xNVS(14)->setValue(valueIn(gclsCCOLEOI, u"TVSE-InVehiZan"));
    if (xNVS(13)->isEnabledInForm()) {
        xNVS(13)->SetFocus();
    }
    amountLeft(*this, 13);

    applyTypeDesignation(*mclsTTax, *gclsCCOLSVHI, exGasEntriesOf(*xCVS(12)),
                         DesignationColumns::ExhaustGasAndHybrid);

    // A vehicle picked for an estimate without a customer brings its owner as the customer.
    const QString customer = gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-UserNM"));
    // The customer is filled in only while the name field is empty, so a name already entered is
    // kept together with its address and telephone number.
    if (xFVS(14)->Text().isEmpty() && !customer.isEmpty()) {
        xKana1()->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-Kana")));
        xFVS(14)->setText(customer);
        xTel1()->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-TEL")));
        xZip1()->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-Post")));
        xFVS(15)->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-Adr1")));
        xFVS(16)->setText(gv::vb::format(gclsCCOLEO->GetValue(u"TVSE-Tyome"), u"#"));
        xFVS(17)->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-Adr2")));
        xFVS(18)->setText(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-Adr3")));
        // The customer's number has no field of its own here and travels in the name field's tag.
        xFVS(14)->setTag(gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-TokuNo")));
    }
    if (xNVS(66)->Visible()) {
        amountChanged(*this, 67);
    }
}

// The rows and their two totals are zeroed together so that they still agree. Only the records
// change; both callers run ShowEstOrder afterwards to bring the zeros into the fields.
void FQV2VSEO01::clearPricedRows() {
    for (int i = 1; i <= 16; ++i) {
        gclsCCOLEOAI->SetValue(QStringLiteral("TVSE-FuzokuVL%1").arg(i), 0);
    }
    gclsCCOLEO->SetValue(u"TVSE-Accessory", 0);
    for (int i = 1; i <= 9; ++i) {
        gclsCCOLEOAI->SetValue(QStringLiteral("TVSE-SPSiyouVL%1").arg(i), 0);
    }
    gclsCCOLEO->SetValue(u"TVSE-SPAccessory", 0);
}

// The item number already in the record is passed again, so the selection stays and its costs are
// read anew.
void FQV2VSEO01::rereadCostItem() {
    std::int16_t refresh = 1;
    SetCostItems(longIn(gclsCCOLEO, u"TVSE-SKNo"), refresh);
}

// The rate is settled before the tax setting, each against the copy in gclsCCOLEOOrg. An accepted
// change is copied there, so the next return does not ask again; a refused one is overwritten from
// there. With 8 in the copy and 10 in the record, Yes leaves 10 in both and No leaves 8 in both.
void FQV2VSEO01::chargesReturn() {
    if (referenceOnly()) {
        return;
    }
    if (!confirmed()) {
        xCmdBtn(11)->SetFocus();
        return;
    }
    const gv::Value rate = valueIn(gclsCCOLEO, u"TVSE-ZeiPer");
    if (numberIn(gclsCCOLEOOrg, u"TVSE-ZeiPer") != gv::vb::numberOrZero(rate)) {
        if (askReload(QStringLiteral("消費税率が変更されました。各諸費用金額を再読み込みしますか？"))) {
            // Setting 1 only passes the new rate to the items and the trade-in and keeps the
            // priced rows. Setting 0 clears the rows and rereads the costs, and touches the rates
            // only when gblnBodyTaxRT is set.
            const std::int32_t setting = longIn(gclsCCOLEO, u"TVSE-TaxFLG");
            if (setting == 1) {
                setRates(rate, rate);
            } else if (setting == 0) {
                if (gblnBodyTaxRT) {
                    setRates(0, rate);
                }
                clearPricedRows();
                rereadCostItem();
            }
            // The display follows the record changes, since it is the records that were cleared
            // and refilled; the recalculation from field 5 then works on the new figures.
            ShowEstOrder(0);
            amountChanged(*this, 5);
            gclsCCOLEOOrg->SetValue(u"TVSE-ZeiPer", gclsCCOLEO->GetValue(u"TVSE-ZeiPer"));
        } else {
            gclsCCOLEO->SetValue(u"TVSE-ZeiPer", gclsCCOLEOOrg->GetValue(u"TVSE-ZeiPer"));
        }
    }
    if (numberIn(gclsCCOLEOOrg, u"TVSE-TaxFLG") != numberIn(gclsCCOLEO, u"TVSE-TaxFLG")) {
        if (askReload(QStringLiteral("消費税設定が変更されました。各諸費用金額を再読み込みしますか？"))) {
            // The rate is read again and not taken from above, because a refused rate change has
            // just put the earlier one back.
            const gv::Value current = valueIn(gclsCCOLEO, u"TVSE-ZeiPer");
            // Unlike a changed rate, a changed setting clears the priced rows and rereads the
            // costs in both directions; only the items' rate depends on the new setting.
            if (longIn(gclsCCOLEO, u"TVSE-TaxFLG") == 1) {
                setRates(current, current);
            } else {
                setRates(0, current);
            }
            clearPricedRows();
            rereadCostItem();
            ShowEstOrder(0);
            amountChanged(*this, 5);
            gclsCCOLEOOrg->SetValue(u"TVSE-TaxFLG", gclsCCOLEO->GetValue(u"TVSE-TaxFLG"));
        } else {
            gclsCCOLEO->SetValue(u"TVSE-TaxFLG", gclsCCOLEOOrg->GetValue(u"TVSE-TaxFLG"));
        }
    }
    // This runs on every confirmed return, even when no question was asked, and after both
    // answers, so the caption matches the setting that was kept.
    SetTaxTotalCaption(longIn(gclsCCOLEO, u"TVSE-TaxFLG"), 1);
    // The statutory costs are recomputed as when the first registration is entered again.
    xNDate(9)->setTag(QString());
    dateLeft(*this, 9);
    focusBodyPrice();
}

void FQV2VSEO01::wizardReturn() {
    if (confirmed()) {
        SetTaxTotalCaption(longIn(gclsCCOLEO, u"TVSE-TaxFLG"), 0);
        ShowEstOrder(0);
        // The wizard totals up to the principal and leaves total ④ and the plans as they were:
        // they follow the principal again, as when it is typed.
        SumPayments();
        // The wizard's rate becomes the one to compare with; otherwise the next return from the
        // charges dialog would ask about it as a change.
        gclsCCOLEOOrg->SetValue(u"TVSE-ZeiPer", gclsCCOLEO->GetValue(u"TVSE-ZeiPer"));
        focusBodyPrice();
        // The plans' totals are dropped before the instalments are computed, and both come after
        // SumPayments because they follow the principal.
        forgetPlanTotals();
        recomputeInstalments();
    } else {
        xCmdBtn(11)->SetFocus();
    }
    mblnWizardMode = false;
    // The wizard worked on its own copy of the vehicle.
    if (gclsCSTax != nullptr) {
        // This is done after an abandoned wizard too, so that later tax calculations work on the
        // form's vehicle record.
        gclsCSTax->setCOLLVH(gclsCCOLSVH.get());
    }
}

void FQV2VSEO01::taxBreakdownReturn() {
    if (!confirmed()) {
        focusIfEnabled(*xCmdBtn(0), *xCmdBtn(11));
        return;
    }
    // The sum is kept as Currency, which holds four decimal places exactly, so adding the six
    // columns brings in no binary rounding. Amounts of 30000, 2000, 0, 500, 0 and 1500 put 34000
    // into field 10, and SumConsumptionTax runs only after that.
    gv::Currency taxes;
    for (QStringView column : {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK", u"TVSE-Free3GK",
                               u"TVSE-Free4GK", u"TVSE-AgencyGK"}) {
        taxes += gv::vb::ccur(valueIn(gclsCCOLEO, column));
    }
    xNVS(10)->setValue(gv::value(taxes));
    SumConsumptionTax();
    if (xCmdBtn(0)->isEnabledInForm()) {
        xCmdBtn(0)->SetFocus();
    }
}

}  // namespace garavio::estimate
