#pragma once

#include "reminders/reports/reminder_list_report.h"

namespace garavio::reminders {

// The plain periodic-check list.
class ARQV2XDPP31A : public ReminderListReport {
  public:
    ARQV2XDPP31A();
    static gv::report::Design design();
};

}  // namespace garavio::reminders
