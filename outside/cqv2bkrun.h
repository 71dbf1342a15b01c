#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the sheet-metal estimate QV2BKRUN: it shows the vehicle it was handed.
class CQV2BKRUN : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the vehicle form hands them: VehiNo, TitleName1, TitleName3, ID, TCODE,
    // BCODE, OwnerForm.
    CQV2BKRUN();

    // Opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
