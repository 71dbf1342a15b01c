/*
 * Replaces what lies outside the forms with queues, records and a clock that moves only when told.
 * The methods for the person's keys and clicks call the form or control, or send Qt events to its
 * widget, and then run the pending input, so a test can check the result when the call returns.
 * Boxes, modal forms and file dialogs are recorded first and then take the answer queued for them.
 * Timers, waits and modal loops share runClockUntil, the one place that fires ticks.
 */
#include "platform/ui/testing/test_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <map>

#include "platform/ui/event_error.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/input_method.h"
#include "platform/ui/keys.h"
#include "platform/ui/tab_control.h"

namespace gv::ui::test {

// Holds the timers by id; ids start at 1, so 0 can mean none. It stays outside the unnamed
// namespace because the header declares it by this name.
struct VirtualClock {
    struct Entry {
        qint64 due = 0;
        int interval = 0;
        bool running = false;
        quint64 order = 0;  // among ticks due at the same moment, the earlier started fires first
        std::function<void()> tick;
    };
    qint64 now = 0;
    quint64 nextId = 1;
    quint64 nextOrder = 1;
    std::map<quint64, Entry> entries;

    // The running entry that falls due first, 0 when none.
    quint64 nextDue() const {
        quint64 best = 0;
        for (const auto& [id, e] : entries) {
            if (!e.running) {
                continue;
            }
            const auto& b = best != 0 ? entries.at(best) : e;
            // The earlier due time wins and order settles ties: of entries due at 30, 20 and 20
            // with orders 1, 3 and 2, the last is chosen, whatever their ids.
            if (best == 0 || e.due < b.due || (e.due == b.due && e.order < b.order)) {
                best = id;
            }
        }
        return best;
    }
};

namespace {

// Keeps only an id; the state lives in the clock's entry, which exists from construction, not yet
// running, until destruction. Sharing ownership of the clock lets a ticker outlive the TestEnv
// that made it.
class VirtualTicker : public Ticker {
  public:
    VirtualTicker(std::shared_ptr<VirtualClock> clock, std::function<void()> onTick)
        : clock_(std::move(clock)), id_(clock_->nextId++) {
        clock_->entries[id_].tick = std::move(onTick);
    }
    ~VirtualTicker() override { clock_->entries.erase(id_); }

    void start(int intervalMs) override {
        auto& e = clock_->entries[id_];
        // An interval of 0 or less becomes 1 ms, because runClockUntil adds it to the due time at
        // each tick; with 0 the entry would stay due at the same moment and the loop would not
        // end.
        e.interval = intervalMs > 0 ? intervalMs : 1;
        e.due = clock_->now + e.interval;
        e.running = true;
        e.order = clock_->nextOrder++;
    }
    void stop() override { clock_->entries[id_].running = false; }

  private:
    std::shared_ptr<VirtualClock> clock_;
    quint64 id_;
};

QString buttonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
            return QStringLiteral("OK");
        case MsgButtons::OkCancel:
            return QStringLiteral("OK/Cancel");
        case MsgButtons::YesNo:
            return QStringLiteral("Yes/No");
    }
    return {};
}

bool answerFits(MsgButtons buttons, Answer answer) {
    switch (buttons) {
        case MsgButtons::Ok:
            return answer == Answer::Ok;
        case MsgButtons::OkCancel:
            return answer == Answer::Ok || answer == Answer::Cancel;
        case MsgButtons::YesNo:
            return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}

QString formName(const Form* form) {
    return form != nullptr ? form->name() : QStringLiteral("(none)");
}

}  // namespace

