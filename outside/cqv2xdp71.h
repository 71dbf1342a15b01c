#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the direct-mail screen QV2XDP71: it shows its caller and the customer and vehicle filters.
class CQV2XDP71 : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the vehicle form hands them: BCODE, CallPGName, CallMode, TCODE,
    // TitleName1, TitleName3, UserWhere, VehiWhere.
    CQV2XDP71();

    // Opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
