/*
 * Keeps a control's state in plain members and mirrors it into a Qt widget that may not exist yet.
 * Setters store the value and call refresh, which either updates the widget or asks the form to
 * make it. The form hands a parent to attachWidget, which creates the widget, tags it with its
 * control and pushes the whole state once. Clicks travel the other way: they are checked against
 * reachableByPerson, run through byPerson and end in raise, which calls the subscribed handlers. A
 * handler may destroy the control, so code that runs after one checks a QPointer first.
 */
#include "platform/ui/control.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/ui/event_error.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"

namespace gv::ui {

namespace {
// Name of the Qt dynamic property that leads from a widget back to its control; attachWidget
// writes it and ofWidget reads it.
constexpr const char* kControlProperty = "gvControl";
}  // namespace

// The font members are set directly, not through the setters: those call refresh, which would ask
// the form for a widget while the derived class is not yet constructed.
Control::Control(Form* form, const QString& name, int index, Control* container)
    : form_(form), name_(name), index_(index), container_(container) {
    if (form_ != nullptr) {
        fontName_ = form_->FontName();
        fontSize_ = form_->FontSize();
    } else {
        fontName_ = kDefaultFontName;
        fontSize_ = kDefaultFontSize;
    }
}

Control::~Control() {
    // The QPointer turns null when Qt has already deleted the widget along with its parent, so the
    // widget is never deleted twice.
    delete widget_.data();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    refresh();
    // refresh deals with this control's own widget; controls inside it that were hidden until now
    // may still have none.
    if (visible_) {
        makeShownWidgets();  // what it holds shows with it
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    refresh();
    enabledChanged();
}

// Each step up tests the control's own flag and whether its container shows it. For a field in a
// frame on a tab page that is not current, the field passes and the frame fails, because the tab
// control's showsChild refuses it.
bool Control::isShownInForm() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->visible_ || (c->container_ != nullptr && !c->container_->showsChild(c))) {
            return false;
        }
    }
    return true;
}

// showsChild plays no part here, so a control on a page that is not current still counts as
// enabled.
bool Control::isEnabledInForm() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->enabled_) {
            return false;
        }
    }
    return true;
}

void Control::setLeft(Twips left) {
    move({left, rect_.top, rect_.width, rect_.height});
}
void Control::setTop(Twips top) {
    move({rect_.left, top, rect_.width, rect_.height});
}
void Control::setWidth(Twips width) {
    move({rect_.left, rect_.top, width, rect_.height});
}
void Control::setHeight(Twips height) {
    move({rect_.left, rect_.top, rect_.width, height});
}

// There is no test for an unchanged rectangle, so each call refreshes; one move is cheaper than
// four single setters.
void Control::move(const Rect& rect) {
    rect_ = rect;
    refresh();
}

void Control::setBackColor(OleColor colour) {
    if (backColor_ == colour) {
        return;
    }
    backColor_ = colour;
    refresh();
}

void Control::setForeColor(OleColor colour) {
    if (foreColor_ == colour) {
        return;
    }
    foreColor_ = colour;
    refresh();
}

void Control::setFontName(const QString& name) {
    if (fontName_ == name) {
        return;
    }
    fontName_ = name;
    refresh();
}

void Control::setFontSize(double points) {
    if (fontSize_ == points) {
        return;
    }
    fontSize_ = points;
    refresh();
}

void Control::setFontBold(bool bold) {
    fontBold_ = bold;
    refresh();
}

// On a form the number is not stored here, since moving one control can shift the others; the form
// does the renumbering.
void Control::setTabIndex(int tabIndex) {
    if (form_ != nullptr) {
        form_->moveInTabOrder(this, tabIndex);
    } else {
        tabIndex_ = tabIndex;
    }
}

void Control::setToolTipText(const QString& text) {
    toolTip_ = text;
    refresh();
}

void Control::SetFocus() {
    if (form_ != nullptr) {
        form_->setFocusTo(this);
    }
}

