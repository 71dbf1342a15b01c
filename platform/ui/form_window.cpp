#include "platform/ui/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/ui/control.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace gv::ui {

namespace {

// The Shift argument of the person's latest mouse press: a button reports its click when the
// mouse is let go, with the keys held when it was pressed.
int lastPressShift = 0;

// The windows of the disabled forms: few, and none most of the time.
QList<const FormWindow*> refusingWindows;

// The person's input that a disabled form's window refuses before any widget sees it, as a
// disabled window takes none. Keys are refused where they are routed: the form may preview them.
bool isRefusableInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            return event->spontaneous();  // the window manager's close box; the code's own close stands
        default:
            return false;
    }
}

// The refused input that shows the person the window in use: each press of a mouse button (a
// double click is two), the close box and text typed through the input method. A release, the
// double click that follows a press, a move or a wheel turn is no new act of the person's.
bool drawsAttention(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Close:
            return true;
        case QEvent::InputMethod: {
            // A key typed through the input method arrives as its text.
            const auto* im = static_cast<const QInputMethodEvent*>(event);
            return !im->commitString().isEmpty() || !im->preeditString().isEmpty();
        }
        default:
            return false;
    }
}

bool isModifierKey(int qtKey) {
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt ||
           qtKey == Qt::Key_Meta || qtKey == Qt::Key_AltGr;
}

// Refuses the event for good: an accepted mouse or key event goes to no parent widget and an
// accepted shortcut override lets no shortcut fire; a close, a drag or a drop is refused by
// ignoring it (an accepted close would close the window).
void refuse(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            break;
        default:
            event->accept();
            break;
    }
}

// The form of the window that refused the person's input (a widget of it, or its window
// system's window) waits for another form: that one comes forward.
void refusedByWaitingForm(QObject* receiver) {
    const QWidget* top = nullptr;
    if (receiver->isWidgetType()) {
        top = static_cast<QWidget*>(receiver)->window();
    } else if (auto* handle = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == handle) {
                top = widget;
                break;
            }
        }
    }
    if (const auto* window = dynamic_cast<const FormWindow*>(top)) {
        window->form()->refuseWhileWaiting();
    }
}

// The person put the window system's focus into a widget (a mouse click): the form's focus
// follows, or, when a LostFocus handler keeps it elsewhere, the widget gives it back.
void focusedByPerson(Form* form, QWidget* widget) {
    Control* control = Control::ofWidget(widget);
    if (control == nullptr || control->form() != form || form->ActiveControl() == control) {
        return;
    }
    runFromOutside(form, [control] { control->SetFocus(); });
    Control* holder = form->ActiveControl();
    if (holder != control && holder != nullptr && holder->widget() != nullptr) {
        holder->widget()->setFocus(Qt::OtherFocusReason);
    }
}

