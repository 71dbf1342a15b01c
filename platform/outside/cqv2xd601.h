#pragma once

#include <cstdint>

#include "platform/outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the document print menu QV2XD601: it shows what it was handed and prints nothing
// until the documents are built.
class CQV2XD601 : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the voucher hands them: OwnerForm, VehiNo, TitleName1, TitleName3, ID, TCODE,
    // BCODE.
    CQV2XD601();

    // Opens the menu; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
