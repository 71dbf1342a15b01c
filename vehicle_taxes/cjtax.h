#pragma once

#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"

#include <QString>

#include <cstdint>

// The automobile-tax table CJTax reads: the estimate library points it at its hidden grid while
// its form is open (row 0 the heading row keyed by the column names, one row per tax code).
namespace garavio::estimate {
extern gv::RowTable* gvsTVSJidoushaZei;
}

namespace garavio {

// The automobile tax of a vehicle-sales estimate: the tax code a vehicle falls under, and the
// tax for the months left in the fiscal year from the estimate library's automobile-tax table
// (estimate::gvsTVSJidoushaZei), with the surcharge on old vehicles. No state of its own; a
// missing table, column or record field and a reference date that is no date raise to the
// caller (gv::VbError).
class CJTax {
  public:
    // The tax for code lngCode and lngTuki months (1 to 12; the months from the registration
    // month to the next March). lngShodo is the first registration as yyyymm (0 or less: none),
    // lngShubetu the vehicle kind, lngNenryo the fuel code and strTDate the reference date as
    // text ("" or "0": today). 0 when the code is not in the table or lngTuki is out of range.
    gv::Currency GetJidoushaZei(std::int32_t lngCode, std::int32_t lngTuki, std::int32_t lngShodo,
                                std::int32_t lngShubetu, std::int32_t lngNenryo,
                                const QString& strTDate) const;

    // The automobile-tax code of a vehicle record (TVehi- columns); 0 when no rule fits.
    std::int32_t GetJidousyaCD(const gv::suite::clsCCOL& clsCCOL) const;

  private:
    // Truck and bus codes whose old-vehicle surcharge stays at 10 %.
    static bool IsLowSurchargeCode(std::int32_t code);
};

}  // namespace garavio
