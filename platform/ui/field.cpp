#include "platform/ui/field.h"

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

bool Field::accepts(const TextEditState& edited) const {
    return maxLengthB_ <= 0 || gv::sjis::byteLength(edited.text()) <= maxLengthB_ ||
           edited.text().size() < editText().size();  // deleting is always allowed
}

void Field::textEdited(bool changed) {
    if (changed) {
        raise(Ev::Change);
    }
}

bool Field::full() const {
    return maxLengthB_ > 0 && gv::sjis::byteLength(editText()) >= maxLengthB_;
}

void Field::leftByPerson() {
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
