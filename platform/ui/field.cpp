#include "platform/ui/field.h"

#include <algorithm>

#include "platform/values/sjis.h"
#include "platform/values/vb.h"

namespace gv::ui {

Field::Field(Form* form, const QString& name, int index, Control* container)
    : EditField(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
}

Field::~Field() = default;

void Field::setText(const QString& text) {
    if (editText() == text) {
        return;
    }
    replaceText(text);
    raise(Ev::Change);
}

QString Field::typedAs(const QString& text) const {
    if (!narrow_ && !columnLimit().isNumber()) {
        return text;
    }
    // One character for one, so that the caret keeps its place: full-width ASCII and the
    // ideographic blank become their half-width forms.
    QString narrowed = text;
    for (QChar& c : narrowed) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) {
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        } else if (c == QChar(0x3000)) {
            c = QLatin1Char(' ');
        }
    }
    return narrowed;
}

bool Field::accepts(const TextEditState& edited) const {
    if (TextEditState::onlyTakesOut(editText(), edited.text())) {
        return true;  // deleting is always allowed
    }
    return (maxLengthB_ <= 0 || gv::sjis::byteLength(edited.text()) <= maxLengthB_) &&
           columnLimit().fits(edited.text());
}

QString Field::takes() const {
    const ColumnLimit& limit = columnLimit();
    if (maxLengthB_ <= 0 || limit.isNumber()) {
        return limit.described();
    }
    const int characters = limit.isText() ? std::min(limit.characters, maxLengthB_) : maxLengthB_;
    return QStringLiteral("半角 %1 文字（全角 %2 文字）まで")
        .arg(characters)
        .arg(std::min(characters, maxLengthB_ / 2));
}

void Field::textEdited(bool changed) {
    if (changed) {
        raise(Ev::Change);
    }
}

bool Field::full() const {
    // Only the design's own limit moves the focus on: a key the column refuses is refused where it
    // was typed, and the next one must not land in the next field.
    return maxLengthB_ > 0 && gv::sjis::byteLength(editText()) >= maxLengthB_;
}

void Field::leftByPerson() {
    // A sign or point alone, typed on the way to a number, is no number: the field is left empty
    // rather than holding a text its column cannot store.
    if (columnLimit().isNumber() && !editText().isEmpty() &&
        editText().trimmed().remove(QLatin1Char('-')).remove(QLatin1Char('.')).isEmpty()) {
        setText(QString());
        return;
    }
    if (!zeroFill_ || dataFormat_.isEmpty()) {
        return;
    }
    bool isNumber = false;
    const qlonglong number = editText().trimmed().toLongLong(&isNumber);
    if (isNumber) {
        setText(gv::vb::format(QVariant(number), dataFormat_));
    }
}

}  // namespace gv::ui
