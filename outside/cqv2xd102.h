#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the customer card library QV2XD102: a window showing one customer of TUserInfo
// (names, kana, address, telephones), which the person may correct and register in screen
// mode 3, or an empty card for a new customer in screen mode 2; in any other mode it is read
// only. Its close answers TerminateForm and TerminateFormEX with the customer shown (the new
// one once registered).
class CQV2XD102 : public StandInEntry<CustomerEntryLibrary> {
    Q_OBJECT
  public:
    static constexpr std::int32_t kNewMode = 2;
    static constexpr std::int32_t kEditMode = 3;

    // Members, in the order the voucher hands them: ShowMode, UserNo, TitleName1, TitleName3, ID, BCODE,
    // TCODE.
    CQV2XD102();

    // Opens the customer card; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
