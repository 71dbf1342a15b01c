#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/event.h"
#include "platform/ui/form_design.h"
#include "platform/ui/units.h"

class QEventLoop;

namespace gv::ui {

class FormWindow;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// A form: its controls in design order, its events (Load, Activate, Resize, QueryUnload,
// Unload), its geometry in twips, the focus and the routing of keys. Like its controls it
// keeps all of this itself; its window shows it and reports the person's actions.
//
// Life cycle: Load (once, by show or by code) -> show -> Activate whenever it becomes the
// active form -> unload: QueryUnload(cancel, unloadMode), then Unload(cancel); a cancel in
// either keeps the form open. An unloaded form keeps its controls readable until it is deleted.
class Form : public QObject {
  public:
    using Handler = Control::Handler;

    explicit Form(const QString& name);
    ~Form() override;

    const QString& name() const { return name_; }

    // --- controls ------------------------------------------------------------------------
    // Places a new control on the form (inside container when given), after the controls
    // already there in design order and in tab order.
    template <class T>
    T* add(const QString& name, int index = -1, Control* container = nullptr) {
        T* control = new T(this, name, index, container);
        adopt(control);
        return control;
    }
    // Builds the form from its design: size, caption and font first (the ambient font of the
    // controls), then every control in design order with its place, caption, own font and tab
    // index. A container named before it is declared is a fault of the design (logic_error).
    void applyDesign(const FormDesign& design);

    // Every control, in design order.
    const QList<Control*>& controls() const { return controls_; }
    // The controls of one type name ("xField", "VSFlexGrid", ...), in design order.
    QList<Control*> controls(QStringView kind) const;
    // Every control of class T (and of classes derived from it), in design order.
    template <class T>
    QList<T*> all() const {
        QList<T*> found;
        for (Control* c : controls_) {
            if (auto* t = dynamic_cast<T*>(c)) {
                found.append(t);
            }
        }
        return found;
    }
    // The first control with that name, index (-1: any) and type name (empty: any).
    Control* control(const QString& name, int index = -1, const QString& kind = {}) const;
    // The control of class T with that name and index (-1: not in an array). A control that is
    // missing or of another class is a fault of the form's code: logic_error.
    template <class T>
    T* item(QStringView name, int index = -1) const {
        Control* c = find(name, index);
        auto* t = dynamic_cast<T*>(c);
        if (t == nullptr) {
            noSuchItem(name, index, c);
        }
        return t;
    }
    // The members of a control array of kind T, by index.
    template <class T>
    QList<T*> array(const QString& name) const {
        QList<T*> members;
        for (Control* c : controls_) {
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && c->name() == name) {
                members.append(t);
            }
        }
        std::sort(members.begin(), members.end(), [](T* a, T* b) { return a->index() < b->index(); });
        return members;
    }
    // Grows by one whenever a control is added: typed handles look their control up again.
    int controlsVersion() const { return controlsVersion_; }

    // --- events of the form --------------------------------------------------------------
    void on(Ev kind, Handler handler);
    void raise(Event& event);
    void raise(Ev kind);

    // --- members -------------------------------------------------------------------------
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QIcon& Icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    Twips Left() const { return rect_.left; }
    Twips Top() const { return rect_.top; }
    Twips Width() const { return rect_.width; }
    Twips Height() const { return rect_.height; }
    void setLeft(Twips left);
    void setTop(Twips top);
    // Changing the size raises Resize.
    void setWidth(Twips width);
    void setHeight(Twips height);
    const Rect& rect() const { return rect_; }
    void move(const Rect& rect);
    // The client area, in which controls are placed: the form's size less its frame (a
    // borderless form has none).
    Twips ScaleWidth() const;
    Twips ScaleHeight() const;
    // Sizes the form so that its client area has this size.
    void setClientSize(Twips width, Twips height);

    WindowState windowState() const { return windowState_; }
    // Changing the state raises Resize.
    void setWindowState(WindowState state);

    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double FontSize() const { return fontSize_; }
    void setFontSize(double points) { fontSize_ = points; }

