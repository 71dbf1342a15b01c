// The acquisition-tax detail of the statutory costs dialog: the residual-value panel (new-vehicle
// price, tax base, residual rate of the class for its elapsed years, deduction, the company's
// lower limit) and the acquisition-price panel (acquisition value and a rate a reduction can
// lower), opened beside the statutory list and confirmed into its acquisition-tax row.
#include <QDate>

#include <algorithm>

#include "estimate/acquisition_tax.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/fqv2vseo05.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/list_combos.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/oa_date.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {

namespace {

// The dialog moves left by this much when it widens, and narrow() adds it back when there is no
// estimate form to align with.
constexpr gv::ui::Twips kWideShift = 5320;
constexpr gv::ui::OleColor kBelowLimit = 255;
constexpr gv::ui::OleColor kBlack = 0;

// The factors of the rate reductions.
constexpr double kReductionFactors[] = {1, 0, 0.2, 0.4, 0.6, 0.8, 0.25, 0.5, 0.75};
// Runs parallel to kReductionFactors. The caption names the part taken off and the factor the part
// left, so 80％ stands at the index of 0.2. The first two entries are blank because captions are
// written from option 2 on, and the bracket left open here is closed after the rate has been
// added.
constexpr QStringView kReductionCaptions[] = {u"",
                                              u"",
                                              u"80％軽減（税率",
                                              u"60％軽減（税率",
                                              u"40％軽減（税率",
                                              u"20％軽減（税率",
                                              u"75％軽減（税率",
                                              u"50％軽減（税率",
                                              u"25％軽減（税率"};

QString plainNumber(double value) {
    return gv::vb::cstr(gv::Value(value));
}

int columnOf(const gv::RowTable& table, const QString& column) {
    return table.ColIndex(column);
}

// A column the table lacks gives an empty value instead of a read at index -1; callers turn it
// into 0 or an empty text.
gv::Value cell(const gv::RowTable& table, int row, const QString& column) {
    const int col = columnOf(table, column);
    return col < 0 ? gv::Value() : table.data(row, col);
}

// The list look of the two lists: a name column as wide as the box, one code column.
void styleList(gv::ui::Combo& list, int extraWidth) {
    styleListCombo(list, extraWidth, 1);
}

}  // namespace

// The rate is a percentage, so 3 means 3 ％, and the tax formulas divide it by 100. Light vehicles
// have a header column of their own.
double FQV2VSEO05::baseRate() const {
    return numberIn(gclsCCOLEO, isLightVehicle(gclsCCOLSVH) ? u"TVSE-KSZeiPer" : u"TVSE-JSZeiPer");
}

// --- opening ---------------------------------------------------------------------------------

