#pragma once

#include <cstdint>

#include "vehicle_library/spec_fields.h"

namespace garavio {

// The specification rules of a vehicle: use, kind and private/commercial class from the number
// plate, the weight-tax and compulsory-insurance codes, the inspection validity periods and the
// periodic-check interval. Every rule reads the library's current vehicle record at the moment it
// runs and answers through its by-reference outputs; an output a rule does not settle keeps the
// caller's value. A missing record or an unreadable field raises an error to the caller.
class CVehiSpec {
  public:
    void PlateBunruiToYouto(std::int16_t& vntYouto, std::int16_t& vntShubetu) const;
    void PlateKanaToJiEi(std::int16_t& vntJikaKBN, std::int16_t& vntRentaCar) const;
    void SpecToJyuryozeiCD(std::int16_t& vntJyuryozeiCD) const;
    void SpecToJibaiCD(std::int16_t& vntJibaiCD) const;
    // Omitted (null) outputs are skipped.
    void SpecToKikan(std::int32_t* vntKikan1 = nullptr, std::int32_t* vntKikan2 = nullptr,
                     std::int32_t* vntTenken = nullptr) const;

  private:
    struct Kikan {
        std::int32_t first = 0;
        std::int32_t later = 0;
        std::int32_t months = 0;
    };

    void JibaiCDByUse(std::int16_t& code) const;
    void JibaiCDByJikaKubun(std::int16_t& code) const;
    void JibaiCDByKindShape(std::int16_t& code) const;
    void JibaiCDByLoad(std::int16_t& code) const;
    void JibaiCDSpecial(std::int16_t& code) const;

    void KikanForKind1(Kikan& k) const;
    void KikanForKind4(Kikan& k) const;
    void KikanForUse1(Kikan& k) const;
    void KikanForUse2(Kikan& k) const;
    void KikanForUse3(Kikan& k) const;
    void KikanForUse4(Kikan& k) const;

    vehicle::VehicleFields fields_;
};

}  // namespace garavio
