// The price rows of steps 2 and 3: every change rebuilds its group's subtotal, which the amounts
// step takes over; the used-vehicle acquisition-tax detail works its figures out from the new
// vehicle's price and holds the residual value against the company's lower limit; the recycling
// breakdown makes the recycling row; the new-vehicle detail its tax. The item lists under the
// accessory and special-specification names put a chosen item into the row that opened them.
#include <algorithm>

#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// Each of these four totals' index is also the number of rows in front of it: with 16 the rows are
// 0 to 15 and the total is field 16. Moving a total therefore changes which rows are summed.
constexpr int kAccessoryTotal = 16;
constexpr int kSpecialTotal = 9;
constexpr int kAgencyTotal = 14;
constexpr int kStatutoryTotal = 11;
constexpr int kRecycling = 10;
constexpr gv::ui::OleColor kRed = 255;

}  // namespace

// Rebuilds the total from nothing instead of adding a difference, so a changed, emptied or
// replaced row needs no knowledge of its former amount. The total field itself is the running sum,
// and a row without a number counts as 0. Fields above the given index are left out, which lets
// the statutory array keep its tax detail in the same group.
void FQV2VSEO11::subtotal(gv::ui::Array<gv::ui::Num>& group, int last) {
    gv::ui::Num& total = *group(last);
    total.setValue(0);
    for (int i = 0; i < last; ++i) {
        total.setValue(gv::vb::numberOrZero(total.Value()) + gv::vb::numberOrZero(group(i)->Value()));
    }
}

// The total is a member of the array it sums, so its own change has to be told apart: it is passed
// on to the amounts step, while a change of a row rebuilds it. Without the split the total would
// sum the group again on its own change.
void FQV2VSEO11::xNVSwF2_Change(int index) {
    if (index == kAccessoryTotal) {
        xNVSw5(3)->setValue(xNVSwF2(kAccessoryTotal)->Value());
    } else {
        subtotal(xNVSwF2, kAccessoryTotal);
    }
}

void FQV2VSEO11::xNVSwT2_Change(int index) {
    if (index == kSpecialTotal) {
        xNVSw5(4)->setValue(xNVSwT2(kSpecialTotal)->Value());
        // Unlike the other groups, this one also runs the amounts step's handler itself, with
        // index 0, once the new total is in place.
        xNVSw5_Change(0);
    } else {
        subtotal(xNVSwT2, kSpecialTotal);
    }
}

void FQV2VSEO11::xNVSwZ3_Change(int index) {
    if (index == kAgencyTotal) {
        xNVSw5(7)->setValue(xNVSwZ3(kAgencyTotal)->Value());
    } else {
        subtotal(xNVSwZ3, kAgencyTotal);
        // The price row's 15th fee has no row on the step but is an agency fee all the same.
        gv::ui::Num& total = *xNVSwZ3(kAgencyTotal);
        // This has to follow the subtotal, which starts from zero and would wipe the fee out
        // again.
        total.setValue(gv::vb::numberOrZero(total.Value()) + numberIn(gclsQCCOLEOA, u"TVSE-AgencyVL15"));
    }
}

// One array serves two purposes: rows 0 to 10 are summed into field 11, and fields 12 to 19 are
// the steps of the acquisition-tax detail. A change in the detail runs a chain in which each
// figure is written to a higher index: 12 gives 13, 13 and 14 give 15, 15 and 16 give 17, 17 and
// 18 give 19.
void FQV2VSEO11::xNVSwA3_Change(int index) {
    if (index == kStatutoryTotal) {
        xNVSw5(8)->setValue(xNVSwA3(kStatutoryTotal)->Value());
    } else {
        subtotal(xNVSwA3, kStatutoryTotal);
    }
    if (index <= kStatutoryTotal) {
        return;
    }
    const auto v = [this](int i) { return gv::vb::numberOrZero(xNVSwA3(i)->Value()); };
    // The rate in field 14 is a fraction, not a percentage, and the result is cut to whole
    // thousands: 1,350,000 at 0.333 is 449,550 and becomes 449,000.
    const auto residualValue = [&] { xNVSwA3(15)->setValue(fix(v(14) * v(13) / 1000) * 1000); };
    switch (index) {
        case 12:
            if (v(12) != 0) {
                // Nine tenths of the price, cut to thousands: 1,234,567 gives 1,111,110.3 and then
                // 1,111,000. A price of zero leaves field 13 as it is, so a value there can stand
                // without a price.
                xNVSwA3(13)->setValue(fix(v(12) * 0.9 / 1000) * 1000);
            }
            break;
        case 13:
            if (v(14) != 0) {
                residualValue();
            }
            break;
        case 14:
            if (v(13) != 0) {
                residualValue();
            }
            break;
        case 15:
        case 16:
            // A deduction above the residual value leaves nothing to tax, never a negative tax.
            xNVSwA3(17)->setValue(std::max(0.0, v(15) - v(16)));
            break;
        case 17:
        case 18:
            if (v(18) != 0) {
                // Field 18 is a percentage. With 3 and a taxable 475,000 the tax is 14,250, cut to
                // hundreds as 14,200.
                const double rate = gv::Currency::fromDouble(v(18) / 100).toDouble();
                xNVSwA3(19)->setValue(fix(rate * v(17) / 100) * 100);
            }
            break;
        default:
            break;
    }

    // The residual value held against the company's lower limit of the vehicle's kind.
    if (v(15) == 0) {
        return;
    }
    const bool light = longIn(gclsQCCOLSVH, u"TVehi-Shubetu") == 1;
    const double limit =
        numberIn(gclsCCOLSL, light ? QStringView(u"TSelfInfo-KSLowKin") : QStringView(u"TSelfInfo-JSLowKin"));
    // The check follows the switch so that it can override a tax just worked out there. A value
    // equal to the limit passes; one below it turns red, shows the message, disables the button
    // and sets the tax to zero.
    if (v(15) < limit) {
        xNVSwA3(15)->setForeColor(kRed);
        xLShutokuInfo()->setCaption(light ? QStringLiteral("軽自動車の取得税下限を超えました！")
                                          : QStringLiteral("自動車の取得税下限を超えました！"));
        xVSCmd3(3)->setEnabled(false);
        xNVSwA3(19)->setValue(0);
    } else {
        xLShutokuInfo()->setCaption(QString());
        xVSCmd3(3)->setEnabled(true);
        xNVSwA3(15)->setForeColor(0);
    }
}

