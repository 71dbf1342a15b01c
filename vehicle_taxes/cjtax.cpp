/*
 * Works out a vehicle's automobile-tax code and, separately, the tax for a code. GetJidousyaCD
 * reads only the vehicle record and branches on kind, use and private or commercial status into
 * small functions that turn displacement, load or seats into a code. GetJidoushaZei looks a code
 * up in the shared table, then either takes the table's month amount or computes a surcharged one
 * from the annual tax. The table pointer must be set before GetJidoushaZei is called; choosing a
 * code does not need it.
 */
#include "vehicle_taxes/cjtax.h"

#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/table_access.h"

#include <array>

namespace garavio::estimate {
// Null until the table's owner sets it. CJTax only reads through it and never frees it.
gv::RowTable* gvsTVSJidoushaZei = nullptr;
}

namespace garavio {

namespace {

using gv::vb::clng;

gv::OaDate referenceDate(const QString& text) {
    if (text.isEmpty() || text == QStringLiteral("0")) {
        return gv::Clock::today();
    }
    return gv::vb::cdate(text);
}

// The old-vehicle surcharge: a registered (not light) petrol, diesel or LPG vehicle first
// registered in or before March of the year 13 (diesel 11) fiscal years back.
bool surchargeApplies(std::int32_t shodo, std::int32_t shubetu, std::int32_t nenryo, QDate reference) {
    if (shubetu == 1 || shodo <= 0 || (nenryo != 1 && nenryo != 2 && nenryo != 3)) {
        return false;
    }
    const int ageLimit = nenryo == 2 ? 11 : 13;
    // January to March still belong to the previous fiscal year. For petrol, a June 2018 reference
    // gives the limit 200503, while February 2018 gives 200403; for diesel in June 2018 it is
    // 200703.
    const int limitYear = reference.year() - ageLimit - (reference.month() <= 3 ? 1 : 0);
    return shodo <= limitYear * 100 + 3;
}

// The data row of the tax code, from row 1 on; 0 when none.
int rowOfCode(const gv::RowTable& table, std::int32_t code) {
    const int codeColumn = requireColumn(table, QStringLiteral("TVS-Code"));
    const gv::Value wanted = code;
    // Starts below the heading row, which leaves 0 free to mean "not found". If a code is
    // repeated, its first row wins.
    for (int row = 1; row < table.Rows(); ++row) {
        if (gv::vb::compare(table.data(row, codeColumn), wanted) == 0) {
            return row;
        }
    }
    return 0;
}

// A number of months maps to the month column of the registration month: 1 month left is a
// February registration, 12 a March one.
constexpr std::array<int, 13> kMonthColumnOfMonths{0, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};

}  // namespace

gv::Currency CJTax::GetJidoushaZei(std::int32_t lngCode, std::int32_t lngTuki, std::int32_t lngShodo,
                                   std::int32_t lngShubetu, std::int32_t lngNenryo,
                                   const QString& strTDate) const {
    // The date is converted and the table demanded before the code and months are checked, so a
    // bad date or a missing table raises even where the result would be 0.
    const QDate reference = referenceDate(strTDate).date();
    const bool surcharge = surchargeApplies(lngShodo, lngShubetu, lngNenryo, reference);

    const gv::RowTable& table = requireTable(estimate::gvsTVSJidoushaZei);
    const int row = rowOfCode(table, lngCode);
    // The range check must also come before the month lookup below, because lngTuki indexes a
    // 13-element array.
    if (row == 0 || lngTuki < 1 || lngTuki > 12) {
        return {};
    }
    if (!surcharge) {
        const QString column = QStringLiteral("TVS-Month%1").arg(kMonthColumnOfMonths[lngTuki]);
        return gv::vb::ccur(table.data(row, requireColumn(table, column)));
    }
    // The surcharge raised the annual tax by 10 % until March 2014 and by 15 % since, except
    // for the trucks and buses that stay at 10 %.
    const bool lowRate = IsLowSurchargeCode(lngCode) || reference < QDate(2014, 4, 1);
    // Raw Currency units are ten-thousandths, so these are the exact factors 1.10 and 1.15.
    const gv::Currency factor = gv::Currency::fromRaw(lowRate ? 11000 : 11500);
    const gv::Currency annual =
        gv::vb::ccur(table.data(row, requireColumn(table, QStringLiteral("TVS-YearZei")))) * factor;
    const std::int64_t monthly = annual.truncated() / 12;  // = the quotient cut to whole yen
    // Multiplying before dividing by 100 cuts only the final sum to whole hundreds. An annual
    // 39500 at 1.15 is 45425, which gives 3785 a month; 7 months make 26495, paid as 26400.
    return gv::Currency::fromLong(monthly * lngTuki / 100 * 100);
}

bool CJTax::IsLowSurchargeCode(std::int32_t code) {
    static constexpr std::int32_t kCodes[] = {2031, 2041, 2051, 2061, 2071, 2081, 2091,  //
                                              2131, 2141, 2151, 2161, 2171, 2181, 2191,  //
                                              4011, 4021, 4031, 4041, 4051, 4061, 4071, 4081,
                                              4091, 4101, 4111, 4121, 4131,                    //
                                              4094, 4100, 4151, 4161, 4251, 4261, 4801, 4802,  //
                                              5001, 5002, 5101, 5102,                          //
                                              8094, 8095, 8096, 8099, 8100, 8101, 8102, 8105,  //
                                              8804, 8805, 8806};
    for (const std::int32_t listed : kCodes) {
        if (code == listed) {
            return true;
        }
    }
    // The first range is exactly the set of commercial codes truckCode can return, 8074 to 8086.
    return between(code, 8074, 8086) || between(code, 8132, 8138) || between(code, 8601, 8612);
}

namespace {

// The displacement band 1-1000, 1001-1500, 1501-2000, 2001-2500, ... 4001-4500, 4501-6000,
// 6001-10000 cc as 0 to 9; -1 outside them.
int displacementBand(std::int64_t cc) {
    static constexpr std::int64_t kUpper[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 6000, 10000};
    if (cc < 1) {
        return -1;
    }
    for (int band = 0; band < 10; ++band) {
        // The limits rise, so the first one not exceeded is the band: 1998 cc gives band 2, and
        // 2001 cc gives band 3.
        if (cc <= kUpper[band]) {
            return band;
        }
    }
    return -1;
}

std::int32_t passengerCode(std::int32_t jikaKubun, bool electric, std::int64_t cc) {
    static constexpr std::int32_t kPrivate[] = {7101, 7151, 7201, 7251, 7301, 7351, 7401, 7451, 7501, 7551};
    static constexpr std::int32_t kCommercial[] = {8062, 8063, 8065, 8066, 8067,
                                                   8068, 8069, 8070, 8071, 8072};
    if (jikaKubun != 1 && jikaKubun != 2) {
        return 0;
    }
    // Decided before the displacement, so an electric car needs none. For the others, 1998 cc is
    // band 2: code 7201 when private, 8065 when commercial.
    if (electric) {
        return jikaKubun == 1 ? 7800 : 8073;
    }
    const int band = displacementBand(cc);
    if (band < 0) {
        return 0;
    }
    return jikaKubun == 1 ? kPrivate[band] : kCommercial[band];
}

// Trucks with fewer than 4 seats: by the stored load of the first layout, 651-1000 kg and
// then whole tonnes (1001-2000, 2001-3000 ...) up to 13 t.
std::int32_t truckCode(std::int32_t jikaKubun, double load) {
    for (int band = 0; band < 13; ++band) {
        const double low = band == 0 ? 651 : band * 1000 + 1;
        if (!between(load, low, (band + 1) * 1000)) {
            continue;
        }
        // A load of 2500 kg is band 2: 4031 when private, 8076 when commercial. With any other
        // status the band is found but the code stays 0.
        return jikaKubun == 1 ? 4011 + 10 * band : jikaKubun == 2 ? 8074 + band : 0;
    }
    return 0;
}

// Trucks with 4 or more seats: by load, fuel and displacement.
std::int32_t dualUseCode(std::int32_t jikaKubun, std::int64_t load, bool electric, std::int64_t cc) {
    struct Row {
        std::int32_t electric, small, medium, large;
    };
    static constexpr Row kPrivateLight{4801, 4094, 4151, 4161}, kPrivateHeavy{4802, 4100, 4251, 4261},
        kCommercialLight{8099, 8094, 8095, 8096}, kCommercialHeavy{8105, 8100, 8101, 8102};
    const bool light = between(double(load), 651, 1000);
    if (!light && !between(double(load), 1001, 2000)) {
        return 0;
    }
    const Row* row = nullptr;
    if (jikaKubun == 1) {
        row = light ? &kPrivateLight : &kPrivateHeavy;
    } else if (jikaKubun == 2) {
        row = light ? &kCommercialLight : &kCommercialHeavy;
    } else {
        return 0;
    }
    // Checked before the displacement test, which would turn away an electric truck stored with 0
    // cc.
    if (electric) {
        return row->electric;
    }
    if (cc < 1) {
        return 0;
    }
    return cc <= 1000 ? row->small : cc <= 1500 ? row->medium : row->large;
}

std::int32_t busCode(std::int64_t seats) {
    if (seats < 1) {
        return 0;
    }
    if (seats > 80) {
        return 2091;
    }
    // Up to 30 seats share band 0, as the formula would go negative for small counts. 40 seats
    // give band 1 and code 2041, 41 give band 2, and 80 give band 5 and code 2081.
    const int band = seats <= 30 ? 0 : static_cast<int>((seats - 21) / 10);  // 31-40 -> 1 ...
    return 2031 + 10 * band;
}

}  // namespace

std::int32_t CJTax::GetJidousyaCD(const gv::suite::clsCCOL& clsCCOL) const {
    const auto field = [&clsCCOL](const QString& name) { return requireField(clsCCOL, name); };
    const auto is = valueIs;
    // True only for a definite "greater"; a comparison without a result counts as not greater.
    const auto greater = [](const gv::Value& a, const gv::Value& b) {
        return gv::vb::compare(a, b) == std::optional<int>(1);
    };

    // The seat layout with the most seats; on equal counts the later layout.
    const gv::Value teiin1 = field("TVehi-Teiin1"), teiin2 = field("TVehi-Teiin2"),
                    teiin3 = field("TVehi-Teiin3");
    // Ties fall through to the later layout: seats 3, 3, 2 choose layout 2, and 5, 2, 5 choose
    // layout 3.
    int layout = 0;
    if (greater(teiin1, teiin2)) {
        layout = greater(teiin1, teiin3) ? 1 : 3;
    } else {
        layout = greater(teiin2, teiin3) ? 2 : 3;
    }
    // Seats and load come from the same layout, so the two describe one configuration of the
    // vehicle.
    const std::int64_t seats = clng(field(QStringLiteral("TVehi-Teiin%1").arg(layout)));
    const std::int64_t load = clng(field(QStringLiteral("TVehi-Sekisai%1").arg(layout)));

    // Displacement in whole cc; the second flag counts it with the factor 2 x 1.5.
    const double litres = gv::vb::cdbl(field("TVehi-Haikiryo"));
    // With the flag set, 0.654 litres count as 1962 cc; without it, as 654 cc.
    const std::int64_t cc = clng(is(field("TVehi-Haikiryo2"), 1) ? litres * 2 * 1000 * 1.5 : litres * 1000);

    const gv::Value shubetu = field("TVehi-Shubetu");
    const gv::Value youto = field("TVehi-Youto");
    const std::int32_t jikaKubun = is(field("TVehi-JikaKubun"), 1)   ? 1
                                   : is(field("TVehi-JikaKubun"), 2) ? 2
                                                                     : 0;
    const bool electric = is(field("TVehi-Nenryo"), 5);

    if (is(shubetu, 1)) {
        if (jikaKubun == 0) {
            return 0;
        }
        // The code is a sum of parts: a private electric light vehicle of use 1 gets 100 + 10 + 1
        // = 111.
        const std::int32_t base = (jikaKubun == 1 ? 100 : 200) + (electric ? 10 : 0);
        return base + (is(youto, 1) ? 1 : 0);
    }
    if (!is(shubetu, 2) && !is(shubetu, 3)) {
        return 0;
    }
    if (is(youto, 1)) {
        return passengerCode(jikaKubun, electric, cc);
    }
    if (is(youto, 2)) {
        // The seat count decides which load is used: below 4 seats the first layout's, otherwise
        // that of the layout chosen above.
        if (seats < 4) {
            return truckCode(jikaKubun, gv::vb::cdbl(field("TVehi-Sekisai1")));
        }
        return dualUseCode(jikaKubun, load, electric, cc);
    }
    if (is(youto, 3)) {
        // Use 3 has codes only for private vehicles with body 610; 1998 cc gives 4501 + 2 = 4503.
        if (!is(field("TVehi-BodyKeijyo"), 610) || jikaKubun != 1) {
            return 0;
        }
        if (electric) {
            return 4803;
        }
        const int band = displacementBand(cc);
        return band < 0 ? 0 : 4501 + band;
    }
    if (is(youto, 4)) {
        // All three conditions must hold before seats matter; a commercial bus, for one, gets 0
        // here.
        if (!is(shubetu, 3) || !is(field("TVehi-ChildFlg"), 0) || jikaKubun != 1) {
            return 0;
        }
        return busCode(seats);
    }
    return 0;
}

}  // namespace garavio
