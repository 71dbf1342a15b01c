#pragma once

#include <cstdint>

#include "prints/weight_tax/weight_tax_form.h"

namespace garavio::prints {

// The weight-tax payment form for inspected vehicles: the shared form with the vehicle category
// and its weight fields.
class FQV2XD601003 : public WeightTaxForm {
  public:
    FQV2XD601003();
    ~FQV2XD601003() override;

    gv::ui::Array<gv::ui::Option> Sw3{this, u"Sw3"};

    // Shows the chosen category's weight field, filled from the vehicle record again; the other
    // weights become 0 and hidden (the two-wheeled category shows none).
    void Sw3_VehicleCategory(int index);
    std::int32_t maxGrossWeight() const { return mlngMaxSouJuryo; }

  protected:
    void fillCategory(const gv::suite::clsCCOL& vehicle) override;

  private:
    std::int32_t mlngMaxSouJuryo = 0;
};

}  // namespace garavio::prints
