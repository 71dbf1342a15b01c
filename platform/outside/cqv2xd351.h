#pragma once

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the voucher print library QV2XD351: it shows what it was handed (the voucher's
// records, grids and texts) and prints nothing until the voucher document is built.
class CQV2XD351 : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the voucher hands them: SelfInfo, UserInfo, VehiInfo, DenBaseInfo, DenHiyoInfo,
    // DenSumInfo, DenDetGrid, TenpoInfo, DenBaseSGrid, DenAfterGrid (only where the pending-work table
    // exists), OwnerForm, PetName, UserName, PlateText, TitleName1, TitleName3, ID, BCODE.
    CQV2XD351();

    // The print call (the voucher passes 0): opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
