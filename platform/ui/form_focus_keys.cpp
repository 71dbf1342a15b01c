// A form's focus and keys: the tab order, moving the focus, and the keys and input method text
// a form hands to its controls.
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form_window.h"
#include "platform/ui/input_control.h"
#include "platform/ui/keys.h"

namespace gv::ui {

namespace {

// The character a simulated key stroke types, 0 for keys that type none.
int asciiOfKey(int vk, int shift) {
    if (vk == VkReturn && (shift & CtrlKey) != 0) {
        return '\n';  // Ctrl+Enter types a line feed (a line break in a multi-line field)
    }
    if (vk == VkBack || vk == VkReturn || vk == VkEscape || vk == VkSpace) {
        return vk;
    }
    if (vk >= '0' && vk <= '9' && shift == 0) {
        return vk;
    }
    if (vk >= 'A' && vk <= 'Z' && (shift & (CtrlKey | AltKey)) == 0) {
        return (shift & ShiftKey) ? vk : vk + ('a' - 'A');
    }
    return 0;
}

}  // namespace

bool Form::canHoldFocus(const Control* control) const {
    return control != nullptr && control->takesFocus() && control->isShownInForm() &&
           control->isEnabledInForm();
}

QList<Control*> Form::tabOrder() const {
    QList<Control*> order;
    for (Control* c : controls_) {
        if (c->takesFocus()) {
            order.append(c);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

Control* Form::firstInTabOrder() const {
    for (Control* c : tabOrder()) {
        if (c->TabStop() && canHoldFocus(c)) {
            return c;
        }
    }
    return nullptr;
}

void Form::focusNext(bool backwards) {
    const QList<Control*> order = tabOrder();
    const int count = int(order.size());
    if (count == 0) {
        return;
    }
    const int from = int(order.indexOf(activeControl_));
    for (int step = 1; step <= count; ++step) {
        int i = from < 0 ? (backwards ? count - step : step - 1) : from + (backwards ? -step : step);
        i = ((i % count) + count) % count;
        Control* candidate = order[i];
        if (candidate->TabStop() && canHoldFocus(candidate)) {
            setFocusTo(candidate);
            return;
        }
    }
}

void Form::setFocusTo(Control* control) {
    if (control == activeControl_ || !canHoldFocus(control)) {
        return;
    }
    if (!shown_) {
        // Taken as the first focus when the form shows.
        activeControl_ = control;
        return;
    }
    Control* leaving = activeControl_;
    activeControl_ = control;
    if (leaving != nullptr) {
        leaving->focusLeaving();
        if (activeControl_ != control) {
            return;
        }
        leaving->raise(Ev::LostFocus);
        if (activeControl_ != control) {
            return;  // the LostFocus handler sent the focus elsewhere
        }
    }
    if (control->widget() != nullptr && window_->isVisible()) {
        showFocusMark();
        control->widget()->setFocus(Qt::OtherFocusReason);
    }
    control->focusEntered();
    Env::get().focusCameTo(control);
    control->raise(Ev::GotFocus);
}

void Form::showFocusMark() {
    // The form moves the focus itself (Tab, SetFocus), so the window system never learns that
    // the keyboard moved it; without this the styles draw no focus mark on buttons.
    window_->setAttribute(Qt::WA_KeyboardFocusChange);
}

void Form::moveInTabOrder(Control* control, int tabIndex) {
    QList<Control*> order = controls_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    order.removeOne(control);
    order.insert(std::clamp(tabIndex, 0, int(order.size())), control);
    for (int i = 0; i < int(order.size()); ++i) {
        order[i]->tabIndex_ = i;
    }
}

bool Form::pressFunctionKey(int vk, int shift) {
    for (Control* c : controls_) {
        if (c->functionKey() == vk && c->isShownInForm() && c->isEnabledInForm()) {
            c->pressByFunctionKey(shift);
            return true;
        }
    }
    return false;
}

bool Form::pressAccessKey(int vk, int shift) {
    for (Control* c : controls_) {
        if (c->accessKey() == vk && c->isShownInForm() && c->isEnabledInForm()) {
            c->pressByFunctionKey(shift);
            return true;
        }
    }
    return false;
}

bool Form::processKey(int vk, int shift, QChar typed) {
    bool used = true;
    runFromOutside(this, [&] { used = handleKey(vk, shift, typed); });
    return used;
}

bool Form::handleKey(int vk, int shift, QChar typed) {
    if (!shown_ || vk == VkShift || vk == VkControl || vk == VkMenu) {
        return false;
    }
    // A disabled form hears keys only through KeyPreview, so that a long run which disables its
    // form can still be stopped by a key; nothing on the form answers them.
    if (!enabled_) {
        if (!keyPreview_ || vk == 0) {
            return false;
        }
        Event down{.kind = Ev::KeyDown, .keyCode = vk, .shift = shift};
        raise(down);
        return true;
    }
    // Tab and Shift+Tab move the focus; only a control that takes Tab itself sees them. A window
    // without controls of the form (plain widgets only) leaves them to the window system.
    if (vk == VkTab && (shift & (CtrlKey | AltKey)) == 0 && !tabOrder().isEmpty() &&
        (activeControl_ == nullptr || !activeControl_->wantsTab())) {
        if (auto* input = dynamic_cast<InputControl*>(activeControl_)) {
            input->setExitCode((shift & ShiftKey) != 0 ? 1 : 2);
        }
        focusNext((shift & ShiftKey) != 0);
        return true;
    }
    QPointer<Form> alive(this);
    QPointer<Control> target = activeControl_;
    const bool reachesTarget = target != nullptr && target->isEnabledInForm();
    // A character without a key of its own (typed through an input method) has no KeyDown.
    int keyCode = vk;
    if (vk != 0) {
        Event down{.kind = Ev::KeyDown, .keyCode = vk, .shift = shift};
        if (keyPreview_) {
            raise(down);
            if (!alive || down.keyCode == 0) {
                return true;
            }
        }
        if (isFunctionKey(down.keyCode) && pressFunctionKey(down.keyCode, shift)) {
            return true;
        }
        if ((shift & AltKey) != 0 && pressAccessKey(down.keyCode, shift)) {
            return true;
        }
        if (!reachesTarget) {
            return keyPreview_;
        }
        target->raiseKeyEvent(down);
        if (!target || down.keyCode == 0) {
            return true;
        }
        keyCode = down.keyCode;
        if (target->defaultKeyDown(keyCode, shift)) {
            return true;
        }
    } else if (!reachesTarget) {
        return false;
    }
    const int ascii = !typed.isNull() ? typed.unicode() : asciiOfKey(keyCode, shift);
    if (ascii == 0) {
        return false;
    }
    Event press{.kind = Ev::KeyPress, .keyAscii = ascii};
    if (keyPreview_) {
        raise(press);
        if (!alive || press.keyAscii == 0) {
            return true;
        }
    }
    target->raiseKeyEvent(press);
    if (!target || press.keyAscii == 0) {
        return true;
    }
    return target->defaultKeyPress(press.keyAscii);
}

void Form::processKeyUp(int vk, int shift) {
    if (!shown_ || vk == 0 || vk == VkShift || vk == VkControl || vk == VkMenu) {
        return;
    }
    runFromOutside(this, [&] {
        QPointer<Form> alive(this);
        Event up{.kind = Ev::KeyUp, .keyCode = vk, .shift = shift};
        if (keyPreview_) {
            raise(up);
            if (!alive || up.keyCode == 0) {
                return;
            }
        }
        if (!enabled_) {
            return;
        }
        if (QPointer<Control> target = activeControl_; target != nullptr && target->isEnabledInForm()) {
            target->raiseKeyEvent(up);
        }
    });
}

void Form::inputMethodTyped(Control* control, const QString& preedit, const QString& commit) {
    runFromOutside(this, [&] {
        for (QPointer<Control> c : QList<Control*>(controls_)) {
            if (c != nullptr) {
                c->sourceComposing(control, preedit, commit);
            }
        }
    });
}

void Form::setShiftHeld(bool held) {
    if (held == shiftHeld_) {
        return;
    }
    shiftHeld_ = held;
    for (Control* c : controls_) {
        c->shiftHeldChanged();
    }
}

}  // namespace gv::ui
