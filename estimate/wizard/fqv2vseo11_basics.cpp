// The wizard's lists and its consumption-tax settings: what choosing a cost class, new or used,
// a residual-rate class or an elapsed year changes beyond the plain binding; typed codes in the
// lists; the general and per-item rates; the choice between tax-included and tax-excluded
// calculation; and the switch of the body price between with and without tax.
#include <algorithm>

#include "estimate/estimate_colours.h"
#include "estimate/field_values.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "foundation/form_values.h"
#include "foundation/list_combos.h"
#include "foundation/sys_input.h"
#include "foundation/sys_round_amount.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace garavio::estimate {

namespace {

// OLE colours keep red in the lowest byte, so 0xFF further down is pure red and this value is a
// pale blue, not a pale orange.
constexpr gv::ui::OleColor kClosed = 0xFAE4D2;
constexpr gv::ui::OleColor kChosen = 0xFF;
constexpr int kCostClass = 7;
constexpr int kCarState = 1;

// The per-item rates of the breakdown: the amount each taxes, its tax field and the line kind
// handed to the rounding (equal kinds leave the rounding code as it is).
struct TaxItem {
    int amount;
    int tax;
    std::int16_t kind;
};
// Ordered by rate field: xNTax(1) is entry 0, which taxes amount 2 into field 18. xNVSw5_Change
// works out the same pairs as amount + 16 and has its own copy of the kinds, so a change here has
// to be made there too.
constexpr TaxItem kTaxItems[] = {{2, 18, 2}, {3, 19, 2}, {4, 20, 2}, {5, 21, 1}, {6, 22, 1}, {7, 23, 1}};

// Cuts off what stands before the first colon of a binding, so "a:b" gives "b"; a binding without
// a colon is itself the column name.
gv::Value tableColumn(const QString& dataField) {
    const qsizetype colon = dataField.indexOf(u':');
    return gv::Value(colon < 0 ? dataField : dataField.mid(colon + 1));
}

void openForEntry(gv::ui::Num& field, bool open) {
    field.setEnabled(open);
    field.setBackColor(open ? kWhite : kClosed);
}

}  // namespace

// --- the lists ---------------------------------------------------------------------------------

void FQV2VSEO11::xCVS_Change(int index) {
    // Filling the lists from a stored estimate must not run the consequences of a choice, which
    // would overwrite the estimate's own values.
    if (mblnLoading || Tag() == u"Rady") {
        return;
    }
    gv::ui::Combo& list = *xCVS(index);
    switch (index) {
        case kCostClass: {
            // The tag holds the row that was selected when the list got the focus (see
            // xCVS_GotFocus), so settling on the same row again does not apply the price list a
            // second time. A tag that is not a number counts as row 0.
            const gv::Value atFocus = TextToValue(list.Tag());
            const double before = gv::vb::isNumeric(atFocus) ? gv::vb::cdbl(atFocus) : 0;
            if (list.ListIndex() < 0 || list.ListIndex() == before) {
                return;
            }
            CollectEstimateData();
            ApplyPriceListRow(selectedData(list));
            RecalcStatutoryCosts(1);
            ShowEstimateData();
            xNVSwZ3_Change(0);
            xNVSwA3_Change(0);
            // The list pads its names to one width: the blanks are not part of the class.
            if (gv::width::wide(list.Text().trimmed()) == u"ＡＡ") {
                xVSCmd_Click(16);
            }
            // Runs the handler of whichever of the two options is already set, so the choice
            // itself stays the same.
            xOpw0_Click(xOpw0(0)->Value() ? 0 : 1);
            SysSendKey(9, 0);
            return;
        }
        case kCarState: {
            if (list.ListIndex() < 0) {
                return;
            }
            const int code = selectedData(list);
            // Code 1 is also the one for which xNVSw5_Change derives the acquisition tax from the
            // body price. It fixes the term at 3, in the vehicle's record and in the field alike,
            // so that the two agree.
            if (code == 1) {
                gclsQCCOLSVH->SetValue(u"TVehi-YukoNen", gv::Value(std::int16_t(3)));
                xNZSpan(1)->setValue(3);
            }
            // Dates 6 and 7 are emptied for codes 1 to 3; with another code they stay, and the
            // code is still recorded below.
            if (code >= 1 && code <= 3) {
                xVSCmd3(1)->setEnabled(true);
                xNDate(6)->setValue(0);
                xNDate(7)->setValue(0);
            }
            gclsQCCOLEO->SetValue(u"TVSE-CarState", gv::Value(code));
            return;
        }
        // This list feeds list 14: the code picked here decides which years and rates that one
        // offers.
        case 13:
            if (list.ListIndex() >= 0) {
                fillElapsedYears(selectedData(list));
            }
            return;
        case 14:
            if (list.ListIndex() >= 0) {
                // The rows carry their rate in whole thousandths, as fillElapsedYears stored it:
                // 0.681 was kept as 681 and becomes 0.681 again here.
                xNVSwA3(14)->setValue(selectedData(list) / 1000.0);
            }
            return;
        case 19:
            if (list.ListIndex() < 0) {
                return;
            }
            xCVS(16)->setListIndex(FindComboIndexByData(QString::number(selectedData(list)), *xCVS(16)));
            return;
        default:
            return;
    }
}

