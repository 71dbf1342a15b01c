#pragma once

#include "prints/template/print_layout.h"

namespace garavio::prints {

// The light-vehicle weight-tax payment form's report: one empty Detail band, the page built from
// the stored layout when it starts, the amount rows 1003 to 1012 right-aligned.
class ARQV2XD621001 {
  public:
    static LayoutBuild design();
};

}  // namespace garavio::prints
