#pragma once

#include "estimate/dialogs/price_list_dialog.h"

namespace garavio::estimate {

// The special specification: nine rows with the branch's price master like the accessories,
// in other columns of the same record; the navigator takes a row only on a double-click.
class FQV2VSEO03 : public PriceListDialog {
  public:
    FQV2VSEO03();
};

}  // namespace garavio::estimate
