#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/env.h"

namespace gv::ui {
class Grid;
class TabControl;
}  // namespace gv::ui

namespace gv::ui::test {

struct VirtualClock;
class RecordedInputMethod;

// The environment of form tests. Constructing it installs it for the process until it is
// destroyed (one per test fixture). Nothing waits for real time or a real person:
// - message boxes take their answers from a queue the test fills beforehand and are kept for
//   the test to read; a box with no queued answer fails the test (and answers its default),
//   and so does an answer left unused when the environment ends;
// - time is a virtual clock that only advance() and waits move; timers fire on it in order;
// - queued keys and the person's queued actions run at the next doEvents, as on screen;
// - window calls are applied to the forms and recorded;
// - modal forms and file dialogs are answered by what the test queued, in the same way as boxes;
// - the clipboard is the environment's own, programs are recorded instead of started, and
//   other running copies of a program are what the test says;
// - the desktop's input method is a fake that records how the modes switch it.
class TestEnv : public Env {
  public:
    TestEnv();
    ~TestEnv() override;

    // --- message boxes -------------------------------------------------------------------
    // Queues the answer of the next box.
    void answer(Answer answer);
    // Drops the answers no box asked for (a test that queued one for a box that may not come).
    void clearAnswers() { answers_.clear(); }
    // Answers every box with no queued answer by its default button instead of failing: for a
    // test that walks a whole form and reads the boxes it met afterwards.
    void answerBoxesByDefault(bool on) { answerByDefault_ = on; }
    // Every box shown so far, in order.
    const QList<MsgBox>& messages() const { return messages_; }
    // The text of every box shown so far, in order.
    QStringList messageTexts() const;
    void clearMessages() { messages_.clear(); }
    // Runs while each box is shown, before it is answered: what the rest of the world does while
    // the person reads it (another workstation writing, say). An empty action ends it.
    void whileBoxShows(std::function<void(const MsgBox&)> action) { whileBox_ = std::move(action); }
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
    // Text typed through the input method into a control of a shown form, as the window system
    // delivers it: the reading composed (kana), then the converted text committed.
    void compose(Control* control, const QString& reading, const QString& converted);
    // A key stroke the window system hands a control's own window (Ctrl+A into a text box),
    // through the suite's key routing, as a person's keyboard delivers it.
    void keyToWindow(Control* control, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Three clicks in quick succession near the end of a control's window, as the window system
    // delivers them (a text box selects all of its text).
    void tripleClickWindow(Control* control);
    // Mouse clicks of the person (ignored where the person cannot reach the control).
    void click(Control* control, int shift = 0);
    void rightClick(Control* control, int shift = 0);
    void doubleClick(Control* control);
    void clickCell(Grid* grid, int row, int col, int shift = 0);
    void doubleClickCell(Grid* grid, int row, int col);
    void clickTab(TabControl* tabs, int tab);
    // The person closes a form with its close box.
    void closeBox(Form& form);
    // The person activates another form's window.
    void activate(Form& form);
    // Whether the person's mouse, moved over the form's shown window, reaches it through the
    // window system (a disabled form's window refuses it).
    static bool windowTakesInput(Form& form);

    // --- windows -------------------------------------------------------------------------
    Rect screen() const override { return screen_; }
    void setScreen(const Rect& screen) { screen_ = screen; }
    void enableWindow(Form* form, bool enabled) override;
    void setWindowPos(Form* form, ZOrder order) override;
    // Recorded as "Beep" and "FlashWindow(<form>)".
    void beep() override;
    void flashWindow(Form* form) override;
    // Every window call so far, as "EnableWindow(<form>, False)" or "SetWindowPos(<form>, Top)".
    const QStringList& windowCalls() const { return windowCalls_; }
    void clearWindowCalls() { windowCalls_.clear(); }

    // --- modal forms ---------------------------------------------------------------------
    // Queues what the person does with the next form of that name shown modally: the script
    // runs once the form is shown (every other form disabled) and answers its boxes, presses
    // its keys, clicks or closes it. After the script the modal loop goes on as on screen: the
    // clock moves on, firing the form's close timer, until the form closes, for a minute at
    // most. A modal form without a script, one still open after that minute (it is hidden
    // then) and a script never used fail the test.
    void onModal(const QString& formName, std::function<void(Form&)> script);
    // Takes back the script queued for a form of that name that was not shown after all (a
    // step refused before it); answers whether there was one.
    bool withdrawModal(const QString& formName);
    // The names of the forms shown modally so far, in order.
    const QStringList& modalForms() const { return modalForms_; }
    void runModal(Form& form) override;

    // --- file dialogs --------------------------------------------------------------------
    // Queues the answer of the next file dialog: a path, or nothing for the person's cancel.
    void chooseFile(std::optional<QString> path);
    // Every file dialog shown so far, in order.
    const QList<FileDialog>& fileDialogs() const { return fileDialogs_; }
    std::optional<QString> showFileDialog(const FileDialog& dialog) override;

    // --- clipboard (kept here; the system's clipboard is left alone) ---------------------
    QString clipboardText() const override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    void clearClipboard() override { clipboard_.clear(); }

    // --- other programs ------------------------------------------------------------------
    // Records the program and its arguments instead of starting it; answers true.
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDir = {}) override;
    // Every program started so far: its path, then its arguments.
    const QList<QStringList>& startedPrograms() const { return startedPrograms_; }
    // Another copy of the program runs, showing windows with these captions.
    void setOtherInstance(const QString& program, const QStringList& windowCaptions);
    bool otherInstanceRunning(const QString& program) override;
    // Recorded among the window calls as "ActivateOtherInstance(<program>, <title>)".
    bool activateOtherInstance(const QString& program, const QString& title) override;

    // --- input method --------------------------------------------------------------------
    // Every switch of the input method so far, in order: "Activate" (on) or "Deactivate" (off).
    const QStringList& inputMethodCalls() const;
    void clearInputMethodCalls();

  protected:
    void processWindowMessages() override {}
    void inputQueued() override {}

  private:
    // How long the modal loop runs on after a script, waiting for the form to close.
    static constexpr int kModalPatienceMs = 60000;

    // Fires the timers due up to target in order, stopping early once stopEarly answers true.
    void runClockUntil(qint64 target, const std::function<bool()>& stopEarly);

    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<RecordedInputMethod> inputMethod_;
    std::deque<Answer> answers_;
    bool answerByDefault_ = false;
    QList<MsgBox> messages_;
    std::function<void(const MsgBox&)> whileBox_;
    QStringList windowCalls_;
    std::deque<std::pair<QString, std::function<void(Form&)>>> modalScripts_;
    QStringList modalForms_;
    std::deque<std::optional<QString>> fileChoices_;
    QList<FileDialog> fileDialogs_;
    QString clipboard_;
    QList<QStringList> startedPrograms_;
    QHash<QString, QStringList> otherInstances_;
    Rect screen_{0, 0, toTwips(1920), toTwips(1080)};
};

}  // namespace gv::ui::test
