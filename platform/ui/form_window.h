#pragma once

#include <QWidget>

namespace gv::ui {

class Form;

// The top-level window of a form: it shows the form's state and reports the person's close,
// resize, state change and activation to the form. Keys typed into any widget of the window
// go to the form first (see installKeyRouting).
class FormWindow : public QWidget {
  public:
    explicit FormWindow(Form* form);
    ~FormWindow() override;
    Form* form() const { return form_; }

    // A disabled form's window refuses the person's input (mouse, wheel, keys, shortcuts, input
    // method text, context menus, dropped data, the window manager's close) without Qt's
    // disabling: its widgets keep their look and their own enabled state, and nothing repaints.
    void setRefusingInput(bool refusing);
    // Whether the person's input sent to receiver (a widget, or the window system's window of a
    // form window) is refused because its form window refuses input.
    static bool refusesInput(const QObject* receiver);

    // Twips of the frame around the client area (border and caption), which the form's
    // Width and Height include, as stored form sizes assume.
    static constexpr int kFrameWidthPx = 8;
    static constexpr int kFrameHeightPx = 31;

    // Flashes a frame round the window's client area a few times, drawn by the window itself so
    // that a person sees it whatever the window manager draws (a borderless dialog has no title
    // of its own to flash).
    void flash();

    // Applies the form's geometry; the resulting resize is not taken as the person's.
    void applyGeometry(int leftPx, int topPx, int clientWidthPx, int clientHeightPx);
    // The window system gave a widget the focus because the window became active: the form's
    // own focus stands (or, when it has none, the first control in tab order), not the first
    // widget the window system finds, which may be one taken out of the tab order.
    void focusOnActivation(QWidget* widget);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Form* form_;
    bool applying_ = false;
};

// Routes the key presses of every form window through its form (installed once).
void installKeyRouting();

// The virtual-key code of a Qt key, 0 when the key has none here.
int vkFromQtKey(int qtKey);

// The Shift argument (ShiftMask bits) of Qt's keyboard modifiers.
int shiftMaskOf(Qt::KeyboardModifiers modifiers);
// The Shift argument of the person's latest mouse press in any window: what a control's
// Click, reported when the button is let go, carries.
int pressShiftMask();

}  // namespace gv::ui
