#include "platform/ui/command_bar.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/timer.h"

namespace gv::ui {

bool FrameGuard::busy() const {
    return frame_ != nullptr && !frame_->Enabled();
}

void FrameGuard::setBusy(bool busy) {
    if (frame_ != nullptr) {
        frame_->setEnabled(!busy);
    }
}

CommandBar::CommandBar(QList<CmdBtn*> buttons, std::unique_ptr<CommandGuard> guard, Handler handler)
    : guard_(std::move(guard)), handler_(std::move(handler)) {
    for (CmdBtn* button : buttons) {
        buttons_.append(button);
        button->on(Ev::Click, [this](Event& e) { press(e.index, e.button, e.shift); });
        button->on(Ev::GotFocus, [button](Event&) { button->setExtraKey1(VkReturn); });
        button->on(Ev::LostFocus, [button](Event&) { button->setExtraKey1(0); });
    }
}

CommandBar::~CommandBar() = default;

void CommandBar::press(int index, int button, int shift) {
    if (button != 1 || !active_) {
        return;
    }
    const int command = index >= 0 && index < int(buttons_.size()) ? index + 1 : 0;
    const bool through = alwaysThrough_.contains(command);
    if (through) {
        guard_->setBusy(false);
    } else if (guard_->busy()) {
        return;
    }
    const qint64 start = Env::get().nowMs();
    // The button takes the focus before a frame guard disables it with the bar.
    QPointer<CmdBtn> pressed = command > 0 ? buttons_[index] : nullptr;
    if (pressed != nullptr) {
        pressed->SetFocus();
    }
    if (!through) {
        guard_->setBusy(true);
    }
    Env::get().doEvents();
    if (command > 0 && pressed == nullptr) {
        return;  // the form went away while events ran
    }
    if (pauseMs_ > 0) {
        const qint64 left = start + pauseMs_ - Env::get().nowMs();
        if (left > 0) {
            Env::get().waitProcessing(int(left));
        }
    }
    // The form closed during the pause: its command no longer has a form to run on.
    if (pressed != nullptr && pressed->form() != nullptr && !pressed->form()->isLoaded()) {
        return;
    }
    keepBusy_ = false;
    try {
        handler_(command, shift);
    } catch (...) {
        // The bar stays usable after a command that failed.
        guard_->setBusy(false);
        throw;
    }
    if (!keepBusy_) {
        guard_->setBusy(false);
    }
    keepBusy_ = false;
}

void CommandBar::waitWhileBusy(int ms) {
    Env::get().waitProcessing(ms, [this] { return !guard_->busy(); });
}

CloseTimer::CloseTimer(Form& form, Timer& timer) : timer_(timer) {
    QPointer<Form> alive(&form);
    timer.on(Ev::Timer, [alive, &timer](Event&) {
        timer.setEnabled(false);
        timer.setInterval(0);
        // What is still pending (a queued key, a repaint, an answer on its way) runs while the
        // form is there to take it.
        Env::get().doEvents();
        if (alive != nullptr) {
            alive->unload();
        }
    });
}

void CloseTimer::arm(int ms) {
    timer_.setInterval(ms);
    timer_.setEnabled(true);
}

}  // namespace gv::ui
