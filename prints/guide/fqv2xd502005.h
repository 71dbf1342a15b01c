#pragma once

#include "prints/guide/guide_form.h"

namespace garavio::prints {

// The Fenmor edition's guide form.
class FQV2XD502005 : public GuideForm {
  public:
    FQV2XD502005();
};

}  // namespace garavio::prints
