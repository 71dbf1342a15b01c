#pragma once

#include <QString>

#include <cstdint>

#include "foundation/sys_text.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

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

// The entry of a colour list that names a stored colour: the list pads its names with blanks to
// one width, and an earlier build stored the name narrowed; -1 when none does.
inline int listedColour(const gv::ui::Combo& list, const QString& stored) {
    const QString wanted = gv::width::narrow(withoutTrailingBlanks(stored));
    if (wanted.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < list.ListCount(); ++i) {
        if (gv::width::narrow(withoutTrailingBlanks(list.List(i))) == wanted) {
            return i;
        }
    }
    return -1;
}

// A colour as its list gives it to be stored: chosen from the list, its name as listed (without
// the blanks the list pads it with) while it fits the column's bytes, since narrowed it would no
// longer be found in the list when shown again; typed, fitted to the column.
inline gv::Value storedColour(const gv::ui::Combo& list, int byteLimit) {
    const QString name = withoutTrailingBlanks(list.Text());
    const bool listed = list.ListIndex() >= 0 && withoutTrailingBlanks(list.List(list.ListIndex())) == name &&
                        gv::sjis::byteLength(name) <= byteLimit;
    return listed ? gv::Value(name) : SysFitCompanyName(gv::Value(list.Text()), byteLimit);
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
