#pragma once

#include "reminders/reports/reminder_list_report.h"

namespace garavio::reminders {

// The detailed periodic-check list.
class ARQV2XDPP31B : public ReminderListReport {
  public:
    ARQV2XDPP31B();
    static gv::report::Design design();
};

}  // namespace garavio::reminders
