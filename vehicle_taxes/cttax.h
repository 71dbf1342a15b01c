#pragma once

#include "foundation/ex_gas_entry.h"
#include "platform/db/recordset.h"

#include <QString>

#include <cstdint>
#include <span>

namespace garavio {

// Weight-tax and acquisition-tax attributes read from a type designation such as
// "DBA-ZRR70G": the letters of the three-character prefix before the first hyphen encode the
// exhaust-gas certification, hybrid, fuel, use, weight class and fuel economy. Stateless.
// Every result is a code where 0 means that no attribute applies.
class CTTax {
  public:
    // Item code of the last list entry whose text starts with the designation's first letter.
    std::int32_t GetExGas(const QString& strKatasiki, std::span<const ExGasEntry> oCombo,
                          std::int32_t lngKatasiki2) const;
    std::int32_t GetHybrid(const QString& strKatasiki) const;           // 0, 1, 2
    std::int32_t GetFuel(const QString& strKatasiki) const;             // 0, 1, 2, 8
    std::int32_t GetYouto(const QString& strKatasiki) const;            // 0, 1, 2
    std::int32_t GetSoujyuuryo(const QString& strKatasiki) const;       // 0, 2500, 3500, 3600
    std::int32_t GetKatasikiToNenpi(const QString& strKatasiki) const;  // 0, 310, 320, 330, 340

    // The fuel-economy code (QVNenpi) of the first row of the special-measure table TTax whose
    // type-designation number is lngRuibetu1 and whose class-number range holds lngRuibetu2;
    // 0 when either number is 0 or no row matches. The recordset is left on the row found;
    // its failures reach the caller, an empty recordset (DbError) and a Null code (VbError 94)
    // among them.
    std::int32_t GetFuelCost(gv::db::Recordset& rDao, std::int32_t lngRuibetu1,
                             std::int32_t lngRuibetu2) const;
};

}  // namespace garavio
