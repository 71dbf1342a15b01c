/*
 * Keeps a field's text in the shape of a fixed mask: digits come and go in its places, and the
 * characters between them stay. Text set by code and the text present when the mask changes go
 * through fitted(), while keys work on a TextEditState, where typeInto() and keyInto() overwrite
 * characters instead of inserting or removing them. accepts() takes fitted() as its test of the
 * result. With an empty mask, keys and checks are left to Field.
 */
#include "platform/ui/mask_field.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/keys.h"
#include "platform/ui/property.h"

namespace gv::ui {

const PropertyTable& MaskField::properties() const {
    using C = MaskField;
    static const PropertyTable table(&Field::properties(),
                                     {
                                         member<C>(QStringLiteral("Mask"), &C::Mask, &C::setMask),
                                     });
    return table;
}

void MaskField::setMask(const QString& mask) {
    mask_ = mask;
    replaceText(fitted(editText()));
}

// Text already in the mask's shape, empty places included, comes back unchanged, as does any text
// under an empty mask. Otherwise only its digits are kept and fill the places from the left: for
// __/__ with places 0, 1, 3 and 4, "1-2-3" gives 12/3_. Digits beyond the last place are dropped.
QString MaskField::fitted(const QString& text) const {
    if (mask_.isEmpty() || text.size() == mask_.size()) {
        bool shaped = true;
        for (int i = 0; i < mask_.size() && shaped; ++i) {
            shaped = isPlace(i) ? text.at(i) == QLatin1Char('_') || text.at(i).isDigit()
                                : text.at(i) == mask_.at(i);
        }
        if (shaped) {
            return text;
        }
    }
    QString result = mask_;
    int next = 0;
    for (const QChar c : text) {
        if (!c.isDigit()) {
            continue;
        }
        while (next < mask_.size() && !isPlace(next)) {
            ++next;
        }
        if (next >= mask_.size()) {
            break;
        }
        result[next++] = c;
    }
    return result;
}

void MaskField::setText(const QString& text) {
    Field::setText(fitted(text));
}

void MaskField::clearPlaces(TextEditState& edited, int from, int to) const {
    QString text = edited.text();
    for (int i = from; i < to; ++i) {
        if (isPlace(i)) {
            text[i] = QLatin1Char('_');
        }
    }
    edited.setText(text);
}

bool MaskField::typeInto(TextEditState& edited, int keyAscii) const {
    if (mask_.isEmpty()) {
        return Field::typeInto(edited, keyAscii);
    }
    const int start = edited.selStart();
    const int length = edited.selLength();
    if (keyAscii == VkBack) {
        int from = start;
        int to = start + length;
        if (length == 0) {
            // Backspace steps over fixed characters to the nearest place on the left: with the
            // caret at 3 in 12/__ it skips the slash, empties place 1 and leaves the caret there.
            from = start - 1;
            while (from >= 0 && !isPlace(from)) {
                --from;
            }
            if (from < 0) {
                return false;
            }
            to = from + 1;
        }
        clearPlaces(edited, from, to);
        edited.select(from, 0);
        return true;
    }
    if (keyAscii < '0' || keyAscii > '9') {
        return false;
    }
    int place = start;
    while (place < mask_.size() && !isPlace(place)) {
        ++place;
    }
    // This check comes before the selection is cleared, so a digit with no place left changes
    // nothing.
    if (place >= mask_.size()) {
        return false;
    }
    clearPlaces(edited, start, start + length);
    QString text = edited.text();
    text[place] = QChar(keyAscii);
    edited.setText(text);
    edited.select(place + 1, 0);
    return true;
}

bool MaskField::keyInto(TextEditState& edited, int vk) const {
    if (mask_.isEmpty() || vk != VkDelete) {
        return Field::keyInto(edited, vk);
    }
    // Delete empties the selection, or the one position after the caret, without closing the gap;
    // a fixed character there stays.
    const int start = edited.selStart();
    const int to = edited.selLength() > 0 ? start + edited.selLength() : start + 1;
    clearPlaces(edited, start, to);
    edited.select(start, 0);
    return true;
}

// Fitting text that has the mask's shape changes nothing, so any difference means it does not fit.
bool MaskField::accepts(const TextEditState& edited) const {
    return mask_.isEmpty() ? Field::accepts(edited) : fitted(edited.text()) == edited.text();
}

bool MaskField::full() const {
    return mask_.isEmpty() ? Field::full() : !editText().contains(QLatin1Char('_'));
}

void MaskField::focusEntered() {
    Field::focusEntered();
    if (const int empty = int(editText().indexOf(QLatin1Char('_'))); !mask_.isEmpty() && empty >= 0) {
        edit_.select(empty, 0);
        refresh();
        // A click that brought the focus puts the caret where it landed, after this: one beyond
        // the first empty place would have the digits typed next fill the wrong places (or
        // none), so the caret goes back to the first empty place once the click is over.
        if (QWidget* box = widget()) {
            QTimer::singleShot(0, box, [this, field = QPointer<MaskField>(this)] {
                // The field may be gone or the focus elsewhere by now, and a selection made
                // meanwhile is kept.
                if (field == nullptr || !hasFocus() || edit_.selLength() > 0) {
                    return;
                }
                const int first = int(editText().indexOf(QLatin1Char('_')));
                if (first >= 0 && edit_.selStart() > first) {
                    edit_.select(first, 0);
                    refresh();
                }
            });
        }
    }
}

}  // namespace gv::ui
