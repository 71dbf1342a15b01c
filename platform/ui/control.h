#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "platform/ui/colour.h"
#include "platform/ui/event.h"
#include "platform/ui/units.h"

namespace gv::ui {

class Form;
class PropertyTable;

// The base of every control of a form. A control keeps its whole state itself (texts, values,
// colours, geometry in twips, focus) so that forms run and are tested without a window
// system; while it sits on a form it also has a Qt widget that shows that state and reports
// what the person does back to the control.
//
// Members are named as the forms use them: getters carry the member's name (Tag(),
// Enabled()), setters the same name after "set" (setTag(), setEnabled()). The same members are
// reachable by name (prop, setProp) for the code that walks a form's controls.
class Control : public QObject {
  public:
    using Handler = std::function<void(Event&)>;

    ~Control() override;

    // The control's type name, as control walks compare it ("xCombo", "VSFlexGrid", ...).
    virtual QString kind() const = 0;
    const QString& name() const { return name_; }
    int index() const { return index_; }  // index in its control array, -1 outside an array
    Form* form() const { return form_; }
    Control* container() const { return container_; }

    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // The column the control shows ("" = unbound); forms walk their controls by it.
    const QString& DataField() const { return dataField_; }
    void setDataField(const QString& field) { dataField_ = field; }
    // A second design-time text kept with the control (a holder, or a combo's list statement).
    const QString& DataMember() const { return dataMember_; }
    void setDataMember(const QString& member) { dataMember_ = member; }
    // A spare design-time number (a colour code of the mode colours, a column's size).
    int WhatsThisHelpID() const { return whatsThisHelpId_; }
    void setWhatsThisHelpID(int id) { whatsThisHelpId_ = id; }

    // --- members by name -----------------------------------------------------------------
    // The members this kind offers by name.
    virtual const PropertyTable& properties() const;
    bool hasProp(QStringView name) const;
    // Reads or sets a member by name; a name the kind does not have raises run-time error
    // 438, setting a read-only member error 383, a value that does not convert error 13.
    QVariant prop(QStringView name) const;
    void setProp(QStringView name, const QVariant& value);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Visible, and every container up to the form visible too.
    bool isShownInForm() const;
    // Enabled, and every container enabled too: a disabled frame disables what it holds.
    bool isEnabledInForm() const;

    Twips Left() const { return rect_.left; }
    Twips Top() const { return rect_.top; }
    Twips Width() const { return rect_.width; }
    Twips Height() const { return rect_.height; }
    void setLeft(Twips left);
    void setTop(Twips top);
    void setWidth(Twips width);
    void setHeight(Twips height);
    const Rect& rect() const { return rect_; }
    void move(const Rect& rect);

    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);

