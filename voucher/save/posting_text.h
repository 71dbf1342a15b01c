#pragma once

#include <QString>

#include "platform/values/currency.h"
#include "platform/values/value.h"
#include "voucher/save/voucher_save.h"

// Values as the postings join them into their statements: plain decimal text, no grouping; a
// value that is no number fails the save instead of being written.
namespace garavio::voucher::save::posting {

inline QString num(const gv::Value& value) {
    return VoucherSave::number(value);
}

inline QString amount(gv::Currency value) {
    return VoucherSave::number(gv::value(value));
}

}  // namespace garavio::voucher::save::posting
