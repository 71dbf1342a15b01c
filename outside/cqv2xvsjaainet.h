#pragma once

#include <cstdint>

#include "outside/outside_entry.h"
#include "outside/outside_libraries.h"

namespace gv::outside {

// Stand-in of the online appraisal library QV2XVSJAAINet. The service itself is not reached
// from here: its window shows the appraisal's texts of the vehicle handed, prefilled from the
// second vehicle record, for a person to enter as the appraisal gave them; 取込 writes them into
// that record and answers 10, 戻る answers 0.
class CQV2XVSJAAINet : public AppraisalLibrary, public OutsideEntry {
    Q_OBJECT
  public:
    static constexpr std::int32_t kTaken = 10;

    // Members, in the order the wizard hands them: OwnerForm, CCOLVH, CCOLVH2, TitleName1,
    // TitleName3, ID, BCODE, TCODE.
    CQV2XVSJAAINet();

    void hand(const QString& member, const QVariant& value) override;
    // Opens the appraisal window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;

  private:
    Record vehicle_;
    Record appraisal_;
};

}  // namespace gv::outside
