// What waits until an amount field is left: a typed sales total or principal worked back into
// the prices, the plan rows and the loan details given their instalments or cleared, the totals
// of the plan rows and the loan details held against the principal, the payment dates from the
// payment day, and a body price typed without tax.
#include <QDate>

#include <cmath>

#include "estimate/estimate_colours.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// A Null in the header reads as 0, so the callers can convert and compare the result without
// testing for Null first.
gv::Value headerValue(QStringView column) {
    return gv::vb::nz(gclsCCOLEO->GetValue(column), 0);
}

gv::Currency headerCur(QStringView column) {
    return gv::vb::ccur(headerValue(column));
}

}  // namespace

// Only warns and brings the person back: the amount typed stays in the field, unlike a refused
// bonus, which bonusesPayable puts back from the tag.
void FQV2VSEO01::warnBelowPrincipal(const QString& text, int index) {
    gv::ui::messageBox({text, QStringLiteral("確認"), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    xNVS(index)->SetFocus();
}

// Bonuses beyond the principal would leave less than nothing to pay by the month. A bonus amount
// or count just typed is refused, naming it, and takes back what it held; the row keeps its
// payments. Where another change brings the row here (the number of payments, the principal,
// often on the way through a recomputation), its first and later payments are left at 0 until
// the bonus or the principal is mended.
bool FQV2VSEO01::bonusesPayable(int bonus, const QString& name, int left) {
    // Amount times count may reach the principal exactly. With a principal of 1,000,000, ten
    // bonuses of 100,000 pass and eleven do not.
    if (num(bonus) * num(bonus + 1) <= num(17)) {
        return true;
    }
    if (left == bonus || left == bonus + 1) {
        gv::ui::messageBox({name + QStringLiteral("のボーナス支払額が割賦元金を超えています。"),
                            QStringLiteral("確認"), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
        xNVS(left)->setValue(TextToValue(xNVS(left)->Tag()));
        xNVS(left)->SetFocus();
        return false;
    }
    // The loan details have their payments in fields 52 and 53. A plan row has them three and two
    // places before its bonus amount, so bonus 25 clears 22 and 23.
    const bool details = bonus == 54;
    setNum(details ? 52 : bonus - 3, 0);
    setNum(details ? 53 : bonus - 2, 0);
    return false;
}

// Runs when an amount field loses the focus, and is also called from within itself to carry a
// change on: the principal (17) goes through the total (9), and the total through the payment
// counts. On such a call the index names a field the person need not have been in, which is why
// bonusesPayable is told which field was left.
void FQV2VSEO01::xNVS_LostFocus(int index) {
    switch (index) {
        case 9: {
            if (!numChanged(9)) {
                return;  // the mark stays until another amount gets the focus
            }
            // A total of 0 is not worked back into prices; the field takes back the amount in its
            // tag.
            if (num(9) == 0) {
                xNVS(9)->setValue(TextToValue(xNVS(9)->Tag()));
                return;
            }
            const double items = num(3) + num(4) + num(5) + num(6) + num(7);
            // With this flag at 1 the header keeps a tax amount for each item beside the body's
            // own. The items' taxes have to come out of the total before what is left can be split
            // into body price and body tax.
            if (gv::vb::cdbl(headerValue(u"TVSE-TaxFlg")) == 1) {
                gv::Currency itemTaxes;
                for (const QStringView column : {u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK", u"TVSE-Free3GK",
                                                 u"TVSE-Free4GK", u"TVSE-AgencyGK"}) {
                    itemTaxes += headerCur(column);
                }
                const std::int32_t g = gv::vb::clng(gv::value(itemTaxes));
                // The body price with its tax. A total of 1,260,000 less 50,000 in field 8, items
                // of 100,000 and item taxes of 10,000 leaves 1,100,000.
                const std::int32_t d = gv::vb::clng(num(9) - (num(8) + items + g));
                gv::Currency t;
                const gv::Currency rate = headerCur(u"TVSE-BodyTaxRT");
                if (rate == gv::Currency()) {
                    t = headerCur(u"TVSE-BodyTaxGK");
                } else {
                    // The rate is a percentage contained in d, so the tax is rate / (100 + rate)
                    // of it: at 10, 1,100,000 holds 100,000 of tax, which leaves p at 1,000,000.
                    const double r = rate.toDouble();
                    std::int16_t mode = taxRoundingIn(gclsCCOLEO);
                    t = SysRoundAmount(
                        gv::Currency::fromDouble(r * (d / (rate + gv::Currency::fromLong(100)).toDouble())),
                        mode, 0, 0);
                }
                const std::int32_t p = d - gv::vb::clng(gv::value(t));
                // A price already in field 0 stands and field 1 takes up the difference: 1,050,000
                // against a p of 1,000,000 puts 50,000 there. With no price, p becomes the price
                // and field 1 is cleared.
                if (num(0) != 0) {
                    setNum(1, gv::vb::clng(num(0) - p));
                } else {
                    setNum(0, p);
                    setNum(1, 0);
                }
                gclsCCOLEO->SetValue(u"TVSE-BodyTaxGK", gv::value(t));
                setNum(2, num(0) - num(1));
                gclsCCOLEO->SetValue(u"TVSE-BodyTaxable", num(2));
                SumConsumptionTax();
                return;
            }
            // With a rate set, the tax in field 10 is not taken off: a total of 1,160,000 less
            // 50,000 and items of 100,000 gives 1,010,000.
            if (headerCur(u"TVSE-ZeiPer") != gv::Currency()) {
                setNum(2, num(9) - (num(8) + items));
            } else {
                // Without a rate the tax field is an amount of its own in the total.
                setNum(2, num(9) - (num(10) + (items + num(8))));
            }
            // Both ways keep field 2 equal to field 0 less field 1. Here an empty price is built
            // up from field 1 as it stands, where the branch above clears that field.
            if (num(0) == 0) {
                setNum(0, num(2) + num(1));
            } else {
                setNum(1, num(0) - num(2));
            }
            xNVS(9)->setBackColor(glngModeCaptionColor);
            SumConsumptionTax();
            // These are the payment counts of the three plan rows and of the loan details. This
            // comes after SumConsumptionTax, and a count of 0 is passed over, so its row is left
            // alone.
            for (const int count : {21, 27, 33, 51}) {
                if (num(count) != 0) {
                    xNVS_LostFocus(count);
                }
            }
            return;
        }
        case 17: {
            if (numChanged(17)) {
                const double old = gv::vb::cdbl(TextToValue(xNVS(17)->Tag()));
                if (num(17) == 0) {
                    xNVS(17)->setValue(TextToValue(xNVS(17)->Tag()));
                    xNVS(17)->setBackColor(kWhite);
                    return;
                }
                // The total moves by as much as the principal did: from 1,000,000 down to 900,000
                // takes a total of 1,200,000 to 1,100,000. Leaving field 9 then works that total
                // back into the prices.
                setNum(9, num(9) - (old - num(17)));
                xNVS(9)->setBackColor(xNVS(9)->LightColor());
                xNVS_LostFocus(9);
            }
            xNVS(17)->setBackColor(kWhite);
            return;
        }
        case 21:
        case 25:
        case 26:
        case 27:
        case 31:
        case 32:
        case 33:
        case 37:
        case 38: {
            // Each plan row takes six fields starting at its count, and the whole-number division
            // finds that start: 32 gives 21 + 1 * 6 = 27.
            const int count = 21 + (index - 21) / 6 * 6;
            const gv::ui::Combo& company = *xCVS(7);
            // Without a count or a chosen company there is nothing to compute. The three fields
            // after the count are cleared, while the bonus amount and count stay for when the row
            // is filled again.
            if (num(count) == 0 || company.ListIndex() < 0) {
                for (int field = count + 1; field <= count + 3; ++field) {
                    setNum(field, 0);
                }
            } else if (num(17) > 0 && bonusesPayable(count + 4,
                                                     QStringLiteral("お支払プラン：") +
                                                         xLVSInfo((count - 21) / 6 + 1)->Caption(),
                                                     index)) {
                CalcInstalments(count, company.ItemData(company.ListIndex()), gv::vb::cint(num(count)));
            }
            return;
        }
        case 51:
        case 54:
        case 55: {
            const gv::ui::Combo& company = *xCVS(10);
            if (num(51) == 0 || company.ListIndex() < 0) {
                setNum(52, 0);
                setNum(53, 0);
                return;
            }
            if (num(17) > 0 && numChanged(index)) {
                // A new count in place of an earlier one drops the commission that typed payments
                // left in the tag of field 18. The tag of 51 takes the new count before field 56
                // is run for the payment dates.
                if (index == 51 && gv::vb::cdbl(TextToValue(xNVS(51)->Tag())) > 0 && !xNVS(51)->Locked()) {
                    xNVS(18)->setTag(QString());
                    xNVS(51)->setTag(gv::vb::cstr(gv::vb::nz(xNVS(51)->Value(), 0)));
                    xNVS_LostFocus(56);
                }
                if (bonusesPayable(54, QStringLiteral("お支払明細"), index)) {
                    CalcInstalments(51, company.ItemData(company.ListIndex()), gv::vb::cint(num(51)));
                }
            }
            return;
        }
        case 56: {
            // Without a payment day, the first payment date and the loan's first and last dates
            // are all emptied, three parts each.
            if (num(56) <= 0) {
                for (int part = 14; part <= 22; ++part) {
                    xNDate(part)->setValue(0);
                }
                return;
            }
            if (!numChanged(56)) {
                return;
            }
            std::int32_t status = 0;
            const QString estimate =
                EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
            // The payment dates are counted from the estimate's date; when that gives no text they
            // stay as they are.
            if (estimate.isEmpty()) {
                return;
            }
            for (int part = 14; part <= 22; ++part) {
                xNDate(part)->setTag(QString());
            }
            const QDate estimateDate = QDate::fromString(estimate, QStringLiteral("yyyy/MM/dd"));
            const QDate month(estimateDate.year(), estimateDate.month(), 1);
            const double typed = num(56);
            int day = gv::vb::cint(typed);
            // A day the month does not have becomes its last: 31 typed on an estimate of 15 April
            // gives 30 April.
            if (!QDate(month.year(), month.month(), day).isValid()) {
                day = month.daysInMonth();
            }
            QDate first(month.year(), month.month(), day);
            // The payment day must come after the estimate's day, or it moves to the next month:
            // day 10 on an estimate of 20 April gives 10 May, and so does day 10 on one of 10
            // April.
            if (estimateDate.day() >= typed) {
                first = first.addMonths(1);  // a shorter month keeps its last day
            }
            const gv::OaDate date = gv::OaDate::fromDate(first);
            DateToEraFields(*gobjSysHelper, date, *xCDgg(5), *xNDate(14), *xNDate(15), *xNDate(16));
            DateToEraFields(*gobjSysHelper, date, *xCDgg(6), *xNDate(17), *xNDate(18), *xNDate(19));
            xNDate_LostFocus(17);
            return;
        }
        case 65: {
            if (!numChanged(65)) {
                return;
            }
            std::int16_t mode = taxRoundingIn(gclsCCOLEO);
            // The rate is a percentage: 1,000,000 typed without tax at 10 gives a tax of 100,000,
            // and field 0 takes 1,100,000.
            const double rate = headerCur(u"TVSE-ZeiPer").toDouble() / 100;
            const gv::Currency tax = SysRoundAmount(gv::Currency::fromDouble(num(65) * rate), mode, 0, 0);
            setNum(0, (gv::Currency::fromDouble(num(65)) + tax).toDouble());
            xNVS(65)->setVisible(false);
            // Field 0 has to be visible again before it is given the focus below.
            xNVS(0)->setVisible(true);
            xVSCmd(16)->setCaptionStd(QStringLiteral("内"));
            xNVS(0)->SetFocus();
            return;
        }
        case 22:
        case 23:
        case 28:
        case 29:
        case 34:
        case 35: {
            if (!numChanged(index)) {
                return;
            }
            const int left = (index - 21) / 6;
            // The row left first, then the other two in their order.
            int order[3] = {left, 0, 0};
            int next = 1;
            for (int row = 0; row < 3; ++row) {
                if (row != left) {
                    order[next++] = row;
                }
            }
            for (const int row : order) {
                const int c = 21 + row * 6;
                // First payment, later payments and bonuses. With 12,000, then 10,000 times 23,
                // and 50,000 times 4, the row comes to 442,000.
                const gv::Currency total =
                    gv::Currency::fromDouble(num(c + 1) + num(c + 2) * num(c + 3) + num(c + 4) * num(c + 5));
                gv::ui::Label& label = *xLVSInfo(row + 1);
                label.setTag(gv::vb::cstr(gv::value(total)));
                // The totals of all three rows go into their labels' tags, but only the row just
                // left can warn. A total equal to the principal warns as well.
                if (row == left && total.toDouble() <= num(17)) {
                    warnBelowPrincipal(QStringLiteral("割賦元金をお支払プラン：") + label.Caption() +
                                           QStringLiteral("集計金額が下回りました。"),
                                       index);
                }
            }
            return;
        }
        case 52:
        case 53: {
            if (!numChanged(index)) {
                return;
            }
            // The details hold no number of later payments, so it is the count less the first one.
            const gv::Currency total =
                gv::Currency::fromDouble(num(52) + num(53) * (num(51) - 1) + num(54) * num(55));
            if (total.toDouble() > num(17)) {
                // What the payments come to beyond the principal is the commission: 442,000
                // against 400,000 gives 42,000. The tag keeps it beside the field until a changed
                // count empties the tag.
                const gv::Currency commission = total - gv::Currency::fromDouble(num(17));
                xNVS(18)->setTag(gv::vb::cstr(gv::value(commission)));
                setNum(18, commission.toDouble());
            } else {
                warnBelowPrincipal(QStringLiteral("割賦元金をお支払明細集計金額が下回りました。"), index);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace garavio::estimate
