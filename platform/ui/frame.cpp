#include "platform/ui/frame.h"

#include <QFontMetrics>
#include <QGroupBox>

#include "platform/ui/caption_fit.h"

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
    auto* box = static_cast<QGroupBox*>(widget());
    // A title wider than the frame is drawn on its one line in a smaller font rather than cut;
    // the controls inside keep their own fonts.
    constexpr int kTitleMargins = 16;
    const QFont font = box->font();
    const FittedCaption fitted = fitCaption(
        caption_, font, QSize(toPixels(Width()) - kTitleMargins, QFontMetrics(font).height()), false);
    if (fitted.font != font) {
        box->setFont(fitted.font);
    }
    box->setTitle(fitted.text);
}

}  // namespace gv::ui
