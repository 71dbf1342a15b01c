#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <set>

namespace gv::ui {

class CmdBtn;
class Control;
class Form;
class Timer;

// Tells whether a command of a form is running, and marks it so.
class CommandGuard {
  public:
    virtual ~CommandGuard() = default;
    virtual bool busy() const = 0;
    virtual void setBusy(bool busy) = 0;
};

// The bar's container is the guard: it is disabled while a command runs, so the clicks and
// function keys that arrive while the command lets events run find it disabled.
class FrameGuard final : public CommandGuard {
  public:
    explicit FrameGuard(Control& frame) : frame_(&frame) {}
    bool busy() const override;
    void setBusy(bool busy) override;

  private:
    QPointer<Control> frame_;
};

// A flag shared by several forms (a library's): a command in one form holds off the commands of
// every other form that shares it.
class FlagGuard final : public CommandGuard {
  public:
    explicit FlagGuard(bool& flag) : flag_(flag) {}
    bool busy() const override { return flag_; }
    void setBusy(bool busy) override { flag_ = busy; }

  private:
    bool& flag_;
};

// A form's bar of function-key buttons: the buttons of a control array, button i answering
// F(i+1) and running command i+1. A press runs in this order: presses with another mouse button
// than the left one are ignored; while the guard is busy the press is dropped, except for the
// commands that always get through (they clear the guard instead and never mark it); the
// pressed button takes the focus, the guard is marked and pending events run; the pause, when
// one is set, runs (events keep running); the form's handler runs the command; the guard is
// cleared unless the handler kept it busy (a command that closes the form leaves it so).
// Enter presses a button while it has the focus, and only then.
class CommandBar {
  public:
    using Handler = std::function<void(int command, int shift)>;

    CommandBar(QList<CmdBtn*> buttons, std::unique_ptr<CommandGuard> guard, Handler handler);
    ~CommandBar();

    // Commands that get through while another runs and clear the guard (a picker's back).
    void setAlwaysThrough(std::set<int> commands) { alwaysThrough_ = std::move(commands); }
    // The pause between the focus move and the command, measured from the press.
    void setPauseMs(int ms) { pauseMs_ = ms; }
    // While inactive (before the form loaded, once it is closing) presses do nothing.
    void setActive(bool active) { active_ = active; }

    // The press of button index (also what other code calls to run a command).
    void press(int index, int button = 1, int shift = 0);
    // Called by a handler: the guard stays busy after the command.
    void keepBusy() { keepBusy_ = true; }
    // Waits up to ms letting events run; ends early once the guard is no longer busy.
    void waitWhileBusy(int ms);
    CommandGuard& guard() const { return *guard_; }

  private:
    QList<QPointer<CmdBtn>> buttons_;
    std::unique_ptr<CommandGuard> guard_;
    Handler handler_;
    std::set<int> alwaysThrough_;
    int pauseMs_ = 0;
    bool active_ = true;
    bool keepBusy_ = false;
};

// The close timer of a form: arm(ms) closes the form ms later. Arming it again before it fires
// starts the delay anew. On its tick the timer stops, its interval goes back to 0, pending
// events run, and the form unloads (when it still exists).
class CloseTimer {
  public:
    CloseTimer(Form& form, Timer& timer);
    void arm(int ms);

  private:
    Timer& timer_;
};

}  // namespace gv::ui
