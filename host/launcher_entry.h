#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace garavio::host {

// One thing a person can open from the launcher: a deliverable's screen, or a picker
// opened the way an editor would open it.
struct LauncherEntry {
    QString group;
    QString caption;
    QString description;
    std::function<void(QWidget* owner)> open;
};

// Every entry the launcher shows, in the order shown. Each deliverable adds its own.
std::vector<LauncherEntry> launcherEntries();

}  // namespace garavio::host
