#pragma once

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the document print menu QV2XD602 (the menu of installations with system option
// 10): it shows what it was handed and prints nothing until the documents are built.
class CQV2XD602 : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the voucher hands them: OwnerForm, UserNo (the customer whose documents are
    // offered; the voucher hands 0, those of the vehicle), VehiNo, TitleName1, TitleName3, ID, TCODE, BCODE.
    CQV2XD602();

    // Opens the menu; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