// Asks the form, not Qt, so the answer also holds without a window.
bool Control::hasFocus() const {
    return form_ != nullptr && form_->ActiveControl() == this;
}

bool Control::reachableByPerson() const {
    if (form_ == nullptr) {
        return isShownInForm() && isEnabledInForm();
    }
    return form_->isShown() && form_->Enabled() && isShownInForm() && isEnabledInForm();
}

void Control::byPerson(const std::function<void()>& action) {
    runFromOutside(form_, action);
}

// A form that is shown but disabled is taken to be waiting for another one.
bool Control::refusedWhileFormWaits() const {
    if (form_ == nullptr || !form_->isShown() || form_->Enabled()) {
        return false;
    }
    form_->refuseWhileWaiting();
    return true;
}

void Control::clickByPerson(int button, int shift) {
    if (reachableByPerson()) {
        byPerson([&] { clickNow(button, shift); });
    } else {
        refusedWhileFormWaits();
    }
}

// Each stage can run handlers that delete this control, so alive is tested before a member is
// touched again.
void Control::clickNow(int button, int shift) {
    QPointer<Control> alive(this);
    if (takesFocus() && form_ != nullptr) {
        form_->setFocusTo(this);
        // A form with no active control at all does not stop the click; only another control
        // holding the focus does.
        if (!alive || (form_->ActiveControl() != this && form_->ActiveControl() != nullptr)) {
            return;  // a LostFocus handler kept the focus elsewhere
        }
    }
    Event down{.kind = Ev::MouseDown, .shift = shift, .button = button};
    raise(down);
    if (!alive) {
        return;
    }
    // A fresh event, so that nothing a MouseDown handler wrote into its own carries over.
    Event up{.kind = Ev::MouseUp, .shift = shift, .button = button};
    raise(up);
    if (alive && button == 1) {
        personClicked(shift);
    }
}

// Raises DblClick alone and moves no focus, as the click of the first press has done that.
void Control::doubleClickByPerson(int shift) {
    if (reachableByPerson()) {
        byPerson([&] {
            Event event{.kind = Ev::DblClick, .shift = shift, .button = 1};
            raise(event);
        });
    } else {
        refusedWhileFormWaits();
    }
}

void Control::personClicked(int shift) {
    Event click{.kind = Ev::Click, .shift = shift, .button = 1};
    raise(click);
}

void Control::on(Ev kind, Handler handler) {
    handlers_.emplace_back(kind, std::move(handler));
}

// All handlers get the same event object, so a later one sees what an earlier one changed in it.
void Control::raise(Event& event) {
    event.source = this;
    event.index = index_;
    // A handler may subscribe further handlers; they take part from the next event on.
    const auto count = handlers_.size();
    QPointer<Control> alive(this);
    for (std::size_t i = 0; i < count && alive; ++i) {
        if (handlers_[i].first == event.kind) {
            // Called through a copy: a handler that subscribes another can make the vector
            // reallocate, which would destroy the function while it runs.
            Handler handler = handlers_[i].second;
            try {
                handler(event);
            } catch (...) {
                // Notes the place as control name, underscore and event name, then rethrows, so
                // the remaining handlers are skipped.
                noteEscapingError(name_ + QLatin1Char('_') + eventName(event.kind));
                throw;
            }
        }
    }
}

void Control::raise(Ev kind) {
    Event event{.kind = kind};
    raise(event);
}

QWidget* Control::createWidget(QWidget*) {
    return nullptr;
}

