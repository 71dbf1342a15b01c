// The cost information dialog's derivations: a typed cost runs through its tab's total, the
// cost column, the cost total with its consumption tax, the vehicle cost, the total cost and
// the gross profit; the marks that show which sale amount a cost belongs to; the tab choosers
// and the move from a tab's last line to the next tab.
#include "estimate/dialogs/fqv2vseo12.h"
#include "estimate/dialogs/fqv2vseo12_design.h"
#include "estimate/field_values.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/sys_round_amount.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/tab_control.h"

namespace garavio::estimate {

namespace {

// The cost row each tab's total feeds.
constexpr int kSectionTargets[4] = {3, 4, 7, 8};
// The sales rows the tabs' marks go to, cleared together.
constexpr int kMarkedSalesRows[4] = {3, 4, 7, 8};

void mark(gv::ui::InputControl& field, std::uint32_t colour, bool back = true) {
    field.setInputAreaColor(colour);
    if (back) {
        field.setBackColor(colour);
    }
}

}  // namespace

// --- the tabs' lines and totals --------------------------------------------------------------

void FQV2VSEO12::sectionChange(int section, int index) {
    const gv::ui::Array<gv::ui::Num>* costs[] = {&xNG0, &xNG1, &xNG2, &xNG3};
    const gv::ui::Array<gv::ui::Num>& lines = *costs[section];
    const int total = kSectionLines[section];
    if (index < total) {
        double sum = 0;
        for (int line = 0; line < total; ++line) {
            sum += shownNumber(*lines(line));
        }
        lines(total)->setValue(sum);
    } else if (index == total) {
        xNG(kSectionTargets[section])->setValue(shownNumber(*lines(total)));
    }
}

// --- the cost column -------------------------------------------------------------------------

void FQV2VSEO12::xNG_Change(int index) {
    if (index == 0) {
        xNG(2)->setValue(shownNumber(*xNG(0)));
    }
    const auto rowsTwoToEight = [this] {
        double sum = 0;
        for (int row = 2; row <= 8; ++row) {
            sum += shownNumber(*xNG(row));
        }
        return sum;
    };
    if (index >= 2 && index <= 8) {
        xNG(9)->setValue(rowsTwoToEight());
    }
    const bool breakdown = taxBreakdown();
    if (index == 9) {
        if (!breakdown) {
            // The tax contained in the cost total, leaving out the statutory costs and, for a
            // stock vehicle, its purchase total, whose tax the stock row holds.
            double taxable = shownNumber(*xNG(9)) - shownNumber(*xNG(8));
            if (!gv::vb::cstr(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-VehiID"), QString())).isEmpty()) {
                taxable -= shownNumber(*xNG(2));
            }
            const double rate = numberIn(gclsCCOLEO, u"TVSE-ZeiPer");
            std::int16_t mode = taxRoundingIn(gclsCCOLEO);
            const gv::Currency tax =
                SysRoundAmount(gv::Currency::fromDouble(taxable * rate / (100 + rate)), mode, 0, 0);
            xNG(10)->setValue(tax.toDouble());
            xNG(10)->setValue(shownNumber(*xNG(10)) + mlngStockTaxValue);
        }
        xNGS(2)->setValue(shownNumber(*xNG(9)));
    }
    if (breakdown) {
        if (index >= 2 && index <= 7) {
            xNVPrice(index - 2)->setValue(shownNumber(*xNG(index)));
        }
        xNG(9)->setValue(rowsTwoToEight() + shownNumber(*xNG(10)));
    }
}

// --- the simulation --------------------------------------------------------------------------

void FQV2VSEO12::xNGS_Change(int index) {
    if (index == 2 || index == 3) {
        xNGS(4)->setValue(shownNumber(*xNGS(3)) + shownNumber(*xNGS(2)));
    } else if (index == 4) {
        xNGS(5)->setValue(shownNumber(*xNGS(0)) - shownNumber(*xNGS(4)));
    }
}

// --- marks -----------------------------------------------------------------------------------

void FQV2VSEO12::clearSalesMarks() {
    for (int row : kMarkedSalesRows) {
        mark(*xNVS(row), kWhite);
    }
}

void FQV2VSEO12::xNG_GotFocus(int index) {
    if (index == 9) {
        xNVS(9)->setCaptionBackColor(kYellow);
    } else {
        mark(*xNVS(index), kLightYellow);
    }
    clearSalesMarks();
}

void FQV2VSEO12::xNG_LostFocus(int index) {
    if (index == 9) {
        xNVS(9)->setCaptionBackColor(kWhite);
    } else {
        mark(*xNVS(index), kWhite);
    }
}

void FQV2VSEO12::sectionGotFocus(int section, int index) {
    const gv::ui::Array<gv::ui::Num>* prices[] = {&xNVS0, &xNVS1, &xNVS2, &xNVS3};
    const gv::ui::Array<gv::ui::Field>* names[] = {&xTVS, &xTVS1, &xTVS2, &xTVS3};
    (*prices[section])(index)->setInputAreaColor(kLightYellow);
    if (index < kSectionLines[section]) {
        (*names[section])(index)->setInputAreaColor(kLightYellow);
    }
    if (section == 0) {
        mark(*xNVS(3), kLightYellow);
    }
}

void FQV2VSEO12::sectionLostFocus(int section, int index) {
    const gv::ui::Array<gv::ui::Num>* prices[] = {&xNVS0, &xNVS1, &xNVS2, &xNVS3};
    const gv::ui::Array<gv::ui::Field>* names[] = {&xTVS, &xTVS1, &xTVS2, &xTVS3};
    const gv::ui::Array<gv::ui::Num>* costs[] = {&xNG0, &xNG1, &xNG2, &xNG3};
    (*prices[section])(index)->setInputAreaColor(kWhite);
    if (index < kSectionLines[section]) {
        (*names[section])(index)->setInputAreaColor(kWhite);
    }
    // Leaving a tab's last line forwards (Enter, Tab, a full field) goes on to the next tab;
    // the tax tab only while the estimate adds its tax item by item.
    if (index != kSectionLines[section] - 1) {
        return;
    }
    const int exitCode = (*costs[section])(index)->ExitCode();
    if (exitCode != 2 && exitCode != 5) {
        return;
    }
    gv::ui::Option* next = xOption1(section + 1);
    if (section == 3 && !next->Enabled()) {
        return;
    }
    next->SetFocus();
}

// --- the tab choosers ------------------------------------------------------------------------

void FQV2VSEO12::xOption1_Click(int index) {
    clearSalesMarks();
    SSTab1()->setTab(index);
    if (!SubFrame(0)->Enabled()) {
        return;
    }
    xNG(5)->setEnabled(true);
    xNG(6)->setEnabled(true);
    switch (index) {
        case 0:
            mark(*xNVS(3), kLightYellow);
            xNG0(0)->SetFocus();
            break;
        case 1:
            mark(*xNVS(4), kLightYellow);
            xNG1(0)->SetFocus();
            break;
        case 2:
            mark(*xNVS(7), kLightYellow);
            xNG2(0)->SetFocus();
            break;
        case 3:
            mark(*xNVS(8), kLightYellow);
            xNG3(0)->SetFocus();
            break;
        case 4:
            // On the tax tab the two free items' costs are the prices of its rows 3 and 4.
            xNG(5)->setEnabled(false);
            xNG(6)->setEnabled(false);
            xNTax(0)->SetFocus();
            break;
        default:
            break;
    }
}

// --- the tax-breakdown layout ----------------------------------------------------------------

void FQV2VSEO12::layOutTaxBreakdown() {
    Label2(4)->setVisible(true);
    xNVS(9)->setTop(3195);
    xNG(9)->setTop(3195);
    xNVS(10)->setTop(2865);
    xNG(10)->setTop(2865);
    xNG(9)->setEnabled(false);
    xOption1(4)->setEnabled(true);
    xNVS(10)->setCaption(QStringLiteral("消費税額合計"));
}

}  // namespace garavio::estimate
