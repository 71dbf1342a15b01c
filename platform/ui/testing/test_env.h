#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

#include "platform/ui/env.h"

namespace gv::ui {
class Grid;
}

namespace gv::ui::test {

struct VirtualClock;

// The environment of form tests. Constructing it installs it for the process until it is
// destroyed (one per test fixture). Nothing waits for real time or a real person:
// - message boxes take their answers from a queue the test fills beforehand and are kept for
//   the test to read; a box with no queued answer fails the test (and answers its default),
//   and so does an answer left unused when the environment ends;
// - time is a virtual clock that only advance() and waits move; timers fire on it in order;
// - queued keys and the person's queued actions run at the next doEvents, as on screen;
// - window calls are applied to the forms and recorded.
class TestEnv : public Env {
  public:
    TestEnv();
    ~TestEnv() override;

    // --- message boxes -------------------------------------------------------------------
    // Queues the answer of the next box.
    void answer(Answer answer);
    // Every box shown so far, in order.
    const QList<MsgBox>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    Answer messageBox(const MsgBox& box) override;

    // --- time ----------------------------------------------------------------------------
    qint64 nowMs() const override;
    // Moves the clock on by ms, firing every timer that falls due on the way, in time order;
    // pending input runs after each tick, as the event loop would run it.
    void advance(int ms);
    std::unique_ptr<Ticker> createTicker(std::function<void()> onTick) override;
    void waitProcessing(int ms, const std::function<bool()>& stopEarly = {}) override;

    // --- the person ----------------------------------------------------------------------
    // An action of the person that is pending: it runs at the next doEvents (or wait), as
    // input typed or clicked while a handler was still busy.
    void whenEventsRun(std::function<void()> action) { queueInput(std::move(action)); }
    // A key stroke of the person on the active form, followed by the event loop's pump.
    void press(int vk, int shift = 0);
    // Characters typed by the person into the focused control of the active form.
    void type(const QString& text);
    // Mouse clicks of the person (ignored where the person cannot reach the control).
    void click(Control* control, int shift = 0);
    void rightClick(Control* control, int shift = 0);
    void doubleClick(Control* control);
    void clickCell(Grid* grid, int row, int col, int shift = 0);
    void doubleClickCell(Grid* grid, int row, int col);
    // The person closes a form with its close box.
    void closeBox(Form& form);
    // The person activates another form's window.
    void activate(Form& form);

    // --- windows -------------------------------------------------------------------------
    Rect screen() const override { return screen_; }
    void setScreen(const Rect& screen) { screen_ = screen; }
    void enableWindow(Form* form, bool enabled) override;
    void setWindowPos(Form* form, ZOrder order) override;
    // Every window call so far, as "EnableWindow(<form>, False)" or "SetWindowPos(<form>, Top)".
    const QStringList& windowCalls() const { return windowCalls_; }
    void clearWindowCalls() { windowCalls_.clear(); }

  protected:
    void processWindowMessages() override {}
    void inputQueued() override {}
    void applyImeMode(Control*, int) override {}

  private:
    // Fires the timers due up to target in order, stopping early once stopEarly answers true.
    void runClockUntil(qint64 target, const std::function<bool()>& stopEarly);

    std::shared_ptr<VirtualClock> clock_;
    std::deque<Answer> answers_;
    QList<MsgBox> messages_;
    QStringList windowCalls_;
    Rect screen_{0, 0, toTwips(1920), toTwips(1080)};
};

}  // namespace gv::ui::test