// Finds the table row of the class code and turns its rate columns into the rows of list 14.
// Without a table, or with a code the table lacks, it returns early and the list keeps its
// previous rows.
void FQV2VSEO11::fillElapsedYears(int code) {
    if (gvsTVSShutokuZanka == nullptr) {
        return;
    }
    gv::RowTable& residuals = *gvsTVSShutokuZanka;
    // A column the table does not have yields an empty value, which reads as rate 0 below and so
    // ends the list instead of failing.
    const auto cell = [&residuals](int row, const QString& column) {
        const int col = residuals.ColIndex(column);
        return col < 0 ? gv::Value() : gv::Value(residuals.data(row, col));
    };
    // The search begins at row 1, so row 0 is never compared with the code.
    int row = 1;
    for (; row < residuals.Rows(); ++row) {
        if (gv::vb::numberOrZero(cell(row, QStringLiteral("TVS-Code"))) == code) {
            break;
        }
    }
    if (row >= residuals.Rows()) {
        return;
    }
    // Moves the current row of the table itself, which is shared through gvsTVSShutokuZanka and
    // not a local copy.
    residuals.setRow(row);
    xFVSw3(2)->setText(gv::vb::cstr(gv::vb::nz(cell(row, QStringLiteral("TVS-TYear")), QString())));
    gv::ui::Combo& years = *xCVS(14);
    years.Clear();
    garavio::styleListCombo(years, 60, 1);
    // Counts in tenths of a year, in half-year steps: 5 reads column TVS-Aft005 and shows 0.5
    // years, 120 reads TVS-Aft120 and shows 12. That makes 24 rows at the most.
    for (int tenths = 5; tenths <= 120; tenths += 5) {
        const double rate =
            gv::vb::numberOrZero(cell(row, QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QChar(u'0'))));
        // The first rate of 0 ends the list, so a rate in a later column is not offered after a
        // gap.
        if (rate == 0) {
            break;
        }
        // Row data are whole numbers, hence the rate times 1000; decimals beyond the third are
        // lost here, while the second column still shows the full rate.
        const int item = years.AddItem(gv::vb::cstr(gv::Value(tenths / 10.0)) + QStringLiteral("年"),
                                       gv::vb::clng(gv::Value(rate * 1000)));
        years.AddSubItem(item, 1, gv::vb::cstr(gv::Value(rate)));
    }
    // The remembered rate is scaled to thousandths like the row data, or it would not match them.
    // A rate of 0 means that no row is looked up.
    if (msngZankaRT != 0) {
        years.setListIndex(FindComboIndexByData(gv::vb::cstr(gv::Value(msngZankaRT * 1000.0f)), years));
    }
    if (years.isShownInForm() && years.isEnabledInForm()) {
        years.SetFocus();
    }
}

void FQV2VSEO11::xCVS_GotFocus(int index) {
    gv::ui::Combo& list = *xCVS(index);
    // Read back by xCVS_Change to tell a new cost class from the old one.
    list.setTag(QString::number(list.ListIndex()));
    SysSetImeMode(&list, index == 2 || index == 9 ? 6 : 2);
}

