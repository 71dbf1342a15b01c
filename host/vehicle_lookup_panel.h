#pragma once

#include "panel_support.h"

#include <QDialog>
#include <QPointer>

namespace garavio {
class CQV2CCMNVEHI;
}

namespace garavio::host {

// The vehicle library's look-ups called the way an editor calls them: premium, fee, weight
// tax (also by the 2010 rules, with its prefix), the address expansion and the owner look-up.
class VehicleLookupPanel : public QDialog {
    Q_OBJECT
  public:
    VehicleLookupPanel(CQV2CCMNVEHI* library, Reporter report, QWidget* parent = nullptr);

  private:
    QPointer<CQV2CCMNVEHI> library_;
};

}  // namespace garavio::host