void FQV2VSEO11::xNVSwA3r_Change(int /*index*/) {
    if (mblnLoading) {
        return;
    }
    // The recycling amount is itself one of the rows of the statutory subtotal, so the breakdown
    // reaches the total through this field.
    gv::ui::Num& recycling = *xNVSwA3(kRecycling);
    recycling.setValue(0);
    for (gv::ui::Num* part : xNVSwA3r.all()) {
        recycling.setValue(gv::vb::numberOrZero(recycling.Value()) + gv::vb::numberOrZero(part->Value()));
    }
}

// Field 2 is the tax and starts no further step. A price of 2,606,000 gives 2,345,400, cut to
// 2,345,000 in field 3; at 3 percent that makes 70,350, cut to 70,300.
void FQV2VSEO11::xNVSwA3n_Change(int index) {
    const auto v = [this](int i) { return gv::vb::numberOrZero(xNVSwA3n(i)->Value()); };
    if (index == 0) {
        xNVSwA3n(3)->setValue(fix(v(0) * 0.9 / 1000) * 1000);
    } else if (index == 1 || index == 3) {
        xNVSwA3n(2)->setValue(fix(v(1) / 100 * v(3) / 100) * 100);
    }
}

void FQV2VSEO11::rowsEnterKey(gv::ui::Control& field, int keyCode) {
    if (keyCode != 13) {
        return;
    }
    const QString& name = field.name();
    const int index = field.index();
    gv::ui::Control* next = nullptr;
    if ((name == u"xNVSwT2" && index == 8) || (name == u"xNVSwA3" && index == kRecycling) ||
        (name == u"xNVSwA3r" && index == 5)) {
        next = xCmdBtn(1);
    } else if (name == u"xNVSwA3" && index == 18) {
        next = xVSCmd3(2);
    }
    if (next != nullptr) {
        // Events still waiting are handled before the focus moves on.
        gv::ui::Env::get().doEvents();
        next->SetFocus();
    }
}

// --- the item lists ----------------------------------------------------------------------------

namespace {

void openList(gv::ui::Grid& list, const gv::ui::Control& name, gv::ui::CmdBtn& remove,
              gv::ui::CmdBtn& insert) {
    list.setTop(name.Top() + name.Height());
    list.setVisible(true);
    remove.setEnabled(false);
    insert.setEnabled(false);
}

// Counterpart of openList: the list goes, both buttons come back, and the row's index is left as
// text in the tag of the remove button.
void amountEntered(int index, gv::ui::Grid& list, gv::ui::CmdBtn& remove, gv::ui::CmdBtn& insert) {
    remove.setTag(QString::number(index));
    remove.setEnabled(true);
    insert.setEnabled(true);
    list.setVisible(false);
}

}  // namespace

void FQV2VSEO11::xFVSwF2_GotFocus(int index) {
    // Slot 0 belongs to the accessories and slot 1 to the special specifications; vsNavi_Choose
    // reads the slot to find the row to fill.
    mNaviTarget[0] = index;
    openList(*vsNavi(0), *xFVSwF2(index), *xVSCmdF2(1), *xVSCmdF2(2));
}

void FQV2VSEO11::xNVSwF2_GotFocus(int index) {
    amountEntered(index, *vsNavi(0), *xVSCmdF2(1), *xVSCmdF2(2));
}

void FQV2VSEO11::xFVSwT2_GotFocus(int index) {
    mNaviTarget[1] = index;
    openList(*vsNavi(1), *xFVSwT2(index), *xVSCmdT2(1), *xVSCmdT2(2));
}

void FQV2VSEO11::xNVSwT2_GotFocus(int index) {
    amountEntered(index, *vsNavi(1), *xVSCmdT2(1), *xVSCmdT2(2));
}

void FQV2VSEO11::vsNavi_Choose(int index) {
    gv::ui::Grid& list = *vsNavi(index);
    const int row = list.Row();
    const int target = mNaviTarget[index == 0 ? 0 : 1];
    gv::ui::TextBox& name = index == 0 ? *xFVSwF2(target) : *xFVSwT2(target);
    gv::ui::Num& amount = index == 0 ? *xNVSwF2(target) : *xNVSwT2(target);
    name.setText(list.text(row, 0));
    const gv::Value cell = gv::Value(list.text(row, 1));
    // A list entry whose second column is not a number still fills the name, with an amount of 0.
    amount.setValue(gv::vb::isNumeric(cell) ? gv::vb::cdbl(cell) : 0.0);
    list.setVisible(false);
    // Focus on the amount leads on to amountEntered, which enables the buttons that openList
    // switched off.
    amount.SetFocus();
}

}  // namespace garavio::estimate