void FQV2VSEO11::xCVS_KeyPress(int index, int& keyAscii) {
    if (index == 2 || index == 9 || index == 10) {
        return;
    }
    // Lists 2, 9 and 10 take free text and have already returned. In the others a digit may start
    // a typed code, which xCVS_LostFocus looks up; 13 and 14 refuse digits as well, so their rows
    // have to be picked.
    const bool control = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39;
    const bool digit = keyAscii >= '0' && keyAscii <= '9' && index != 13 && index != 14;
    if (!control && !digit) {
        // Setting the code to 0 discards the key before the list sees it.
        keyAscii = 0;
    }
}

void FQV2VSEO11::xCVS_LostFocus(int index) {
    if (index == 2 || index == 6) {
        return;
    }
    gv::ui::Combo& list = *xCVS(index);
    // A number left in the text is taken as a code, not as a row position: typing 3 looks for the
    // row whose data is 3.
    if (gv::vb::isNumeric(gv::Value(list.Text()))) {
        list.setListIndex(FindComboIndexByData(list.Text(), list));
    }
    if (index == 9) {
        return;
    }
    if (index == 10) {
        list.setText(list.Text().toUpper());
        return;
    }
    if (list.ListIndex() < 0) {
        // Lists 0, 1 and 7 may not stay without a choice and fall back to their first row. The
        // others are emptied, so that text matching no row does not remain on show.
        if (index == 0 || index == kCarState || index == kCostClass) {
            if (list.ListCount() > 0) {
                list.setListIndex(0);
            }
        } else {
            list.setText(QString());
        }
    }
    // Code and name are written together, after the fallback above, so the record also follows a
    // row that was chosen by default.
    if (index == 0 && list.ListIndex() >= 0) {
        gclsQCCOLEO->SetValue(u"TVSE-Tanto", gv::Value(selectedData(list)));
        gclsQCCOLEO->SetValue(u"TVSE-TName", gv::Value(list.Text().trimmed()));
    }
    if (index == kCarState) {
        Frame12()->setVisible(false);
        Frame10()->setVisible(false);
    }
}

// --- the rates ---------------------------------------------------------------------------------

void FQV2VSEO11::xNTax_GotFocus(int index) {
    // xNTax_LostFocus compares the rate with this tag to see whether it was really changed.
    xNTax(index)->setTag(gv::vb::cstr(gv::Value(gv::vb::numberOrZero(xNTax(index)->Value()))));
    gv::ui::Num* taxed = nullptr;
    gv::ui::OleColor back = kWizardHighlight;
    if (index >= 1 && index <= 6) {
        // Rates 1 to 6 belong to amounts 2 to 7, and rate 7 to amount 13. The taxed amount is
        // highlighted while its rate is edited; xNTax_LostFocus restores its colours.
        taxed = xNVSw5(index + 1);
    } else if (index == 7) {
        taxed = xNVSw5(13);
        back = kWizardAmountText;
    }
    if (taxed != nullptr) {
        taxed->setForeColor(kWhite);
        taxed->setBackColor(back);
    }
}

void FQV2VSEO11::xNTax_Change(int index) {
    const double rate = gv::vb::numberOrZero(xNTax(index)->Value());
    // The general rate only opens the contained tax for typing (rate 0) or closes it, and changes
    // no amount, so it applies while the estimate is shown at opening too: the field stayed open
    // there whatever the rate, and a tax typed over the computed one went into the estimate.
    if (index == 0) {
        openForEntry(*xNVSw5(10), rate == 0);
        xVSCmd(16)->setEnabled(rate != 0);
        return;
    }
    // From here on amounts are recalculated, which must wait until loading is over or stored taxes
    // would be replaced.
    if (mblnLoading) {
        return;
    }
    const Record& header = gclsQCCOLEO;
    std::int16_t rounding = taxRoundingIn(header);
    if (index == 7) {
        // This price contains its tax, so the tax is a share of rate / (rate + 100): 110,000 at 10
        // percent holds 10,000. xNVSw5_Change also calls this branch when the price itself
        // changes.
        const double price = gv::vb::numberOrZero(xNVSw5(13)->Value());
        xNVSw5(24)->setValue(
            gv::value(SysRoundAmount(gv::Currency::fromDouble(price * rate / (rate + 100)), rounding, 1, 1)));
        return;
    }
    if (index < 1 || index > 6 || !FrameTax()->Visible()) {
        return;
    }
    const TaxItem& item = kTaxItems[index - 1];
    const double amount = gv::vb::numberOrZero(xNVSw5(item.amount)->Value());
    // Here the tax comes on top of the amount: 100,000 at 10 percent gives 10,000. With a rate of
    // 0 the field is opened, so that the tax can be typed by hand.
    xNVSw5(item.tax)->setValue(gv::value(
        SysRoundAmount(gv::Currency::fromDouble(amount * (rate / 100)), rounding, item.kind, item.kind)));
    openForEntry(*xNVSw5(item.tax), rate == 0);
    xNVSw5(10)->setValue(itemTaxTotal());
    // Index 2 serves for any of the items, because the sales total is rebuilt from amounts 2 to 8
    // and the tax total whichever of them changed.
    xNVSw5_Change(2);
}

