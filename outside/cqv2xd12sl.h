#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the post-save program QV2XD12SL, which follows the save of an inspection intake
// voucher: it shows what it was handed and prints nothing until it is built.
class CQV2XD12SL : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the voucher hands them: BCODE, TCODE, ID, TitleName1, TitleName2, TitleName3,
    // OwnerForm, VehiInfo, UserInfo, DenBaseInfo.
    CQV2XD12SL();

    // Opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
