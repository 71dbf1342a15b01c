#pragma once

#include "reminders/reports/reminder_list_report.h"

namespace garavio::reminders {

// The plain inspection list.
class ARQV2XDPP21A : public ReminderListReport {
  public:
    ARQV2XDPP21A();
    static gv::report::Design design();
};

}  // namespace garavio::reminders
