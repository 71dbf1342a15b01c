#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the postcard, label and envelope output QV2XDPH51: it shows, under the output
// kind asked for, the addressees of the reminder list's rows marked ○, and prints nothing until
// the outputs are built.
class CQV2XDPH51 : public StandInEntry<HandOffLibrary> {
    Q_OBJECT
  public:
    // The output kinds of show().
    enum Kind : std::int32_t { InspectionPostcard = 44, CheckPostcard = 45, Label = 5, Envelope = 6 };

    // Members, in the order the reminder screen hands them: OwnerForm, List (the reminder
    // list's grid), TitleName1, TitleName3, ID, PGName, BCODE, CallerOption.
    CQV2XDPH51();

    // Opens the window for the output kind; answers True.
    bool show(std::int32_t kind) override;

  protected:
    void windowClosed(StandInForm& window) override;
};

}  // namespace gv::outside
