#pragma once

#include <cstdint>

#include "outside/outside_entry.h"

namespace gv::outside {

// Stand-in of the estimate print component ("VSEstOutput") of the vehicle-sales estimate form:
// it shows what the form handed it and the figures of the estimate or order it would print, and
// prints nothing until the estimate document is built.
class EstimateOutputStandIn : public HandOffLibrary, public OutsideEntry {
    Q_OBJECT
  public:
    // Members, in the order the estimate form hands them: BCODE, ID, TitleName1, TitleName2,
    // TitleName3, LoginName, EstOrderInfo, EstOrderPayment, EstOrderAgency, EstOrderLitigation,
    // EstOrderKeepDoc, EstOrderInVehi, EstOrderAttachItem, VehiInfo, InVehiInfo, SelfInfo,
    // TenpoInfo, OwnerForm.
    EstimateOutputStandIn();

    void hand(const QString& member, const QVariant& value) override;
    // The run call (the form passes 0): opens the window; answers True.
    bool show(std::int32_t argument) override;

  protected:
    void windowClosed(StandInForm& window) override;

  private:
    Record header_;
};

}  // namespace gv::outside
