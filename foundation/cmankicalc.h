#pragma once

#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/value.h"

#include <array>
#include <cstdint>

namespace gv::db {
class Connection;
}

namespace garavio {

// The vehicle facts the weight-tax special measure is decided on, in the order the callers
// pass them (the vehicle columns they come from in brackets).
struct JyuryozeiTokureiInput {
    std::int32_t shodoNen = 0;   // first-registration year (TVehi-ShodoNen)
    std::int32_t shodoTuki = 0;  // first-registration month (TVehi-ShodoTuki)
    gv::OaDate mankibi;          // inspection expiry
    std::int32_t nenryo = 0;     // fuel code (TVehi-Nenryo)
    std::int32_t shubetu = 0;    // vehicle kind (TVehi-Shubetu), accepted but not consulted
    std::int32_t youto = 0;      // use code (TVehi-Youto)
    std::int32_t souJuryo1 = 0;  // gross weights in kg (TVehi-SouJuryo1 to 3)
    std::int32_t souJuryo2 = 0;
    std::int32_t souJuryo3 = 0;
    std::int32_t firstYukoNen = 0;  // validity years of the first inspection (TVehi-1stYukoNen)
    gv::Value yukoNen;              // validity years (TVehi-YukoNen), loosely typed
    std::int32_t haiGas = 0;        // exhaust-gas code (TVehi-ExGas)
    std::int32_t nenpi = 0;         // fuel-economy value (TVehi-FuelCost)
    std::int32_t hybrid = 0;        // hybrid code (TVehi-Hybrid)
    std::int32_t jyuryozeiCD = 0;   // weight-tax code (TVehi-JuryoZeiCD)
    std::int32_t jyuryozei = 0;     // the normal weight tax in yen
    std::int32_t ruibetu1 = 0;      // type designation number (TVehi-Ruibetu1)
    std::int32_t ruibetu2 = 0;      // class number (TVehi-Ruibetu2)
};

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

    // Whether the weight tax is waived at the next inspection: (100, 0) when it is, else
    // (0, the tax passed in). The special-measure table TTax is read on the caller's
    // connection (may be null) only when the rules need it; its errors pass to the caller.
    std::array<std::int32_t, 2> SetJyuryozeiTokurei(const JyuryozeiTokureiInput& vehicle,
                                                    gv::db::Connection* connection) const;

  private:
    bool CalcMankiDates(const gv::Value& expiry, const gv::Value& currentCheck,
                        const gv::Value& validityYears, const gv::Value& firstValidityYears,
                        const gv::Value& firstRegistration, const gv::Value& checkMonths,
                        gv::OaDate& nextExpiry, gv::OaDate& nextCheck, bool rollForward, bool earlyWindow,
                        const gv::Value& referenceDate) const;
    void CalcReducedTax(std::int32_t tax, gv::Currency rate, std::int32_t& remaining) const;
    bool IsTokureiType(std::int32_t period, std::int32_t typeNumber, std::int32_t classNumber,
                       gv::db::Connection& connection) const;
};

}  // namespace garavio
