#pragma once

#include "launcher_entry.h"

#include <QMainWindow>

class QTreeWidget;
class QPlainTextEdit;

namespace garavio::host {

// The suite host stand-in: lists what the suite contains and opens it.
class LauncherWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit LauncherWindow(std::vector<LauncherEntry> entries, QWidget* parent = nullptr);

    // Lines the opened screens report back (events they raised), shown at the bottom.
    void report(const QString& line);

  private:
    void openCurrent();

    std::vector<LauncherEntry> entries_;
    QTreeWidget* tree_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};

}  // namespace garavio::host
