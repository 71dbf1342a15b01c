#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the voucher list library QV2XD121: a window listing the vouchers not deleted of
// one vehicle or one customer, answering the voucher chosen with its customer and vehicle.
class CQV2XD121 : public StandInEntry<VoucherListLibrary> {
    Q_OBJECT
  public:
    // Search modes: the vouchers of the customer or of the vehicle whose number is the key.
    enum SelMode : std::int32_t { ByCustomer = 1, ByVehicle = 99 };

    // Members, in the order the vehicle form hands them: PickMode (1 a list), SelMode, SelKey,
    // TitleName1, TitleName3, ID, TCODE, BCODE; OwnerForm and TitleName2 where a caller has them.
    CQV2XD121();

    // Opens the list; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