void FQV2VSEO05::prepareDetail() {
    // Cleared first because fillElapsedYears preselects a rate from this member; a value left from
    // an earlier opening would select the wrong age.
    msngZankaRT = 0;
    mblnDetail = false;
    // The detail needs both the calculator and the residual grid. Without either, its button is
    // hidden and mblnDetail stays false.
    if (gclsCSTax == nullptr || gvsTVSShutokuZanka == nullptr) {
        xVSCmd3(0)->setVisible(false);
        return;
    }
    gv::RowTable& residuals = *gvsTVSShutokuZanka;
    const gv::OaDate estimateDate(numberIn(gclsCCOLEO, u"TVSE-SakuDT"));
    // The reductions applied to vehicles acquired from April 2015 to March 2019.
    if (estimateDate > gv::OaDate::fromDate(QDate(2019, 3, 31)) ||
        estimateDate < gv::OaDate::fromDate(QDate(2015, 4, 1))) {
        Frame11()->setVisible(false);
        Frame13()->setVisible(false);
    }
    // Only when the grid has no current row is the calculator asked for a rate, from the estimate
    // date and the new-vehicle price. Otherwise msngZankaRT stays 0 and no rate is written into
    // the estimate below. The other three results are not used here.
    if (residuals.Row() == 0) {
        std::int32_t status = 0;
        std::int32_t category = 0;
        QString usefulLife;
        gclsCSTax->GetShutokuzei(estimateDate, longIn(gclsCCOLSVH, u"TVehi-NewBodyPrice"), status,
                                 msngZankaRT, category, usefulLife);
    }
    xVSCmd3(0)->setVisible(true);
    mblnDetail = true;

    gv::ui::Combo& classes = *xCVS(13);
    classes.Clear();
    for (int row = 1; row < residuals.Rows(); ++row) {
        const gv::Value code = cell(residuals, row, QStringLiteral("TVS-Code"));
        // The class code goes in as item data, which xCVS_Change and FindComboIndexByData compare,
        // and again as text for the code column. An empty code counts as 0.
        const int item = classes.AddItem(gv::vb::cstr(cell(residuals, row, QStringLiteral("TVS-NM"))),
                                         gv::vb::clng(gv::vb::nz(code, 0)));
        classes.AddSubItem(item, 1, gv::vb::cstr(code));
    }
    styleList(classes, 60);
    if (residuals.Row() > 0) {
        // The class has to be selected before the kept rate is looked up in list 14 further down,
        // since that list is filled for the class by fillElapsedYears.
        classes.setListIndex(FindComboIndexByData(
            gv::vb::cstr(cell(residuals, residuals.Row(), QStringLiteral("TVS-Code"))), classes));
    }

    if (gfrmEstOrder != nullptr) {
        FQV2VSEO01& form = *gfrmEstOrder;
        if (gv::vb::numberOrZero(form.xNDate(9)->Value()) != 0) {
            xFVSw3(0)->setText(form.xCDgg(3)->Text() + gv::vb::cstr(form.xNDate(9)->Value()) +
                               QStringLiteral("年"));
        }
        xFVSw3(1)->setText(form.xCDgg(0)->Text() + gv::vb::cstr(form.xNDate(0)->Value()) +
                           QStringLiteral("年") + gv::vb::cstr(form.xNDate(1)->Value()) +
                           QStringLiteral("月"));
    }
    xNVSwA3(12)->setValue(valueIn(gclsCCOLSVH, u"TVehi-NewBodyPrice"));
    xNVSwA3(18)->setValue(baseRate());
    // An estimate without a residual rate keeps the one worked out for its vehicle now, whatever
    // the dialog's closing button.
    if (numberIn(gclsCCOLEO, u"TVSE-SZeiZanPer") == 0 && msngZankaRT != 0) {
        gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", msngZankaRT);
    }
    if (const double kept = numberIn(gclsCCOLEO, u"TVSE-SZeiZanPer"); kept != 0) {
        // The rate is a single-precision column: its thousandfold is taken in that precision.
        const float thousandfold = float(kept) * 1000.0f;
        // The match against the whole-number item data is exact. In single precision 0.316 times
        // 1000 comes to 316, while widening the stored rate to double first would leave a small
        // remainder and find nothing.
        xCVS(14)->setListIndex(FindComboIndexByData(gv::vb::cstr(gv::Value(thousandfold)), *xCVS(14)));
    }
    xNVSwA3n(0)->setValue(valueIn(gclsCCOLEO, u"TVSE-SHyoukaKin"));
    xNVSwA3n(1)->setValue(xNVSwA3(18)->Value());
}

// --- opening and closing the panel -----------------------------------------------------------

void FQV2VSEO05::xVSCmd3_Click(int index) {
    // CarState decides both which panel button 0 opens and which panel's tax is taken over on
    // confirming.
    const bool acquisitionPrice = longIn(gclsCCOLEO, u"TVSE-CarState") == 1;
    switch (index) {
        case 0:
            // The width serves as the open or closed state, so button 0 works as a toggle: narrow
            // opens the panel, anything else closes it.
            if (Width() == kNarrowWidth) {
                widen();
                if (acquisitionPrice) {
                    Frame12()->setVisible(true);
                    // The panel always starts from no reduction at the base rate.
                    if (xOpKeigenNew(0)->Value()) {
                        // With option 0 already chosen there is no change of choice to rely on, so
                        // the handler is called directly to refill the rate and the captions.
                        xOpKeigenNew_Click(0);
                    } else {
                        xOpKeigenNew(0)->setValue(true);
                    }
                    xNVSwA3n(0)->SetFocus();
                } else {
                    Frame10()->setVisible(true);
                    xNVSwA3(12)->SetFocus();
                }
                return;
            }
            narrow();
            xNVS(4)->SetFocus();
            break;
        case 1:
        case 3:
            narrow();
            xNVS(4)->SetFocus();
            break;
        case 2:
        case 4:
            // Buttons 2 and 4 confirm by copying the tax into the statutory list; 1 and 3 close
            // without copying it.
            xNVS(3)->setValue(acquisitionPrice ? xNVSwA3n(2)->Value() : xNVSwA3(19)->Value());
            narrow();
            xNVS(4)->SetFocus();
            break;
        default:
            break;
    }
}

