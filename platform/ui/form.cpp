#include "platform/ui/form.h"

#include <QEventLoop>
#include <QHash>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <stdexcept>

#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/font.h"
#include "platform/ui/form_window.h"
#include "platform/ui/tab_control.h"
#include "platform/values/vb_error.h"

namespace gv::ui {

namespace {

QPointer<Form> gActiveForm;
QList<Form*> gForms;  // every form that exists

// The client area's extent in pixels of a window extent in twips that includes the frame.
int clientPixels(Twips outer, int framePx) {
    return std::max(1, toPixels(outer) - framePx);
}

Twips clampToZero(double value) {
    return value < 0 ? 0 : Twips(qRound(value));
}

}  // namespace

Form::Form(const QString& name)
    : name_(name), backColor_(kSysButtonFace), fontName_(kDefaultFontName), fontSize_(kDefaultFontSize) {
    window_ = new FormWindow(this);
    window_->setObjectName(name);
    syncWindowGeometry();
    gForms.append(this);
}

Form::~Form() {
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
    gForms.removeOne(this);
    if (gActiveForm == this) {
        gActiveForm = nullptr;
    }
    // Windows owned by this one outlive it, no longer linked to a window that is gone.
    for (Form* other : std::as_const(gForms)) {
        if (other->owner_ == this && other->window_->windowHandle() != nullptr) {
            other->window_->windowHandle()->setTransientParent(nullptr);
        }
    }
    activeControl_ = nullptr;
    qDeleteAll(controls_);
    controls_.clear();
    delete window_;
}

// --- controls --------------------------------------------------------------------------

void Form::adopt(Control* control) {
    control->tabIndex_ = int(controls_.size());
    controls_.append(control);
    ++controlsVersion_;
    makeShownWidgets(control);
}

void Form::makeWidgets() const {
    if (widgetsMade_) {
        return;
    }
    widgetsMade_ = true;
    makeShownWidgets(nullptr);
}

void Form::makeShownWidgets(const Control* root) const {
    if (!widgetsMade_ || (root != nullptr && !root->isShownInForm())) {
        return;
    }
    const auto within = [root](const Control* c) {
        for (; c != nullptr; c = c->container_) {
            if (c == root) {
                return true;
            }
        }
        return false;
    };
    // A container comes before what it holds, so its widget is there to take theirs.
    std::vector<Control*> made;
    for (Control* c : controls_) {
        if (!c->widgetMade_ && (root == nullptr || within(c)) && c->isShownInForm()) {
            attachWidget(c);
            made.push_back(c);
        }
    }
    if (root != nullptr) {
        stackInDesignOrder(made);
    }
}

void Form::makeWidgetOf(const Control* control) const {
    if (control->widgetMade_ || !controls_.contains(control)) {
        return;
    }
    std::vector<Control*> made;
    for (Control* c = const_cast<Control*>(control); c != nullptr && !c->widgetMade_; c = c->container_) {
        made.insert(made.begin(), c);
    }
    for (Control* c : made) {
        attachWidget(c);
    }
    stackInDesignOrder(made);
}

void Form::stackInDesignOrder(const std::vector<Control*>& made) const {
    if (made.empty()) {
        return;
    }
    // Made in design order, the new widgets lie in the right order among themselves, above the
    // widgets made before. From the back of the design: a new widget goes under the sibling that
    // follows it when that one was made before or was itself put under one; both lists are in
    // design order, so the new ones are met from the back of theirs.
    struct Above {
        QWidget* widget = nullptr;
        bool belowOthers = false;  // made before, or put under one made before
    };
    QHash<const QWidget*, Above> nextAbove;
    auto lastMade = made.crbegin();
    for (auto it = controls_.crbegin(); it != controls_.crend() && lastMade != made.crend(); ++it) {
        QWidget* w = (*it)->widget_;
        const bool madeNow = *it == *lastMade;
        if (madeNow) {
            ++lastMade;
        }
        if (w == nullptr) {
            continue;
        }
        Above& above = nextAbove[w->parentWidget()];
        bool belowOthers = !madeNow;
        if (madeNow && above.belowOthers) {
            w->stackUnder(above.widget);
            belowOthers = true;
        }
        above = {w, belowOthers};
    }
}

void Form::attachWidget(Control* control) const {
    const Control* container = control->container();
    QWidget* parent = container != nullptr && container->hasWidget() ? container->widget_.data() : window_;
    control->attachWidget(parent);
}

Control* Form::control(const QString& name, int index, const QString& kind) const {
    for (Control* c : controls_) {
        if (c->name() == name && (index < 0 || c->index() == index) &&
            (kind.isEmpty() || c->kind() == kind)) {
            return c;
        }
    }
    return nullptr;
}

QList<Control*> Form::controls(QStringView kind) const {
    QList<Control*> found;
    for (Control* c : controls_) {
        if (c->kind() == kind) {
            found.append(c);
        }
    }
    return found;
}

Control* Form::find(QStringView name, int index) const {
    for (Control* c : controls_) {
        if (c->index() == index && c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

void Form::noSuchItem(QStringView name, int index, const Control* found) const {
    const QString what = index < 0 ? name.toString() : QStringLiteral("%1(%2)").arg(name).arg(index);
    throw std::logic_error(
        found == nullptr ? QStringLiteral("%1 has no control %2").arg(name_, what).toStdString()
                         : QStringLiteral("%1: %2 is a %3").arg(name_, what, found->kind()).toStdString());
}

void Form::applyDesign(const FormDesign& design) {
    if (design.width > 0 && design.height > 0) {
        move({rect_.left, rect_.top, design.width, design.height});
    }
    if (!design.caption.isNull()) {
        setCaption(design.caption.toString());
    }
    if (!design.font.name.isEmpty()) {
        setFontName(design.font.name.toString());
    }
    if (design.font.size > 0) {
        setFontSize(design.font.size);
    }
    std::vector<std::pair<int, Control*>> tabIndexes;
    for (const ControlDesign& d : design.controls) {
        Control* container = nullptr;
        if (!d.container.name.isEmpty()) {
            container = find(d.container.name, d.container.index);
            if (container == nullptr) {
                noSuchItem(d.container.name, d.container.index, nullptr);
            }
        }
        Control* c = d.kind(*this, d.name.toString(), d.index, container);
        c->move(d.rect);
        if (auto* tabs = dynamic_cast<TabControl*>(container); tabs != nullptr) {
            tabs->setTabOf(c, d.container.page);
        } else if (d.container.page != 0) {
            throw std::logic_error("form design: a page given for " + d.name.toString().toStdString() +
                                   " outside a tab control");
        }
        if (!d.caption.isNull()) {
            c->setProp(u"Caption", d.caption.toString());
        }
        if (!d.font.name.isEmpty()) {
            c->setFontName(d.font.name.toString());
        }
        if (d.font.size > 0) {
            c->setFontSize(d.font.size);
        }
        if (d.font.bold) {
            c->setFontBold(true);
        }
        if (d.tabIndex >= 0) {
            tabIndexes.emplace_back(d.tabIndex, c);
        }
    }
    // Set in ascending order, each tab index lands where the design says.
    std::stable_sort(tabIndexes.begin(), tabIndexes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tabIndex, c] : tabIndexes) {
        c->setTabIndex(tabIndex);
    }
}

// --- events ----------------------------------------------------------------------------

void Form::on(Ev kind, Handler handler) {
    handlers_.emplace_back(kind, std::move(handler));
}

void Form::raise(Event& event) {
    event.source = nullptr;
    const auto count = handlers_.size();
    QPointer<Form> alive(this);
    for (std::size_t i = 0; i < count && alive; ++i) {
        if (handlers_[i].first == event.kind) {
            Handler handler = handlers_[i].second;
            try {
                handler(event);
            } catch (...) {
                noteEscapingError(QStringLiteral("Form_") + eventName(event.kind));
                throw;
            }
        }
    }
}

void Form::raise(Ev kind) {
    Event event{.kind = kind};
    raise(event);
}

// --- members ---------------------------------------------------------------------------

void Form::setCaption(const QString& caption) {
    caption_ = caption;
    window_->setWindowTitle(caption);
}

void Form::setIcon(const QIcon& icon) {
    icon_ = icon;
    window_->setWindowIcon(icon);
}

void Form::setLeft(Twips left) {
    move({left, rect_.top, rect_.width, rect_.height});
}
void Form::setTop(Twips top) {
    move({rect_.left, top, rect_.width, rect_.height});
}
void Form::setWidth(Twips width) {
    move({rect_.left, rect_.top, width, rect_.height});
}
void Form::setHeight(Twips height) {
    move({rect_.left, rect_.top, rect_.width, height});
}

void Form::move(const Rect& rect) {
    const bool resized = rect.width != rect_.width || rect.height != rect_.height;
    rect_ = rect;
    syncWindowGeometry();
    if (resized) {
        raiseResize();
    }
}

Twips Form::ScaleWidth() const {
    return toTwips(clientPixels(rect_.width, frameWidthPx()));
}

Twips Form::ScaleHeight() const {
    return toTwips(clientPixels(rect_.height, frameHeightPx()));
}

void Form::setClientSize(Twips width, Twips height) {
    move({rect_.left, rect_.top, width + toTwips(frameWidthPx()), height + toTwips(frameHeightPx())});
}

int Form::frameWidthPx() const {
    return borderStyle_ == 0 ? 0 : FormWindow::kFrameWidthPx;
}

int Form::frameHeightPx() const {
    return borderStyle_ == 0 ? 0 : FormWindow::kFrameHeightPx;
}

void Form::setWindowState(WindowState state) {
    if (state == windowState_) {
        return;
    }
    windowState_ = state;
    if (window_->isVisible()) {
        const Qt::WindowStates qtState = state == WindowState::Minimized   ? Qt::WindowMinimized
                                         : state == WindowState::Maximized ? Qt::WindowMaximized
                                                                           : Qt::WindowNoState;
        if (window_->windowState() != qtState) {
            window_->setWindowState(qtState);
        }
    }
    raiseResize();
}

void Form::setBackColor(OleColor colour) {
    backColor_ = colour;
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    window_->setPalette(palette);
}

void Form::setEnabled(bool enabled) {
    // Only the person's input is refused: Qt's disabling would grey every widget of the window
    // and repaint them all, on disabling and again on enabling, and each control keeps its own
    // Enabled either way.
    enabled_ = enabled;
    window_->setRefusingInput(!enabled);
}

void Form::setControlBox(bool box) {
    controlBox_ = box;
    syncWindowFlags();
}

void Form::setMaxButton(bool button) {
    maxButton_ = button;
    syncWindowFlags();
}

void Form::setBorderStyle(int style) {
    borderStyle_ = style;
    syncWindowFlags();
    // A borderless window's client area is the whole form.
    syncWindowGeometry();
}

// --- life cycle ------------------------------------------------------------------------

void Form::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    for (Control* c : controls_) {
        c->formLoaded();
    }
    raise(Ev::Load);
}

void Form::show(Form* owner) {
    load();
    if (!loaded_ || shown_) {
        return;
    }
    // A window its code never placed opens over the form that opened it (its owner, else the
    // active form), where the person looks, rather than at the screen's top left corner.
    if (rect_.left == 0 && rect_.top == 0) {
        Form* opener = owner != nullptr ? owner : active();
        if (opener != nullptr && opener != this && opener->isShown()) {
            centerOn(*opener);
        }
    }
    owner_ = owner;
    shown_ = true;
    makeWidgets();
    syncWindowFlags();
    syncWindowGeometry();
    // The window system's window is made here, once it is placed, and not before: Qt places a
    // window made before any frame is known by its client area on its first show, so the frame
    // would stand a title bar higher than Left and Top that first time only, and a window hidden
    // and shown again would come back lower.
    window_->winId();
    linkToOwner();
    window_->show();
    raiseResize();
    if (!shown_) {
        return;
    }
    activate();
    if (activeControl_ == nullptr || !canHoldFocus(activeControl_)) {
        activeControl_ = firstInTabOrder();
    }
    if (activeControl_ != nullptr) {
        if (activeControl_->widget() != nullptr) {
            showFocusMark();
            activeControl_->widget()->setFocus(Qt::OtherFocusReason);
        }
        activeControl_->focusEntered();
        Env::get().focusCameTo(activeControl_);
        activeControl_->raise(Ev::GotFocus);
    }
}

void Form::showModal(Form* owner) {
    if (shown_) {
        throw VbError::formAlreadyShown();
    }
    load();
    if (!loaded_) {
        return;  // its Load unloaded it again
    }
    // While a modal form is open the window system takes no input for the other forms. Forms
    // their own code disabled already are left as they are. This is undone however the modal
    // show ends, an error escaping its handlers included.
    struct Restore {
        QPointer<Form> owner;
        QList<QPointer<Form>> disabled;
        ~Restore() {
            for (const QPointer<Form>& form : disabled) {
                if (form != nullptr) {
                    form->setEnabled(true);
                }
            }
            if (owner != nullptr && owner->isShown() && (active() == nullptr || active() == owner)) {
                Form* back = owner;
                runFromOutside(back, [back] { back->activate(); });
                back->window_->activateWindow();  // refused while it was disabled
            }
        }
    } restore{.owner = owner};
    for (Form* other : std::as_const(gForms)) {
        if (other != this && other->isShown() && other->Enabled()) {
            other->setEnabled(false);
            restore.disabled.append(other);
        }
    }
    QPointer<Form> alive(this);
    show(owner);
    if (alive != nullptr && shown_) {
        Env::get().runModal(*this);
    }
}

void Form::hide() {
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
    shown_ = false;
    window_->hide();
    if (gActiveForm == this) {
        gActiveForm = nullptr;
    }
}

bool Form::unload(int unloadMode) {
    if (!loaded_ || unloading_) {
        return !loaded_;
    }
    Event query{.kind = Ev::QueryUnload, .unloadMode = unloadMode};
    raise(query);
    if (query.cancel) {
        return false;
    }
    unloading_ = true;
    Event unloadEvent{.kind = Ev::Unload};
    try {
        raise(unloadEvent);
    } catch (...) {
        // An Unload handler that failed leaves the form loaded, and it can be closed again.
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    if (unloadEvent.cancel) {
        return false;
    }
    for (Control* c : controls_) {
        c->formUnloaded();
    }
    const bool wasActive = gActiveForm == this;
    hide();
    loaded_ = false;
    activeControl_ = nullptr;
    // The window system hands the activation back to the owner of a closed window.
    if (wasActive && owner_ != nullptr && owner_->isShown()) {
        owner_->activate();
    }
    if (deleteOnUnload_) {
        if (running_ > 0) {
            deleteWhenIdle_ = true;
        } else {
            deleteLater();
        }
    }
    return true;
}

Form::Running::Running(Form* form) : form_(form) {
    if (form != nullptr) {
        ++form->running_;
    }
}

Form::Running::~Running() {
    if (form_ != nullptr && --form_->running_ == 0 && form_->deleteWhenIdle_) {
        form_->deleteWhenIdle_ = false;
        form_->deleteLater();
    }
}

QList<Form*> Form::all() {
    return gForms;
}

Form* Form::shownWithCaption(const QString& caption) {
    for (Form* form : std::as_const(gForms)) {
        if (form->isShown() && form->Caption() == caption) {
            return form;
        }
    }
    return nullptr;
}

Form* Form::active() {
    Form* form = gActiveForm;
    return form != nullptr && form->isShown() ? form : nullptr;
}

void Form::activate() {
    if (!shown_ || gActiveForm == this) {
        return;
    }
    QPointer<Form> previous = gActiveForm;
    gActiveForm = this;
    if (previous != nullptr && previous->isShown()) {
        previous->raise(Ev::Deactivate);
    }
    if (!window_->isActiveWindow()) {
        window_->activateWindow();
    }
    raise(Ev::Activate);
}

void Form::centerOnScreen(Twips bottomReserve) {
    const Rect screen = Env::get().screen();
    const Twips top = clampToZero((screen.height - bottomReserve) / 2.0 - rect_.height / 2.0);
    const Twips left = clampToZero(screen.width / 2.0 - rect_.width / 2.0);
    move({left, top, rect_.width, rect_.height});
}

void Form::centerOn(const Form& other) {
    // Kept within the screen: a large window over a small one near an edge moves in rather than
    // hanging past the edge (a window larger than the screen keeps its top left corner on it).
    const Rect screen = Env::get().screen();
    const auto within = [](double wanted, Twips size, Twips room) {
        return clampToZero(std::min(wanted, static_cast<double>(room - size)));
    };
    const Twips top =
        within(other.Top() + other.Height() / 2.0 - rect_.height / 2.0, rect_.height, screen.height);
    const Twips left =
        within(other.Left() + other.Width() / 2.0 - rect_.width / 2.0, rect_.width, screen.width);
    move({left, top, rect_.width, rect_.height});
}

void Form::lockSize() {
    lockedWidth_ = rect_.width;
    lockedHeight_ = rect_.height;
    if (sizeLocked_) {
        return;
    }
    sizeLocked_ = true;
    on(Ev::Resize, [this](Event&) {
        if (windowState_ == WindowState::Minimized) {
            return;
        }
        if (windowState_ != WindowState::Normal) {
            setWindowState(WindowState::Normal);
        }
        move({rect_.left, rect_.top, lockedWidth_, lockedHeight_});
    });
}

// --- a form that waits for a dialog ---------------------------------------------------

void Form::closeByPerson() {
    if (shown_ && !enabled_) {
        refuseWhileWaiting();
    } else if (shown_ && controlBox_) {
        runFromOutside(this, [this] { unload(0); });
    }
}

Form* Form::waitedFor() const {
    if (enabled_ || !shown_) {
        return nullptr;
    }
    const auto ownedByThis = [this](const Form* form) {
        for (const Form* owner = form->owner_; owner != nullptr; owner = owner->owner_) {
            if (owner == this) {
                return true;
            }
        }
        return false;
    };
    Form* front = active();
    Form* owned = nullptr;
    for (Form* form : std::as_const(gForms)) {
        if (form->shown_ && form->enabled_ && ownedByThis(form)) {
            owned = form;  // the latest one, unless the active form is among them
            if (form == front) {
                return form;
            }
        }
    }
    if (owned != nullptr) {
        return owned;
    }
    return front != nullptr && front != this && front->enabled_ ? front : nullptr;
}

void Form::refuseWhileWaiting() {
    Env& env = Env::get();
    env.beep();
    Form* front = waitedFor();
    if (front == nullptr) {
        return;
    }
    // Asked for attention before it is activated: a window manager flashes only a window that is
    // not yet the active one.
    env.flashWindow(front);
    front->window_->raise();
    runFromOutside(front, [front] { front->activate(); });
    front->window_->activateWindow();
}

QWidget* Form::window() const {
    makeWidgets();
    return window_;
}

// --- the window ------------------------------------------------------------------------

void Form::raiseResize() {
    if (loaded_) {
        raise(Ev::Resize);
    }
}

void Form::syncWindowGeometry() {
    window_->applyGeometry(toPixels(rect_.left), toPixels(rect_.top),
                           clientPixels(rect_.width, frameWidthPx()),
                           clientPixels(rect_.height, frameHeightPx()));
}

void Form::syncWindowFlags() {
    // X11 gets the transient link below only for a dialog window.
    const Qt::WindowFlags kind = owner_ != nullptr ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags =
        kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    if (controlBox_) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (maxButton_) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (borderStyle_ == 0) {
        flags = kind | Qt::FramelessWindowHint;
    }
    if (window_->windowFlags() != flags) {
        const bool visible = window_->isVisible();
        window_->setWindowFlags(flags);
        if (visible) {
            window_->show();
        }
    }
    linkToOwner();
}

void Form::linkToOwner() {
    // An owned window stays above its owner through the window system's transient link, not as
    // a child widget: a child would be disabled with its owner, and the owner is disabled
    // exactly while the owned form is in use. A window not made yet gets the link when it shows;
    // an owner never shown has no window to link to, and none is made for it here (see show()).
    if (QWindow* handle = window_->windowHandle()) {
        handle->setTransientParent(owner_ != nullptr ? owner_->window_->windowHandle() : nullptr);
    }
}

void Form::windowResizedByPerson(int widthPx, int heightPx) {
    const int currentWidth = clientPixels(rect_.width, frameWidthPx());
    const int currentHeight = clientPixels(rect_.height, frameHeightPx());
    if (widthPx == currentWidth && heightPx == currentHeight) {
        return;
    }
    runFromOutside(this, [&] {
        move({rect_.left, rect_.top, toTwips(widthPx + frameWidthPx()), toTwips(heightPx + frameHeightPx())});
    });
}

void Form::windowMovedByPerson(int leftPx, int topPx) {
    // Only the position is taken: a move changes no size and raises no Resize. A position the
    // form set itself comes back rounded to pixels and is kept as set.
    if (leftPx != toPixels(rect_.left)) {
        rect_.left = toTwips(leftPx);
    }
    if (topPx != toPixels(rect_.top)) {
        rect_.top = toTwips(topPx);
    }
}

void Form::windowActivatedByPerson() {
    if (!shown_) {
        return;
    }
    if (!enabled_) {
        // A disabled window is not activated: the form in use meanwhile (the dialog that
        // disabled it) keeps the activation and the keys.
        Form* front = active();
        if (front != nullptr && front != this && front->enabled_) {
            front->window_->activateWindow();
        }
        return;
    }
    runFromOutside(this, [this] { activate(); });
}

}  // namespace gv::ui
