/*
 * Keeps the options of one container exclusive in the controls' own values, which the Qt radio
 * button merely displays. Code and a click on an option that is off both go through setValue,
 * which turns the siblings off before it raises Click. A handler therefore finds the group already
 * settled.
 */
#include "platform/ui/option.h"

#include <QRadioButton>

#include "platform/ui/caption_fit.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"

namespace gv::ui {

Option::Option(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {}

Option::~Option() = default;

void Option::setValue(bool on) {
    if (on == value_) {
        return;
    }
    value_ = on;
    if (on) {
        turnOffOthersInGroup();
    }
    refresh();
    if (on) {
        raise(Ev::Click);
    }
}

void Option::turnOffOthersInGroup() {
    if (form() == nullptr) {
        return;
    }
    for (Control* c : form()->controls()) {
        auto* other = dynamic_cast<Option*>(c);
        // Containers are compared by pointer, so options in two frames of one form don't affect
        // each other.
        if (other != nullptr && other != this && other->container() == container() && other->value_) {
            other->value_ = false;
            other->refresh();
        }
    }
}

void Option::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Option::personClicked(int) {
    // setValue returns early when the option is already on, so the repeated Click has to be raised
    // here.
    if (value_) {
        raise(Ev::Click);
    } else {
        setValue(true);
    }
}

QWidget* Option::createWidget(QWidget* parent) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);  // the control keeps the group
    QObject::connect(radio, &QRadioButton::clicked, this, [this] {
        clickByPerson(1, pressShiftMask());
        refresh();  // the widget toggled itself; show the control's value again
    });
    return radio;
}

void Option::updateWidget() {
    Control::updateWidget();
    auto* radio = static_cast<QRadioButton*>(widget());
    showFittedCaption(*radio, caption_, mapFont(FontName(), FontSize(), FontBold()));
    // setChecked emits toggled but not clicked, so showing the value can't come back as a person's
    // click.
    radio->setChecked(value_);
}

}  // namespace gv::ui
