/*
 * Turns form text into values and finds a combo's row by its numeric code; one conversion lets an
 * overflow through as an error, the other keeps the text instead.
 */
#include "foundation/form_values.h"

#include "platform/ui/combo.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio {

gv::Value TextToValue(const QString& text) {
    return gv::vb::textToValue(text);
}

gv::Value FieldTextToValue(const QString& text) {
    try {
        return TextToValue(text);
    } catch (const gv::VbError& error) {
        // Number 6 is the runtime's overflow; every other error goes on to the caller.
        if (error.number() != 6) {
            throw;
        }
        return text;
    }
}

int FindItemDataIndex(const QString& code, const gv::ui::Combo& combo) {
    if (code.isEmpty() || !gv::vb::isNumeric(code)) {
        return -1;
    }
    const double wanted = gv::vb::cdbl(gv::Value(code));
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (double(combo.ItemData(i)) == wanted) {
            return i;
        }
    }
    return -1;
}

}  // namespace garavio