    // Enabled is the window's enabled state (EnableWindow sets the same): a disabled form
    // takes no input from the person and is not activated by it; its code still runs, and its
    // controls keep their look and their own Enabled.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Forms with KeyPreview see every key in their own KeyDown before the focused control.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool preview) { keyPreview_ = preview; }
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool show) { showInTaskbar_ = show; }
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool box);
    bool MaxButton() const { return maxButton_; }
    void setMaxButton(bool button);
    // 0: no border and no title bar (the window cannot be moved or closed by the person);
    // 1: the usual window frame.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    // --- life cycle ----------------------------------------------------------------------
    // Raises Load unless the form is loaded already.
    void load();
    bool isLoaded() const { return loaded_; }
    // Loads the form when needed, then shows it modeless, owned by owner when one is given,
    // makes it the active form (Activate) and gives the focus to its first control. A form its
    // code never placed (at 0, 0) opens centred over its owner, else over the active form.
    void show(Form* owner = nullptr);
    // Shows the form modally: loads it when needed, shows it owned by owner and disables every
    // other shown form until it closes; returns once the form is hidden or unloaded, with those
    // forms enabled again and the activation back at the owner. A form shown already cannot be
    // shown modally (run-time error 400).
    void showModal(Form* owner = nullptr);
    void hide();
    bool isShown() const { return shown_; }
    Form* owner() const { return owner_; }
    // Unloads: QueryUnload(cancel, unloadMode), then Unload(cancel). unloadMode 0 is the
    // person's close box, 1 the form's own code. Answers true when the form was unloaded.
    bool unload(int unloadMode = 1);
    // The person closes the window with its close box (QueryUnload with unloadMode 0);
    // nothing happens while the form is disabled or has no close box.
    void closeByPerson();
    // The form this disabled one waits for: the enabled form in use that it owns (directly or
    // through a form it owns), else the active form when another, enabled one (a modal form
    // disables every other); none when the form is enabled or waits for nothing shown.
    Form* waitedFor() const;
    // The person clicked, typed into or closed this form's window while it waits for another:
    // the system's beep, and the form it waits for comes to the front, active, its title
    // flashing, so that the person sees where the keys go. Nothing repaints this form.
    void refuseWhileWaiting();
    // Deletes the form (later) once it has unloaded, as forms shown and forgotten need.
    void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }

    // Held while the form's code runs for the person (an event, a command): the events such code
    // lets run (a wait for a page, a box, a pause) can close the form, and the form is deleted
    // only once none of its code is running any more.
    class Running {
      public:
        explicit Running(Form* form);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        QPointer<Form> form_;
    };

    // The form that receives the keys: the last one shown or activated and still shown.
    static Form* active();
    // The first shown form with that caption (the window a title brings forward), if any.
    static Form* shownWithCaption(const QString& caption);
    // Every form that exists, oldest first.
    static QList<Form*> all();
    // Makes this form the active one (Deactivate of the previous one, then Activate).
    void activate();

    // Centres the form on the screen, bottomReserve twips taken off the screen's height;
    // a negative position becomes 0.
    void centerOnScreen(Twips bottomReserve = 0);
    // Centres the form on another form, within the screen where it fits; a negative position
    // becomes 0.
    void centerOn(const Form& other);
    // Keeps the form at its current size: any resize other than minimising restores it.
    void lockSize();

    // --- focus and keys ------------------------------------------------------------------
    Control* ActiveControl() const { return activeControl_; }
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void focusNext(bool backwards = false);
    // A key stroke of the person (or simulated): KeyPreview, function keys, the focused
    // control's KeyDown and KeyPress, then the control's default action. typed is the
    // character the key produced on a real keyboard, if any. Answers true when the key was
    // used up, false when a real widget should still handle it itself.
    bool processKey(int vk, int shift = 0, QChar typed = {});
    // The key is released: KeyUp of the form (KeyPreview) and of the focused control.
    void processKeyUp(int vk, int shift = 0);

    // The input method composes text in a control (preedit, the text not yet converted) or
    // commits it: the kana fields attached to that control hear of it.
    void inputMethodTyped(Control* control, const QString& preedit, const QString& commit);

    // The person holds Shift down (or lets it go): buttons with a CaptionShift show it meanwhile.
    void setShiftHeld(bool held);
    bool shiftHeld() const { return shiftHeld_; }

    // The window that shows the form (created with the form, shown by show()), with the widgets
    // of its controls.
    QWidget* window() const;

  private:
    friend class Control;
    friend class Env;
    friend class FormWindow;

    void adopt(Control* control);
    // Makes the widgets of the controls shown, in design order, when the form first shows.
    void makeWidgets() const;
    // Once the form has shown: makes the widgets not made yet of root and what it holds (of
    // every control when root is null) that show now, in design order.
    void makeShownWidgets(const Control* root) const;
    // Makes the widget of a control asked for it, and of its containers, shown or not.
    void makeWidgetOf(const Control* control) const;
    void attachWidget(Control* control) const;
    // Widgets made after others stack in design order among their siblings, as they would
    // have had they all been made at once: a later control above an earlier one.
    void stackInDesignOrder(const std::vector<Control*>& made) const;
    bool handleKey(int vk, int shift, QChar typed);
    Control* find(QStringView name, int index) const;
    [[noreturn]] void noSuchItem(QStringView name, int index, const Control* found) const;
    void setFocusTo(Control* control);
    void showFocusMark();
    void moveInTabOrder(Control* control, int tabIndex);
    bool canHoldFocus(const Control* control) const;
    QList<Control*> tabOrder() const;
    Control* firstInTabOrder() const;
    bool pressFunctionKey(int vk, int shift);
    bool pressAccessKey(int vk, int shift);
    void raiseResize();
    void syncWindowGeometry();
    // The window frame around the client area, in pixels.
    int frameWidthPx() const;
    int frameHeightPx() const;
    void syncWindowFlags();
    // Links the window, once the window system has made it, to its owner's.
    void linkToOwner();
    void windowResizedByPerson(int widthPx, int heightPx);
    void windowMovedByPerson(int leftPx, int topPx);
    void windowActivatedByPerson();

    QString name_;
    QList<Control*> controls_;
    int controlsVersion_ = 0;
    std::vector<std::pair<Ev, Handler>> handlers_;
    QString caption_;
    QIcon icon_;
    QString tag_;
    Rect rect_{0, 0, 4800, 3600};
    WindowState windowState_ = WindowState::Normal;
    OleColor backColor_;
    QString fontName_;
    double fontSize_;
    bool enabled_ = true;
    bool keyPreview_ = false;
    bool shiftHeld_ = false;
    bool showInTaskbar_ = true;
    bool controlBox_ = true;
    bool maxButton_ = true;
    int borderStyle_ = 1;
    bool loaded_ = false;
    bool shown_ = false;
    bool unloading_ = false;
    bool deleteOnUnload_ = false;
    int running_ = 0;                  // Running guards held
    bool deleteWhenIdle_ = false;      // unloaded while its code ran: deleted once it ends
    QEventLoop* modalLoop_ = nullptr;  // the loop of an on-screen modal show, quit by hide
    bool sizeLocked_ = false;
    Twips lockedWidth_ = 0;
    Twips lockedHeight_ = 0;
    QPointer<Form> owner_;
    Control* activeControl_ = nullptr;
    FormWindow* window_ = nullptr;
    // Set once the form has made the widgets of the controls it shows; a control added or
    // shown later gets its widget at once.
    mutable bool widgetsMade_ = false;
};

