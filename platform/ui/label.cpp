/*
 * Shows a caption in a QLabel: the setters store their value and call refresh(), and
 * updateWidget() fits the stored caption to the widget in the font mapped from the control's
 * settings.
 */
#include "platform/ui/label.h"

#include <QLabel>

#include "platform/ui/caption_fit.h"
#include "platform/ui/font.h"

namespace gv::ui {

Label::Label(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    // Tab passes over a label, which takes no typing.
    setTabStop(false);
}

Label::~Label() = default;

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void Label::setBorderColor(OleColor colour) {
    borderColor_ = colour;
    refresh();
}

QWidget* Label::createWidget(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void Label::updateWidget() {
    // The cast to QLabel below holds only as long as createWidget() makes one.
    Control::updateWidget();
    // A caption longer than the label is fitted into it rather than cut.
    showFittedCaption(*static_cast<QLabel*>(widget()), caption_, mapFont(FontName(), FontSize(), FontBold()));
}

}  // namespace gv::ui