class RecordedInputMethod : public InputMethod {
  public:
    void setOpen(bool open) override {
        calls.append(open ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
    }
    QStringList calls;
};

TestEnv::TestEnv()
    : clock_(std::make_shared<VirtualClock>()), inputMethod_(std::make_shared<RecordedInputMethod>()) {
    install();
    useInputMethod(inputMethod_);
}

const QStringList& TestEnv::inputMethodCalls() const {
    return inputMethod_->calls;
}

void TestEnv::clearInputMethodCalls() {
    inputMethod_->calls.clear();
}

// ADD_FAILURE does not leave the destructor, so one run reports the leftovers of all three queues,
// scripts one by one with their form names.
TestEnv::~TestEnv() {
    if (!answers_.empty()) {
        ADD_FAILURE() << answers_.size() << " queued message-box answer(s) were never asked for";
    }
    for (const auto& [name, script] : modalScripts_) {
        ADD_FAILURE() << "the modal form " << name.toStdString() << " of a script was never shown";
    }
    if (!fileChoices_.empty()) {
        ADD_FAILURE() << fileChoices_.size() << " queued file choice(s) were never asked for";
    }
}

void TestEnv::answer(Answer answer) {
    answers_.push_back(answer);
}

QStringList TestEnv::messageTexts() const {
    QStringList texts;
    texts.reserve(messages_.size());
    for (const MsgBox& box : messages_) {
        texts << box.text;
    }
    return texts;
}

// The box is recorded and the action run before the queue is read, so the action can still queue
// the answer to this very box. An empty queue gives the default button, with a failure unless
// answerByDefault_ is set. A queued answer that is no button of the box is reported, but is still
// used up and returned.
Answer TestEnv::messageBox(const MsgBox& box) {
    messages_.append(box);
    if (whileBox_) {
        whileBox_(box);
    }
    if (answers_.empty() && answerByDefault_) {
        return answerAt(box.buttons, box.defaultButton);
    }
    if (answers_.empty()) {
        ADD_FAILURE() << "message box shown without a queued answer: [" << box.title.toStdString() << "] "
                      << box.text.toStdString() << " (" << buttonsName(box.buttons).toStdString() << ")";
        return answerAt(box.buttons, box.defaultButton);
    }
    const Answer given = answers_.front();
    answers_.pop_front();
    if (!answerFits(box.buttons, given)) {
        ADD_FAILURE() << "queued answer " << int(given) << " is not a button of the "
                      << buttonsName(box.buttons).toStdString() << " box: " << box.text.toStdString();
    }
    return given;
}

qint64 TestEnv::nowMs() const {
    return clock_->now;
}

std::unique_ptr<Ticker> TestEnv::createTicker(std::function<void()> onTick) {
    return std::make_unique<VirtualTicker>(clock_, std::move(onTick));
}

// Asks nextDue again after each tick, since a tick or the input after it may start, stop or
// destroy timers. With a 30 ms timer started at 0 and target 100, it fires at 30, 60 and 90,
// leaves the next due at 120 and sets the clock to 100. After an early stop the clock stays where
// the last tick left it.
void TestEnv::runClockUntil(qint64 target, const std::function<bool()>& stopEarly) {
    for (;;) {
        const quint64 id = clock_->nextDue();
        if (id == 0 || clock_->entries.at(id).due > target) {
            break;
        }
        auto& entry = clock_->entries.at(id);
        clock_->now = entry.due;
        // Set up for the next turn before the tick runs, so a stop or restart made by the tick
        // holds and an erased entry is not touched. The new order puts it behind others: with
        // timers of 20 and 10 ms started together at 0, the 10 ms one fires at 10, and at 20 the
        // 20 ms one goes first.
        entry.due += entry.interval;
        entry.order = clock_->nextOrder++;
        const auto tick = entry.tick;  // the tick may destroy its own timer
        tick();
        runPendingInput();
        if (stopEarly && stopEarly()) {
            return;
        }
    }
    // A tick can move the clock past target with a wait of its own, and the clock must not go
    // back.
    clock_->now = std::max(clock_->now, target);
}

void TestEnv::advance(int ms) {
    runPendingInput();
    runClockUntil(clock_->now + ms, {});
}

void TestEnv::waitProcessing(int ms, const std::function<bool()>& stopEarly) {
    // Fixed before the pending input runs, so time that input spends counts towards the wait;
    // advance adds its ms after the input instead.
    const qint64 deadline = clock_->now + ms;
    runPendingInput();
    if (stopEarly && stopEarly()) {
        return;
    }
    runClockUntil(deadline, stopEarly);
}

void TestEnv::press(int vk, int shift) {
    // A disabled form still hears the key when it previews keys; the form decides.
    QPointer<Form> form = Form::active();
    if (form != nullptr) {
        form->processKey(vk, shift);
    }
    // What the key queued runs before the person lets go of it.
    runPendingInput();
    // The release goes to the form that got the key, even if another became active meanwhile. The
    // QPointer turns null when the key destroyed the form, and then no release is sent.
    if (form != nullptr) {
        form->processKeyUp(vk, shift);
    }
    runPendingInput();
}

void TestEnv::type(const QString& text) {
    for (const QChar c : text) {
        if (Form* form = Form::active(); form != nullptr && form->Enabled()) {
            // ASCII letters and digits carry a key code: 'a' gives 65 with no shift, 'A' gives 65
            // with ShiftKey and '7' gives 55. Punctuation gives 0, so only the character passed
            // along tells the form what was typed.
            const int vk = c.isDigit()                         ? c.unicode()
                           : c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode()
                                                               : 0;
            const int shift = c.isUpper() ? ShiftKey : 0;
            form->processKey(vk, shift, c);
        }
        runPendingInput();
    }
}

void TestEnv::compose(Control* control, const QString& reading, const QString& converted) {
    QWidget* widget = control->widget();
    if (widget == nullptr) {
        ADD_FAILURE() << "compose: the control has no window (is its form shown?)";
        return;
    }
    QWidget* input = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
    QInputMethodEvent composing(reading, {});
    QApplication::sendEvent(input, &composing);
    // Built empty, it has no composing text, so it ends the composition in the same step that
    // commits the converted text.
    QInputMethodEvent committed;
    committed.setCommitString(converted);
    QApplication::sendEvent(input, &committed);
    runPendingInput();
}

namespace {

QWidget* inputWindow(Control* control) {
    QWidget* widget = control->widget();
    if (widget == nullptr) {
        ADD_FAILURE() << "the control has no window (is its form shown?)";
        return nullptr;
    }
    // A control's widget may hand its focus to an inner one; events sent to the outer widget would
    // miss the one that takes the input.
    return widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
}

}  // namespace

void TestEnv::keyToWindow(Control* control, int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* input = inputWindow(control);
    if (input == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(input, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QApplication::sendEvent(input, &release);
    runPendingInput();
}

void TestEnv::tripleClickWindow(Control* control) {
    QWidget* input = inputWindow(control);
    if (input == nullptr) {
        return;
    }
    // Four pixels in from the right edge at mid height: a 200 by 20 widget gets (196, 10). All six
    // events use this one point, since a third press far from the double click would not count as
    // a triple click.
    const QPointF at(input->width() - 4, input->height() / 2.0);
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
          QEvent::MouseButtonRelease, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, input->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(input, &event);
    }
    runPendingInput();
}

void TestEnv::click(Control* control, int shift) {
    control->clickByPerson(1, shift);
    runPendingInput();
}

void TestEnv::rightClick(Control* control, int shift) {
    control->clickByPerson(2, shift);
    runPendingInput();
}

void TestEnv::doubleClick(Control* control) {
    control->clickByPerson(1, 0);
    control->doubleClickByPerson(0);
    runPendingInput();
}

void TestEnv::clickCell(Grid* grid, int row, int col, int shift) {
    grid->clickCellByPerson(row, col, 1, shift);
    runPendingInput();
}

void TestEnv::clickTab(TabControl* tabs, int tab) {
    tabs->chooseTabByPerson(tab);
    runPendingInput();
}

void TestEnv::doubleClickCell(Grid* grid, int row, int col) {
    grid->doubleClickCellByPerson(row, col, 0);
    runPendingInput();
}

void TestEnv::closeBox(Form& form) {
    form.closeByPerson();
    runPendingInput();
}

void TestEnv::activate(Form& form) {
    if (form.Enabled()) {  // a disabled window cannot be activated by the person
        runFromOutside(&form, [&form] { form.activate(); });
    }
    runPendingInput();
}

bool TestEnv::windowTakesInput(Form& form) {
    QWindow* handle = form.isShown() ? form.window()->windowHandle() : nullptr;
    if (handle == nullptr) {
        return false;
    }
    // A filter of the window itself hears only what the application's filters let through.
    struct Heard : QObject {
        bool moved = false;
        bool eventFilter(QObject*, QEvent* event) override {
            moved = moved || event->type() == QEvent::MouseMove;
            return false;
        }
    } heard;
    handle->installEventFilter(&heard);
    const QPointF centre(handle->width() / 2.0, handle->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, handle->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    handle->removeEventFilter(&heard);
    return heard.moved;
}

void TestEnv::enableWindow(Form* form, bool enabled) {
    windowCalls_.append(QStringLiteral("EnableWindow(%1, %2)")
                            .arg(formName(form), enabled ? QStringLiteral("True") : QStringLiteral("False")));
    Env::enableWindow(form, enabled);
}

void TestEnv::setWindowPos(Form* form, ZOrder order) {
    const QString where = order == ZOrder::Top       ? QStringLiteral("Top")
                          : order == ZOrder::TopMost ? QStringLiteral("TopMost")
                                                     : QStringLiteral("NoTopMost");
    windowCalls_.append(QStringLiteral("SetWindowPos(%1, %2)").arg(formName(form), where));
    Env::setWindowPos(form, order);
}

// Recorded only: unlike enableWindow and setWindowPos, this and flashWindow do not go on to Env.
void TestEnv::beep() {
    windowCalls_.append(QStringLiteral("Beep"));
}

void TestEnv::flashWindow(Form* form) {
    windowCalls_.append(QStringLiteral("FlashWindow(%1)").arg(formName(form)));
}

}  // namespace gv::ui::test

namespace gv::ui::test {

// --- modal forms ---------------------------------------------------------------------------

void TestEnv::onModal(const QString& formName, std::function<void(Form&)> script) {
    // Several scripts for one name may wait at once; runModal and withdrawModal both search from
    // the front, so the oldest is used or withdrawn first.
    modalScripts_.emplace_back(formName, std::move(script));
}

bool TestEnv::withdrawModal(const QString& formName) {
    const auto script = std::find_if(modalScripts_.begin(), modalScripts_.end(),
                                     [&formName](const auto& entry) { return entry.first == formName; });
    if (script == modalScripts_.end()) {
        return false;
    }
    modalScripts_.erase(script);
    return true;
}

void TestEnv::runModal(Form& form) {
    modalForms_.append(form.name());
    QPointer<Form> alive(&form);
    const auto closed = [&alive] { return alive == nullptr || !alive->isShown(); };
    runPendingInput();
    const auto script = std::find_if(modalScripts_.begin(), modalScripts_.end(),
                                     [&form](const auto& entry) { return entry.first == form.name(); });
    if (script == modalScripts_.end()) {
        ADD_FAILURE() << "modal form " << form.name().toStdString() << " shown without a script";
        form.hide();
        return;
    }
    // Taken out of the queue before it runs: the script may queue or use up other scripts, which
    // would invalidate the iterator, and a nested form of the same name must find the next script,
    // not this one.
    const auto run = std::move(script->second);
    modalScripts_.erase(script);
    run(form);
    runPendingInput();
    // The modal loop runs on until the form closes, as it would on screen.
    if (!closed()) {
        // The closed check also serves as stopEarly, so a form that a timer hides after 500 ms
        // leaves the clock 500 ms on. With no timer running, the clock jumps the whole 60000 ms at
        // once and the form is reported below.
        runClockUntil(clock_->now + kModalPatienceMs, closed);
    }
    if (!closed()) {
        ADD_FAILURE() << "modal form " << form.name().toStdString()
                      << " still open a minute after its script";
        alive->hide();
    }
}

// --- file dialogs --------------------------------------------------------------------------

void TestEnv::chooseFile(std::optional<QString> path) {
    fileChoices_.push_back(std::move(path));
}

std::optional<QString> TestEnv::showFileDialog(const FileDialog& dialog) {
    fileDialogs_.append(dialog);
    if (fileChoices_.empty()) {
        ADD_FAILURE() << "file dialog shown without a queued choice: " << dialog.title.toStdString();
        return std::nullopt;
    }
    // Taken apart rather than moved whole: an optimised build warned that the moved copy's text
    // may be read uninitialised when the choice is a cancel.
    const bool cancelled = !fileChoices_.front().has_value();
    QString path = cancelled ? QString() : std::move(*fileChoices_.front());
    fileChoices_.pop_front();
    if (cancelled) {
        return std::nullopt;
    }
    return path;
}

// --- other programs ------------------------------------------------------------------------

bool TestEnv::startProgram(const QString& program, const QStringList& arguments, const QString&) {
    startedPrograms_.append(QStringList{program} + arguments);
    return true;
}

void TestEnv::setOtherInstance(const QString& program, const QStringList& windowCaptions) {
    otherInstances_.insert(program, windowCaptions);
}

bool TestEnv::otherInstanceRunning(const QString& program) {
    return otherInstances_.contains(program);
}

bool TestEnv::activateOtherInstance(const QString& program, const QString& title) {
    windowCalls_.append(QStringLiteral("ActivateOtherInstance(%1, %2)").arg(program, title));
    // For an unknown program value gives an empty list, so the answer is false. Otherwise the
    // title must equal a caption in full, including case: "Orders" does not match "Orders 2".
    return otherInstances_.value(program).contains(title);
}

}  // namespace gv::ui::test
