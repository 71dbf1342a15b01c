#pragma once

#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "vehicle_taxes/h24_tokurei.h"

#include <QString>

#include <cstdint>

namespace garavio {

// The acquisition tax of a used vehicle in a vehicle-sales estimate: the base price valued at
// 90 %, times the residual rate of the vehicle's class for its elapsed years, less the
// 2012-2015 special-measure deduction, taxed at the company's rate above its lower limit, in
// whole hundreds of yen. Reads three references the estimate form hands over; failures are
// written to Error.log without a message box.
class CSTax {
  public:
    // Why no tax was computed (lgStatus).
    static constexpr std::int32_t kComputed = 0;
    static constexpr std::int32_t kNoResidualTable = -101;
    static constexpr std::int32_t kNoSelfInfo = -102;
    static constexpr std::int32_t kNoVehicleOrPrice = -103;
    static constexpr std::int32_t kNoFirstRegistration = -201;
    static constexpr std::int32_t kRegisteredAfterReference = -202;
    static constexpr std::int32_t kNoResidualRate = -301;
    static constexpr std::int32_t kNotAboveLowerLimit = -302;

    // The residual table (row k = vehicle class k; its current row is moved to the class), the
    // own-company record (TSelfInfo- columns) and the vehicle record (TVehi- columns). Only
    // read; the caller keeps them alive while they are set.
    void setTVSShutokuZanka(gv::RowTable* ccoNewValue) { residuals_ = ccoNewValue; }
    void setCOLLSL(const gv::suite::clsCCOL* ccoNewValue) { selfInfo_ = ccoNewValue; }
    void setCOLLVH(const gv::suite::clsCCOL* ccoNewValue) { vehicle_ = ccoNewValue; }

    // The tax in yen on the reference date dtSinSeibi for the base price lgNewBodyPrice, 0
    // unless lgStatus is 0. snZankaRT, lnKeigenPos and strTiyoNen receive the residual rate,
    // the reduction category and the class's useful-life text once the references and the
    // first registration have passed their checks; before that they keep what they held.
    gv::Currency GetShutokuzei(gv::OaDate dtSinSeibi, std::int32_t lgNewBodyPrice, std::int32_t& lgStatus,
                               float& snZankaRT, std::int32_t& lnKeigenPos, QString& strTiyoNen);

    // The 2012-2015 special-measure category of a vehicle and its deduction. The kind and the
    // use are accepted and not used.
    H24Tokurei GetH24Tokurei(std::int32_t lngShodoNen, std::int32_t lngShodoTuki, std::int32_t lngNenryo,
                             std::int32_t lngShubetu, std::int32_t lngYouto, std::int32_t lngSoujyuryo1,
                             std::int32_t lngSoujyuryo2, std::int32_t lngSoujyuryo3, std::int32_t lngHaiGas,
                             std::int32_t lngNenpi, std::int32_t lngHybrid);

    // The category 1 to 5 of the earlier measure's used-vehicle reduction text for a type and
    // class number, from the distributed special-measure file in DataBase/; 0 when there is
    // none. strShutokuZeiKeigen receives the text found ("" when the file has no row); it is
    // left alone when the file is missing.
    std::int32_t GetH21Tokurei(std::int32_t lngRuibetu1, std::int32_t lngRuibetu2,
                               QString& strShutokuZeiKeigen);

    // The special-measure file's name in DataBase/ of the installation root.
    static QString h21FileName();

  private:
    std::int32_t computeShutokuzei(gv::OaDate reference, std::int32_t price, float& rate,
                                   std::int32_t& category, QString& usefulLife, gv::Currency& tax);

    gv::RowTable* residuals_ = nullptr;
    const gv::suite::clsCCOL* selfInfo_ = nullptr;
    const gv::suite::clsCCOL* vehicle_ = nullptr;
};

}  // namespace garavio
