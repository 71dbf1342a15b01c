#include "platform/ui/frame.h"

#include <QGroupBox>

namespace gv::ui {

Frame::Frame(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setTabStop(false);
}

Frame::~Frame() = default;

void Frame::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

QWidget* Frame::createWidget(QWidget* parent) {
    return new QGroupBox(parent);
}

void Frame::updateWidget() {
    Control::updateWidget();
    static_cast<QGroupBox*>(widget())->setTitle(caption_);
}

}  // namespace gv::ui
