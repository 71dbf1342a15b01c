#pragma once

#include "prints/weight_tax/weight_tax_form.h"

namespace garavio::prints {

// The weight-tax payment form for light vehicles subject to inspection: the shared form without
// vehicle category and weights, with two validity options and the issuer one line per row.
class FQV2XD621001 : public WeightTaxForm {
  public:
    FQV2XD621001();
    ~FQV2XD621001() override;
};

}  // namespace garavio::prints
