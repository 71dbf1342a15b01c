#pragma once

#include "estimate/dialogs/price_list_dialog.h"

namespace garavio::estimate {

// The agency fees for registration and the other procedures: fourteen rows typed by hand, no
// price master. The record's fifteenth fee, which no row shows, stays in the total.
class FQV2VSEO04 : public PriceListDialog {
  public:
    FQV2VSEO04();
};

}  // namespace garavio::estimate
