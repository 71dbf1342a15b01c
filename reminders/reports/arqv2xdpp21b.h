#pragma once

#include "reminders/reports/reminder_list_report.h"

namespace garavio::reminders {

// The detailed inspection list.
class ARQV2XDPP21B : public ReminderListReport {
  public:
    ARQV2XDPP21B();
    static gv::report::Design design();
};

}  // namespace garavio::reminders
