#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/ui/control.h"

namespace gv::ui {

// The tab control (SSTab): a container of several pages, one shown at a time under a row of
// tabs with captions. Each control it holds sits on one page (the page its design row names,
// page 0 when none) and is shown only while that page is the current one, so hidden pages
// neither show nor take the focus. Changing the current page, by the person or by code, raises
// Click with the page shown before in Event::previousTab. Clicking a tab gives the control the
// focus; while it has it, Left and Up show the page before, Right and Down the page after.
class TabControl : public Control {
  public:
    explicit TabControl(Form* form = nullptr, const QString& name = {}, int index = -1,
                        Control* container = nullptr);
    ~TabControl() override;

    QString kind() const override { return QStringLiteral("SSTab"); }

    const PropertyTable& properties() const override;

    // The number of pages; fewer cuts the last ones (and the current page back onto the last).
    int Tabs() const { return int(captions_.size()); }
    void setTabs(int count);
    // The current page, from 0. A page that does not exist raises run-time error 380.
    int Tab() const { return tab_; }
    void setTab(int tab);
    // The caption of a page; Caption is that of the current page.
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    QString Caption() const { return TabCaption(tab_); }
    void setCaption(const QString& caption) { setTabCaption(tab_, caption); }

    // The page a control held by this one sits on (form designs name it).
    int tabOf(const Control* child) const { return tabOf_.value(child, 0); }
    void setTabOf(Control* child, int tab);

    // The person clicks the tab of a page; ignored out of the person's reach.
    void chooseTabByPerson(int tab);

    bool takesFocus() const override { return true; }

  protected:
    bool showsChild(const Control* child) const override { return tabOf(child) == tab_; }
    bool defaultKeyDown(int vk, int shift) override;
    QWidget* createWidget(QWidget* parent) override;
    void updateWidget() override;

  private:
    void checkTab(int tab) const;
    void refreshChildren();

    QStringList captions_;
    int tab_ = 0;
    QHash<const Control*, int> tabOf_;
};

}  // namespace gv::ui
