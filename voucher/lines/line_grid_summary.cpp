#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

constexpr int kClasses = 20;
constexpr int kWorkClasses = 10;  // classes 1-10 are work, 11-20 parts

gv::Currency cellAmount(const gv::ui::Grid& lines, int row, int col) {
    return gv::vb::ccur(gv::vb::nz(lines.data(row, col), 0));
}

// An amount times a percentage, as the summary has always worked it out: in double precision,
// then to currency (four decimals, halves to even), then rounded by the code.
gv::Currency percentOf(gv::Currency amount, gv::Currency percent, std::int16_t roundingCode) {
    const double share = percent.toDouble() / 100;
    const gv::Currency exact = gv::Currency::fromDouble(amount.toDouble() * share);
    return SysRoundAmount(exact, roundingCode, 0, 0);
}

}  // namespace

void LineGrid::DenSum_Calc(std::int16_t mode) {
    gv::suite::clsCCOL* sums = gcolDenSum.get();
    // Before the voucher's summary record is loaded there is nothing to sum into.
    if (sums == nullptr || !sums->Exists(u"TDenSum-CD1")) {
        return;
    }
    gv::Currency before[kClasses + 1];
    gv::Currency costs[kClasses + 1];
    for (int n = 1; n <= kClasses; ++n) {
        sums->SetValue(numbered(u"TDenSum-CD", n), std::int32_t(n));
    }

    // Every row below the work-group line counts, whatever it holds; a class number outside
    // 1-20 counts nowhere.
    const gv::ui::Grid& lines = grid();
    for (int r = 2; r <= lines.Rows() - 1; ++r) {
        const std::int32_t c = gv::vb::clng(gv::vb::nz(lines.data(r, colSumCode), 0));
        if (c < 1 || c > kClasses) {
            continue;
        }
        before[c] += cellAmount(lines, r, colAmount);
        costs[c] += cellAmount(lines, r, colCost);
    }

    const std::int16_t discountRounding = CustomerTaxRounding(settingOf(gcolUser, u"TUser-NebikiHasu"));
    gv::Currency total;
    for (int n = 1; n <= kClasses; ++n) {
        sums->SetValue(numbered(u"TDenSum-Mae", n), gv::value(before[n]));
        sums->SetValue(numbered(u"TDenSum-Genka", n), gv::value(costs[n]));
        const gv::Currency percent = curOf(gcolDenSum, numbered(u"TDenSum-Per", n));
        const bool workRateChanged = mode == 1 && n <= kWorkClasses;
        const bool partsRateChanged = mode == 2 && n > kWorkClasses;
        const bool recompute =
            mode == 1 || mode == 2 ? workRateChanged || partsRateChanged : percent != gv::Currency();
        gv::Currency discount;
        if (recompute) {
            std::int16_t rounding = discountRounding;
            discount = percentOf(before[n], percent, rounding);
            sums->SetValue(numbered(u"TDenSum-Nebiki", n), gv::value(discount));
        } else {
            // A discount loaded with the voucher stays until its rate box changes.
            discount = curOf(gcolDenSum, numbered(u"TDenSum-Nebiki", n));
        }
        sums->SetValue(numbered(u"TDenSum-Ato", n), gv::value(before[n] - discount));
        total += curOf(gcolDenSum, numbered(u"TDenSum-Ato", n));
    }

    gcolDenBase->SetValue(u"TDenBase-UriKei", gv::value(total));
    gv::Currency tax;
    if (CustomerTaxPassOn(settingOf(gcolDenBase, u"TDenBase-SyoTen")) == kTaxOnEachVoucher) {
        std::int16_t rounding = CustomerTaxRounding(settingOf(gcolDenBase, u"TDenBase-SyoHasu"));
        tax = percentOf(total, curOf(gcolDenBase, u"TDenBase-UriZeiritu"), rounding);
    }
    gcolDenBase->SetValue(u"TDenBase-UriZeiGaku", gv::value(tax));
    form_.DenTotal_Disp();
}

}  // namespace garavio::voucher