void FQV2VSEO05::widen() {
    setLeft(Left() - kWideShift);
    setWidth(kWideWidth);
    Frame2(2)->setWidth(10860);
    Picture2(6)->setWidth(10860);
    xLVSInfo(22)->setWidth(10740);
    SubFrame(6)->setWidth(10710);
}

void FQV2VSEO05::narrow() {
    // Not a plain reversal of widen(): with the estimate form open, the dialog returns to its
    // place relative to that form, even if it was moved while wide.
    setLeft(gfrmEstOrder != nullptr ? gfrmEstOrder->Left() + frame().leftOffset : Left() + kWideShift);
    setWidth(kNarrowWidth);
    Frame2(2)->setWidth(5715);
    Picture2(6)->setWidth(5715);
    xLVSInfo(22)->setWidth(5595);
    SubFrame(6)->setWidth(5535);
    Frame10()->setVisible(false);
    Frame12()->setVisible(false);
}

// --- the residual table ----------------------------------------------------------------------

void FQV2VSEO05::xCVS_Change(int index) {
    gv::ui::Combo& list = *xCVS(index);
    if (list.ListIndex() < 0) {
        return;
    }
    if (index == 14) {
        // Item data holds the rate times 1000, so 316 becomes 0.316 again.
        xNVSwA3(14)->setValue(list.ItemData(list.ListIndex()) / 1000.0);
        return;
    }
    if (index != 13 || gvsTVSShutokuZanka == nullptr) {
        return;
    }
    gv::RowTable& residuals = *gvsTVSShutokuZanka;
    const int code = list.ItemData(list.ListIndex());
    for (int row = 1; row < residuals.Rows(); ++row) {
        if (gv::vb::numberOrZero(cell(residuals, row, QStringLiteral("TVS-Code"))) == code) {
            // The chosen row stays current in the shared grid. prepareDetail reads it to select
            // the class, and skips the calculator while it is not 0.
            residuals.setRow(row);
            fillElapsedYears(row);
            return;
        }
    }
}

void FQV2VSEO05::fillElapsedYears(int row) {
    const gv::RowTable& residuals = *gvsTVSShutokuZanka;
    xFVSw3(2)->setText(gv::vb::cstr(cell(residuals, row, QStringLiteral("TVS-TYear"))));
    gv::ui::Combo& years = *xCVS(14);
    years.Clear();
    styleList(years, 80);
    // Lists 24 ages from 0.5 to 12 years. The column name carries the tenths in three digits: 15
    // reads TVS-Aft015 and is shown as 1.5年, and a rate of 0.5 there is stored as 500.
    for (int tenths = 5; tenths <= 120; tenths += 5) {
        // A class without the rate column lists the rate 0.
        const double rate = gv::vb::numberOrZero(
            cell(residuals, row, QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QChar(u'0'))));
        const std::int32_t thousandfold = gv::vb::clng(gv::Value(1000 * rate));
        const int item = years.AddItem(plainNumber(tenths / 10.0) + QStringLiteral("年"), thousandfold);
        years.AddSubItem(item, 1, QString::number(thousandfold));
    }
    if (msngZankaRT != 0) {
        const float thousandfold = msngZankaRT * 1000.0f;
        // Where several ages share the rate, the first, and so the youngest, is selected.
        years.setListIndex(FindComboIndexByData(gv::vb::cstr(gv::Value(thousandfold)), years));
    }
    // The list is also filled while the panel is closed, when it cannot take the focus.
    if (years.isShownInForm() && years.isEnabledInForm()) {
        years.SetFocus();
    }
}

// --- the residual-value panel ----------------------------------------------------------------

