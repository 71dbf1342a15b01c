#pragma once

#include "launcher_entry.h"

#include "platform/ui/form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace garavio::host {

// The suite host stand-in: lists what the suite contains and opens it. It is a form of the
// form layer, so that it owns what it opens the way an editor does: a picker disables it while
// open, and it is enabled and on top again once the picker closes. Its window holds plain Qt
// widgets, which keep their own keys (Tab, Enter).
class LauncherWindow : public gv::ui::Form {
  public:
    explicit LauncherWindow(std::vector<LauncherEntry> entries);

    // Lines the opened screens report back (events they raised), shown at the bottom.
    void report(const QString& line);
    // Opens the selected entry (Enter, a double click or 開く); nothing while a picker it
    // opened is still open.
    void openCurrent();
    // Moves a panel (a window of its own) beside the launcher, where both stay in view.
    void placeBeside(QWidget* panel) const;
    // The message about the suite database shown at the top, empty when it opens.
    QString databaseNotice() const;

    QTreeWidget* tree() const { return tree_; }
    QPushButton* openButton() const { return open_; }

  private:
    // The height the list needs to show every group and entry at once.
    int listHeightPx() const;
    // Closes the windows the suite opened, newest first, each asked as its close box asks it;
    // false when one stays open (work kept, or a dialog open over it).
    bool closeOtherWindows();

    std::vector<LauncherEntry> entries_;
    QLabel* notice_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* open_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};

}  // namespace garavio::host
