#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"

namespace gv {
// Amounts in failure messages.
inline void PrintTo(const Currency& amount, std::ostream* os) {
    *os << vb::cstr(value(amount)).toStdString();
}
}  // namespace gv

namespace garavio::voucher::testing {

inline gv::Currency yen(long value) {
    return gv::Currency::fromLong(value);
}

// The amount a number box shows; an empty box is 0.
inline gv::Currency amount(const gv::ui::Num* box) {
    return gv::vb::ccur(gv::vb::nz(box->Value(), 0));
}

// The whole number a number box shows; an empty box is 0.
inline long number(const gv::ui::Num* box) {
    return gv::vb::clng(gv::vb::nz(box->Value(), 0));
}

// Closes a voucher form without the question an unsaved voucher asks, so the next one can open.
inline void closeUnasked(FQV2XD122* form) {
    form->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
    EXPECT_TRUE(form->unload());
}

}  // namespace garavio::voucher::testing
