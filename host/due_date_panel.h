#pragma once

#include "panel_support.h"

#include <QDialog>

namespace garavio::host {

// The next inspection expiry and periodic check (CMankiCalc) from a vehicle's dates, and the
// weight-tax special-measure decision on the suite database.
class DueDatePanel : public QDialog {
    Q_OBJECT
  public:
    explicit DueDatePanel(Reporter report, QWidget* parent = nullptr);
};

// A result date as the panels show it: "yyyy/MM/dd", "(なし)" for the date zero.
QString shownDate(gv::OaDate date);

}  // namespace garavio::host