double FQV2VSEO11::itemTaxTotal() const {
    double total = 0;
    for (int i = 18; i <= 23; ++i) {
        total += gv::vb::numberOrZero(xNVSw5(i)->Value());
    }
    return total;
}

void FQV2VSEO11::xNTax_LostFocus(int index) {
    const double rate = gv::vb::numberOrZero(xNTax(index)->Value());
    const gv::Value atFocus = TextToValue(xNTax(index)->Tag());
    // A tag that is not a number counts as a changed rate.
    const bool same = gv::vb::isNumeric(atFocus) && gv::vb::cdbl(atFocus) == rate;
    if (index == 0 && !same) {
        const Record& header = gclsQCCOLEO;
        if (rate == 0) {
            xNVSw5(10)->setValue(0);
        }
        // The field's binding names the column, so field and record cannot drift apart.
        header->SetValue(gv::vb::cstr(tableColumn(xNTax(0)->DataField())), gv::Value(rate));
        const auto setItemRates = [&](double itemRate) {
            for (int i = 1; i <= 6; ++i) {
                xNTax(i)->setValue(itemRate);
                header->SetValue(gv::vb::cstr(tableColumn(xNTax(i)->DataField())), gv::Value(itemRate));
            }
        };
        // With tax excluded the general rate is copied to the six item rates, and each copy that
        // changes a field recalculates that item's tax through xNTax_Change while the breakdown is
        // visible. With tax included the item rates have no use and go to 0, along with amounts 0
        // to 15 of the one group and 0 to 8 of the other.
        if (xOpTax(1)->Value()) {
            setItemRates(rate);
        } else if (xOpTax(0)->Value()) {
            setItemRates(0);
            for (gv::ui::Num* amount : xNVSwF2.all()) {
                if (amount->index() < 16) {
                    amount->setValue(0);
                }
            }
            for (gv::ui::Num* amount : xNVSwT2.all()) {
                if (amount->index() < 9) {
                    amount->setValue(0);
                }
            }
        }
        if (xNTax(7)->Visible()) {
            xNTax(7)->setValue(rate);
            header->SetValue(u"TVSE-InVehiTaxRT", gv::Value(rate));
        }
        // With a rate of 0 this adds the tax in field 10 to the rebuilt sales total. With another
        // rate it refreshes just the principal and the payment total.
        xNVSw5_Change(10);
    }
    gv::ui::Num* taxed = nullptr;
    if (index >= 1 && index <= 6) {
        taxed = xNVSw5(index + 1);
    } else if (index == 7) {
        taxed = xNVSw5(13);
    }
    if (taxed != nullptr) {
        taxed->setForeColor(kWizardAmountText);
        taxed->setBackColor(kWhite);
    }
}

void FQV2VSEO11::xNTax_KeyDown(int index, int keyCode) {
    // Enter leaves the step from this field when no breakdown follows; xNVSw5_KeyDown does the
    // same from field 12 when this rate is hidden. Pending events are handled first, so that they
    // do not run after the focus has moved.
    if (index == 7 && keyCode == 13 && !FrameTax()->Visible()) {
        gv::ui::Env::get().doEvents();
        xCmdBtn(0)->SetFocus();
    }
}

// --- tax included or excluded ------------------------------------------------------------------

