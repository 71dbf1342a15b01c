#pragma once

#include <QString>

#include <cstdint>

#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

// A field of the estimate's forms as their routines read it: a number field's Null, empty and
// a text that is no number as 0; a list's chosen item by its item data.
namespace garavio::estimate {

// A control kind of the designs that holds text: a field, a kana field or a text box.
inline bool isTextKind(const QString& kind) {
    return kind == u"xField" || kind == u"xKana" || kind == u"xText";
}

// A list's text without the blanks its lists pad their names with to one width.
inline QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(u' ') || text.endsWith(u'\u3000')) {
        text.chop(1);
    }
    return text;
}

// The item data of the chosen item; 0 when none is chosen.
inline int selectedData(const gv::ui::Combo& combo) {
    return combo.ItemData(combo.ListIndex());
}

inline double shownNumber(const gv::ui::Num& field) {
    return gv::vb::numberOrZero(field.Value());
}

inline gv::Currency shownAmount(const gv::ui::Num& field) {
    return gv::Currency::fromDouble(shownNumber(field));
}

// Halves to even, as the runtime's CLng.
inline std::int32_t shownWhole(const gv::ui::Num& field) {
    return gv::vb::clng(gv::Value(shownNumber(field)));
}

}  // namespace garavio::estimate
