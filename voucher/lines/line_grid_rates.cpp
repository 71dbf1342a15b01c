#include <optional>

#include "foundation/sys_round_amount.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

// The vehicle maker's price bands: a genuine-parts price gets the percentage of the band it
// falls in, rounded as that band says.

namespace garavio::voucher {

namespace {

// The source of genuine-parts prices taken from the reference price data (third code).
constexpr std::int32_t kGenuinePartsPrices = 888;
// The caption row and the three bands.
constexpr int kBandRows = 4;

// A band value as a number; a value that is no number leaves the band out.
std::optional<gv::Currency> bandValue(const gv::ui::Grid& bands, int row, const QString& key) {
    const int col = bands.ColIndex(key);
    if (col < 0) {
        return std::nullopt;
    }
    const gv::Value v = gv::vb::nz(bands.data(row, col), 0);
    if (!gv::vb::isNumeric(v)) {
        return std::nullopt;
    }
    return gv::vb::ccur(v.isValid() ? v : gv::Value(0));
}

}  // namespace

bool LineGrid::ratesLine(std::int32_t row) const {
    return form_.vsTPRate()->Rows() == kBandRows &&
           gv::vb::clng(gv::vb::nz(TextToValue(gv::vb::cstr(grid().data(row, colCode3))), 0)) ==
               kGenuinePartsPrices;
}

gv::Currency LineGrid::PRate_Get(gv::Currency amount) const {
    const gv::ui::Grid& bands = *form_.vsTPRate();
    const QString maxKey = QStringLiteral("TPRate-MaxKin");
    const gv::Currency oneYen = gv::Currency::fromLong(1);
    // Each band starts one yen above the bound of the band before it; the first at one yen.
    int band = 0;
    std::optional<gv::Currency> lower = oneYen;
    for (int row = 1; row < kBandRows && band == 0; ++row) {
        const std::optional<gv::Currency> upper = bandValue(bands, row, maxKey);
        if (lower && upper && *lower <= amount && amount <= *upper) {
            band = row;
        }
        lower = upper ? std::optional<gv::Currency>(*upper + oneYen) : std::nullopt;
    }
    if (band == 0) {
        return amount;
    }
    const std::optional<gv::Currency> rate = bandValue(bands, band, QStringLiteral("TPRate-Rate"));
    const std::optional<gv::Currency> rounding = bandValue(bands, band, QStringLiteral("TPRate-Hasu"));
    gv::Currency result;
    if (rate && rounding && *rate > gv::Currency() && *rounding > gv::Currency()) {
        const gv::Currency ratio = gv::vb::ccur((rate->toDouble() + 100) / 100);
        std::int16_t mode = std::int16_t(rounding->toDouble());
        // Kind 99: the company's rounding rule never takes the band's place.
        result =
            SysRoundAmount(amount * ratio, mode, 99, std::int16_t(lngOf(gcolSelf, u"TSelfInfo-DenMHasu")));
    }
    return result > gv::Currency() ? result : amount;
}

}  // namespace garavio::voucher
