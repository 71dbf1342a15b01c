#pragma once

#include "platform/values/oa_date.h"
#include "platform/values/value.h"

namespace garavio {

// Next statutory inspection expiry and next periodic-check date of a vehicle. Inputs come
// straight from record fields: Null counts as 0, a date of 0 means no date, and values that
// cannot be read as numbers or dates raise gv::VbError to the caller. A missing reference
// date (Empty, or not above 0) means now, from gv::Clock. Results are dates; OaDate() (date
// zero) where there is none.
class CMankiCalc {
  public:
    gv::OaDate CalcShaken(const gv::Value& expiry, const gv::Value& validityYears,
                          const gv::Value& firstRegistration, bool rollForward, bool earlyWindow,
                          const gv::Value& referenceDate = {}) const;

    gv::OaDate CalcTenken(const gv::Value& expiry, const gv::Value& currentCheck,
                          const gv::Value& validityYears, const gv::Value& firstValidityYears,
                          const gv::Value& firstRegistration, const gv::Value& checkMonths, bool rollForward,
                          bool earlyWindow, const gv::Value& referenceDate = {}) const;

  private:
    bool CalcMankiDates(const gv::Value& expiry, const gv::Value& currentCheck,
                        const gv::Value& validityYears, const gv::Value& firstValidityYears,
                        const gv::Value& firstRegistration, const gv::Value& checkMonths,
                        gv::OaDate& nextExpiry, gv::OaDate& nextCheck, bool rollForward, bool earlyWindow,
                        const gv::Value& referenceDate) const;
};

}  // namespace garavio
