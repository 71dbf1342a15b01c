#pragma once

#include "prints/template/print_layout.h"

namespace garavio::prints {

// The Sunvale edition's guide report: the guide report under the edition's name.
class ARQV2XD502003 {
  public:
    static LayoutBuild design();
};

}  // namespace garavio::prints
