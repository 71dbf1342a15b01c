#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the customer search library QV2XD101: a window that searches the customers of
// TUserInfo by name, kana or number and answers the one chosen with the search as it stood. The
// voucher opens it for the billing customer and hands back, at the next opening, the search the
// person made last.
class CQV2XD101 : public StandInEntry<CustomerPickerLibrary> {
    Q_OBJECT
  public:
    // Search modes, as answered in lngSelMode and handed back in SelMode.
    enum SelMode : std::int32_t { ByName = 0, ByKana = 1, ByNumber = 2 };

    // Members, in the order the voucher hands them: OwnerForm, TitleName1, TitleName2, TitleName3, PickMode
    // (what the customer is chosen as, 2 the billing customer: the search is the same), SelMode and SelKey
    // (the search to start with: an unknown mode searches by name, a key that is not empty is searched at
    // once).
    CQV2XD101();

    // Opens the search window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
