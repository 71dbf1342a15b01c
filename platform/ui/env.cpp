#include "platform/ui/env.h"

#include "platform/values/operator_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/input_method.h"
#include "platform/ui/keys.h"

namespace gv::ui {

namespace {

Env* gInstalled = nullptr;

// A bound on input that keeps queueing input while it is delivered (a handler that sends a
// key for every key it receives), so a faulty form cannot hang the event pump.
constexpr int kMaxInputPerPump = 10000;

// How long a window's title flashes for the person's attention.
constexpr int kFlashMs = 1500;

class RealTicker : public Ticker {
  public:
    explicit RealTicker(std::function<void()> onTick) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
    }
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};

const QElapsedTimer& processClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The box of messages from code without windows (gv::OperatorBox): an OK box with the
// exclamation mark, shown through the environment like every other box. It is registered as
// soon as a program holding the UI's environment is loaded.
class ExclamationBox final : public gv::OperatorBox {
  public:
    void show(const gv::OperatorMessage& message) override {
        MsgBox box;
        box.text = message.text;
        box.title = message.title;
        box.buttons = MsgButtons::Ok;
        box.icon = MsgIcon::Exclamation;
        messageBox(box);
    }
};

ExclamationBox exclamationBox;
const bool exclamationBoxRegistered = (gv::setOperatorBox(&exclamationBox), true);

}  // namespace

Env::Env() = default;

Env::~Env() {
    if (installed_) {
        gInstalled = previous_;
    }
}

void Env::install() {
    previous_ = gInstalled;
    gInstalled = this;
    installed_ = true;
}

Env& Env::get() {
    if (gInstalled != nullptr) {
        return *gInstalled;
    }
    static Env onScreen;
    return onScreen;
}

// --- message boxes -----------------------------------------------------------------------

Answer Env::messageBox(const MsgBox& box) {
    QString text = box.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Form* active = Form::active();
    QMessageBox dialog(qtIcon(box.icon),
                       box.title.isEmpty() ? QGuiApplication::applicationDisplayName() : box.title, text,
                       QMessageBox::NoButton, active != nullptr ? active->window() : nullptr);
    QList<std::pair<QMessageBox::StandardButton, Answer>> buttons;
    switch (box.buttons) {
        case MsgButtons::Ok:
            buttons = {{QMessageBox::Ok, Answer::Ok}};
            break;
        case MsgButtons::OkCancel:
            buttons = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
            break;
        case MsgButtons::YesNo:
            buttons = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
            break;
    }
    for (const auto& [button, answer] : buttons) {
        dialog.addButton(button);
    }
    const int defaultIndex = std::clamp(box.defaultButton, 1, int(buttons.size())) - 1;
    dialog.setDefaultButton(buttons[defaultIndex].first);
    const int pressed = dialog.exec();
    for (const auto& [button, answer] : buttons) {
        if (pressed == button) {
            return answer;
        }
    }
    // Escape on a box without a Cancel button: the last button, as No is the safe answer.
    return buttons.back().second;
}

// --- modal forms -------------------------------------------------------------------------

void Env::runModal(Form& form) {
    QEventLoop loop;
    QPointer<Form> alive(&form);
    form.modalLoop_ = &loop;
    if (form.isShown()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (alive != nullptr) {
        form.modalLoop_ = nullptr;
    }
}

// --- time --------------------------------------------------------------------------------

qint64 Env::nowMs() const {
    return processClock().elapsed();
}

std::unique_ptr<Ticker> Env::createTicker(std::function<void()> onTick) {
    return std::make_unique<RealTicker>(std::move(onTick));
}

void Env::doEvents() {
    runPendingInput();
    processWindowMessages();
}

void Env::waitProcessing(int ms, const std::function<bool()>& stopEarly) {
    const qint64 deadline = nowMs() + ms;
    while (nowMs() < deadline) {
        runPendingInput();
        if (stopEarly && stopEarly()) {
            return;
        }
        const qint64 left = deadline - nowMs();
        if (left > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(std::min<qint64>(left, 50)));
        }
        if (stopEarly && stopEarly()) {
            return;
        }
    }
}

void Env::processWindowMessages() {
    // What the program changed asks for its painting by posted requests, which this pass runs.
    QCoreApplication::processEvents();
    // A window just shown, uncovered or enabled again is painted when the window system's own
    // notices about it arrive: one round trip with the window system brings them in and runs
    // the painting they ask for, so a notice shown before long work, a progress bar moved by
    // it or an owner enabled again is seen without waiting any fixed time.
    QGuiApplication::sync();
}

// --- input -------------------------------------------------------------------------------

void Env::sendKey(int vk, int shiftMask) {
    const KeyStroke stroke{vk, shiftMask & (ShiftKey | CtrlKey | AltKey)};
    if (sentKeys_.size() >= kSentKeysKept) {
        sentKeys_.removeFirst();  // a day of typing must not grow the record without end
    }
    sentKeys_.append(stroke);
    queueInput([this, stroke] { deliverKey(stroke); });
}

