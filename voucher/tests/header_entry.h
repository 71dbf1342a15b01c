#pragma once

#include <QDate>

#include "foundation/era_fields.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"

namespace garavio::voucher::testing {

// Shows a date in one of the header's five era dates as the person would enter it; an invalid
// date empties its year, month and day.
inline void enterDate(FQV2XD122& form, int group, QDate date) {
    const HeaderDate& d = kHeaderDates[group];
    if (!date.isValid()) {
        for (int i = 0; i < 3; ++i) {
            form.xNDate(d.year + i)->setValue(0);
        }
        return;
    }
    DateToEraFields(gv::suite::SysHelper(), gv::OaDate::fromDate(date), *form.xCDen(d.era),
                    *form.xNDate(d.year), *form.xNDate(d.year + 1), *form.xNDate(d.year + 2));
}

}  // namespace garavio::voucher::testing
