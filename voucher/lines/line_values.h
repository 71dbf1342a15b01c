#pragma once

#include "platform/ui/grid.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

// Cell values as the line grid's amount and cost rules read and multiply them.
namespace garavio::voucher {

// A value as the whole number it rounds to, in text (the format "#0").
inline QString wholeNumber(const gv::Value& v) {
    return gv::vb::format(v, u"#0");
}

inline bool numericText(const gv::ui::Grid& lines, int row, int col) {
    return gv::vb::isNumeric(lines.text(row, col));
}

// A product of two amounts as the runtime forms it: in floating point, then brought to
// four decimals.
inline gv::Currency product(gv::Currency a, double b) {
    return gv::Currency::fromDouble(a.toDouble() * b);
}

}  // namespace garavio::voucher