// Sends key presses in a form's window through the form, and keeps the form's focus in step
// with the window system's.
class KeyRouter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isRefusableInput(event) && FormWindow::refusesInput(watched)) {
            refuse(event);
            if (drawsAttention(event)) {
                refusedByWaitingForm(watched);
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            lastPressShift = shiftMaskOf(static_cast<QMouseEvent*>(event)->modifiers());
            // Pictures and labels have no widget behaviour of their own: a double click on one
            // is the person's DblClick of the control (the forms pick a photo that way).
            if (event->type() == QEvent::MouseButtonDblClick &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    Control* control = Control::ofWidget(widget);
                    if (control != nullptr && control->widget() == widget &&
                        (control->kind() == u"Image" || control->kind() == u"xLabel" ||
                         control->kind() == u"Label")) {
                        control->doubleClickByPerson(lastPressShift);
                        return true;
                    }
                }
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn &&
            event->type() != QEvent::KeyRelease && event->type() != QEvent::InputMethod) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            return false;
        }
        auto* window = dynamic_cast<FormWindow*>(widget->window());
        if (window == nullptr) {
            return false;
        }
        if (event->type() == QEvent::InputMethod) {
            // The widget that takes input methods hears it first; its parents may hear it again.
            if (Control* control = Control::ofWidget(widget);
                control != nullptr && widget->testAttribute(Qt::WA_InputMethodEnabled)) {
                const auto* im = static_cast<QInputMethodEvent*>(event);
                window->form()->inputMethodTyped(control, im->preeditString(), im->commitString());
            }
            return false;
        }
        Form* form = window->form();
        if (event->type() == QEvent::FocusIn) {
            if (!form->Enabled()) {
                return false;  // the focus within a disabled form's window moves nothing of the form
            }
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
                window->focusOnActivation(widget);
                Env::get().windowActivated(form);
            } else {
                focusedByPerson(window->form(), widget);
            }
            return false;
        }
        // A form that waits for another hears no key: the person is shown where the keys go.
        if (event->type() == QEvent::KeyPress && !form->Enabled() && form->waitedFor() != nullptr) {
            if (!isModifierKey(static_cast<QKeyEvent*>(event)->key())) {
                form->refuseWhileWaiting();
            }
            event->accept();
            return true;
        }
        // A disabled form may still preview the key (see Form::processKey); no widget of its
        // window takes it.
        if (routeKey(form, widget, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        if (!form->Enabled()) {
            event->accept();  // not passed on to the parent widgets either
            return true;
        }
        return false;
    }

  private:
    // Sends a key press or release in a widget of the form's window through the form; answers
    // whether the form used it up.
    static bool routeKey(Form* form, const QWidget* widget, const QKeyEvent* key) {
        if (key->key() == Qt::Key_Shift) {
            form->setShiftHeld(key->type() == QEvent::KeyPress);
            return false;
        }
        int vk = vkFromQtKey(key->key());
        int shift = shiftMaskOf(key->modifiers());
        if (key->key() == Qt::Key_Backtab) {
            shift |= ShiftKey;
        }
        if (key->type() == QEvent::KeyRelease) {
            // Each widget up the parent chain sees the release; the form hears it once.
            if (!key->isAutoRepeat() && widget == QApplication::focusWidget()) {
                form->processKeyUp(vk, shift);
            }
            return false;
        }
        const QString text = key->text();
        const QChar typed = text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
        if (vk == 0 && typed.isNull()) {
            return false;
        }
        return form->processKey(vk, shift, typed);
    }
};

}  // namespace

int shiftMaskOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= ShiftKey;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= CtrlKey;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= AltKey;
    }
    return shift;
}

int pressShiftMask() {
    return lastPressShift;
}

int vkFromQtKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return VkF1 + (qtKey - Qt::Key_F1);
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return qtKey;  // Qt and the virtual keys share ASCII codes for digits and letters
    }
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VkBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VkTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VkReturn;
        case Qt::Key_Escape:
            return VkEscape;
        case Qt::Key_Space:
            return VkSpace;
        case Qt::Key_PageUp:
            return VkPrior;
        case Qt::Key_PageDown:
            return VkNext;
        case Qt::Key_End:
            return VkEnd;
        case Qt::Key_Home:
            return VkHome;
        case Qt::Key_Left:
            return VkLeft;
        case Qt::Key_Up:
            return VkUp;
        case Qt::Key_Right:
            return VkRight;
        case Qt::Key_Down:
            return VkDown;
        case Qt::Key_Delete:
            return VkDelete;
        default:
            return 0;
    }
}

void installKeyRouting() {
    static KeyRouter* router = nullptr;
    if (router == nullptr && QCoreApplication::instance() != nullptr) {
        router = new KeyRouter;
        router->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
    }
}

FormWindow::FormWindow(Form* form) : QWidget(nullptr, Qt::Window), form_(form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    installKeyRouting();
}

FormWindow::~FormWindow() {
    refusingWindows.removeOne(this);
}

void FormWindow::setRefusingInput(bool refusing) {
    if (refusing == refusingWindows.contains(this)) {
        return;
    }
    if (refusing) {
        refusingWindows.append(this);
    } else {
        refusingWindows.removeOne(this);
    }
}

