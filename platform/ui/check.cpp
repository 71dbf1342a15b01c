/*
 * Keeps a tick state that the space bar, personClicked and code all change through setValue, which
 * stores the value, refreshes the widget and then raises Click.
 */
#include "platform/ui/check.h"

#include <QCheckBox>

#include "platform/ui/caption_fit.h"
#include "platform/ui/font.h"
#include "platform/ui/form_window.h"
#include "platform/ui/keys.h"

namespace gv::ui {

Check::Check(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {}

Check::~Check() = default;

void Check::setValue(int value) {
    // An unchanged value raises nothing, so a Click handler that sets the same value again does
    // not loop. The value is stored before the event, so handlers read the new one.
    if (value == value_) {
        return;
    }
    value_ = value;
    refresh();
    raise(Ev::Click);
}

void Check::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Check::personClicked(int) {
    // Only 1 turns to 0; a partly checked 2 turns to 1, as 0 does.
    setValue(value_ == 1 ? 0 : 1);
}

bool Check::defaultKeyDown(int vk, int) {
    if (vk != VkSpace) {
        return false;
    }
    setValue(value_ == 1 ? 0 : 1);
    return true;
}

QWidget* Check::createWidget(QWidget* parent) {
    auto* box = new QCheckBox(parent);
    QObject::connect(box, &QCheckBox::clicked, this, [this] {
        clickByPerson(1, pressShiftMask());
        refresh();  // the widget toggled itself; show the control's value again
    });
    return box;
}

void Check::updateWidget() {
    Control::updateWidget();
    auto* box = static_cast<QCheckBox*>(widget());
    showFittedCaption(*box, caption_, mapFont(FontName(), FontSize(), FontBold()));
    box->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

}  // namespace gv::ui