template <class T>
Control* createControl(Form& form, const QString& name, int index, Control* container) {
    return form.add<T>(name, index, container);
}

// A typed handle of one control of a form, declared as a member of the form's class:
//     ui::Item<ui::Grid> VSGridCD{this, u"VSGridCD"};   ...   VSGridCD()->setRow(1);
// It finds its control on first use and again only after controls were added.
template <class T>
class Item {
  public:
    Item(const Form* form, QStringView name) : form_(form), name_(name) {}

    T* operator()() const {
        if (version_ != form_->controlsVersion()) {
            control_ = form_->item<T>(name_);
            version_ = form_->controlsVersion();
        }
        return control_;
    }
    T* operator->() const { return (*this)(); }

  private:
    const Form* form_;
    QStringView name_;
    mutable T* control_ = nullptr;
    mutable int version_ = -1;
};

// A typed handle of a control array of a form:
//     ui::Array<ui::Option> xOption1{this, u"xOption1"};   ...   xOption1(2)->setValue(true);
template <class T>
class Array {
  public:
    Array(const Form* form, QStringView name) : form_(form), name_(name) {}

    // The member with that index; a missing one is a fault of the form's code (logic_error).
    T* operator()(int index) const {
        refresh();
        T* member = index >= 0 && index < int(byIndex_.size()) ? byIndex_[index] : nullptr;
        return member != nullptr ? member : form_->item<T>(name_, index);
    }
    // The members in index order.
    QList<T*> all() const {
        refresh();
        QList<T*> members;
        for (T* member : byIndex_) {
            if (member != nullptr) {
                members.append(member);
            }
        }
        return members;
    }

  private:
    void refresh() const {
        if (version_ == form_->controlsVersion()) {
            return;
        }
        byIndex_.clear();
        for (Control* c : form_->controls()) {
            auto* member = dynamic_cast<T*>(c);
            if (member == nullptr || c->index() < 0 || c->name() != name_) {
                continue;
            }
            if (c->index() >= int(byIndex_.size())) {
                byIndex_.resize(c->index() + 1, nullptr);
            }
            byIndex_[c->index()] = member;
        }
        version_ = form_->controlsVersion();
    }

    const Form* form_;
    QStringView name_;
    mutable std::vector<T*> byIndex_;
    mutable int version_ = -1;
};

}  // namespace gv::ui
