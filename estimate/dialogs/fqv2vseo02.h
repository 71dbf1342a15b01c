#pragma once

#include "estimate/dialogs/price_list_dialog.h"

namespace garavio::estimate {

// The accessories of the vehicle: sixteen rows, filled from the branch's price master as a
// whole (付属品読込) or a row at a time from the navigator, where any key takes the row.
class FQV2VSEO02 : public PriceListDialog {
  public:
    FQV2VSEO02();
};

}  // namespace garavio::estimate