// widget_ must not be null here; refresh and attachWidget both test it first.
void Control::updateWidget() {
    QWidget* w = widget_;
    w->setGeometry(toPixels(rect_.left), toPixels(rect_.top), toPixels(rect_.width), toPixels(rect_.height));
    w->setVisible(visible_ && (container_ == nullptr || container_->showsChild(this)));
    w->setEnabled(enabled_);
    const QColor back = toQColor(backColor_);
    const QColor fore = toQColor(foreColor_);
    // A control disabled itself shows its text in the system's grey, whatever its own text
    // colour: the person sees what cannot be used. One inside a disabled container (a strip of
    // totals, a prompt) keeps its colours.
    const QColor disabled =
        enabled_ ? fore : QGuiApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    // A palette set works the widget's whole palette out again and tells every part of it; a
    // refresh comes with every change of any member, so it is set only when a colour changed.
    const std::array<QRgb, 3> colours{back.rgba(), fore.rgba(), disabled.rgba()};
    // The flag is needed because the initial zeros in shownColours_ are colour values too and
    // could match by chance.
    if (!coloursShown_ || shownColours_ != colours) {
        QPalette palette = w->palette();
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            palette.setColor(role, back);
        }
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(QPalette::Active, role, fore);
            palette.setColor(QPalette::Inactive, role, fore);
            palette.setColor(QPalette::Disabled, role, disabled);
        }
        w->setPalette(palette);
        shownColours_ = colours;
        coloursShown_ = true;
    }
    w->setAutoFillBackground(true);
    // A fitted caption may have given the widget a smaller font; the control's own comes back.
    const QFont font = mapFont(fontName_, fontSize_, fontBold_);
    // The attribute is tested as well because an inherited font can look equal, yet would change
    // with the parent's.
    if (!w->testAttribute(Qt::WA_SetFont) || w->font() != font) {
        w->setFont(font);
    }
    w->setToolTip(toolTip_);
}

// Needs an existing widget. Modes 1, 4, 5 and 6 clear the hints; any other, such as 0 or 2, asks
// for Latin input without prediction.
void Control::applyInputMethodHints() {
    // Hints for an input method that reads them (on-screen keyboards); the ones of the desktop
    // are switched on and off as the focus moves (Env).
    const bool kana = imeMode_ == 1 || (imeMode_ >= 4 && imeMode_ <= 6);
    widget_->setInputMethodHints(kana ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

// widgetMade_ separates "not made yet" from "made, but this kind has none"; without it the form
// would be asked again on each change.
void Control::refresh() {
    if (widget_ != nullptr) {
        updateWidget();
    } else if (!widgetMade_ && form_ != nullptr) {
        form_->makeShownWidgets(this);  // shown now for the first time
    }
}

void Control::makeShownWidgets() {
    if (form_ != nullptr) {
        form_->makeShownWidgets(this);
    }
}

// Although const, this can create widgets: first those the form shows, then this control's own if
// it is still hidden.
QWidget* Control::widget() const {
    if (!widgetMade_ && form_ != nullptr) {
        form_->makeWidgets();
        form_->makeWidgetOf(this);
    }
    return widget_;
}

// The property is read before the window test, so the window itself is looked at too. The cast
// relies on attachWidget storing only controls under that name.
Control* Control::ofWidget(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (QObject* owner = w->property(kControlProperty).value<QObject*>(); owner != nullptr) {
            return static_cast<Control*>(owner);
        }
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}

bool Control::defaultKeyDown(int, int) {
    return false;
}
bool Control::defaultKeyPress(int) {
    return false;
}
void Control::pressByFunctionKey(int) {}

void Control::attachWidget(QWidget* parent) {
    // Set before createWidget, so a refresh during creation does not ask the form for the widget a
    // second time.
    widgetMade_ = true;
    widget_ = createWidget(parent);
    // A new widget has none of the control's colours, so the next updateWidget must set the
    // palette.
    coloursShown_ = false;
    if (widget_ != nullptr) {
        // Lets the window find the control of a widget the person focuses.
        widget_->setProperty(kControlProperty, QVariant::fromValue<QObject*>(this));
        if (imeMode_ >= 0) {
            applyInputMethodHints();
        }
        updateWidget();
    }
}

}  // namespace gv::ui
