#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the vehicle search library QV2XD111: a window listing the vehicles of TVehiInfo
// with their plate, model and customer, those of one customer or by plate number, and answering
// the vehicle chosen with its customer.
class CQV2XD111 : public StandInEntry<VehiclePickerLibrary> {
    Q_OBJECT
  public:
    // Search modes: the vehicles of the customer whose number is the key, or those whose plate
    // number starts with the key. An empty key lists every vehicle.
    enum SelMode : std::int32_t { ByPlateNumber = 1, ByCustomer = 99 };

    // What the vehicle is chosen for: 1 the vehicle list, 2 a voucher (the same search), 3 a
    // deleted vehicle (only deleted ones are listed).
    enum PickMode : std::int32_t { VehicleList = 1, ForVoucher = 2, DeletedVehicles = 3 };

    // Members, in the order the voucher hands them: OwnerForm, TitleName1, TitleName2, TitleName3, PickMode,
    // SelMode, SelKey; the vehicle form also hands ID, TCODE, BCODE.
    CQV2XD111();

    // Opens the search window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
