#pragma once

#include "platform/values/currency.h"
#include "platform/values/value.h"

namespace gv::test {

// A Currency value from the text of a valid amount ("2.5", "-3000000000.5").
inline Value currencyValue(const char16_t* text) {
    return value(*Currency::parse(text));
}

}  // namespace gv::test
