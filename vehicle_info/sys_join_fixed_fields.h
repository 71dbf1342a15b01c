#pragma once

#include <QString>

#include "platform/values/value.h"

namespace garavio::vehicle_info {

// The plate key: office, class number and kana padded with blanks on the right to 8, 3 and 2
// bytes, the serial number on the left to 4 (bytes of the Japanese code page); a Null part
// stands as blanks of its width, a longer part stays whole. The same text SysHelper::PlateText
// builds, so that a plate shown as loaded compares equal.
QString SysJoinFixedFields(const gv::Value& office, const gv::Value& classNumber, const gv::Value& kana,
                           const gv::Value& serial);

}  // namespace garavio::vehicle_info
