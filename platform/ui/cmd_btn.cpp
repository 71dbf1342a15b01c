/*
 * Turns mouse clicks and keys into presses of a push button and picks the caption it shows. The
 * focus keys and the function key both go through press, which raises Click, while the widget's
 * own click goes through clickByPerson. Setters that change the look call refresh, and
 * updateWidget then copies the stored state to the widget.
 */
#include "platform/ui/cmd_btn.h"

#include <QPushButton>

#include "platform/ui/caption_fit.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/keys.h"

namespace gv::ui {

CmdBtn::CmdBtn(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {}

CmdBtn::~CmdBtn() = default;

void CmdBtn::setCaption(const QString& caption) {
    caption_ = caption;
    refresh();
}

void CmdBtn::setCaptionShift(const QString& caption) {
    captionShift_ = caption;
    refresh();
}

const QString& CmdBtn::shownCaption() const {
    const bool shifted = form() != nullptr && form()->shiftHeld() && !captionShift_.isEmpty();
    return shifted ? captionShift_ : caption_;
}

void CmdBtn::setPicture(const QIcon& picture) {
    picture_ = picture;
    refresh();
}

// The number after "VK_F" is an offset from VkF1: "VK_F5" gives VkF1 + 4. "VK_F13" and a bare
// "VK_F" give 0, no key.
int CmdBtn::functionKey() const {
    if (!vKeyName_.startsWith(QStringLiteral("VK_F"))) {
        return 0;
    }
    bool ok = false;
    const int n = vKeyName_.mid(4).toInt(&ok);
    return ok && n >= 1 && n <= 12 ? VkF1 + n - 1 : 0;
}

void CmdBtn::pressByFunctionKey(int shift) {
    press(shift);
}

bool CmdBtn::defaultKeyDown(int vk, int shift) {
    // An extra key of 0 means none is set, so it must not match a key code of 0.
    if ((extraKey1_ != 0 && vk == extraKey1_) || vk == VkSpace) {
        press(shift);
        return true;
    }
    return false;
}

void CmdBtn::press(int shift) {
    Event click{.kind = Ev::Click, .shift = shift, .button = 1};
    raise(click);
}

QWidget* CmdBtn::createWidget(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // The widget only reports the click; the control decides what it does.
    QObject::connect(button, &QPushButton::clicked, this, [this] { clickByPerson(1, pressShiftMask()); });
    return button;
}

void CmdBtn::updateWidget() {
    Control::updateWidget();
    auto* button = static_cast<QPushButton*>(widget());
    // The icon goes first because fitting the caption takes the icon's width off the room: one 16
    // pixels wide leaves 20 fewer.
    button->setIcon(picture_);
    showFittedCaption(*button, shownCaption(), mapFont(FontName(), FontSize(), FontBold()));
}

}  // namespace gv::ui