bool FormWindow::refusesInput(const QObject* receiver) {
    if (refusingWindows.isEmpty()) {
        return false;
    }
    if (receiver->isWidgetType()) {
        // Qt finds the widget under the mouse or with the focus only inside the window; popups
        // (a combo's list) are windows of their own.
        const QWidget* top = static_cast<const QWidget*>(receiver)->window();
        return std::any_of(refusingWindows.cbegin(), refusingWindows.cend(),
                           [top](const FormWindow* w) { return w == top; });
    }
    if (receiver->isWindowType()) {
        // The window system's window hears the mouse, the wheel, drags and the close box first.
        return std::any_of(refusingWindows.cbegin(), refusingWindows.cend(),
                           [receiver](const FormWindow* w) { return w->windowHandle() == receiver; });
    }
    return false;
}

void FormWindow::focusOnActivation(QWidget* widget) {
    Form* form = form_;
    Control* wanted = form->activeControl_;
    if (wanted == nullptr || !form->canHoldFocus(wanted)) {
        wanted = form->firstInTabOrder();
    }
    if (wanted == nullptr) {
        focusedByPerson(form, widget);
        return;
    }
    if (wanted != form->activeControl_) {
        runFromOutside(form, [wanted] { wanted->SetFocus(); });
    }
    Control* holder = form->activeControl_;
    if (holder != nullptr && holder != Control::ofWidget(widget) && holder->widget() != nullptr) {
        holder->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::flash() {
    constexpr int kToggles = 6;  // three flashes
    constexpr int kToggleMs = 120;
    auto* frame = findChild<QFrame*>(QStringLiteral("attentionFrame"), Qt::FindDirectChildrenOnly);
    if (frame == nullptr) {
        frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("attentionFrame"));
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->setFocusPolicy(Qt::NoFocus);
        frame->setStyleSheet(QStringLiteral("#attentionFrame { border: 4px solid palette(highlight); }"));
    }
    frame->setGeometry(rect());
    frame->raise();
    frame->setProperty("toggles", kToggles);
    frame->show();
    auto* timer = new QTimer(frame);
    timer->setInterval(kToggleMs);
    QObject::connect(timer, &QTimer::timeout, frame, [frame, timer] {
        const int left = frame->property("toggles").toInt() - 1;
        frame->setProperty("toggles", left);
        frame->setVisible(left > 0 && left % 2 == 0);
        if (left <= 0) {
            timer->deleteLater();
        }
    });
    timer->start();
}

void FormWindow::applyGeometry(int leftPx, int topPx, int clientWidthPx, int clientHeightPx) {
    applying_ = true;
    move(leftPx, topPx);
    resize(clientWidthPx, clientHeightPx);
    if (!isVisible() && windowHandle() != nullptr) {
        // A hidden window has lost its frame, and Qt may take the frame's place for the client
        // area's: the window would come back a title bar lower. Placed by its frame through the
        // window system's window, the window manager puts the frame there when it shows.
        windowHandle()->setFramePosition(QPoint(leftPx, topPx));
    }
    applying_ = false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides in QueryUnload; it hides the window itself when it unloads.
    event->ignore();
    form_->closeByPerson();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!applying_) {
        form_->windowResizedByPerson(event->size().width(), event->size().height());
    }
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only a window on screen is moved by the person. While the window manager frames a window
    // that shows, Qt reports passing positions (inside the new frame, or the screen's corner
    // for a window without a border) that are not the window's.
    if (!applying_ && windowHandle() != nullptr && windowHandle()->isExposed()) {
        // The frame's position, as the form's Left and Top count it.
        form_->windowMovedByPerson(pos().x(), pos().y());
    }
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        form_->windowActivatedByPerson();
    } else if (event->type() == QEvent::WindowStateChange && !applying_) {
        const Qt::WindowStates states = windowState();
        const WindowState state = states & Qt::WindowMinimized   ? WindowState::Minimized
                                  : states & Qt::WindowMaximized ? WindowState::Maximized
                                                                 : WindowState::Normal;
        form_->setWindowState(state);
    }
}

}  // namespace gv::ui
