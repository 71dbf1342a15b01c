#pragma once

#include "platform/values/value.h"

#include <QString>

namespace gv::ui {
class Combo;
}

namespace garavio {

// A text as a number where it is one: "" gives the Integer 0, a numeric text a Currency
// ("1,234" -> 1234, "12.34567" -> 12.3457), any other text itself.
gv::Value TextToValue(const QString& text);
// TextToValue of a field's text that may be a long code (twenty digits fit a text column): a
// number beyond an amount's range stays the text it is instead of overflowing.
gv::Value FieldTextToValue(const QString& text);

// The index of the first combo item whose item data equals the code as a number; -1 for an
// empty code, a code that is no number, or no match.
int FindItemDataIndex(const QString& code, const gv::ui::Combo& combo);

}  // namespace garavio
