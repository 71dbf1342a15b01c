#include "foundation/form_values.h"

#include "platform/ui/combo.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio {

gv::Value TextToValue(const QString& text) {
    try {
        return gv::vb::textToValue(text);
    } catch (const gv::VbError& error) {
        if (error.number() != 6) {
            throw;
        }
        // A number beyond any amount (a long code typed into a text field) is still a number:
        // comparisons see it by value, and a save is refused by its column's check, not here.
        bool ok = false;
        const double number = text.trimmed().remove(u',').toDouble(&ok);
        return ok ? gv::Value(number) : gv::Value(text);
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