void FQV2VSEO11::xOpTax_Click(int /*index*/) {
    xOpTax(0)->setForeColor(kWizardHighlight);
    xOpTax(1)->setForeColor(kWizardHighlight);
    // The amounts belong to the previous way of calculating and are dropped on a switch, but not
    // while a stored estimate is being shown.
    if (!mblnLoading) {
        for (gv::ui::Num* amount : xNVSwF2.all()) {
            amount->setValue(0);
        }
        for (gv::ui::Num* amount : xNVSwT2.all()) {
            amount->setValue(0);
        }
    }
    const bool included = xOpTax(0)->Value();
    const bool excluded = xOpTax(1)->Value();
    if (!included && !excluded) {
        return;
    }
    xOpTax(included ? 0 : 1)->setForeColor(kChosen);
    // Must come before the rates are spread below: xNTax_Change and xNVSw5_Change look at this
    // frame's visibility to decide whether items are taxed one by one.
    FrameTax()->setVisible(excluded);
    gclsQCCOLEO->SetValue(u"TVSE-TaxFLG", gv::Value(std::int16_t(included ? 0 : 1)));
    if (!mblnLoading) {
        // Makes xNTax_LostFocus see a changed rate although nobody typed one, so that it spreads
        // the rate again. With a general rate of 0 the two are equal and nothing is spread.
        xNTax(0)->setTag(QStringLiteral("0"));
        xNTax_LostFocus(0);
        CollectEstimateData();
        ApplyPriceListRow(selectedData(*xCVS(kCostClass)));
        ShowEstimateData();
        xNVSwZ3_Change(0);
        xNVSwA3_Change(0);
    }
    // The sales total and its tax change places: the contained tax below the total, the
    // tax total of the breakdown above it.
    const gv::ui::Twips upper = std::min(xNVSw5(9)->Top(), xNVSw5(10)->Top());
    const gv::ui::Twips lower = std::max(xNVSw5(9)->Top(), xNVSw5(10)->Top());
    if (included) {
        xNVSw5(10)->setCaption(QStringLiteral("内消費税額"));
        xNVS(0)->setCaption(QStringLiteral("車両本体価格(税込）"));
        // The price without tax stays out of sight (and out of the tab order) until the
        // switch asks for it.
        xNVS(1)->setVisible(false);
        xNVS(0)->setVisible(true);
        xVSCmd(16)->setCaption(QStringLiteral("内"));
        xVSCmd(16)->setVisible(true);
        xNVSw5(9)->setTop(upper);
        xNVSw5(10)->setTop(lower);
        // The breakdown is already hidden, so clearing its taxes does not start the per-item
        // calculation.
        for (int i = 18; i <= 23; ++i) {
            xNVSw5(i)->setValue(0);
        }
        // Works out the contained tax from the sales total less field 8: a total of 1,110,000 with
        // 10,000 in field 8 holds 100,000 at 10 percent. While loading, the call returns at once
        // and the stored tax stays.
        xNVSw5_Change(9);
        return;
    }
    xNVSw5(10)->setCaption(QStringLiteral("消費税額合計"));
    xNVS(0)->setCaption(QStringLiteral("車両本体価格(税抜）"));
    xNVS(1)->setVisible(false);
    xNVS(0)->setVisible(true);
    xVSCmd(16)->setVisible(false);
    xNVSw5(9)->setTop(lower);
    xNVSw5(10)->setTop(upper);
    // Each item with an amount is taxed again at its own rate, and every such call also renews the
    // tax total and the sales total.
    for (int i = 2; i <= 7; ++i) {
        if (gv::vb::numberOrZero(xNVSw5(i)->Value()) != 0) {
            xNVSw5_Change(i);
        }
    }
}

// --- the body price with or without tax --------------------------------------------------------

void FQV2VSEO11::xVSCmd_Click(int index) {
    if (index != 16) {
        return;
    }
    gv::ui::CmdBtn& toggle = *xVSCmd(16);
    // The caption is the state of the switch: xOpTax_Click resets it along with the visible price
    // field, and the two must stay in step. Another caption does nothing.
    if (toggle.Caption() == u"内") {
        toggle.setCaption(QStringLiteral("外"));
        xNVS(1)->setVisible(true);
        xNVS(0)->setVisible(false);
        xNVS(1)->setCaption(QStringLiteral("車両本体価格(税抜)"));
        // The focus comes last, since the field has to be visible before it can take it.
        xNVS(1)->SetFocus();
    } else if (toggle.Caption() == u"外") {
        toggle.setCaption(QStringLiteral("内"));
        xNVS(1)->setVisible(false);
        xNVS(0)->setVisible(true);
        xNVS(0)->SetFocus();
    }
}

}  // namespace garavio::estimate