void FQV2VSEO05::xNVSwA3_Change(int index) {
    // The boxes form a chain, each result written being the input of the next step: price 12, base
    // 13, residual value 15, taxable amount 17, tax 19. A price of 2,345,678 gives a base of
    // 2,111,000; at residual rate 0.5 the value is 1,055,000, and with no deduction and a 3 ％ rate
    // the tax is 31,600. Base and residual value are cut to thousands, the tax to hundreds.
    auto figure = [this](int i) { return gv::vb::numberOrZero(xNVSwA3(i)->Value()); };
    auto residualValue = [&] { xNVSwA3(15)->setValue(fix(figure(14) * figure(13) / 1000) * 1000); };
    if (index == 12 && figure(12) != 0) {
        xNVSwA3(13)->setValue(fix(figure(12) * 0.9 / 1000) * 1000);
    }
    if (index == 13 && figure(14) != 0) {
        residualValue();
    }
    if (index == 14 && figure(13) != 0) {
        residualValue();
    }
    if (index == 15 || index == 16) {
        // A deduction above the residual value leaves nothing to tax, never a negative amount.
        xNVSwA3(17)->setValue(std::max(0.0, figure(15) - figure(16)));
    }
    if ((index == 17 || index == 18) && figure(18) != 0) {
        const gv::Currency rate = gv::Currency::fromDouble(figure(18) / 100);
        xNVSwA3(19)->setValue(fix(rate.toDouble() * figure(17) / 100) * 100);
    }
    // Has to come last: below the limit it replaces the tax just written with 0.
    checkLowerLimit();
}

void FQV2VSEO05::checkLowerLimit() {
    const double residual = gv::vb::numberOrZero(xNVSwA3(15)->Value());
    if (residual == 0) {
        return;
    }
    const bool light = isLightVehicle(gclsCCOLSVH);
    const double limit = numberIn(gclsCCOLSL, light ? u"TSelfInfo-KSLowKin" : u"TSelfInfo-JSLowKin");
    // The residual value is tested before the deduction is taken off, and a value equal to the
    // limit passes. Below it, confirming with button 2 is blocked until a later check passes.
    if (residual < limit) {
        xNVSwA3(15)->setForeColor(kBelowLimit);
        xLShutokuInfo()->setCaption(light ? QStringLiteral("軽自動車の取得税下限を超えました！")
                                          : QStringLiteral("自動車の取得税下限を超えました！"));
        xVSCmd3(2)->setEnabled(false);
        xNVSwA3(19)->setValue(0);
    } else {
        xLShutokuInfo()->setCaption(QString());
        xVSCmd3(2)->setEnabled(true);
        xNVSwA3(15)->setForeColor(kBlack);
    }
}

void FQV2VSEO05::xOpKeigen_Click(int index) {
    // An option that is not the chosen one is ignored, so only the chosen option sets the
    // deduction.
    if (index < 0 || index >= int(std::size(kResidualValueDeductions)) || !xOpKeigen(index)->Value()) {
        return;
    }
    xNVSwA3(16)->setValue(kResidualValueDeductions[index]);
    xNVSwA3(18)->setValue(gv::vb::cint(gv::Value(baseRate())));
}

// --- the acquisition-price panel -------------------------------------------------------------

void FQV2VSEO05::xNVSwA3n_Change(int index) {
    auto figure = [this](int i) { return gv::vb::numberOrZero(xNVSwA3n(i)->Value()); };
    if (index == 0) {
        // Setting box 3 leads on to the tax in box 2. An acquisition value of 1,255,000 gives a
        // base of 1,129,000, and at 3 ％ a tax of 33,800. Zero is not skipped here, so clearing the
        // value brings both down to 0.
        xNVSwA3n(3)->setValue(fix(figure(0) * 0.9 / 1000) * 1000);
    }
    if (index == 1 || index == 3) {
        xNVSwA3n(2)->setValue(fix(figure(1) / 100 * figure(3) / 100) * 100);
    }
}

void FQV2VSEO05::xOpKeigenNew_Click(int index) {
    if (index < 0 || index >= int(std::size(kReductionFactors))) {
        return;
    }
    const double rate = baseRate();
    xNVSwA3n(1)->setValue(rate);
    // Captions are rebuilt from the current base rate at each click. With a base of 3, option 7
    // reads 50％軽減（税率1.5％）.
    for (int option = 2; option < int(std::size(kReductionFactors)); ++option) {
        xOpKeigenNew(option)->setCaption(kReductionCaptions[option].toString() +
                                         plainNumber(rate * kReductionFactors[option]) +
                                         QStringLiteral("％）"));
    }
    // Option 0 keeps the base rate written above. Option 1 has the factor 0, so it brings the
    // rate, and with it the tax, to 0.
    if (index >= 1) {
        xNVSwA3n(1)->setValue(rate * kReductionFactors[index]);
    }
}

}  // namespace garavio::estimate
