#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the expense entry of a stock vehicle, QV2VSExpend: a window over its caller
// showing the stock number and the expenses booked on it, which a person changes and saves.
// Closing answers TerminateProc(0), closing with Shift alone held 1.
class CQV2VSExpend : public StandInEntry<ExpenseEntryLibrary> {
    Q_OBJECT
  public:
    // Members, in the order the cost information dialog hands them: OwnerForm, StockNo,
    // TitleName1, TitleName3, ID, BCODE, TCODE.
    CQV2VSExpend();

    // Opens the expense window, or brings the one still open to the front; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
