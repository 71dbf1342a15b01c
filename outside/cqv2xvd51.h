#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the delivery processing library QV2XVD51: a window showing one vehicle-sales
// order, which 納車 marks delivered (today) and closes answering 10; 戻る closes answering 0.
class CQV2XVD51 : public StandInEntry<DeliveryLibrary> {
    Q_OBJECT
  public:
    static constexpr std::int32_t kDelivered = 10;

    // Members, in the order the estimate hands them: OwnerForm, OrderNo, TitleName1, TitleName3, ID,
    // BCODE, TCODE.
    CQV2XVD51();

    // Opens the delivery window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
