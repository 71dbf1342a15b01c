#pragma once

#include "panel_support.h"

#include <QDialog>

namespace garavio::host {

// The vehicle-sales estimate's tax calculators on the suite database's tax tables: the
// attributes a type designation encodes (CTTax), the automobile tax (CJTax) and the
// acquisition tax of a used vehicle (CSTax).
class TaxPanel : public QDialog {
    Q_OBJECT
  public:
    explicit TaxPanel(Reporter report, QWidget* parent = nullptr);
};

}  // namespace garavio::host
