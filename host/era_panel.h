#pragma once

#include "panel_support.h"

#include <QDialog>

namespace garavio::host {

// The foundation's era routines (a date as era text and era fields, era fields back to a
// date) and the business rounding of amounts.
class EraPanel : public QDialog {
    Q_OBJECT
  public:
    explicit EraPanel(Reporter report, QWidget* parent = nullptr);
};

}  // namespace garavio::host
