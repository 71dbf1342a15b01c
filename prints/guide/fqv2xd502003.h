#pragma once

#include "prints/guide/guide_form.h"

namespace garavio::prints {

// The Sunvale edition's guide form.
class FQV2XD502003 : public GuideForm {
  public:
    FQV2XD502003();
};

}  // namespace garavio::prints
