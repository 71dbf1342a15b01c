/*
 * Keeps the page captions, the current page and the pages controls were put on, and shows them
 * through a QTabBar on a plain widget. The number of pages is the length of captions_. Changes of
 * page by code, keys and clicks all meet in setTab, which checks the number, redraws and raises
 * Click. The bar only reports clicks; updateWidget writes the state back to it with its signals
 * blocked, so the two do not call each other in a loop.
 */
#include "platform/ui/tab_control.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/values/vb_error.h"

namespace gv::ui {

namespace {
constexpr int kDefaultTabs = 3;
}  // namespace

TabControl::TabControl(Form* form, const QString& name, int index, Control* container)
    : Control(form, name, index, container) {
    setTabStop(false);
    for (int i = 0; i < kDefaultTabs; ++i) {
        captions_.append(QStringLiteral("Tab %1").arg(i));
    }
}

TabControl::~TabControl() = default;

void TabControl::checkTab(int tab) const {
    if (tab < 0 || tab >= Tabs()) {
        throw VbError::invalidPropertyValue();
    }
}

void TabControl::setTabs(int count) {
    if (count < 1) {
        throw VbError::invalidPropertyValue();
    }
    while (Tabs() < count) {
        captions_.append(QStringLiteral("Tab %1").arg(Tabs()));
    }
    // Growing has already made the length equal to count, so this only cuts. It must come before
    // setTab, whose check reads the new length: with page 2 of 0 to 2 current, setTabs(1) calls
    // setTab(0), and Click carries previousTab 2.
    captions_.resize(count);
    if (tab_ >= count) {
        setTab(count - 1);
    } else {
        refresh();
    }
}

void TabControl::setTab(int tab) {
    checkTab(tab);
    if (tab == tab_) {
        return;
    }
    // Built before tab_ changes, to hold the page being left, and raised last, so a handler finds
    // the new page current.
    Event click{.kind = Ev::Click, .previousTab = tab_};
    tab_ = tab;
    refresh();
    refreshChildren();
    makeShownWidgets();  // the page's controls, the first time it shows
    raise(click);
}

QString TabControl::TabCaption(int tab) const {
    checkTab(tab);
    return captions_.at(tab);
}

void TabControl::setTabCaption(int tab, const QString& caption) {
    checkTab(tab);
    captions_[tab] = caption;
    refresh();
}

void TabControl::setTabOf(Control* child, int tab) {
    // A page beyond the pages there are now is kept: a design places controls before the form
    // sets the number of pages.
    if (tab < 0) {
        throw VbError::invalidPropertyValue();
    }
    tabOf_.insert(child, tab);
    child->refresh();
}

void TabControl::chooseTabByPerson(int tab) {
    if (!reachableByPerson()) {
        return;
    }
    byPerson([&] {
        if (form() != nullptr) {
            SetFocus();
            if (form()->ActiveControl() != this && form()->ActiveControl() != nullptr) {
                return;  // a LostFocus handler kept the focus elsewhere
            }
        }
        setTab(tab);
    });
}

bool TabControl::defaultKeyDown(int vk, int) {
    // Clamped at both ends: with 3 pages and page 2 current, Right gives min(2, 3) = 2, so setTab
    // raises no Click, yet the key counts as handled.
    int tab = tab_;
    if (vk == VkLeft || vk == VkUp) {
        tab = std::max(0, tab_ - 1);
    } else if (vk == VkRight || vk == VkDown) {
        tab = std::min(Tabs() - 1, tab_ + 1);
    } else {
        return false;
    }
    setTab(tab);
    return true;
}

void TabControl::refreshChildren() {
    if (form() == nullptr) {
        return;
    }
    for (Control* c : form()->controls()) {
        if (c->container() == this) {
            c->refresh();
        }
    }
}

QWidget* TabControl::createWidget(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* bar = new QTabBar(page);
    bar->setObjectName(QStringLiteral("tabs"));
    bar->setFocusPolicy(Qt::NoFocus);
    // The bar moves on by itself; the control decides, and the bar shows what it decided.
    QObject::connect(bar, &QTabBar::currentChanged, page, [this](int tab) {
        if (tab >= 0) {
            chooseTabByPerson(tab);
        }
        // Needed when the click was refused: tab_ has not changed and setTab did not redraw, so
        // the bar would stay on the clicked tab.
        refresh();
    });
    return page;
}

void TabControl::updateWidget() {
    Control::updateWidget();
    auto* bar = widget()->findChild<QTabBar*>(QStringLiteral("tabs"));
    const QSignalBlocker quiet(bar);
    while (bar->count() > Tabs()) {
        bar->removeTab(bar->count() - 1);
    }
    for (int i = 0; i < Tabs(); ++i) {
        if (i < bar->count()) {
            bar->setTabText(i, captions_.at(i));
        } else {
            bar->addTab(captions_.at(i));
        }
    }
    bar->setCurrentIndex(tab_);
    bar->setGeometry(0, 0, widget()->width(), bar->sizeHint().height());
}

}  // namespace gv::ui
