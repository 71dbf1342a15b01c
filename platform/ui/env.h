#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/file_dialog.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/ticker.h"
#include "platform/ui/units.h"

namespace gv::ui {

class Control;
class Form;
class InputMethod;

// A key stroke as simulated: the key and the modifiers held around it (ShiftMask bits).
struct KeyStroke {
    int vk = 0;
    int shift = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Where SetWindowPos puts a window in the Z order.
enum class ZOrder { Top, TopMost, NoTopMost };

// Everything that waits for a person or for time, and every call into the window system, goes
// through the one environment of the process. On screen it is this class; tests install a
// test double (platform/ui/testing/test_env.h) that answers boxes from a queue, runs a virtual
// clock and records window calls, so no form depends on the window system.
class Env {
  public:
    Env();
    virtual ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    // The environment in use: the last one installed, else the on-screen one.
    static Env& get();

    // --- message boxes -------------------------------------------------------------------
    // Shows a modal box and answers the button pressed.
    virtual Answer messageBox(const MsgBox& box);

    // --- time ----------------------------------------------------------------------------
    // Milliseconds on a clock that only moves forwards (the forms' system timer).
    virtual qint64 nowMs() const;
    virtual std::unique_ptr<Ticker> createTicker(std::function<void()> onTick);
    // Lets pending input (queued key strokes) and pending window messages run.
    void doEvents();
    // Waits up to ms milliseconds processing events; ends early once stopEarly answers true.
    virtual void waitProcessing(int ms, const std::function<bool()>& stopEarly = {});

    // --- keys ----------------------------------------------------------------------------
    // Queues one key stroke for the focused control; it arrives at the next doEvents, after
    // the key being handled, like a key typed by the person.
    void sendKey(int vk, int shiftMask = 0);
    // Queues the keys of a list: 16, 17 and 18 (Shift, Ctrl, Alt) are held for the other keys
    // of the list, so {16, 9} is one Shift+Tab.
    void simulateKeys(const QList<int>& vks);
    // The strokes queued so far, in order, the last kSentKeysKept of them (for tests and
    // diagnostics).
    const QList<KeyStroke>& sentKeys() const { return sentKeys_; }
    static constexpr qsizetype kSentKeysKept = 256;

    // --- input method --------------------------------------------------------------------
    // Sets the input mode of a control's window: 0, 2 and 3 closed (3 without conversion), 1
    // open keeping the conversion, 4 full-width hiragana, 5 full-width katakana, 6 half-width
    // katakana, 7 full-width alphanumeric, 8 half-width alphanumeric. Other modes do nothing.
    // The desktop's input method follows the mode of the control that holds the focus of the
    // active form: at once when it holds it, else when the focus comes to it.
    void setImeMode(Control* control, int mode);
    // The last mode set for the control, -1 when none was.
    int imeMode(const Control* control) const;
    // Whether a mode opens the input method (1, 4 to 8) or closes it (0, 2, 3); and whether
    // the mode last set for the control left it open.
    static bool imeOpens(int mode);
    bool imeOpen(const Control* control) const;
    // The focus came to a control, or an editor of the control that holds it opened: the mode
    // last set for the control, if any, switches the input method.
    void focusCameTo(const Control* control);
    // The window system made a form's window the active one. The desktop's input method moves
    // its input context to that window on its own time, so a switch made as the form took the
    // focus (a name field the form opened on) may have gone to the window left: a moment later
    // the mode of the control holding the focus switches it again.
    void windowActivated(Form* form);
    static constexpr int kInputMethodSettleMs = 150;
    // The input method that the modes switch. Chosen once, when a mode first switches it, from
    // what runs on the desktop (fcitx5 or none); a test puts in its own.
    void useInputMethod(std::shared_ptr<InputMethod> inputMethod);

    // --- windows -------------------------------------------------------------------------
    // The screen's size in twips.
    virtual Rect screen() const;
    // EnableWindow: a disabled window takes no input from the person.
    virtual void enableWindow(Form* form, bool enabled);
    // SetWindowPos with no move and no size: places the window in the Z order and shows it.
    virtual void setWindowPos(Form* form, ZOrder order);
    // The system's beep.
    virtual void beep();
    // Flashes the title of a form's window, to draw the person's eye to it.
    virtual void flashWindow(Form* form);

    // --- modal forms ---------------------------------------------------------------------
    // The loop of a form shown modally (Form::showModal): runs until the form is hidden or
    // unloaded.
    virtual void runModal(Form& form);

    // --- file dialogs --------------------------------------------------------------------
    // Shows a file dialog over the active form and answers the chosen file's full path;
    // nothing when the person cancelled it.
    virtual std::optional<QString> showFileDialog(const FileDialog& dialog);

    // --- clipboard -----------------------------------------------------------------------
    virtual QString clipboardText() const;
    // Puts the text on the clipboard in place of whatever was there.
    virtual void setClipboardText(const QString& text);
    virtual void clearClipboard();

    // --- other programs ------------------------------------------------------------------
    // Starts a program with its arguments and does not wait for it. Each argument reaches the
    // program as it is: no shell reads them, so no character in them means anything more.
    // Answers false when the program could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingDir = {});
    // Whether another copy of the program named so runs for this user. The first copy to ask
    // holds the name from then on, until it ends.
    virtual bool otherInstanceRunning(const QString& program);
    // Brings the window captioned title of the other running copy to the front (restored when
    // minimised); false when no other copy runs or it shows no such window.
    virtual bool activateOtherInstance(const QString& program, const QString& title);

  protected:
    // Installs this environment as the process-wide one; the destructor uninstalls it.
    void install();

    // Runs queued input in order, including input queued while it runs.
    void runPendingInput();
    // Queues an action of the person, run by the next doEvents.
    void queueInput(std::function<void()> action);

    virtual void processWindowMessages();
    virtual void inputQueued();

  private:
    void deliverKey(const KeyStroke& stroke);
    void switchInputMethod(int mode);

    std::shared_ptr<InputMethod> inputMethod_;
    std::unique_ptr<Ticker> inputMethodSettle_;
    QPointer<Form> activatedForm_;

    Env* previous_ = nullptr;
    bool installed_ = false;
    std::deque<std::function<void()>> pendingInput_;
    QList<KeyStroke> sentKeys_;
    bool deliveryPosted_ = false;
};

// Shorthand for Env::get().messageBox(box).
inline Answer messageBox(const MsgBox& box) {
    return Env::get().messageBox(box);
}

}  // namespace gv::ui
