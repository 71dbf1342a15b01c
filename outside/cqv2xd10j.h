#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the intake status library QV2XD10J: a read-only window listing the vouchers of a
// customer (mode 1) or of a vehicle (mode 2), newest first.
class CQV2XD10J : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    enum ShowMode : std::int32_t { OfCustomer = 1, OfVehicle = 2 };

    // Members, in the order the voucher hands them: ShowMode, OwnerForm, UserNo, VehiNo, TitleName1,
    // TitleName3, ID, TCODE, BCODE.
    CQV2XD10J();

    // Opens the list; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
