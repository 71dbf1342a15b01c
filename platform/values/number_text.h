#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "platform/values/vb.h"

namespace gv::vb::detail {

// Format's general path, which reads any pattern; Format itself takes a shorter way for the
// plain number patterns of whole numbers and amounts, with the same result.
QString formatGeneral(Kind kind, const Value& v, QStringView pattern);

// A numeric text as the runtime's parser read it, normalised to "[-]digits[.digits][E[-]n]"
// so that Currency::parse reads it exactly and strtod as a double.
std::optional<QString> normaliseNumber(QStringView text);

// Date text in the forms the Japanese locale read: yyyy/m/d, yy/m/d, m/d/yyyy, yyyy-m-d,
// yyyy年m月d日, each optionally followed by h:mm[:ss]; or h:mm[:ss] alone (on date zero).
std::optional<double> parseDateText(QStringView text);

}  // namespace gv::vb::detail
