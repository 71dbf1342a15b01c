// The weight-tax special-measure decision of CMankiCalc.
#include "foundation/cmankicalc.h"
#include "foundation/tokurei_query.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"

#include <algorithm>
#include <initializer_list>

namespace garavio {

namespace mankicalc {

// Picks one of three ID bands of TTax by period, a year and month written as one number (April
// 2015 is 201504), then narrows it to the type number and the class range. Both numbers arrive as
// integers, so their digits can be joined to the statement without quoting.
QString TokureiQuery(std::int32_t period, std::int32_t typeNumber, std::int32_t classNumber) {
    QString text;
    // The bands change after 201504 and after 201704, the same months at which qualifiesByTable
    // changes its rules. Moving one edge without the other would judge a vehicle by the list of
    // one edition and the conditions of another.
    if (period <= 201504) {
        text =
            QStringLiteral("SELECT Top 1 * FROM TTax WHERE [ID]>=80001 AND [ID]<=89999 AND [型式指定番号]=");
    } else if (period <= 201704) {
        text = QStringLiteral("SELECT Top 1 * FROM TTax WHERE [ID]>=1 AND [ID]<=19999 AND [型式指定番号]=");
    } else {
        text =
            QStringLiteral("SELECT Top 1 * FROM TTax WHERE [ID]>=20001 AND [ID]<=79999 AND [型式指定番号]=");
    }
    // The class number is written twice because a row covers a span: a row from 5 to 20 matches
    // class 5, 12 and 20, but not 21.
    return text + QString::number(typeNumber) + QStringLiteral(" AND [類別区分番号FROM]<=") +
           QString::number(classNumber) + QStringLiteral(" AND [類別区分番号TO]>=") +
           QString::number(classNumber);
}

}  // namespace mankicalc

namespace {

enum class Fuel { Other, Petrol, Diesel };

// Codes that are not listed become Other, which no branch of qualifiesByTable accepts.
Fuel fuelGroup(std::int32_t nenryo) {
    switch (nenryo) {
        case 1:
        case 3:
        case 6:
        case 11:
            return Fuel::Petrol;
        case 2:
        case 12:
            return Fuel::Diesel;
        default:
            return Fuel::Other;
    }
}

bool among(std::int32_t code, std::initializer_list<std::int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Both ends belong to the range.
bool inRange(std::int64_t v, std::int64_t from, std::int64_t to) {
    return v >= from && v <= to;
}

// The decision table for a vehicle that TTax lists: which use, weight, fuel, exhaust-gas
// and fuel-economy combinations qualify in each edition of the measure.
bool qualifiesByTable(std::int64_t period, const JyuryozeiTokureiInput& v, bool newRegistration) {
    // The greatest of the three weights decides. When all are 0, w is 0 and lies below every
    // weight class, so a vehicle whose use is not 1 fails.
    const std::int32_t w = std::max({v.souJuryo1, v.souJuryo2, v.souJuryo3});
    const Fuel fuel = fuelGroup(v.nenryo);
    const bool passenger = v.youto == 1;
    const std::int32_t gas = v.haiGas;
    // Editions are tested from the newest down, and each block returns, so a later block sees only
    // earlier periods. In this one the passenger threshold rises with 201805: a nenpi of 485
    // qualifies in 201804 but no longer in 201805.
    if (period >= 201705) {
        if (passenger) {
            return fuel == Fuel::Petrol && among(gas, {130, 330, 530, 1230, 1240}) &&
                   v.nenpi >= (period >= 201805 ? 490 : 480);
        }
        if (inRange(w, 1, 2500)) {
            return fuel == Fuel::Petrol && among(gas, {130, 330, 530, 1230, 1240}) && v.nenpi >= 360;
        }
        if (inRange(w, 2501, 3500)) {
            return ((fuel == Fuel::Petrol && among(gas, {130, 530, 1230, 1240})) ||
                    (fuel == Fuel::Diesel && among(gas, {540, 640, 1210}))) &&
                   v.nenpi >= 340;
        }
        // Above 3500 petrol drops out, and 1110 takes the place that 1210 has in the class below.
        return w >= 3501 && fuel == Fuel::Diesel && among(gas, {540, 640, 1110}) && v.nenpi >= 340;
    }
    if (period >= 201505) {
        if (passenger) {
            return fuel == Fuel::Petrol && among(gas, {130, 330, 530}) && v.nenpi >= 450;
        }
        // Fuel is tested together with weight here, so a diesel vehicle passes over both petrol
        // tests to the last return, while petrol above 3500 also reaches it and fails there.
        if (fuel == Fuel::Petrol && inRange(w, 1, 2500)) {
            return among(gas, {130, 330, 530}) && v.nenpi >= 360;
        }
        if (fuel == Fuel::Petrol && inRange(w, 2501, 3500)) {
            return among(gas, {130, 530}) && v.nenpi >= 340;
        }
        return fuel == Fuel::Diesel && w >= 2501 && among(gas, {540, 640}) && v.nenpi >= 340;
    }
    // Left are the periods up to 201504, of which newRegistration lets through only 201404
    // onwards. The threshold of 350 holds for all the weight classes below, so it is tested once.
    if (!newRegistration || v.nenpi < 350) {
        return false;
    }
    if (fuel == Fuel::Petrol && inRange(w, 1, 2500)) {
        return among(gas, {130, 330, 530});
    }
    if (fuel == Fuel::Petrol && inRange(w, 2501, 3500)) {
        return gas == 130;
    }
    // Diesel is judged by an open range here, not a list: 540, 640 and 1210 pass, 610 does not.
    return fuel == Fuel::Diesel && w >= 2501 && gas >= 540 && gas != 610;
}

}  // namespace

// Answers a pair: the reduction in percent, 0 or 100, and the tax left to pay. It starts as no
// reduction with the full tax, so every early return leaves the tax as it came in.
std::array<std::int32_t, 2> CMankiCalc::SetJyuryozeiTokurei(const JyuryozeiTokureiInput& v,
                                                            gv::db::Connection* connection) const {
    std::array<std::int32_t, 2> result{0, v.jyuryozei};
    if (v.jyuryozeiCD >= 600 || v.jyuryozei == 0) {
        return result;
    }
    const std::int64_t period = std::int64_t{v.shodoNen} * 100 + v.shodoTuki;
    const bool newRegistration = inRange(period, 201404, 201904);
    // What goes on is a period from 201404 to 201904, or an earlier one with a year above 0.
    // Period 201203 continues, while 201905 and a missing year (0) stop here.
    if (!newRegistration && !inRange(period, 201205, 201403) && (v.shodoNen <= 0 || period > 201704)) {
        return result;
    }
    if (!(v.mankibi.serial > 0)) {
        return result;
    }

    // The inspection the measure is decided for: the expiry, or the next one after a passed expiry.
    gv::OaDate inspection = v.mankibi;
    const gv::OaDate today = gv::Clock::today();
    // Only the date part is compared, so an expiry that falls today has not passed yet. If even
    // the recalculated expiry lies before today, the tax stays unreduced.
    if (v.mankibi.datePart() < today) {
        gv::OaDate next;
        gv::OaDate unusedCheck;
        CalcMankiDates(gv::value(v.mankibi), 0, v.yukoNen, v.firstYukoNen, v.shodoNen, 0, next, unusedCheck,
                       true, false, {});
        if (next < today) {
            return result;
        }
        inspection = next;
    }
    // Only years are compared: registered in 2016 with a first term of 3, an inspection in 2019
    // goes on and one in 2021 stops.
    if (!(v.firstYukoNen > 0 && inspection.year() - v.shodoNen == v.firstYukoNen)) {
        return result;  // only the first inspection after new registration
    }

    const gv::Currency fullRate = gv::Currency::fromLong(1);
    // This code is settled here either way, so neither the fuel tests nor TTax can change its
    // answer.
    if (v.haiGas == 10) {
        if (newRegistration) {
            result[0] = 100;
            CalcReducedTax(v.jyuryozei, fullRate, result[1]);
        }
        return result;
    }
    // Some vehicles qualify by fuel, exhaust-gas code or hybrid mark alone. They need no type
    // number and no database, which is why this comes before the table.
    bool attributes = false;
    if (v.nenryo == 2) {
        attributes = (inRange(v.haiGas, 510, 530) || inRange(v.haiGas, 1210, 1240)) && v.youto == 1;
    } else if (v.nenryo == 8) {
        attributes = v.haiGas >= 540;
    } else {
        attributes = v.hybrid == 2;
    }
    if (attributes && newRegistration) {
        result[0] = 100;
        CalcReducedTax(v.jyuryozei, fullRate, result[1]);
    }

    // Without a connection or with a type or class number missing, the answer rests on the tests
    // above. The order of the conditions matters: TTax is queried only once it is known to exist.
    // The period fits 32 bits, as nothing above 201904 gets this far.
    if (result[0] == 0 && connection != nullptr && v.ruibetu1 > 0 && v.ruibetu2 > 0) {
        gv::suite::DbAccess dbAccess;
        if (dbAccess.TableExists(*connection, u"TTax") &&
            IsTokureiType(static_cast<std::int32_t>(period), v.ruibetu1, v.ruibetu2, *connection) &&
            qualifiesByTable(period, v, newRegistration)) {
            result[0] = 100;
            CalcReducedTax(v.jyuryozei, fullRate, result[1]);
        }
    }
    return result;
}

// Takes the rate off the tax and drops what is below a hundred. A tax of 32850 at rate 0.5 gives
// 16425, which is 164.25 hundreds, cut to 164 and returned as 16400. Rate 1 leaves 0.
void CMankiCalc::CalcReducedTax(std::int32_t tax, gv::Currency rate, std::int32_t& remaining) const {
    const gv::Currency hundreds =
        gv::Currency::fromLong(tax) * (gv::Currency::fromLong(1) - rate) / std::int64_t{100};
    remaining = static_cast<std::int32_t>(hundreds.truncated() * 100);
}

bool CMankiCalc::IsTokureiType(std::int32_t period, std::int32_t typeNumber, std::int32_t classNumber,
                               gv::db::Connection& connection) const {
    gv::db::Recordset rows;
    rows.open(mankicalc::TokureiQuery(period, typeNumber, classNumber), connection);
    // The end of the rows is tested first, so a vehicle without a row answers false and no value
    // is read from an empty result.
    const bool qualifies = !rows.eof() && gv::vb::compare(rows.value(u"TokureiResult"), 1) == 0;
    rows.close();
    return qualifies;
}

}  // namespace garavio
