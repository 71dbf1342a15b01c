#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the stock-vehicle list library QV2XVD111: a window listing the branch's stock
// vehicles not yet sold (ID, model, price, arrival) by ID or by model name, answering the stock
// vehicle chosen with the search as it stood, which its caller hands back at the next opening.
class CQV2XVD111 : public StandInEntry<StockListLibrary> {
    Q_OBJECT
  public:
    // Search modes: vehicle IDs starting with the key, or model names holding it. An empty key
    // lists every stock vehicle of the branch.
    enum SelMode : std::int32_t { ByVehicleId = 1, ByModel = 2 };

    // Members, in the order the wizard hands them: BCODE, TCODE, ID, SelMode, SelKey, TitleName1,
    // TitleName2, TitleName3, OwnerForm, PickMode.
    CQV2XVD111();

    // Opens the list window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
