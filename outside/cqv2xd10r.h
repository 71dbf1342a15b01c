#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the recall screen QV2XD10R: it shows the vehicle it was handed.
class CQV2XD10R : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the vehicle form hands them: VehiNo, TitleName1, TitleName3, ID, TCODE,
    // BCODE, OwnerForm.
    CQV2XD10R();

    // Opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
