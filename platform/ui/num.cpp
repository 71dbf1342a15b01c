#include "platform/ui/num.h"

#include <QLineEdit>

namespace gv::ui {

Num::Num(Form* form, const QString& name, int index, Control* container)
    : InputControl(form, name, index, container) {
    setBackColor(kSysWindow);
    setForeColor(kSysWindowText);
}

Num::~Num() = default;

void Num::setValue(const QVariant& value) {
    // Numbers compare by value whatever their type: 5 and 5.0 are the same value.
    if (value_ == value && value_.typeId() == value.typeId()) {
        return;
    }
    const bool same = value_ == value;
    value_ = value;
    refresh();
    if (!same) {
        raise(Ev::Change);
    }
}

QWidget* Num::createWidget(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setReadOnly(true);
    return edit;
}

void Num::updateWidget() {
    Control::updateWidget();
    static_cast<QLineEdit*>(widget())->setText(value_.toString());
}

}  // namespace gv::ui