void Env::simulateKeys(const QList<int>& vks) {
    int held = 0;
    for (int vk : vks) {
        if (vk == VkShift) {
            held |= ShiftKey;
        } else if (vk == VkControl) {
            held |= CtrlKey;
        } else if (vk == VkMenu) {
            held |= AltKey;
        }
    }
    for (int vk : vks) {
        if (vk != VkShift && vk != VkControl && vk != VkMenu) {
            sendKey(vk, held);
        }
    }
}

void Env::queueInput(std::function<void()> action) {
    pendingInput_.push_back(std::move(action));
    inputQueued();
}

void Env::inputQueued() {
    // On screen the event loop delivers queued keys even when no form code calls DoEvents.
    if (!deliveryPosted_ && QCoreApplication::instance() != nullptr) {
        deliveryPosted_ = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            deliveryPosted_ = false;
            runPendingInput();
        });
    }
}

void Env::runPendingInput() {
    for (int n = 0; !pendingInput_.empty() && n < kMaxInputPerPump; ++n) {
        auto action = std::move(pendingInput_.front());
        pendingInput_.pop_front();
        action();
    }
}

void Env::deliverKey(const KeyStroke& stroke) {
    if (Form* form = Form::active(); form != nullptr && form->Enabled()) {
        QPointer<Form> alive(form);
        form->processKey(stroke.vk, stroke.shift);
        if (alive) {
            form->processKeyUp(stroke.vk, stroke.shift);
        }
    }
}

// --- input method ------------------------------------------------------------------------

void Env::setImeMode(Control* control, int mode) {
    if (control == nullptr || mode < 0 || mode > 8) {
        return;
    }
    control->imeMode_ = mode;
    // A widget made later takes the hints when it is made.
    if (control->hasWidget()) {
        control->applyInputMethodHints();
    }
    focusCameTo(control);
}

int Env::imeMode(const Control* control) const {
    return control != nullptr ? control->imeMode_ : -1;
}

bool Env::imeOpens(int mode) {
    return mode == 1 || (mode >= 4 && mode <= 8);
}

bool Env::imeOpen(const Control* control) const {
    return imeOpens(imeMode(control));
}

void Env::focusCameTo(const Control* control) {
    // Only the window in front takes keys: a control of a form behind it must not switch the
    // input method under the person's hands.
    if (control == nullptr || control->imeMode_ < 0 || !control->hasFocus() || Form::active() == nullptr ||
        Form::active() != control->form()) {
        return;
    }
    switchInputMethod(control->imeMode_);
}

void Env::windowActivated(Form* form) {
    activatedForm_ = form;
    if (inputMethodSettle_ == nullptr) {
        inputMethodSettle_ = createTicker([this] {
            inputMethodSettle_->stop();
            if (activatedForm_ != nullptr && Form::active() == activatedForm_) {
                focusCameTo(activatedForm_->ActiveControl());
            }
        });
    }
    inputMethodSettle_->start(kInputMethodSettleMs);
}

void Env::useInputMethod(std::shared_ptr<InputMethod> inputMethod) {
    inputMethod_ = std::move(inputMethod);
}

void Env::switchInputMethod(int mode) {
    if (inputMethod_ == nullptr) {
        inputMethod_ = findDesktopInputMethod();
    }
    // The desktop's input methods take no conversion mode from outside: the modes that open
    // them convert as the person left them (hiragana as they start). Half-width alphanumerics
    // are what the keyboard types with the input method off.
    inputMethod_->setOpen(imeOpens(mode) && mode != 8);
}

// --- windows -----------------------------------------------------------------------------

Rect Env::screen() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect geometry = primary != nullptr ? primary->geometry() : QRect(0, 0, 1024, 768);
    return {0, 0, toTwips(geometry.width()), toTwips(geometry.height())};
}

void Env::enableWindow(Form* form, bool enabled) {
    if (form != nullptr) {
        form->setEnabled(enabled);
    }
}

void Env::setWindowPos(Form* form, ZOrder order) {
    if (form == nullptr || !form->isShown()) {
        return;
    }
    QWidget* window = form->window();
    if (order != ZOrder::Top) {
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, order == ZOrder::TopMost);
        if (visible) {
            window->show();
        }
    }
    window->raise();
    form->activate();
}

void Env::beep() {
    QApplication::beep();
}

void Env::flashWindow(Form* form) {
    if (form == nullptr || !form->isShown()) {
        return;
    }
    // The window manager draws the title: asked for the person's attention, it flashes it
    // while the window is not yet the active one. The window flashes a frame of its own too.
    if (QWindow* handle = form->window()->windowHandle(); handle != nullptr) {
        handle->alert(kFlashMs);
    }
    if (auto* window = dynamic_cast<FormWindow*>(form->window())) {
        window->flash();
    }
}

}  // namespace gv::ui
