#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the lease screen QV2XD11L: it shows what it was handed.
class CQV2XD11L : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the vehicle form hands them: VehiNo, PlateName, VehiName, ShubetuFlg,
    // UserNo, UserName, TitleName1, TitleName3, ID, TCODE, BCODE, OwnerForm.
    CQV2XD11L();

    // Opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