    // Font as the forms name it (a Windows Japanese font name) and its size in points.
    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold);

    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int tabIndex);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }
    const QString& ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& text);

    // Gives the control the focus of its form (LostFocus of the control leaving, then
    // GotFocus); does nothing when the control cannot take the focus.
    void SetFocus();
    // Whether this control can hold the focus at all (input controls, buttons, grids).
    virtual bool takesFocus() const { return false; }
    bool hasFocus() const;

    // Whether the person can reach the control now: its form is shown and enabled, the
    // control and its containers are visible and enabled.
    bool reachableByPerson() const;
    // A mouse click of the person (button 1 left, 2 right): the control takes the focus when
    // it can, then MouseDown, MouseUp and, for the left button, what a click does there.
    // Ignored when the control is out of the person's reach.
    void clickByPerson(int button = 1, int shift = 0);
    // A double click of the person (after the click of its first press).
    void doubleClickByPerson(int shift = 0);
    // The person's click or key reached the control while its form waits for another form: that
    // form comes forward (Form::refuseWhileWaiting). Answers whether the form waits.
    bool refusedWhileFormWaits() const;

    // Subscribes a handler; handlers run in the order they were subscribed.
    void on(Ev kind, Handler handler);
    // Runs the handlers of event.kind with source and index filled in.
    void raise(Event& event);
    // Raises an event without arguments.
    void raise(Ev kind);

    // The on-screen widget; nullptr for a control that is not on a form or never shows. A form
    // makes the widgets of the controls it shows when it first shows, in design order, and
    // the widgets of a page, panel or control hidden then when it first shows (or its widget is
    // asked for): until then a control keeps its state alone, and its widget, once made, shows
    // that state. The many changes a form makes while it loads are so pushed into each widget
    // only once, and the widgets of steps and pages the person may never open are not made.
    QWidget* widget() const;
    // Whether the widget has been made (without making it, as widget() does).
    bool hasWidget() const { return widget_ != nullptr; }
    // The control a widget (or a part of it, such as a combo's edit line) shows, if any.
    static Control* ofWidget(QWidget* widget);

  protected:
    Control(Form* form, const QString& name, int index, Control* container);

    // Builds the widget under parent; nullptr for controls that never show.
    virtual QWidget* createWidget(QWidget* parent);
    // Pushes the state into the widget (geometry, visibility, colours, font, tool tip);
    // kinds extend it with their contents. Called only while a widget exists.
    virtual void updateWidget();
    // Calls updateWidget when there is a widget; makes it when the control shows for the first
    // time.
    void refresh();
    // Makes the widgets not made yet of this control and what it holds that show now.
    void makeShownWidgets();

    // What the control does with a key stroke that its KeyDown handlers left alone; true when
    // the key was used. Character keys come in as keyAscii (KeyPress), others as vk.
    virtual bool defaultKeyDown(int vk, int shift);
    virtual bool defaultKeyPress(int keyAscii);

    // Whether a control this one holds shows now (a tab control shows only the current page's).
    virtual bool showsChild(const Control*) const { return true; }

    // Raises a key event of the person (KeyDown, KeyPress, KeyUp); a control may report it
    // under another name (a grid's open editor reports KeyDownEdit).
    virtual void raiseKeyEvent(Event& event) { raise(event); }
    // Whether Tab reaches the control as a key instead of moving the focus on.
    virtual bool wantsTab() const { return false; }
    // The focus is about to leave the control (before its LostFocus), or has come to it
    // (before its GotFocus).
    virtual void focusLeaving() {}
    virtual void focusEntered() {}

    // Runs what the person started on this control: an error escaping its handlers is logged
    // and boxed, and goes no further (runFromOutside).
    void byPerson(const std::function<void()>& action);

    // What a left click of the person does once focus and mouse events are done: Click.
    virtual void personClicked(int shift);

    // The function key (VkF1..VkF12) this control answers on its form, 0 for none, and what
    // it does when that key is pressed.
    virtual int functionKey() const { return 0; }
    virtual void pressByFunctionKey(int shift);
    // The letter key (VkA..VkZ) that, held with Alt, presses this control from anywhere on its
    // form; 0 for none. It presses as its function key does.
    virtual int accessKey() const { return 0; }

    // The form loaded or unloaded: start or stop whatever runs on its own (timers).
    virtual void formLoaded() {}
    virtual void formUnloaded() {}
    // Enabled changed (timers start and stop with it).
    virtual void enabledChanged() {}
    // The person pressed or let go of Shift on the form (Form::shiftHeld).
    virtual void shiftHeldChanged() {}
    // The input method composes (preedit) or commits text in a control of the form.
    virtual void sourceComposing(Control* /*source*/, const QString& /*preedit*/, const QString& /*commit*/) {
    }

  private:
    friend class Form;
    friend class Env;
    friend class TabControl;  // shows and hides the controls of its pages

    void attachWidget(QWidget* parent);
    // Tells the widget the input method mode (Env::setImeMode) the control has.
    void applyInputMethodHints();
    void clickNow(int button, int shift);

    Form* form_ = nullptr;
    QString name_;
    int index_ = -1;
    Control* container_ = nullptr;
    QString tag_;
    QString dataField_;
    QString dataMember_;
    int whatsThisHelpId_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    Rect rect_;
    OleColor backColor_ = kSysButtonFace;
    OleColor foreColor_ = kSysButtonText;
    QString fontName_;
    double fontSize_ = 9.0;
    bool fontBold_ = false;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    QString toolTip_;
    int imeMode_ = -1;
    QPointer<QWidget> widget_;
    // Whether the form has made the control's widget (widget_ stays null for kinds without one).
    bool widgetMade_ = false;
    // The colours (back, text, disabled text) last given to the widget's palette.
    std::array<QRgb, 3> shownColours_{};
    bool coloursShown_ = false;
    std::vector<std::pair<Ev, Handler>> handlers_;
};

}  // namespace gv::ui
