#pragma once

#include "platform/values/value.h"

namespace garavio::vehicle {

// Turns a stored block number into readable text: every token (a backslash and a three-character
// code) whose code is in the table AdrExpCode is replaced by the code's name. The code table is
// read on first use and kept until an instance of the entry class terminates. A value without a
// known token, and a Null or empty value, is answered unchanged.
gv::Value ExpandAdrExpCodes(const gv::Value& text);

}  // namespace garavio::vehicle
