/*
 * Works out a vehicle's next inspection expiry and, from that, its next periodic check. Both
 * public methods go through CalcMankiDates, which rolls the expiry forward first because the check
 * dates are counted back from the result. No state is kept between calls; the only outside input
 * is the clock, read when no usable reference date is given.
 */
#include "foundation/cmankicalc.h"

#include "platform/values/clock.h"
#include "platform/values/vb.h"

namespace garavio {

namespace {

using gv::OaDate;
using gv::Value;
namespace vb = gv::vb;

// Days added to the reference date for the early window: dates due that soon count as due now.
constexpr int kEarlyWindowDays = 45;

bool isMonthEnd(OaDate d) {
    // Day 0 of the following month is the last day of this one, so leap years need no special
    // case.
    return gv::dateSerial(d.year(), d.month() + 1, 0).day() == d.day();
}

// The first four digits of a first-registration value, or 0 when it is shorter than four.
std::int32_t registrationYear(const Value& r) {
    if (vb::isNull(r) || vb::cstr(r).size() < 4) {
        return 0;
    }
    return vb::clng(vb::format(r, u"0000").left(4));
}

OaDate windowEnd(OaDate reference) {
    // Days past the month's end carry over: 20 March plus 45 is day 65 of March, which is 4 May.
    return gv::dateSerial(reference.year(), reference.month(), reference.day() + kEarlyWindowDays);
}

// One check interval of m months on from k; n is the next expiry the checks lead up to.
OaDate advance(OaDate k, int m, OaDate n, bool expiryAtMonthEnd) {
    if (expiryAtMonthEnd) {
        return gv::dateSerial(k.year(), k.month() + m + 1, 0);
    }
    const bool intoFebruary = gv::dateSerial(k.year(), k.month() + m, 1).month() == 2;
    // Day 29 or 30 would spill from February into March, so the last day of February is used: 30
    // August plus 6 months gives 28 or 29 February.
    if (intoFebruary && n.day() > 28) {
        return gv::dateSerial(k.year(), k.month() + m + 1, 0);
    }
    return gv::dateSerial(k.year(), k.month() + m, k.day());
}

}  // namespace

OaDate CMankiCalc::CalcShaken(const Value& expiry, const Value& validityYears, const Value& firstRegistration,
                              bool rollForward, bool earlyWindow, const Value& referenceDate) const {
    OaDate nextExpiry;
    OaDate nextCheck;
    // Zero check months make the calculation stop once the expiry is known.
    if (!CalcMankiDates(expiry, 0, validityYears, 0, firstRegistration, 0, nextExpiry, nextCheck, rollForward,
                        earlyWindow, referenceDate)) {
        return OaDate();
    }
    return nextExpiry;
}

OaDate CMankiCalc::CalcTenken(const Value& expiry, const Value& currentCheck, const Value& validityYears,
                              const Value& firstValidityYears, const Value& firstRegistration,
                              const Value& checkMonths, bool rollForward, bool earlyWindow,
                              const Value& referenceDate) const {
    OaDate nextExpiry;
    OaDate nextCheck;
    if (!CalcMankiDates(expiry, currentCheck, validityYears, firstValidityYears, firstRegistration,
                        checkMonths, nextExpiry, nextCheck, rollForward, earlyWindow, referenceDate)) {
        return OaDate();
    }
    return nextCheck;
}

bool CMankiCalc::CalcMankiDates(const Value& expiry, const Value& currentCheck, const Value& validityYears,
                                const Value& firstValidityYears, const Value& firstRegistration,
                                const Value& checkMonths, OaDate& nextExpiry, OaDate& nextCheck,
                                bool rollForward, bool earlyWindow, const Value& referenceDate) const {
    // Preparation: Null reads as 0 in every conversion below.
    OaDate t = vb::isEmpty(referenceDate) ? OaDate() : vb::cdate(referenceDate);
    if (!(t.serial > 0)) {
        t = gv::Clock::nowDate();
    }
    const OaDate x = vb::cdate(expiry);
    const OaDate c = vb::cdate(currentCheck);
    const std::int32_t v = vb::clng(validityYears);
    const std::int32_t f = vb::clng(firstValidityYears);
    const std::int32_t m = vb::clng(checkMonths);
    const std::int32_t r = registrationYear(firstRegistration);

    // The next expiry.
    OaDate n = x;
    if (!(x.serial > 0)) {
        n = OaDate();
    } else if (v >= 1) {
        // The window applies only to an expiry not yet past. With a reference date of 1 April 2024
        // it ends on 16 May, so an expiry of 10 May 2024 with 2 years' validity rolls to 10 May
        // 2026; without the window it stays.
        const OaDate threshold = (earlyWindow && gv::daysBetween(t, x) >= 0) ? windowEnd(t) : t;
        if (x < threshold && rollForward) {
            // Taken once from the original expiry, so 28 February 2023 plus one year gives 29
            // February 2024. The loop ends because v is at least 1 here.
            const bool monthEnd = isMonthEnd(x);
            do {
                n = monthEnd ? gv::dateSerial(n.year() + v, n.month() + 1, 0)
                             : gv::dateSerial(n.year() + v, n.month(), n.day());
            } while (n < threshold);
        }
    }
    nextExpiry = n;

    // The next check.
    nextCheck = c;
    // Without an expiry or a check interval, the current check date is handed back unchanged.
    if (!(n.serial > 0) || m < 1) {
        return true;
    }
    // An expiry in 2024 for a 2021 registration with f = 3 is still the first cycle, so its length
    // is f rather than v.
    const bool firstCycle = r > 0 && (n.year() - r) == f;
    const std::int32_t cycleYears = firstCycle ? f : v;
    const double checksPerCycle = 12.0 * cycleYears / m;
    // Two years at 6 months give 4 checks with the early window, the last falling on the expiry,
    // and 3 without it.
    const std::int32_t count = vb::clng(earlyWindow ? checksPerCycle : checksPerCycle - 1);
    if (count < 1) {
        return true;
    }
    const OaDate threshold = earlyWindow ? windowEnd(t) : t;
    const bool monthEnd = isMonthEnd(n);
    // Both cases go back one whole cycle: 4 * 6 or (3 + 1) * 6 is 24 months before the expiry.
    const int back = (earlyWindow ? count : count + 1) * m;
    OaDate k = monthEnd ? gv::dateSerial(n.year(), n.month() - back + 1, 0)
                        : gv::dateSerial(n.year(), n.month() - back, n.day());
    for (std::int32_t step = 0; step < count; ++step) {
        k = advance(k, m, n, monthEnd);
        // Stops at the first check on or after the threshold; if none qualifies, the last one
        // stepped to is kept.
        if (!(k < threshold)) {
            break;
        }
    }
    // With the early window the check that falls on the inspection is done by the inspection.
    if (earlyWindow && k == n) {
        k = advance(k, m, n, monthEnd);
    }
    nextCheck = k;
    return true;
}

}  // namespace garavio
